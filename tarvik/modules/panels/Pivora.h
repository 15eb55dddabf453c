#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The side control panel of family 0, from preset version 10 on.
class Pivora : public ModulePanel {
    Q_OBJECT

public:
    Pivora(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("Pivora"), prefix, title, parent)
    {
    }
};
