/*
 * Tests the document protocol of DocumentWindow through TestEditor, which keeps a preset's
 * parameters table and writes each change into it. In most cases the prompts are ScriptedPrompts:
 * a case queues the answers (start choices, file names, buttons), each prompt takes the next one
 * in order, and every question asked is recorded with its kind, title and text. FaultVfs is
 * installed once, so any case can make a chosen write fail as if the disk were full. A temporary
 * folder holds an encrypted version-16 template and a plain version-5 source. init clears the
 * other top-level presets before each case, and helper functions read the results back through a
 * read-only Database.
 */
#include "common/app/QtUtil.h"
#include "common/document/Document.h"
#include "common/document/DocumentWindow.h"
#include "common/document/PresetValue.h"
#include "common/storage/Database.h"

#include "tests/support/FaultVfs.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace {

using TestSupport::readFile;

// A minimal editor on the shared protocol: shows the parameters table, writes
// each change as an insert or update with bound values.
class TestEditor : public DocumentWindow {
public:
    // Name to value of what presentDocument last read, with the changes merged in by changesStored
    // after each successful save.
    QMap<QString, QString> shown;
    // These counters record calls to the overridden hooks in place of their real effect.
    int newDialogShown = 0;
    int exits = 0;
    int initializations = 0;
    // Reported by presentDocument, as a panel does that normalises what it shows.
    QMap<QString, QString> reportWhenShown;
    // Leaves the event loop for real after counting.
    bool realExit = false;
    // prepareOpen returns this for every request, except one whose version equals rejectVersion,
    // which fails. A rejectVersion of -1 rejects no preset built here.
    OpenResults::OpenResult prepareResult = OpenResults::Opened;
    int rejectVersion = -1;
    // The bound file as the editor could reach it while writing, per write.
    QList<Database *> presetWhileWriting;

    // Not owned here: the unique_ptr handed to setPrompts owns it. It is null when the editor uses
    // the production prompts, so those cases must not touch it.
    ScriptedPrompts *prompts = nullptr;

    // With the production prompts unless told otherwise.
    explicit TestEditor(bool scripted = true)
    {
        // Production prompts are kept by not calling setPrompts.
        if (scripted) {
            prompts = new ScriptedPrompts;
            setPrompts(std::unique_ptr<Prompts>(prompts));
        }
        // The menus are built once and kept only so that menuState can read their actions.
        m_menus = {createFileMenu(), createHelpMenu()};
    }

    // Text and enabled state of each File and Help item, separators as "-".
    QStringList menuState() const
    {
        // For example, a disabled Save As reads "Save &As... (off)", and each separator reads "-".
        QStringList state;
        for (QMenu *menu : m_menus)
            for (QAction *action : menu->actions())
                state << (action->isSeparator() ? QString("-")
                                                : action->text() + (action->isEnabled() ? "" : " (off)"));
        return state;
    }

    using DocumentWindow::openFile;
    using DocumentWindow::setChange;

protected:
    // Nothing is prepared beyond the result, which decides whether the open goes on, fails or is
    // cancelled.
    OpenPreparation prepareOpen(const OpenRequest &request) override
    {
        OpenPreparation prepared;
        prepared.result = request.version == rejectVersion ? OpenResults::Failed : prepareResult;
        return prepared;
    }
    void presentDocument(Database &db, OpenContext *) override
    {
        // The rows read here become the document's stored values. Values in reportWhenShown are
        // then reported as if a panel had changed them, and nothingPendingAfterNewAndOpen requires
        // that they do not become pending changes.
        shown.clear();
        if (db.executeQuery("SELECT name, value FROM parameters"))
            for (int r = 0; r < db.rowCount(); ++r)
                shown[db.itemAt(r, 0)] = db.itemAt(r, 1);
        document()->setStoredValues(shown);
        for (auto it = reportWhenShown.cbegin(); it != reportWhenShown.cend(); ++it)
            setChange(it.key(), it.value(), "Panel");
    }
    bool writeChange(Database &db, const QString &name, const QString &value) override
    {
        // Records what preset() gives during every write. PresetValue::bound turns the text into
        // the bound value; valuesWithQuotesRoundTrip shows that "-12" is stored as an integer.
        // Both statements bind their values, so quotes in a value cannot change the SQL. A failed
        // query returns false and so fails the save.
        presetWhileWriting << preset();
        const QVariant bound = PresetValue::bound(value);
        if (!db.executeQuery("SELECT name FROM parameters WHERE name = ?", {name}))
            return false;
        if (db.rowCount() > 0)
            return db.executeQuery("UPDATE parameters SET value = ? WHERE name = ?", {bound, name});
        return db.executeQuery("INSERT INTO parameters VALUES(?, ?)", {name, bound});
    }
    // Only rows that were written are merged; shown keeps all the others.
    void changesStored(const QMap<QString, QString> &changes) override { shown.insert(changes); }
    void initializeWindow() override { ++initializations; }
    void showNewFileDialog() override { ++newDialogShown; }
    QString startSentence() const override { return "Use the %1 to test."; }
    // Counted always, but only with realExit does the base class really leave the application.
    void exitApplication() override
    {
        ++exits;
        if (realExit)
            DocumentWindow::exitApplication();
    }

private:
    QList<QMenu *> m_menus;
};

// The window title when no file is bound. A bound file shows as "<path> - title", and unsaved
// changes add a leading "*".
const char title[] = "VEK Test (Local Engineering Build)";

// The parameters of a preset as name=value lines.
QStringList parameters(const QString &path)
{
    // Read-only, so that checking a preset never changes it. Rows are sorted by name, and a file
    // that cannot be opened or queried gives an empty list.
    Database db(path, true, Database::OpenMode::ReadOnly);
    QStringList rows;
    if (db.isOpen() && db.executeQuery("SELECT name, value FROM parameters ORDER BY name"))
        for (int r = 0; r < db.rowCount(); ++r)
            rows << db.itemAt(r, 0) + "=" + db.itemAt(r, 1);
    return rows;
}

bool tableExists(const QString &path, const QString &table)
{
    // True only when exactly one schema entry has that name.
    Database db(path, true, Database::OpenMode::ReadOnly);
    return db.isOpen() && db.executeQuery("SELECT name FROM sqlite_master WHERE name = ?", {table})
        && db.rowCount() == 1;
}

// Overwrites bytes of a file in place.
bool patchFile(const QString &path, qint64 offset, const QByteArray &bytes)
{
    // False if the open, the seek or the full write fails; the file is not truncated.
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.seek(offset) && file.write(bytes) == bytes.size();
}

QString presetSql(int version, const QString &extra = QString())
{
    // A preset holds an info table with the version, and parameters A = 1, stored as an integer,
    // and B = 'text'. The extra SQL is appended after these statements.
    return QStringLiteral("CREATE TABLE info (version INTEGER);\n"
                          "INSERT INTO info VALUES (%1);\n"
                          "CREATE TABLE parameters (name TEXT, value);\n"
                          "INSERT INTO parameters VALUES ('A', 1);\n"
                          "INSERT INTO parameters VALUES ('B', 'text');\n%2")
        .arg(version)
        .arg(extra);
}

} // namespace

class TestDocument : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startDialog_data();
    void startDialog();
    void newDocumentAndFirstSave();
    void saveCancelledLeavesNewDocument();
    void invalidSaveNames_data();
    void invalidSaveNames();
    void saveAsOfOpenedDocumentKeepsSource();
    void saveWithoutChangesDropsBackupTables();
    void unsavedChangesPrompt_data();
    void unsavedChangesPrompt();
    void yesOnNewDocumentRunsSaveAs();
    void openRetriesAfterFailureAndCancel();
    void openExternally();
    void openExternallyAsksBeforeDiscarding();
    void newFromMissingTemplateFails();
    void closeEventRunsExit();
    void exitNoQuitsAtOnce();
    void aboutAndInstructions();
    // Mended faults of the plain protocol.
    void saveAsOntoBoundFileWritesInPlace();
    void saveAsOntoTemplateIsRefused();
    void saveAsFailureKeepsEverything();
    void saveAsSourceVanished();
    void failedSaveRollsBackAndKeepsChanges();
    void diskFullAtEveryWrite_data();
    void diskFullAtEveryWrite();
    void valuesWithQuotesRoundTrip();
    void saveAsSourceWithUnexpectedEncryption_data();
    void saveAsSourceWithUnexpectedEncryption();
    void staleJournalBesideSaveAsTarget();
    void externalOpenWhileAsking_data();
    void externalOpenWhileAsking();
    void fileDialogStartsInExistingFolder_data();
    void fileDialogStartsInExistingFolder();
    void saveDialogAddsExtensionAndOffersName();
    void undoAroundSaves();
    void nothingPendingAfterNewAndOpen_data();
    void nothingPendingAfterNewAndOpen();
    void openRefusesWhatCannotBeKept_data();
    void openRefusesWhatCannotBeKept();
    void hotJournalBesidePreset_data();
    void hotJournalBesidePreset();
    void saveAsAfterBoundFileVanished_data();
    void saveAsAfterBoundFileVanished();
    void longNames();
    void staleTemporariesGoAtOpen();
    void presetNamedLikeATemporaryIsKept();

