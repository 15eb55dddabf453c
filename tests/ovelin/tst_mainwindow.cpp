/*
 * Drives the real MainWindow through its public slots with scripted answers in place of dialogs,
 * checking menus, window title, pending changes and the rows and bytes of preset files around New,
 * Open, Save and Save As. initTestCase installs FaultVfs, builds every shipped template from its
 * SQL into a temporary folder together with a Partial template lacking some rows, and makes that
 * folder current, so relative paths like "templates/6.4.x/Default.preset" resolve there. init
 * rebuilds a.preset before every test, so one test's saves never reach the next. Each test builds
 * its own Window, queues the answers it expects, then checks which prompts were asked.
 */
#include "common/app/CustomComboBox.h"
#include "common/storage/Database.h"
#include "ovelin/app/FramingPickerDialog.h"
#include "ovelin/app/MainWindow.h"
#include "ovelin/app/NewFileDialog.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/app/PreviewExportDialog.h"
#include "ovelin/guide/Canvas.h"
#include "ovelin/guide/CanvasContainer.h"
#include "ovelin/guide/CustomLineEdit.h"
#include "ovelin/guide/Guide.h"

#include "tests/ovelin/PanelTestUtil.h"
#include "tests/ovelin/WindowFixture.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace PanelTest;

namespace {

// The bare title; a bound file adds "path - " in front, and unsaved changes a further "*" before
// everything.
const QString appTitle = QStringLiteral("VEK Test (Local Engineering Build)");

// The real window with scripted prompts.
struct Window : WindowFixture {
    // File > New with the given firmware and template, answered with Ok.
    bool newFrom(const QString &firmware, const QString &name)
    {
        // Fails when the dialog does not show or the firmware cannot be chosen; the template is
        // only chosen when the list offers more than one, so a firmware with a single template
        // needs no name match.
        window.tryNewFile();
        NewFileDialog *dialog = window.newFileDialog();
        if (!dialog->isVisible() || !chooseText(dialog->versionCombo(), firmware))
            return false;
        if (dialog->templateCombo()->count() > 1 && !chooseText(dialog->templateCombo(), name))
            return false;
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        // The dialog hides once Ok is taken; still visible means Ok was refused.
        return !dialog->isVisible();
    }

