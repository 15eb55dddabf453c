/*
 * Tests the dialogs that pick a camera family, firmware version and template for a new preset, and
 * the dialog that picks a family when opening one. init makes a fresh temporary tree, makes its
 * bin directory current and fills the shared catalogue on first use. add and addFullTree then
 * write template files, because the dialog reads that tree from disk when it is built. Each test
 * builds a dialog, drives its combo boxes and buttons, and checks the listed items, the chosen
 * values and the messages LogCapture collected. cleanup restores the working directory before the
 * tree is deleted, so the process never sits inside a directory being removed.
 */
#include "common/app/ComboBox.h"
#include "tarvik/app/CameraCatalogue.h"
#include "tarvik/app/NewFileDialog.h"
#include "tarvik/app/OpenFileDialog.h"

#include "tests/support/TestSupport.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Registers tarvik_camera_t with the meta-type system so its values can be held in a QVariant.
Q_DECLARE_METATYPE(tarvik_camera_t)

namespace {

// Collects the texts of a combo box in display order so a whole list is compared in one QCOMPARE;
// an empty combo gives an empty list.
QStringList items(const QComboBox *combo)
{
    QStringList result;
    for (int i = 0; i < combo->count(); ++i)
        result << combo->itemText(i);
    return result;
}

} // namespace

// Each test runs in a fresh temporary tree laid out like the program's: the current
// directory is <root>/bin and the templates lie under <root>/Resources/templates.
class TestFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstShowing();
    void versionRememberedPerFamily();
    void templateNames_data();
    void templateNames();
    void missingFamilyDirectory();
    void missingFirmwareDirectory();
    void okAndCancel();
    void noDefaultFirmware();
    void emptyCatalogue();
    void openFileDialog();

private:
    // Creates the file (or, with a trailing slash, the directory) below the templates.
    void add(const QString &relativePath);
    // Every family and firmware of the catalogue with a Default template and one named
    // after its directory.
    void addFullTree();

    // Held by pointer so each init can make a new temporary directory and cleanup can delete it at
    // a known point.
    std::unique_ptr<QTemporaryDir> m_root;
    // The working directory from before init, put back by cleanup.
    QString m_startDirectory;
    // Filled on the first init only and then shared by every test; noDefaultFirmware and
    // emptyCatalogue build dialogs from their own catalogues instead.
    CameraCatalogue m_catalogue;
};

void TestFileDialogs::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(QDir(m_root->path()).mkpath("bin"));
    // Saved before it is changed, otherwise cleanup could not return to it.
    m_startDirectory = QDir::currentPath();
    // The dialogs look for templates relative to the current directory, as the logged path
    // "../Resources/templates/duroma/" shows, so bin has to be current.
    QVERIFY(QDir::setCurrent(m_root->filePath("bin")));
    if (m_catalogue.cameras().empty())
        m_catalogue.addSupportedCameras();
}

void TestFileDialogs::cleanup()
{
    // Leaves the temporary tree before it is deleted on the next line.
    QDir::setCurrent(m_startDirectory);
    m_root.reset();
}