private:
    // The temporary folder lives as long as the test object, so every case shares it.
    QTemporaryDir m_dir;
    QString m_template; // version 16, encrypted
    QString m_plain; // version 5, plain
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void TestDocument::initTestCase()
{
    // Under the page codec, so injected faults hit the encrypted file operations.
    QVERIFY(FaultVfs::install());
    QVERIFY(m_dir.isValid());
    m_template = path("templates/Default.preset");
    QVERIFY(QDir().mkpath(path("templates")));
    QVERIFY(TestSupport::buildPreset(presetSql(16), m_template));
    m_plain = path("plain-source.preset");
    // The source also gets empty backup tables, which saveWithoutChangesDropsBackupTables expects
    // a save to remove.
    QVERIFY(TestSupport::buildPreset(presetSql(5,
                                         "CREATE TABLE info_backup (version);\n"
                                         "CREATE TABLE parameters_backup (name, value);\n"),
        m_plain));
}

void TestDocument::init()
{
    // Only top-level *.preset files are removed. The template, inside templates/, and m_plain
    // survive; other names and subfolders stay too.
    for (const QString &name : QDir(m_dir.path()).entryList({"*.preset"}, QDir::Files))
        if (path(name) != m_plain)
            QFile::remove(path(name));
}

void TestDocument::startDialog_data()
{
    // Columns: the start choice, how many new-file dialogs follow, and the kinds of prompts asked.
    // Open goes on to an open dialog, which the queued empty name cancels.
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("newDialogs");
    QTest::addColumn<QStringList>("kinds");
    QTest::newRow("New") << int(Prompts::StartNew) << 1 << QStringList {"start"};
    QTest::newRow("Open") << int(Prompts::StartOpen) << 0 << QStringList {"start", "open"};
    QTest::newRow("Cancel") << int(Prompts::StartCancel) << 0 << QStringList {"start"};
}

void TestDocument::startDialog()
{
    // Whatever the choice, no file ends up bound. The editor stays uninitialised, keeps the bare
    // title, and has Save and Save As disabled. The %1 in startSentence is filled with the
    // application name, "VEK Test".
    QFETCH(int, choice);
    QFETCH(int, newDialogs);
    QFETCH(QStringList, kinds);
    TestEditor editor;
    editor.prompts->starts << Prompts::StartChoice(choice);
    editor.prompts->fileNames << QString(); // cancel the open dialog
    editor.initialStart();
    QCOMPARE(editor.prompts->kinds(), kinds);
    QCOMPARE(editor.prompts->asked.first().title, QString("Start"));
    QCOMPARE(editor.prompts->asked.first().text, QString("Use the VEK Test to test."));
    QCOMPARE(editor.newDialogShown, newDialogs);
    QVERIFY(!editor.isInitialized());
    QCOMPARE(editor.windowTitle(), QString(title));
    QCOMPARE(editor.menuState(),
        QStringList({"&New", "&Open", "Save &As... (off)", "&Save (off)", "-", "&Exit", "&About", "&Instructions"}));
}

