#pragma once

#include "common/app/AppWindow.h"
#include "common/document/MessageTypes.h"
#include "common/document/Prompts.h"

#include <QMap>
#include <QString>

#include <memory>

class Database;
class Document;
class QAction;
class QMenu;
class QMessageBox;
class QUndoStack;

// What an editor's validation step hands to its presentation step for one open
// (for example a database it opened beside the preset). Editors derive their own.
class OpenContext {
public:
    virtual ~OpenContext() = default;
};

// The file being opened, as the editor's validation step sees it.
struct OpenRequest {
    Database &db; // the file, open with the key table (templates read-only)
    QString fileName;
    int version = 0; // from the file's info table
    bool isTemplate = false;
};

// The outcome of an editor's validation step.
struct OpenPreparation {
    OpenResults::OpenResult result = OpenResults::Failed;
    std::unique_ptr<OpenContext> context; // handed to presentDocument when Opened
    QString failure; // when Failed: the cause, translated, for the user
};

// The preset document protocol both editors share: start dialog, New, Open, Save,
// Save As, Exit, the unsaved-changes prompt, the title and the shared message box.
//
// An editor adds only its own steps, through the hooks below, which always run in
// this order:
//
//   Open (openFile, also for New from a template):
//     1. the file must exist; it is opened with the key table and its version read;
//     2. prepareOpen(request): the editor validates and prepares; nothing of the
//        current document changes unless it returns Opened;
//     3. the previous document is closed and the new one bound: presetVersion(),
//        fileName() or templateName(), and preset() (null for a template);
//     4. the first time only: File menu enabled, then initializeWindow();
//     5. presentDocument(db, context): the panels show the file (db is preset()
//        for a file, the template's database for a template, closed afterwards);
//     6. pending changes cleared, title updated, resetTabTitles().
//   Changes reported during step 5 are ignored: after New and Open nothing is
//   pending, whatever the panels make of the stored values.
//
//   Save and Save As: in one transaction on the database being written (the bound
//   file on Save, the new copy on Save As, while preset() is null), writeChange()
//   for every pending change in name order, the backup tables dropped, then
//   afterSave(); afterwards resetTabTitles() and the title.
//
//   Undo and Redo: every pending change is recorded on undoStack(), the reports of
//   one user action as one step. Undo and redo set the pending changes back, then
//   call showValues() for the parameters the step touched and showChangeMarks().
//   Save marks the stack clean; New and Open empty it.
//
//   New: showNewFileDialog() shows the editor's dialog; when the user accepts it,
//   the editor calls newFile(path), which opens the template or tells the user
//   why not, and closes its dialog only when that returned true.
class DocumentWindow : public AppWindow {
    Q_OBJECT

public:
    explicit DocumentWindow(QWidget *parent = nullptr);
    ~DocumentWindow() override;

    // Replaces how the protocol asks the user (tests use a scripted one).
    void setPrompts(std::unique_ptr<Prompts> prompts);
    // Everything an editor asks the user goes through these prompts, so that a
    // file handed over by the desktop never lands inside a running question.
    Prompts &prompts() const;

    int showMessage(MessageTypes::MessageType type, const QString &text, const QString &informativeText = QString());
    // The open document: file, stored values, pending changes and undo history.
    Document *document() const { return m_document; }
    bool unsavedChanges() const;

    QString fileName() const;
    QString templateName() const;
    Database *preset() const;
    const QMap<QString, QString> &changes() const;
    // The panels a pending change belongs to, as the editor named them.
    QStringList changeOwners(const QString &name) const;
    QUndoStack *undoStack() const;
    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }
    int presetVersion() const;
    QString defaultDirectory() const { return m_defaultDirectory; }
    // Where a file dialog about the preset starts: the open preset's folder, else the
    // folder the user last went to (a missing one shows its nearest existing parent).
    QString dialogFolder(const QString &lastUsed) const;
    bool isInitialized() const { return m_initialized; }
    QString instructions() const { return m_instructions; }
    QString openErrorMessage() const { return m_openErrorMessage; }
    // The message box every prompt of the window uses.
    QMessageBox *messageBox() const { return m_messageBox; }

