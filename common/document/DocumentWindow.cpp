/*
 * Drives one preset editor window: it owns a Document and the shared message box, sends every
 * question through CountingPrompts, and runs the New, Open, Save, Save As and Exit flows. Opening
 * checks the path, any journal, the contents, the version and writability, calls prepareOpen, and
 * only then binds the document and calls presentDocument, so a failed open leaves the open
 * document untouched. Saving writes the pending changes through writeChange and afterSave; Save As
 * copies the open database into a temporary file with SQLite's backup API and renames it into
 * place.
 */
#include "common/document/DocumentWindow.h"

#include "common/app/BuildInfo.h"
#include "common/app/Logger.h"
#include "common/app/QtUtil.h"
#include "common/document/Document.h"
#include "common/storage/Database.h"
#include "common/storage/OutputFile.h"
#include "common/storage/PresetCheck.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

#include <sqlite3.h>

namespace {

// Also gives the save dialog its default suffix, "preset".
const char presetFilter[] = "Presets (*.preset)";

QString applicationName()
{
    return QString::fromUtf8(BuildInfo::applicationName);
}

void logError(const QString &message)
{
    Logger::logError(message, QString());
}

} // namespace

// Counts the questions running, so that a file handed over by the desktop waits
// until none is inside its event loop.
class DocumentWindow::CountingPrompts : public Prompts {
public:
    // Takes ownership of the wrapped prompts and calls back into the window, which owns this
    // object.
    CountingPrompts(DocumentWindow *window, std::unique_ptr<Prompts> prompts)
        : m_window(window)
        , m_prompts(std::move(prompts))
    {
    }

    int depth() const { return m_depth; }

    // Depth rises before the question and falls after it, so a question started inside another's
    // event loop counts as well: 0 to 1, then 2 for the inner one; only the return to 0 calls
    // promptsFinished.
    template <typename Ask> auto run(Ask ask)
    {
        ++m_depth;
        auto answer = ask();
        if (--m_depth == 0)
            m_window->promptsFinished();
        return answer;
    }

    int message(const Message &message) override
    {
        return run([&] { return m_prompts->message(message); });
    }
    StartChoice start(const QString &title, const QString &text) override
    {
        return run([&] { return m_prompts->start(title, text); });
    }
    QString openFileName(const QString &caption, const QString &directory, const QString &filter) override
    {
        return run([&] { return m_prompts->openFileName(caption, directory, filter); });
    }
    QString saveFileName(const QString &caption, const QString &directory, const QString &filter,
        const QString &fileName = QString()) override
    {
        return run([&] { return m_prompts->saveFileName(caption, directory, filter, fileName); });
    }
    // Ending a question is not asking one, so dismiss is not counted.
    void dismiss() override { m_prompts->dismiss(); }

private:
    DocumentWindow *m_window;
    std::unique_ptr<Prompts> m_prompts;
    int m_depth = 0;
};

DocumentWindow::DocumentWindow(QWidget *parent)
    : AppWindow(parent)
    , m_messageBox(new QMessageBox(this))
    , m_document(new Document(this))
{
    // Undo and redo report the parameters they set back, which are then shown again.
    connect(m_document, &Document::valuesChanged, this, &DocumentWindow::showUndoneValues);
    // Any prompts passed to setPrompts are wrapped the same way, so depth counting covers them.
    setPrompts(std::make_unique<DialogPrompts>(this, m_messageBox));
    // The Desktop folder may not exist; the dialog then climbs to the nearest folder that does.
    m_defaultDirectory = QStringLiteral("%1/Desktop").arg(QDir::homePath());
    // %1 is the refused base name, filled in when the message is shown.
    m_invalidFileNameMessage = tr("%1\n\nThe file name is invalid. It may only contain alphanumeric characters, "
                                  "spaces, underscores, and hyphens.");
    // The address on a line of its own, so the box never breaks it.
    m_openErrorMessage = tr("An error occurred while opening the file. Either some data is missing or the file "
                            "doesn't exist. Please download the latest version of the %1 at\n"
                            "https://www.vek.example/software.")
                             .arg(applicationName());

    QFile file(QStringLiteral(":/misc/instructions"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            // An empty line becomes a paragraph break and other lines are appended with no
            // separator: lines "a", "", "b" give "a\n\nb".
            m_instructions += line.isEmpty() ? QStringLiteral("\n\n") : tr("%1").arg(line);
        }
    } else {
        logError(QStringLiteral("Unable to open instructions file."));
    }
    setWindowIcon(QIcon(QStringLiteral(":/images/vek")));
    // Editors with a title extra refresh the title once they are set up.
    updateWindowTitle();
}

