#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The first hand grip of family 1: navigation keys inside a jog wheel.
class GripDuroma1 : public ModulePanel {
    Q_OBJECT

public:
    GripDuroma1(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("GripDuroma1"), prefix, title, parent)
    {
    }
};
