/*
 * Gives the events and stored values of one preset's key-mapping and focus rows the names from the
 * factory data of its camera family and version. That data is found lazily: the first call to
 * factory() reads the version from the info table and, unless a family was given, the family from
 * vek_tarvik, or failing that the one supported camera with that preset version; the outcome,
 * found or not, is kept for later calls. event, value and presetVersion go through factory(), so
 * on a preset without usable factory data event and value return empty names. splitEvent stands
 * alone.
 */
#include "tools/vekpreset/FactoryNames.h"

#include "common/app/QtUtil.h"
#include "common/storage/Database.h"
#include "presets/FactoryLookup.h"
#include "tarvik/app/CameraCatalogue.h"
#include "tarvik/app/MappingValue.h"

#include <QStringList>

#include <sqlite3.h>

namespace {

// The first column of the first row; false when there is no row or the query fails.
bool firstValue(sqlite3 *db, const char *sql, QString *value)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    // A NULL in the first column still counts as found and yields a null string.
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    if (found) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        *value = text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, 0)) : QString();
    }
    // The statement is finalized whether or not a row came back.
    sqlite3_finalize(statement);
    return found;
}

} // namespace

FactoryNames::FactoryNames(sqlite3 *db, const CameraCatalogue &cameras, tarvik_camera_t family)
    : m_db(db)
    , m_cameras(cameras)
    , m_family(family)
{
}

FactoryNames::~FactoryNames() = default;

QString FactoryNames::event(const QString &rowName)
{
    // The focus setting is named without factory data.
    if (rowName != QLatin1String(KeyMappingModel::focusParameter)
        && (!rowName.startsWith(QLatin1String(KeyMappingModel::keyMappingPrefix)) || !factory()))
        return QString();
    return QtUtil::decodedStringFromString(m_events.eventOfParameter(rowName));
}

QString FactoryNames::value(const QString &rowName, const QString &value)
{
    // The stored value 65535 reads as unmapped for any row, before the row is looked at.
    if (value == QLatin1String("65535"))
        return QStringLiteral("Key not mapped");
    if (rowName == QLatin1String(KeyMappingModel::focusParameter)) {
        if (value == QLatin1String("1"))
            return QStringLiteral("Enable Focus Control Wheel");
        if (value == QLatin1String("0"))
            return QStringLiteral("Disable Focus Control Wheel");
        // Other focus values get no name, so the caller shows their literal.
        return QString();
    }
    if (!rowName.startsWith(QLatin1String(KeyMappingModel::keyMappingPrefix)) || !factory())
        return QString();
    return MappingValue::fromStored(value, factory()).description();
}

QPair<QString, QString> FactoryNames::splitEvent(const QString &event)
{
    // The modules' prefixes over every data set; the longest that fits wins, so
    // "Monitor Top" goes before "Monitor".
    static const QStringList prefixes = {QStringLiteral("Nucla"), QStringLiteral("NUCLA"), QStringLiteral("SW"),
        QStringLiteral("GR"), QStringLiteral("REC"), QStringLiteral("FW"), QStringLiteral("Monitor (Nucla)"),
        QStringLiteral("Monitor (NUCLA)"), QStringLiteral("Monitor"), QStringLiteral("Monitor Top"),
        QStringLiteral("Lens"), QStringLiteral("Monitor (Rear)"), QStringLiteral("Monitor Rear"),
        QStringLiteral("Monitor Left"), QStringLiteral("Eyepiece (Nucla)"), QStringLiteral("Eyepiece (NUCLA)"),
        QStringLiteral("Eyepiece"), QStringLiteral("Eyepiece Top"), QStringLiteral("Eyepiece (Rear)"),
        QStringLiteral("Eyepiece Rear"), QStringLiteral("Eyepiece Left"), QStringLiteral("Portex"),
        QStringLiteral("UI Bezel"), QStringLiteral("PV"), QStringLiteral("LT"), QStringLiteral("CR")};
    QString module;
    // Comparing lengths makes the order of the list irrelevant: "Monitor Top Button 1" matches
    // both "Monitor" and "Monitor Top", and the longer gives module "Monitor Top" and rest "Button
    // 1". With no match the module is empty and the event stays whole.
    for (const QString &prefix : prefixes)
        if (prefix.size() > module.size() && event.startsWith(prefix + QLatin1Char(' ')))
            module = prefix;
    return {module, module.isEmpty() ? event : event.mid(module.size() + 1)};
}

int FactoryNames::presetVersion()
{
    // Called for its side effect: the version is read from info on the first lookup.
    factory();
    return m_version;
}

Database *FactoryNames::factory()
{
    // The search runs once; a preset whose family could not be found keeps returning null without
    // querying again.
    if (m_tried)
        return m_lookup ? m_lookup->factory() : nullptr;
    m_tried = true;
    QString text;
    if (firstValue(m_db, "SELECT version FROM info", &text))
        m_version = text.toInt();
    if (m_family == TARVIK_CAMERA_INVALID) {
        if (firstValue(m_db, "SELECT camera_type FROM vek_tarvik", &text)) {
            // The stored camera type names the family directly.
            m_family = m_cameras.tarvikCameraType(text.toUtf8().constData());
        } else {
            // Without it the version decides, but only when exactly one supported camera uses that
            // preset version.
            const QList<tarvik_camera_t> families = m_cameras.camerasWithPresetVersion(m_version);
            if (families.size() == 1)
                m_family = families.first();
        }
    }
    if (m_family == TARVIK_CAMERA_INVALID)
        return nullptr;
    // The factory data as the checks and the conversion load it.
    m_lookup = std::make_unique<FactoryLookup>(m_cameras, m_family, m_version);
    m_events.setFactory(m_lookup->factory());
    return m_lookup->factory();
}
