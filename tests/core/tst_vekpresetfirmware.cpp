/*
 * Tests the check and convert commands of vekpreset. checkLines builds a preset from SQL, runs
 * check with extra options, requires the sixth output line to be the integrity result, and
 * compares every line after it. convert runs convert with --firmware, compares the summary line
 * and the "not carried" lines, confirms that the input is unchanged, and then verifies the output
 * with dump and check. convertRefuses checks that each refusal leaves the input, an existing file
 * and the directory listing as they were. guideSql derives guide presets from a template in the
 * source tree.
 */
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char tano[] = "TARVIK_CAMERA_TANO_BRISOLA";

// The 38 guide rows of a sound guide preset, with some replaced.
QString guideSql(int version, const QMap<QString, QString> &replaced)
{
    // If the template cannot be read, the result is an empty string rather than a failure here, so
    // the fault shows only later, in the row that uses it.
    QFile file(TestSupport::sourceDir() + QStringLiteral("/ovelin/data/templates/6.4.x/Default.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString sql = QString::fromUtf8(file.readAll());
    // Only the exact version 16 line is rewritten. For example, guideSql(10, ...) turns it into
    // "INSERT INTO info VALUES(10);".
    sql.replace(
        QStringLiteral("INSERT INTO info VALUES(16);"), QStringLiteral("INSERT INTO info VALUES(%1);").arg(version));
    for (auto it = replaced.begin(); it != replaced.end(); ++it) {
        // The pattern matches the key's whole INSERT row up to its newline. The key is inserted as
        // it stands, so it is meant to be a plain parameter name.
        const QRegularExpression row(
            QStringLiteral("INSERT INTO parameters VALUES\\('%1', [^\\n]*\\);\\n").arg(it.key()));
        // A null value deletes the row, which gives "the row is missing". Any other value is
        // spliced in as raw SQL, so text needs its own quotes, as in "'1:2:3'".
        sql.replace(row,
            it.value().isNull()
                ? QString()
                : QStringLiteral("INSERT INTO parameters VALUES('%1', %2);\n").arg(it.key(), it.value()));
    }
    return sql;
}

} // namespace

class TestVekpresetFirmware : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void checkLines_data();
    void checkLines();
    void convert_data();
    void convert();
    void convertRefuses_data();
    void convertRefuses();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Every row of every slot builds into this directory.
    QTemporaryDir m_dir;
};

