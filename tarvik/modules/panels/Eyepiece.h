#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// An eyepiece, on the body or at the rear: the title picks the module's key codes.
class Eyepiece : public ModulePanel {
    Q_OBJECT

public:
    Eyepiece(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("Eyepiece"), prefix, title, parent)
    {
    }
};