DocumentWindow::~DocumentWindow()
{
    destroyPreset();
}

bool DocumentWindow::unsavedChanges() const
{
    return m_document->hasChanges();
}

QString DocumentWindow::fileName() const
{
    return m_document->fileName();
}

QString DocumentWindow::templateName() const
{
    return m_document->templateName();
}

Database *DocumentWindow::preset() const
{
    return m_document->database();
}

const QMap<QString, QString> &DocumentWindow::changes() const
{
    return m_document->changes();
}

QStringList DocumentWindow::changeOwners(const QString &name) const
{
    return m_document->changeOwners(name);
}

QUndoStack *DocumentWindow::undoStack() const
{
    return m_document->undoStack();
}

int DocumentWindow::presetVersion() const
{
    return m_document->presetVersion();
}

void DocumentWindow::setPrompts(std::unique_ptr<Prompts> prompts)
{
    m_prompts = std::make_unique<CountingPrompts>(this, std::move(prompts));
}

Prompts &DocumentWindow::prompts() const
{
    return *m_prompts;
}

// Returns the button pressed; Error and Information offer only Ok, Confirm offers Yes, No and
// Cancel.
int DocumentWindow::showMessage(MessageTypes::MessageType type, const QString &text, const QString &informativeText)
{
    Prompts::Message message;
    message.text = text;
    message.informativeText = informativeText;
    switch (type) {
    case MessageTypes::Error:
        message.title = tr("Error");
        message.icon = QMessageBox::Warning;
        message.buttons = QMessageBox::Ok;
        break;
    case MessageTypes::Confirm:
        message.title = tr("Confirm");
        message.icon = QMessageBox::Question;
        message.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case MessageTypes::Information:
        message.title = tr("Information");
        message.icon = QMessageBox::Information;
        message.buttons = QMessageBox::Ok;
        break;
    }
    return m_prompts->message(message);
}

void DocumentWindow::openFileExternally(const QString &fileName)
{
    // Opening inside a running question would replace the document under it, and
    // a failure could not be shown: finish the question first, open afterwards.
    if (isBusy()) {
        // Only the latest file is kept: a second hand-over before the first opens replaces it.
        // Dismissing ends the running question, and the timer tries again once control is back in
        // the event loop.
        m_deferredFile = fileName;
        m_prompts->dismiss();
        QTimer::singleShot(0, this, &DocumentWindow::openDeferredFile);
        return;
    }
    // A file handed over by the desktop must not silently discard pending edits.
    if (!maySkipOrSaveChanges(Flow::Open))
        return;
    // Opened as a file, never as a template.
    if (openFile(fileName, false) != OpenResults::Opened) {
        logError(QStringLiteral("An error occurred while trying to open file [%1] externally.").arg(fileName));
        showOpenError(fileName);
    }
}

bool DocumentWindow::isBusy() const
{
    // Above the level of the loop that delivered the file, a dialog is running.
    return m_prompts->depth() > 0 || QThread::currentThread()->loopLevel() > 1;
}

void DocumentWindow::promptsFinished()
{
    // Fires when the outermost question ends; the timer lets its caller unwind before the file
    // opens.
    if (!m_deferredFile.isEmpty())
        QTimer::singleShot(0, this, &DocumentWindow::openDeferredFile);
}

void DocumentWindow::openDeferredFile()
{
    if (m_deferredFile.isEmpty())
        return;
    if (isBusy()) {
        // A dialog of the editor's own is still open: look again shortly. A
        // question of the prompts reschedules when it ends.
        if (m_prompts->depth() == 0)
            QTimer::singleShot(100, this, &DocumentWindow::openDeferredFile);
        return;
    }
    // Cleared before the call, so openFileExternally starts fresh; if it finds the window busy
    // again it stores the name anew.
    const QString fileName = std::exchange(m_deferredFile, QString());
    openFileExternally(fileName);
}