    // Reads a menu as text: "-" for each separator and " (off)" after each disabled entry, e.g.
    // {"&Undo (off)", "&Redo (off)"} while nothing can be undone.
    QStringList menu(QMenu *m) const
    {
        QStringList state;
        for (QAction *action : m->actions())
            state << (action->isSeparator() ? QString("-") : action->text() + (action->isEnabled() ? "" : " (off)"));
        return state;
    }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void construction();
    void dialogsBuiltWhenFirstNeeded_data();
    void dialogsBuiltWhenFirstNeeded();
    void fileDialogsStartBesideThePreset();
    void startSentence();
    void newFromTemplate_data();
    void newFromTemplate();
    void newThenSaveWritesIntoTheCopy();
    void changedRowMissingFromTemplateIsInsertedAtSave();
    void olderPresetGainsMissingRowsAtOpen();
    void readOnlyOlderPresetSaysSo();
    void damagedOlderPresetIsNotWritten();
    void failedOpenKeepsDocument_data();
    void failedOpenKeepsDocument();
    void missingDefaultTemplateFailsOpenOnly();
    void chooseAndResetImage();
    void titleAndChanges();
    void openLeavesNothingPending_data();
    void openLeavesNothingPending();
    void recordedFormatAtOpen_data();
    void recordedFormatAtOpen();
    void saveRecordsFormat();

private:
    // Made current for the whole run; holds the templates, a.preset and each test's own files,
    // which later tests may overwrite.
    QTemporaryDir m_dir;
    // Working directory before initTestCase, restored at cleanup.
    QString m_previous;
    QString m_fileA; // an existing preset, frame guide at 80 %
};

void TestMainWindow::initTestCase()
{
    // Under the codec, so that a read-only file can be played by refusing writes.
    QVERIFY(FaultVfs::install());
    QVERIFY(m_dir.isValid());
    // The shipped templates, and one that lacks two rows, beside the "executable".
    const QDir source(TestSupport::sourceDir() + "/ovelin/data/templates");
    // One folder per firmware version; each .sql file becomes templates/<firmware>/<name>.preset,
    // built through templateSql.
    for (const QString &firmware : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QVERIFY(QDir(m_dir.path()).mkpath("templates/" + firmware));
        for (const QString &file : QDir(source.filePath(firmware)).entryList({"*.sql"}, QDir::Files)) {
            const QString name = QFileInfo(file).completeBaseName();
            QVERIFY(TestSupport::buildPreset(
                templateSql(firmware, name), m_dir.filePath(QString("templates/%1/%2.preset").arg(firmware, name))));
        }
    }
    // Partial is the 6.3.x Default built without the named rows, for
    // changedRowMissingFromTemplateIsInsertedAtSave.
    QVERIFY(TestSupport::buildPreset(
        templateSql("6.3.x", "Default", {"GUIDE_FRAME_1_SCALE", "GUIDE_CENTER_COLOR", "GUIDE_FRAME_2_ABS"}),
        m_dir.filePath("templates/6.3.x/Partial.preset")));
    m_fileA = m_dir.filePath("a.preset");
    m_previous = QDir::currentPath();
    // Made current so the relative template paths used by the window and the tests resolve inside
    // m_dir.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestMainWindow::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

void TestMainWindow::init()
{
    // Rebuilt before each test so an earlier Save to a.preset is undone; the frame guide scale
    // 10000 becomes 8000, read back as scale 8000.
    QVERIFY(TestSupport::buildPreset(
        templateSql("6.4.x").replace("'GUIDE_FRAME_0_SCALE', 10000", "'GUIDE_FRAME_0_SCALE', 8000"), m_fileA));
}

// A preset opened from the command line: Open, Save As and the framing and preview
// exchanges start in its folder; the picture choice keeps its own last folder.
void TestMainWindow::fileDialogsStartBesideThePreset()
{
    Window w;
    w.window.openFileExternally(m_fileA);
    QCOMPARE(w.window.fileName(), m_fileA);
    // Five empty names cancel the five file prompts below.
    w.prompts->fileNames << QString() << QString() << QString() << QString() << QString();
    w.window.showOpenFileDialog();
    w.window.saveFileAs();
    w.window.importFraming();
    w.window.exportFraming();
    w.window.exportChartAction()->trigger();
    // Each of the five actions asks exactly once.
    QCOMPARE(w.prompts->asked.size(), 5);
    for (const ScriptedPrompts::Asked &asked : std::as_const(w.prompts->asked))
        QVERIFY2(asked.text == m_dir.path(), qPrintable(asked.title + ": " + asked.text));
}

void TestMainWindow::construction()
{
    Window w;
    const QList<QMenu *> menus = w.window.menuBar()->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    QStringList titles;
    for (QAction *action : w.window.menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList {"&File", "&Edit", "O&ptions", "&Help"}));
    // The second menu is Edit; with no document both of its entries are disabled.
    QCOMPARE(w.menu(w.window.menuBar()->actions().at(1)->menu()), (QStringList {"&Undo (off)", "&Redo (off)"}));
    QCOMPARE(w.menu(w.window.optionsMenu()), (QStringList {"&Choose Image... (off)", "&Reset Image (off)"}));
    QMenu *file = w.window.menuBar()->actions().at(0)->menu();
    QCOMPARE(w.menu(file),
        (QStringList {"&New", "&Open", "Save &As... (off)", "&Save (off)", "-", "&Import Framing (FDL)... (off)",
            "E&xport Framing (FDL)... (off)", "Export &Preview Image... (off)", "Export Framing &Chart... (off)",
            "C&heck Preset... (off)", "Save for &Firmware... (off)", "-", "&Exit"}));
    // The fixed size hint is 636 x 810.
    QCOMPARE(w.window.sizeHint(), QSize(636, 810));
    // The full height wherever the screen has room, not two thirds of the screen.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The window takes the hint clipped to the available screen: on a screen offering 1366 x 728
    // it gets 636 x 728.
    QCOMPARE(w.window.size(), QSize(636, 810).boundedTo(available));
    QCOMPARE(w.window.windowTitle(), appTitle);
    // Before any document the panel is not the central widget and has no parent; newFromTemplate
    // sees it become central once a document is loaded.
    QVERIFY(w.window.centralWidget() != w.panel());
    QVERIFY(!w.panel()->parent());
    QCOMPARE(w.window.imageDirectory(), QDir::homePath() + "/Desktop");
    // The version stays 0 while nothing is open.
    QCOMPARE(w.window.presetVersion(), 0);
}

void TestMainWindow::dialogsBuiltWhenFirstNeeded_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("built");
    QTest::newRow("File > New") << "new"
                                << "NewFileDialog";
    // An open builds no dialog, so the expected list is empty.
    QTest::newRow("open") << "open"
                          << "";
    QTest::newRow("Export Preview Image") << "preview"
                                          << "PreviewExportDialog";
}

