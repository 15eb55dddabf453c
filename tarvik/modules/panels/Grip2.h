#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The second hand grip of family 0: navigation keys inside a jog wheel.
class Grip2 : public ModulePanel {
    Q_OBJECT

public:
    Grip2(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("Grip2"), prefix, title, parent)
    {
    }
};