void DocumentWindow::initialStart()
{
    showStartDialog();
}

void DocumentWindow::showStartDialog()
{
    // startSentence supplies the text with a %1 for the application name.
    switch (m_prompts->start(tr("Start"), startSentence().arg(applicationName()))) {
    case Prompts::StartNew:
        showNewFileDialog();
        break;
    case Prompts::StartOpen:
        showOpenFileDialog();
        break;
    case Prompts::StartCancel:
        break;
    }
}

void DocumentWindow::tryNewFile()
{
    if (maySkipOrSaveChanges(Flow::New))
        showNewFileDialog();
}

bool DocumentWindow::newFile(const QString &templatePath)
{
    // The template is bound by name, so the new document has no file until Save As.
    if (openFile(templatePath, true) == OpenResults::Opened)
        return true;
    logError(QStringLiteral("An error occurred while trying to create a new file from [%1].").arg(templatePath));
    showOpenError(templatePath);
    return false;
}

QString DocumentWindow::dialogFolder(const QString &lastUsed) const
{
    // With a file open, dialogs start in its folder; otherwise in the folder used last.
    return fileName().isEmpty() ? lastUsed : QtUtil::pathFromFile(fileName());
}

void DocumentWindow::showOpenFileDialog()
{
    if (!maySkipOrSaveChanges(Flow::Open))
        return;
    // Loops until a file opens or the dialog is cancelled: a Cancelled or Failed open shows the
    // dialog again, a failure only after its error message.
    for (;;) {
        const QString path
            = m_prompts->openFileName(tr("Open"), dialogFolder(m_defaultDirectory), QLatin1String(presetFilter));
        if (path.isEmpty())
            return;
        // The folder is remembered even when the open fails, so the next dialog starts there.
        m_defaultDirectory = QtUtil::pathFromFile(path);
        switch (openFile(path, false)) {
        case OpenResults::Opened:
            return;
        case OpenResults::Cancelled:
            continue;
        case OpenResults::Failed:
            logError(QStringLiteral("An error occurred while trying to open file [%1].").arg(path));
            showOpenError(path);
            continue;
        }
    }
}

