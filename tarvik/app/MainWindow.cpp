/*
 * Edits the key mappings of a camera preset database. prepareOpen works out the preset's camera
 * family, from its meta table or by asking, then builds the factory data for that family and
 * version, a tab per panel and the action list. presentDocument then runs setData, which puts the
 * preset's rows into the document's stored values and into the panels. Panel edits come back
 * through updateChanges, go through KeyMappingModel::setMapping into the document's changes, and
 * are saved row by row by writeChange. Each panel is built only when its tab is first shown, and
 * only once m_panelsReady says setData has filled the document, so prepareOpen must come before
 * presentDocument.
 */
#include "tarvik/app/MainWindow.h"

#include "common/app/BuildInfo.h"
#include "common/app/Logger.h"
#include "common/app/QtUtil.h"
#include "common/app/QtUtilWidgets.h"
#include "common/document/Document.h"
#include "common/document/PresetValue.h"
#include "common/storage/Database.h"
#include "tarvik/app/KeyMappingModel.h"
#include "tarvik/app/MappingList.h"
#include "tarvik/app/MappingOverview.h"
#include "tarvik/app/MappingValue.h"
#include "tarvik/app/NewFileDialog.h"
#include "tarvik/app/OpenFileDialog.h"
#include "tarvik/app/ShownMappings.h"
#include "tarvik/modules/BaseModule.h"
#include "tarvik/modules/KeyEvent.h"
#include "tarvik/modules/panels/PanelFactory.h"
#include "tarvik/modules/panels/PanelTable.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

// The table that records which camera family a preset is for: createTarvikMetaTable writes one row
// into it, holding version 1 and the family's string, and prepareOpen reads that row back.
const char MainWindow::metaTableName[] = "vek_tarvik";
// The preset row of the focus setting; setData matches it by its whole name, since it is not a
// key-mapping prefix followed by a key code.
const char MainWindow::focusRowName[] = "GR_FOCUS_ENABLED";
// The key code under which the panels report the focus setting; updateChanges uses it to record
// the focus value as stored text rather than as an action.
const char MainWindow::focusKeyCode[] = "WGR_FOCUS_CONTROL_ENABLE";

namespace {

// The key action that loadData expands into one list entry per dialog of the factory instead of a
// single entry.
const char showDialogName[] = "Show Dialog";
// The action id of the "Key not mapped" entry, which is the first entry of the action list. It is
// also the document's absent value, and writeChange deletes the row instead of writing it.
const int notMappedId = 0xFFFF;

void logError(const QString &message)
{
    Logger::logError(message, QString());
}

void logWarning(const QString &message)
{
    Logger::logWarning(message, QString());
}

// One tab page. On a screen too small for the window the page scrolls, and the
// panel keeps the size it has in a window of full size instead of being cut off.
class TabPage : public QScrollArea {
public:
    // Without a frame and with a resizable widget, the panel fills the page whenever the window
    // has its full size; the unfilled viewport lets the window's background show.
    explicit TabPage(QWidget *parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        viewport()->setAutoFillBackground(false);
    }

    // Called whenever the page is shown; builds the panel when it is first needed.
    void setBuilder(std::function<void()> builder) { m_builder = std::move(builder); }

    // The panel is built on the viewport already, so taking it moves nothing. The
    // scroll area takes it when the page is first shown: taking it shows and so
    // polishes the panel with all its mapping dialogs, which for every tab at once
    // held up each open.
    void setPanel(QWidget *panel)
    {
        m_panel = panel;
        if (isVisible())
            adoptPanel();
    }

protected:
    // The builder may build nothing while no document is shown yet, and adoptPanel then returns at
    // once. A later buildModule hands the panel over through setPanel, which adopts it because the
    // page is visible by then.
    void showEvent(QShowEvent *event) override
    {
        if (!m_panel && m_builder)
            m_builder();
        adoptPanel();
        QScrollArea::showEvent(event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        fitPanel();
        QScrollArea::resizeEvent(event);
    }

private:
    void adoptPanel()
    {
        // An adopted panel is not set again, so repeated show events do not call setWidget a
        // second time.
        if (!m_panel || widget() == m_panel)
            return;
        setWidget(m_panel);
        // The scroll area fills its widget's background; the window's shows through.
        m_panel->setAutoFillBackground(false);
        fitPanel();
    }

    // Example: with a full size of 1000x800 and a window of 1000x700, missing is (0, 100). The
    // panel's minimum height becomes the page's height plus 100 and its width stays free, so the
    // page scrolls vertically. At full size both minimums are 0 and the panel just fills the page.
    void fitPanel()
    {
        // fullSize belongs to MainWindow, so pages in any other window, and pages with no panel
        // yet, are left alone.
        if (!widget() || !qobject_cast<MainWindow *>(window()))
            return;
        // The event is the viewport's, which shrinks with the scroll bars: the page's
        // own size is what a full window would enlarge.
        const QSize missing = MainWindow::fullSize - window()->size();
        widget()->setMinimumSize(missing.width() > 0 ? width() + missing.width() : 0,
            missing.height() > 0 ? height() + missing.height() : 0);
    }

    QPointer<QWidget> m_panel;
    std::function<void()> m_builder;
};

// The panels ask through whatever prompts the window has at the time.
class WindowPrompts : public Prompts {
public:
    // The window is not owned. The window keeps this object in m_panelPrompts, so it never
    // outlives the window it forwards to.
    explicit WindowPrompts(const DocumentWindow *window)
        : m_window(window)
    {
    }

