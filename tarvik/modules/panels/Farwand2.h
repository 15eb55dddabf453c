#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The second wireless remote: navigation cross with enter key inside a rotary ring, menu key.
class Farwand2 : public ModulePanel {
    Q_OBJECT

public:
    Farwand2(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("Farwand2"), prefix, title, parent)
    {
    }
};