// None of the dialogs shows before the first document; built while the program
// starts they only slowed it.
void TestMainWindow::dialogsBuiltWhenFirstNeeded()
{
    QFETCH(QString, step);
    QFETCH(QString, built);
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Names the dialog classes found among the window's children, space-separated, or an empty
    // string when none exist yet.
    const auto builtDialogs = [&w] {
        QStringList names;
        if (w.window.findChild<NewFileDialog *>())
            names << "NewFileDialog";
        if (w.window.findChild<FramingPickerDialog *>())
            names << "FramingPickerDialog";
        if (w.window.findChild<PreviewExportDialog *>())
            names << "PreviewExportDialog";
        return names.join(' ');
    };
    // Right after the window is shown, no dialog exists.
    QCOMPARE(builtDialogs(), QString());

    if (step == "new") {
        w.window.tryNewFile();
    } else {
        w.window.openFileExternally(m_fileA);
        QCOMPARE(w.window.fileName(), m_fileA);
        if (step == "preview")
            w.window.exportPreview();
    }
    QCOMPARE(builtDialogs(), built);
    // Built on the way to being shown, as before.
    if (step == "new")
        QVERIFY(w.window.newFileDialog()->isVisible());
    else if (step == "preview")
        QVERIFY(w.window.previewExportDialog()->isVisible());
}

void TestMainWindow::startSentence()
{
    Window w;
    // Cancel is queued as the answer to the start prompt.
    w.prompts->starts << Prompts::StartCancel;
    w.window.initialStart();
    // texts("start") lists the text of each start prompt that was asked.
    QCOMPARE(w.prompts->texts("start"),
        QStringList {"Use the VEK Test to create preset files containing guide configurations.\n\nNew - create a "
                     "new preset file\nOpen - modify an existing preset file"});
}

void TestMainWindow::newFromTemplate_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("name");
    // version: the preset version read from the template; frameMode: guide 0's mode once loaded,
    // -2 for Scope.
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("frameMode");
    // 4.0.x offers a single template, so newFrom leaves the template list alone.
    QTest::newRow("4.0.x Default (only template)") << "4.0.x"
                                                   << "Default" << 5 << 0;
    QTest::newRow("5.2.x Default") << "5.2.x"
                                   << "Default" << 10 << 0;
    QTest::newRow("6.4.x Default") << "6.4.x"
                                   << "Default" << 16 << 0;
    QTest::newRow("6.0.x Scope") << "6.0.x"
                                 << "Scope" << 15 << -2;
}

void TestMainWindow::newFromTemplate()
{
    QFETCH(QString, firmware);
    QFETCH(QString, name);
    QFETCH(int, version);
    QFETCH(int, frameMode);
    Window w;
    // Read before, so any write to the template shows below.
    const QByteArray before = TestSupport::readFile(QString("templates/%1/%2.preset").arg(firmware, name));
    QVERIFY(w.newFrom(firmware, name));
    QCOMPARE(w.window.templateName(), QString("templates/%1/%2.preset").arg(firmware, name));
    // A new document is bound to no file until saved; templateName records its source.
    QCOMPARE(w.window.fileName(), QString());
    QCOMPARE(w.window.presetVersion(), version);
    QCOMPARE(w.window.centralWidget(), static_cast<QWidget *>(w.panel()));
    // Both image actions turn on once a document is open.
    QCOMPARE(w.menu(w.window.optionsMenu()), (QStringList {"&Choose Image...", "&Reset Image"}));
    QCOMPARE(w.guide(0)->mode(), frameMode);
    QVERIFY(w.window.changes().isEmpty());
    QCOMPARE(w.window.windowTitle(), appTitle);
    // No prompt is asked after the dialog's Ok.
    QCOMPARE(w.prompts->asked.size(), 0);
    // The template is only read.
    QCOMPARE(TestSupport::readFile(QString("templates/%1/%2.preset").arg(firmware, name)), before);
}