void TestDocument::newDocumentAndFirstSave()
{
    // New binds no preset file: the template name is kept, the file name stays empty, and preset()
    // is null, yet the version is read from the template and the window is initialised once.
    const QByteArray templateBytes = readFile(m_template);
    TestEditor editor;
    QVERIFY(editor.newFile(m_template));
    QCOMPARE(editor.templateName(), m_template);
    QVERIFY(editor.fileName().isEmpty());
    QVERIFY(!editor.preset());
    QCOMPARE(editor.presetVersion(), 16);
    QCOMPARE(editor.initializations, 1);
    QVERIFY(!editor.menuState().join(',').contains("(off)"));
    QCOMPARE(editor.shown.value("B"), QString("text"));

    editor.setChange("A", "42");
    editor.setChange("C", "new");
    QCOMPARE(editor.windowTitle(), QString("*") + title);

    // The first Save of a new document asks for a name, as Save As would. Afterwards the file is
    // bound, the template name is cleared, and the pending changes are empty.
    const QString target = path("First Save.preset");
    editor.prompts->fileNames << target;
    QVERIFY(editor.saveFile());
    QCOMPARE(editor.prompts->asked.last().kind, QString("save"));
    QCOMPARE(editor.prompts->asked.last().title, QString("Save"));
    QCOMPARE(editor.prompts->asked.last().filter, QString("Presets (*.preset)"));
    QCOMPARE(editor.fileName(), target);
    QVERIFY(editor.templateName().isEmpty());
    QVERIFY(editor.preset() && editor.preset()->isOpen());
    QVERIFY(editor.changes().isEmpty());
    QCOMPARE(editor.windowTitle(), target + " - " + title);
    QCOMPARE(editor.defaultDirectory(), m_dir.path());
    QCOMPARE(parameters(target), QStringList({"A=42", "B=text", "C=new"}));
    // The template must be untouched byte for byte, and no hidden temporary file may be left in
    // the folder.
    QCOMPARE(readFile(m_template), templateBytes);
    // The copy keeps the template's encryption: no SQLite magic text in the clear.
    QVERIFY(!readFile(target).startsWith("SQLite format 3"));
    QVERIFY(QDir(m_dir.path()).entryList({".*"}, QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(editor.prompts->unexpected.isEmpty());
    // Saved like any new file, not with a temporary file's private permissions.
    QVERIFY(TestSupport::writeFile(path("plain.txt"), "x"));
    QCOMPARE(QFile::permissions(target), QFile::permissions(path("plain.txt")));

    // A second Save writes in place without asking.
    editor.setChange("A", "7");
    QVERIFY(editor.saveFile());
    QCOMPARE(parameters(target), QStringList({"A=7", "B=text", "C=new"}));
    QCOMPARE(editor.prompts->kinds().count("save"), 1);
}

void TestDocument::saveCancelledLeavesNewDocument()
{
    // An empty file name stands for a cancelled dialog: the document stays new, bound to the
    // template, with its change pending.
    TestEditor editor;
    QVERIFY(editor.newFile(m_template));
    editor.setChange("A", "2");
    editor.prompts->fileNames << QString();
    QVERIFY(!editor.saveFile());
    QCOMPARE(editor.templateName(), m_template);
    QVERIFY(editor.fileName().isEmpty());
    QCOMPARE(editor.changes().value("A"), QString("2"));
    QCOMPARE(editor.windowTitle(), QString("*") + title);
}

void TestDocument::invalidSaveNames_data()
{
    // firstLine is the name shown at the top of the message: the name without ".preset", or the
    // whole name when the extension is missing or not in lower case, as in "Day.PRESET". cause is
    // the sentence the message must end with.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("cause");
    const QString characters = "It may only contain alphanumeric characters, spaces, underscores, and hyphens.";
    const QString extension = "The file name must end in \".preset\".";
    QTest::newRow("no extension") << "Day 1"
                                  << "Day 1" << extension;
    QTest::newRow("dot in name") << "v1.2.preset"
                                 << "v1.2" << characters;
    QTest::newRow("punctuation") << "it's.preset"
                                 << "it's" << characters;
    QTest::newRow("only blanks") << "   .preset"
                                 << "   " << characters;
    QTest::newRow("upper-case extension") << "Day.PRESET"
                                          << "Day.PRESET" << extension;
}

void TestDocument::invalidSaveNames()
{
    // Queued answers: the refused name, then an empty name that cancels the second dialog, with Ok
    // for the error message between them. The second dialog must open with the refused name filled
    // in, and nothing may be written.
    QFETCH(QString, name);
    QFETCH(QString, firstLine);
    QFETCH(QString, cause);
    TestEditor editor;
    QVERIFY(editor.newFile(m_template));
    editor.setChange("A", "3");
    editor.prompts->fileNames << path(name) << QString();
    editor.prompts->buttons << QMessageBox::Ok;
    QVERIFY(!editor.saveFileAs());
    QCOMPARE(editor.prompts->kinds(), QStringList({"save", "message", "save"}));
    const QString text = editor.prompts->texts("message").first();
    QCOMPARE(text.section('\n', 0, 0), firstLine);
    QVERIFY2(text.endsWith(cause), qPrintable(text));
    QCOMPARE(editor.prompts->asked[1].title, QString("Error"));
    // The dialog comes back with the refused name, to be mended.
    QCOMPARE(editor.prompts->asked[0].fileName, QString());
    QCOMPARE(editor.prompts->asked[2].fileName, path(name));
    QVERIFY(!QFile::exists(path(name)));
    QCOMPARE(editor.changes().size(), 1);
}

void TestDocument::saveAsOfOpenedDocumentKeepsSource()
{
    // The only write is for B, and it must see preset() as null: during Save As nothing but the
    // copy is within the editor's reach, and the source keeps its bytes.
    const QString source = path("source.preset");
    QVERIFY(QFile::copy(m_plain, source));
    const QByteArray sourceBytes = readFile(source);
    TestEditor editor;
    QCOMPARE(editor.openFile(source, false), OpenResults::Opened);
    QCOMPARE(editor.presetVersion(), 5);
    editor.setChange("B", "changed");
    const QString target = path("copy.preset");
    editor.prompts->fileNames << target;
    QVERIFY(editor.saveFileAs());
    // Nothing but the copy was within the editor's reach while it was written.
    QCOMPARE(editor.presetWhileWriting, QList<Database *> {nullptr});
    QCOMPARE(readFile(source), sourceBytes);
    QCOMPARE(parameters(target), QStringList({"A=1", "B=changed"}));
    QCOMPARE(editor.fileName(), target);
    QCOMPARE(editor.windowTitle(), target + " - " + title);
    // A plain version-5 preset stays plain.
    QVERIFY(readFile(target).startsWith("SQLite format 3"));
}

void TestDocument::saveWithoutChangesDropsBackupTables()
{
    // Save with no pending changes still rewrites the bound file, dropping both backup tables and
    // keeping the rows.
    const QString source = path("backup.preset");
    QVERIFY(QFile::copy(m_plain, source));
    QVERIFY(tableExists(source, "info_backup"));
    TestEditor editor;
    QCOMPARE(editor.openFile(source, false), OpenResults::Opened);
    QVERIFY(editor.saveFile());
    QVERIFY(!tableExists(source, "info_backup"));
    QVERIFY(!tableExists(source, "parameters_backup"));
    QCOMPARE(parameters(source), QStringList({"A=1", "B=text"}));
}

void TestDocument::unsavedChangesPrompt_data()
{
    // Nine rows: new, open and exit each with Yes, No and Cancel. Yes saves and goes on, No goes
    // on without saving, and Cancel stops. The question's last sentence depends on the flow.
    QTest::addColumn<QString>("flow");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("question");
    const QString newQ = "Do you wish to save your changes before creating a new file?";
    const QString openQ = "Do you wish to save your changes before opening a new file?";
    const QString exitQ = "Do you wish to save your changes before exiting?";
    for (const auto &[flow, question] :
        {std::pair {QString("new"), newQ}, {QString("open"), openQ}, {QString("exit"), exitQ}}) {
        QTest::addRow("%s yes", qPrintable(flow)) << flow << int(QMessageBox::Yes) << true << true << question;
        QTest::addRow("%s no", qPrintable(flow)) << flow << int(QMessageBox::No) << true << false << question;
        QTest::addRow("%s cancel", qPrintable(flow)) << flow << int(QMessageBox::Cancel) << false << false << question;
    }
}

void TestDocument::unsavedChangesPrompt()
{
    // Each flow starts from a bound copy with A changed to 99; the queued empty name cancels the
    // open dialog if that flow reaches it.
    QFETCH(QString, flow);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    QFETCH(QString, question);
    const QString bound = path("bound.preset");
    QVERIFY(QFile::copy(m_plain, bound));
    TestEditor editor;
    QCOMPARE(editor.openFile(bound, false), OpenResults::Opened);
    editor.setChange("A", "99");
    editor.prompts->buttons << answer;
    editor.prompts->fileNames << QString(); // cancels the Open dialog if it comes

    if (flow == "new")
        editor.tryNewFile();
    else if (flow == "open")
        editor.showOpenFileDialog();
    else
        editor.quit();

    const ScriptedPrompts::Asked &confirm = editor.prompts->asked.first();
    QCOMPARE(confirm.title, QString("Confirm"));
    QCOMPARE(confirm.buttons, int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));
    // The question names only the file name, not the full path.
    QCOMPARE(confirm.text, "There are unsaved changes to bound.preset.\n\n" + question);
    QCOMPARE(parameters(bound).first(), saved ? QString("A=99") : QString("A=1"));
    // After No the change is still pending, because the next step is a stub here (a counter or a
    // cancelled dialog) that does not replace the document.
    QCOMPARE(editor.changes().isEmpty(), saved);
    // How going on is measured: a new-file dialog for new, an exit for exit, and an open dialog
    // asked for open.
    const int wentOn = flow == "new" ? editor.newDialogShown
        : flow == "exit"             ? editor.exits
                                     : int(editor.prompts->kinds().contains("open"));
    QCOMPARE(wentOn, goesOn ? 1 : 0);
}

void TestDocument::yesOnNewDocumentRunsSaveAs()
{
    // An unsaved new document has no file to save to, so Yes leads to Save As. Cancelling that
    // stops the exit and keeps the change.
    TestEditor editor;
    QVERIFY(editor.newFile(m_template));
    editor.setChange("A", "5");
    editor.prompts->buttons << QMessageBox::Yes;
    editor.prompts->fileNames << QString(); // cancel Save As
    editor.quit();
    QCOMPARE(editor.prompts->kinds(), QStringList({"message", "save"}));
    QVERIFY(editor.prompts->asked.first().text.startsWith("There are unsaved changes to your file."));
    QCOMPARE(editor.exits, 0);
    QCOMPARE(editor.changes().size(), 1);
}

void TestDocument::openRetriesAfterFailureAndCancel()
{
    // Queued answers: No to the unsaved-changes question, then a text file and a missing file,
    // which each fail and take an Ok, then an empty name that ends the loop. Each failure brings
    // the open dialog back, and the earlier document and its change survive, despite the No.
    const QString good = path("good.preset");
    QVERIFY(QFile::copy(m_plain, good));
    const QString text = path("text.preset");
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a database\n");
    f.close();

    TestEditor editor;
    QCOMPARE(editor.openFile(good, false), OpenResults::Opened);
    editor.setChange("A", "8");
    editor.prompts->buttons << QMessageBox::No << QMessageBox::Ok << QMessageBox::Ok;
    editor.prompts->fileNames << text << path("missing.preset") << QString();
    LogCapture log;
    editor.prepareResult = OpenResults::Opened;
    editor.showOpenFileDialog();
    QCOMPARE(editor.prompts->kinds(), QStringList({"message", "open", "message", "open", "message", "open"}));
    QVERIFY(editor.prompts->allAnswered());
    QVERIFY(log.contains("ERROR", QString("An error occurred while trying to open file [%1].").arg(text)));
    QVERIFY(editor.prompts->texts("message")[1].startsWith("An error occurred while opening the file."));
    // The previous document is intact, its pending change too.
    QCOMPARE(editor.fileName(), good);
    QCOMPARE(editor.changes().value("A"), QString("8"));

    // A cancelled choice inside the open asks for another file without an error.
    TestEditor cancelling;
    // A cancelled open brings the dialog back with no message, and nothing becomes bound.
    cancelling.prepareResult = OpenResults::Cancelled;
    cancelling.prompts->fileNames << good << QString();
    cancelling.showOpenFileDialog();
    QCOMPARE(cancelling.prompts->kinds(), QStringList({"open", "open"}));
    QVERIFY(cancelling.fileName().isEmpty());
    QCOMPARE(cancelling.prompts->asked.first().title, QString("Open"));
}

void TestDocument::openExternally()
{
    const QString good = path("external.preset");
    QVERIFY(QFile::copy(m_plain, good));
    // An external open of a good file asks nothing.
    TestEditor editor;
    editor.openFileExternally(good);
    QCOMPARE(editor.prompts->dismissed, 0);
    QCOMPARE(editor.fileName(), good);
    QVERIFY(editor.prompts->asked.isEmpty());

    LogCapture log;
    // Version 5 is m_plain's version, so this second open of the same file fails in prepareOpen.
    // The failure is logged with "externally" and shown in an Error box.
    editor.rejectVersion = 5;
    editor.prompts->buttons << QMessageBox::Ok;
    editor.openFileExternally(path("external.preset"));
    QVERIFY(log.contains("ERROR", QString("An error occurred while trying to open file [%1] externally.").arg(good)));
    QCOMPARE(editor.prompts->asked.last().title, QString("Error"));

    // A cancelled external open shows one message and leaves the editor unbound.
    TestEditor cancelling;
    cancelling.prepareResult = OpenResults::Cancelled;
    cancelling.prompts->buttons << QMessageBox::Ok;
    cancelling.openFileExternally(good);
    QCOMPARE(cancelling.prompts->kinds(), QStringList({"message"}));
    QVERIFY(cancelling.fileName().isEmpty());
}

void TestDocument::openExternallyAsksBeforeDiscarding()
{
    const QString first = path("first.preset");
    const QString second = path("second.preset");
    QVERIFY(QFile::copy(m_plain, first));
    QVERIFY(QFile::copy(m_plain, second));
    // Cancel keeps the first file and its change; Yes saves the first file, which the check on A =
    // 11 confirms, then opens the second.
    TestEditor editor;
    QCOMPARE(editor.openFile(first, false), OpenResults::Opened);
    editor.setChange("A", "11");
    editor.prompts->buttons << QMessageBox::Cancel;
    editor.openFileExternally(second);
    QCOMPARE(editor.fileName(), first);
    QCOMPARE(editor.changes().value("A"), QString("11"));
    editor.prompts->buttons << QMessageBox::Yes;
    editor.openFileExternally(second);
    QCOMPARE(editor.fileName(), second);
    QCOMPARE(parameters(first).first(), QString("A=11"));
}

void TestDocument::newFromMissingTemplateFails()
{
    // The error is both logged and shown, and the shown message points to a download; the editor
    // stays uninitialised.
    TestEditor editor;
    const QString missing = path("templates/Missing.preset");
    editor.prompts->buttons << QMessageBox::Ok;
    LogCapture log;
    QVERIFY(!editor.newFile(missing));
    QVERIFY(log.contains("ERROR", "An error occurred while trying to create a new file from [" + missing + "]."));
    QVERIFY(editor.templateName().isEmpty());
    QVERIFY(!editor.isInitialized());
    QVERIFY(editor.prompts->texts("message").first().contains("Please download the latest version of the VEK Test at"));
}

void TestDocument::closeEventRunsExit()
{
    // The close event is ignored and handled as Exit instead. With nothing pending,
    // exitApplication is called at once; with a change pending and Cancel answered, it is not
    // called again.
    TestEditor editor;
    QCloseEvent event;
    QCoreApplication::sendEvent(&editor, &event);
    QVERIFY(!event.isAccepted());
    QCOMPARE(editor.exits, 1);

    QVERIFY(editor.newFile(m_template));
    editor.setChange("A", "1");
    editor.prompts->buttons << QMessageBox::Cancel;
    QCloseEvent cancelled;
    QCoreApplication::sendEvent(&editor, &cancelled);
    QCOMPARE(editor.exits, 1);
}

void TestDocument::exitNoQuitsAtOnce()
{
    // The production message box: quitting closes the window, which must not ask again.
    TestEditor editor(false);
    editor.realExit = true;
    const QString bound = path("exit.preset");
    QVERIFY(QFile::copy(m_plain, bound));
    QCOMPARE(editor.openFile(bound, false), OpenResults::Opened);
    editor.setChange("A", "99");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));

    QStringList asked;
    QTimer answer;
    answer.setInterval(20);
    connect(&answer, &QTimer::timeout, &editor, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        asked << box->text();
        // Only the first question gets No; a second one would be cancelled.
        box->button(asked.size() == 1 ? QMessageBox::No : QMessageBox::Cancel)->click();
    });
    answer.start();
    QTimer::singleShot(0, &editor, &TestEditor::quit);
    // A stuck loop ends the test instead of hanging it.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(2); });
    QCOMPARE(QCoreApplication::exec(), 0);
    // Exactly one question, one exit, a hidden window, and A still 1 in the file, because No saved
    // nothing.
    QCOMPARE(asked,
        QStringList {"There are unsaved changes to exit.preset.\n\nDo you wish to save your changes before exiting?"});
    QCOMPARE(editor.exits, 1);
    QVERIFY(!editor.isVisible());
    QCOMPARE(parameters(bound).first(), QString("A=1"));
}