void TestVekpresetFirmware::checkLines_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines");

    // A preset with no faults gives exit code 0 and no lines after the file-level ones.
    QTest::newRow("sound mappings") << TestSupport::mappingPresetSql(16, tano,
        {"'KEY_MAPPING_65793', 6", "'KEY_MAPPING_66049', '65:Look_01'", "'KEY_MAPPING_327941', '15:4097'",
            "'GR_FOCUS_ENABLED', 1"})
                                    << QStringList() << 0 << QStringList();
    // The expected lines follow the order of the rows as given. A bare 65 counts as an empty look
    // name. NOTE gives only an "info:" line, and the exit code is 1 because of the problems.
    QTest::newRow("every kind of mapping fault")
        << TestSupport::mappingPresetSql(16, tano,
               {"'KEY_MAPPING_999', 6", "'KEY_MAPPING_65793', 9999", "'KEY_MAPPING_66049', '65:'",
                   "'KEY_MAPPING_65794', '65:Day/1'", "'KEY_MAPPING_65795', '69:Grün'", "'KEY_MAPPING_65796', 65",
                   "'KEY_MAPPING_327941', '15:777'", "'KEY_MAPPING_327942', '15:System Status'",
                   "'KEY_MAPPING_66050', '6:x'", "'key_mapping_65793', 6", "'KEY_MAPPING_065793', 6",
                   "'GR_FOCUS_ENABLED', 7", "'NOTE', 'x'"})
        << QStringList() << 1
        << QStringList {"problem: KEY_MAPPING_999 (key code 999, Take Still): key code "
                        "999 is not a key event of Tano/Brisola 6.1.x, 6.2.x, 6.3.x, 6.4.x",
               "problem: KEY_MAPPING_65793 (GR User A Press, action 9999): "
               "action id \"9999\" is not an action of Tano/Brisola 6.1.x, "
               "6.2.x, 6.3.x, 6.4.x",
               "problem: KEY_MAPPING_66049 (GR User A Release, Apply Look): the "
               "look name is empty",
               "problem: KEY_MAPPING_65794 (GR User B Press, Apply Look): the "
               "look name \"Day/1\" holds \"/\", which a file name on the "
               "camera cannot hold",
               "problem: KEY_MAPPING_65795 (GR User C Press, Apply Preset): the "
               "preset name \"Grün\" holds U+00FC, which a file name on the "
               "camera cannot hold",
               "problem: KEY_MAPPING_65796 (GR User D Press, Apply Look): the "
               "look name is empty",
               "problem: KEY_MAPPING_327941 (Monitor User 1 Press, Show "
               "Dialog): dialog \"777\" is not a dialog of Tano/Brisola 6.1.x, "
               "6.2.x, 6.3.x, 6.4.x",
               "problem: KEY_MAPPING_327942 (Monitor User 2 Press, Show "
               "Dialog): dialog \"System Status\" is stored by name; "
               "Tano/Brisola 6.1.x, 6.2.x, 6.3.x, 6.4.x reads its id 4097",
               "problem: KEY_MAPPING_66050 (GR User B Release, Take Still): "
               "Take Still takes no text, but \"x\" follows the action id",
               "problem: key_mapping_65793: the name reads as a key mapping's, "
               "but the camera reads only KEY_MAPPING_ followed by a key code",
               "problem: KEY_MAPPING_065793: the name reads as a key mapping's, "
               "but the camera reads only KEY_MAPPING_ followed by a key code",
               "problem: GR_FOCUS_ENABLED (Focus Control): value \"7\" is "
               "neither 1 (wheel on) nor 0 (wheel off)",
               "info: NOTE: neither editor knows this row"};
    // Version 16 belongs to both families: the preset does not say which.
    QTest::newRow("family unknown") << TestSupport::mappingPresetSql(16, "", {"'KEY_MAPPING_65793', 6"})
                                    << QStringList() << 1
                                    << QStringList {"problem: vek_tarvik: the preset does not record its camera "
                                                    "family, and version 16 belongs to more than one or none (name "
                                                    "the family)"};
    // Naming the family with --family duroma resolves version 16 without a vek_tarvik table, so
    // key code 459013 passes with exit code 0.
    QTest::newRow("family named") << TestSupport::mappingPresetSql(16, "", {"'KEY_MAPPING_459013', 6"})
                                  << QStringList {"--family", "duroma"} << 0 << QStringList();
    // The unchanged template at version 16 must pass without any line.
    QTest::newRow("sound guides") << guideSql(16, {}) << QStringList() << 0 << QStringList();
    // Each replacement breaks one rule, and the null value removes a row. The expected order is
    // the order the tool reports in, not the sorted key order of the QMap.
    QTest::newRow("guide faults") << guideSql(10,
        {{"GUIDE_CENTER_COLOR", "9"}, {"GUIDE_LOOKAROUND_GUIDE", "-1"}, {"GUIDE_FRAME_1_SCALE", "10001"},
            {"GUIDE_FRAME_2_ABS", "'1:2:3'"}, {"GUIDE_FRAME_0_AR_NUM", "0"},
            {"GUIDE_FRAME_2_REL_TO_FRAME_0", QString()}})
                                  << QStringList() << 1
                                  << QStringList {
                                         "problem: GUIDE_CENTER_COLOR: value \"9\" is not one of 0, 1, 2, 3, 4, "
                                         "5, 6, 7, 8",
                                         "problem: GUIDE_LOOKAROUND_GUIDE: value \"-1\" is not one of 0, 1, 2, 3",
                                         "problem: GUIDE_FRAME_0_AR_NUM: value \"0\" is not an integer of at least 1",
                                         "problem: GUIDE_FRAME_1_SCALE: value \"10001\" is not an integer from 0 to "
                                         "10000",
                                         "problem: GUIDE_FRAME_2_ABS: value \"1:2:3\" is not four integers x:y:w:h",
                                         "problem: GUIDE_FRAME_2_REL_TO_FRAME_0: the row is missing"};
}