void TestMainWindow::newThenSaveWritesIntoTheCopy()
{
    Window w;
    const QString templatePath = "templates/6.4.x/Scope.preset";
    const QByteArray before = TestSupport::readFile(templatePath);
    QVERIFY(w.newFrom("6.4.x", "Scope"));
    // A scale entered as 85 is stored as 8500, a percentage times 100.
    enter(w.guide(1)->scaleEdit(), "85");
    QVERIFY(choose(w.panel()->settingCombos().at(4), 2)); // grid colour Blue
    // One change puts "*" before the title and before the changed guide's tab.
    QCOMPARE(w.window.windowTitle(), "*" + appTitle);
    QCOMPARE(w.panel()->tabWidget()->tabText(1), QString("*Action Guide"));

    const QString saved = m_dir.filePath("saved/new.preset");
    QVERIFY(QDir(m_dir.path()).mkpath("saved"));
    w.prompts->fileNames << saved;
    // An unbound document makes Save ask for a name, answered with the queued path; kinds()
    // records that single "save".
    QVERIFY(w.window.saveFile());
    QCOMPARE(w.prompts->kinds(), QStringList {"save"});
    QCOMPARE(w.window.fileName(), saved);
    QCOMPARE(w.window.windowTitle(), saved + " - " + appTitle);
    QCOMPARE(w.panel()->tabWidget()->tabText(1), QString("Action Guide"));

    const QMap<QString, QString> rows = storedRows(saved);
    // The copy holds all 38 rows, the two edits among them.
    QCOMPARE(rows.size(), 38);
    QCOMPARE(rows.value("GUIDE_FRAME_1_SCALE"), QString("8500"));
    QCOMPARE(rows.value("GUIDE_GRID_COLOR"), QString("2"));
    // Guide 0's mode -2 comes from the Scope template unchanged.
    QCOMPARE(rows.value("GUIDE_FRAME_0_MODE"), QString("-2"));
    // Version 16 is written encrypted, like its template.
    QVERIFY(!TestSupport::readFile(saved).startsWith("SQLite format 3"));
    QCOMPARE(TestSupport::readFile(templatePath), before);

    // A second Save updates the bound file in place without asking.
    enter(w.guide(1)->scaleEdit(), "70");
    QVERIFY(w.window.saveFile());
    // Still one "save": the bound file is written without a new prompt.
    QCOMPARE(w.prompts->kinds(), QStringList {"save"});
    QCOMPARE(storedRows(saved).value("GUIDE_FRAME_1_SCALE"), QString("7000"));
}

void TestMainWindow::changedRowMissingFromTemplateIsInsertedAtSave()
{
    Window w;
    QVERIFY(w.newFrom("6.3.x", "Partial"));
    QVERIFY(choose(w.guide(1)->modeCombo(), 0));
    enter(w.guide(1)->scaleEdit(), "85");
    QVERIFY(choose(w.panel()->settingCombos().at(1), 5)); // centre colour Magenta
    QVERIFY(choose(w.guide(2)->modeCombo(), -3)); // absolute: reports the rectangle
    // The absolute rectangle is recorded as a pending change; kept to compare with what is stored.
    const QString absolute = w.window.changes().value("GUIDE_FRAME_2_ABS");
    QVERIFY(!absolute.isEmpty());

    const QString saved = m_dir.filePath("partial-saved.preset");
    w.prompts->fileNames << saved;
    // Collects log output for the warning checked after the save.
    LogCapture log;
    QVERIFY(w.window.saveFileAs());
    const QMap<QString, QString> rows = storedRows(saved);
    QCOMPARE(rows.value("GUIDE_FRAME_1_SCALE"), QString("8500"));
    QCOMPARE(rows.value("GUIDE_CENTER_COLOR"), QString("5"));
    // Stored as SQL text, so the expected value is the recorded rectangle in single quotes.
    QCOMPARE(rows.value("GUIDE_FRAME_2_ABS"), "'" + absolute + "'");
    // Every row the template lacked was changed and so inserted, giving the full 38.
    QCOMPARE(rows.size(), 38);
    // Each inserted row is logged as a warning; one of them is checked here.
    QVERIFY(log.contains("WARNING", "There is no entry for [GUIDE_FRAME_1_SCALE] in the database. It was added."));

    // Reopened, the controls show what was saved.
    Window again;
    again.window.openFileExternally(saved);
    QCOMPARE(again.window.fileName(), saved);
    QCOMPARE(again.guide(1)->scale(), 8500);
    // The centre colour reads back as 5, the Magenta chosen above.
    QCOMPARE(again.panel()->settingCombos().at(1)->currentData(), 5);
}

void TestMainWindow::olderPresetGainsMissingRowsAtOpen()
{
    const QString path = m_dir.filePath("old.preset");
    const QStringList missing {
        "GUIDE_GRID_OPACITY", "GUIDE_FRAME_1_OFFSET_X_PERCENT", "GUIDE_FRAME_2_ABS", "GUIDE_FRAME_1_REL_TO_FRAME_0"};
    // A 4.0.x preset without four rows: 34 rows instead of 38.
    QVERIFY(TestSupport::buildPreset(templateSql("4.0.x", "Default", missing), path));
    QCOMPARE(storedRows(path).size(), 34);
    Window w;
    w.window.openFileExternally(path);
    QCOMPARE(w.window.fileName(), path);
    // Adding the rows asks nothing.
    QCOMPARE(w.prompts->asked.size(), 0);
    // Written at the open, before any Save, with the default template's values.
    const QMap<QString, QString> rows = storedRows(path);
    // The values the added rows must take.
    const QMap<QString, QString> reference = storedRows("templates/4.0.x/Default.preset");
    QCOMPARE(rows.size(), 38);
    for (const QString &name : missing)
        QCOMPARE(rows.value(name), reference.value(name));
    // Rows added at the open are not pending changes, and the title has no "*".
    QVERIFY(w.window.changes().isEmpty());
    QCOMPARE(w.window.windowTitle(), path + " - " + appTitle);
}