    int message(const Message &message) override { return m_window->prompts().message(message); }
    StartChoice start(const QString &title, const QString &text) override
    {
        return m_window->prompts().start(title, text);
    }
    QString openFileName(const QString &caption, const QString &directory, const QString &filter) override
    {
        return m_window->prompts().openFileName(caption, directory, filter);
    }
    QString saveFileName(const QString &caption, const QString &directory, const QString &filter,
        const QString &fileName = QString()) override
    {
        return m_window->prompts().saveFileName(caption, directory, filter, fileName);
    }
    void dismiss() override { m_window->prompts().dismiss(); }

private:
    const DocumentWindow *m_window;
};

// What the validation of an open hands to its presentation.
class TarvikOpenContext : public OpenContext {
public:
    // Defaults only: prepareOpen sets the family before the context reaches presentDocument, and
    // sets writeMetaTable only when the family had to be asked for.
    tarvik_camera_t family = TARVIK_CAMERA_TANO_BRISOLA;
    bool writeMetaTable = false;
};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : DocumentWindow(parent)
{
    // The supported cameras must be known before the dialogs, titles and prepareOpen look up
    // families and versions in m_cameras.
    m_cameras.addSupportedCameras();
    m_panelPrompts = std::make_unique<WindowPrompts>(this);
    m_mappings = new KeyMappingModel(this);
    // The model reads through the document, so a mapping reads as the pending change when there is
    // one, else as the stored value.
    m_mappings->setValueSource([this](const QString &name) { return document()->value(name); });
    // The result of setChange travels back through setMapping, and updateChanges stops when it is
    // false.
    m_mappings->setChangeSink([this](const QString &name, const QString &value, const QString &owner) {
        return setChange(name, value, owner);
    });
    // A key without a row is not mapped, and saving "not mapped" deletes the row.
    document()->setAbsentValue(QString::number(notMappedId));

    // 2 marks a release build, 1 a build with a build number and 0 any other build. prepareOpen
    // builds the factory from compiled scripts only for 2.
    if (BuildInfo::isReleaseBuild())
        m_buildType = 2;
    else
        m_buildType = BuildInfo::buildNumber[0] != '\0' ? 1 : 0;

    QMenu *fileMenu = createFileMenu();
    m_exportSheetAction = new QAction(tr("Export Mapping &Sheet..."), this);
    m_exportSheetAction->setShortcut(QKeySequence::Print);
    // Like Save, nothing to export until the first document is open.
    m_exportSheetAction->setEnabled(false);
    const QList<QAction *> fileActions = fileMenu->actions();
    // The export action and the preset tools go before the first separator of the file menu.
    // insertAction appends them when the menu has none.
    const auto separator = std::find_if(
        fileActions.cbegin(), fileActions.cend(), [](const QAction *action) { return action->isSeparator(); });
    fileMenu->insertAction(separator == fileActions.cend() ? nullptr : *separator, m_exportSheetAction);
    connect(m_exportSheetAction, &QAction::triggered, this, &MainWindow::exportMappingSheet);
    m_presetTools = new PresetTools(this, SemanticCheck::KeyMappings);
    // The family is read when asked for, so it follows whichever preset was opened last.
    m_presetTools->setFamilySource([this] { return m_cameraType; });
    // The check after every open would otherwise build the factory data a second time.
    m_presetTools->setOpenFactory([this](tarvik_camera_t family, int version) {
        // The loaded factory is lent only for the family and version it was built for; any other
        // pair gets nullptr.
        return family == m_cameraType && version == m_factoryVersion ? m_factory.get() : nullptr;
    });
    m_presetTools->addToMenu(fileMenu, separator == fileActions.cend() ? nullptr : *separator);
    createHelpMenu();
    updateWindowTitle();

    // Fixed, and on a screen smaller than the window (with its title bar), as large
    // as the screen allows; the tab pages then scroll, so the window gains a scroll
    // bar's width where the screen has room for it.
    QSize size = fullSize;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Example: with a room of 1920x760 and a full size of 1000x800, the height falls short, so
        // a scroll bar's width is added (say 16, giving 1016x800), and boundedTo then gives
        // 1016x760.
        const QSize room = screen->availableGeometry().size()
            - QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
        if (room.height() < size.height())
            size.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        size = size.boundedTo(room);
    }
    setFixedSize(size);
    move(QtUtil::desktopCenter(size));
    // A placeholder until setupApplication installs the tab widget.
    setCentralWidget(new QWidget);
}

NewFileDialog *MainWindow::newFileDialog() const
{
    // Built when first needed, not while the program starts.
    if (!m_newFileDialog) {
        // The dialog is built on first use from a const accessor, and the connection is made once,
        // when it is built.
        auto *self = const_cast<MainWindow *>(this);
        m_newFileDialog = new NewFileDialog(m_cameras.cameras(), self);
        connect(m_newFileDialog, &NewFileDialog::dialogAccepted, self, &MainWindow::acceptNewFile);
    }
    return m_newFileDialog;
}

OpenFileDialog *MainWindow::openFileDialog() const
{
    // Built on first use, like the new-file dialog. askCameraType reuses the same instance at
    // every open.
    if (!m_openFileDialog)
        m_openFileDialog = new OpenFileDialog(m_cameras.cameras(), const_cast<MainWindow *>(this));
    return m_openFileDialog;
}

MainWindow::~MainWindow()
{
    // The panels use the action list and the panel prompts: they go first. Deleted
    // in place: taking them out of the window first would restyle every widget.
    delete m_tabWidget;
    m_tabWidget = nullptr;
    // The panels were deleted with the tab widget, so both lists would otherwise hold dangling
    // pointers.
    m_modules.clear();
    m_tabs.clear();
}

bool MainWindow::tarvikMetaTableExists(Database *preset) const
{
    if (!preset)
        return false;
    // A failing query counts as no table, just like an empty result.
    return preset->executeQuery(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"),
               {QString::fromLatin1(metaTableName)})
        && preset->rowCount() > 0;
}

bool MainWindow::createTarvikMetaTable(Database *preset, tarvik_camera_t type) const
{
    if (!preset)
        return false;
    // The insert runs only when the create succeeded. camera_type is UNIQUE, so afterSave checks
    // for the table before calling this.
    return preset->executeQuery(QStringLiteral("CREATE TABLE %1(version, camera_type UNIQUE DEFAULT NULL)")
                                    .arg(QLatin1String(metaTableName)))
        && preset->executeQuery(QStringLiteral("INSERT INTO %1 VALUES(?, ?)").arg(QLatin1String(metaTableName)),
            {1, m_cameras.tarvikCameraString(type)});
}

void MainWindow::setupApplication(tarvik_camera_t type)
{
    // Every widget is built inside its final parent and the old tabs are deleted
    // in place: moving a finished tree of styled widgets repolishes all of it,
    // which cost most of an open.
    delete m_tabWidget;
    // Deleting the old tab widget deletes every old page and panel, which is why m_modules and
    // m_tabs are cleared right after.
    m_tabWidget = new QTabWidget(this);
    setCentralWidget(m_tabWidget);
    // Polished while empty: polishing a widget polishes all it holds, so a tab
    // widget polished later would polish every page, shown or not.
    m_tabWidget->ensurePolished();
    m_modules.clear();
    m_tabs.clear();
    // The previous document's mappings are no mappings of these panels.
    m_panelsReady = false;

    // An unknown family is only logged; the tabs are still built from what familyTabs returns for
    // it.
    if (type != TARVIK_CAMERA_TANO_BRISOLA && type != TARVIK_CAMERA_DUROMA)
        logError(QStringLiteral("Invalid camera type %1 specified").arg(int(type)));
    for (const PanelTables::FamilyTab &entry : PanelTables::familyTabs(type, m_factoryVersion)) {
        const QString className = QLatin1String(entry.className);
        const QString title = QString::fromUtf8(entry.title);
        // A panel and its mapping dialogs are built when its tab is first shown:
        // building all of them held up every open.
        auto *page = new TabPage(m_tabWidget);
        const int index = m_tabWidget->addTab(page, tr("%1").arg(title));
        // The index is captured by value. It stays valid because tabs are only added here and the
        // whole tab widget is replaced at the next setup.
        page->setBuilder([this, index] {
            if (m_panelsReady)
                buildModule(index);
        });
        // Only the first tab shows now; the others are polished when first shown.
        if (index > 0)
            QtUtil::deferPolish(page);
        // The panel stays null until buildModule creates it, and builtModule reports null until
        // then.
        m_tabs.append({className, QString::fromUtf8(entry.prefix), title, nullptr});
    }
    // The overview tab goes last, so tab indices 0 to m_tabs.size() - 1 match m_tabs; buildModule
    // and the tab-title methods depend on that.
    m_tabWidget->addTab(new MappingOverview(new MappingList(this), m_tabWidget), tr("All Mappings"));
}

const QList<BaseModule *> &MainWindow::modules() const
{
    // Builds every panel, which gives up the lazy building, so callers get the complete list.
    for (int i = 0; i < m_tabs.size(); ++i)
        buildModule(i);
    return m_modules;
}

BaseModule *MainWindow::builtModule(int index) const
{
    // Never builds anything; gives null for an index out of range and for a tab not yet shown.
    return index >= 0 && index < m_tabs.size() ? m_tabs.at(index).panel : nullptr;
}

BaseModule *MainWindow::module(int index) const
{
    buildModule(index);
    return builtModule(index);
}

QList<MainWindow::ModuleTab> MainWindow::moduleTabs() const
{
    QList<ModuleTab> tabs;
    // Only the descriptions are copied, so listing the tabs builds no panel.
    for (const Tab &tab : std::as_const(m_tabs))
        tabs.append({tab.className, tab.prefix, tab.title});
    return tabs;
}

bool MainWindow::buildModule(int index) const
{
    // Returns true when the panel already exists or is built now. It returns false for a bad
    // index, before any setup, or when the factory knows no panel of that class.
    if (index < 0 || index >= m_tabs.size() || !m_tabWidget)
        return false;
    Tab &tab = m_tabs[index];
    if (tab.panel)
        return true;
    auto *page = static_cast<TabPage *>(m_tabWidget->widget(index));
    // Built on the page's viewport, so TabPage can later take it as its widget without moving it.
    BaseModule *panel = PanelFactory::create(tab.className, tab.prefix, tab.title, m_factoryVersion, page->viewport());
    if (!panel)
        return false;
    auto *self = const_cast<MainWindow *>(this);
    panel->setPrompts(m_panelPrompts.get());
    tab.panel = panel;
    // The list is rebuilt in tab order, not in build order. Example: building tab 2 and then tab 0
    // gives [tab 0, tab 2].
    m_modules.clear();
    for (const Tab &built : std::as_const(m_tabs))
        if (built.panel)
            m_modules.append(built.panel);
    // The summaries show the model; a group's dialog is built when it is opened.
    panel->setMappings(m_mappings);
    // A panel built before loadData gets its data from loadData's loop instead, so each panel is
    // loaded once.
    if (m_factory && m_actionsModel) {
        panel->loadData(m_factory.get(), m_actionsModel.get(), m_factoryVersion);
        panel->setConnections(self);
    }
    // Before setData, setData's own loop shows the mappings; after it, a newly built panel shows
    // them at once.
    if (m_panelsReady)
        panel->updateMappings(true);
    page->setPanel(panel);
    keepKeyboardFocus();
    return true;
}

void MainWindow::keepKeyboardFocus() const
{
    // Building a panel or reactivating the window can leave no widget with focus; the tab widget
    // takes it then, so the keyboard keeps working.
    if (m_tabWidget && isActiveWindow() && !QApplication::focusWidget())
        m_tabWidget->setFocus(Qt::OtherFocusReason);
}

void MainWindow::changeEvent(QEvent *event)
{
    DocumentWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        keepKeyboardFocus();
}

void MainWindow::resetTabTitles()
{
    // Rewrites every tab title without the change mark; the overview tab keeps its own title.
    for (int i = 0; i < m_tabs.size(); ++i)
        setTabText(i, tr("%1").arg(m_tabs.at(i).title));
    emit mappingsChanged();
}

void MainWindow::setTabText(int index, const QString &text)
{
    if (m_tabWidget && index >= 0 && index < m_tabWidget->count())
        m_tabWidget->setTabText(index, text);
}

void MainWindow::adjustModulePrefixes(int presetVersion)
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        Tab &tab = m_tabs[i];
        // Whether the title follows the prefix is decided before the rename. Example: prefix "A"
        // and title "A" renamed to "B" both become "B"; with the title "Alpha" only the prefix
        // changes.
        const bool same = tab.prefix == tab.title;
        const QString renamed = PanelTables::renamedPrefix(tab.prefix, presetVersion);
        // A null result means this prefix keeps its name for the preset version.
        if (renamed.isNull())
            continue;
        tab.prefix = renamed;
        if (tab.panel)
            tab.panel->setDBPrefix(renamed);
        if (same) {
            tab.title = renamed;
            if (tab.panel)
                tab.panel->setTitle(renamed);
            setTabText(i, renamed);
        }
    }
}

