/*
 * Checks the guide parameter table and the templates that ship with it. It covers the 38 parameter
 * names, validation of each name's values, how PresetValue::bound types a value, and that every
 * SQL template loads into an in-memory database. A loaded template must have the expected version
 * and 38 valid parameters, each stored with the type its encoding needs.
 */
#include "common/document/PresetValue.h"
#include "ovelin/guide/GuideParameters.h"

#include "common/storage/Database.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtTest>

namespace P = GuideParameters;

class TestGuideParameters : public QObject {
    Q_OBJECT

private slots:
    void names();
    void validValues_data();
    void validValues();
    void boundValue();
    void defaultTemplates_data();
    void defaultTemplates();
};

void TestGuideParameters::names()
{
    QStringList names;
    for (const P::Parameter &p : P::parameters())
        names << p.name;
    // With 38 names and 38 distinct ones, no name is listed twice.
    QCOMPARE(names.size(), 38);
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 38);
    QCOMPARE(names.first(), QStringLiteral("GUIDE_CENTER_GUIDE"));
    QVERIFY(names.contains(QStringLiteral("GUIDE_LOOKAROUND_OPACITY")));
    QVERIFY(names.contains(QStringLiteral("GUIDE_FRAME_2_OFFSET_Y_PERCENT")));
    QVERIFY(names.contains(QStringLiteral("GUIDE_FRAME_2_REL_TO_FRAME_0")));
    // Frames 0 to 2 have per-frame names, but frame 0 has no REL_TO_FRAME_0 entry.
    QVERIFY(!names.contains(QStringLiteral("GUIDE_FRAME_0_REL_TO_FRAME_0")));
    // forGuide builds a per-frame name from a parameter kind and a frame number.
    QCOMPARE(P::forGuide(P::FrameAbsolute, 1), QStringLiteral("GUIDE_FRAME_1_ABS"));
    // Frame 3 is not a known parameter, so looking it up gives a value that tests false.
    QVERIFY(!P::parameter(QStringLiteral("GUIDE_FRAME_3_MODE")));
}

void TestGuideParameters::validValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("valid");

    QTest::newRow("centre off") << "GUIDE_CENTER_GUIDE"
                                << "-1" << true;
    QTest::newRow("centre recording area") << "GUIDE_CENTER_GUIDE"
                                           << "3" << true;
    QTest::newRow("shading has no off") << "GUIDE_LOOKAROUND_GUIDE"
                                        << "-1" << false;
    QTest::newRow("colour 8") << "GUIDE_GRID_COLOR"
                              << "8" << true;
    QTest::newRow("colour 9") << "GUIDE_FRAME_0_COLOR"
                              << "9" << false;
    // An opacity of 60 is rejected.
    QTest::newRow("opacity 60") << "GUIDE_CENTER_OPACITY"
                                << "60" << false;
    // Modes accept only listed ratios, given in millionths: 1896296 passes and 1500000 does not.
    QTest::newRow("mode 1.9:1") << "GUIDE_FRAME_1_MODE"
                                << "1896296" << true;
    QTest::newRow("mode unknown ratio") << "GUIDE_FRAME_1_MODE"
                                        << "1500000" << false;
    QTest::newRow("ratio at least 1") << "GUIDE_FRAME_0_AR_NUM"
                                      << "0" << false;
    QTest::newRow("scale 100%") << "GUIDE_FRAME_0_SCALE"
                                << "10000" << true;
    // Scale tops out at 10000, which is 100 %.
    QTest::newRow("scale above 100%") << "GUIDE_FRAME_0_SCALE"
                                      << "10001" << false;
    QTest::newRow("offset -100%") << "GUIDE_FRAME_2_OFFSET_X_PERCENT"
                                  << "-10000" << true;
    QTest::newRow("offset 150%") << "GUIDE_FRAME_2_OFFSET_Y_PERCENT"
                                 << "15000" << false;
    // Values must be plain integers, so "50%" fails.
    QTest::newRow("not a number") << "GUIDE_FRAME_0_SCALE"
                                  << "50%" << false;
    QTest::newRow("rectangle") << "GUIDE_FRAME_1_ABS"
                               << "100:-50:1920:1080" << true;
    // A rectangle needs all four colon-separated parts.
    QTest::newRow("rectangle missing a part") << "GUIDE_FRAME_1_ABS"
                                              << "100:-50:1920" << false;
    QTest::newRow("relative flag") << "GUIDE_FRAME_1_REL_TO_FRAME_0"
                                   << "1" << true;
    QTest::newRow("unknown name") << "GUIDE_FRAME_0_FOO"
                                  << "1" << false;
}