void TestFileDialogs::add(const QString &relativePath)
{
    const QString path = m_root->filePath("Resources/templates/" + relativePath);
    // A trailing slash asks for a directory alone, used for empty or directory-only rows.
    if (path.endsWith('/')) {
        QVERIFY(QDir().mkpath(path));
        return;
    }
    // Parent directories are made first, since opening the file would fail without them.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    // Opening for writing creates the file empty; only its name matters to the dialog.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestFileDialogs::addFullTree()
{
    // For example, Tano/Brisola's 6.4.x gets tano_brisola/6.4.x/Default.preset and
    // tano_brisola/6.4.x/tano_brisola 6.4.x.preset.
    for (const auto &[type, camera] : m_catalogue.cameras()) {
        for (unsigned i = 0; i < camera->supportedVersionCount(); ++i) {
            const QString directory = camera->directoryName() + '/' + camera->version(i).second;
            add(directory + "/Default.preset");
            add(directory + "/" + camera->directoryName() + " " + camera->version(i).second + ".preset");
        }
    }
}

// With a complete tree nothing is logged, the first family is chosen and its newest firmware is
// preselected.
void TestFileDialogs::firstShowing()
{
    addFullTree();
    LogCapture log;
    NewFileDialog dialog(m_catalogue.cameras());
    QCOMPARE(log.messages("ERROR"), QStringList());
    QCOMPARE(log.messages("WARNING"), QStringList());

    QCOMPARE(items(dialog.cameraCombo()), QStringList({"Tano/Brisola", "DUROMA"}));
    // Qt::UserRole holds the family's camera type, and Qt::UserRole + 1 holds the index of its
    // default version: DUROMA lists 6.1.x to 6.4.x, so 6.4.x is index 3.
    QCOMPARE(dialog.cameraCombo()->itemData(0, Qt::UserRole).toInt(), 0);
    QCOMPARE(dialog.cameraCombo()->itemData(1, Qt::UserRole).toInt(), 1);
    QCOMPARE(dialog.cameraCombo()->itemData(1, Qt::UserRole + 1).toInt(), 3); // DUROMA's 6.4.x
    QCOMPARE(dialog.cameraCombo()->currentText(), QString("Tano/Brisola"));
    QCOMPARE(dialog.currentCameraType(), TARVIK_CAMERA_TANO_BRISOLA);
    QCOMPARE(items(dialog.versionCombo()),
        QStringList({"4.0.x", "5.1.x", "5.2.x", "5.3.x", "6.0.x", "6.1.x", "6.2.x", "6.3.x", "6.4.x"}));
    int presetVersion = -1;
    // The version text is returned and the preset version is written through the pointer;
    // Tano/Brisola's 6.4.x gives 16.
    QCOMPARE(dialog.currentFirmwareVersion(&presetVersion), QString("6.4.x"));
    QCOMPARE(presetVersion, 16);
    // Templates are listed by file name without ".preset".
    QCOMPARE(items(dialog.templateCombo()), QStringList({"Default", "tano_brisola 6.4.x"}));
    QCOMPARE(dialog.currentTemplate(), QString("Default"));

    QCOMPARE(dialog.windowTitle(), QString("New File"));
    // A fixed size (minimum equal to maximum), modal, with no context help button.
    QCOMPARE(dialog.size(), QSize(320, 165));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.isModal());
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
}

// Each family keeps its own chosen firmware while the user switches between families.
void TestFileDialogs::versionRememberedPerFamily()
{
    addFullTree();
    NewFileDialog dialog(m_catalogue.cameras());
    int presetVersion = 0;

    dialog.cameraCombo()->setCurrentIndex(1);
    QCOMPARE(dialog.currentCameraType(), TARVIK_CAMERA_DUROMA);
    QCOMPARE(items(dialog.versionCombo()), QStringList({"6.1.x", "6.2.x", "6.3.x", "6.4.x"}));
    QCOMPARE(dialog.currentFirmwareVersion(nullptr), QString("6.4.x"));

    // The preset version comes with the firmware entry: DUROMA's 6.1.x also gives 16, while
    // Tano/Brisola's 5.1.x below gives 9.
    dialog.versionCombo()->setCurrentIndex(0);
    QCOMPARE(dialog.currentFirmwareVersion(&presetVersion), QString("6.1.x"));
    QCOMPARE(presetVersion, 16);
    QCOMPARE(items(dialog.templateCombo()), QStringList({"Default", "duroma 6.1.x"}));

    // Tano/Brisola's version was never changed, so it still shows its default.
    dialog.cameraCombo()->setCurrentIndex(0);
    QCOMPARE(dialog.currentFirmwareVersion(nullptr), QString("6.4.x"));
    dialog.versionCombo()->setCurrentIndex(1);
    QCOMPARE(dialog.currentFirmwareVersion(&presetVersion), QString("5.1.x"));
    QCOMPARE(presetVersion, 9);
    QCOMPARE(items(dialog.templateCombo()), QStringList({"Default", "tano_brisola 5.1.x"}));

    // DUROMA comes back at 6.1.x, chosen earlier, not at its default 6.4.x, and the template list
    // follows the version.
    dialog.cameraCombo()->setCurrentIndex(1);
    QCOMPARE(dialog.currentFirmwareVersion(nullptr), QString("6.1.x"));
    QCOMPARE(items(dialog.templateCombo()), QStringList({"Default", "duroma 6.1.x"}));

    dialog.cameraCombo()->setCurrentIndex(0);
    QCOMPARE(dialog.currentFirmwareVersion(nullptr), QString("5.1.x"));
    QCOMPARE(items(dialog.templateCombo()), QStringList({"Default", "tano_brisola 5.1.x"}));
}

