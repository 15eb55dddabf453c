#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>

class QComboBox;
class QFileDialog;
class QMenu;
class QMenuBar;
class QWidget;

// Reads texts the way a user sees them: from the pixels a widget renders, not from
// its palette or style sheet.
namespace Legibility {

// WCAG 2.1 contrast ratio of two colours, 1 to 21.
double contrast(const QColor &a, const QColor &b);

// The contrast inside one text rectangle of an image: the most frequent colour is
// the background, the pixel farthest from it the text.
double textContrast(const QImage &image, const QRect &textRect);

// Grabs the window of `root` and measures every visible, enabled item that shows a
// text (labels, buttons, tabs, line edits, combo boxes, list, tree and table items,
// header sections, menu entries); returns one line per item below 4.5:1.
QStringList illegibleTexts(QWidget *root);

// Opens the combo box's list and checks it as illegibleTexts does, with each of its
// first rows highlighted in turn, by the arrow keys and by the mouse; also returns
// a line when the highlighted row looks the same as when it is not highlighted.
QStringList popupProblems(QComboBox *combo);

// The same for a menu with each of its entries highlighted.
QStringList menuProblems(QMenu *menu);

// menuProblems() for every menu of a menu bar.
QStringList menuBarProblems(QMenuBar *menuBar);

// Shows the toolkit's own file dialog (optionally naming a new folder), selects
// `selectedFile` and checks every text of the dialog and its file-type list.
QStringList fileDialogProblems(QFileDialog &dialog, bool renaming, const QString &selectedFile);

// Logs every problem and returns a one-line summary for a failure message, which the
// test framework would cut short.
QByteArray summary(const QStringList &problems);

} // namespace Legibility
