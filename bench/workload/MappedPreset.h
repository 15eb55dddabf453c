/*
 * Builds a benchmark preset by copying a template file, reading every key code from a factory
 * database, and writing one KEY_MAPPING_ parameter per code into the copy inside one transaction.
 * It returns false with a message in *error at the first step that fails, so error must not be
 * null.
 */
#pragma once

// The largest key-mapping document: a second-family version 16 preset (16 panels)
// with every key event of its factory data mapped, made from the shipped template.
#include "common/storage/Database.h"

#include <QFile>
#include <QStringList>
#include <QVariantList>

namespace MappedPreset {

inline bool write(const QString &templatePath, const QString &factoryPath, const QString &outPath, QString *error)
{
    // QFile::copy does not overwrite an existing file, so removing the old output first lets a
    // rerun succeed.
    QFile::remove(outPath);
    if (!QFile::copy(templatePath, outPath)) {
        *error = QStringLiteral("cannot copy %1").arg(templatePath);
        return false;
    }
    // The copy may carry the template's permissions; owner read and write let the preset be opened
    // read-write below.
    QFile::setPermissions(outPath, QFile::ReadOwner | QFile::WriteOwner);
    Database factory(factoryPath, false, Database::OpenMode::ReadOnly);
    if (!factory.isOpen() || !factory.executeQuery(QStringLiteral("SELECT key_code FROM key_events"))) {
        *error = QStringLiteral("cannot read the key events of %1").arg(factoryPath);
        return false;
    }
    QStringList codes;
    for (int row = 0; row < factory.rowCount(); ++row)
        codes << factory.itemAt(row, 0);
    Database preset(outPath, true, Database::OpenMode::ReadWrite);
    if (!preset.isOpen() || !preset.executeQueries(QStringLiteral("BEGIN;"))) {
        *error = QStringLiteral("cannot open %1").arg(outPath);
        return false;
    }
    // Plain actions stored as integers, every fourth key a look by name.
    const int actions[] = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 45, 46};
    // Worked values: i = 0 stores the integer 2, i = 3 stores the string "65:Look_3", and i = 12
    // stores the integer 2 again because 12 % 12 selects actions[0].
    for (int i = 0; i < codes.size(); ++i) {
        const QVariant value
            = i % 4 == 3 ? QVariant(QStringLiteral("65:Look_%1").arg(i)) : QVariant(actions[i % std::size(actions)]);
        if (!preset.executeQuery(QStringLiteral("INSERT OR REPLACE INTO parameters (name, value) VALUES (?, ?)"),
                {QStringLiteral("KEY_MAPPING_%1").arg(codes.at(i)), value})) {
            *error = QStringLiteral("cannot write the mappings into %1").arg(outPath);
            return false;
        }
    }
    // Every insert above runs inside the transaction begun earlier, so the mappings are committed
    // together here.
    if (!preset.executeQueries(QStringLiteral("COMMIT;"))) {
        *error = QStringLiteral("cannot commit the mappings into %1").arg(outPath);
        return false;
    }
    return true;
}

} // namespace MappedPreset
