/*
 * A non-empty label in the status bar wins over its passing message; of several, the first that
 * findChildren() yields is returned.
 */
#include "tests/support/StatusBar.h"

#include <QLabel>
#include <QStatusBar>
#include <QWidget>

namespace TestSupport {

QString statusBarText(const QWidget *window)
{
    const QStatusBar *bar = window->findChild<QStatusBar *>();
    if (!bar)
        return QString();
    for (const QLabel *label : bar->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            return label->text();
    return bar->currentMessage();
}

} // namespace TestSupport
