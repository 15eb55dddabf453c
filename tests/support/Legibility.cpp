/*
 * Checks that the texts in a window can be read. It grabs the window as an image and finds where
 * each visible, enabled text is drawn. In each such rectangle it compares the most common color
 * with the color farthest from it, and reports any text below 4.5:1. textItems knows how each kind
 * of widget places its text, so the rectangles leave out icons, indicators, borders and arrows.
 * popupProblems and menuProblems also move the highlight row by row and flag a highlighted row
 * whose pixels barely differ from the same row unhighlighted.
 */
#include "tests/support/Legibility.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Lowest accepted contrast ratio; any text below it is reported.
constexpr double minimum = 4.5;

// Converts an 8-bit sRGB component to linear light: 0 maps to 0 and 255 to 1. Values at or below
// 0.04045 of full scale use the straight segment, the rest the 2.4 power curve.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance as a weighted sum of the linear channels, with green weighing most: white
// gives 1.0 and black 0.0.
double luminance(const QColor &c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// One text a user should be able to read: where it is drawn in the window's grab.
struct TextItem {
    // Widget class, object name and text, as describe formats them.
    QString what;
    // Text area in root's coordinates, already clipped to what shows.
    QRect rect;
};

// Formats a widget as its class name, then '#objectName' if it has one, then its text with
// whitespace collapsed, as in QLabel#title "Name".
QString describe(const QWidget *w, const QString &text)
{
    const QString name = w->objectName().isEmpty() ? QString() : QLatin1Char('#') + w->objectName();
    return QStringLiteral("%1%2 \"%3\"").arg(QLatin1String(w->metaObject()->className()), name, text.simplified());
}

// A rectangle in w's coordinates as it lies in the window, clipped to what shows.
QRect inWindow(const QWidget *w, const QRect &rect, const QWidget *root)
{
    // Intersecting with the bounding box of the visible region drops what is scrolled away or
    // covered. An empty result means nothing shows, and callers skip the item.
    const QRect visible = rect & w->visibleRegion().boundingRect();
    if (visible.isEmpty())
        return QRect();
    return visible.translated(w->mapTo(root, QPoint(0, 0)));
}

// Adds one item per enabled, non-empty cell among the children of rootIndex. It skips the columns
// a list view does not show and the columns a tree view hides.
void addItemView(QAbstractItemView *view, const QWidget *root, QList<TextItem> *items)
{
    QAbstractItemModel *model = view->model();
    if (!model)
        return;
    QWidget *viewport = view->viewport();
    const auto *list = qobject_cast<QListView *>(view);
    const auto *tree = qobject_cast<QTreeView *>(view);
    // Uses the view's icon size, or the style's small icon size when the view sets none. A cell
    // with a decoration starts after the icon plus 4 pixels.
    const int iconWidth = view->iconSize().isValid()
        ? view->iconSize().width()
        : view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            if (list && column != list->modelColumn())
                continue;
            if (tree && tree->isColumnHidden(column))
                continue;
            const QModelIndex index = model->index(row, column, view->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty() || !(index.flags() & Qt::ItemIsEnabled))
                continue;
            QRect cell = view->visualRect(index);
            if (!index.data(Qt::DecorationRole).isNull())
                cell.setLeft(cell.left() + iconWidth + 4);
            // The 2 and 1 pixel insets keep the cell's border out of the measured area.
            const QRect rect = inWindow(viewport, cell.adjusted(2, 1, -2, -1), root);
            if (!rect.isEmpty())
                items->append({describe(view, text), rect});
        }
    }
}

// Measures each visible, non-empty section title. The section rectangle is built from its viewport
// position and size along the header's orientation and inset 4 pixels on every side.
void addHeader(QHeaderView *header, const QWidget *root, QList<TextItem> *items)
{
    if (!header->model())
        return;
    for (int logical = 0; logical < header->count(); ++logical) {
        if (header->isSectionHidden(logical))
            continue;
        const QString text = header->model()->headerData(logical, header->orientation()).toString();
        if (text.trimmed().isEmpty())
            continue;
        const int position = header->sectionViewportPosition(logical);
        const int size = header->sectionSize(logical);
        const QRect section = header->orientation() == Qt::Horizontal
            ? QRect(position, 0, size, header->viewport()->height())
            : QRect(0, position, header->viewport()->width(), size);
        const QRect rect = inWindow(header->viewport(), section.adjusted(4, 4, -4, -4), root);
        if (!rect.isEmpty())
            items->append({describe(header, text), rect});
    }
}