void TestMainWindow::readOnlyOlderPresetSaysSo()
{
    const QString path = m_dir.filePath("old-readonly.preset");
    QVERIFY(TestSupport::buildPreset(templateSql("4.0.x", "Default", {"GUIDE_GRID_OPACITY"}), path));
    const QByteArray before = TestSupport::readFile(path);
    Window w;
    // Writes are refused from the first one on, as for a read-only file; the plan is active only
    // around the open and cleared right after.
    FaultVfs::Plan refuseWrites;
    refuseWrites.diskFullAt = 1;
    FaultVfs::setPlan(refuseWrites);
    // Ok answers the single message expected.
    w.prompts->buttons << QMessageBox::Ok;
    w.window.openFileExternally(path);
    FaultVfs::setPlan({});
    // The document still opens, with the message naming it read-only, and the file's bytes stay as
    // they were.
    QCOMPARE(w.window.fileName(), path);
    QCOMPARE(w.prompts->kinds(), QStringList {"message"});
    QVERIFY(w.prompts->texts("message").at(0).contains("read-only"));
    QCOMPARE(TestSupport::readFile(path), before);
}

// A plain older preset cut by one byte: refused, and nothing is added to it.
void TestMainWindow::damagedOlderPresetIsNotWritten()
{
    const QString path = m_dir.filePath("cut.preset");
    QVERIFY(TestSupport::buildPreset(templateSql("5.1.x"), path));
    // Cuts the last byte of the file.
    QVERIFY(QFile::resize(path, QFileInfo(path).size() - 1));
    const QByteArray before = TestSupport::readFile(path);
    Window w;
    w.prompts->buttons << QMessageBox::Ok;
    w.window.openFileExternally(path);
    QCOMPARE(w.prompts->kinds(), QStringList {"message"});
    QVERIFY(w.prompts->asked.at(0).informativeText.contains("damaged"));
    // The refused file is not bound.
    QCOMPARE(w.window.fileName(), QString());
    QCOMPARE(TestSupport::readFile(path), before);
}

void TestMainWindow::failedOpenKeepsDocument_data()
{
    QTest::addColumn<QString>("sql"); // empty: a file that is not a database
    QTest::addColumn<QString>("cause");
    // The single info row holding the version; the rows below remove, double or change it.
    const QString info = "INSERT INTO info VALUES(16);";
    QTest::newRow("no info row") << templateSql().replace(info, "") << "version";
    QTest::newRow("two info rows") << templateSql().replace(info, info + "\nINSERT INTO info VALUES(16);") << "version";
    // Versions 11 and 6 build valid presets that must still be refused, with "version" in the
    // message.
    QTest::newRow("version 11") << templateSql("6.4.x", "Default", {}, 11) << "version";
    QTest::newRow("version 6") << templateSql("6.4.x", "Default", {}, 6) << "version";
    // Without the info table the file is not taken as a preset at all.
    QTest::newRow("no info table") << templateSql().replace("CREATE TABLE info(version);", "").replace(info, "")
                                   << "not a preset";
    QTest::newRow("not a preset") << QString() << "not a preset";
}

