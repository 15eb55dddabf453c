// The whole key-mapping flow for every template: New, two keys mapped through their
// region on the photograph and the dialog, Save As, reopen in a fresh window, and the
// mappings are back in the panel and in the file.
#include "tests/tarvik/WindowFixture.h"

#include <QTemporaryDir>

using namespace WindowFixture;

class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newMapSaveReopen_data();
    void newMapSaveReopen();

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

void TestEndToEnd::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_previous = QDir::currentPath();
    QVERIFY(QDir().mkpath(programDirectory()));
    QVERIFY(QDir::setCurrent(programDirectory()));
}

void TestEndToEnd::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

void TestEndToEnd::newMapSaveReopen_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("version");
    const QList<QPair<QString, int>> tano {{"4.0.x", 5}, {"5.1.x", 9}, {"5.2.x", 10}, {"5.3.x", 10}, {"6.0.x", 15},
        {"6.1.x", 16}, {"6.2.x", 16}, {"6.3.x", 16}, {"6.4.x", 16}};
    for (const auto &[firmware, version] : tano)
        QTest::newRow(qPrintable("Tano/Brisola " + firmware)) << "Tano/Brisola" << firmware << version;
    for (const QString firmware : {"6.1.x", "6.2.x", "6.3.x", "6.4.x"})
        QTest::newRow(qPrintable("DUROMA " + firmware)) << "DUROMA" << firmware << 16;
}

void TestEndToEnd::newMapSaveReopen()
{
    QFETCH(QString, family);
    QFETCH(QString, firmware);
    QFETCH(int, version);
    const bool duroma = family == "DUROMA";
    const QString press = duroma ? "GR Nav Menu Press" : "GR User A Press";
    const QString release = duroma ? "GR Nav Menu Release" : "GR User A Release";
    const QString pressCode = duroma ? "983326" : "65793";
    const QString releaseCode = duroma ? "983582" : "66049";
    const QString dialogValue = version == 5 ? "15:System Settings" : "15:4098";
    const QString saved
        = m_dir.filePath(QString("%1-%2.preset").arg(duroma ? "duroma" : "tano", QString(firmware).replace('.', '_')));

    {
        Window w;
        QVERIFY(w.newFrom(family, firmware));
        QCOMPARE(w.window.presetVersion(), version);
        QVERIFY(w.map("Grip 1", press, "Show Dialog: System Settings"));
        QVERIFY(w.map("Grip 1", release, "Apply Look", "Look_01.look"));
        QCOMPARE(w.tabTitles().at(w.window.modules().indexOf(w.panel("Grip 1"))), QString("*Grip 1"));
        QCOMPARE(w.window.changes(),
            (QMap<QString, QString> {
                {"KEY_MAPPING_" + pressCode, dialogValue}, {"KEY_MAPPING_" + releaseCode, "65:Look_01"}}));
        w.prompts->fileNames << saved;
        QVERIFY(w.window.saveFileAs());
        QCOMPARE(w.window.fileName(), saved);
        QVERIFY(w.window.templateName().isEmpty());
        QVERIFY(w.prompts->unexpected.isEmpty());
    }

    // The file as an independent reader sees it.
    QString dump;
    QCOMPARE(TestSupport::runVekpreset({"dump", saved}, &dump), 0);
    QVERIFY2(
        dump.contains(QString("INSERT INTO \"parameters\" VALUES('KEY_MAPPING_%1','%2');").arg(pressCode, dialogValue)),
        qPrintable(dump));
    QVERIFY(
        dump.contains(QString("INSERT INTO \"parameters\" VALUES('KEY_MAPPING_%1','65:Look_01');").arg(releaseCode)));
    QCOMPARE(dump.count("INSERT INTO \"parameters\""), 2);
    QVERIFY(dump.contains(QString("INSERT INTO \"vek_tarvik\" VALUES(1,'%1');")
                              .arg(duroma ? "TARVIK_CAMERA_DUROMA" : "TARVIK_CAMERA_TANO_BRISOLA")));
    QVERIFY(dump.contains(QString("INSERT INTO \"info\" VALUES(%1);").arg(version)));
    QString check;
    QCOMPARE(TestSupport::runVekpreset({"check", saved}, &check), 0);
    QVERIFY2(check.contains(version > 8 ? "encryption: encrypted" : "encryption: plain"), qPrintable(check));

    Window w;
    w.window.openFileExternally(saved);
    QCOMPARE(w.window.fileName(), saved);
    QVERIFY(w.prompts->asked.isEmpty());
    QVERIFY(w.window.changes().isEmpty());
    QCOMPARE(w.window.cameraType(), duroma ? TARVIK_CAMERA_DUROMA : TARVIK_CAMERA_TANO_BRISOLA);
    QCOMPARE(w.shown("Grip 1", press), QString("Show Dialog: System Settings"));
    QCOMPARE(w.shown("Grip 1", release), QString("Apply Look: Look_01"));
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
