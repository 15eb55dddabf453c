#include "app/QtUtilWidgets.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
