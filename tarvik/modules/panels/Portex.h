#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The input/output module: switch and GPI inputs.
class Portex : public ModulePanel {
    Q_OBJECT

public:
    Portex(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("Portex"), prefix, title, parent)
    {
    }
};