OpenResults::OpenResult DocumentWindow::openFile(const QString &fileName, bool isTemplate)
{
    // Cleared so that a reason left from an earlier attempt is not shown.
    m_openFailure.clear();
    auto failed = [&](const PresetCheck::Finding &finding) {
        logError(QStringLiteral("Unable to open [%1]: %2").arg(fileName, finding.detail));
        m_openFailure = problemText(finding.problem);
        return OpenResults::Failed;
    };
    // A Finding tests true when it reports a problem; each check returns at the first one.
    if (const PresetCheck::Finding found = PresetCheck::checkPath(fileName))
        return failed(found);
    PresetCheck::Finding journal;
    if (!isTemplate) {
        OutputFile::removeStaleTemporaries(QFileInfo(fileName).absolutePath(), {fileName, this->fileName()});
        journal = PresetCheck::checkJournal(fileName);
        // Only a failed write stops the open; a foreign journal is reported once the preset is
        // shown.
        if (journal.problem == PresetCheck::WriteFailed)
            return failed(journal);
    }
    // Templates are only read; they may lie in a read-only installation.
    auto db = std::make_unique<Database>(
        fileName, true, isTemplate ? Database::OpenMode::ReadOnly : Database::OpenMode::ReadWrite);
    // A connection that does not open is read as the file not being a preset.
    if (!db->isOpen())
        return failed({PresetCheck::NotPreset, QStringLiteral("no key opens it as a preset")});
    // A damaged page reads as noise or not at all: the values shown would be wrong.
    if (const PresetCheck::Finding found = PresetCheck::checkContents(*db))
        return failed(found);
    if (!db->executeQuery(QStringLiteral("SELECT version FROM info")))
        return failed({PresetCheck::NotPreset, QStringLiteral("no version in an info table")});
    // An info table with no row gives version 0.
    const int version = db->rowCount() > 0 ? db->itemAt(0, 0).toInt() : 0;
    PresetCheck::Finding writable;
    if (!isTemplate) {
        writable = PresetCheck::checkWritable(*db);
        // A name too long for its journal still opens, with a warning afterwards; an unwritable
        // format never opens.
        if (writable.problem == PresetCheck::UnwritableFormat)
            return failed(writable);
    }

    // prepareOpen can cancel or fail with its own reason; nothing is bound yet, so the current
    // document survives either way.
    OpenPreparation prepared = prepareOpen(OpenRequest {*db, fileName, version, isTemplate});
    if (prepared.result != OpenResults::Opened) {
        m_openFailure = prepared.failure;
        return prepared.result;
    }

    // Binding closes the previous document; a template is bound by name and its connection is not
    // kept.
    if (isTemplate)
        m_document->bindTemplate(fileName, version);
    else
        m_document->bindFile(fileName, std::move(db), version);
    // The first successful open enables the File menu and sets the window up, once.
    tryInitializing();
    {
        // What the panels report while they show the file is how they show it,
        // not an edit: kept, it would rewrite rows the user never touched.
        const QScopedValueRollback presenting(m_presenting, true);
        // A new document keeps no file open: the template is closed once shown.
        presentDocument(isTemplate ? *db : *m_document->database(), prepared.context.get());
    }
    // For a file db is already empty after the move; for a template this closes its connection.
    db.reset();
    updateWindowTitle();
    resetTabTitles();
    // The notes come after the preset is shown, so the user sees what they concern.
    if (journal.problem == PresetCheck::ForeignJournal)
        showMessage(MessageTypes::Information,
            tr("%1\n\nA journal of an interrupted save lay beside this preset, but it does not belong to it: "
               "replaying it would have damaged the preset. The preset was opened as it is, and the journal was "
               "kept as %2.")
                .arg(QtUtil::baseFilename(fileName, true), QFileInfo(journal.detail).fileName()));
    if (writable.problem == PresetCheck::NameTooLong)
        showMessage(MessageTypes::Information,
            tr("%1\n\nThe name of this preset is too long for changes to be saved under it. To keep your "
               "changes, save the preset under a shorter name with Save As.")
                .arg(QtUtil::baseFilename(fileName, true)));
    return OpenResults::Opened;
}

void DocumentWindow::showOpenError(const QString &path)
{
    const QString cause
        = m_openFailure.isEmpty() ? tr("It is not a preset that this program can open.") : m_openFailure;
    showMessage(MessageTypes::Error, m_openErrorMessage,
        tr("File: %1\n%2").arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), cause));
}

QString DocumentWindow::problemText(int problem)
{
    // ForeignJournal, WriteFailed, None and any unknown number fall through to the general
    // sentence.
    switch (PresetCheck::Problem(problem)) {
    case PresetCheck::Missing:
        return tr("The file was not found.");
    case PresetCheck::NotRegularFile:
        return tr("It is not a regular file (it may be a folder, a device or a pipe).");
    case PresetCheck::NoPermission:
        return tr("You have no permission to read it.");
    case PresetCheck::NameTooLong:
        return tr("Its name is too long for its folder.");
    case PresetCheck::NotPreset:
        return tr("It is not a preset.");
    case PresetCheck::Damaged:
        return tr("The file is damaged: some of its pages cannot be read correctly.");
    case PresetCheck::NoParameters:
        return tr("It has no table of settings that changes could be saved to.");
    case PresetCheck::UnwritableFormat:
        return tr("Its header marks it as a file that must not be written, so no change could ever be saved.");
    case PresetCheck::ReadOnly:
        return tr("The file or its folder is read-only.");
    case PresetCheck::Vanished:
        return tr("The file no longer exists where it was opened (the card was removed, or the file was deleted "
                  "or renamed).");
    case PresetCheck::DiskFull:
        return tr("There is not enough free space.");
    case PresetCheck::ForeignJournal:
    case PresetCheck::WriteFailed:
    case PresetCheck::None:
        break;
    }
    return tr("The file could not be read or written.");
}

