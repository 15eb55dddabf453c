#pragma once

#include <QString>

class Database;

// The sensor and recording format a preset's guides were made for, kept in the
// editor's own table "vek_ovelin(version, sensor, format)" so that reopening the
// preset shows them again. The camera ignores tables it does not know.
namespace FormatRecord {

extern const char tableName[];

// False when the preset holds no record (no table, no row, or a table that
// cannot be read); the preset is never changed.
bool read(Database &db, QString *sensor, QString *format);
// Creates the table when missing and replaces its row, unless it already holds
// these names; false when a statement failed. Runs inside the caller's transaction.
bool write(Database &db, const QString &sensor, const QString &format);

} // namespace FormatRecord
