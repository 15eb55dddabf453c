/*
 * Keeps a module panel's key groups and the mapping dialog behind each one. A subclass declares
 * its groups with addEvent and addGroup, and may link groups, add copy events and set summary
 * tags. The shared Group records keep everything a dialog needs, so the dialog can be built at any
 * later time. When a KeyMappingModel is set, dialogs are built on first use, the panel draws each
 * group's summary labels from the model, and mappingChanged redraws the group that holds an event.
 * Without a model, every dialog is built inside addGroup and draws its own summary.
 * m_mappingDialogs always lists the built dialogs in group order.
 */
#include "tarvik/modules/BaseModule.h"

#include "common/app/Logger.h"
#include "common/app/QtUtil.h"
#include "common/document/Prompts.h"
#include "common/storage/Database.h"
#include "tarvik/app/KeyMappingModel.h"
#include "tarvik/app/MappingValue.h"
#include "tarvik/modules/ChangeReceiver.h"
#include "tarvik/modules/MappingDialog.h"
#include "tarvik/modules/UIGroup.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStandardItemModel>

namespace {
// The action id a mapping holds when nothing is mapped. An event with this id and no dialog name
// shows no summary item and no dialog row.
const QString notMappedId = QString::number(0xFFFF);
} // namespace

// The record of one group, kept from addGroup until clearData, whether or not its dialog has been
// built yet.
struct BaseModule::Group {
    // Becomes the dialog's object name. showDeleteConfirmation finds a group by matching its
    // delete button's name against this value.
    QString name;
    // As the panel had them when the group was declared: a dialog keeps them.
    QString prefix;
    QString title;
    KeyEventList events;
    QHBoxLayout *layout = nullptr;
    QStandardItemModel *actions = nullptr;
    // Index of the linked group, or -1 when there is none. linkGroups sets it on both sides.
    int copy = -1;
    QStringList copyEvents;
    QStringList tags;
    // Null until buildDialog runs. The panel owns it as its child.
    MappingDialog *dialog = nullptr;
    // Set once the dialog is connected to the main window, so that a later setConnections does not
    // connect it a second time.
    bool wired = false;
    // The summary, where the panel shows it from the model; owned by the layout's widget.
    QList<QLabel *> labels;
    QLabel *noKeys = nullptr;
};

BaseModule::BaseModule(QWidget *parent)
    : QWidget(parent)
    , m_deleteConfirmation(new QMessageBox(this))
{
    m_deleteConfirmation->setWindowTitle(tr("Confirm Delete"));
    m_deleteConfirmation->setIcon(QMessageBox::Question);
    m_deleteConfirmation->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The fallback that prompts() uses while no Prompts has been set.
    m_ownPrompts = std::make_unique<DialogPrompts>(this, m_deleteConfirmation);
}

BaseModule::~BaseModule()
{
    // Runs first so that the dialogs and the panel-drawn labels go before the message box.
    clearData();
    delete m_deleteConfirmation;
}

void BaseModule::setMappings(KeyMappingModel *mappings)
{
    // A previous model's mappingChanged must no longer redraw this panel.
    if (m_mappings)
        disconnect(m_mappings, nullptr, this, nullptr);
    m_mappings = mappings;
    if (m_mappings)
        connect(m_mappings, &KeyMappingModel::mappingChanged, this, &BaseModule::showMapping);
}

void BaseModule::clearData()
{
    qDeleteAll(m_mappingDialogs);
    m_mappingDialogs.clear();
    for (const std::unique_ptr<Group> &group : m_groups) {
        // The labels are deleted here so that no stale summary stays in the layout's widget once
        // the group is gone.
        qDeleteAll(group->labels);
        delete group->noKeys;
    }
    m_groups.clear();
}

int BaseModule::addGroup(
    const QString &name, const KeyEventList &events, QHBoxLayout *actionsLayout, QStandardItemModel *actions)
{
    auto group = std::make_unique<Group>();
    group->name = name;
    group->prefix = m_dbPrefix;
    group->title = m_title;
    group->events = events;
    group->layout = actionsLayout;
    group->actions = actions;
    // Lazy mode only: one hidden label per event, plus the "-----" label. For example, a group of
    // three events gets three labels, and showSummary shows only the mapped ones.
    if (lazy() && actionsLayout) {
        QWidget *summary = actionsLayout->parentWidget();
        for (int i = 0; i < events.size(); ++i) {
            auto *label = new QLabel(summary);
            label->hide();
            group->labels.append(label);
        }
        group->noKeys = new QLabel(QStringLiteral("-----"), summary);
        group->noKeys->setToolTip(MappingDialog::tr("No keys mapped"));
        group->noKeys->hide();
    }
    m_groups.push_back(std::move(group));
    const int index = int(m_groups.size()) - 1;
    // Without a model, the dialog is built now and draws the summary into actionsLayout itself.
    if (!lazy())
        buildDialog(index);
    return index;
}

