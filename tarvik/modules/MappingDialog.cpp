/*
 * Edits the mappings of one key group in a modal dialog that holds one UIGroup row per event.
 * Values are set into the rows with trySetData. On OK, updateMapping checks every row, commits the
 * changed ones, reports them through changeMade, redraws the summary in the panel's layout and
 * copies the linked events to the partner dialog. Cancel, Escape and closing the window all return
 * the rows to their previous values. setConnections must run before OK or Cancel do anything,
 * because the buttons are connected only there.
 */
#include "tarvik/modules/MappingDialog.h"

#include "common/app/Logger.h"
#include "common/app/QtUtilWidgets.h"
#include "common/document/Prompts.h"
#include "common/storage/Database.h"
#include "tarvik/modules/ChangeReceiver.h"
#include "tarvik/modules/UIGroup.h"
#include "tarvik/modules/panels/PanelTable.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace {
// Panels with this prefix use the narrow summary width.
const QString bezelPrefix = QStringLiteral("UI Bezel");
} // namespace

MappingDialog::MappingDialog(const QString &name, const QString &dbPrefix, const QString &moduleTitle,
    KeyEventList events, QHBoxLayout *actionsLayout, QWidget *parent)
    : QDialog(parent)
    , m_dbPrefix(dbPrefix)
    , m_moduleTitle(moduleTitle)
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this))
    , m_actionsLayout(actionsLayout)
    , m_layout(new QGridLayout(this))
    , m_noKeysLabel(new QLabel(QStringLiteral("-----")))
{
    m_noKeysLabel->setToolTip(tr("No keys mapped"));
    // Enter and Return do nothing here, also on a focused button (see showEvent).
    for (QAbstractButton *button : m_buttonBox->buttons())
        if (auto *pushButton = qobject_cast<QPushButton *>(button))
            pushButton->setAutoDefault(false);

    m_layout->setSpacing(0);
    int row = 0;
    for (const KeyEvent &event : events) {
        auto *group = new UIGroup(event.first, event.second, this);
        m_uiGroups.append(group);
        // Each row adds its widgets and moves row on, so the button box goes below the last of
        // them.
        group->addToLayout(m_layout, &row);
    }
    // Spans three columns and sits at the right, below the rows.
    m_layout->addWidget(m_buttonBox, row, 0, 1, 3, Qt::AlignRight);

    setObjectName(name);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(tr("Set Key Mapping"));
    setModal(true);
    // A panel holds dozens of these dialogs, shown one at a time if at all.
    QtUtil::deferPolish(this);
}

MappingDialog::~MappingDialog()
{
    qDeleteAll(m_uiGroups);
    delete m_buttonBox;
    delete m_layout;
    delete m_noKeysLabel;
}

void MappingDialog::setDataModel(QStandardItemModel *model)
{
    for (UIGroup *group : m_uiGroups)
        group->setDataModel(model);
}

void MappingDialog::setConnections(QMainWindow *mainWindow)
{
    // ChangeReceiver is not a QObject, so a lambda calls it. Giving the window as the context ends
    // the connection when the window is destroyed.
    if (auto *receiver = dynamic_cast<ChangeReceiver *>(mainWindow)) {
        connect(this, &MappingDialog::changeMade, mainWindow,
            [receiver](const QString &keyCode, const QString &action, const QString &moduleTitle) {
                receiver->updateChanges(keyCode, action, moduleTitle);
            });
    } else {
        // The dialog still works without the window, but its changes reach no one.
        Logger::logError(QStringLiteral("The main window does not receive key-mapping changes."),
            QStringLiteral("MappingDialog::setConnections(QMainWindow*)"));
    }
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &MappingDialog::dialogAccepted);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &MappingDialog::dialogRejected);
    // OK applies and reports. Cancel returns to the previous values through resetValues, which
    // also rejects.
    connect(this, &MappingDialog::dialogAccepted, this, [this] { updateMapping(false); });
    connect(this, &MappingDialog::dialogRejected, this, &MappingDialog::resetValues);
    // Calling this twice would connect everything twice. BaseModule prevents that with its wired
    // flag.
    for (UIGroup *group : m_uiGroups) {
        group->setConnections();
        connect(group, &UIGroup::fileSelected, this, &MappingDialog::fileSelected);
    }
}

