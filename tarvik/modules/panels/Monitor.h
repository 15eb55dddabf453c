#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// A monitor, on the body or at the rear: the title picks the module's key codes.
class Monitor : public ModulePanel {
    Q_OBJECT

public:
    Monitor(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("Monitor"), prefix, title, parent)
    {
    }
};
