/*
 * Works out, for each module tab that has a panel table, what the rows of its mapping dialogs
 * show, using only the key-mapping model and the document. of walks the tabs and groupEvents gives
 * each group's key events. ownActions supplies a group's own action list where the table has one,
 * and shownRow matches the value of each event against the list offered. groupEvents adds one list
 * per table group and of adds one row list per event list, so index g means the same group
 * throughout.
 */
#include "tarvik/app/ShownMappings.h"

#include "common/document/Document.h"
#include "tarvik/app/KeyMappingModel.h"
#include "tarvik/app/MainWindow.h"
#include "tarvik/app/MappingValue.h"
#include "tarvik/modules/panels/PanelTable.h"

#include <QCoreApplication>
#include <QStandardItemModel>

#include <memory>

namespace {

// The id of the not-mapped item; a row on it is not ticked.
const QString notMappedId = QString::number(0xFFFF);

// The item a row's combo box finds for a value, as QComboBox::findData and findText do.
int find(const QAbstractItemModel &actions, int role, const QString &value)
{
    // The first exact, case-sensitive match from row 0, or -1 when there is none.
    const QModelIndexList found
        = actions.match(actions.index(0, 0), role, value, 1, Qt::MatchFlags(Qt::MatchExactly | Qt::MatchCaseSensitive));
    return found.isEmpty() ? -1 : found.first().row();
}

// The list a group of the module's own setting offers, as its panel builds it.
std::unique_ptr<QStandardItemModel> ownActions(const PanelTables::Panel &table, const PanelTables::KeyGroup &group)
{
    // A group without its own setting, or whose setting lists no actions, gets null, and of then
    // offers the window's action list.
    if (!group.pseudo || group.pseudo->actions.empty())
        return nullptr;
    auto model = std::make_unique<QStandardItemModel>();
    for (const PanelTables::OwnAction &action : group.pseudo->actions) {
        auto *item = new QStandardItem(QCoreApplication::translate(table.className, action.text));
        // The text is translated in the panel's class context, and the id is what a value's action
        // id is matched against.
        item->setData(action.id, Qt::UserRole);
        model->appendRow(item);
    }
    return model;
}

// A row as a panel built now shows it: the first item until the document has a
// value for it, else the item of the value; an item the list lacks is kept and named.
ShownMappings::Row shownRow(
    const KeyEvent &event, const QAbstractItemModel &actions, const KeyMappingModel &model, const Document &document)
{
    ShownMappings::Row row;
    row.event = event.first;
    row.keyCode = event.second;
    int index = 0;
    QString kept;
    // When the model has no parameter name for this code, the row stays on the first item.
    const QString name = model.parameter(model.event(event.second));
    if (!name.isEmpty() && (document.changes().contains(name) || document.storedValues().contains(name))) {
        const MappingValue mapping = model.mapping(model.event(event.second));
        // Actions are matched by id under Qt::UserRole, and dialogs by their shown text, for
        // example Show Dialog: Audio Control.
        if (mapping.dialogName().isEmpty())
            index = find(actions, Qt::UserRole, mapping.actionId());
        else
            index = find(actions, Qt::DisplayRole, QStringLiteral("Show Dialog: %1").arg(mapping.dialogName()));
        if (index < 0) {
            kept = !mapping.dialogName().isEmpty()
                ? QCoreApplication::translate("UIGroup", "Unknown dialog %1 (kept)").arg(mapping.dialogName())
                : mapping.actionId().isEmpty()
                ? QCoreApplication::translate("UIGroup", "Unknown action (kept)")
                : QCoreApplication::translate("UIGroup", "Unknown action %1 (kept)").arg(mapping.actionId());
        }
        row.file = mapping.additionalText();
    }
    row.action = index < 0 ? kept : actions.index(index, 0).data(Qt::DisplayRole).toString();
    // Only a found item can take a file; a kept unknown item never does.
    row.takesFile = index >= 0 && MappingValue::takesFileName(row.action);
    // The box is ticked when the value moved the row off its first item, to anything
    // but "not mapped".
    row.mapped = index != 0 && (index < 0 || actions.index(index, 0).data(Qt::UserRole).toString() != notMappedId);
    return row;
}

} // namespace

namespace ShownMappings {

QList<KeyEventList> groupEvents(
    const PanelTables::Panel &table, const QString &title, int presetVersion, const KeyMappingModel &model)
{
    QList<KeyEventList> groups;
    for (const PanelTables::KeyGroup &group : table.groups) {
        KeyEventList events;
        // A group's own setting comes first, before its key rows.
        if (group.pseudo)
            events.append(KeyEvent(QLatin1String(group.pseudo->eventName), QLatin1String(group.pseudo->keyCode)));
        for (const int number : PanelTables::rowCodes(table, group.rows, title, presetVersion)) {
            const QString code = QString::number(number);
            const QString event = model.event(code);
            // Codes the factory has no event for are dropped, and an empty list is still added.
            if (!event.isEmpty())
                events.append(KeyEvent(event, code));
        }
        groups.append(events);
    }
    return groups;
}

QList<Panel> of(const MainWindow &window)
{
    QList<Panel> panels;
    const KeyMappingModel &model = *window.mappings();
    const QAbstractItemModel *actions = window.actionsModel();
    const Document &document = *window.document();
    const QList<MainWindow::ModuleTab> tabs = window.moduleTabs();
    for (int t = 0; t < tabs.size(); ++t) {
        const MainWindow::ModuleTab &tab = tabs.at(t);
        const PanelTables::Panel *table = PanelTables::find(tab.className.toLatin1().constData());
        // Tabs without a panel table are skipped, but tab keeps the index among all tabs, so gaps
        // can appear.
        if (!table)
            continue;
        Panel panel;
        panel.tab = t;
        panel.table = table;
        panel.prefix = tab.prefix;
        panel.title = tab.title;
        // The factory version serves as the preset version for choosing the row codes.
        const QList<KeyEventList> events = groupEvents(*table, tab.title, window.factoryVersion(), model);
        for (int g = 0; g < events.size(); ++g) {
            // own lives until the end of this group, which is as long as its rows are built from
            // it.
            const std::unique_ptr<QStandardItemModel> own = ownActions(*table, table->groups[std::size_t(g)]);
            const QAbstractItemModel *offered = own ? own.get() : actions;
            QList<Row> rows;
            for (const KeyEvent &event : events.at(g)) {
                // With no list to offer, the group is added without rows.
                if (offered)
                    rows.append(shownRow(event, *offered, model, document));
            }
            panel.groups.append(rows);
        }
        panels.append(panel);
    }
    return panels;
}

} // namespace ShownMappings