bool DocumentWindow::saveFile()
{
    // A new document from a template has no file, so Save becomes Save As.
    if (fileName().isEmpty())
        return saveFileAs();
    return saveData();
}

bool DocumentWindow::saveFileAs()
{
    const QString internalError
        = tr("An error occurred. Try saving again and if the issue persists, please restart the application.");
    // A refused name goes back into the dialog's name field on the next round.
    QString refused;
    for (;;) {
        const QString path = m_prompts->saveFileName(
            tr("Save"), dialogFolder(m_defaultDirectory), QLatin1String(presetFilter), refused);
        if (path.isEmpty())
            return false;
        m_defaultDirectory = QtUtil::pathFromFile(path);
        // "Day.1.preset" gets the allowed-characters message, "Day 1.txt" the extension one.
        if (!QtUtil::filenameIsValid(path)) {
            // Offered again, so that the user mends the name instead of typing it anew.
            refused = path;
            showMessage(MessageTypes::Error,
                path.endsWith(QLatin1String(".preset"))
                    ? m_invalidFileNameMessage.arg(QtUtil::baseFilename(path, false))
                    : tr("%1\n\nThe file name must end in \".preset\".").arg(QtUtil::baseFilename(path, true)));
            continue;
        }

        const QString fileName = this->fileName();
        const QString templateName = this->templateName();
        // Exactly one of file and template is set for an open document; both or neither means the
        // window's state is inconsistent.
        if (fileName.isEmpty() == templateName.isEmpty()) {
            // The support tools look for these lines by the members they name.
            logError(fileName.isEmpty()
                    ? QStringLiteral("An error occurred while trying to do a Save As. m_fileName and "
                                     "m_templateName are both empty.")
                    : QStringLiteral("An error occurred while trying to do a Save As. m_fileName and %1 are both not "
                                     "empty.")
                          .arg(m_templateMemberName));
            showMessage(MessageTypes::Error, internalError);
            return false;
        }
        // The source is the bound file, or the template of a new document.
        const QString source = fileName.isEmpty() ? templateName : fileName;
        // The bound file is written from its open connection, which still holds
        // every page when the file itself has gone; a template is read again.
        if (fileName.isEmpty() && !QtUtil::fileExists(source)) {
            logError(QStringLiteral("An error occurred while trying to do a Save As. The file [%1] does not exist.")
                         .arg(source));
            showMessage(MessageTypes::Error, internalError);
            return false;
        }

        // SQLite keeps a journal beside the file, under the file's name plus "-journal".
        if (!PresetCheck::nameLeavesRoomForJournal(path)) {
            showMessage(MessageTypes::Error,
                tr("%1\n\nThis name is too long: changes could not be saved under it. Please choose a shorter "
                   "name.")
                    .arg(QtUtil::baseFilename(path, true)));
            continue;
        }
        // Copying a file onto itself would destroy it.
        if (QtUtil::isSameFile(path, source)) {
            // Save As onto the bound file is an ordinary save.
            if (source == fileName)
                return saveData();
            showMessage(MessageTypes::Error,
                tr("%1\n\nThis is the template of the new document and cannot be overwritten. Please "
                   "choose another name.")
                    .arg(QtUtil::baseFilename(path, true)));
            continue;
        }
        return saveAs(path);
    }
}