void TestVekpresetFirmware::checkLines()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    const QString file = path(QStringLiteral("checked.preset"));
    QVERIFY(TestSupport::buildPreset(sql, file));
    QString out;
    // Options are appended after the file path, as in "check file --family duroma".
    QCOMPARE(TestSupport::runVekpreset(QStringList {"check", file} + options, &out), exitCode);
    // The file-level lines come first and stay as they were.
    QStringList printed = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Requires at least six lines before at(5) is read. On failure, the whole output is printed.
    QVERIFY2(printed.size() >= 6 && printed.at(5) == QLatin1String("integrity check: ok"), qPrintable(out));
    // mid(6) is empty when the check printed nothing beyond the file-level lines.
    QCOMPARE(printed.mid(6), lines);
}

void TestVekpresetFirmware::convert_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QStringList>("notCarried");
    // Each line must appear in the dump output, but other rows may appear there as well.
    QTest::addColumn<QString>("dump"); // rows the output holds, as dump prints them

    // Firmware 4.0.x writes version 5: plain, dialogs by name, no "Run Script".
    QTest::newRow("to 4.0.x") << TestSupport::mappingPresetSql(16, tano,
        {"'KEY_MAPPING_65793', '15:4097'", "'KEY_MAPPING_66049', '146:Start'", "'KEY_MAPPING_65794', '15:4100'",
            "'KEY_MAPPING_459013', '65:Day'", "'GUIDE_GRID_COLOR', 3", "'NOTE', 1"})
                              << QStringList {"--firmware", "4.0.x"}
                              << "%1: version 5, plain, for Tano/Brisola 4.0.x: 2 rows carried, 4 not"
                              << QStringList {"not carried: KEY_MAPPING_66049 (GR User A Release, Run Script): "
                                              "Tano/Brisola 4.0.x has no action \"Run Script\"",
                                     "not carried: KEY_MAPPING_65794 (GR User B Press, Show Dialog: Fan Control): "
                                     "Tano/Brisola 4.0.x has no dialog \"Fan Control\"",
                                     "not carried: GUIDE_GRID_COLOR: a guide row, which a key-mapping preset does "
                                     "not carry",
                                     "not carried: NOTE: neither editor knows this row"}
                              << "INSERT INTO \"parameters\" VALUES('KEY_MAPPING_65793','15:System Status');\n"
                                 "INSERT INTO \"parameters\" VALUES('KEY_MAPPING_459013','65:Day');\n";
    // Back up: the dialog named in version 5 gets its id; the family is named.
    QTest::newRow("from 4.0.x to 6.2.x") << TestSupport::mappingPresetSql(
        5, "", {"'KEY_MAPPING_327941', '15:System Status'"})
                                         << QStringList {"--firmware", "6.2.x"}
                                         << "%1: version 16, encrypted, for Tano/Brisola 6.2.x: 1 rows carried, 0 not"
                                         << QStringList()
                                         << "INSERT INTO \"parameters\" VALUES('KEY_MAPPING_327941','15:4097');\n";
    // The out-of-range scale is not carried, and the template keeps its own value. The removed
    // GUIDE_FRAME_2_COLOR row is filled from the template, and "%2" later becomes the input path.
    QTest::newRow("guides") << guideSql(
        16, {{"GUIDE_GRID_COLOR", "3"}, {"GUIDE_FRAME_1_SCALE", "20000"}, {"GUIDE_FRAME_2_COLOR", QString()}})
                            << QStringList {"--firmware", "5.1.x"}
                            << "%1: version 9, encrypted, for guides 5.1.x: 36 rows carried, 1 not"
                            << QStringList {"not carried: GUIDE_FRAME_1_SCALE: value \"20000\" is out of its range; "
                                            "the template's value is kept",
                                   "from the template: GUIDE_FRAME_2_COLOR (missing in %2)"}
                            << "INSERT INTO \"parameters\" VALUES('GUIDE_GRID_COLOR',3);\n";
}

