/*
 * Runs the guide editor's window on top of the shared document window: it adds framing import and
 * export, preview and chart export and a background picture to the menus, and builds the guide
 * panel and its dialogs only when first needed. Opening goes through prepareOpen, which checks the
 * preset version and, for an existing preset, opens the default template into a GuideOpenContext.
 * Then initializeWindow installs the panel, and presentDocument shows the preset completed from
 * that template. Panel edits reach the document through updateChanges; saving writes each change
 * with writeParameter and then records the shown sensor and format. An imported framing list waits
 * in m_pendingFraming until it is applied or dropped.
 */
#include "ovelin/app/MainWindow.h"

#include "common/app/CustomComboBox.h"
#include "common/app/Logger.h"
#include "common/app/QtUtil.h"
#include "common/app/QtUtilWidgets.h"
#include "common/document/Document.h"
#include "common/document/PresetValue.h"
#include "common/storage/Database.h"
#include "ovelin/app/FormatRecord.h"
#include "ovelin/app/FramingChart.h"
#include "ovelin/app/FramingPickerDialog.h"
#include "ovelin/app/NewFileDialog.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/app/PreviewExport.h"
#include "ovelin/app/PreviewExportDialog.h"
#include "ovelin/guide/Canvas.h"
#include "ovelin/guide/CanvasContainer.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>

#include <memory>
#include <utility>

// Each existing preset that is opened also opens this file read-only to complete it; nothing is
// ever written to it.
const char MainWindow::defaultTemplatePath[] = "templates/4.0.x/Default.preset";

MainWindow::MainWindow(QWidget *parent)
    : DocumentWindow(parent)
{
    setTemplateMemberName(QStringLiteral("m_tempName"));
    // Both folders start at the same place, then each follows the last file picked for its own
    // kind of work.
    m_imageDirectory = defaultDirectory();
    m_exchangeDirectory = defaultDirectory();

    QMenu *fileMenu = createFileMenu();
    QAction *exitSeparator = fileMenuSeparator();
    // Each action inserted before exitSeparator lands after this new separator, so the framing and
    // export items form their own group just above the exit group, and the preset tools added next
    // follow them.
    fileMenu->insertSeparator(exitSeparator);
    m_importFramingAction = new QAction(tr("&Import Framing (FDL)..."), this);
    m_exportFramingAction = new QAction(tr("E&xport Framing (FDL)..."), this);
    m_exportPreviewAction = new QAction(tr("Export &Preview Image..."), this);
    m_exportChartAction = new QAction(tr("Export Framing &Chart..."), this);
    for (QAction *action : {m_importFramingAction, m_exportFramingAction, m_exportPreviewAction, m_exportChartAction}) {
        // Nothing to import into or export until the first document is open.
        action->setEnabled(false);
        fileMenu->insertAction(exitSeparator, action);
    }
    connect(m_importFramingAction, &QAction::triggered, this, &MainWindow::importFraming);
    connect(m_exportFramingAction, &QAction::triggered, this, &MainWindow::exportFraming);
    connect(m_exportPreviewAction, &QAction::triggered, this, &MainWindow::exportPreview);
    connect(m_exportChartAction, &QAction::triggered, this, &MainWindow::exportChart);
    // The preset tools are inserted before the same exit separator, so they come after the four
    // export and import actions.
    m_presetTools = new PresetTools(this, SemanticCheck::Guides);
    m_presetTools->addToMenu(fileMenu, exitSeparator);
    m_optionsMenu = menuBar()->addMenu(tr("O&ptions"));
    m_chooseImageAction = m_optionsMenu->addAction(tr("&Choose Image..."), this, &MainWindow::chooseImage);
    m_resetImageAction = m_optionsMenu->addAction(tr("&Reset Image"), this, &MainWindow::resetImage);
    // Nothing to show a picture on until the first document is open.
    m_chooseImageAction->setEnabled(false);
    m_resetImageAction->setEnabled(false);
    createHelpMenu();

    updateWindowTitle();
    // adjustSize() caps a window at two thirds of the screen's height, which would
    // cut the panel short on a laptop; the full size wherever the screen allows it.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Example: a hint of 636 x 810 on a screen whose available area is 1366 x 728 gives 636 x 728;
    // with no primary screen the full hint is used.
    resize(screen ? sizeHint().boundedTo(screen->availableGeometry().size()) : sizeHint());
    move(QtUtil::desktopCenter(size()));
    // An empty placeholder until initializeWindow puts the panel in its place; setCentralWidget
    // then deletes this widget.
    setCentralWidget(new QWidget);
}

