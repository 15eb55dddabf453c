#pragma once

#include <QList>
#include <QPair>
#include <QString>

struct sqlite3;

// What the checks and conversions read of a preset: its version, the family that
// its key-mapping meta table records, and the rows of its parameters table in
// table order.
struct PresetRows {
    bool hasVersion = false;
    int version = 0;
    bool hasMetaTable = false;
    QString familyText; // as the meta table stores it
    QList<QPair<QString, QString>> parameters;

    // False with *error set when the file has no parameters table to read.
    static bool read(sqlite3 *db, PresetRows *rows, QString *error);
};