// Only regular files ending in ".preset" are listed, that ending is cut once ("a.b.preset" gives
// "a.b"), sorting ignores case, and directories are skipped even when named like a preset.
void TestFileDialogs::templateNames_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("blank in the name") << QStringList {"My Preset.preset"} << QStringList {"My Preset"};
    QTest::newRow("dot in the name") << QStringList {"a.b.preset"} << QStringList {"a.b"};
    QTest::newRow("other extensions") << QStringList {"notes.txt", "Default.preset.bak", "Default.preset", "Look.look"}
                                      << QStringList {"Default"};
    QTest::newRow("order ignores case") << QStringList {"b.preset", "C.preset", "A.preset"}
                                        << QStringList {"A", "b", "C"};
    QTest::newRow("directories") << QStringList {"Folder.preset/", "Default.preset"} << QStringList {"Default"};
    QTest::newRow("empty directory") << QStringList {} << QStringList {};
}

void TestFileDialogs::templateNames()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, listed);
    // Makes the version directory first, so the "empty directory" row still has one to read.
    add("tano_brisola/6.4.x/");
    for (const QString &file : files)
        add("tano_brisola/6.4.x/" + file);
    NewFileDialog dialog(m_catalogue.cameras());
    QCOMPARE(items(dialog.templateCombo()), listed);
    // listed.value(0) is an empty string for an empty list, so no templates must mean no current
    // template.
    QCOMPARE(dialog.currentTemplate(), listed.value(0));
}

void TestFileDialogs::missingFamilyDirectory()
{
    // Only Tano/Brisola has templates, so building the dialog logs an error for the missing duroma
    // directory.
    add("tano_brisola/6.4.x/Default.preset");
    LogCapture log;
    NewFileDialog dialog(m_catalogue.cameras());
    QVERIFY(log.contains("ERROR", "Directory \"../Resources/templates/duroma/\" does not exist."));
    QCOMPARE(items(dialog.templateCombo()), QStringList({"Default"}));

    log.clear();
    dialog.cameraCombo()->setCurrentIndex(1);
    // The family at index 1 is DUROMA, logged by its type number.
    QVERIFY(log.contains("ERROR", "There is no template data for camera type 1"));
    // The family offers no templates; the list keeps what it showed.
    QCOMPARE(dialog.currentFirmwareVersion(nullptr), QString("6.4.x"));
    QCOMPARE(items(dialog.templateCombo()), QStringList({"Default"}));
}

// Only Tano/Brisola's 5.1.x directory is missing, and its error is logged exactly once, when the
// dialog is built.
void TestFileDialogs::missingFirmwareDirectory()
{
    addFullTree();
    QVERIFY(QDir(m_root->filePath("Resources/templates/tano_brisola/5.1.x")).removeRecursively());
    LogCapture log;
    NewFileDialog dialog(m_catalogue.cameras());
    QCOMPARE(log.messages("ERROR").filter("Unable to enter directory").size(), 1);
    QVERIFY(log.contains("ERROR", "Unable to enter directory \"tano_brisola/5.1.x\""));

    log.clear();
    // Index 1 in Tano/Brisola's version list is 5.1.x; the template list still shows 6.4.x's
    // entries.
    dialog.versionCombo()->setCurrentIndex(1);
    QVERIFY(log.contains("ERROR", "There is no template data for firmware version 5.1.x on camera type 0"));
    QCOMPARE(items(dialog.templateCombo()), QStringList({"Default", "tano_brisola 6.4.x"}));

    // The next firmware still lists its own templates.
    dialog.versionCombo()->setCurrentIndex(2);
    QCOMPARE(items(dialog.templateCombo()), QStringList({"Default", "tano_brisola 5.2.x"}));
}

// OK emits dialogAccepted but leaves the dialog shown; Cancel hides it with the Rejected result
// and emits nothing.
void TestFileDialogs::okAndCancel()
{
    addFullTree();
    NewFileDialog dialog(m_catalogue.cameras());
    QSignalSpy accepted(&dialog, &NewFileDialog::dialogAccepted);
    dialog.show();
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(accepted.count(), 1);
    // The main window closes it once the template opened.
    QVERIFY(dialog.isVisible());

    dialog.cameraCombo()->setCurrentIndex(1);
    // Index 2 in DUROMA's list is 6.3.x, checked after the dialog is shown again.
    dialog.versionCombo()->setCurrentIndex(2);
    dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(accepted.count(), 1);

    // Shown again, it keeps the last choices.
    dialog.show();
    QCOMPARE(dialog.currentCameraType(), TARVIK_CAMERA_DUROMA);
    QCOMPARE(dialog.currentFirmwareVersion(nullptr), QString("6.3.x"));
}