void TestMainWindow::failedOpenKeepsDocument()
{
    QFETCH(QString, sql);
    QFETCH(QString, cause);
    const QString bad = m_dir.filePath("bad.preset");
    // An empty sql stands for 4096 'x' bytes, which are no database.
    if (sql.isEmpty())
        QVERIFY(TestSupport::writeFile(bad, QByteArray(4096, 'x')));
    else
        QVERIFY(TestSupport::buildPreset(sql, bad));
    const QByteArray badBytes = TestSupport::readFile(bad);

    Window w;
    w.window.openFileExternally(m_fileA);
    // a.preset opens with scale 8000 from init, then an edit to 60 leaves pending changes.
    QCOMPARE(w.guide(0)->scale(), 8000);
    enter(w.guide(0)->scaleEdit(), "60");
    const QMap<QString, QString> changes = w.window.changes();
    QVERIFY(!changes.isEmpty());

    // The unsaved-changes question (No: go on), then the error.
    w.prompts->buttons << QMessageBox::No << QMessageBox::Ok;
    w.window.openFileExternally(bad);
    QCOMPARE(w.prompts->kinds(), (QStringList {"message", "message"}));
    QVERIFY(w.prompts->texts("message").at(1).startsWith("An error occurred while opening the file."));
    QVERIFY(w.prompts->asked.at(1).informativeText.contains("bad.preset"));
    // cause is used as a regular expression; here it is plain words.
    QVERIFY(w.prompts->asked.at(1).informativeText.contains(QRegularExpression(cause)));
    // Everything of the first document stays: its file, version 16, its changes and the edited
    // scale 6000.
    QCOMPARE(w.window.fileName(), m_fileA);
    QCOMPARE(w.window.presetVersion(), 16);
    QCOMPARE(w.window.changes(), changes);
    QCOMPARE(w.guide(0)->scale(), 6000);
    QCOMPARE(TestSupport::readFile(bad), badBytes);
    // No prompt came beyond the two answers queued.
    QVERIFY(w.prompts->unexpected.isEmpty());

    // Nor can it start a new document.
    int version = 0;
    QVERIFY(!w.window.presetVersionFromFile(bad, &version));
}

void TestMainWindow::missingDefaultTemplateFailsOpenOnly()
{
    // The 4.0.x Default is moved out of the templates and renamed back at the end.
    QVERIFY(QFile::rename("templates/4.0.x/Default.preset", "Default.preset.away"));
    Window w;
    w.prompts->buttons << QMessageBox::Ok;
    // Opening a.preset now fails with one message and leaves no document.
    w.window.openFileExternally(m_fileA);
    QCOMPARE(w.prompts->kinds(), QStringList {"message"});
    QCOMPARE(w.window.fileName(), QString());
    QVERIFY(!w.window.isInitialized());
    // A new document from another template still works.
    QVERIFY(w.newFrom("6.4.x", "Default"));
    QCOMPARE(w.window.templateName(), QString("templates/6.4.x/Default.preset"));
    QVERIFY(QFile::rename("Default.preset.away", "templates/4.0.x/Default.preset"));
}

void TestMainWindow::chooseAndResetImage()
{
    const QString pictures = m_dir.filePath("pictures");
    QVERIFY(QDir(m_dir.path()).mkpath("pictures"));
    const QString picture = pictures + "/frame.png";
    // A small green picture to choose.
    QImage image(32, 18, QImage::Format_RGB32);
    image.fill(Qt::green);
    QVERIFY(image.save(picture));

    Window w;
    QVERIFY(w.newFrom("6.4.x", "Default"));
    Canvas *canvas = w.panel()->canvasContainer()->canvas();
    QAction *reset = w.window.resetImageAction();
    QVERIFY(reset->isEnabled()); // enabled with the first document, before any picture

    // Resetting turns the action off and brings back the default image.
    w.window.resetImage();
    QVERIFY(!reset->isEnabled());
    QVERIFY(canvas->isDefaultImage());

    // Cancelled: nothing changes.
    w.prompts->fileNames << QString();
    w.window.chooseImage();
    QVERIFY(!reset->isEnabled());
    QVERIFY(canvas->isDefaultImage());
    // The cancelled choice leaves the picture folder at the home Desktop.
    QCOMPARE(w.window.imageDirectory(), QDir::homePath() + "/Desktop");

    w.prompts->fileNames << picture;
    w.window.chooseImage();
    QVERIFY(reset->isEnabled());
    QVERIFY(!canvas->isDefaultImage());
    QCOMPARE(w.window.imageDirectory(), pictures);
    // The second prompt: the first was the cancelled one.
    QCOMPARE(w.prompts->asked.at(1).title, QString("Open"));
    QCOMPARE(w.prompts->asked.at(1).filter, QString("Images (*.png *.jpg *.jpeg *.tif *.tiff)"));
    // It started on the Desktop, since the cancelled choice stored no folder.
    QCOMPARE(w.prompts->asked.at(1).text, QDir::homePath() + "/Desktop");

    // The picture stays across documents; the next choice starts in its folder.
    w.window.openFileExternally(m_fileA);
    QVERIFY(!canvas->isDefaultImage());
    w.prompts->fileNames << QString();
    w.window.chooseImage();
    // The next choice starts in the folder of the last picture taken.
    QCOMPARE(w.prompts->asked.last().text, pictures);

    w.window.resetImage();
    QVERIFY(!reset->isEnabled());
    QVERIFY(canvas->isDefaultImage());
    // The picture is not part of the preset, so it leaves no change.
    QVERIFY(w.window.changes().isEmpty());
}

