#include "tarvik/app/MappingList.h"

#include "common/app/ComboBox.h"
#include "tarvik/app/MainWindow.h"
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
    const QList<BaseModule *> &panels = m_window->modules();
    for (int p = 0; p < panels.size(); ++p) {
        const BaseModule *panel = panels.at(p);
        QSet<QString> listed;
        const QList<MappingDialog *> &dialogs = panel->mappingDialogs();
        for (int g = 0; g < dialogs.size(); ++g) {
            const QList<UIGroup *> &rows = dialogs.at(g)->uiGroups();
            for (int r = 0; r < rows.size(); ++r) {
                const UIGroup *row = rows.at(r);
                if (listed.contains(row->event()))
                    continue;
                listed.insert(row->event());

                Entry entry;
                entry.module = panel->title();
                entry.event = KeyNames::withoutPrefix(row->event(), panel->dbPrefix());
                entry.key = KeyNames::keyOf(entry.event);
                entry.action = row->shownAction();
                if (row->hasAdditionalInfo()) {
                    entry.detail = row->additionalInfo().trimmed();
                } else if (entry.action.startsWith(showDialogPrefix)) {
                    entry.detail = entry.action.mid(showDialogPrefix.size());
                    entry.action = showDialogPrefix.chopped(2);
                }
                const QString name = row->keyCode() == QLatin1String(MainWindow::focusKeyCode)
                    ? QString::fromLatin1(MainWindow::focusRowName)
                    : keyMappingPrefix + row->keyCode();
                entry.unsaved = m_window->changes().contains(name);
                entry.panel = p;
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
    const BaseModule *panel = m_window->modules().value(entry.panel);
    return panel ? panel->mappingDialogs().value(entry.group) : nullptr;
}

UIGroup *MappingList::row(const Entry &entry) const
{
    const MappingDialog *group = dialog(entry);
    return group ? group->uiGroups().value(entry.row) : nullptr;
}

bool MappingList::edit(const Entry &entry) const
{
    MappingDialog *group = dialog(entry);
    UIGroup *target = row(entry);
    if (!group || !target)
        return false;
    group->show();
    group->raise();
    group->activateWindow();
    target->actionsCombo()->setFocus(Qt::OtherFocusReason);
    return true;
}