void MainWindow::loadData()
{
    if (!m_factory) {
        logError(QStringLiteral("The factory has not been initialized. Unable to load data."));
        return;
    }
    ResultSet dialogs;
    // A failing query leaves its result set empty, and the list is then built from whatever the
    // other query returned.
    if (m_factory->executeQuery(QStringLiteral("SELECT name FROM dialogs ORDER BY name")))
        m_factory->copyResults(dialogs);
    ResultSet actions;
    if (m_factory->executeQuery(QStringLiteral("SELECT id, key_action FROM key_actions ORDER BY key_action")))
        m_factory->copyResults(actions);

    auto model = std::make_unique<QStandardItemModel>();
    auto *notMapped = new QStandardItem(tr("Key not mapped"));
    notMapped->setData(notMappedId, Qt::UserRole);
    model->appendRow(notMapped);
    // Example: the actions (3, "Show Dialog") and (5, "Zoom") with the dialogs "D1" and "D2" give
    // "Key not mapped", "Show Dialog: D1" and "Show Dialog: D2" (both with id 3), and then "Zoom"
    // (id 5).
    for (const auto &[row, cells] : actions) {
        const QString id = cells.value(0);
        const QString name = cells.value(1);
        if (name == QLatin1String(showDialogName)) {
            for (const auto &[dialogRow, dialog] : dialogs) {
                auto *item
                    = new QStandardItem(tr("Show Dialog: %1").arg(QtUtil::decodedStringFromString(dialog.value(0))));
                item->setData(id, Qt::UserRole);
                model->appendRow(item);
            }
        } else {
            auto *item = new QStandardItem(tr("%1").arg(QtUtil::decodedStringFromString(name)));
            item->setData(id, Qt::UserRole);
            model->appendRow(item);
        }
    }

    // The old list stays until no panel shows it any more.
    std::unique_ptr<QStandardItemModel> previous = std::exchange(m_actionsModel, std::move(model));
    // Only built panels are reloaded; panels built later receive the new list in buildModule.
    for (BaseModule *panel : std::as_const(m_modules)) {
        panel->clearData();
        panel->loadData(m_factory.get(), m_actionsModel.get(), m_factoryVersion);
        panel->setConnections(this);
    }
}

