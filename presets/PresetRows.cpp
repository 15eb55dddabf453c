/*
 * Reads a preset database through the SQLite C API: single values from the info and vek_tarvik
 * tables, then every name-value pair of the parameters table in table order. Only a missing or
 * unreadable parameters table makes read fail. A missing info or meta table just leaves its
 * has-flag false.
 */
#include "presets/PresetRows.h"

#include <sqlite3.h>

namespace {

QString columnText(sqlite3_stmt *statement, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    // NULL columns become a null QString, and passing the byte count keeps text with embedded zero
    // bytes whole.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

// The first column of the first row; false when the query fails or finds none.
bool firstValue(sqlite3 *db, const char *sql, QString *value)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        // sqlite3_finalize accepts the null statement that a failed prepare leaves behind.
        sqlite3_finalize(statement);
        return false;
    }
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    if (found)
        *value = columnText(statement, 0);
    sqlite3_finalize(statement);
    return found;
}

} // namespace

bool PresetRows::read(sqlite3 *db, PresetRows *rows, QString *error)
{
    QString text;
    // Version and family are optional, so their lookups never stop the read.
    rows->hasVersion = firstValue(db, "SELECT version FROM info", &text);
    rows->version = rows->hasVersion ? text.toInt() : 0;
    rows->hasMetaTable = firstValue(db, "SELECT camera_type FROM vek_tarvik", &rows->familyText);

    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, value FROM parameters", -1, &statement, nullptr) != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        rows->parameters.append({columnText(statement, 0), columnText(statement, 1)});
    sqlite3_finalize(statement);
    // A step ending in anything other than SQLITE_DONE is an error, even after some rows have been
    // appended.
    if (rc != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    return true;
}