void TestDocument::aboutAndInstructions()
{
    TestEditor editor;
    // One Ok is queued for each of the two dialogs.
    editor.prompts->buttons << QMessageBox::Ok << QMessageBox::Ok;
    editor.showAboutDialog();
    editor.showInstructionsDialog();
    QCOMPARE(editor.prompts->asked[0].title, QString("About"));
    // The About text, from its second line on, must be an empty line followed by the version line.
    QCOMPARE(editor.prompts->asked[0].text.section('\n', 1), QString("\nVersion 0.0.0"));
    QCOMPARE(editor.prompts->asked[1].title, QString("Instructions"));
    const QString text = editor.instructions();
    QVERIFY(text.startsWith("In order to use this preset file in a VEK camera:\n\n1) Save this file"));
    QVERIFY(
        text.endsWith("transfer it onto the camera.\n\n4) You can choose to apply it right away or at another time."));
    // Instructions must use bare '\n' line ends, and the dialog must show exactly the text
    // instructions() returns.
    QVERIFY(!text.contains('\r'));
    QCOMPARE(editor.prompts->asked[1].text, text);
}

void TestDocument::saveAsOntoBoundFileWritesInPlace()
{
    const QString bound = path("inplace.preset");
    QVERIFY(QFile::copy(m_plain, bound));
    TestEditor editor;
    QCOMPARE(editor.openFile(bound, false), OpenResults::Opened);
    editor.setChange("A", "12");
    // The same file, reached through another spelling of its path.
    editor.prompts->fileNames << m_dir.path() + "/./inplace.preset";
    QVERIFY(editor.saveFileAs());
    QCOMPARE(parameters(bound), QStringList({"A=12", "B=text"}));
    QCOMPARE(editor.fileName(), bound);
    QVERIFY(editor.changes().isEmpty());
}

void TestDocument::saveAsOntoTemplateIsRefused()
{
    const QByteArray templateBytes = readFile(m_template);
    TestEditor editor;
    QVERIFY(editor.newFile(m_template));
    editor.setChange("A", "13");
    // Choosing the template as the target is refused with a message and the dialog comes back; the
    // empty name then cancels it. The template keeps its bytes and the document stays new.
    editor.prompts->fileNames << m_template << QString();
    editor.prompts->buttons << QMessageBox::Ok;
    QVERIFY(!editor.saveFileAs());
    QCOMPARE(editor.prompts->kinds(), QStringList({"save", "message", "save"}));
    QCOMPARE(readFile(m_template), templateBytes);
    QCOMPARE(editor.templateName(), m_template);
    QCOMPARE(editor.changes().value("A"), QString("13"));
}

void TestDocument::saveAsFailureKeepsEverything()
{
    const QString bound = path("stay.preset");
    QVERIFY(QFile::copy(m_plain, bound));
    TestEditor editor;
    QCOMPARE(editor.openFile(bound, false), OpenResults::Opened);
    editor.setChange("A", "14");
    // The folder does not exist, so the copy cannot be made. Exactly one error is logged, and the
    // editor keeps its bound, working file, its change and its starred title.
    editor.prompts->fileNames << path("no-such-folder/x.preset");
    editor.prompts->buttons << QMessageBox::Ok;
    LogCapture log;
    QVERIFY(!editor.saveFileAs());
    QCOMPARE(log.messages("ERROR").size(), 1);
    QCOMPARE(editor.prompts->asked.last().title, QString("Error"));
    QCOMPARE(editor.fileName(), bound);
    QVERIFY(editor.preset() && editor.preset()->isOpen());
    QCOMPARE(editor.changes().value("A"), QString("14"));
    QCOMPARE(editor.windowTitle(), "*" + bound + " - " + title);
    // The bound file still works.
    QVERIFY(editor.saveFile());
    QCOMPARE(parameters(bound).first(), QString("A=14"));
}

