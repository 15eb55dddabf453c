/*
 * Tests the vekpreset diff command end to end. Each data row gives two preset SQL scripts; build()
 * turns them into files in one shared temporary directory, and differences() runs diff on them and
 * checks the exit code, every non-empty stdout line in order, and an empty stderr.
 * encryptedAgainstPlainCopyIsEqual() decrypts a built preset and expects diff to find nothing
 * between the two files. errors() prepares a good preset and a plain text file, then runs diff
 * with bad operands and expects exit code 2 with a message on stderr.
 */
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Camera types passed to mappingPresetSql. The expected lines show that tano's rows are named as
// family 0 and duroma's as family 1. An empty type writes no vek_tarvik table, as the "other
// tables" row shows.
const char tano[] = "TARVIK_CAMERA_TANO_BRISOLA";
const char duroma[] = "TARVIK_CAMERA_DUROMA";

} // namespace

class TestVekpresetDiff : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void differences_data();
    void differences();
    void encryptedAgainstPlainCopyIsEqual();
    void errors_data();
    void errors();

private:
    QString build(const QString &name, const QString &sql);

    // Every row and slot shares this directory, so files are named by role (a.preset, b.preset,
    // good, text) rather than by row.
    QTemporaryDir m_dir;
};

// Returns the built file's path, or an empty string when buildPreset fails, so callers test
// isEmpty() instead of a bool.
QString TestVekpresetDiff::build(const QString &name, const QString &sql)
{
    const QString path = m_dir.filePath(name);
    return TestSupport::buildPreset(sql, path) ? path : QString();
}

