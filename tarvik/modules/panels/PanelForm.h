#pragma once

#include "tarvik/modules/panels/PanelTable.h"

#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The widgets of one module panel, built from its table the way a generated
// form would build them: named, placed, styled and with their tool tips.
class PanelForm {
public:
    struct Group {
        QWidget *buttons; // "<group>Buttons", 81 x 36
        QHBoxLayout *buttonsLayout; // "<group>ButtonsLayout"
        QPushButton *deleteButton; // "<group>_delete"
        QPushButton *editButton; // "<group>_edit"
        QWidget *summary; // "<group>Summary", grows with the labels put into it
        QHBoxLayout *actionsLayout; // "<group>Layout", filled by the group's dialog
        QPushButton *region; // "<group>_region", flat, over the key in the photograph
    };

    void setupUi(QWidget *form, const PanelTables::Panel &table);

    QLabel *title = nullptr;
    QLabel *photo = nullptr;
    std::vector<Group> groups; // in table order
};
