#include "app/MainWindow.h"

#include "app/Logger.h"
#include "app/NewFileDialog.h"
#include "app/Ovelin.h"
#include "app/QtUtil.h"
#include "app/QtUtilWidgets.h"
#include "document/PresetValue.h"
#include "storage/Database.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <memory>

const char MainWindow::defaultTemplatePath[] = "templates/4.0.x/Default.preset";

MainWindow::MainWindow(QWidget *parent)
    : DocumentWindow(parent)
    , m_ovelin(new Ovelin)
    , m_newFileDialog(new NewFileDialog(this))
{
    m_imageDirectory = defaultDirectory();

    createFileMenu();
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
    resize(screen ? sizeHint().boundedTo(screen->availableGeometry().size()) : sizeHint());
    move(QtUtil::desktopCenter(size()));
    setCentralWidget(new QWidget);

    connect(m_newFileDialog, &NewFileDialog::dialogAccepted, this, &MainWindow::acceptNewFile);
    connect(m_ovelin, &Ovelin::changeMade, this, &MainWindow::updateChanges);
}

MainWindow::~MainWindow()
{
    // Before the first document the panel has no parent.
    if (!m_ovelin->parent())
        delete m_ovelin;
}

QSize MainWindow::sizeHint() const
{
    return QSize(636, 810);
}

bool MainWindow::presetVersionFromFile(const QString &fileName, int *presetVersion) const
{
    auto db = std::make_unique<Database>(fileName, true, Database::OpenMode::ReadOnly);
    if (!db->isOpen()) {
        if (presetVersion)
            *presetVersion = -1;
        return false;
    }
    return presetVersionOf(*db, presetVersion);
}

bool MainWindow::presetVersionOf(Database &db, int *presetVersion) const
{
    const bool queried = db.executeQuery(QStringLiteral("SELECT version FROM info"));
    const int rows = queried ? db.rowCount() : 0;
    bool ok = false;
    const int version = rows > 0 ? db.itemAt(0, 0).toInt(&ok, 10) : 0;
    if (presetVersion)
        *presetVersion = version;
    return rows == 1 && ok && m_newFileDialog->presetVersionIsValid(version);
}

namespace {

// An existing preset travels to its presentation with the default template, which
// completes it.
class GuideOpenContext : public OpenContext {
public:
    explicit GuideOpenContext(std::unique_ptr<Database> defaultTemplate)
        : defaultTemplate(std::move(defaultTemplate))
    {
    }
    std::unique_ptr<Database> defaultTemplate;
};

} // namespace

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
            return preparation;
        }
        preparation.context = std::make_unique<GuideOpenContext>(std::move(defaultTemplate));
    }
    preparation.result = OpenResults::Opened;
    return preparation;
}

void MainWindow::initializeWindow()
{
    for (QAction *action : m_optionsMenu->actions())
        action->setEnabled(true);
    m_ovelin->setParent(this);
    setCentralWidget(m_ovelin);
}

void MainWindow::presentDocument(Database &db, OpenContext *context)
{
    auto *open = static_cast<GuideOpenContext *>(context);
    m_ovelin->setAllSignalsBlocked(true);
    if (!open) {
        m_ovelin->loadParameters(&db, nullptr);
    } else {
        // The rows missing from an older preset land in it together or not at all.
        const bool began = db.executeQueries(QStringLiteral("BEGIN IMMEDIATE TRANSACTION;"));
        m_ovelin->loadParameters(&db, open->defaultTemplate.get());
        if (began && !db.executeQueries(QStringLiteral("COMMIT;"))) {
            Logger::logError(
                QStringLiteral("Unable to add the missing settings to [%1].").arg(db.fileName()), QString());
            db.executeQueries(QStringLiteral("ROLLBACK;"));
        }
    }
    m_ovelin->connectSignals();
    m_ovelin->refreshAll();
    m_ovelin->setAllSignalsBlocked(false);
    m_ovelin->clearModifiedMarks();
    m_ovelin->updateGuides();
    m_ovelin->updateCanvas();
    m_ovelin->reapplyAbsoluteModes();
}

bool MainWindow::writeChange(Database &target, const QString &name, const QString &value)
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
    return target.executeQuery(QStringLiteral("INSERT INTO parameters VALUES(?, ?)"), {name, bound});
}

void MainWindow::resetTabTitles()
{
    m_ovelin->clearModifiedMarks();
}

void MainWindow::showNewFileDialog()
{
    m_newFileDialog->showOrAccept();
}

QString MainWindow::newTemplatePath() const
{
    return QStringLiteral("templates/%1/%2.preset")
        .arg(m_newFileDialog->currentFirmwareVersion(nullptr), m_newFileDialog->currentTemplate());
}

void MainWindow::acceptNewFile()
{
    if (newFile(newTemplatePath()))
        m_newFileDialog->accept();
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
    const QString path
        = prompts().openFileName(tr("Open"), m_imageDirectory, tr("Images (*.png *.jpg *.jpeg *.tif *.tiff)"));
    if (path.isEmpty())
        return;
    m_imageDirectory = QtUtil::pathFromFile(path);
    m_ovelin->setCanvasImage(path);
    m_resetImageAction->setEnabled(true);
}

void MainWindow::resetImage()
{
    m_ovelin->resetCanvasImage();
    m_resetImageAction->setEnabled(false);
}