void TestVekpresetDiff::differences_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");

    // Rendered as "Apply Look Look_01" in the comments of the expected lines.
    const QString look = QStringLiteral("'KEY_MAPPING_65793', '65:Look_01'");
    // Identical inputs must give exit code 0 and no output at all.
    QTest::newRow("equal") << TestSupport::mappingPresetSql(16, tano, {look})
                           << TestSupport::mappingPresetSql(16, tano, {look}) << 0 << QStringList();
    // "~" marks a changed value and shows old -> new. After "#" come the event's name and both
    // actions. Any difference makes the exit code 1.
    QTest::newRow("changed, named by family 0")
        << TestSupport::mappingPresetSql(16, tano, {"'KEY_MAPPING_65793', 3"})
        << TestSupport::mappingPresetSql(16, tano, {look}) << 1
        << QStringList {"~ parameters KEY_MAPPING_65793 = 3 -> '65:Look_01'  # GR User A Press: Record Start -> "
                        "Apply Look Look_01"};
    // The added row comes before the removed one in the expected list. Because QCOMPARE checks the
    // whole list, this order is part of what is tested.
    QTest::newRow("added and removed, dialogs by id")
        << TestSupport::mappingPresetSql(10, tano, {"'KEY_MAPPING_66049', 2"})
        << TestSupport::mappingPresetSql(10, tano, {"'KEY_MAPPING_65793', '15:4097'"}) << 1
        << QStringList {"+ parameters KEY_MAPPING_65793 = '15:4097'  # GR User A Press: Show Dialog: System Status",
               "- parameters KEY_MAPPING_66049 = 2  # GR User A Release: Record Start/Stop"};
    // Version 5 presets carry no meta table and name their dialogs.
    QTest::newRow("family 0 by version, dialog by name")
        << TestSupport::mappingPresetSql(5, "", {})
        << TestSupport::mappingPresetSql(5, "", {"'KEY_MAPPING_327941', '15:Audio Control'"}) << 1
        << QStringList {"+ parameters KEY_MAPPING_327941 = '15:Audio Control'  # Monitor (Nucla) User 1 Press: Show "
                        "Dialog: Audio Control"};
    // Key code 327941 is named differently here than in the version 5 row above, because the name
    // follows the family.
    QTest::newRow("family 1 names its own events")
        << TestSupport::mappingPresetSql(16, duroma, {"'KEY_MAPPING_327941', 3"})
        << TestSupport::mappingPresetSql(16, duroma, {"'KEY_MAPPING_327941', 4"}) << 1
        << QStringList {"~ parameters KEY_MAPPING_327941 = 3 -> 4  # Monitor Top User 1 Press: Record Start -> "
                        "Record Stop"};
    // Version 16 belongs to both families: without a meta table the codes stay codes.
    QTest::newRow("family unknown") << TestSupport::mappingPresetSql(16, "", {})
                                    << TestSupport::mappingPresetSql(16, "", {"'KEY_MAPPING_65793', 3"}) << 1
                                    << QStringList {"+ parameters KEY_MAPPING_65793 = 3"};
    // Unknown parts fall back to the bare number: the key code stands as 999999 and the action as
    // 9999, while the known half of each line is still named.
    QTest::newRow("unknown key code and action")
        << TestSupport::mappingPresetSql(16, tano, {})
        << TestSupport::mappingPresetSql(16, tano, {"'KEY_MAPPING_999999', 3", "'KEY_MAPPING_65793', 9999"}) << 1
        << QStringList {"+ parameters KEY_MAPPING_65793 = 9999  # GR User A Press: 9999",
               "+ parameters KEY_MAPPING_999999 = 3  # 999999: Record Start"};
    // Rows that are not key mappings, such as GR_FOCUS_ENABLED, are also described after "#".
    QTest::newRow("focus control")
        << TestSupport::mappingPresetSql(16, duroma, {"'GR_FOCUS_ENABLED', 0"})
        << TestSupport::mappingPresetSql(16, duroma, {"'GR_FOCUS_ENABLED', 1"}) << 1
        << QStringList {"~ parameters GR_FOCUS_ENABLED = 0 -> 1  # Focus Control: Disable Focus Control Wheel -> "
                        "Enable Focus Control Wheel"};
    // Quotes stay SQL literals, a line break cannot split the line, and a crafted
    // name cannot pass for a key-mapping row.
    QTest::newRow("quotes and line breaks")
        << TestSupport::mappingPresetSql(16, tano, {"'KEY_MAPPING_65793', '146:it''s \"x\"'"})
        << TestSupport::mappingPresetSql(
               16, tano, {"'KEY_MAPPING_65793', '146:a' || char(10) || 'b'", "'x = 1  # GR User A Press', 'it''s'"})
        << 1
        << QStringList {"+ parameters 'x = 1  # GR User A Press' = 'it''s'",
               "~ parameters KEY_MAPPING_65793 = '146:it''s \"x\"' -> '146:a'||char(10)||'b'  # GR User A "
               "Press: Run Script it's \"x\" -> Run Script a'||char(10)||'b"};
    // The integer 3 and the text '3' are different values.
    QTest::newRow("type of a value")
        << TestSupport::mappingPresetSql(16, tano, {"'KEY_MAPPING_65793', 3"})
        << TestSupport::mappingPresetSql(16, tano, {"'KEY_MAPPING_65793', '3'"}) << 1
        << QStringList {"~ parameters KEY_MAPPING_65793 = 3 -> '3'  # GR User A Press: Record Start -> Record Start"};
    // Rows of parameters are keyed by name, also where the table does not say so.
    const auto undeclared
        = [](QString sql) { return sql.replace("parameters(name UNIQUE, value)", "parameters(name, value)"); };
    // The identical NOTE row must be matched by name in both files and print nothing; only the
    // changed mapping appears.
    QTest::newRow("parameters declared without UNIQUE")
        << undeclared(TestSupport::mappingPresetSql(16, tano, {"'KEY_MAPPING_65793', 6", "'NOTE', 'a'"}))
        << undeclared(TestSupport::mappingPresetSql(16, tano, {"'KEY_MAPPING_65793', 7", "'NOTE', 'a'"})) << 1
        << QStringList {"~ parameters KEY_MAPPING_65793 = 6 -> 7  # GR User A Press: Take Still -> Toggle Magnify"};
    // Other tables: the version, the meta table, a table without a key.
    QTest::newRow("other tables") << TestSupport::mappingPresetSql(15, "", {})
            + "CREATE TABLE notes(text);\nINSERT INTO notes VALUES('a');\n"
              "INSERT INTO notes VALUES('a');\n"
                                  << TestSupport::mappingPresetSql(16, tano, {})
            + "CREATE TABLE notes(text);\nINSERT INTO notes VALUES('a');\n"
              "INSERT INTO notes VALUES(CAST(X'610062' AS TEXT));\n"
                                  << 1
                                  << QStringList {"~ info (15) -> (16)", "- notes ('a')",
                                         "+ notes (CAST(X'610062' AS TEXT))",
                                         "+ table vek_tarvik (version, camera_type)",
                                         "+ vek_tarvik TARVIK_CAMERA_TANO_BRISOLA = 1"};
    // Names and texts that could pass for something else on the line.
    QTest::newRow("odd names, invisible characters")
        << TestSupport::mappingPresetSql(16, tano, {})
        << TestSupport::mappingPresetSql(16, tano, {})
            + "CREATE TABLE \"odd \"\"t\"\"\"(a);\n"
              "INSERT INTO \"odd \"\"t\"\"\" VALUES('x' || char(8238) || 'y');\n"
        << 1 << QStringList {"+ table \"odd \"\"t\"\"\" (a)", "+ \"odd \"\"t\"\"\" ('x'||char(8238)||'y')"};
}

