/*
 * Checks that MappingValue reads a stored mapping string (an action id, optionally followed by a
 * colon and a text) into its form, action id, text, dialog name and description, and writes the
 * very same string back. It also checks that fromAction turns the string a panel sends into the
 * string to store, putting the dialog id in place of the dialog name when the data set has dialog
 * ids. Each case builds its own in-memory factory database through factory(). Its dialogIds flag
 * alone decides whether dialog names can be looked up by id.
 */
#include "common/storage/Database.h"
#include "tarvik/app/MappingValue.h"

#include <QtTest>

#include <memory>

// Lets a table column and QFETCH carry MappingValue::Form values; addColumn<Form> needs the type
// registered with the meta-type system.
Q_DECLARE_METATYPE(MappingValue::Form)

namespace {

// Two data sets in the factory format: with dialog ids, and without (data set 5).
std::unique_ptr<Database> factory(bool dialogIds)
{
    // An in-memory database, so every call starts empty and rows added for one test case never
    // reach another.
    auto db = std::make_unique<Database>(QStringLiteral(":memory:"), true, Database::OpenMode::ReadWriteCreate);
    // Three actions and one dialog cover every form. Action 15 is the one whose text names a
    // dialog. Actions 65 and 6 both give ActionText when a text follows, so the form comes from
    // the stored string and not from whether the action takes a text. With ids the dialog table
    // holds 20481 for 'Audio Control'; without them it has only a name column.
    db->executeQueries(QStringLiteral("CREATE TABLE key_actions(id UNIQUE DEFAULT NULL, key_action DEFAULT NULL);"
                                      "INSERT INTO key_actions VALUES(6, 'Record Start/Stop');"
                                      "INSERT INTO key_actions VALUES(15, 'Show Dialog');"
                                      "INSERT INTO key_actions VALUES(65, 'Apply Look');")
        + (dialogIds ? QStringLiteral("CREATE TABLE dialogs(id UNIQUE, name);"
                                      "INSERT INTO dialogs VALUES(20481, 'Audio Control');")
                     : QStringLiteral("CREATE TABLE dialogs(name);"
                                      "INSERT INTO dialogs VALUES('Audio Control');")));
    // The caller owns the database; the tests keep it alive while the MappingValue they build uses
    // it.
    return db;
}

} // namespace

class TestMappingValue : public QObject {
    Q_OBJECT

private slots:
    void fromStored_data();
    void fromStored();
    void fromAction_data();
    void fromAction();
};

// For each stored string, the parsed parts and the description. The description is "<action>
// <text>" for ActionText, "<action>: <dialog>" for Dialog, and empty for an unknown or empty
// value.
void TestMappingValue::fromStored_data()
{
    using Form = MappingValue::Form;
    QTest::addColumn<bool>("dialogIds");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("actionId");
    QTest::addColumn<QString>("additionalText");
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("description");

    // Without a colon there is only an id, so the form is Action and both text and dialog stay
    // empty.
    QTest::newRow("plain id") << true << "6" << Form::Action << "6"
                              << ""
                              << ""
                              << "Record Start/Stop";
    QTest::newRow("id:name") << true << "65:Look_01" << Form::ActionText << "65"
                             << "Look_01"
                             << ""
                             << "Apply Look Look_01";
    QTest::newRow("id with a text its action does not take") << true << "6:foo" << Form::ActionText << "6"
                                                             << "foo"
                                                             << ""
                                                             << "Record Start/Stop foo";
    // Only the first colon splits: "65:a:b" gives id 65 and text "a:b", and the text keeps its
    // colon.
    QTest::newRow("second colon") << true << "65:a:b" << Form::ActionText << "65"
                                  << "a:b"
                                  << ""
                                  << "Apply Look a:b";
    // The part after action 15 is a dialog id here. 20481 resolves to the name 'Audio Control',
    // which the description shows.
    QTest::newRow("dialog id") << true << "15:20481" << Form::Dialog << "15"
                               << ""
                               << "Audio Control"
                               << "Show Dialog: Audio Control";
    // A dialog name is accepted even where the table has ids. stored() still returns the name,
    // because the value is written back exactly as it was read.
    QTest::newRow("dialog name where ids exist") << true << "15:Audio Control" << Form::Dialog << "15"
                                                 << ""
                                                 << "Audio Control"
                                                 << "Show Dialog: Audio Control";
    // Without an id column the name is the only way to name a dialog, and it gives the same result
    // as the lookups by id.
    QTest::newRow("dialog name, data set 5") << false << "15:Audio Control" << Form::Dialog << "15"
                                             << ""
                                             << "Audio Control"
                                             << "Show Dialog: Audio Control";
    // An id that no dialog has stays as the dialog name, 99999, rather than making the value
    // invalid.
    QTest::newRow("unknown dialog id") << true << "15:99999" << Form::Dialog << "15"
                                       << ""
                                       << "99999"
                                       << "Show Dialog: 99999";
    // An id missing from key_actions gives UnknownAction, with the text still split off but no
    // description.
    QTest::newRow("unknown id") << true << "9999" << Form::UnknownAction << "9999"
                                << ""
                                << "" << QString();
    QTest::newRow("unknown id with text") << true << "9999:Look_X" << Form::UnknownAction << "9999"
                                          << "Look_X"
                                          << "" << QString();
    // Even the empty string must give a valid value, of the form Empty.
    QTest::newRow("empty") << true << "" << Form::Empty << ""
                           << ""
                           << "" << QString();
    QTest::newRow("quotes") << true << "65:It's \"x\"" << Form::ActionText << "65"
                            << "It's \"x\""
                            << ""
                            << "Apply Look It's \"x\"";
    // Non-ASCII text must pass through unchanged in both directions.
    QTest::newRow("non-ASCII") << true << QString("65:\u00c9t\u00e9_Look") << Form::ActionText << "65"
                               << QString("\u00c9t\u00e9_Look") << "" << QString("Apply Look \u00c9t\u00e9_Look");
    // A text with an embedded NUL character checks that the text is not cut short at the zero.
    const QString nul = QString("a") + QChar(0) + "b";
    QTest::newRow("NUL") << true << "65:" + nul << Form::ActionText << "65" << nul << ""
                         << "Apply Look " + nul;
}

