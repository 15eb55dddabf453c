#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The third hand grip of family 0: still/movie switch, record, rotary, backlight, user keys 1 to 4.
class Grip3 : public ModulePanel {
    Q_OBJECT

public:
    Grip3(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("Grip3"), prefix, title, parent)
    {
    }
};