// Once initializeWindow has made the window the panel's parent, Qt deletes the panel along with
// the window; this only covers a panel built but never installed.
MainWindow::~MainWindow()
{
    // Before the first document the panel has no parent.
    if (m_ovelin && !m_ovelin->parent())
        delete m_ovelin;
}

NewFileDialog *MainWindow::newFileDialog() const
{
    // The dialogs are built when first needed, not while the program starts.
    if (!m_newFileDialog) {
        // The getter is const, but it creates the dialog on first use; the pointer fields are
        // mutable for this.
        auto *self = const_cast<MainWindow *>(this);
        m_newFileDialog = new NewFileDialog(self);
        // acceptNewFile closes the dialog only after the new file has been created, so a failed
        // creation leaves the dialog open.
        connect(m_newFileDialog, &NewFileDialog::dialogAccepted, self, &MainWindow::acceptNewFile);
    }
    return m_newFileDialog;
}

FramingPickerDialog *MainWindow::framingPicker() const
{
    if (!m_framingPicker) {
        auto *self = const_cast<MainWindow *>(this);
        m_framingPicker = new FramingPickerDialog(self);
        connect(m_framingPicker, &QDialog::accepted, self, &MainWindow::applyPickedFraming);
        // A cancelled pick drops the imported list, so a later accept can never apply a stale one.
        connect(m_framingPicker, &QDialog::rejected, self, [self] { self->m_pendingFraming = Fdl::Document(); });
    }
    return m_framingPicker;
}

PreviewExportDialog *MainWindow::previewExportDialog() const
{
    if (!m_previewExportDialog) {
        auto *self = const_cast<MainWindow *>(this);
        m_previewExportDialog = new PreviewExportDialog(self);
        // The export dialog only gathers choices; the file is picked and written after it is
        // accepted.
        connect(m_previewExportDialog, &QDialog::accepted, self, &MainWindow::writePreview);
    }
    return m_previewExportDialog;
}

Ovelin *MainWindow::panel() const
{
    if (!m_ovelin) {
        // Created without a parent, so it can exist before any document; initializeWindow
        // reparents it and the destructor deletes it otherwise.
        m_ovelin = new Ovelin;
        // Every edit in the panel becomes a pending change of the document through updateChanges.
        connect(m_ovelin, &Ovelin::changeMade, const_cast<MainWindow *>(this), &MainWindow::updateChanges);
        // Polished when the first document shows it.
        QtUtil::deferPolish(m_ovelin);
    }
    return m_ovelin;
}

void MainWindow::showEvent(QShowEvent *event)
{
    // The zero-delay timer runs after this show event has been handled, on the next pass of the
    // event loop, so the window appears before the panel is built. panel() creates the panel only
    // once, even if something else built it before the timer fires.
    DocumentWindow::showEvent(event);
    // The panel shows nothing before the first document: built once the window is
    // on the screen, before the user can pick a file.
    if (!m_ovelin)
        QTimer::singleShot(0, this, [this] {
            panel();
            // Decoded while the user picks a file.
            panel()->canvasContainer()->canvas()->readDefaultImageAhead();
        });
}

QSize MainWindow::sizeHint() const
{
    // A fixed hint; the constructor shrinks it to the screen when needed.
    return QSize(636, 810);
}

bool MainWindow::presetVersionFromFile(const QString &fileName, int *presetVersion) const
{
    // Opened read-only so that checking the version cannot change the file; the unique_ptr closes
    // it on every return.
    auto db = std::make_unique<Database>(fileName, true, Database::OpenMode::ReadOnly);
    if (!db->isOpen()) {
        // A file that cannot be opened reports version -1, which presetVersionOf never reports.
        if (presetVersion)
            *presetVersion = -1;
        return false;
    }
    return presetVersionOf(*db, presetVersion);
}

// Example: one info row holding "10" gives 10 and true when 10 is in the firmware table; two rows
// report the first one's version but give false; a text that is not a number, or a failed query,
// reports 0 and gives false.
bool MainWindow::presetVersionOf(Database &db, int *presetVersion) const
{
    const bool queried = db.executeQuery(QStringLiteral("SELECT version FROM info"));
    const int rows = queried ? db.rowCount() : 0;
    bool ok = false;
    const int version = rows > 0 ? db.itemAt(0, 0).toInt(&ok, 10) : 0;
    if (presetVersion)
        *presetVersion = version;
    return rows == 1 && ok && NewFileDialog::isKnownPresetVersion(version);
}

