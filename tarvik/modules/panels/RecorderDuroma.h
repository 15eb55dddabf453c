#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The recorder of family 1 ("Caddy"): user keys 1 and 2 with their chord, record key.
class RecorderDuroma : public ModulePanel {
    Q_OBJECT

public:
    RecorderDuroma(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("RecorderDuroma"), prefix, title, parent)
    {
    }
};
