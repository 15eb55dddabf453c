/*
 * Parses, steps, clamps and normalises the text of a numeric guide field. It turns focus loss,
 * Return, the arrow keys and wheel turns into valueUpdated signals. The field filters its own
 * events. value() is what the owner calls after each signal: it reads the number and rewrites the
 * text.
 */
#include "ovelin/guide/CustomLineEdit.h"

#include "common/app/Logger.h"
#include "ovelin/guide/GuideGeometry.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Commit, and any operation other than Increment or Decrement, adds nothing.
float stepOf(Operations::Operation operation, float step)
{
    switch (operation) {
    case Operations::Increment:
        return step;
    case Operations::Decrement:
        return -step;
    default:
        return 0.0f;
    }
}

// Keeps the leading run of minus signs, digits and points and reads it as a number.
float stripped(const QString &text)
{
    // For example, "12.5%" keeps "12.5" and reads as 12.5. "px" keeps nothing, fails to parse and
    // gives 0. "1-2" is kept whole but is not a number, so it also gives 0.
    static const QRegularExpression tail(QStringLiteral("[^\\-0-9.].*"));
    QString number = text;
    number.remove(tail);
    bool ok = false;
    const float value = number.toFloat(&ok);
    return ok ? value : 0.0f;
}

float ratioFromText(const QString &text)
{
    // A whole-text fraction such as "16:9" gives 16/9, about 1.7778. The field's own form
    // "1.7778:1" gives 1.7778 / 1. "2.39" is not a fraction and goes through stripped(). "4:0"
    // gives 0.
    static const QRegularExpression fraction(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]*\\.?[0-9]+:[0-9]*\\.?[0-9]+")));
    if (!fraction.match(text).hasMatch())
        return stripped(text);
    const int colon = text.indexOf(QLatin1Char(':'));
    const float left = text.left(colon).toFloat();
    const float right = text.mid(colon + 1).toFloat();
    return right > 0.0f ? left / right : 0.0f;
}

} // namespace

CustomLineEdit::CustomLineEdit(const QString &name, int type, QWidget *parent)
    : QLineEdit(parent)
    , m_type(type)
    , m_name(name)
{
    setAlignment(Qt::AlignCenter);
    // The field is its own event filter, so eventFilter sees its events before QLineEdit handles
    // them.
    installEventFilter(this);
}

void CustomLineEdit::setType(int type)
{
    m_type = type;
}

float CustomLineEdit::value(Operations::Operation operation)
{
    float number = 0.0f;
    QString normal;
    switch (m_type) {
    case Percent:
    case SignedPercent: {
        // Percent runs from 0 to 100 and SignedPercent from -100 to 100, stepping by 1. For
        // example, "99.5%" with Increment gives 100.5, which is clamped to 100 and written as
        // "100.00%".
        const float low = m_type == Percent ? 0.0f : -100.0f;
        number = std::clamp(stripped(text()) + stepOf(operation, 1.0f), low, 100.0f);
        normal = QString::number(number, 'f', 2) + QLatin1Char('%');
        break;
    }
    case Pixels:
        // The range runs from the field's minimum up to pixelLimit. For example, a width field
        // with minimum 1 turns "0px" into 1 and writes it back as "1px". The result is then made
        // whole and written with no decimals.
        number = std::clamp(stripped(text()) + stepOf(operation, 1.0f), m_pixelMinimum, pixelLimit);
        number = float(GuideGeometry::roundHalfAway(number));
        normal = QString::number(number, 'f', 0) + QLatin1String("px");
        break;
    case Ratio:
        // The ratio steps by 0.0001 and never drops below 0.0001. "16:9" is written back as
        // "1.7778:1", which parses as a fraction again next time.
        number = std::max(ratioFromText(text()) + stepOf(operation, 0.0001f), 0.0001f);
        normal = QString::number(number, 'f', 4) + QLatin1String(":1");
        break;
    default:
        // An unknown type leaves the text as it was and returns 0.
        Logger::logWarning(QStringLiteral("Invalid type [%1] specified.").arg(m_type), QString());
        return 0.0f;
    }
    setText(normal);
    return number;
}

bool CustomLineEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && isEnabled()) {
        switch (event->type()) {
        // Leaving the field commits whatever was typed.
        case QEvent::FocusOut:
            emit valueUpdated(Operations::Commit);
            break;
        case QEvent::ShortcutOverride: {
            // The field claims Undo and Redo even with nothing of its own to undo;
            // once its typing is committed they belong to the document.
            auto *key = static_cast<QKeyEvent *>(event);
            if ((key->matches(QKeySequence::Undo) && !isUndoAvailable())
                || (key->matches(QKeySequence::Redo) && !isRedoAvailable())) {
                event->ignore();
                return true;
            }
            break;
        }
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent *>(event)->key()) {
            // Selecting everything after a commit lets the next typing replace the whole value.
            case Qt::Key_Return:
            case Qt::Key_Enter:
                emit valueUpdated(Operations::Commit);
                selectAll();
                break;
            case Qt::Key_Up:
                emit valueUpdated(Operations::Increment);
                break;
            case Qt::Key_Down:
                emit valueUpdated(Operations::Decrement);
                break;
            default:
                break;
            }
            break;
        case QEvent::Wheel:
            // Only a positive vertical delta steps up. Zero, as from a purely horizontal scroll,
            // or any negative delta steps down.
            emit valueUpdated(static_cast<QWheelEvent *>(event)->angleDelta().y() >= 1 ? Operations::Increment
                                                                                       : Operations::Decrement);
            break;
        default:
            break;
        }
    }
    // Everything, including the keys and wheel turns handled above, still reaches the field's own
    // handling. The ignored Undo/Redo override is the one exception.
    return QLineEdit::eventFilter(watched, event);
}