void TestDocument::saveAsSourceVanished()
{
    // The template is removed after New, so Save As has no source. The log must name the vanished
    // file, and no target may be created.
    const QString templ = path("vanishing.preset");
    QVERIFY(QFile::copy(m_template, templ));
    TestEditor editor;
    QVERIFY(editor.newFile(templ));
    editor.setChange("A", "15");
    QVERIFY(QFile::remove(templ));
    editor.prompts->fileNames << path("target.preset");
    editor.prompts->buttons << QMessageBox::Ok;
    LogCapture log;
    QVERIFY(!editor.saveFileAs());
    QVERIFY(log.contains(
        "ERROR", "An error occurred while trying to do a Save As. The file [" + templ + "] does not exist."));
    QVERIFY(editor.prompts->texts("message").first().startsWith("An error occurred. Try saving again"));
    QVERIFY(!QFile::exists(path("target.preset")));
    QCOMPARE(editor.changes().size(), 1);
}

void TestDocument::failedSaveRollsBackAndKeepsChanges()
{
    // A trigger makes the insert of one name fail, as a real statement failure would.
    const QString bound = path("trigger.preset");
    // The trigger aborts any insert of the name BAD, so the save fails on that row after A has
    // already been written.
    QVERIFY(TestSupport::buildPreset(presetSql(16,
                                         "CREATE TRIGGER no_bad BEFORE INSERT ON parameters "
                                         "WHEN NEW.name = 'BAD' BEGIN SELECT RAISE(ABORT, 'refused'); END;\n"
                                         "CREATE TABLE info_backup (version);\n"),
        bound));
    TestEditor editor;
    QCOMPARE(editor.openFile(bound, false), OpenResults::Opened);
    editor.setChange("A", "16");
    editor.setChange("BAD", "x");
    // Queued buttons: Ok for the first save error, Yes to the exit question, and Ok for the error
    // of the save that Yes starts.
    editor.prompts->buttons << QMessageBox::Ok << QMessageBox::Yes << QMessageBox::Ok;
    QVERIFY(!editor.saveFile());
    QCOMPARE(editor.prompts->asked.last().title, QString("Error"));
    // The rollback covers the whole save: A is back to 1 and info_backup is still there, since
    // dropping it belongs to the same save.
    QCOMPARE(parameters(bound), QStringList({"A=1", "B=text"}));
    QVERIFY(tableExists(bound, "info_backup"));
    QCOMPARE(editor.changes().size(), 2);
    QVERIFY(editor.windowTitle().startsWith("*"));

    // Yes in the Exit prompt with a failing save does not exit.
    editor.quit();
    QCOMPARE(editor.exits, 0);
    QCOMPARE(editor.changes().size(), 2);

    // The failed save left no transaction open on the bound file: without the
    // failing change, the same connection saves the rest.
    editor.undoStack()->undo();
    QVERIFY(editor.changes().isEmpty());
    editor.setChange("A", "16");
    QVERIFY(editor.saveFile());
    QCOMPARE(parameters(bound), QStringList({"A=16", "B=text"}));
    QVERIFY(!tableExists(bound, "info_backup"));
}

void TestDocument::diskFullAtEveryWrite_data()
{
    // Each row runs the whole loop once, with Save or with Save As.
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("Save") << false;
    QTest::newRow("Save As") << true;
}

void TestDocument::diskFullAtEveryWrite()
{
    QFETCH(bool, saveAs);
    const QString bound = path("full.preset");
    const QString target = path("full-copy.preset");
    const QStringList saved = {"A=18", "B=text", "Z=new row"};

    // Count the writes of a save that succeeds, then fail each of them in turn.
    int writes = 0;
    // The first pass (failAt 0) injects no fault and only counts the writes of a save that
    // succeeds. Each later pass fails write number failAt, up to that count; if a successful save
    // makes 5 writes, passes 1 to 5 each fail a different one.
    for (int failAt = 0; failAt == 0 || failAt <= writes; ++failAt) {
        // Each pass starts from a fresh copy of the template, with no target.
        QFile::remove(bound);
        QFile::remove(target);
        QVERIFY(QFile::copy(m_template, bound));
        const QStringList before = parameters(bound);
        bool reported = false;
        bool injected = false;
        {
            TestEditor editor;
            QCOMPARE(editor.openFile(bound, false), OpenResults::Opened);
            editor.setChange("A", "18");
            editor.setChange("Z", "new row");
            editor.prompts->buttons << QMessageBox::Ok;
            // Two names: one for the Save As that may fail and one for the retry. A plain Save
            // never uses them.
            editor.prompts->fileNames << target << target;
            FaultVfs::Plan plan;
            plan.diskFullAt = failAt;
            FaultVfs::setPlan(plan);
            reported = saveAs ? editor.saveFileAs() : editor.saveFile();
            injected = FaultVfs::injected();
            if (failAt == 0)
                writes = FaultVfs::writes();
            FaultVfs::setPlan({});
            QVERIFY(writes > 0);
            // A pass whose save still succeeds must not have had its fault injected. Such a pass
            // skips the rest, including the check that Save As left the bound file alone.
            if (reported) {
                QVERIFY2(!injected, qPrintable(QString("write %1 failed, yet the save succeeded").arg(failAt)));
                QVERIFY(editor.changes().isEmpty());
                continue;
            }
            // A failed save must have been caused by the injected fault. It shows an Error box,
            // keeps both changes and the bound file, creates no target, and leaves no hidden
            // temporaries behind.
            QVERIFY(injected);
            QCOMPARE(editor.prompts->asked.last().title, QString("Error"));
            QCOMPARE(editor.changes().size(), 2);
            QCOMPARE(editor.fileName(), bound);
            QVERIFY(!QFile::exists(target));
            const QStringList leftovers = QDir(m_dir.path()).entryList({".*"}, QDir::Files | QDir::Hidden);
            QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(", ")));
            // Once there is room again, saving again writes everything.
            QVERIFY(saveAs ? editor.saveFileAs() : editor.saveFile());
            QCOMPARE(parameters(saveAs ? target : bound), saved);
        }
        // Save As must never write to the file it copied from.
        if (saveAs)
            QCOMPARE(parameters(bound), before);
    }
    // The last pass must end with all three rows saved.
    QCOMPARE(parameters(saveAs ? target : bound), saved);
}

void TestDocument::valuesWithQuotesRoundTrip()
{
    TestEditor editor;
    QVERIFY(editor.newFile(m_template));
    // Quotes and SQL keywords in a value must come back intact, since every value is bound.
    const QString tricky = "it's a \"quote\"'); DROP TABLE parameters; --";
    editor.setChange("Q", tricky);
    editor.setChange("N", "-12");
    editor.prompts->fileNames << path("quotes.preset");
    QVERIFY(editor.saveFile());
    QCOMPARE(parameters(path("quotes.preset")), QStringList({"A=1", "B=text", "N=-12", "Q=" + tricky}));
    // A numeric text such as "-12" must be stored with the SQLite type integer, not as text.
    Database db(path("quotes.preset"), true, Database::OpenMode::ReadOnly);
    QVERIFY(db.executeQuery("SELECT typeof(value) FROM parameters WHERE name = 'N'"));
    QCOMPARE(db.itemAt(0, 0), QString("integer"));
}

void TestDocument::saveAsSourceWithUnexpectedEncryption_data()
{
    // Each row gives a source whose encryption differs from what its version has elsewhere in
    // these tests (m_template is an encrypted version 16, m_plain a plain version 5).
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("plain file of version 16") << 16 << false;
    QTest::newRow("encrypted file of version 5") << 5 << true;
}

void TestDocument::saveAsSourceWithUnexpectedEncryption()
{
    QFETCH(int, version);
    QFETCH(bool, encrypted);
    const QString source = path("odd.preset");
    {
        // Built straight through Database with the row's encryption flag, so the file's header is
        // in the clear only when it is plain.
        Database db(source, encrypted, Database::OpenMode::ReadWriteCreate);
        QVERIFY(db.isOpen());
        QVERIFY(db.executeQueries(presetSql(version)));
    }
    QCOMPARE(readFile(source).startsWith("SQLite format 3"), !encrypted);
    TestEditor editor;
    QCOMPARE(editor.openFile(source, false), OpenResults::Opened);
    editor.setChange("A", "17");
    editor.prompts->fileNames << path("odd-copy.preset");
    QVERIFY(editor.saveFileAs());
    QCOMPARE(parameters(path("odd-copy.preset")), QStringList({"A=17", "B=text"}));
    QVERIFY(editor.changes().isEmpty());
}

