#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The second side panel of family 1: navigation keys inside a rotary ring.
class LateroDuroma2 : public ModulePanel {
    Q_OBJECT

public:
    LateroDuroma2(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("LateroDuroma2"), prefix, title, parent)
    {
    }
};