void BaseModule::linkGroups(int first, int second)
{
    if (first < 0 || second < 0 || first >= groupCount() || second >= groupCount())
        return;
    m_groups[first]->copy = second;
    m_groups[second]->copy = first;
    // Whichever dialog of the pair is built second makes the link. buildDialog links it when its
    // partner already exists, and setCopy links both ways.
    if (m_groups[first]->dialog)
        m_groups[first]->dialog->setCopy(m_groups[second]->dialog);
}

void BaseModule::addCopyEvent(Database *factory, int first, const QString &keyCode)
{
    if (first < 0 || first >= groupCount())
        return;
    const QString eventName = MappingDialog::copyEventName(factory, keyCode);
    if (eventName.isEmpty())
        return;
    Group &group = *m_groups[first];
    // The event is listed on both sides of the link, so applying either dialog copies it to the
    // other.
    group.copyEvents.append(eventName);
    if (group.copy < 0) {
        Logger::logWarning(QStringLiteral("Unable to add a copy event if a copy does not exist. Be sure to call "
                                          "setCopy() before calling addCopyEvent()."),
            QString());
    } else {
        m_groups[group.copy]->copyEvents.append(eventName);
    }
    // Only dialogs already built need the new list. A dialog built later gets copyEvents in
    // buildDialog.
    for (Group *linked : {&group, group.copy < 0 ? nullptr : m_groups[group.copy].get()})
        if (linked && linked->dialog)
            linked->dialog->setCopyEvents(linked->copyEvents);
}

void BaseModule::setSummaryTags(int group, const QStringList &tags)
{
    if (group < 0 || group >= groupCount())
        return;
    m_groups[group]->tags = tags;
    if (MappingDialog *dialog = m_groups[group]->dialog)
        for (int r = 0; r < dialog->uiGroups().size(); ++r)
            dialog->uiGroups().at(r)->setSummaryTag(tags.value(r));
}

MappingDialog *BaseModule::builtDialog(int group) const
{
    return group >= 0 && group < groupCount() ? m_groups[group]->dialog : nullptr;
}

MappingDialog *BaseModule::dialog(int group) const
{
    if (group < 0 || group >= groupCount())
        return nullptr;
    // Builds the dialog here on first request, which is why a const call can create a dialog.
    return m_groups[group]->dialog ? m_groups[group]->dialog : buildDialog(group);
}

const QList<MappingDialog *> &BaseModule::mappingDialogs() const
{
    // Builds every missing dialog, so in lazy mode this gives up the savings of building on
    // demand.
    for (int i = 0; i < groupCount(); ++i)
        dialog(i);
    return m_mappingDialogs;
}

void BaseModule::openDialog(int group)
{
    if (MappingDialog *shown = dialog(group))
        shown->show();
}

MappingDialog *BaseModule::buildDialog(int index) const
{
    // Building only fills the mutable parts of the panel, which is why a const caller may do it.
    auto *self = const_cast<BaseModule *>(this);
    Group &group = *m_groups[index];
    // With the model, the panel shows the summary itself.
    auto *dialog
        = new MappingDialog(group.name, group.prefix, group.title, group.events, lazy() ? nullptr : group.layout, self);
    dialog->setDataModel(group.actions);
    for (int r = 0; r < dialog->uiGroups().size(); ++r)
        dialog->uiGroups().at(r)->setSummaryTag(group.tags.value(r));
    group.dialog = dialog;
    // The list is rebuilt from m_groups so that it stays in group order rather than build order.
    m_mappingDialogs.clear();
    for (const std::unique_ptr<Group> &built : m_groups)
        if (built->dialog)
            m_mappingDialogs.append(built->dialog);

    if (group.copy >= 0) {
        dialog->setCopyEvents(group.copyEvents);
        if (MappingDialog *partner = m_groups[group.copy]->dialog)
            dialog->setCopy(partner);
    }
    dialog->setPrompts(m_prompts);
    if (!m_prevDir.isEmpty())
        dialog->setPrevDirs(m_prevDir);
    // Before setConnections there is no window to wire to. setConnections wires the dialog later.
    if (m_window) {
        wireDialog(dialog);
        group.wired = true;
    }
    if (lazy()) {
        // The rows start where the document is, as if they had been there from the open.
        for (UIGroup *row : dialog->uiGroups()) {
            const MappingValue mapping = m_mappings->mapping(row->event());
            if (mapping.actionId() == notMappedId && mapping.dialogName().isEmpty())
                continue;
            // Rows the model has as unmapped are skipped, so they keep the dialog's "not mapped"
            // start.
            row->trySetData(row->event(), mapping.actionId(), mapping.additionalText(), mapping.dialogName());
        }
        // Applies without reporting: the model already holds these values, so nothing has changed.
        dialog->updateMapping(true);
    }
    return dialog;
}