void TestDocument::staleJournalBesideSaveAsTarget()
{
    // Another database caught in the middle of a write leaves its hot journal
    // under the name the user then saves to.
    const QString target = path("stale.preset");
    const QString other = path("other.preset");
    QVERIFY(TestSupport::buildPreset(presetSql(5), other));
    {
        Database db(other, false, Database::OpenMode::ReadWrite);
        QVERIFY(db.isOpen());
        QVERIFY(db.executeQueries("PRAGMA synchronous=OFF; BEGIN IMMEDIATE; "
                                  "UPDATE parameters SET value = 'rolled back'; "
                                  "CREATE TABLE filler(x); INSERT INTO filler VALUES(zeroblob(20000));"));
        const QByteArray journal = readFile(other + "-journal");
        QVERIFY(journal.size() > 512);
        QVERIFY(TestSupport::writeFile(target + "-journal", journal));
    }

    // Saving to the target must neither play that journal back nor leave it behind; the result
    // must pass SQLite's integrity check.
    TestEditor editor;
    QVERIFY(editor.newFile(m_template));
    editor.setChange("A", "19");
    editor.prompts->fileNames << target;
    QVERIFY(editor.saveFileAs());
    QVERIFY(!QFile::exists(target + "-journal"));
    QCOMPARE(parameters(target), QStringList({"A=19", "B=text"}));
    Database saved(target, true, Database::OpenMode::ReadOnly);
    QVERIFY(saved.executeQuery("SELECT * FROM pragma_integrity_check"));
    QCOMPARE(saved.itemAt(0, 0), QString("ok"));
}

void TestDocument::externalOpenWhileAsking_data()
{
    // Rows: whether the first question is the exit question or the start dialog; whether the
    // handed file exists; and the titles of the boxes that follow the first, in order.
    QTest::addColumn<bool>("duringExit");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QStringList>("boxes"); // titles of the boxes after the first one, in order
    QTest::newRow("start dialog, missing file") << false << false << QStringList {"Error"};
    QTest::newRow("start dialog, good file") << false << true << QStringList {};
    QTest::newRow("exit question, good file") << true << true << QStringList {"Confirm"};
}

// The driver never answers the first box. The first time it sees the box visible, it hands over
// the file from inside that nested loop, so the external open itself has to end the first
// question. Any later box is recorded and answered: No for Confirm, Ok otherwise. The exit must
// never happen, and nothing may log a recursive call.
void TestDocument::externalOpenWhileAsking()
{
    QFETCH(bool, duringExit);
    QFETCH(bool, fileExists);
    QFETCH(QStringList, boxes);
    const QString handed = path(fileExists ? "handed.preset" : "missing.preset");
    if (fileExists)
        QVERIFY(QFile::copy(m_plain, handed));

    // The production prompts, so the question really runs in a nested event loop.
    TestEditor editor(false);
    if (duringExit) {
        QVERIFY(editor.newFile(m_template));
        editor.setChange("A", "20");
    }
    QMessageBox *box = editor.messageBox();
    QStringList seen;
    bool handedOver = false;
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, &editor, [&] {
        if (!box->isVisible())
            return;
        if (!handedOver) {
            // The desktop hands over a file while the first question is showing.
            handedOver = true;
            editor.openFileExternally(handed);
            return;
        }
        seen << box->windowTitle();
        // Confirm: No (discard the pending change); anything else: OK.
        box->done(box->windowTitle() == "Confirm" ? QMessageBox::No : QMessageBox::Ok);
    });
    driver.start();
    LogCapture log;
    if (duringExit)
        editor.quit();
    else
        editor.initialStart();
    QVERIFY(handedOver);
    // Waits until the good file is bound or enough boxes were seen, then 100 ms more, so that any
    // box beyond the expected ones is also recorded.
    QTRY_VERIFY(fileExists ? !editor.fileName().isEmpty() : seen.size() >= boxes.size());
    QTest::qWait(100);
    driver.stop();

    QCOMPARE(seen, boxes);
    QCOMPARE(editor.exits, 0);
    QCOMPARE(editor.fileName(), fileExists ? handed : QString());
    if (!fileExists) {
        QVERIFY(
            log.contains("ERROR", QString("An error occurred while trying to open file [%1] externally.").arg(handed)));
        QVERIFY(box->text().startsWith("An error occurred while opening the file."));
    }
    for (const QString &line : log.lines())
        QVERIFY2(!line.contains("Recursive call"), qPrintable(line));
}

void TestDocument::fileDialogStartsInExistingFolder_data()
{
    // The asked folder is relative to the test folder. The dialog must show the nearest folder
    // that exists: "cards/gone/deeper" shows cards, and "Desktop", which is missing, shows the
    // test folder itself.
    QTest::addColumn<QString>("asked"); // relative to the test folder
    QTest::addColumn<QString>("shown");
    QTest::newRow("existing folder") << "cards"
                                     << "cards";
    QTest::newRow("missing folder") << "Desktop"
                                    << "";
    QTest::newRow("missing folders below an existing one") << "cards/gone/deeper"
                                                           << "cards";
}

void TestDocument::fileDialogStartsInExistingFolder()
{
    QFETCH(QString, asked);
    QFETCH(QString, shown);
    QVERIFY(QDir(m_dir.path()).mkpath("cards"));
    const QString expected = QDir::cleanPath(shown.isEmpty() ? m_dir.path() : path(shown));

    // Real DialogPrompts with real file dialogs. The driver records the folder and the name field
    // of any visible dialog, then rejects it, so both calls return an empty name and must have
    // offered no name.
    QWidget window;
    QMessageBox box(&window);
    DialogPrompts prompts(&window, &box);
    QString seenFolder;
    QString seenName; // what the dialog offers as the file name
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, &window, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            if (dialog && dialog->isVisible()) {
                seenFolder = dialog->directory().absolutePath();
                const auto *nameEdit = dialog->findChild<QLineEdit *>("fileNameEdit");
                seenName = nameEdit ? nameEdit->text() : QString("no name field");
                dialog->reject();
            }
        }
    });
    driver.start();
    QCOMPARE(prompts.openFileName("Open", path(asked), "*.preset"), QString());
    QCOMPARE(QDir::cleanPath(seenFolder), expected);
    QCOMPARE(seenName, QString());
    seenFolder.clear();
    QCOMPARE(prompts.saveFileName("Save", path(asked), "*.preset"), QString());
    QCOMPARE(QDir::cleanPath(seenFolder), expected);
    QCOMPARE(seenName, QString());
}

void TestDocument::saveDialogAddsExtensionAndOffersName()
{
    // The driver records the offered name, types "Day 1" and accepts. The first call offers
    // nothing; the second passes path("Day 1") and offers "Day 1". Both results gain ".preset".
    QWidget window;
    QMessageBox box(&window);
    DialogPrompts prompts(&window, &box);
    QStringList offered;
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, &window, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        auto *nameEdit = dialog->findChild<QLineEdit *>("fileNameEdit");
        offered << nameEdit->text();
        nameEdit->setText("Day 1");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    driver.start();
    const QString filter = "Presets (*.preset)";
    QCOMPARE(prompts.saveFileName("Save", m_dir.path(), filter), path("Day 1.preset"));
    QCOMPARE(prompts.saveFileName("Save", m_dir.path(), filter, path("Day 1")), path("Day 1.preset"));
    QCOMPARE(offered, (QStringList {"", "Day 1"}));
}