bool DocumentWindow::saveAs(const QString &path)
{
    const QString source = fileName().isEmpty() ? templateName() : fileName();
    // While the copy is written, the editor can reach no database but the copy.
    std::unique_ptr<Database> previous = m_document->takeDatabase();
    // Stays without a problem unless a step below finds a cause worth naming.
    PresetCheck::Finding cause;
    auto fail = [&](const QString &logLine) {
        // Every failure gives the connection back, so the document is as it was before.
        m_document->restoreDatabase(std::move(previous));
        logError(logLine);
        QString advice;
        // Only these four causes have advice of their own; all others get the general sentence.
        switch (cause.problem) {
        case PresetCheck::DiskFull:
        case PresetCheck::NameTooLong:
        case PresetCheck::ReadOnly:
        case PresetCheck::Damaged:
            advice = problemText(cause.problem);
            break;
        default:
            advice = tr("Check that the folder can be written to and that there is enough free space, then try "
                        "again.");
        }
        showMessage(MessageTypes::Error,
            tr("%1\n\nThe file could not be saved. %2 Your changes have not been lost.")
                .arg(QtUtil::baseFilename(path, true), advice));
        return false;
    };

    // The copy is completed and written beside the target, then renamed into
    // place, so the target is never left half-written. A failure discards it.
    OutputFile output(path, true);
    output.keep(source);
    QString error;
    if (!output.prepare(&error)) {
        // A failed preparation in an unwritable folder is reported as read-only.
        if (!QFileInfo(QFileInfo(path).absolutePath()).isWritable())
            cause.problem = PresetCheck::ReadOnly;
        return fail(QStringLiteral("Unable to save [%1]: %2").arg(path, error));
    }
    const QString copyPath = output.temporaryPath();
    {
        // The open document is the source: its pages, not whatever file now
        // bears its name. A new document copies its template.
        std::unique_ptr<Database> templateDb;
        // previous is empty for a new document, whose template was not kept open.
        Database *from = previous.get();
        if (!from) {
            templateDb = std::make_unique<Database>(source, true, Database::OpenMode::ReadOnly);
            from = templateDb.get();
        }
        if (!from->isOpen())
            return fail(QStringLiteral("Unable to read [%1].").arg(source));
        // The copy is opened with the source's encryption setting, and created if absent.
        Database copy(copyPath, from->isEncrypted(), Database::OpenMode::ReadWriteCreate);
        if (!copy.isOpen())
            return fail(QStringLiteral("Unable to open the copy [%1].").arg(copyPath));
        // When init fails there is no handle, and the destination's error code stands in for the
        // step's result.
        sqlite3_backup *backup = sqlite3_backup_init(copy.handle(), "main", from->handle(), "main");
        // -1 copies every page in one step; a complete copy returns SQLITE_DONE.
        const int copied = backup ? sqlite3_backup_step(backup, -1) : sqlite3_extended_errcode(copy.handle());
        // finish must follow every successful init to release the backup, and returns SQLITE_OK
        // only when the whole copy succeeded.
        const int finished = backup ? sqlite3_backup_finish(backup) : copied;
        if (copied != SQLITE_DONE || finished != SQLITE_OK) {
            const int code = copied != SQLITE_DONE ? copied : finished;
            // The low byte of an extended code is its primary code: SQLITE_CORRUPT_VTAB is 267,
            // and 267 & 0xff is 11, SQLITE_CORRUPT.
            if ((code & 0xff) == SQLITE_FULL)
                cause.problem = PresetCheck::DiskFull;
            else if ((code & 0xff) == SQLITE_CORRUPT)
                cause.problem = PresetCheck::Damaged;
            return fail(QStringLiteral("Unable to copy [%1] to [%2]: %3")
                            .arg(source, copyPath, QString::fromUtf8(sqlite3_errstr(code))));
        }
        // The changes go into the copy only; the bound file stays as it was.
        if (!writeChanges(copy)) {
            cause = PresetCheck::writeFailure(copy);
            return fail(QStringLiteral("Unable to write the changes into [%1].").arg(copyPath));
        }
    }
    // The inner scope has closed the copy's connection before the rename.
    if (!output.commit(&error))
        return fail(QStringLiteral("Unable to save [%1]: %2").arg(path, error));

    // The saved file is reopened at its final path before the old connection is let go; failing
    // here restores the old one.
    auto bound = std::make_unique<Database>(path, true, Database::OpenMode::ReadWrite);
    if (!bound->isOpen())
        return fail(QStringLiteral("Unable to open the saved file [%1].").arg(path));
    previous.reset();
    // moveTo keeps the pending changes and history; documentSaved then turns the changes into
    // stored values.
    m_document->moveTo(path, std::move(bound));
    documentSaved();
    resetTabTitles();
    updateWindowTitle();
    return true;
}