void TestGuideParameters::validValues()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(bool, valid);
    QCOMPARE(P::isValidValue(name, value), valid);
}

void TestGuideParameters::boundValue()
{
    // Integer text binds as qlonglong, while decimal and rectangle text stay strings. This matches
    // the integer and text storage types checked in defaultTemplates.
    QCOMPARE(PresetValue::bound(QStringLiteral("-17778")), QVariant(qlonglong(-17778)));
    QCOMPARE(PresetValue::bound(QStringLiteral("1.5")), QVariant(QStringLiteral("1.5")));
    QCOMPARE(PresetValue::bound(QStringLiteral("0:0:1920:1080")), QVariant(QStringLiteral("0:0:1920:1080")));
}

void TestGuideParameters::defaultTemplates_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("version");
    // Maps each firmware directory to the info version its templates must carry; several
    // directories share a version.
    const QList<QPair<QString, int>> firmwares {{"4.0.x", 5}, {"5.1.x", 9}, {"5.2.x", 10}, {"5.3.x", 10}, {"6.0.x", 15},
        {"6.1.x", 16}, {"6.2.x", 16}, {"6.3.x", 16}, {"6.4.x", 16}};
    // Every template shipped, and a Default in every firmware directory.
    const QDir root(TestSupport::sourceDir() + QStringLiteral("/ovelin/data/templates"));
    // Each directory must hold a Default.sql, and every .sql file in it becomes a row named
    // firmware/file.
    for (const auto &[firmware, version] : firmwares) {
        const QStringList files = QDir(root.filePath(firmware)).entryList({QStringLiteral("*.sql")}, QDir::Files);
        QVERIFY2(files.contains(QStringLiteral("Default.sql")), qPrintable(firmware));
        for (const QString &file : files)
            QTest::newRow(qPrintable(firmware + QLatin1Char('/') + file))
                << root.filePath(firmware + QLatin1Char('/') + file) << version;
    }
}

void TestGuideParameters::defaultTemplates()
{
    QFETCH(QString, path);
    QFETCH(int, version);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each template runs as a whole script into a fresh in-memory database, so one template cannot
    // affect another.
    Database db(QStringLiteral(":memory:"), false, Database::OpenMode::ReadWriteCreate);
    QVERIFY(db.isOpen());
    QVERIFY(db.executeQueries(QString::fromUtf8(file.readAll())));

    QVERIFY(db.executeQuery(QStringLiteral("SELECT version FROM info")));
    // The info table must hold exactly one row.
    QCOMPARE(db.rowCount(), 1);
    QCOMPARE(db.itemAt(0, 0).toInt(), version);

    QVERIFY(db.executeQuery(QStringLiteral("SELECT name, value, typeof(value) FROM parameters")));
    QCOMPARE(db.rowCount(), 38);
    QSet<QString> seen;
    for (int row = 0; row < db.rowCount(); ++row) {
        const QString name = db.itemAt(row, 0);
        const QString value = db.itemAt(row, 1);
        // Validity is checked first. QVERIFY2 returns on failure, so parameter(name) below is
        // reached only for names that passed, and an unknown name fails this check.
        QVERIFY2(P::isValidValue(name, value), qPrintable(name + QLatin1Char('=') + value));
        const bool rectangle = P::parameter(name)->encoding == P::Encoding::Rectangle;
        // typeof reports how each value was stored: rectangle values must be text and all others
        // integers.
        QCOMPARE(db.itemAt(row, 2), rectangle ? QStringLiteral("text") : QStringLiteral("integer"));
        seen.insert(name);
    }
    // 38 distinct names over 38 rows means no parameter is stored twice.
    QCOMPARE(seen.size(), 38);
}

QTEST_MAIN(TestGuideParameters)
#include "tst_guideparameters.moc"