namespace {

// An existing preset travels to its presentation with the default template, which
// completes it.
class GuideOpenContext : public OpenContext {
public:
    // Takes ownership of the opened default template, which stays open as long as the context
    // lives, until presentDocument reads it.
    explicit GuideOpenContext(std::unique_ptr<Database> defaultTemplate)
        : defaultTemplate(std::move(defaultTemplate))
    {
    }
    std::unique_ptr<Database> defaultTemplate;
};

} // namespace

// A template being opened for a new file gets no context, so presentDocument shows it without
// completing it from the default template.
OpenPreparation MainWindow::prepareOpen(const OpenRequest &request)
{
    OpenPreparation preparation;
    int version = 0;
    if (!presetVersionOf(request.db, &version)) {
        Logger::logError(QStringLiteral("The preset version [%1] of [%2] is not supported, or the info table does not "
                                        "hold exactly one version.")
                             .arg(version)
                             .arg(request.fileName),
            QString());
        // The user sees this short reason; the log keeps the version and file name.
        preparation.failure = tr("Its preset version is not one this program supports.");
        return preparation;
    }
    if (!request.isTemplate) {
        // Without the default template an existing preset cannot be completed, so it is not opened.
        auto defaultTemplate
            = std::make_unique<Database>(QLatin1String(defaultTemplatePath), true, Database::OpenMode::ReadOnly);
        if (!defaultTemplate->isOpen()) {
            Logger::logError(
                QStringLiteral("Unable to open the default template [%1].").arg(QLatin1String(defaultTemplatePath)),
                QString());
            // Returns without marking the preset opened and without a failure text.
            return preparation;
        }
        preparation.context = std::make_unique<GuideOpenContext>(std::move(defaultTemplate));
    }
    preparation.result = OpenResults::Opened;
    return preparation;
}

void MainWindow::initializeWindow()
{
    // Enables every Options action once a document is open; the constructor had disabled them.
    for (QAction *action : m_optionsMenu->actions())
        action->setEnabled(true);
    // A file named on the command line reaches here with the window just shown.
    if (isVisible())
        panel()->canvasContainer()->canvas()->readDefaultImageAhead();
    // The parent is set first so the window owns the panel from here on and the destructor no
    // longer deletes it.
    panel()->setParent(this);
    setCentralWidget(panel());
    // Before the first document fits the preview to the panel's styled sizes.
    panel()->ensurePolished();
}

void MainWindow::presentDocument(Database &db, OpenContext *context)
{
    // A file handed over by the desktop may arrive while these are open; what
    // they would apply belongs to the previous document.
    if (m_framingPicker)
        m_framingPicker->reject();
    if (m_previewExportDialog)
        m_previewExportDialog->reject();
    // The guides were made for the recorded format; shown on it before they are placed.
    QString sensor;
    QString format;
    // The format is only changed when a record was read; an unknown pair is logged and the current
    // format stays.
    if (FormatRecord::read(db, &sensor, &format) && !panel()->selectFormat(sensor, format))
        Logger::logWarning(QStringLiteral("The sensor [%1] and format [%2] recorded in [%3] are not known; the current "
                                          "format is shown.")
                               .arg(sensor, format, db.fileName()),
            QString());
    // The context is null for a template opened for a new file, and then the preset is shown
    // without a transaction and without the default template.
    auto *open = static_cast<GuideOpenContext *>(context);
    Database *defaultTemplate = open ? open->defaultTemplate.get() : nullptr;
    bool presented = false;
    // The lambda always returns true, so the transaction commits; the presented flag shows
    // afterwards whether it ran at all.
    auto present = [&] {
        panel()->presentPreset(&db, defaultTemplate);
        presented = true;
        return true;
    };
    // The rows missing from an older preset land in it together or not at all; a
    // file that takes no transaction (read-only) is shown all the same.
    if (!open || !db.transaction(present)) {
        if (presented)
            Logger::logError(
                QStringLiteral("Unable to add the missing settings to [%1].").arg(db.fileName()), QString());
        else
            present();
    }
    // What the panel shows now, also where a read-only file could not take the
    // rows of the default template.
    QMap<QString, QString> stored;
    bool lacking = false;
    // The file is read first, so its values win: with A=1 in the file and A=2, B=3 in the
    // template, the stored values are A=1 and B=3, and lacking becomes true because B came from
    // the template.
    for (Database *source : {&db, defaultTemplate}) {
        if (!source || !source->executeQuery(QStringLiteral("SELECT name, value FROM parameters")))
            continue;
        for (int row = 0; row < source->rowCount(); ++row) {
            if (stored.contains(source->itemAt(row, 0)))
                continue;
            stored.insert(source->itemAt(row, 0), source->itemAt(row, 1));
            lacking = lacking || source == defaultTemplate;
        }
    }
    // These stored values are the base that showValues lays pending changes over.
    document()->setStoredValues(stored);
    // Rows still missing now are rows the file refused to take.
    if (lacking)
        showMessage(MessageTypes::Information,
            tr("%1\n\nThis preset is read-only, and it lacks some guide settings, which are shown with their "
               "default values. You can change the guides, but to keep them, save the preset under another name "
               "or in another folder with Save As.")
                .arg(QtUtil::baseFilename(db.fileName(), true)));
    m_presetTools->noteIgnoredRows();
}

