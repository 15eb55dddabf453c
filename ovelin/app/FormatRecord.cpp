/*
 * Keeps the sensor and format names in a single row of the editor's own table. write() first calls
 * read() and touches nothing when the stored names already match. Otherwise it creates the table
 * if needed, empties it and inserts one fresh row tagged with recordVersion.
 */
#include "ovelin/app/FormatRecord.h"

#include "common/storage/Database.h"

#include <QVariant>

namespace FormatRecord {

const char tableName[] = "vek_ovelin";

namespace {

// The table's own layout version, not the preset's.
constexpr int recordVersion = 1;

bool tableExists(Database &db)
{
    // The name is bound rather than spliced, and any returned row means the table exists.
    return db.executeQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"),
               {QLatin1String(tableName)})
        && db.rowCount() > 0;
}

} // namespace

bool read(Database &db, QString *sensor, QString *format)
{
    // When several rows exist, the one with the highest rowid is taken.
    if (!tableExists(db)
        || !db.executeQuery(
            QStringLiteral("SELECT sensor, format FROM %1 ORDER BY rowid DESC LIMIT 1").arg(QLatin1String(tableName)))
        || db.rowCount() < 1)
        return false;
    *sensor = db.itemAt(0, 0);
    *format = db.itemAt(0, 1);
    return true;
}

bool write(Database &db, const QString &sensor, const QString &format)
{
    QString storedSensor;
    QString storedFormat;
    // With unchanged names no statement runs, so an unmodified preset gets no write.
    if (read(db, &storedSensor, &storedFormat) && storedSensor == sensor && storedFormat == format)
        return true;
    const QString table = QLatin1String(tableName);
    // The DELETE before the INSERT keeps the table at one row. The chain stops at the first
    // statement that fails.
    return db.executeQuery(QStringLiteral("CREATE TABLE IF NOT EXISTS %1(version, sensor, format)").arg(table))
        && db.executeQuery(QStringLiteral("DELETE FROM %1").arg(table))
        && db.executeQuery(QStringLiteral("INSERT INTO %1(version, sensor, format) VALUES(?, ?, ?)").arg(table),
            {recordVersion, sensor, format});
}

} // namespace FormatRecord
