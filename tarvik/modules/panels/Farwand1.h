#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The first wireless remote: movie/still switch, rocker, user keys A to D, record key.
class Farwand1 : public ModulePanel {
    Q_OBJECT

public:
    Farwand1(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("Farwand1"), prefix, title, parent)
    {
    }
};