bool MainWindow::offerMapping(const QString &eventName, const MappingValue &mapping, bool ignoreSignal)
{
    // Every built panel is offered the mapping; with ignoreSignal the panels that took it refresh
    // their shown mappings.
    bool taken = false;
    for (BaseModule *panel : std::as_const(m_modules)) {
        if (panel->trySetData(eventName, mapping.actionId(), mapping.additionalText(), mapping.dialogName())) {
            taken = true;
            if (ignoreSignal)
                panel->updateMappings(true);
        }
    }
    return taken;
}

void MainWindow::setData(Database *preset)
{
    // The stored values are cleared first, so a failed read leaves no values of the previous
    // preset behind.
    document()->setStoredValues({});
    if (!preset || !preset->executeQuery(QStringLiteral("SELECT name, value FROM parameters"))) {
        logError(QStringLiteral("Unable to read the key mappings of the preset."));
        return;
    }
    ResultSet rows;
    preset->copyResults(rows);
    QMap<QString, QString> stored;

    for (const auto &[row, cells] : rows) {
        const QString name = cells.value(0);
        const QString value = cells.value(1);
        // A row is stored before its key code is checked, so rows the factory has no event for are
        // still kept in the stored values.
        stored.insert(name, value);
        const bool focus = name == QLatin1String(focusRowName);
        QString eventName = QLatin1String(KeyMappingModel::focusEvent);
        QString keyCode;
        if (!focus) {
            // A row named with the key-mapping prefix followed by a code yields that code, which
            // the model turns into an event.
            keyCode = QString(name).remove(QLatin1String(KeyMappingModel::keyMappingPrefix));
            eventName = m_mappings->event(keyCode);
            if (eventName.isEmpty()) {
                logWarning(QStringLiteral("An event for key code [%1] does not exist in the factory.").arg(keyCode));
                continue;
            }
        }
        const MappingValue mapping = MappingValue::fromStored(value, m_factory.get());
        // The focus setting goes to every panel; a key mapping goes only to the panels that have
        // its key code.
        for (BaseModule *panel : std::as_const(m_modules))
            if (focus || panel->hasKeyCode(keyCode))
                panel->trySetData(eventName, mapping.actionId(), mapping.additionalText(), mapping.dialogName());
    }
    // The stored values are set only after the loop, so the panels fill from the preset rows and
    // not from the model.
    document()->setStoredValues(stored);
    for (BaseModule *panel : std::as_const(m_modules))
        panel->updateMappings(false);
    m_panelsReady = true;
    // The shown page was shown before there was anything to show on it.
    if (m_tabWidget && m_tabWidget->currentWidget() && m_tabWidget->currentWidget()->isVisible())
        buildModule(m_tabWidget->currentIndex());
}