bool MainWindow::afterSave(Database &db)
{
    // The combo texts are saved as shown; presentDocument reads them back on the next open to
    // select the same format.
    return FormatRecord::write(db, panel()->sensorCombo()->currentText(), panel()->formatCombo()->currentText());
}

void MainWindow::showValues(const QStringList &)
{
    // The settings depend on each other (mode, absolute rectangle, offsets), so the
    // panel shows them all again, as an open of the saved result would.
    QMap<QString, QString> shown = document()->storedValues();
    shown.insert(changes());
    panel()->showValues(shown);
}

void MainWindow::showChangeMarks()
{
    // Marks every setting that has a pending change, whether or not it differs from the stored
    // value.
    panel()->markModified(changes().keys());
}

QString MainWindow::changeDescription(const QString &name, const QString &) const
{
    return panel()->settingDescription(name);
}

bool MainWindow::writeChange(Database &target, const QString &name, const QString &value)
{
    return writeParameter(target, name, value);
}

// The SELECT decides between UPDATE and INSERT; when that query fails nothing is written and false
// is returned.
bool MainWindow::writeParameter(Database &target, const QString &name, const QString &value)
{
    if (!target.executeQuery(QStringLiteral("SELECT name FROM parameters WHERE name = ?"), {name}))
        return false;
    const QVariant bound = PresetValue::bound(value);
    if (target.rowCount() > 0)
        return target.executeQuery(QStringLiteral("UPDATE parameters SET value = ? WHERE name = ?"), {bound, name});
    // A template may lack a row the user changed; dropping the change would silently
    // revert that control on the camera.
    Logger::logWarning(
        QStringLiteral("There is no entry for [%1] in the database. It was added.").arg(name), QString());
    // The insert gives the values in the order name, then value, with no column list.
    return target.executeQuery(QStringLiteral("INSERT INTO parameters VALUES(?, ?)"), {name, bound});
}

void MainWindow::resetTabTitles()
{
    panel()->clearModifiedMarks();
}

void MainWindow::showNewFileDialog()
{
    // Creates the dialog on first use; when it has nothing to choose, this accepts at once.
    newFileDialog()->showOrAccept();
}

QString MainWindow::newTemplatePath() const
{
    // Example: version "6.4.x" and template "Default" give "templates/6.4.x/Default.preset",
    // relative to the current directory.
    return QStringLiteral("templates/%1/%2.preset")
        .arg(newFileDialog()->currentFirmwareVersion(nullptr), newFileDialog()->currentTemplate());
}

void MainWindow::acceptNewFile()
{
    if (newFile(newTemplatePath()))
        newFileDialog()->accept();
}

QString MainWindow::startSentence() const
{
    return tr("Use the %1 to create preset files containing guide configurations.\n\nNew - create a new preset "
              "file\nOpen - modify an existing preset file");
}

void MainWindow::updateChanges(const QString &name, const QString &value)
{
    setChange(name, value);
}

void MainWindow::chooseImage()
{
    // A cancelled dialog returns an empty path, and then nothing changes.
    const QString path
        = prompts().openFileName(tr("Open"), m_imageDirectory, tr("Images (*.png *.jpg *.jpeg *.tif *.tiff)"));
    if (path.isEmpty())
        return;
    m_imageDirectory = QtUtil::pathFromFile(path);
    panel()->setCanvasImage(path);
    // Reset becomes available only once a picture of the user's own is shown.
    m_resetImageAction->setEnabled(true);
}