void TestMainWindow::titleAndChanges()
{
    Window w;
    w.window.openFileExternally(m_fileA);
    QCOMPARE(w.window.windowTitle(), m_fileA + " - " + appTitle);
    enter(w.guide(0)->scaleEdit(), "50");
    // Two edits of one field keep one change, holding the last value 5500.
    enter(w.guide(0)->scaleEdit(), "55");
    QCOMPARE(w.window.changes().value("GUIDE_FRAME_0_SCALE"), QString("5500"));
    QCOMPARE(w.window.windowTitle(), "*" + m_fileA + " - " + appTitle);
    // Sensor and format are not part of the preset.
    QVERIFY(chooseText(w.panel()->sensorCombo(), "Duroma"));
    // Only the scale is pending; the sensor is not listed.
    QCOMPARE(w.window.changes().keys(), QStringList {"GUIDE_FRAME_0_SCALE"});

    // The file is bound, so Save asks nothing.
    QVERIFY(w.window.saveFile());
    QCOMPARE(w.prompts->asked.size(), 0);
    QCOMPARE(storedRows(m_fileA).value("GUIDE_FRAME_0_SCALE"), QString("5500"));
    QCOMPARE(w.window.windowTitle(), m_fileA + " - " + appTitle);
    // Saving clears the "*" from the tab.
    QCOMPARE(w.panel()->tabWidget()->tabText(0), QString("Frame Guide"));
}

void TestMainWindow::openLeavesNothingPending_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value"); // as SQL
    // Each row gives one parameter a value out of range, of the wrong type or of no size.
    QTest::newRow("absolute rectangle of no size") << "GUIDE_FRAME_0_ABS"
                                                   << "'0:0:-500:0'";
    QTest::newRow("absolute mode") << "GUIDE_FRAME_0_MODE"
                                   << "-3";
    QTest::newRow("scale above range") << "GUIDE_FRAME_0_SCALE"
                                       << "15000";
    QTest::newRow("unknown colour") << "GUIDE_FRAME_0_COLOR"
                                    << "99";
    QTest::newRow("text where a number belongs") << "GUIDE_FRAME_0_OPACITY"
                                                 << "'half'";
    QTest::newRow("non-ASCII text") << "GUIDE_FRAME_0_LINE_STYLE" << QString("'\u00e9'");
}

void TestMainWindow::openLeavesNothingPending()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    const QString path = m_dir.filePath("crafted.preset");
    // Removed so a file left by an earlier row is not reused.
    QFile::remove(path);
    // The action guide is on, to be edited below.
    QString sql
        = templateSql("6.4.x", "Default", {name}).replace("'GUIDE_FRAME_1_MODE', -1", "'GUIDE_FRAME_1_MODE', 0");
    // For absolute mode the rectangle is also given a negative width.
    if (name == "GUIDE_FRAME_0_MODE")
        sql.replace("'GUIDE_FRAME_0_ABS', '0:0:1920:1080'", "'GUIDE_FRAME_0_ABS', '10:10:-500:0'");
    QVERIFY(
        TestSupport::buildPreset(sql + QString("\nINSERT INTO parameters VALUES('%1', %2);\n").arg(name, value), path));
    const QByteArray bytes = TestSupport::readFile(path);
    const QMap<QString, QString> before = storedRows(path);
    Window w;
    w.window.openFileExternally(path);
    QCOMPARE(w.window.fileName(), path);
    // Odd values are taken as read: no changes, no undo entries, title without "*", bytes
    // untouched.
    QVERIFY(w.window.changes().isEmpty());
    QCOMPARE(w.window.undoStack()->count(), 0);
    QCOMPARE(w.window.windowTitle(), path + " - " + appTitle);
    QCOMPARE(TestSupport::readFile(path), bytes);

    // One edit, then Save: exactly that row changes.
    enter(w.guide(1)->scaleEdit(), "50");
    QCOMPARE(w.window.changes().keys(), QStringList {"GUIDE_FRAME_1_SCALE"});
    QVERIFY(w.window.saveFile());
    QMap<QString, QString> expected = before;
    expected.insert("GUIDE_FRAME_1_SCALE", "5000");
    // Only GUIDE_FRAME_1_SCALE differs from before; the crafted row is kept.
    QCOMPARE(storedRows(path), expected);
}

