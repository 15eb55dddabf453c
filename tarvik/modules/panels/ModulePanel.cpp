#include "tarvik/modules/panels/ModulePanel.h"

#include "tarvik/modules/MappingDialog.h"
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

    for (const PanelForm::Group &group : m_ui->groups)
        connect(group.deleteButton, &QPushButton::clicked, this, &ModulePanel::showDeleteConfirmation);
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
    const bool rear = m_table.rearByTitle && PanelTables::usesRearModule(m_title, presetVersion);

    for (std::size_t i = 0; i < m_table.groups.size(); ++i) {
        const PanelTables::KeyGroup &group = m_table.groups[i];
        KeyEventList events;
        if (group.pseudo) {
            events.append(KeyEvent(QLatin1String(group.pseudo->eventName), QLatin1String(group.pseudo->keyCode)));
        } else {
            for (const PanelTables::KeyRow &row : group.rows) {
                if (presetVersion < row.sinceVersion)
                    continue;
                const int code = rear && row.rearCode ? row.rearCode : row.code;
                addEvent(factory, &events, QString::number(code));
            }
        }
        auto *dialog = new MappingDialog(
            QLatin1String(group.name), m_dbPrefix, m_title, events, m_ui->groups[i].actionsLayout, this);
        dialog->setDataModel(m_ownModels[i] ? m_ownModels[i].get() : actionsModel);
        m_mappingDialogs.append(dialog);
    }

    for (const PanelTables::CopyLink &link : m_table.copyLinks) {
        MappingDialog *first = dialog(PanelTables::groupIndex(m_table, link.first));
        MappingDialog *second = dialog(PanelTables::groupIndex(m_table, link.second));
        if (!first || !second)
            continue;
        first->setCopy(second);
        for (const PanelTables::KeyRow &event : link.events) {
            if (presetVersion < event.sinceVersion)
                continue;
            const int code = rear && event.rearCode ? event.rearCode : event.code;
            first->addCopyEvent(factory, QString::number(code));
        }
    }

    for (std::size_t i = 0; i < m_ui->groups.size(); ++i)
        connect(m_ui->groups[i].editButton, &QPushButton::clicked, dialog(int(i)), &QDialog::show);
    for (std::size_t i = 0; i < m_ui->groups.size(); ++i)
        connect(m_ui->groups[i].region, &QPushButton::clicked, dialog(int(i)), &QDialog::show);
    m_links->setNames(m_mappingDialogs, m_dbPrefix);
}

MappingDialog *ModulePanel::dialog(int group) const
{
    return group >= 0 && group < m_mappingDialogs.size() ? m_mappingDialogs.at(group) : nullptr;
}

QStandardItemModel *ModulePanel::ownActionsModel(int group) const
{
    return group >= 0 && std::size_t(group) < m_ownModels.size() ? m_ownModels[group].get() : nullptr;
}
