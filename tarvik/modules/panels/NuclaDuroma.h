#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The camera body of family 1: record key.
class NuclaDuroma : public ModulePanel {
    Q_OBJECT

public:
    NuclaDuroma(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("NuclaDuroma"), prefix, title, parent)
    {
    }
};