// Turns a panel's action text into a mapping, records it as a change, mirrors it in the other
// built panels and marks the owner's tab.
void MainWindow::updateChanges(const QString &keyCode, const QString &action, const QString &moduleTitle)
{
    const MappingValue mapping = MappingValue::fromAction(action, m_factory.get());
    if (!mapping.isValid()) {
        logError(QStringLiteral("The dialog [%1] does not exist in the factory. The mapping of key code [%2] was not "
                                "changed.")
                     .arg(mapping.dialogName(), keyCode));
        // The edit is refused and the row's value from the document is shown again, so the panel
        // drops what it showed.
        showMapping(QLatin1String(KeyMappingModel::keyMappingPrefix) + keyCode);
        showMessage(MessageTypes::Error,
            tr("The dialog \"%1\" is not known to this camera's firmware. The key mapping was not changed.")
                .arg(mapping.dialogName()));
        return;
    }

    const bool focus = keyCode == QLatin1String(focusKeyCode);
    const QString eventName = m_mappings->event(keyCode);
    if (eventName.isEmpty()) {
        logWarning(QStringLiteral("No key event was found for key code [%1]").arg(keyCode));
        return;
    }
    // The focus setting keeps the item's value as it is.
    const MappingValue recorded = focus ? MappingValue::fromStored(action, m_factory.get()) : mapping;
    // What the panels report while a document is being shown is no edit.
    if (!m_mappings->setMapping(eventName, recorded, moduleTitle))
        return;

    // Every built panel holding the event is refreshed, and the tab whose title is the owner gets
    // the change mark.
    for (int i = 0; i < m_tabs.size(); ++i) {
        BaseModule *panel = m_tabs.at(i).panel;
        if (panel && panel->trySetData(eventName, mapping.actionId(), mapping.additionalText(), mapping.dialogName()))
            panel->updateMappings(true);
        if (m_tabs.at(i).title == moduleTitle)
            setTabText(i, tr("*%1").arg(moduleTitle));
    }
    emit mappingsChanged();
}