void BaseModule::wireDialog(MappingDialog *dialog) const
{
    auto *self = const_cast<BaseModule *>(this);
    dialog->setConnections(m_window);
    connect(dialog, &MappingDialog::fileSelected, self, &BaseModule::setPrevDirs);
}

bool BaseModule::trySetData(
    const QString &eventName, const QString &actionId, const QString &additionalText, const QString &dialogName)
{
    // Built dialogs take the mapping into their rows.
    for (MappingDialog *dialog : std::as_const(m_mappingDialogs))
        if (dialog->trySetData(eventName, actionId, additionalText, dialogName))
            return true;
    if (!lazy())
        return false;
    // A group not built yet accepts the event by name alone, because its dialog will read the
    // mapping from the model when built.
    for (const std::unique_ptr<Group> &group : m_groups)
        for (const KeyEvent &event : std::as_const(group->events))
            if (event.first == eventName)
                return true;
    return false;
}

void BaseModule::updateMappings(bool ignoreSignal)
{
    // A copy: applying reports changes, and the reports come back here.
    const QList<MappingDialog *> dialogs = m_mappingDialogs;
    for (MappingDialog *dialog : dialogs)
        dialog->updateMapping(ignoreSignal);
    if (lazy())
        for (int i = 0; i < groupCount(); ++i)
            showSummary(i);
}

void BaseModule::resetData()
{
    // Only built dialogs need this. An unbuilt group has no rows to reset.
    for (MappingDialog *dialog : std::as_const(m_mappingDialogs))
        dialog->resetData();
}

void BaseModule::setConnections(QMainWindow *mainWindow)
{
    m_window = mainWindow;
    for (const std::unique_ptr<Group> &group : m_groups) {
        // The wired flag keeps a repeated call from connecting a dialog twice, which would report
        // each change twice.
        if (!group->dialog || group->wired)
            continue;
        group->dialog->setPrompts(m_prompts);
        wireDialog(group->dialog);
        group->wired = true;
    }
    // Regions, Clear and Edit buttons are found by their tool tips, by readers and by tests.
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        if (!button->toolTip().isEmpty())
            button->setAccessibleName(button->toolTip());
}

void BaseModule::setPrompts(Prompts *prompts)
{
    // Null is stored as is. prompts() then falls back to m_ownPrompts.
    m_prompts = prompts;
    for (MappingDialog *dialog : std::as_const(m_mappingDialogs))
        dialog->setPrompts(prompts);
}

QLabel *BaseModule::summaryLabel(int group, int row) const
{
    if (group < 0 || group >= groupCount())
        return nullptr;
    // In lazy mode the labels belong to the panel. Otherwise they are the rows' labels in the
    // dialog, and null while it is not built.
    if (lazy())
        return m_groups[group]->labels.value(row);
    const MappingDialog *shown = m_groups[group]->dialog;
    return shown && row >= 0 && row < shown->uiGroups().size() ? shown->uiGroups().at(row)->actionLabel() : nullptr;
}

QLabel *BaseModule::noKeysLabel(int group) const
{
    if (group < 0 || group >= groupCount())
        return nullptr;
    if (lazy())
        return m_groups[group]->noKeys;
    return m_groups[group]->dialog ? m_groups[group]->dialog->noKeysLabel() : nullptr;
}

// Returns 0 for an event the model has as unmapped, and leaves shown and fileName unchanged.
// Otherwise it returns the action's item index, or -1 when the action is not listed, in which case
// it shows the unknown-action text.
int BaseModule::shownIndex(const Group &group, const QString &eventName, QString *shown, QString *fileName) const
{
    const MappingValue mapping = m_mappings->mapping(eventName);
    if (mapping.actionId() == notMappedId && mapping.dialogName().isEmpty())
        return 0;
    const int index = UIGroup::itemIndex(group.actions, mapping.actionId(), mapping.dialogName());
    *shown = index >= 0 ? group.actions->item(index)->text()
                        : UIGroup::unknownActionText(mapping.actionId(), mapping.dialogName());
    *fileName = mapping.additionalText();
    return index;
}