void TestMainWindow::recordedFormatAtOpen_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("sensor"); // empty: the format a fresh window shows
    QTest::addColumn<QString>("format");
    // The record of the sensor and format shown when the preset was last saved.
    const QString table = "CREATE TABLE vek_ovelin(version, sensor, format);\n";
    QTest::newRow("no table") << QString() << QString() << QString();
    QTest::newRow("empty table") << table << QString() << QString();
    // A bare name is matched to the full name the list shows.
    QTest::newRow("bare format name") << table + "INSERT INTO vek_ovelin VALUES(1, 'Pelvane', '6K 2x');"
                                      << "Pelvane"
                                      << "6K 2x (6144 x 3160)";
    // The sensor is matched whatever its case: "QEL" selects "Qel".
    QTest::newRow("shown format name") << table + "INSERT INTO vek_ovelin VALUES(1, 'QEL', '4K HD (3840 x 2160)');"
                                       << "Qel"
                                       << "4K HD (3840 x 2160)";
    // An unknown format or names with quotes leave the fresh window's sensor and format.
    QTest::newRow("unknown format") << table + "INSERT INTO vek_ovelin VALUES(1, 'Qel', '9K');" << QString()
                                    << QString();
    QTest::newRow("quoted names") << table + "INSERT INTO vek_ovelin VALUES(1, 'Qel''s', '4K'' HD');" << QString()
                                  << QString();
}

void TestMainWindow::recordedFormatAtOpen()
{
    QFETCH(QString, record);
    QFETCH(QString, sensor);
    QFETCH(QString, format);
    const QString path = m_dir.filePath("recorded.preset");
    QVERIFY(TestSupport::buildPreset(templateSql("6.4.x") + "\n" + record, path));
    const QByteArray bytes = TestSupport::readFile(path);
    Window w;
    // Fallback rows compare with what a fresh window shows before the open.
    if (sensor.isEmpty()) {
        sensor = w.panel()->sensorCombo()->currentText();
        format = w.panel()->formatCombo()->currentText();
    }
    w.window.openFileExternally(path);
    QCOMPARE(w.window.fileName(), path);
    QVERIFY(w.prompts->asked.isEmpty());
    QCOMPARE(w.panel()->sensorCombo()->currentText(), sensor);
    QCOMPARE(w.panel()->formatCombo()->currentText(), format);
    QVERIFY(w.window.changes().isEmpty());
    // Opening writes nothing, the record least of all.
    QCOMPARE(TestSupport::readFile(path), bytes);
}

void TestMainWindow::saveRecordsFormat()
{
    const QString path = m_dir.filePath("recorded.preset");
    // A version 9 preset with no record yet.
    QVERIFY(TestSupport::buildPreset(templateSql("6.4.x", "Default", {}, 9), path));
    QString sensor;
    QString format;
    {
        Window w;
        w.window.openFileExternally(path);
        QVERIFY(w.panel()->selectFormat("Pelvane", "6K HD 1.3x"));
        sensor = w.panel()->sensorCombo()->currentText();
        format = w.panel()->formatCombo()->currentText();
        enter(w.guide(0)->scaleEdit(), "70");
        QVERIFY(w.window.saveFile());
        QVERIFY(w.prompts->unexpected.isEmpty());
    }
    // Read-only connection for checking the record.
    Database saved(path, true, Database::OpenMode::ReadOnly);
    QVERIFY(saved.executeQuery("SELECT version, sensor, format FROM vek_ovelin"));
    QCOMPARE(saved.rowCount(), 1);
    // The record's version is 1.
    QCOMPARE(saved.itemAt(0, 0), QString("1"));
    QCOMPARE(saved.itemAt(0, 1), sensor);
    QCOMPARE(saved.itemAt(0, 2), format);
    QCOMPARE(storedRows(path).value("GUIDE_FRAME_0_SCALE"), QString("7000"));

    Window w;
    w.window.openFileExternally(path);
    QCOMPARE(w.panel()->sensorCombo()->currentText(), sensor);
    QCOMPARE(w.panel()->formatCombo()->currentText(), format);
    // The 6K HD 1.3x format is 5568 wide.
    QCOMPARE(w.panel()->currentFormatRect().w, 5568);
    // A save of another format replaces the record.
    QVERIFY(w.panel()->selectFormat("Qel", "2K HD"));
    QVERIFY(w.window.saveFile());
    // The same connection re-queried sees the new record.
    QVERIFY(saved.executeQuery("SELECT version, sensor, format FROM vek_ovelin"));
    // Still one row: the record is replaced, not added.
    QCOMPARE(saved.rowCount(), 1);
    QCOMPARE(saved.itemAt(0, 1), QString("Qel"));
    QCOMPARE(saved.itemAt(0, 2), w.panel()->formatCombo()->currentText());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