void MainWindow::showMapping(const QString &name)
{
    // Parameters with no event (not a key mapping) show nothing.
    const QString eventName = m_mappings->eventOfParameter(name);
    if (eventName.isEmpty())
        return;
    // The value comes from the document, pending change first, and is pushed into the panels with
    // a refresh.
    offerMapping(eventName, MappingValue::fromStored(document()->value(name), m_factory.get()), true);
}

void MainWindow::showValues(const QStringList &names)
{
    QStringList events;
    for (const QString &name : names) {
        showMapping(name);
        events.append(m_mappings->eventOfParameter(name));
    }
    // Names without an event are dropped before the model is told.
    events.removeAll(QString());
    m_mappings->announce(events);
}

void MainWindow::showChangeMarks()
{
    QStringList owners;
    // A tab is marked when its title is among the owners of any pending change. Example: a change
    // owned by "Grip" marks only the "Grip" tab.
    for (auto it = changes().cbegin(); it != changes().cend(); ++it)
        owners << changeOwners(it.key());
    for (int i = 0; i < m_tabs.size(); ++i) {
        const QString title = m_tabs.at(i).title;
        setTabText(i, owners.contains(title) ? tr("*%1").arg(title) : tr("%1").arg(title));
    }
    emit mappingsChanged();
}

QString MainWindow::changeDescription(const QString &name, const QString &owner) const
{
    QString event = m_mappings->eventOfParameter(name);
    // The panel's rows leave out the prefix their module puts before every event.
    for (const Tab &tab : std::as_const(m_tabs)) {
        const QString prefix = tab.prefix + QLatin1Char(' ');
        if (tab.title == owner && event.startsWith(prefix))
            event = event.mid(prefix.size());
    }
    return tr("%1: %2").arg(owner, event.isEmpty() ? name : event);
}

bool MainWindow::writeChange(Database &target, const QString &name, const QString &value)
{
    bool isNumber = false;
    const qlonglong number = value.toLongLong(&isNumber, 10);
    bool ok = false;
    // The not-mapped id removes the row, so a preset holds rows only for mapped keys.
    if (isNumber && number == notMappedId) {
        ok = target.executeQuery(QStringLiteral("DELETE FROM parameters WHERE name = ?"), {name});
    } else if (target.executeQuery(QStringLiteral("SELECT name FROM parameters WHERE name = ?"), {name})) {
        const QVariant bound = PresetValue::bound(value);
        ok = target.rowCount() > 0
            ? target.executeQuery(
                QStringLiteral("UPDATE parameters SET name = ?, value = ? WHERE name = ?"), {name, bound, name})
            : target.executeQuery(QStringLiteral("INSERT INTO parameters VALUES(?, ?)"), {name, bound});
    }
    return ok;
}

bool MainWindow::afterSave(Database &db)
{
    // The meta table is written only when absent, so repeated saves do not insert a second row
    // against the UNIQUE column.
    if (tarvikMetaTableExists(&db))
        return true;
    return createTarvikMetaTable(&db, m_cameraType);
}

OpenResults::OpenResult MainWindow::askCameraType(const OpenRequest &request, tarvik_camera_t *type)
{
    const QList<tarvik_camera_t> families = m_cameras.camerasWithPresetVersion(request.version);
    // A preset version made for one family only is opened without asking.
    if (families.size() == 1) {
        *type = families.first();
        return OpenResults::Opened;
    }
    if (families.isEmpty()) {
        // No family could open it, so there is nothing to ask.
        *type = TARVIK_CAMERA_INVALID;
        // Reported as opened with an invalid family; prepareOpen then fails with the message that
        // no supported camera is named.
        return OpenResults::Opened;
    }
    // An unattended open cannot show the dialog, so it fails with a message that tells how to
    // record the family.
    if (m_unattended) {
        logError(
            QStringLiteral("The camera family of [%1] is unknown and there is no one to ask.").arg(request.fileName));
        showMessage(MessageTypes::Error,
            tr("%1 does not say which camera it is for, and presets of version %2 are made for more than one. Open "
               "it once in %3 and choose the camera; the preset then remembers it.")
                .arg(QtUtil::baseFilename(request.fileName, true))
                .arg(request.version)
                .arg(QCoreApplication::applicationName()));
        return OpenResults::Failed;
    }
    openFileDialog()->setFileName(QtUtil::baseFilename(request.fileName, true));
    // Cancelling the dialog cancels the open.
    if (openFileDialog()->exec() != QDialog::Accepted)
        return OpenResults::Cancelled;
    *type = openFileDialog()->currentCameraType();
    return OpenResults::Opened;
}

