/*
 * Declares a module panel that adds no behaviour and passes the panel table looked up under its
 * own class name, with prefix, title and parent, to ModulePanel.
 */
#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The ZENTRIX pack: two switch inputs.
class ZENTRIXPackDuroma : public ModulePanel {
    Q_OBJECT

public:
    ZENTRIXPackDuroma(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("ZENTRIXPackDuroma"), prefix, title, parent)
    {
    }
};
