/*
 * A ModulePanel whose whole content comes from the "DorselDuroma" entry of PanelTables.
 */
#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The dorsel pack: switch input.
class DorselDuroma : public ModulePanel {
    Q_OBJECT

public:
    // Prefix, title and parent go to ModulePanel unchanged.
    DorselDuroma(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("DorselDuroma"), prefix, title, parent)
    {
    }
};