OpenPreparation MainWindow::prepareOpen(const OpenRequest &request)
{
    OpenPreparation preparation;
    auto context = std::make_unique<TarvikOpenContext>();
    Database &db = request.db;

    tarvik_camera_t family = TARVIK_CAMERA_INVALID;
    // The family comes from the meta table when there is one. A template must have the table; any
    // other preset gets its family asked for and is marked so presentDocument writes the table.
    if (tarvikMetaTableExists(&db)) {
        // On a failed query the preparation goes back without a result or context.
        if (!db.executeQuery(QStringLiteral("SELECT camera_type FROM %1").arg(QLatin1String(metaTableName))))
            return preparation;
        // An empty table gives empty text to the lookup of the family.
        const QString text = db.rowCount() > 0 ? db.itemAt(0, 0) : QString();
        family = m_cameras.tarvikCameraType(text.toUtf8().constData());
    } else if (request.isTemplate) {
        logError(QStringLiteral("The tarvik meta table does not exist"));
        return preparation;
    } else {
        const OpenResults::OpenResult asked = askCameraType(request, &family);
        if (asked != OpenResults::Opened) {
            preparation.result = asked;
            return preparation;
        }
        context->writeMetaTable = true;
    }
    context->family = family;

    if (family == TARVIK_CAMERA_INVALID || !m_cameras.presetVersionIsValid(family, request.version)) {
        logError(QStringLiteral("Preset version %1 is not valid").arg(request.version));
        preparation.failure = family == TARVIK_CAMERA_INVALID
            ? tr("It names no camera that this program supports.")
            : tr("Its preset version (%1) is not supported for this camera.").arg(request.version);
        return preparation;
    }

    // The same family and version reuse the factory, tabs and action list; only the panels' data
    // is reset.
    if (request.version == m_factoryVersion && family == m_cameraType && m_factory) {
        for (BaseModule *panel : std::as_const(m_modules))
            panel->resetData();
    } else {
        std::unique_ptr<Database> factory(m_cameras.createFactory(family, request.version,
            m_buildType == 2 ? CameraCatalogue::FactorySource::CompiledScripts
                             : CameraCatalogue::FactorySource::PreparedFiles));
        // A factory that does not open leaves the previous factory, tabs and document in place.
        if (!factory->isOpen())
            return preparation;
        // The factory, version and family must be set before setupApplication, because the tabs
        // and panels are chosen by m_factoryVersion and loadData reads m_factory.
        m_factory = std::move(factory);
        m_mappings->setFactory(m_factory.get());
        m_factoryVersion = request.version;
        m_cameraType = family;
        setupApplication(family);
        adjustModulePrefixes(m_factoryVersion);
        loadData();
    }

    preparation.result = OpenResults::Opened;
    preparation.context = std::move(context);
    return preparation;
}

bool MainWindow::writeMetaTableAtOpen(Database &preset, tarvik_camera_t type)
{
    // The create and the insert commit together or not at all.
    return preset.transaction([&] { return createTarvikMetaTable(&preset, type); });
}

void MainWindow::initializeWindow()
{
    setStyleSheet(QString());
}

void MainWindow::presentDocument(Database &db, OpenContext *context)
{
    auto *open = static_cast<TarvikOpenContext *>(context);
    // The family goes into the file at once, so the next open need not ask.
    const bool unwritable = open->writeMetaTable && !writeMetaTableAtOpen(db, open->family);
    setData(&db);
    m_presetTools->noteIgnoredRows();
    if (!unwritable)
        return;
    logError(QStringLiteral("Unable to add the %1 table to [%2]. The file is read-only.")
                 .arg(QLatin1String(metaTableName), db.fileName()));
    // A read-only preset refreshes the title and drops the tab marks before telling the user how
    // to keep their edits.
    updateWindowTitle();
    resetTabTitles();
    showMessage(MessageTypes::Information,
        tr("%1\n\nThis preset is read-only. You can change its key mappings, but to keep them, save the preset "
           "under another name or in another folder with Save As.")
            .arg(QtUtil::baseFilename(db.fileName(), true)));
}

void MainWindow::showNewFileDialog()
{
    newFileDialog()->show();
}

