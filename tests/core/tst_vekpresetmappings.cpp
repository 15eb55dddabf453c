/*
 * Runs the vekpreset command-line tool on small presets built from SQL and checks its exact
 * standard output, error text and exit code. listings_data supplies the SQL, the extra options and
 * the expected listing for each row. listings writes each preset into the shared temporary folder
 * and runs the mappings command on it. errors_data and errors cover failing calls: errors rebuilds
 * its fixture files on every row, turns each "@name" argument into a path in that folder, and then
 * checks the exit code, an empty standard output and a fragment of the error text.
 */
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every form of a stored mapping, out of order, beside a row that is no mapping.
const QStringList everyForm = {"'KEY_MAPPING_327941', '15:4097'", "'GR_FOCUS_ENABLED', 1", "'NOTE', 'x'",
    "'KEY_MAPPING_66049', 3", "'KEY_MAPPING_65793', '65:Day, \"A\" ' || char(10) || 'Grün'",
    "'KEY_MAPPING_65794', 65535", "'KEY_MAPPING_261', 9999", "'KEY_MAPPING_999999', 6", "'KEY_MAPPING_65795', ''"};

} // namespace

class TestVekpresetMappings : public QObject {
    Q_OBJECT

private slots:
    // Every later row writes into m_dir, so the run stops here, before any row, when the folder
    // could not be created.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void listings_data();
    void listings();
    void errors_data();
    void errors();

private:
    // Shared by both test functions: listings rewrites listed.preset on each row, and errors
    // writes its fixture files on each row.
    QTemporaryDir m_dir;
};

void TestVekpresetMappings::listings_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("out");

    // The table and csv rows share this family string and the everyForm rows, so both outputs must
    // hold the same eight lines in the same order.
    const char *tano = "TARVIK_CAMERA_TANO_BRISOLA";
    QTest::newRow("table") << TestSupport::mappingPresetSql(16, tano, everyForm) << QStringList()
                           << "Module     Key event        Action                      File or dialog\n"
                              "NUCLA      GPI In High      unknown action 9999\n"
                              "GR         User A Press     Apply Look                  Day, \"A\" \\u000aGrün\n"
                              "GR         User B Press     Key not mapped\n"
                              "GR         User C Press\n"
                              "GR         User A Release   Record Start\n"
                              "Monitor    User 1 Press     Show Dialog                 System Status\n"
                              "module 15  key code 999999  Take Still\n"
                              "GR         Focus Control    Enable Focus Control Wheel\n";
    // Quotes, commas and line breaks stay inside one field; text is UTF-8.
    QTest::newRow("csv") << TestSupport::mappingPresetSql(16, tano, everyForm) << QStringList {"--csv"}
                         << "Module,Key event,Action,File or dialog\r\n"
                            "NUCLA,GPI In High,unknown action 9999,\r\n"
                            "GR,User A Press,Apply Look,\"Day, \"\"A\"\" \nGrün\"\r\n"
                            "GR,User B Press,Key not mapped,\r\n"
                            "GR,User C Press,,\r\n"
                            "GR,User A Release,Record Start,\r\n"
                            "Monitor,User 1 Press,Show Dialog,System Status\r\n"
                            "module 15,key code 999999,Take Still,\r\n"
                            "GR,Focus Control,Enable Focus Control Wheel,\r\n";
    // Version 16 belongs to both families; without a meta table the family is named.
    QTest::newRow("family named, dialog by name")
        << TestSupport::mappingPresetSql(16, "", {"'KEY_MAPPING_459013', '15:4097'"})
        << QStringList {"--family", "DUROMA", "--csv"}
        << "Module,Key event,Action,File or dialog\r\nMonitor Left,User 1 Press,Show Dialog,System Status\r\n";
    // At version 5 the module is named "Monitor (Nucla)", not "Monitor Left" as in the version 16
    // row above. A dialog stored by name passes through unchanged.
    QTest::newRow("version 5, dialog stored by name")
        << TestSupport::mappingPresetSql(5, "", {"'KEY_MAPPING_327941', '15:Audio Control'"}) << QStringList {"--csv"}
        << "Module,Key event,Action,File or dialog\r\nMonitor (Nucla),User 1 Press,Show Dialog,Audio Control\r\n";
    // Codes are numbers, and the focus setting's pseudo code names no key.
    QTest::newRow("odd key rows") << TestSupport::mappingPresetSql(
        9, "", {"'KEY_MAPPING_WGR_FOCUS_CONTROL_ENABLE', 1", "'KEY_MAPPING_0065793', 6"})
                                  << QStringList {"--csv"}
                                  << "Module,Key event,Action,File or dialog\r\nGR,User A Press,Take Still,\r\n"
                                     ",KEY_MAPPING_WGR_FOCUS_CONTROL_ENABLE,-Key Disabled-,\r\n";
}