void TestVekpresetFirmware::convert()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, options);
    QFETCH(QString, firstLine);
    QFETCH(QStringList, notCarried);
    QFETCH(QString, dump);
    const QString in = path(QStringLiteral("in.preset"));
    const QString out = path(QStringLiteral("out.preset"));
    // Removes the output left by the previous row; otherwise convert would meet an existing file,
    // which convertRefuses shows is refused.
    QFile::remove(out);
    QVERIFY(TestSupport::buildPreset(sql, in));
    // A snapshot of the input, compared after conversion to show that convert only reads it.
    const QByteArray before = TestSupport::readFile(in);
    QString printed, err;
    QCOMPARE(TestSupport::runVekpreset(QStringList {"convert", in, out} + options, &printed, &err), 0);
    QCOMPARE(err, QString());
    // %1 in the summary line becomes the output path.
    QStringList expected {firstLine.arg(out)};
    for (const QString &line : notCarried)
        expected.append(line.contains(QLatin1String("%2")) ? QString(line).replace(QLatin1String("%2"), in) : line);
    QCOMPARE(printed.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    // The input must be byte for byte unchanged after conversion.
    QCOMPARE(TestSupport::readFile(in), before);

    QString dumped;
    // Each expected row is checked by substring, so the test does not depend on the dump's header
    // or on the order of rows.
    QCOMPARE(TestSupport::runVekpreset({"dump", out}, &dumped), 0);
    for (const QString &row : dump.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        QVERIFY2(dumped.contains(row), qPrintable(row));
    QString checked;
    // The converted file must pass check without a single "problem:" or "info:" line.
    QCOMPARE(TestSupport::runVekpreset({"check", out}, &checked), 0);
    QVERIFY2(
        !checked.contains(QLatin1String("problem:")) && !checked.contains(QLatin1String("info:")), qPrintable(checked));
}

void TestVekpresetFirmware::convertRefuses_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    // Argument misuse exits with 2; refusals reached after the arguments are accepted exit with 1.
    QTest::newRow("no firmware") << QStringList {"convert", "%in", "%out"} << 2 << "convert needs --firmware";
    QTest::newRow("firmware elsewhere") << QStringList {"check", "%in", "--firmware", "6.4.x"} << 2
                                        << "--firmware goes with convert only";
    QTest::newRow("unknown firmware") << QStringList {"convert", "%in", "%out", "--firmware", "7.0.x"} << 1
                                      << "Tano/Brisola has no firmware 7.0.x (it has 4.0.x, 5.1.x, 5.2.x, 5.3.x, "
                                         "6.0.x, 6.1.x, 6.2.x, 6.3.x, 6.4.x)";
    // The input is built at version 10 for tano, so naming duroma makes that version foreign.
    QTest::newRow("other family's firmware") << QStringList {"convert", "%in", "%out", "--firmware", "6.4.x",
        "--family", "duroma"} << 1 << "is of version 10, which is not a preset version of DUROMA";
    // Even with --force, writing onto the input itself is refused.
    QTest::newRow("onto itself") << QStringList {"convert", "%in", "%in", "--firmware", "6.4.x", "--force"} << 1
                                 << "the input and the output are the same file";
    // Without --force, an existing output file is refused and keeps its content.
    QTest::newRow("existing output") << QStringList {"convert", "%in", "%existing", "--firmware", "6.4.x"} << 1
                                     << "exists";
}

void TestVekpresetFirmware::convertRefuses()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QString in = path(QStringLiteral("refused.preset"));
    // Version 10 with tano gives an input that is valid for 6.4.x, so only the option under test
    // causes the refusal.
    QVERIFY(TestSupport::buildPreset(TestSupport::mappingPresetSql(10, tano, {"'KEY_MAPPING_65793', 6"}), in));
    const QString existing = path(QStringLiteral("existing.preset"));
    QFile file(existing);
    // Four bytes that must survive every refusal untouched.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("keep") == 4);
    file.close();
    const QByteArray before = TestSupport::readFile(in);
    // The listing includes hidden files, so any leftover file written during a refusal would show
    // up in the comparison.
    const QStringList entries = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    arguments.replaceInStrings(QStringLiteral("%in"), in);
    // never.preset is never created; the directory comparison at the end confirms this.
    arguments.replaceInStrings(QStringLiteral("%out"), path(QStringLiteral("never.preset")));
    arguments.replaceInStrings(QStringLiteral("%existing"), existing);
    QString err;
    // nullptr: stdout is not captured; only the exit code and stderr are checked.
    QCOMPARE(TestSupport::runVekpreset(arguments, nullptr, &err), exitCode);
    QVERIFY2(err.contains(message), qPrintable(err));
    QCOMPARE(TestSupport::readFile(in), before);
    QCOMPARE(TestSupport::readFile(existing), QByteArray("keep"));
    // Nothing half-written is left behind.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), entries);
}

QTEST_GUILESS_MAIN(TestVekpresetFirmware)
#include "tst_vekpresetfirmware.moc"