public slots:
    void openFileExternally(const QString &fileName) override;
    void initialStart() override;
    void tryNewFile();
    // Opens the template as a new document; on failure tells the user and returns
    // false, so the editor's new-file dialog stays open.
    bool newFile(const QString &templatePath);
    void showOpenFileDialog();
    bool saveFileAs();
    bool saveFile();
    void quit();
    void showAboutDialog();
    void showInstructionsDialog();

protected:
    OpenResults::OpenResult openFile(const QString &fileName, bool isTemplate);
    // Writes the pending changes into the bound file in one transaction. On failure
    // nothing is written, the changes stay pending and the user is told.
    bool saveData();
    void destroyPreset();
    void showStartDialog();
    void updateWindowTitle();
    void tryInitializing();
    void closeEvent(QCloseEvent *event) override;
    // The member a failed Save As names in the log; support tools search for these lines.
    void setTemplateMemberName(const QString &name) { m_templateMemberName = name; }
    // Records one pending change (an empty map entry is a change too), owned by
    // the named panel when given, as an undoable step, and refreshes the title.
    // False when nothing was recorded: while a document is shown, nothing is.
    bool setChange(const QString &name, const QString &value, const QString &owner = QString());
    // The menus both editors share: File, followed by Edit with Undo and Redo, and
    // Help. An editor adds its own menus between Edit and Help.
    QMenu *createFileMenu();
    // The separator above Exit: an editor inserts its own File items before it;
    // they are enabled with Save by the first document.
    QAction *fileMenuSeparator() const { return m_fileMenuSeparator; }
    QMenu *createHelpMenu();

    // --- Hooks of each editor, in the order above ---
    virtual OpenPreparation prepareOpen(const OpenRequest &request) = 0;
    virtual void initializeWindow() { }
    virtual void presentDocument(Database &db, OpenContext *context) = 0;
    // Removes the change marks from the panels' tabs.
    virtual void resetTabTitles() { }
    // The statements for one pending change; false when one of them failed.
    virtual bool writeChange(Database &target, const QString &name, const QString &value) = 0;
    // Runs inside the save transaction after the changes; false fails the save.
    virtual bool afterSave(Database &) { return true; }
    // The changes are in the bound file now (the document stores them next).
    virtual void changesStored(const QMap<QString, QString> &) { }
    // Shows the parameters' values again, pending or stored, reporting nothing.
    virtual void showValues(const QStringList &) { }
    // Marks exactly the tabs that some pending change belongs to.
    virtual void showChangeMarks() { }
    // Names one change for the Undo and Redo texts.
    virtual QString changeDescription(const QString &name, const QString &) const { return name; }
    virtual void showNewFileDialog() = 0;
    // The editor's start sentence, translated, with %1 for the application name.
    virtual QString startSentence() const = 0;
    // The fifth part of the title (camera and firmware), or empty.
    virtual QString titleExtra() const { return QString(); }
    // Leaves the event loop; overridden by tests.
    virtual void exitApplication();

private:
    enum class Flow { New, Open, Exit };
    class CountingPrompts;

    // The unsaved-changes prompt; true when the flow goes on.
    bool maySkipOrSaveChanges(Flow flow);
    bool saveAs(const QString &path);
    bool writeChanges(Database &db);
    void reportSaveError(int problem);
    // The open error box, naming the file and why the last openFile failed.
    void showOpenError(const QString &path);
    static QString problemText(int problem);
    // A question or another modal dialog is running in a nested event loop.
    bool isBusy() const;
    void promptsFinished();
    void openDeferredFile();
    void documentSaved();
    // Undo or redo set these parameters back.
    void showUndoneValues(const QStringList &names);

    QMessageBox *m_messageBox;
    std::unique_ptr<CountingPrompts> m_prompts;
    Document *m_document;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QString m_defaultDirectory;
    QString m_invalidFileNameMessage;
    QString m_templateMemberName = QStringLiteral("m_templateName");
    QString m_openErrorMessage;
    QString m_openFailure; // why the last openFile failed
    bool m_initialized = false;
    // The editor is showing a file it opened: no report is a pending change.
    bool m_presenting = false;
    // The user has said Exit may go on.
    bool m_exiting = false;
    QString m_instructions;
    QMenu *m_fileMenu = nullptr;
    QAction *m_fileMenuSeparator = nullptr;
    QMenu *m_helpMenu = nullptr;
    // A file handed over while the window was busy, opened once it is idle.
    QString m_deferredFile;
};