void TestDocument::undoAroundSaves()
{
    // A trigger refuses one name, so that a save can fail.
    const QString bound = path("undo.preset");
    // The trigger refuses the name BAD, so a save can be made to fail.
    QVERIFY(TestSupport::buildPreset(presetSql(16,
                                         "CREATE TRIGGER no_bad BEFORE INSERT ON parameters "
                                         "WHEN NEW.name = 'BAD' BEGIN SELECT RAISE(ABORT, 'refused'); END;\n"),
        bound));
    TestEditor editor;
    QCOMPARE(editor.openFile(bound, false), OpenResults::Opened);
    using Changes = QMap<QString, QString>;

    // The reports of one turn of the event loop are one step.
    editor.setChange("A", "2");
    editor.setChange("B", "two");
    QCoreApplication::processEvents();
    editor.setChange("A", "3");
    QCoreApplication::processEvents();
    QCOMPARE(editor.undoStack()->count(), 2);
    QCOMPARE(editor.undoAction()->text(), QString("&Undo A"));
    editor.undoAction()->trigger();
    QCOMPARE(editor.changes(), (Changes {{"A", "2"}, {"B", "two"}}));
    QCOMPARE(editor.undoAction()->text(), QString("&Undo A and 1 more"));
    editor.redoAction()->trigger();

    // A failed save leaves the steps as they were.
    editor.setChange("BAD", "x");
    QCoreApplication::processEvents();
    editor.prompts->buttons << QMessageBox::Ok;
    QVERIFY(!editor.saveFile());
    QVERIFY(!editor.undoStack()->isClean());
    editor.undoAction()->trigger();
    QCOMPARE(editor.changes(), (Changes {{"A", "3"}, {"B", "two"}}));

    // Saved, the steps stay; undone past the save, the old values are changes that
    // write them back, and the document is saved again where the file matches.
    QVERIFY(editor.saveFile());
    QVERIFY(editor.undoStack()->isClean());
    QCOMPARE(editor.undoStack()->count(), 3);
    editor.undoAction()->trigger();
    QCOMPARE(editor.changes(), (Changes {{"A", "2"}}));
    editor.undoAction()->trigger();
    QCOMPARE(editor.changes(), (Changes {{"A", "1"}, {"B", "text"}}));
    QVERIFY(editor.windowTitle().startsWith("*"));
    QVERIFY(editor.saveFile());
    QCOMPARE(parameters(bound), QStringList({"A=1", "B=text"}));
    editor.redoAction()->trigger();
    editor.redoAction()->trigger();
    QCOMPARE(editor.changes(), (Changes {{"A", "3"}, {"B", "two"}}));
    editor.undoAction()->trigger();
    editor.undoAction()->trigger();
    QVERIFY(editor.changes().isEmpty());
    QVERIFY(!editor.windowTitle().startsWith("*"));

    // Open empties the stack.
    editor.setChange("A", "4");
    QCOMPARE(editor.openFile(bound, false), OpenResults::Opened);
    QCOMPARE(editor.undoStack()->count(), 0);
    QVERIFY(!editor.undoAction()->isEnabled());
}

void TestDocument::nothingPendingAfterNewAndOpen_data()
{
    QTest::addColumn<bool>("isTemplate");
    QTest::newRow("New") << true;
    QTest::newRow("Open") << false;
}

void TestDocument::nothingPendingAfterNewAndOpen()
{
    // presentDocument reports A = 2 and B = "", which differ from the file, yet none of it may be
    // pending and no undo step may exist.
    QFETCH(bool, isTemplate);
    const QString bound = path("present.preset");
    QVERIFY(QFile::copy(m_plain, bound));
    TestEditor editor;
    editor.reportWhenShown = {{"A", "2"}, {"B", ""}};
    QCOMPARE(editor.openFile(isTemplate ? m_template : bound, isTemplate), OpenResults::Opened);
    QVERIFY(editor.changes().isEmpty());
    QVERIFY(!editor.windowTitle().startsWith("*"));
    QCOMPARE(editor.undoStack()->count(), 0);
    QVERIFY(!editor.undoAction()->isEnabled());

    // One edit, then Save: exactly that row changes.
    editor.setChange("C", "3");
    QCOMPARE(editor.changes(), (QMap<QString, QString> {{"C", "3"}}));
    editor.prompts->fileNames << bound;
    if (isTemplate)
        QFile::remove(bound);
    QVERIFY(editor.saveFile());
    QCOMPARE(parameters(bound), (QStringList {"A=1", "B=text", "C=3"}));
}

void TestDocument::openRefusesWhatCannotBeKept_data()
{
    // Each kind builds a different unusable file, and cause is text the message's details must
    // contain, in any case.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    QTest::newRow("FIFO") << "fifo"
                          << "not a regular file";
    QTest::newRow("missing") << "missing"
                             << "not found";
    QTest::newRow("text file") << "text"
                               << "not a preset";
    QTest::newRow("no parameters table") << "no-parameters"
                                         << "no table of settings";
    QTest::newRow("parameters is a view") << "view"
                                          << "no table of settings";
    QTest::newRow("damaged root page of parameters") << "root-page"
                                                     << "damaged";
    QTest::newRow("write version in byte 18") << "byte-18"
                                              << "must not be written";
    QTest::newRow("last byte cut") << "truncated"
                                   << "damaged";
}

// Files that open but could never keep an edit, or show wrong values, are refused
// with the file's name and the cause, and are left as they were.
void TestDocument::openRefusesWhatCannotBeKept()
{
    // manyRows inserts P1 to P400 so that the parameters table spans several pages. Each file must
    // be refused with an Error message whose details name the native path and the cause; the
    // editor stays uninitialised and the file keeps its bytes.
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    const QString file = path("refused.preset");
    QFile::remove(file);
    const QString manyRows = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                             "INSERT INTO parameters SELECT 'P' || i, i FROM n;\n";
    if (kind == "fifo") {
#ifdef Q_OS_WIN
        QSKIP("no FIFOs here");
#else
        // A FIFO's bytes are never read, since reading it would block.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);
#endif
    } else if (kind == "text") {
        QVERIFY(TestSupport::writeFile(file, "not a database\n"));
    } else if (kind == "no-parameters") {
        QVERIFY(TestSupport::buildPreset("CREATE TABLE info (version INTEGER); INSERT INTO info VALUES (16);", file));
    } else if (kind == "view") {
        QVERIFY(TestSupport::buildPreset("CREATE TABLE info (version INTEGER); INSERT INTO info VALUES (16);"
                                         "CREATE TABLE p (name, value); CREATE VIEW parameters AS SELECT * FROM p;",
            file));
    } else if (kind == "root-page") {
        QVERIFY(TestSupport::buildPreset(presetSql(5, manyRows), file));
        int root = 0, pageSize = 0;
        {
            Database db(file, false, Database::OpenMode::ReadOnly);
            QVERIFY(db.executeQuery("SELECT rootpage, page_size FROM sqlite_master, pragma_page_size "
                                    "WHERE name = 'parameters'"));
            root = db.itemAt(0, 0).toInt();
            pageSize = db.itemAt(0, 1).toInt();
        }
        QVERIFY(root > 1);
        // Page n starts at offset (n - 1) * pageSize; with root 3 and 4096-byte pages, 8 bytes of
        // 0xFF overwrite the start of the page at offset 8192.
        QVERIFY(patchFile(file, qint64(root - 1) * pageSize, QByteArray(8, '\xff')));
    } else if (kind == "byte-18") {
        QVERIFY(TestSupport::buildPreset(presetSql(5), file));
        // Offset 18 of the header is the write version the row's name refers to.
        QVERIFY(patchFile(file, 18, QByteArray(1, '\x03')));
    } else if (kind == "truncated") {
        QVERIFY(TestSupport::buildPreset(presetSql(16, manyRows), file));
        // The last byte of an encrypted file with many rows is cut off.
        QVERIFY(QFile::resize(file, QFileInfo(file).size() - 1));
    }
    const QByteArray before = kind == "fifo" ? QByteArray() : readFile(file);

    TestEditor editor;
    editor.prompts->fileNames << file << QString();
    editor.prompts->buttons << QMessageBox::Ok;
    editor.showOpenFileDialog();
    QCOMPARE(editor.prompts->kinds(), QStringList({"open", "message", "open"}));
    const ScriptedPrompts::Asked &box = editor.prompts->asked.at(1);
    QVERIFY(box.text.startsWith("An error occurred while opening the file."));
    QVERIFY2(box.informativeText.contains(QDir::toNativeSeparators(file)), qPrintable(box.informativeText));
    QVERIFY2(box.informativeText.contains(cause, Qt::CaseInsensitive), qPrintable(box.informativeText));
    QVERIFY(editor.fileName().isEmpty());
    QVERIFY(!editor.isInitialized());
    if (kind != "fifo")
        QCOMPARE(readFile(file), before);
    QFile::remove(file);
}

