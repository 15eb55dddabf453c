/*
 * Converts presets between every pair of firmware versions within each camera family and checks
 * the outcome key by key against the compiled factory databases. initTestCase builds one preset
 * per firmware, mapping every key event of that firmware to an action chosen in turn and adding a
 * dialog or file name where the action takes one. everyPair_data pairs the presets of a family in
 * both directions. everyPair converts one pair and reads both presets back. For each source
 * mapping it uses the target factory to decide whether the mapping should carry over, then checks
 * the carried and not-carried counts, the semantic findings and the file header.
 */
#include "tests/support/TestSupport.h"

#include "common/app/Logger.h"
#include "common/app/QtUtil.h"
#include "common/storage/Database.h"
#include "presets/FirmwareConversion.h"
#include "presets/PresetRows.h"
#include "presets/SemanticCheck.h"
#include "tarvik/app/CameraCatalogue.h"
#include "tarvik/app/MappingValue.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One built preset: version is the catalogue's numeric firmware, text is its directory name.
struct Firmware {
    tarvik_camera_t family;
    int version;
    QString text;
    QString preset; // holds a mapping for every key event of its data set
};

// Takes ownership of the factory createFactory returns, so it is deleted when the caller's pointer
// goes.
std::unique_ptr<Database> factoryOf(const CameraCatalogue &cameras, tarvik_camera_t family, int version)
{
    return std::unique_ptr<Database>(
        cameras.createFactory(family, version, CameraCatalogue::FactorySource::CompiledScripts));
}

// First column of the first row, or an empty string when the query fails or finds nothing; callers
// treat empty as not found.
QString first(Database &db, const QString &sql, const QVariant &parameter)
{
    return db.executeQuery(sql, {parameter}) && db.rowCount() > 0 ? db.itemAt(0, 0) : QString();
}

// The same key under the names of two firmware generations: only the panel
// prefixes differ ("Monitor (Nucla) User 1 Press", "Monitor User 1 Press").
QString generationFree(QString event)
{
    // Only the first matching prefix is rewritten, e.g. "Eyepiece (Rear) X" becomes "Eyepiece Rear
    // X"; an event with none of these prefixes comes back unchanged.
    static const QList<QPair<QString, QString>> renamed = {{"Monitor (Nucla) ", "Monitor "},
        {"Monitor (NUCLA) ", "Monitor "}, {"Monitor (Rear) ", "Monitor Rear "}, {"Eyepiece (Nucla) ", "Eyepiece "},
        {"Eyepiece (NUCLA) ", "Eyepiece "}, {"Eyepiece (Rear) ", "Eyepiece Rear "}, {"Nucla ", "NUCLA "}};
    for (const auto &[from, to] : renamed)
        if (event.startsWith(from))
            return to + event.mid(from.size());
    return event;
}

bool readRows(const QString &path, PresetRows *rows)
{
    // Read only; the call fails if the file will not open or its rows cannot be read, and the
    // error text is dropped.
    Database db(path, true, Database::OpenMode::ReadOnly);
    QString error;
    return db.isOpen() && PresetRows::read(db.handle(), rows, &error);
}

} // namespace

// Lets Firmware be a QTest data column.
Q_DECLARE_METATYPE(Firmware)

class TestFirmwareConversion : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyPair_data();
    void everyPair();

private:
    // Holds every built preset and the conversion output for the whole run.
    QTemporaryDir m_dir;
    CameraCatalogue m_cameras;
    // Filled in catalogue order by initTestCase and paired by everyPair_data.
    QList<Firmware> m_firmwares;
};

void TestFirmwareConversion::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Thousands of factory statements would otherwise be logged.
    Logger::setSwitchesForTesting(false, false);
    m_cameras.addSupportedCameras();
    // One preset per firmware, built once: every key event mapped, the actions taken
    // in turn, dialogs and file names included.
    for (const auto &[family, camera] : m_cameras.cameras()) {
        for (unsigned i = 0; i < camera->supportedVersionCount(); ++i) {
            const auto [version, text] = camera->version(i);
            auto factory = factoryOf(m_cameras, family, version);
            QVERIFY(factory->isOpen());
            ResultSet events, actions, dialogs;
            // Ordered by key code, so each event's position in the result is stable and picks its
            // action below.
            QVERIFY(factory->executeQuery(QStringLiteral("SELECT key_code FROM key_events ORDER BY key_code")));
            factory->copyResults(events);
            QVERIFY(factory->executeQuery(QStringLiteral("SELECT id, key_action FROM key_actions ORDER BY id")));
            factory->copyResults(actions);
            QVERIFY(factory->executeQuery(QStringLiteral("SELECT * FROM dialogs")));
            // A two-column dialogs table has ids in its first column; otherwise that column holds
            // a name, passed through QtUtil::decodedStringFromString.
            const bool dialogIds = factory->colCount() == 2;
            factory->copyResults(dialogs);
            QStringList rows;
            for (const auto &[index, event] : events) {
                // Actions cycle by event position: with 4 actions, the event at position 5 gets
                // action 1, and dialogs cycle the same way.
                const QStringList action = actions.at(index % int(actions.size()));
                QString value = action.at(0);
                if (action.at(1) == QLatin1String("Show Dialog")) {
                    const QStringList dialog = dialogs.at(index % int(dialogs.size()));
                    value += QLatin1Char(':')
                        + (dialogIds ? dialog.at(0) : QtUtil::decodedStringFromString(dialog.at(0)));
                } else if (MappingValue::takesFileName(action.at(1))) {
                    // File-taking actions get a distinct name per event, e.g. File_7.
                    value += QStringLiteral(":File_%1").arg(index);
                }
                // Single quotes are doubled so the value stays a valid SQL literal.
                rows.append(
                    QStringLiteral("'KEY_MAPPING_%1', '%2'").arg(event.at(0), QString(value).replace("'", "''")));
            }
            // Named <directory>-<version text>.preset, so no two firmwares share a file.
            const QString preset = m_dir.filePath(QStringLiteral("%1-%2.preset").arg(camera->directoryName(), text));
            QVERIFY(TestSupport::buildPreset(TestSupport::mappingPresetSql(version,
                                                 m_cameras.tarvikCameraString(family).toLatin1().constData(), rows),
                preset));
            m_firmwares.append({family, version, text, preset});
        }
    }
}