void BaseModule::showSummary(int index)
{
    Group &group = *m_groups[index];
    // Only groups that addGroup gave labels can be drawn. These are lazy groups with a layout.
    if (!group.layout || !group.noKeys)
        return;
    // Every label is taken out first, so the mapped ones go back in row order and nothing is shown
    // twice.
    group.layout->removeWidget(group.noKeys);
    group.noKeys->hide();
    QStringList items;
    QList<QLabel *> shownLabels;
    for (int r = 0; r < group.events.size(); ++r) {
        QLabel *label = group.labels.at(r);
        group.layout->removeWidget(label);
        label->hide();
        QString item;
        QString fileName;
        // A return of 0 means the row is unmapped, so its label stays hidden.
        if (shownIndex(group, group.events.at(r).first, &item, &fileName) == 0)
            continue;
        items.append(UIGroup::summaryItem(group.tags.value(r), item, fileName));
        shownLabels.append(label);
    }

    // The width is shared among the items. For example, two mapped rows on a panel without the
    // bezel prefix get PanelTables::summaryWidth / 2 each.
    const int width = MappingDialog::summaryWidth(group.prefix, int(items.size()));
    for (int i = 0; i < items.size(); ++i) {
        UIGroup::showSummary(shownLabels.at(i), i == 0, width, items.at(i));
        group.layout->addWidget(shownLabels.at(i));
        shownLabels.at(i)->show();
    }
    // With no mapped row, the group shows "-----" in place of the summary.
    if (items.isEmpty()) {
        group.layout->addWidget(group.noKeys);
        group.noKeys->show();
    }
}

void BaseModule::showMapping(const QString &eventName)
{
    for (int i = 0; i < groupCount(); ++i)
        for (const KeyEvent &event : std::as_const(m_groups[i]->events))
            if (event.first == eventName) {
                showSummary(i);
                // Ends only the search within this group. Linked groups may hold the same event,
                // so each of them is redrawn.
                break;
            }
}

void BaseModule::addEvent(Database *factory, KeyEventList *events, const QString &keyCode)
{
    // A failed query leaves the previous result behind, which must not name this event.
    if (!factory->executeQuery(
            QStringLiteral("SELECT key_event FROM key_events WHERE key_code = ?"), {keyCodeParameter(keyCode)})
        || factory->rowCount() <= 0) {
        Logger::logError(
            QStringLiteral("There is no event with key code %1. Not adding event.").arg(keyCode), QString());
        return;
    }
    events->append({factory->itemAt(0, 0), keyCode});
    // Recorded so that hasKeyCode and keyCodes include the key.
    m_keyCodes.append(keyCode);
}

void BaseModule::showDeleteConfirmation()
{
    auto *button = qobject_cast<QWidget *>(sender());
    if (!button)
        return;
    QString toolTip = button->toolTip();
    // The tool tip is joined into the question with a lower-case start, e.g. "Clear User A"
    // becomes "Are you sure you want to clear User A?".
    if (!toolTip.isEmpty())
        toolTip[0] = toolTip.at(0).toLower();
    // The button is named "<group>_delete", so removing the suffix gives the group's name.
    const QString groupName = button->objectName().remove(QStringLiteral("_delete"));

    int group = -1;
    for (int i = 0; i < groupCount() && group < 0; ++i)
        if (m_groups[i]->name == groupName)
            group = i;
    if (group < 0) {
        Logger::logError(QStringLiteral("A MappingDialog with name [%1] was not found.").arg(groupName), QString());
        return;
    }

    Prompts::Message message;
    message.title = tr("Confirm Delete");
    message.icon = QMessageBox::Question;
    message.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    message.text = tr("Are you sure you want to %1?").arg(toolTip);
    // No, Cancel and a closed box all leave the mappings unchanged.
    if (prompts().message(message) != QMessageBox::Yes)
        return;
    if (MappingDialog *dialog = builtDialog(group)) {
        dialog->clearValues();
        // Clears the rows and applies them, which reports each cleared row to the main window.
        dialog->updateMapping(false);
    } else {
        // Without a dialog there are no rows to clear, so the reports are made directly from the
        // model.
        clearWithoutDialog(group);
    }
}

void BaseModule::clearWithoutDialog(int index)
{
    // What the dialog would report: every row it would have shown mapped, in row order.
    const Group &group = *m_groups[index];
    QStringList cleared;
    for (const KeyEvent &event : std::as_const(group.events)) {
        QString item;
        QString fileName;
        if (shownIndex(group, event.first, &item, &fileName) != 0)
            cleared.append(event.second);
    }
    auto *receiver = dynamic_cast<ChangeReceiver *>(m_window);
    // When the window is not a ChangeReceiver nothing is reported, so the clear has no effect.
    if (!receiver)
        return;
    const QString title = group.title;
    for (const QString &keyCode : std::as_const(cleared))
        receiver->updateChanges(keyCode, notMappedId, title);
}

void BaseModule::setPrevDirs(QString fileName)
{
    // Only the folder is kept, and every built dialog gets it. Dialogs built later get it in
    // buildDialog.
    m_prevDir = QtUtil::pathFromFile(fileName);
    for (MappingDialog *dialog : std::as_const(m_mappingDialogs))
        dialog->setPrevDirs(m_prevDir);
}

Prompts &BaseModule::prompts()
{
    // With no Prompts set, the panel's own message box is used.
    return m_prompts ? *m_prompts : *m_ownPrompts;
}
