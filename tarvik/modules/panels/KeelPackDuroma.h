/*
 * A module panel whose keys, regions and layout all come from the KeelPackDuroma panel table.
 */
#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The keel pack: GPI input.
class KeelPackDuroma : public ModulePanel {
    Q_OBJECT

public:
    KeelPackDuroma(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("KeelPackDuroma"), prefix, title, parent)
    {
    }
};
