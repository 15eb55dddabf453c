#pragma once

#include "tarvik/modules/panels/ModulePanel.h"

// The third hand grip of family 1: record, user key 1 and the focus wheel switch,
// whose one row offers its own three choices instead of the action list.
class GripDuroma3 : public ModulePanel {
    Q_OBJECT

public:
    GripDuroma3(const QString &prefix, const QString &title, QWidget *parent)
        : ModulePanel(PanelTables::table("GripDuroma3"), prefix, title, parent)
    {
    }
};