void TestDocument::hotJournalBesidePreset_data()
{
    QTest::addColumn<bool>("foreign");
    QTest::newRow("journal of a killed save") << false;
    QTest::newRow("journal of another preset") << true;
}

// A journal beside a preset is played back only when that makes a sound preset.
void TestDocument::hotJournalBesidePreset()
{
    // With a cache of one page, changed pages reach the file before the commit. The file's bytes
    // and its journal are copied mid-transaction, and then it is rolled back. Without foreign, the
    // preset is replaced by its mid-write bytes with its own journal beside it. With foreign,
    // another preset's journal is put beside the untouched preset.
    QFETCH(bool, foreign);
    const QString preset = path("journalled.preset");
    const QString other = path("other-card.preset");
    QVERIFY(TestSupport::buildPreset(presetSql(16), preset));
    QVERIFY(TestSupport::buildPreset(
        presetSql(16, "CREATE TABLE filler (x); INSERT INTO filler VALUES (zeroblob(20000));"), other));
    const QStringList original = parameters(preset);

    // A write caught after its changed pages reached the file.
    const QString written = foreign ? other : preset;
    QByteArray midWrite, journal;
    {
        Database db(written, true, Database::OpenMode::ReadWrite);
        // A small cache spills the changed pages into the file before the commit.
        QVERIFY(db.executeQueries("PRAGMA synchronous=OFF; PRAGMA cache_size=1; BEGIN; "
                                  "UPDATE parameters SET value = hex(randomblob(40)); "
                                  "CREATE TABLE spill (x); INSERT INTO spill VALUES (randomblob(200000));"));
        midWrite = readFile(written);
        journal = readFile(written + "-journal");
        QVERIFY(db.executeQueries("ROLLBACK;"));
    }
    QVERIFY(!journal.isEmpty());
    // For its own journal, the mid-write bytes must really differ, or playback would prove
    // nothing.
    QVERIFY(foreign || midWrite != readFile(preset));
    if (!foreign)
        QVERIFY(TestSupport::writeFile(preset, midWrite));
    QVERIFY(TestSupport::writeFile(preset + "-journal", journal));

    // Its own journal is played back without asking. A foreign journal is set aside under
    // "-journal.unused", and a message says so. Either way the parameters are the original ones
    // and the file can be saved.
    TestEditor editor;
    if (foreign)
        editor.prompts->buttons << QMessageBox::Ok;
    QCOMPARE(editor.openFile(preset, false), OpenResults::Opened);
    QCOMPARE(editor.prompts->kinds(), foreign ? QStringList {"message"} : QStringList {});
    if (foreign)
        QVERIFY(editor.prompts->asked.first().text.contains("journalled.preset-journal.unused"));
    QCOMPARE(parameters(preset), original);
    QCOMPARE(editor.shown.size(), 2);
    QVERIFY(!QFile::exists(preset + "-journal"));
    QCOMPARE(QFile::exists(preset + "-journal.unused"), foreign);
    editor.setChange("A", "20");
    QVERIFY(editor.saveFile());
    QCOMPARE(parameters(preset), QStringList({"A=20", "B=text"}));
    QFile::remove(preset + "-journal.unused");
}

void TestDocument::saveAsAfterBoundFileVanished_data()
{
    QTest::addColumn<bool>("replaced");
    QTest::newRow("deleted") << false;
    QTest::newRow("replaced by another file") << true;
}

// The open connection still holds the document when its file has gone: Save says
// so, and Save As writes the document itself, not what now bears its name.
void TestDocument::saveAsAfterBoundFileVanished()
{
    // The open connection still holds the document after its file is removed. Save fails with "no
    // longer exists" and keeps the change; Save As writes the document from that connection, and
    // any file that now has the bound name is left as it was.
    QFETCH(bool, replaced);
    const QString bound = path("card.preset");
    QVERIFY(QFile::copy(m_template, bound));
    TestEditor editor;
    QCOMPARE(editor.openFile(bound, false), OpenResults::Opened);
    editor.setChange("A", "21");
    QVERIFY(QFile::remove(bound));
    if (replaced)
        QVERIFY(TestSupport::buildPreset(presetSql(16, "INSERT INTO parameters VALUES ('C', 'other');"), bound));

    editor.prompts->buttons << QMessageBox::Ok;
    QVERIFY(!editor.saveFile());
    QVERIFY2(
        editor.prompts->asked.last().text.contains("no longer exists"), qPrintable(editor.prompts->asked.last().text));
    QCOMPARE(editor.changes().size(), 1);

    const QString target = path("rescued.preset");
    editor.prompts->fileNames << target;
    QVERIFY(editor.saveFileAs());
    QCOMPARE(parameters(target), QStringList({"A=21", "B=text"}));
    QCOMPARE(editor.fileName(), target);
    QVERIFY(editor.changes().isEmpty());
    if (replaced)
        QCOMPARE(parameters(bound), QStringList({"A=1", "B=text", "C=other"}));
}

// A name whose journal's name would pass the file-name limit can be read but not
// written: the open says so, and Save As refuses such a name before writing.
void TestDocument::longNames()
{
    // The name is 242 + 7 = 249 characters, and with "-journal" that is 257, past a 255-character
    // limit. The 243-character name gives 258 and is refused, while 240 characters give 247 + 8 =
    // 255, which fits. The open succeeds with a warning and Save fails; Save As refuses the first
    // name and saves to the second.
    const QString longName = path(QString(242, 'n') + ".preset");
    QVERIFY(QFile::copy(m_template, longName));
    TestEditor editor;
    editor.prompts->buttons << QMessageBox::Ok;
    QCOMPARE(editor.openFile(longName, false), OpenResults::Opened);
    QVERIFY(editor.prompts->texts("message").value(0).contains("too long"));
    editor.setChange("A", "22");
    editor.prompts->buttons << QMessageBox::Ok;
    QVERIFY(!editor.saveFile());
    QVERIFY(editor.prompts->asked.last().text.contains("too long"));

    const QString tooLong = path(QString(243, 't') + ".preset");
    const QString longest = path(QString(240, 'm') + ".preset");
    editor.prompts->fileNames << tooLong << longest;
    editor.prompts->buttons << QMessageBox::Ok;
    QVERIFY(editor.saveFileAs());
    QVERIFY(editor.prompts->texts("message").last().contains("too long"));
    QVERIFY(!QFile::exists(tooLong));
    QCOMPARE(parameters(longest), QStringList({"A=22", "B=text"}));
    editor.setChange("B", "kept");
    QVERIFY(editor.saveFile());
    QCOMPARE(parameters(longest), QStringList({"A=22", "B=kept"}));
    QVERIFY(editor.prompts->allAnswered());
    QFile::remove(longName);
    QFile::remove(longest);
}

// What a killed Save As left in a folder goes when a preset there is opened.
void TestDocument::staleTemporariesGoAtOpen()
{
    // The three names taken as temporaries go when a preset in that folder is opened; ".b.preset"
    // and a.preset stay.
    const QString folder = path("left-overs");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(m_template, folder + "/a.preset"));
    for (const QString &name : {".vekXy12Z9.preset", ".b.Xy12Z9.preset", ".b.Xy12Z9.preset-journal", ".b.preset"})
        QVERIFY(TestSupport::writeFile(folder + "/" + name, "left over"));
    TestEditor editor;
    QCOMPARE(editor.openFile(folder + "/a.preset", false), OpenResults::Opened);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList({".b.preset", "a.preset"}));
}

// A user's hidden preset may be named as earlier versions named their temporary
// files: opening it, or saving it under another name, must not remove it.
void TestDocument::presetNamedLikeATemporaryIsKept()
{
    // A hidden preset whose name looks like a temporary's must survive both opening it and a Save
    // As to another name.
    const QString folder = path("hidden-presets");
    QVERIFY(QDir().mkpath(folder));
    const QString hidden = folder + "/.day.take01.preset";
    QVERIFY(QFile::copy(m_plain, hidden));
    TestEditor editor;
    QCOMPARE(editor.openFile(hidden, false), OpenResults::Opened);
    QVERIFY(QFileInfo::exists(hidden));
    editor.setChange("C", "3");
    editor.prompts->fileNames << folder + "/copy.preset";
    QVERIFY(editor.saveFileAs());
    QVERIFY(QFileInfo::exists(hidden));
    QCOMPARE(parameters(folder + "/copy.preset"), (QStringList {"A=1", "B=text", "C=3"}));
}

QTEST_MAIN(TestDocument)
#include "tst_document.moc"
