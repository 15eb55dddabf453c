/*
 * Tests KeyMappingModel against an in-memory factory with two key events, two actions and an empty
 * dialogs table. eventsAndRows checks how key codes, event names and parameter row names translate
 * into each other, including a focus setting the model lists after the factory's events. The
 * second test connects the model's value source and change sink to a local map used as the
 * document. It checks that mappings are read from that map, written back with their owner, and
 * announced by mappingChanged only when the document takes them.
 */
#include "common/storage/Database.h"
#include "tarvik/app/KeyMappingModel.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The events are inserted out of code order, yet events() lists 65793's event first.
std::unique_ptr<Database> factory()
{
    // An SQLite in-memory database that exists only as long as this Database object.
    auto db = std::make_unique<Database>(QStringLiteral(":memory:"), true, Database::OpenMode::ReadWriteCreate);
    db->executeQueries(QStringLiteral("CREATE TABLE key_events(key_code UNIQUE, key_event);"
                                      "INSERT INTO key_events VALUES(65794, 'GR User A Release');"
                                      "INSERT INTO key_events VALUES(65793, 'GR User A Press');"
                                      "CREATE TABLE key_actions(id UNIQUE, key_action);"
                                      "INSERT INTO key_actions VALUES(6, 'Take Still');"
                                      "INSERT INTO key_actions VALUES(65, 'Apply Look');"
                                      "CREATE TABLE dialogs(id UNIQUE, name);"));
    return db;
}

} // namespace

// The key mappings as the panels, the sheet and the edits see them, without a window.
class TestKeyMappingModel : public QObject {
    Q_OBJECT

private slots:
    void eventsAndRows_data();
    void eventsAndRows();
    void mappingsComeFromTheDocumentAndGoBackToIt();
};

void TestKeyMappingModel::eventsAndRows_data()
{
    QTest::addColumn<QString>("keyCode");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("parameter");
    // What a row named "KEY_MAPPING_" and the code names.
    QTest::addColumn<QString>("eventOfCodeRow");
    QTest::newRow("key") << "65793"
                         << "GR User A Press"
                         << "KEY_MAPPING_65793"
                         << "GR User A Press";
    // The factory's codes are integers, so leading zeros name the same key.
    QTest::newRow("leading zeros") << "065794"
                                   << "GR User A Release"
                                   << "KEY_MAPPING_65794"
                                   << "GR User A Release";
    // Its pseudo code names no key, so a key row named after it is no focus setting.
    QTest::newRow("focus setting") << "WGR_FOCUS_CONTROL_ENABLE"
                                   << "Focus Control"
                                   << "GR_FOCUS_ENABLED"
                                   << "";
    // An unknown code gives an empty event, so its parameter and row lookups are empty too.
    QTest::newRow("not in the factory") << "99"
                                        << ""
                                        << ""
                                        << "";
}

void TestKeyMappingModel::eventsAndRows()
{
    QFETCH(QString, keyCode);
    QFETCH(QString, event);
    QFETCH(QString, parameter);
    QFETCH(QString, eventOfCodeRow);
    auto db = factory();
    KeyMappingModel model;
    model.setFactory(db.get());
    // The factory's events come first, then the focus setting.
    QCOMPARE(model.events(), QStringList({"GR User A Press", "GR User A Release", "Focus Control"}));
    QCOMPARE(model.event(keyCode), event);
    QCOMPARE(model.parameter(event), parameter);
    QCOMPARE(model.eventOfParameter(parameter), event);
    // With leading zeros the row "KEY_MAPPING_065794" still names the release event, while the
    // focus setting's row is named differently.
    QCOMPARE(model.eventOfParameter("KEY_MAPPING_" + keyCode), eventOfCodeRow);
}

void TestKeyMappingModel::mappingsComeFromTheDocumentAndGoBackToIt()
{
    auto db = factory();
    KeyMappingModel model;
    model.setFactory(db.get());
    QMap<QString, QString> document {{"KEY_MAPPING_65793", "65:Look_01"}};
    bool accepting = true;
    // Missing rows read as "65535", so an unmapped key reads back as that stored value.
    model.setValueSource([&](const QString &name) { return document.value(name, "65535"); });
    // Writes the value tagged with its owner and reports whether the document took it.
    model.setChangeSink([&](const QString &name, const QString &value, const QString &owner) {
        if (accepting)
            document.insert(name, value + "@" + owner);
        return accepting;
    });
    QSignalSpy changed(&model, &KeyMappingModel::mappingChanged);

    // The stored "65:Look_01" reads as action 65's name followed by its text.
    QCOMPARE(model.mapping("GR User A Press").description(), QString("Apply Look Look_01"));
    QCOMPARE(model.mapping("GR User A Release").stored(), QString("65535"));

    // The release event is written to its own row, KEY_MAPPING_65794.
    QVERIFY(model.setMapping("GR User A Release", MappingValue::fromStored("6", db.get()), "Grip 1"));
    QCOMPARE(document.value("KEY_MAPPING_65794"), QString("6@Grip 1"));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.last().first().toString(), QString("GR User A Release"));

    // A change the document does not take (while it is being shown) is no change.
    accepting = false;
    QVERIFY(!model.setMapping("GR User A Press", MappingValue::fromStored("6", db.get()), "Grip 1"));
    // An unknown event is refused as well, and neither refusal emits mappingChanged.
    QVERIFY(!model.setMapping("Unknown", MappingValue::fromStored("6", db.get()), "Grip 1"));
    QCOMPARE(changed.size(), 1);
}

QTEST_GUILESS_MAIN(TestKeyMappingModel)
#include "tst_keymappingmodel.moc"