bool DocumentWindow::saveData()
{
    Database *bound = m_document->database();
    if (!bound) {
        logError(QStringLiteral("There is no bound file. Unable to save data."));
        reportSaveError(PresetCheck::WriteFailed);
        return false;
    }
    if (!writeChanges(*bound)) {
        const PresetCheck::Finding cause = PresetCheck::writeFailure(*bound);
        logError(QStringLiteral("Unable to save the changes to [%1]: %2").arg(fileName(), cause.detail));
        reportSaveError(cause.problem);
        return false;
    }
    documentSaved();
    resetTabTitles();
    updateWindowTitle();
    return true;
}

bool DocumentWindow::writeChanges(Database &db)
{
    return m_document->writeChanges(
        db,
        [this](
            Database &target, const QString &name, const QString &value) { return writeChange(target, name, value); },
        [this](Database &target) { return afterSave(target); });
}

void DocumentWindow::documentSaved()
{
    // changesStored must see the changes before markSaved clears them.
    changesStored(changes());
    m_document->markSaved();
}

void DocumentWindow::reportSaveError(int problem)
{
    const QString name = fileName().isEmpty() ? tr("your file") : QtUtil::baseFilename(fileName(), true);
    QString advice;
    // Causes that a retry cannot cure point to Save As; a full disk asks for room first.
    switch (PresetCheck::Problem(problem)) {
    case PresetCheck::Vanished:
    case PresetCheck::ReadOnly:
    case PresetCheck::NameTooLong:
    case PresetCheck::Damaged:
        advice = tr("%1 To keep your changes, save them under another name or in another folder with Save As.")
                     .arg(problemText(problem));
        break;
    case PresetCheck::DiskFull:
        advice = tr("%1 Make room, then save again.").arg(problemText(problem));
        break;
    default:
        advice = tr("Check that the file can be written to and that there is enough free space, then save again.");
    }
    showMessage(
        MessageTypes::Error, tr("%1\n\nThe changes could not be saved; they are still pending. %2").arg(name, advice));
}

void DocumentWindow::destroyPreset()
{
    m_document->close();
}

bool DocumentWindow::maySkipOrSaveChanges(Flow flow)
{
    // Nothing pending: the flow goes ahead without asking.
    if (!unsavedChanges())
        return true;
    QString sentence;
    switch (flow) {
    case Flow::New:
        sentence = tr("There are unsaved changes to %1.\n\nDo you wish to save your changes before creating a new "
                      "file?");
        break;
    case Flow::Open:
        sentence = tr("There are unsaved changes to %1.\n\nDo you wish to save your changes before opening a new "
                      "file?");
        break;
    case Flow::Exit:
        sentence = tr("There are unsaved changes to %1.\n\nDo you wish to save your changes before exiting?");
        break;
    }
    // A new document without a file is called "your file".
    const QString name = fileName().isEmpty() ? tr("your file") : tr("%1").arg(QtUtil::baseFilename(fileName(), true));
    switch (showMessage(MessageTypes::Confirm, sentence.arg(name))) {
    case QMessageBox::Yes:
        // Yes continues only if the save succeeds; a cancelled Save As dialog stops the flow as
        // well.
        return saveFile();
    case QMessageBox::No:
        return true;
    // Cancel, or closing the box, stops the flow.
    default:
        return false;
    }
}

void DocumentWindow::quit()
{
    if (!maySkipOrSaveChanges(Flow::Exit))
        return;
    // Quitting closes the windows, this one too: the answer given stands.
    const QScopedValueRollback exiting(m_exiting, true);
    exitApplication();
}

void DocumentWindow::exitApplication()
{
    QCoreApplication::quit();
}

void DocumentWindow::closeEvent(QCloseEvent *event)
{
    // Close events during quit are accepted without asking again; any other close goes through
    // quit, which asks about unsaved changes.
    if (m_exiting) {
        event->accept();
        return;
    }
    event->ignore();
    quit();
}

