#pragma once

#include <QString>

// What the mapping dialogs report their changes to: the key-mapping main window
// implements it beside its QMainWindow base, so the dialogs connect to it without
// knowing the window's class.
class ChangeReceiver {
public:
    virtual ~ChangeReceiver() = default;
    virtual void updateChanges(const QString &keyCode, const QString &action, const QString &moduleTitle) = 0;
};
