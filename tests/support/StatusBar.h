#pragma once

#include <QString>

class QWidget;

namespace TestSupport {

// What the window's status bar shows: a note kept in a label of its own, else the
// passing message; empty without a status bar.
QString statusBarText(const QWidget *window);

} // namespace TestSupport
