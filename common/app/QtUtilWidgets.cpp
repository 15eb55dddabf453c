#include "common/app/QtUtilWidgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

class PopupWidener : public QObject {
public:
    explicit PopupWidener(QComboBox *combo)
        : QObject(combo)
        , m_combo(combo)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *popup = static_cast<QWidget *>(watched);
            QAbstractItemView *view = m_combo->view();
            const QFontMetrics metrics(view->font());
            int width = 0;
            for (int i = 0; i < m_combo->count(); ++i)
                width = std::max(width, metrics.horizontalAdvance(m_combo->itemText(i)));
            // Room for the item margins, the frames and the scroll bar beside the text.
            const int extent = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
            width += 4 * view->frameWidth() + extent + 16;
            if (popup->width() < width)
                popup->resize(width, popup->height());
        }
        return false;
    }

private:
    QComboBox *m_combo;
};

} // namespace

namespace QtUtil {

QPoint desktopCenter(const QSize &size)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    return QPoint(available.width() / 2 - size.width() / 2, available.height() / 2 - size.height() / 2);
}

} // namespace QtUtil

void QtUtil::deferPolish(QWidget *root)
{
    QCoreApplication::removePostedEvents(root, QEvent::PolishRequest);
    for (QWidget *widget : root->findChildren<QWidget *>())
        QCoreApplication::removePostedEvents(widget, QEvent::PolishRequest);
}

void QtUtil::fitPopup(QComboBox *combo, int rows)
{
    combo->setMaxVisibleItems(rows);
    // The popup window is placed and sized by the box when it opens, as wide as the
    // box; it is widened on its way to the screen, with the items it holds by then.
    QWidget *popup = combo->view()->window();
    popup->installEventFilter(new PopupWidener(combo));
}
