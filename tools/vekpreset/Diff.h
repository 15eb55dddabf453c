#pragma once

#include <QString>

// "vekpreset diff A B": the rows added, removed or changed between two presets,
// one line each, with key mappings also named after the factory data of each
// preset's camera family and version. Returns 0 when equal, 1 when they differ,
// 2 on error, as diff does.
namespace Diff {
int run(const QString &pathA, const QString &pathB);
} // namespace Diff
