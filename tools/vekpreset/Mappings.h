#pragma once

#include <QString>

// "vekpreset mappings PRESET": every key mapping of a preset, one row each with
// its module, key event, action and file or dialog as the factory data of the
// preset's camera family and version names them; as an aligned table, or as CSV
// for spreadsheets. family: a family's name to use instead of the preset's own.
// Returns 0 when listed, 1 when the mappings cannot be named or written, 2 when
// the family is unknown or the preset cannot be read.
namespace Mappings {
int run(const QString &path, bool csv, const QString &family);
} // namespace Mappings