void TestMappingValue::fromStored()
{
    QFETCH(bool, dialogIds);
    QFETCH(QString, stored);
    QFETCH(MappingValue::Form, form);
    QFETCH(QString, actionId);
    QFETCH(QString, additionalText);
    QFETCH(QString, dialogName);
    QFETCH(QString, description);
    const auto db = factory(dialogIds);
    const MappingValue value = MappingValue::fromStored(stored, db.get());
    // Every row, including the empty and unknown ones, must be valid; only fromAction can refuse a
    // value.
    QVERIFY(value.isValid());
    QCOMPARE(value.form(), form);
    QCOMPARE(value.actionId(), actionId);
    QCOMPARE(value.additionalText(), additionalText);
    QCOMPARE(value.dialogName(), dialogName);
    QCOMPARE(value.description(), description);
    // Read back, a value is written exactly as it was.
    QCOMPARE(value.stored(), stored);
}

// For each string as a panel sends it, the string that should be stored, in the same in-memory
// data sets as fromStored.
void TestMappingValue::fromAction_data()
{
    QTest::addColumn<bool>("dialogIds");
    QTest::addColumn<QString>("action"); // as the panels send it
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::newRow("plain id") << true << "6"
                              << "6";
    QTest::newRow("file name") << true << "65:Look_01"
                               << "65:Look_01";
    // With dialog ids the name the panel sends is replaced by the id 20481 before it is stored.
    QTest::newRow("dialog by id") << true << "15:Audio Control"
                                  << "15:20481";
    // Without an id column the name is stored as sent.
    QTest::newRow("dialog by name, data set 5") << false << "15:Audio Control"
                                                << "15:Audio Control";
    // A dialog name the data set lacks is refused: the value is invalid and nothing is expected to
    // be stored.
    QTest::newRow("dialog the data set lacks") << true << "15:Nothing" << QString();
    // 65535 is not in key_actions, yet it is stored unchanged.
    QTest::newRow("not mapped") << true << "65535"
                                << "65535";
}

void TestMappingValue::fromAction()
{
    QFETCH(bool, dialogIds);
    QFETCH(QString, action);
    QFETCH(QString, stored);
    const auto db = factory(dialogIds);
    const MappingValue value = MappingValue::fromAction(action, db.get());
    // The value is valid exactly when the row expects a stored string.
    QCOMPARE(value.isValid(), !stored.isEmpty());
    if (!stored.isEmpty())
        QCOMPARE(value.stored(), stored);
    // What is stored reads back as the same mapping.
    const MappingValue reread = MappingValue::fromStored(value.stored(), db.get());
    // This also runs for refused values: re-reading stored() must give the same action id and
    // dialog name as the value it came from.
    QCOMPARE(reread.actionId(), value.actionId());
    QCOMPARE(reread.dialogName(), value.dialogName());
}

QTEST_MAIN(TestMappingValue)
#include "tst_mappingvalue.moc"
