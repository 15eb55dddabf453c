#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The second hand grip of family 1: user keys A to D and a side wheel.
class GripDuroma2 : public ModulePanel {
    Q_OBJECT

public:
    GripDuroma2(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("GripDuroma2"), prefix, title, parent)
    {
    }
};
