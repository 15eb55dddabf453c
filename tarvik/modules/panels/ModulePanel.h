#pragma once

#include "tarvik/modules/BaseModule.h"
#include "tarvik/modules/panels/PanelForm.h"
#include "tarvik/modules/panels/PanelTable.h"

#include <memory>
#include <vector>

class QStandardItemModel;
class RowLinks;

// A module panel built entirely from its table: the photograph with a region over
// every key, the Clear and Edit buttons and the summary of each key group, and on
// loadData one mapping dialog per group with its copy links. The panel classes the
// main window creates are this class with their table.
class ModulePanel : public BaseModule {
    Q_OBJECT

public:
    ModulePanel(const PanelTables::Panel &table, const QString &prefix, const QString &title, QWidget *parent);
    ~ModulePanel() override;

    void setTitle(const QString &title) override;
    void loadData(Database *factory, QStandardItemModel *actionsModel, int presetVersion) override;

    const PanelTables::Panel &table() const { return m_table; }
    const PanelForm &form() const { return *m_ui; }
    // The actions model a group offers instead of the main window's list; null for most.
    QStandardItemModel *ownActionsModel(int group) const;
    // The rows' key names and their link to the regions.
    RowLinks *rowLinks() const { return m_links; }

private:
    const PanelTables::Panel &m_table;
    PanelForm *m_ui;
    RowLinks *m_links;
    std::vector<std::unique_ptr<QStandardItemModel>> m_ownModels; // by group, no parent
};
