#pragma once

#include <QPoint>
#include <QSize>

// The helpers of QtUtil that need a screen.
namespace QtUtil {
// Top-left corner that centres a window of this size on the primary screen's
// available area.
QPoint desktopCenter(const QSize &size);
} // namespace QtUtil
