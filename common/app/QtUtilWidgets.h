#pragma once

#include <QPoint>
#include <QSize>

class QComboBox;
class QWidget;

// The helpers of QtUtil that need a screen.
namespace QtUtil {
// Top-left corner that centres a window of this size on the primary screen's
// available area.
QPoint desktopCenter(const QSize &size);
// Drops the polish the toolkit queues for every new widget, for a tree that is not
// shown yet: it is polished when first shown instead. For large hidden trees.
void deferPolish(QWidget *root);
// Opens a combo box's list at most `rows` rows high and as wide as its longest item,
// also when the box is narrower.
void fitPopup(QComboBox *combo, int rows);
} // namespace QtUtil
