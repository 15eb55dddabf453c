#pragma once

#include "tarvik/app/Camera.h"

#include <QString>

// The tool's commands. Each returns the process exit code: 0 success,
// 1 failure (message on standard error).
namespace Commands {
int build(const QString &sqlPath, const QString &outPath, bool force);
int dump(const QString &path);
int encrypt(const QString &inPath, const QString &outPath, bool force);
int decrypt(const QString &inPath, const QString &outPath, bool force);
// family: the key mappings' family instead of what the preset records.
int check(const QString &path, tarvik_camera_t family);
int convert(const QString &inPath, const QString &outPath, const QString &firmware, tarvik_camera_t family, bool force);
} // namespace Commands
