/*
 * Checks the Default.preset templates in the build tree against the camera catalogue. For every
 * family and firmware the catalogue lists, a template must exist, carry the matching info version
 * and camera type, hold no parameters, and open without the key only at version 8 or below. Every
 * .sql source under data/templates must name a catalogued family and firmware. The new-file dialog
 * must offer "Default" for every family and version without logging an error. initTestCase fills
 * the catalogue once, and every test reads it.
 */
#include "common/app/ComboBox.h"
#include "common/storage/Database.h"
#include "tarvik/app/CameraCatalogue.h"
#include "tarvik/app/NewFileDialog.h"

#include "tests/support/TestSupport.h"

#include <QtTest>

// Registers tarvik_camera_t with the meta-type system so it can be a data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(tarvik_camera_t)

// The Default templates the build makes from data/templates, one per family and firmware.
class TestTemplates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultTemplate_data();
    void defaultTemplate();
    void everySourceIsInTheCatalogue();
    void newFileDialogListsThem();

private:
    // Filled once by addSupportedCameras in initTestCase; never changed afterwards.
    CameraCatalogue m_catalogue;
    QString m_templates;
};

void TestTemplates::initTestCase()
{
    m_catalogue.addSupportedCameras();
    m_templates = TestSupport::binaryDir() + "/tarvik/Resources/templates";
}

// One row per family and supported version, named after the family's directory and the firmware;
// Camera::Version pairs the version number (first) with the firmware name (second).
void TestTemplates::defaultTemplate_data()
{
    QTest::addColumn<tarvik_camera_t>("family");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("version");
    int rows = 0;
    for (const auto &[type, camera] : m_catalogue.cameras()) {
        for (unsigned i = 0; i < camera->supportedVersionCount(); ++i, ++rows) {
            const Camera::Version version = camera->version(i);
            QTest::newRow(qPrintable(camera->directoryName() + ' ' + version.second))
                << type << version.second << version.first;
        }
    }
    // Thirteen rows in all, so adding or removing a supported version fails here until the count
    // and the templates agree.
    QCOMPARE(rows, 13);
}

void TestTemplates::defaultTemplate()
{
    QFETCH(tarvik_camera_t, family);
    QFETCH(QString, firmware);
    QFETCH(int, version);
    // Template path is <templates>/<family directory>/<firmware>/Default.preset.
    const QString path
        = QString("%1/%2/%3/Default.preset").arg(m_templates, m_catalogue.camera(family)->directoryName(), firmware);
    QVERIFY2(QFile::exists(path), qPrintable(path));

    Database preset(path, true, Database::OpenMode::ReadOnly);
    QVERIFY(preset.isOpen());
    QVERIFY(preset.executeQuery("SELECT version FROM info"));
    QCOMPARE(preset.rowCount(), 1);
    QCOMPARE(preset.itemAt(0, 0).toInt(), version);
    QVERIFY(preset.executeQuery("SELECT version, camera_type FROM vek_tarvik"));
    QCOMPARE(preset.rowCount(), 1);
    // The vek_tarvik version is compared as the text "1", as itemAt returns it.
    QCOMPARE(preset.itemAt(0, 0), QString("1"));
    // The stored camera type, mapped back through the catalogue, must give the family this row was
    // built for.
    QCOMPARE(m_catalogue.tarvikCameraType(preset.itemAt(0, 1).toLatin1().constData()), family);
    QVERIFY(preset.executeQuery("SELECT name, value FROM parameters"));
    // The parameters table exists but a Default template keeps it empty.
    QCOMPARE(preset.rowCount(), 0);

    // Encrypted exactly when the version is above 8: only then does opening without the key fail.
    Database withoutKey(path, false, Database::OpenMode::ReadOnly);
    QCOMPARE(withoutKey.isOpen(), version <= 8);
}

void TestTemplates::everySourceIsInTheCatalogue()
{
    const QString sources = TestSupport::sourceDir() + "/tarvik/data/templates";
    QDirIterator it(sources, {"*.sql"}, QDir::Files, QDirIterator::Subdirectories);
    int count = 0;
    while (it.hasNext()) {
        const QStringList parts = QDir(sources).relativeFilePath(it.next()).split('/');
        QCOMPARE(parts.size(), 3);
        const auto cameras = m_catalogue.cameras();
        const auto camera = std::find_if(cameras.begin(), cameras.end(),
            [&](const auto &entry) { return entry.second->directoryName() == parts[0]; });
        QVERIFY2(camera != cameras.end(), qPrintable(parts[0]));
        bool listed = false;
        for (unsigned i = 0; i < camera->second->supportedVersionCount(); ++i)
            listed |= camera->second->version(i).second == parts[1];
        QVERIFY2(listed, qPrintable(parts[1]));
        ++count;
    }
    // Thirteen sources, the same count as the template rows, so each supported version has one
    // source.
    QCOMPARE(count, 13);
}

void TestTemplates::newFileDialogListsThem()
{
    const QString start = QDir::currentPath();
    // The working directory is the build's program directory only while the dialog is built, and
    // is restored before the checks.
    const QString program = TestSupport::binaryDir() + "/tarvik/bin";
    QVERIFY(QDir().mkpath(program));
    QVERIFY(QDir::setCurrent(program));
    LogCapture log;
    NewFileDialog dialog(m_catalogue.cameras());
    QDir::setCurrent(start);
    QCOMPARE(log.messages("ERROR"), QStringList());

    // The version combo is read again after each family is selected, since its count can differ
    // per family.
    for (int family = 0; family < dialog.cameraCombo()->count(); ++family) {
        dialog.cameraCombo()->setCurrentIndex(family);
        for (int version = 0; version < dialog.versionCombo()->count(); ++version) {
            dialog.versionCombo()->setCurrentIndex(version);
            QCOMPARE(dialog.currentTemplate(), QString("Default"));
        }
    }
    QCOMPARE(log.messages("ERROR"), QStringList());
}

QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