void TestFirmwareConversion::everyPair_data()
{
    QTest::addColumn<Firmware>("from");
    QTest::addColumn<Firmware>("to");
    // Same family, different firmware, both directions: a family with 4 versions gives 4 × 3 = 12
    // rows.
    for (const Firmware &from : std::as_const(m_firmwares))
        for (const Firmware &to : std::as_const(m_firmwares))
            if (from.family == to.family && from.text != to.text)
                QTest::addRow("%s %s to %s", qPrintable(m_cameras.camera(from.family)->directoryName()),
                    qPrintable(from.text), qPrintable(to.text))
                    << from << to;
}

void TestFirmwareConversion::everyPair()
{
    QFETCH(Firmware, from);
    QFETCH(Firmware, to);
    // One output path serves every row and is written again each time.
    const QString output = m_dir.filePath(QStringLiteral("converted.preset"));
    const FirmwareConversion::Result result
        = FirmwareConversion(m_cameras).convert({from.preset, output, to.text, TARVIK_CAMERA_INVALID, true});
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.version, to.version);

    PresetRows source, converted;
    QVERIFY(readRows(from.preset, &source));
    QVERIFY(readRows(output, &converted));
    QCOMPARE(converted.version, to.version);
    QCOMPARE(converted.familyText, source.familyText);
    // Converted rows by name, for lookup while walking the source rows.
    QHash<QString, QString> carried;
    for (const auto &[name, value] : converted.parameters)
        carried.insert(name, value);

    auto sourceFactory = factoryOf(m_cameras, from.family, from.version);
    auto targetFactory = factoryOf(m_cameras, to.family, to.version);
    const QString eventSql = QStringLiteral("SELECT key_event FROM key_events WHERE key_code = ?");
    const QString actionSql = QStringLiteral("SELECT key_action FROM key_actions WHERE id = ?");
    const QString dialogSql = QStringLiteral("SELECT name FROM dialogs WHERE name = ?");
    int expectedCarried = 0;
    for (const auto &[name, value] : source.parameters) {
        // Drops the 12 characters of "KEY_MAPPING_": "KEY_MAPPING_65793" gives 65793.
        const qlonglong code = name.mid(12).toLongLong();
        const MappingValue stored = MappingValue::fromStored(value, sourceFactory.get());
        const QString event = first(*sourceFactory, eventSql, code);
        const QString targetEvent = first(*targetFactory, eventSql, code);
        // A mapping should carry over only if the target knows the key code, its action id names
        // the same action there, and, for a dialog mapping, the target has the dialog.
        const bool known = !targetEvent.isEmpty()
            && QtUtil::decodedStringFromString(first(*targetFactory, actionSql, stored.actionId().toLongLong()))
                == stored.actionName()
            && (stored.form() != MappingValue::Form::Dialog
                || !first(*targetFactory, dialogSql, QtUtil::encodedStringFromString(stored.dialogName())).isEmpty());
        if (!known) {
            // A mapping the target cannot hold must be left out and reported by a line beginning
            // with its row name and " (".
            QVERIFY2(!carried.contains(name), qPrintable(name));
            const bool reported = std::any_of(result.notCarried.begin(), result.notCarried.end(),
                [&](const QString &line) { return line.startsWith(name + QLatin1String(" (")); });
            QVERIFY2(reported, qPrintable(name));
            continue;
        }
        ++expectedCarried;
        QVERIFY2(carried.contains(name), qPrintable(name));
        // The key may be renamed between generations but must be the same key.
        QCOMPARE(generationFree(targetEvent), generationFree(event));
        const MappingValue there = MappingValue::fromStored(carried.value(name), targetFactory.get());
        QCOMPARE(there.actionName(), stored.actionName());
        QCOMPARE(there.dialogName(), stored.dialogName());
        QCOMPARE(there.additionalText(), stored.additionalText());
    }
    QCOMPARE(result.carried, expectedCarried);
    // Every source row is either carried or reported, none lost or counted twice.
    QCOMPARE(result.carried + result.notCarried.size(), source.parameters.size());

    const QList<SemanticCheck::Finding> findings = SemanticCheck(m_cameras).run(converted);
    QStringList lines;
    for (const SemanticCheck::Finding &finding : findings)
        lines.append(finding.line());
    // The converted preset must pass the semantic check with no findings at all.
    QCOMPARE(lines, QStringList());

    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Presets for firmware above 8 must not start with the SQLite header, and those for 8 or below
    // must.
    QCOMPARE(!file.read(16).startsWith("SQLite format 3"), to.version > 8);
}

QTEST_GUILESS_MAIN(TestFirmwareConversion)
#include "tst_firmwareconversion.moc"