QMenu *DocumentWindow::createFileMenu()
{
    m_fileMenu = menuBar()->addMenu(tr("&File"));
    m_fileMenu->addAction(tr("&New"), QKeySequence::New, this, &DocumentWindow::tryNewFile);
    m_fileMenu->addAction(tr("&Open"), QKeySequence::Open, this, &DocumentWindow::showOpenFileDialog);
    // Nothing to save until the first document is open.
    m_fileMenu->addAction(tr("Save &As..."), QKeySequence::SaveAs, this, &DocumentWindow::saveFileAs)
        ->setEnabled(false);
    m_fileMenu->addAction(tr("&Save"), QKeySequence::Save, this, &DocumentWindow::saveFile)->setEnabled(false);
    m_fileMenuSeparator = m_fileMenu->addSeparator();
    m_fileMenu->addAction(tr("&Exit"), QKeySequence::Quit, this, &DocumentWindow::quit);

    QMenu *editMenu = menuBar()->addMenu(tr("&Edit"));
    // Texts "Undo <change>" and "Redo <change>", disabled with nothing to undo or redo.
    m_undoAction = undoStack()->createUndoAction(this, tr("&Undo"));
    m_undoAction->setShortcuts(QKeySequence::Undo);
    m_redoAction = undoStack()->createRedoAction(this, tr("&Redo"));
    m_redoAction->setShortcuts(QKeySequence::Redo);
    editMenu->addAction(m_undoAction);
    editMenu->addAction(m_redoAction);
    return m_fileMenu;
}

QMenu *DocumentWindow::createHelpMenu()
{
    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_helpMenu->addAction(tr("&About"), this, &DocumentWindow::showAboutDialog);
    m_helpMenu->addAction(tr("&Instructions"), this, &DocumentWindow::showInstructionsDialog);
    return m_helpMenu;
}

void DocumentWindow::tryInitializing()
{
    if (m_initialized)
        return;
    // m_fileMenu is null when createFileMenu was never called; otherwise every File action, Save
    // included, is enabled.
    if (m_fileMenu)
        for (QAction *action : m_fileMenu->actions())
            action->setEnabled(true);
    initializeWindow();
    m_initialized = true;
}

bool DocumentWindow::setChange(const QString &name, const QString &value, const QString &owner)
{
    // Returns false so the caller knows the value was not recorded as a change.
    if (m_presenting)
        return false;
    // changeDescription supplies the text the undo step shows.
    m_document->setChange(name, value, owner, changeDescription(name, owner));
    updateWindowTitle();
    return true;
}

void DocumentWindow::showUndoneValues(const QStringList &names)
{
    showValues(names);
    showChangeMarks();
    updateWindowTitle();
}

void DocumentWindow::updateWindowTitle()
{
    QString suffix;
    if (!BuildInfo::isReleaseBuild())
        suffix = BuildInfo::buildNumber[0] == '\0'
            ? QStringLiteral(" (Local Engineering Build)")
            : QStringLiteral(" (Engineering Build %1)").arg(QLatin1String(BuildInfo::buildNumber));
    const QString pathPart = fileName().isEmpty() ? QString() : QStringLiteral("%1 - ").arg(fileName());
    // "*C:/p/Day 1.preset - <name> (Engineering Build 42)" plus any title extra; the asterisk
    // marks pending changes.
    setWindowTitle(tr("%1%2%3%4%5")
                       .arg(unsavedChanges() ? QStringLiteral("*") : QString(), pathPart, applicationName(), suffix,
                           titleExtra()));
}

void DocumentWindow::showAboutDialog()
{
    Prompts::Message message;
    message.title = tr("About");
    message.iconPixmap = QPixmap(QStringLiteral(":/images/vek"));
    message.buttons = QMessageBox::Ok;
    // Non-release builds show 0.0.0.
    const QString version
        = BuildInfo::isReleaseBuild() ? QString::fromUtf8(BuildInfo::versionText) : QStringLiteral("0.0.0");
    message.text = tr("Made by VEK\n\nVersion %1").arg(version);
    m_prompts->message(message);
}

void DocumentWindow::showInstructionsDialog()
{
    Prompts::Message message;
    message.title = tr("Instructions");
    message.icon = QMessageBox::Information;
    message.buttons = QMessageBox::Ok;
    message.text = m_instructions;
    m_prompts->message(message);
}
