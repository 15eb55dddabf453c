/*
 * Flattens the panels as ShownMappings reports them into one list of entries, one per distinct
 * event of each panel, and leads from an entry back to the dialog and row that edit it. entries
 * reads ShownMappings and the window's pending changes. dialog, row and edit go through
 * MainWindow::module, which builds the panel where it was not yet. The changed signal relays the
 * window's mappingsChanged, so a reader can reload the list after every change and every open.
 */
#include "tarvik/app/MappingList.h"

#include "common/app/ComboBox.h"
#include "tarvik/app/MainWindow.h"
#include "tarvik/app/ShownMappings.h"
#include "tarvik/modules/BaseModule.h"
#include "tarvik/modules/KeyNames.h"
#include "tarvik/modules/MappingDialog.h"
#include "tarvik/modules/UIGroup.h"

#include <QSet>

namespace {

const QString keyMappingPrefix = QStringLiteral("KEY_MAPPING_");
const QString showDialogPrefix = QStringLiteral("Show Dialog: ");

} // namespace

MappingList::MappingList(MainWindow *window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    connect(window, &MainWindow::mappingsChanged, this, &MappingList::changed);
}

QList<MappingList::Entry> MappingList::entries() const
{
    QList<Entry> entries;
    for (const ShownMappings::Panel &panel : ShownMappings::of(*m_window)) {
        // Reset for each panel: an event two keys of this panel share is listed once, at its first
        // group and row, while the same event in another panel is listed again there.
        QSet<QString> listed;
        for (int g = 0; g < panel.groups.size(); ++g) {
            const QList<ShownMappings::Row> &rows = panel.groups.at(g);
            for (int r = 0; r < rows.size(); ++r) {
                const ShownMappings::Row &row = rows.at(r);
                if (listed.contains(row.event))
                    continue;
                listed.insert(row.event);

                Entry entry;
                entry.module = panel.title;
                entry.event = KeyNames::withoutPrefix(row.event, panel.prefix);
                entry.key = KeyNames::keyOf(entry.event);
                entry.action = row.action;
                if (row.takesFile) {
                    entry.detail = row.file.trimmed();
                } else if (entry.action.startsWith(showDialogPrefix)) {
                    entry.detail = entry.action.mid(showDialogPrefix.size());
                    entry.action = showDialogPrefix.chopped(2);
                }
                // Pending changes are keyed by row name: the focus key code has its own row name,
                // and every other code becomes KEY_MAPPING_ followed by the code, so this must
                // build the same name the change was stored under.
                const QString name = row.keyCode == QLatin1String(MainWindow::focusKeyCode)
                    ? QString::fromLatin1(MainWindow::focusRowName)
                    : keyMappingPrefix + row.keyCode;
                entry.unsaved = m_window->changes().contains(name);
                entry.panel = panel.tab;
                entry.group = g;
                entry.row = r;
                entries.append(entry);
            }
        }
    }
    return entries;
}

MappingDialog *MappingList::dialog(const Entry &entry) const
{
    // The one panel the user goes to is built; the list itself needs none.
    const BaseModule *panel = m_window->module(entry.panel);
    // value() gives null for a group index the panel does not have, so an entry from an older list
    // yields null instead of reading out of range.
    return panel ? panel->mappingDialogs().value(entry.group) : nullptr;
}

UIGroup *MappingList::row(const Entry &entry) const
{
    const MappingDialog *group = dialog(entry);
    // The row index is looked up in the same way, so a missing dialog or row both come back as
    // null.
    return group ? group->uiGroups().value(entry.row) : nullptr;
}

bool MappingList::edit(const Entry &entry) const
{
    MappingDialog *group = dialog(entry);
    UIGroup *target = row(entry);
    if (!group || !target)
        return false;
    // The dialog is shown, raised and activated before the focus call, so the combo box takes
    // focus in a window the user can see.
    group->show();
    group->raise();
    group->activateWindow();
    target->actionsCombo()->setFocus(Qt::OtherFocusReason);
    return true;
}
