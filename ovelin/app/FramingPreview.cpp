/*
 * Keeps the last framing handed to it and paints it on request. The format is widened by its
 * squeeze and fitted, centred, into the widget with a 4-pixel margin; outside the frame is tinted,
 * the protection is dashed and the frame is outlined. setFraming and clear only store state and
 * schedule a repaint, and nothing is drawn while no framing is held.
 */
#include "ovelin/app/FramingPreview.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

FramingPreview::FramingPreview(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(tr("Framing preview"));
}

void FramingPreview::setFraming(
    const TRect &format, float squeeze, const TRect &frame, bool hasAction, const TRect &action)
{
    // A format with no width or height is stored but marks nothing to draw, which keeps paintEvent
    // from dividing by zero.
    m_hasFraming = format.w > 0 && format.h > 0;
    m_format = format;
    // A squeeze of zero or less falls back to 1, so the picture keeps a width.
    m_squeeze = squeeze > 0 ? squeeze : 1;
    m_frame = frame;
    m_hasAction = hasAction;
    m_action = action;
    update();
}

void FramingPreview::clear()
{
    m_hasFraming = false;
    m_hasAction = false;
    update();
}

QSize FramingPreview::sizeHint() const
{
    return QSize(320, 170);
}

QSize FramingPreview::minimumSizeHint() const
{
    return QSize(160, 90);
}

void FramingPreview::paintEvent(QPaintEvent *)
{
    if (!m_hasFraming)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The picture as it will be seen: squeeze undone, fitted and centred.
    const double pictureWidth = double(m_format.w) * m_squeeze;
    // One scale for both axes keeps the aspect ratio; e.g. a 4096 x 3432 format with squeeze 2 in
    // a 328 x 178 widget gives min(320/8192, 170/3432) = 0.039, limited by the width.
    const double scale = std::min((width() - 8) / pictureWidth, (height() - 8) / double(m_format.h));
    // A widget 8 pixels or less on a side leaves no room to draw.
    if (scale <= 0)
        return;
    const QRectF picture((width() - pictureWidth * scale) / 2, (height() - m_format.h * scale) / 2,
        pictureWidth * scale, m_format.h * scale);
    // Maps a sensor rect relative to the format's origin; only x distances are widened by the
    // squeeze.
    const auto mapped = [&](const TRect &r) {
        return QRectF(picture.x() + (r.x - m_format.x) * m_squeeze * scale, picture.y() + (r.y - m_format.y) * scale,
            r.w * m_squeeze * scale, r.h * scale);
    };
    painter.fillRect(picture, Qt::black);
    // Outside the frame, as the shading shows it on the camera.
    QPainterPath outside;
    outside.addRect(picture);
    outside.addRect(mapped(m_frame));
    // Filling the two rects odd-even leaves the frame itself untinted.
    painter.fillPath(outside, QColor(255, 255, 255, 40));
    if (m_hasAction) {
        painter.setPen(QPen(QColor(0, 200, 255), 1.5, Qt::DashLine));
        painter.drawRect(mapped(m_action));
    }
    painter.setPen(QPen(QColor(255, 210, 0), 2));
    painter.drawRect(mapped(m_frame));
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(picture);
}
