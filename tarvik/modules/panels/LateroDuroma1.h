#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The first side panel of family 1: user keys A to D.
class LateroDuroma1 : public ModulePanel {
    Q_OBJECT

public:
    LateroDuroma1(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("LateroDuroma1"), prefix, title, parent)
    {
    }
};
