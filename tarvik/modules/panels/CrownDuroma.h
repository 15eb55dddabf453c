/*
 * A ModulePanel whose whole content comes from the "CrownDuroma" entry of PanelTables.
 */
#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The crown: record key.
class CrownDuroma : public ModulePanel {
    Q_OBJECT

public:
    // Prefix, title and parent go to ModulePanel unchanged.
    CrownDuroma(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("CrownDuroma"), prefix, title, parent)
    {
    }
};