// A catalogue whose only family lacks 6.4.x logs a warning, and the default index falls back to 0,
// the first version.
void TestFileDialogs::noDefaultFirmware()
{
    add("tano_brisola/5.1.x/Default.preset");
    CameraCatalogue catalogue;
    catalogue.addCamera(TARVIK_CAMERA_TANO_BRISOLA, "Tano/Brisola", "tano_brisola");
    catalogue.addCameraVersion(TARVIK_CAMERA_TANO_BRISOLA, 9, "5.1.x");
    catalogue.addCameraVersion(TARVIK_CAMERA_TANO_BRISOLA, 10, "5.2.x");
    LogCapture log;
    NewFileDialog dialog(catalogue.cameras());
    QVERIFY(log.contains("WARNING", "Unable to set the default firmware version to 6.4.x for camera type 0"));
    QCOMPARE(dialog.cameraCombo()->itemData(0, Qt::UserRole + 1).toInt(), 0);
    int presetVersion = 0;
    QCOMPARE(dialog.currentFirmwareVersion(&presetVersion), QString("5.1.x"));
    QCOMPARE(presetVersion, 9);
    QCOMPARE(dialog.currentTemplate(), QString("Default"));
}

// An empty catalogue is only logged, not fatal: the getters fall back to
// TARVIK_CAMERA_TANO_BRISOLA, an empty firmware text with preset version 0, and an empty template,
// each logging the invalid index -1.
void TestFileDialogs::emptyCatalogue()
{
    const CameraCatalogue::Cameras none;
    LogCapture log;
    NewFileDialog dialog(none);
    QVERIFY(log.contains("WARNING", "Unable to set the default camera type to 0"));
    QVERIFY(log.contains("ERROR", "There is no firmware version data for camera type 0"));

    log.clear();
    QCOMPARE(dialog.currentCameraType(), TARVIK_CAMERA_TANO_BRISOLA);
    QVERIFY(log.contains("ERROR", "Camera type data is invalid at index -1"));
    int presetVersion = -1;
    QVERIFY(dialog.currentFirmwareVersion(&presetVersion).isEmpty());
    QCOMPARE(presetVersion, 0);
    QVERIFY(log.contains("ERROR", "The preset version for index -1 is invalid."));
    QVERIFY(dialog.currentTemplate().isEmpty());

    // The open dialog falls back in the same way on an empty catalogue.
    OpenFileDialog open(none);
    log.clear();
    QCOMPARE(open.currentCameraType(), TARVIK_CAMERA_TANO_BRISOLA);
    QVERIFY(log.contains("ERROR", "Camera type data is invalid at index -1"));
}

void TestFileDialogs::openFileDialog()
{
    OpenFileDialog dialog(m_catalogue.cameras());
    // The question names the file once one is set, and an empty name brings back the general
    // wording.
    QCOMPARE(dialog.questionLabel()->text(), QString("Select the type of camera for this preset:"));
    QVERIFY(dialog.questionLabel()->wordWrap());
    dialog.setFileName("Shoot Day 1.preset");
    QCOMPARE(dialog.questionLabel()->text(), QString("Select the type of camera for Shoot Day 1.preset:"));
    dialog.setFileName(QString());
    QCOMPARE(dialog.questionLabel()->text(), QString("Select the type of camera for this preset:"));

    QCOMPARE(items(dialog.cameraCombo()), QStringList({"Tano/Brisola", "DUROMA"}));
    QCOMPARE(dialog.currentCameraType(), TARVIK_CAMERA_TANO_BRISOLA);
    dialog.cameraCombo()->setCurrentIndex(1);
    QCOMPARE(dialog.currentCameraType(), TARVIK_CAMERA_DUROMA);

    QCOMPARE(dialog.windowTitle(), QString("Open File"));
    QCOMPARE(dialog.size(), QSize(320, 115));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(dialog.isModal());
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

    // open() shows the dialog without blocking, so the button click below sets its result
    // directly.
    dialog.open();
    dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.open();
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The family last chosen stays chosen.
    QCOMPARE(dialog.currentCameraType(), TARVIK_CAMERA_DUROMA);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