void MainWindow::resetImage()
{
    panel()->resetCanvasImage();
    // Disabled until the next chosen picture.
    m_resetImageAction->setEnabled(false);
}

QString MainWindow::fdlCreator()
{
    const QString version = QStringLiteral(OVELIN_PRODUCT_VERSION);
    // The name alone when the build's version macro is empty, otherwise the name followed by the
    // version.
    return version.isEmpty() ? QStringLiteral("VEK Ovelin") : QStringLiteral("VEK Ovelin %1").arg(version);
}

QString MainWindow::documentBaseName() const
{
    // A new file that has not been saved yet has no file name, so the template's name is used.
    const QString path = fileName().isEmpty() ? templateName() : fileName();
    // completeBaseName keeps all dots but the last: "a/shot.v2.preset" gives "shot.v2".
    return QFileInfo(path).completeBaseName();
}

namespace {

// A name typed without an extension gets the one of the kind of file written.
QString withSuffix(const QString &path, const QString &suffix)
{
    // Example: "shot" becomes "shot.fdl"; "shot.v2" has the suffix "v2" and is kept unchanged.
    return QFileInfo(path).suffix().isEmpty() ? QStringLiteral("%1.%2").arg(path, suffix) : path;
}

} // namespace

void MainWindow::importFraming()
{
    // The action does nothing before a document is open.
    if (!isInitialized())
        return;
    const QString path = prompts().openFileName(tr("Import Framing"), dialogFolder(m_exchangeDirectory),
        tr("Framing Decision Lists (*.fdl *.json);;All Files (*)"));
    if (path.isEmpty())
        return;
    m_exchangeDirectory = QtUtil::pathFromFile(path);
    Fdl::Document document;
    QString error;
    if (!Fdl::readFile(path, &document, &error)) {
        Logger::logError(QStringLiteral("Unable to import the framing of [%1]: %2").arg(path, error), QString());
        showMessage(MessageTypes::Error,
            tr("The framing of %1 cannot be imported. Nothing was changed.\n\n%2")
                .arg(QFileInfo(path).fileName(), error));
        return;
    }
    // Stored before any branch because applyFraming takes the list from this field, both on the
    // direct path and after picking.
    m_pendingFraming = document;
    const QList<FramingExchange::Choice> choices = FramingExchange::choices(document);
    const QList<FramingExchange::Format> formats = panel()->formats();
    const int current = panel()->currentFormatIndex();
    const QString sensor = panel()->sensorCombo()->currentText();
    // A lone decision that lands on a format by itself needs no picking.
    if (choices.size() == 1
        && !FramingExchange::placement(document, choices.first(), formats, current, sensor).needsChoice()) {
        applyFraming(choices.first(), -1);
        return;
    }
    // open() shows the picker window-modal and returns at once; the result arrives through the
    // accepted and rejected connections.
    framingPicker()->setDocument(document, QFileInfo(path).fileName(), formats, current, sensor);
    framingPicker()->open();
}

void MainWindow::applyPickedFraming()
{
    FramingExchange::Choice choice;
    // An accepted picker without a valid choice drops the list, just like a cancel.
    if (m_framingPicker->choice(&choice))
        applyFraming(choice, m_framingPicker->chosenFormat());
    else
        m_pendingFraming = Fdl::Document();
}

void MainWindow::applyFraming(const FramingExchange::Choice &choice, int chosenFormat)
{
    // std::exchange takes the list and leaves the field empty, so each imported list is applied at
    // most once.
    const Fdl::Document document = std::exchange(m_pendingFraming, Fdl::Document());
    const QList<FramingExchange::Format> formats = panel()->formats();
    FramingExchange::ImportPlan plan;
    QString error;
    if (!FramingExchange::planImport(document, choice, formats, panel()->currentFormatIndex(),
            panel()->sensorCombo()->currentText(), &plan, &error, chosenFormat)) {
        showMessage(MessageTypes::Error, error);
        return;
    }
    const FramingExchange::Format &format = formats.at(plan.format);
    // The format is selected before the guides are placed, so their absolute rectangles are taken
    // on that format.
    panel()->selectFormat(format.sensor, format.name);
    panel()->applyAbsoluteGuide(0, plan.frame);
    // Guide 0 always takes the frame; guide 1 is set only when the decision carries an action
    // area.
    if (plan.hasAction)
        panel()->applyAbsoluteGuide(1, plan.action);
    if (!plan.notes.isEmpty())
        showMessage(MessageTypes::Information, plan.notes.join(QStringLiteral("\n\n")));
}