// Both files of a row reuse the names a.preset and b.preset.
void TestVekpresetDiff::differences()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    const QString pathA = build(QStringLiteral("a.preset"), a);
    const QString pathB = build(QStringLiteral("b.preset"), b);
    QVERIFY(!pathA.isEmpty() && !pathB.isEmpty());
    QString out, err;
    // The command arguments are "diff", then the old file, then the new file. Lines starting with
    // "-" refer to the first file and lines starting with "+" to the second.
    QCOMPARE(TestSupport::runVekpreset({QStringLiteral("diff"), pathA, pathB}, &out, &err), exitCode);
    // SkipEmptyParts drops the trailing newline, so a row with no differences compares equal to an
    // empty list.
    QCOMPARE(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), lines);
    // Differences are not errors: stderr must stay empty even when the exit code is 1.
    QCOMPARE(err, QString());
}

void TestVekpresetDiff::encryptedAgainstPlainCopyIsEqual()
{
    // Built from a single mapping row so that the decrypted copy has content to compare.
    const QString encrypted
        = build(QStringLiteral("e.preset"), TestSupport::mappingPresetSql(16, tano, {"'KEY_MAPPING_65793', 3"}));
    const QString plain = m_dir.filePath(QStringLiteral("p.preset"));
    // The decrypt command writes a second file, p.preset, holding the same rows.
    QCOMPARE(TestSupport::runVekpreset({QStringLiteral("decrypt"), QStringLiteral("--force"), encrypted, plain}), 0);
    QString out;
    // diff compares rows, not bytes, so the two files must count as equal: exit code 0 and no
    // output.
    QCOMPARE(TestSupport::runVekpreset({QStringLiteral("diff"), encrypted, plain}, &out), 0);
    QCOMPARE(out, QString());
}

// The arguments are bare names. errors() maps them into m_dir, and "missing" is never created.
void TestVekpresetDiff::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::newRow("missing file") << QStringList {"good", "missing"} << "missing does not exist";
    QTest::newRow("not a database") << QStringList {"text", "good"} << "is neither a plain SQLite database";
    // A single operand is a usage fault and is reported without any file being opened.
    QTest::newRow("one file only") << QStringList {"good"} << "wrong arguments for diff";
}

void TestVekpresetDiff::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    // The good preset and the text file are rebuilt for every row, whichever of them the row uses.
    QVERIFY(!build(QStringLiteral("good"), TestSupport::mappingPresetSql(16, tano, {})).isEmpty());
    QVERIFY(TestSupport::writeFile(m_dir.filePath(QStringLiteral("text")), "not a preset\n"));
    QStringList paths {QStringLiteral("diff")};
    for (const QString &argument : arguments)
        paths << m_dir.filePath(argument);
    QString out, err;
    // Exit code 2 marks faults in the input or arguments, as distinct from 1, which means
    // differences were found.
    QCOMPARE(TestSupport::runVekpreset(paths, &out, &err), 2);
    QCOMPARE(out, QString());
    // The error is matched as a substring, and the whole of stderr is printed if the check fails.
    QVERIFY2(err.contains(error), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestVekpresetDiff)
#include "tst_vekpresetdiff.moc"