// Adds the visible, enabled, non-separator actions of a menu or menu bar, with ampersands removed.
// Each rectangle comes from the geometry callback, inset 2 pixels.
void addActions(QWidget *w, const QList<QAction *> &actions, const std::function<QRect(QAction *)> &geometry,
    const QWidget *root, QList<TextItem> *items)
{
    for (QAction *action : actions) {
        if (!action->isVisible() || !action->isEnabled() || action->isSeparator())
            continue;
        const QString text = action->text().remove(QLatin1Char('&'));
        if (text.trimmed().isEmpty())
            continue;
        const QRect rect = inWindow(w, geometry(action).adjusted(2, 2, -2, -2), root);
        if (!rect.isEmpty())
            items->append({describe(w, text), rect});
    }
}

QList<TextItem> textItems(QWidget *root)
{
    QList<TextItem> items;
    // The root itself is measured too. Only widgets in root's own window count, so child popups
    // and dialogs are left out.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : std::as_const(widgets)) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != root)
            continue;
        QString text;
        QRect rect;
        // QHeaderView derives from QAbstractItemView, so it must be matched first or it would be
        // measured as an item view. Each branch that adds its own items ends with continue.
        if (auto *header = qobject_cast<QHeaderView *>(w)) {
            addHeader(header, root, &items);
            continue;
        }
        if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
            addItemView(view, root, &items);
            continue;
        }
        if (auto *menu = qobject_cast<QMenu *>(w)) {
            addActions(
                menu, menu->actions(), [menu](QAction *a) { return menu->actionGeometry(a); }, root, &items);
            continue;
        }
        if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            addActions(
                bar, bar->actions(), [bar](QAction *a) { return bar->actionGeometry(a); }, root, &items);
            continue;
        }
        if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QString tab = tabs->tabText(i).remove(QLatin1Char('&'));
                if (!tabs->isTabEnabled(i) || !tabs->isTabVisible(i) || tab.trimmed().isEmpty())
                    continue;
                const QRect r = inWindow(tabs, tabs->tabRect(i).adjusted(4, 4, -4, -4), root);
                if (!r.isEmpty())
                    items.append({describe(tabs, tab), r});
            }
            continue;
        }
        if (auto *label = qobject_cast<QLabel *>(w)) {
            text = label->text();
            rect = label->contentsRect();
        } else if (auto *tool = qobject_cast<QToolButton *>(w)) {
            // An icon-only tool button draws no text.
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            text = tool->text();
            rect = tool->rect().adjusted(3, 3, -3, -3);
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            text = check->text();
            const int indicator = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w);
            rect = w->rect().adjusted(indicator + 2, 0, 0, 0);
        } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            text = radio->text();
            const int indicator = w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w);
            rect = w->rect().adjusted(indicator + 2, 0, 0, 0);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            text = button->text();
            rect = button->rect().adjusted(3, 3, -3, -3);
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // Fields in any echo mode other than Normal are skipped, because what they show is not
            // their text.
            if (edit->echoMode() != QLineEdit::Normal)
                continue;
            text = edit->text();
            rect = edit->rect().adjusted(4, 4, -4, -4);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->isEditable())
                continue; // its line edit is measured
            text = combo->currentText();
            // The right 30 pixels are left out, which keeps the drop-down arrow out of the
            // measured area.
            rect = combo->rect().adjusted(4, 4, -30, -4);
        } else if (auto *textEdit = qobject_cast<QTextEdit *>(w)) {
            text = textEdit->toPlainText();
            rect = textEdit->viewport()->geometry().adjusted(3, 3, -3, -3);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            text = plain->toPlainText();
            rect = plain->viewport()->geometry().adjusted(3, 3, -3, -3);
        } else {
            continue;
        }
        // Ampersands are removed for every kind before the emptiness check.
        text.remove(QLatin1Char('&'));
        if (text.trimmed().isEmpty())
            continue;
        rect = inWindow(w, rect, root);
        if (!rect.isEmpty())
            items.append({describe(w, text), rect});
    }
    return items;
}