// Every row writes the same file name, so each row's preset replaces the one before it before the
// tool reads it. The options follow the command and the path. Because empty error text is required
// too, a warning written on success also fails the row.
void TestVekpresetMappings::listings()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, options);
    QFETCH(QString, out);
    const QString path = m_dir.filePath(QStringLiteral("listed.preset"));
    QVERIFY(TestSupport::buildPreset(sql, path));
    QString printed, err;
    QCOMPARE(TestSupport::runVekpreset(QStringList {QStringLiteral("mappings"), path} + options, &printed, &err), 0);
    QCOMPARE(printed, out);
    QCOMPARE(err, QString());
}

// Only the preset whose family cannot be told ends with exit code 1; every other failing row
// expects 2. The error column holds a fragment, not the whole message.
void TestVekpresetMappings::errors_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@name": a file of the test's folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");

    // The nofamily preset passes an empty family name, so the tool must ask for --family. An
    // unknown name given to --family ends with exit code 2 instead.
    QTest::newRow("family unknown") << QStringList {"mappings", "@nofamily"} << 1 << "name one with --family";
    QTest::newRow("unknown family name") << QStringList {"mappings", "@good", "--family", "x"} << 2
                                         << "unknown camera family x";
    QTest::newRow("missing file") << QStringList {"mappings", "@missing"} << 2 << "missing does not exist";
    QTest::newRow("not a database") << QStringList {"mappings", "@text"} << 2 << "is neither a plain SQLite database";
    QTest::newRow("no parameters") << QStringList {"mappings", "@bare"} << 2 << "holds no key mappings";
    QTest::newRow("two files") << QStringList {"mappings", "@good", "@good"} << 2 << "wrong arguments for mappings";
    QTest::newRow("csv of another command") << QStringList {"dump", "@good", "--csv"} << 2 << "goes with mappings only";
}

// All fixtures are rebuilt before the arguments are resolved, so any row can name any of them. No
// file called "missing" is ever written, and that row relies on this.
void TestVekpresetMappings::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    // good has a named family but no mapping rows. nofamily has one mapping row but no family
    // name. bare has only an info table with a version.
    QVERIFY(TestSupport::buildPreset(
        TestSupport::mappingPresetSql(16, "TARVIK_CAMERA_DUROMA", {}), m_dir.filePath("good")));
    QVERIFY(TestSupport::buildPreset(
        TestSupport::mappingPresetSql(16, "", {"'KEY_MAPPING_65793', 3"}), m_dir.filePath("nofamily")));
    QVERIFY(TestSupport::buildPreset(
        "CREATE TABLE info(version);\nINSERT INTO info VALUES(16);\n", m_dir.filePath("bare")));
    QVERIFY(TestSupport::writeFile(m_dir.filePath(QStringLiteral("text")), "not a preset\n"));
    // The loop works by reference, so the fetched list itself gets the paths. An argument without
    // "@", such as the command or an option, stays as written.
    for (QString &argument : arguments)
        if (argument.startsWith(QLatin1Char('@')))
            argument = m_dir.filePath(argument.mid(1));
    QString out, err;
    QCOMPARE(TestSupport::runVekpreset(arguments, &out, &err), exitCode);
    // A failing call must print nothing on standard output. The message is checked only by
    // substring, and the full error text is shown when the fragment is missing.
    QCOMPARE(out, QString());
    QVERIFY2(err.contains(error), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestVekpresetMappings)
#include "tst_vekpresetmappings.moc"