void MainWindow::acceptNewFile()
{
    const tarvik_camera_t type = newFileDialog()->currentCameraType();
    const Camera *camera = m_cameras.camera(type);
    if (!camera) {
        logError(QStringLiteral("There are no cameras of type %1").arg(int(type)));
        showMessage(MessageTypes::Error, openErrorMessage());
        return;
    }
    // The template path is the firmware's template directory, then the chosen template name with
    // ".preset".
    const QString path = camera->templateDirectory(newFileDialog()->currentFirmwareVersion(nullptr)) + QLatin1Char('/')
        + newFileDialog()->currentTemplate() + QStringLiteral(".preset");
    // The dialog closes only when the new file opened, so after a failure it stays open for
    // another choice.
    if (newFile(path))
        newFileDialog()->accept();
}

QString MainWindow::startSentence() const
{
    return tr("Use the %1 to create preset files with key mapping information.\n\nNew - create a new preset "
              "file\nOpen - modify an existing preset file");
}

QString MainWindow::titleExtra() const
{
    const QString camera = m_cameras.getCameraVersionString(m_cameraType, presetVersion());
    // The title gains " (camera)" only when the family and version give a camera string.
    return camera.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(camera);
}

OpenResults::OpenResult MainWindow::openUnattended(const QString &fileName)
{
    // Set only for this one open, so askCameraType fails instead of showing a dialog.
    m_unattended = true;
    const OpenResults::OpenResult result = openFile(fileName, false);
    m_unattended = false;
    return result;
}

MappingSheet MainWindow::mappingSheet() const
{
    MappingSheet::Header header;
    if (const Camera *camera = m_cameras.camera(m_cameraType)) {
        header.camera = camera->displayName();
        QStringList firmware;
        // Every firmware version whose preset version equals the open one is listed, joined with
        // commas.
        for (unsigned i = 0; i < camera->supportedVersionCount(); ++i)
            if (camera->version(i).first == presetVersion())
                firmware.append(camera->version(i).second);
        header.firmware = firmware.join(QStringLiteral(", "));
    }
    header.presetVersion = presetVersion();
    // An unsaved new preset is named after its template instead of a file.
    header.fileName = fileName().isEmpty()
        ? tr("New preset from the %1 template").arg(QtUtil::baseFilename(templateName(), false))
        : QtUtil::baseFilename(fileName(), true);
    header.unsavedChanges = unsavedChanges();
    return MappingSheet(header, MappingSheet::pagesOf(ShownMappings::of(*this)));
}

void MainWindow::exportMappingSheet()
{
    if (!isInitialized())
        return;
    const MappingSheet sheet = mappingSheet();
    if (sheet.isEmpty()) {
        showMessage(MessageTypes::Information,
            tr("No key of this preset is mapped, so there is nothing to put on a mapping sheet."));
        return;
    }
    // Beside the preset, where a crew looks for its card.
    const QString folder = dialogFolder(defaultDirectory());
    const QString chosen = prompts().saveFileName(
        tr("Export Mapping Sheet"), folder, tr("PDF document (*.pdf);;PNG images, one per page (*.png)"));
    if (chosen.isEmpty())
        return;
    QString path = chosen;
    // Example: "card" becomes "card.pdf", "card.PNG" is written as PNG, and "card.txt" becomes
    // "card.txt.pdf".
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool png = suffix == QLatin1String("png");
    if (!png && suffix != QLatin1String("pdf"))
        path += QStringLiteral(".pdf");

    // A sheet written over the open preset or its template would destroy it.
    const QString document = fileName().isEmpty() ? templateName() : fileName();
    // PNG export writes one file per page, so every page's name is checked, not only the chosen
    // one.
    const QStringList targets = png ? sheet.pngFileNames(path, MappingSheet::defaultPageSize()) : QStringList {path};
    for (const QString &target : targets) {
        if (QtUtil::isSameFile(target, document)) {
            showMessage(MessageTypes::Error,
                tr("%1 is the open preset. Choose another name for the mapping sheet.")
                    .arg(QtUtil::baseFilename(target, true)));
            return;
        }
    }
    // The file dialog asked only about the name it was given.
    QStringList replaced;
    for (const QString &target : targets)
        if (target != chosen && QFileInfo::exists(target))
            replaced.append(QtUtil::baseFilename(target, true));
    if (!replaced.isEmpty()
        && showMessage(MessageTypes::Confirm,
               tr("%1 already exists. Do you want to replace it?").arg(replaced.join(QStringLiteral(", "))))
            != QMessageBox::Yes)
        return;

    QString error;
    const bool written = png
        ? !sheet.writePngs(path, MappingSheet::defaultPageSize(), MappingSheet::pngDotsPerInch, &error).isEmpty()
        : sheet.writePdf(path, MappingSheet::defaultPageSize(), &error);
    if (!written) {
        logError(QStringLiteral("Unable to write the mapping sheet [%1]: %2").arg(path, error));
        showMessage(MessageTypes::Error, tr("The mapping sheet could not be written.\n\n%1").arg(error));
    }
}
