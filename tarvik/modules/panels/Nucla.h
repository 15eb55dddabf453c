#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The camera body of family 0: record key and GPI input.
class Nucla : public ModulePanel {
    Q_OBJECT

public:
    Nucla(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("Nucla"), prefix, title, parent)
    {
    }
};
