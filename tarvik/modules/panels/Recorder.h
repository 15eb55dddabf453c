#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The recorder: user keys 1 and 2 with their chord, record key (releases from version 15).
class Recorder : public ModulePanel {
    Q_OBJECT

public:
    Recorder(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("Recorder"), prefix, title, parent)
    {
    }
};