bool MappingDialog::trySetData(
    const QString &eventName, const QString &actionId, const QString &additionalText, const QString &dialogName)
{
    // Stops at the first row that takes the event.
    for (UIGroup *group : m_uiGroups)
        if (group->trySetData(eventName, actionId, additionalText, dialogName))
            return true;
    return false;
}

void MappingDialog::clearValues()
{
    for (UIGroup *group : m_uiGroups)
        group->clearValues();
}

void MappingDialog::resetData()
{
    for (UIGroup *group : m_uiGroups)
        group->resetData();
}

void MappingDialog::setPrevDirs(QString directory)
{
    for (UIGroup *group : m_uiGroups)
        group->setPrevDir(directory);
}

void MappingDialog::setPrompts(Prompts *prompts)
{
    m_prompts = prompts;
    for (UIGroup *group : m_uiGroups)
        group->setPrompts(prompts);
}

void MappingDialog::updateMapping(bool ignoreSignal)
{
    for (UIGroup *group : m_uiGroups) {
        QString problem;
        // Every row is checked before any is applied, so one invalid row leaves the whole dialog
        // unchanged and open.
        if (!group->isValid()) {
            problem = tr("A file name must be specified.");
        } else if (const QChar c = group->unusableCharacter(); !c.isNull() && group->changesOccurred()) {
            // A name already in the file stays as it is; only a typed one must suit the camera.
            problem = tr("The name \"%1\" contains %2, which a file name on the camera cannot hold. Use plain "
                         "letters (A to Z), digits, spaces, underscores and hyphens.")
                          .arg(group->additionalInfo().trimmed(),
                              c.isPrint() ? QStringLiteral("\"%1\"").arg(c) : tr("a control character"));
        }
        if (!problem.isEmpty()) {
            Prompts::Message message;
            message.title = tr("Error");
            message.icon = QMessageBox::Warning;
            message.buttons = QMessageBox::Ok;
            message.text = tr("%1\n\n%2").arg(group->event(), problem);
            prompts().message(message);
            // Returns before accept(), so the user can correct the row.
            return;
        }
    }

    // Collected first, in a list of this call: the receiver applies this dialog again
    // while the reports are delivered, and that must neither lose nor repeat any.
    KeyEventList reports;
    for (UIGroup *group : m_uiGroups) {
        // Disabled rows are cleared. Enabled rows keep extra text only where they need it or show
        // an unknown action.
        if (!group->isEnabled())
            group->clearValues();
        else if (!group->hasAdditionalInfo() && !group->showsUnknownAction())
            group->clearAdditionalInfo();
        if (group->changesOccurred()) {
            // The name without its extension is what gets applied, so a typed
            // "Look_01.look" does not count as a change again on the next OK.
            group->updateLookAndPresetName();
            // Makes the new values the ones that Cancel returns to, and stops the row counting as
            // changed on the next OK.
            group->setPreviousValues();
            reports.append({group->keyCode(), group->action()});
        }
    }
    if (!ignoreSignal)
        for (const KeyEvent &report : std::as_const(reports))
            emit changeMade(report.first, report.second, m_moduleTitle);

    // Without a layout, which is the case in lazy mode, this does nothing.
    updateActionsLayout();

    if (m_copy) {
        // For each copy event, the partner receives this dialog's action index and text.
        // setCopyData also makes them the partner's previous values, so the partner does not
        // report them as its own changes.
        for (UIGroup *group : m_uiGroups)
            for (const QString &name : std::as_const(m_copyEvents))
                if (name == group->event())
                    m_copy->setCopyData(name, group->actionComboIndex(), group->additionalInfo());
        m_copy->updateActionsLayout();
    }

    // Closes the dialog. This also runs when BaseModule applies a dialog that was never shown.
    accept();
}

int MappingDialog::summaryWidth(const QString &dbPrefix, int enabledRows)
{
    // max keeps the divisor at least 1. For example, with no enabled rows, the "-----" label gets
    // the whole width.
    return (dbPrefix == bezelPrefix ? PanelTables::narrowSummaryWidth : PanelTables::summaryWidth)
        / std::max(enabledRows, 1);
}

