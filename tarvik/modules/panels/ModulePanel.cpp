/*
 * Builds a module panel's widgets and mapping groups from its panel table. The constructor lays
 * out the form, attaches the row links and prepares a private actions model for each group whose
 * pseudo row lists its own actions. loadData then adds one group per table key group in table
 * order, links the groups that share copy events, and hands the summary tags back by index. Table
 * groups, form groups and added groups share one index throughout.
 */
#include "tarvik/modules/panels/ModulePanel.h"

#include "tarvik/modules/panels/RowLinks.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>

ModulePanel::ModulePanel(const PanelTables::Panel &table, const QString &prefix, const QString &title, QWidget *parent)
    : BaseModule(parent)
    , m_table(table)
    , m_ui(new PanelForm)
{
    m_ui->setupUi(this, m_table);
    m_links = new RowLinks(this, m_table, *m_ui);
    m_ui->title->setText(tr("%1").arg(title));
    m_dbPrefix = prefix;
    m_title = title;

    // One slot per table group, left empty where a group has no own actions, so the vector can be
    // indexed by group. Each item shows its text translated in the panel class's context and
    // carries the action id in the user role.
    m_ownModels.resize(m_table.groups.size());
    for (std::size_t i = 0; i < m_table.groups.size(); ++i) {
        const PanelTables::PseudoRow *pseudo = m_table.groups[i].pseudo;
        if (!pseudo || pseudo->actions.empty())
            continue;
        auto model = std::make_unique<QStandardItemModel>();
        for (const PanelTables::OwnAction &action : pseudo->actions) {
            auto *item = new QStandardItem(QCoreApplication::translate(m_table.className, action.text));
            item->setData(action.id, Qt::UserRole);
            model->appendRow(item);
        }
        m_ownModels[i] = std::move(model);
    }

    for (std::size_t i = 0; i < m_ui->groups.size(); ++i)
        connect(m_ui->groups[i].deleteButton, &QPushButton::clicked, this, &ModulePanel::showDeleteConfirmation);
    for (std::size_t i = 0; i < m_ui->groups.size(); ++i)
        connect(m_ui->groups[i].editButton, &QPushButton::clicked, this, [this, i] { openDialog(int(i)); });
    // The key region opens the same dialog as the group's Edit button; each lambda captures its
    // group index by value.
    for (std::size_t i = 0; i < m_ui->groups.size(); ++i)
        connect(m_ui->groups[i].region, &QPushButton::clicked, this, [this, i] { openDialog(int(i)); });
}

ModulePanel::~ModulePanel()
{
    // First: focus moves while the widgets it watches go, and the marks it lights
    // are stacked low, so they go before them.
    delete m_links;
    delete m_ui;
}

void ModulePanel::setTitle(const QString &title)
{
    m_title = title;
    m_ui->title->setText(tr("%1").arg(title));
}

void ModulePanel::loadData(Database *factory, QStandardItemModel *actionsModel, int presetVersion)
{
    // A second load without clearData would stack a second set of dialogs on the first.
    clearData();

    QList<KeyEventList> groupEvents;
    for (std::size_t i = 0; i < m_table.groups.size(); ++i) {
        const PanelTables::KeyGroup &group = m_table.groups[i];
        KeyEventList events;
        // The pseudo event comes first in the group's list, before the row codes; which codes are
        // chosen depends on the panel title and the preset version.
        if (group.pseudo)
            events.append(KeyEvent(QLatin1String(group.pseudo->eventName), QLatin1String(group.pseudo->keyCode)));
        for (const int code : PanelTables::rowCodes(m_table, group.rows, m_title, presetVersion))
            addEvent(factory, &events, QString::number(code));
        groupEvents.append(events);
        addGroup(QLatin1String(group.name), events, m_ui->groups[i].actionsLayout,
            m_ownModels[i] ? m_ownModels[i].get() : actionsModel);
    }

    // A link naming a group that is unknown, or beyond the groups just added, is skipped.
    // Otherwise the link's codes become copy events of its first group.
    for (const PanelTables::CopyLink &link : m_table.copyLinks) {
        const int first = PanelTables::groupIndex(m_table, link.first);
        const int second = PanelTables::groupIndex(m_table, link.second);
        if (first < 0 || second < 0 || first >= groupCount() || second >= groupCount())
            continue;
        linkGroups(first, second);
        for (const int code : PanelTables::rowCodes(m_table, link.events, m_title, presetVersion))
            addCopyEvent(factory, first, QString::number(code));
    }

    // The tags come back in group order, matching the index that setSummaryTags takes.
    const QList<QStringList> tags = m_links->setNames(groupEvents, m_dbPrefix);
    for (int i = 0; i < tags.size(); ++i)
        setSummaryTags(i, tags.at(i));
}

QStandardItemModel *ModulePanel::ownActionsModel(int group) const
{
    // Negative or out-of-range indices give null, and so does a group without own actions.
    return group >= 0 && std::size_t(group) < m_ownModels.size() ? m_ownModels[group].get() : nullptr;
}
