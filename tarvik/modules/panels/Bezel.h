#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The bezel keys A to D and 1 to 4 beside the camera's display.
class Bezel : public ModulePanel {
    Q_OBJECT

public:
    Bezel(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("Bezel"), prefix, title, parent)
    {
    }
};