void MainWindow::exportFraming()
{
    if (!isInitialized())
        return;
    const QList<FramingExchange::Format> formats = panel()->formats();
    const int current = panel()->currentFormatIndex();
    QStringList notes;
    // With no current format an empty document is used, which the check below rejects.
    const Fdl::Document document = current < 0 ? Fdl::Document()
                                               : FramingExchange::exportDocument(formats.at(current),
                                                   panel()->guideRects(), fdlCreator(), documentBaseName(), &notes);
    if (document.decisionCount() == 0) {
        showMessage(MessageTypes::Error,
            tr("No guide is shown on the recording format, so there is no framing to "
               "export."));
        return;
    }
    QString path = prompts().saveFileName(
        tr("Export Framing"), dialogFolder(m_exchangeDirectory), tr("Framing Decision Lists (*.fdl)"));
    if (path.isEmpty())
        return;
    path = withSuffix(path, QStringLiteral("fdl"));
    m_exchangeDirectory = QtUtil::pathFromFile(path);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(Fdl::write(document)) < 0 || !file.commit()) {
        Logger::logError(QStringLiteral("Unable to write [%1]: %2").arg(path, file.errorString()), QString());
        showMessage(MessageTypes::Error, tr("%1 cannot be written: %2").arg(path, file.errorString()));
        return;
    }
    if (!notes.isEmpty())
        showMessage(MessageTypes::Information, notes.join(QStringLiteral("\n\n")));
}

void MainWindow::exportPreview()
{
    if (!isInitialized())
        return;
    // The dialog is given the current canvas size and the full format size each time before it
    // opens.
    previewExportDialog()->setSizes(panel()->canvasSize(), panel()->fullFormatSize());
    previewExportDialog()->open();
}

void MainWindow::writePreview()
{
    // The dialog's choice picks one of the two sizes it was shown.
    const QSize size = m_previewExportDialog->fullSizeChosen() ? panel()->fullFormatSize() : panel()->canvasSize();
    QString path = prompts().saveFileName(
        tr("Export Preview Image"), dialogFolder(m_exchangeDirectory), tr("PNG Images (*.png)"));
    if (path.isEmpty())
        return;
    path = withSuffix(path, QStringLiteral("png"));
    m_exchangeDirectory = QtUtil::pathFromFile(path);
    // Transparent takes priority over the picture, and black is used when neither is chosen.
    const Canvas::Background background = m_previewExportDialog->transparentChosen() ? Canvas::Background::Transparent
        : m_previewExportDialog->backgroundChosen()                                  ? Canvas::Background::Picture
                                                                                     : Canvas::Background::Black;
    const QImage image = panel()->renderPreview(size, background);
    QString error;
    if (image.isNull())
        error = tr("a picture of %1 x %2 pixels cannot be made.").arg(size.width()).arg(size.height());
    else if (!PreviewExport::savePng(image, path, &error))
        error = tr("%1 cannot be written: %2").arg(path, error);
    if (!error.isEmpty()) {
        Logger::logError(QStringLiteral("Unable to export the preview: %1").arg(error), QString());
        showMessage(MessageTypes::Error, tr("The preview image was not exported: %1").arg(error));
    }
}

void MainWindow::exportChart()
{
    if (!isInitialized())
        return;
    QString path = prompts().saveFileName(
        tr("Export Framing Chart"), dialogFolder(m_exchangeDirectory), tr("PDF Documents (*.pdf);;PNG Images (*.png)"));
    if (path.isEmpty())
        return;
    // A name typed without an extension becomes a PDF name; a typed ".png" is kept.
    path = withSuffix(path, QStringLiteral("pdf"));
    m_exchangeDirectory = QtUtil::pathFromFile(path);
    QString error;
    if (!FramingChart::write(*panel(), documentBaseName(), path, &error)) {
        Logger::logError(QStringLiteral("Unable to export the framing chart to [%1]: %2").arg(path, error), QString());
        showMessage(MessageTypes::Error, tr("The framing chart was not exported: %1").arg(error));
    }
}