// Each rectangle is scaled by the image's device pixel ratio, since the grab has that many pixels
// per logical unit. At ratio 2, a 100x20 text at 10,10 becomes 200x40 at 20,20.
QStringList measure(QWidget *root, const QImage &image)
{
    QStringList problems;
    const qreal ratio = image.devicePixelRatio();
    for (const TextItem &item : textItems(root)) {
        const QRectF rect(QPointF(item.rect.topLeft()) * ratio, QSizeF(item.rect.size()) * ratio);
        const double c = Legibility::textContrast(image, rect.toRect());
        if (c < minimum)
            problems << QStringLiteral("%1: contrast %2:1").arg(item.what).arg(c, 0, 'f', 2);
    }
    return problems;
}

// Share of the pixels of `rect` that differ between two grabs of the same window.
double changed(const QImage &a, const QImage &b, const QRect &rect)
{
    const QRect r = rect & a.rect() & b.rect();
    if (r.isEmpty())
        return 0.0;
    int differing = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return double(differing) / double(r.width() * r.height());
}

QImage grabbed(QWidget *window)
{
    // Both grabs are converted to one 32-bit format, so their pixel() values compare directly.
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Adds 0.05 to each luminance and divides the larger by the smaller. The result runs from 1 for
// equal colors to 21 for black on white: (1 + 0.05) / (0 + 0.05) = 21.
double Legibility::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Takes the most frequent color in the rectangle as the background and returns the highest
// contrast of any color against it, which is taken as the text's ink. A rectangle outside the
// image returns 21 and is never reported. A single-colored one returns 1, below the minimum.
double Legibility::textContrast(const QImage &image, const QRect &textRect)
{
    const QRect r = textRect & image.rect();
    if (r.isEmpty())
        return 21.0;
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    double farthest = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        farthest = std::max(farthest, contrast(QColor(background), QColor(it.key())));
    return farthest;
}

QStringList Legibility::illegibleTexts(QWidget *root)
{
    // The whole window containing root is grabbed and measured.
    QWidget *window = root->window();
    return measure(window, grabbed(window));
}

// Opens the combo's list and, for at most its first three rows, highlights each row by keyboard
// and then by mouse, measuring the popup after each. It closes the list before returning. If the
// list does not open, that alone is reported.
QStringList Legibility::popupProblems(QComboBox *combo)
{
    QStringList problems;
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    QWidget *popup = view->window();
    if (!popup->isVisible())
        return {QStringLiteral("%1: the list does not open").arg(describe(combo, combo->currentText()))};
    // With fewer than two rows, the highlight comparison below has no pair to compare.
    const int rows = std::min(combo->count(), 3);
    const auto rowRect = [combo, view, popup](int row) {
        return inWindow(view->viewport(), view->visualRect(view->model()->index(row, combo->modelColumn())), popup);
    };
    // Each way of moving the highlight: the arrow keys from the row above, or the mouse.
    const std::function<void(int)> ways[] = {
        [combo, view](int row) {
            // Selecting the row above and pressing Down lands on row. For row 0 there is no row
            // above, and Up keeps the selection at 0.
            view->setCurrentIndex(view->model()->index(std::max(row - 1, 0), combo->modelColumn()));
            QTest::keyClick(view, row == 0 ? Qt::Key_Up : Qt::Key_Down);
        },
        [combo, view](int row) {
            const QPoint at = view->visualRect(view->model()->index(row, combo->modelColumn())).center();
            // A move with no button pressed, sent to the viewport at the row's center, highlights
            // the row by hover without choosing it.
            QMouseEvent move(
                QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view->viewport(), &move);
        },
    };
    const char *wayNames[] = {"arrow keys", "mouse"};
    for (int way = 0; way < 2; ++way) {
        QList<QImage> images;
        for (int row = 0; row < rows; ++row) {
            ways[way](row);
            QApplication::processEvents();
            images << grabbed(popup);
            for (const QString &problem : measure(popup, images.last()))
                problems << QStringLiteral("%1 (row %2 highlighted): %3")
                                .arg(describe(combo, combo->currentText()))
                                .arg(row)
                                .arg(problem);
        }
        // A highlighted row must look different from the same row when another one is.
        for (int row = 0; row + 1 < rows; ++row) {
            // Compares the grab with row highlighted to the grab with the next row highlighted,
            // inside row's own rectangle. Under 10% changed pixels means the highlight does not
            // show.
            if (changed(images[row], images[row + 1], rowRect(row)) < 0.1)
                problems << QStringLiteral("%1: row %2 highlighted by the %3 looks as when it is not")
                                .arg(describe(combo, combo->currentText()))
                                .arg(row)
                                .arg(QLatin1String(wayNames[way]));
        }
    }
    combo->hidePopup();
    return problems;
}

// Pops the menu up at the origin and makes each usable action active in turn, measuring every
// state. It checks that each entry looks different once the next one is active, then hides the
// menu.
QStringList Legibility::menuProblems(QMenu *menu)
{
    QStringList problems;
    menu->popup(QPoint(0, 0));
    QApplication::processEvents();
    QList<QAction *> entries;
    for (QAction *action : menu->actions())
        if (action->isVisible() && action->isEnabled() && !action->isSeparator())
            entries << action;
    QList<QImage> images;
    for (QAction *action : std::as_const(entries)) {
        menu->setActiveAction(action);
        QApplication::processEvents();
        images << grabbed(menu);
        for (const QString &problem : measure(menu, images.last()))
            problems << QStringLiteral("%1 (\"%2\" highlighted): %3")
                            .arg(menu->title().remove(QLatin1Char('&')), action->text(), problem);
    }
    for (int i = 0; i + 1 < entries.size(); ++i) {
        if (changed(images[i], images[i + 1], menu->actionGeometry(entries[i])) < 0.1)
            problems << QStringLiteral("%1: \"%2\" highlighted looks as when it is not")
                            .arg(menu->title().remove(QLatin1Char('&')), entries[i]->text());
    }
    menu->hide();
    return problems;
}

// Checks the menu of each bar action that has one; other actions are skipped.
QStringList Legibility::menuBarProblems(QMenuBar *menuBar)
{
    QStringList problems;
    for (QAction *action : menuBar->actions())
        if (action->menu())
            problems << menuProblems(action->menu());
    return problems;
}

// Shows the toolkit's dialog and waits until its tree holds at least four rows. With renaming, it
// triggers New Folder so that the name editor is measured too. It then selects selectedFile and
// returns the window's illegible texts together with the file type combo's popup problems. Each
// step that fails returns a single explanatory problem instead.
QStringList Legibility::fileDialogProblems(QFileDialog &dialog, bool renaming, const QString &selectedFile)
{
    // The toolkit's own dialog, as every desktop without a native one shows it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return {QStringLiteral("the file dialog was never shown")};
    // The folder is read in the background.
    QTreeView *tree = dialog.findChild<QTreeView *>();
    if (!QTest::qWaitFor([&] { return tree->model()->rowCount(tree->rootIndex()) >= 4; }))
        return {QStringLiteral("the file dialog never listed the folder")};
    if (renaming) {
        QAction *newFolder = nullptr;
        for (QAction *action : dialog.findChildren<QAction *>())
            if (action->objectName() == QLatin1String("qt_new_folder_action"))
                newFolder = action;
        if (!newFolder)
            return {QStringLiteral("the file dialog has no New Folder action")};
        // The action is found by its object name; triggering it should move focus to a line edit
        // for the new name, which the next wait checks for.
        newFolder->trigger();
        if (!QTest::qWaitFor([&] { return qobject_cast<QLineEdit *>(dialog.focusWidget()) != nullptr; }))
            return {QStringLiteral("no editor for the new folder's name")};
    }
    dialog.selectFile(selectedFile);
    QApplication::processEvents();
    return illegibleTexts(&dialog) + popupProblems(dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo")));
}

// Prints each problem as a warning and returns only a count line, such as "3 problems, listed
// above", so the message stays short.
QByteArray Legibility::summary(const QStringList &problems)
{
    for (const QString &problem : problems)
        qWarning("%s", qPrintable(problem));
    return QStringLiteral("%1 problems, listed above").arg(problems.size()).toUtf8();
}
