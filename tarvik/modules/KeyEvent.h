#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// One key event of a key group: (event name, key code), e.g. ("GR User A Press", "65793").
using KeyEvent = QPair<QString, QString>;
using KeyEventList = QList<KeyEvent>;

// The factory stores key codes as integers without column affinity, so a code bound as
// text would never match; anything that is not a decimal code stays text and matches nothing.
inline QVariant keyCodeParameter(const QString &keyCode)
{
    bool ok = false;
    const qlonglong code = keyCode.toLongLong(&ok);
    return ok ? QVariant(code) : QVariant(keyCode);
}
