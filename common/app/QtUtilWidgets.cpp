#include "app/QtUtilWidgets.h"

#include <QGuiApplication>
#include <QScreen>

namespace QtUtil {

QPoint desktopCenter(const QSize &size)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    return QPoint(available.width() / 2 - size.width() / 2, available.height() / 2 - size.height() / 2);
}

} // namespace QtUtil
