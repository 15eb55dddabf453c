#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The first hand grip of family 0: rocker, user keys A to D and 5 to 7.
class Grip1 : public ModulePanel {
    Q_OBJECT

public:
    Grip1(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("Grip1"), prefix, title, parent)
    {
    }
};