void MappingDialog::updateActionsLayout()
{
    if (!m_actionsLayout)
        return;
    // Every label is taken out first so that the enabled ones return in row order.
    m_actionsLayout->removeWidget(m_noKeysLabel);
    m_noKeysLabel->hide();
    int enabled = 0;
    for (UIGroup *group : m_uiGroups) {
        m_actionsLayout->removeWidget(group->actionLabel());
        group->actionLabel()->hide();
        if (group->isEnabled())
            ++enabled;
    }

    const int width = summaryWidth(m_dbPrefix, enabled);
    bool first = true;
    for (UIGroup *group : m_uiGroups) {
        if (!group->isEnabled())
            continue;
        // Only the first enabled row's label is told it is first.
        group->setActionLabel(first, width);
        first = false;
        m_actionsLayout->addWidget(group->actionLabel());
        group->actionLabel()->show();
    }

    if (enabled == 0) {
        m_actionsLayout->addWidget(m_noKeysLabel);
        m_noKeysLabel->show();
    }
}

void MappingDialog::setCopy(MappingDialog *copy)
{
    m_copy = copy;
    // Links both ways, so a single call pairs the two dialogs. A null copy unlinks only this
    // dialog.
    if (copy)
        copy->m_copy = this;
}

QString MappingDialog::copyEventName(Database *factory, const QString &keyCode)
{
    // The two failures are logged apart. Either way the empty result tells callers to add nothing.
    if (!factory->executeQuery(
            QStringLiteral("SELECT key_event FROM key_events WHERE key_code = ?"), {keyCodeParameter(keyCode)})) {
        Logger::logError(QStringLiteral("Unable to add copy event. Query failed."), QString());
        return QString();
    }
    if (factory->rowCount() <= 0) {
        Logger::logError(
            QStringLiteral("Unable to add copy event. Query returned %1 rows.").arg(factory->rowCount()), QString());
        return QString();
    }
    return factory->itemAt(0, 0);
}

void MappingDialog::addCopyEvent(Database *factory, const QString &keyCode)
{
    const QString eventName = copyEventName(factory, keyCode);
    if (eventName.isEmpty())
        return;
    m_copyEvents.append(eventName);
    // The event is listed on both dialogs, since applying either one copies it to the other.
    if (m_copy)
        m_copy->m_copyEvents.append(eventName);
    else
        Logger::logWarning(QStringLiteral("Unable to add a copy event if a copy does not exist. Be sure to call "
                                          "setCopy() before calling addCopyEvent()."),
            QString());
}

void MappingDialog::setCopyData(const QString &eventName, int index, const QString &additionalInfo)
{
    for (UIGroup *group : m_uiGroups) {
        if (group->event() == eventName) {
            // setPreviousValues follows so that the copied value counts as unchanged in this
            // dialog.
            group->setCopyData(index, additionalInfo);
            group->setPreviousValues();
        }
    }
}

void MappingDialog::keyPressEvent(QKeyEvent *event)
{
    // Other keys are not passed on to QDialog, so Enter and Return do nothing.
    if (event->key() == Qt::Key_Escape)
        resetValues();
}

void MappingDialog::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar is treated as Cancel, so edits that were not applied are dropped.
    resetValues();
    event->accept();
}

void MappingDialog::resetValues()
{
    // Returns each row to its previous values, then rejects, which closes the dialog.
    for (UIGroup *group : m_uiGroups)
        group->resetValues();
    reject();
}

void MappingDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The button box makes OK the default button each time it is shown; Return on a
    // focused OK would then apply.
    for (QAbstractButton *button : m_buttonBox->buttons())
        if (auto *pushButton = qobject_cast<QPushButton *>(button))
            pushButton->setDefault(false);
}

Prompts &MappingDialog::prompts()
{
    if (m_prompts)
        return *m_prompts;
    // Made when first needed: a panel holds dozens of dialogs, and a message box
    // each would slow every open.
    if (!m_ownPrompts) {
        // The message box has no parent. The unique_ptr owns it and deletes it with the dialog.
        m_errorMessage = std::make_unique<QMessageBox>();
        m_ownPrompts = std::make_unique<DialogPrompts>(this, m_errorMessage.get());
    }
    return *m_ownPrompts;
}
