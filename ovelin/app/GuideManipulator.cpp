/*
 * Receives the canvas's drag and nudge signals, turns each into new guide settings through
 * GuideDrag and writes them into the guide's fields. A drag captures its starting settings, area,
 * squeeze, canvas-to-sensor scale and snap lines once, at the grab, and every move is computed
 * from them; cancelling restores the starting settings. A run of nudges stays open on the selected
 * guide until another guide is nudged or a drag starts. Each gesture is bracketed by beginGesture
 * and endGesture on its guide.
 */
#include "ovelin/app/GuideManipulator.h"

#include "ovelin/app/Ovelin.h"
#include "ovelin/guide/Canvas.h"
#include "ovelin/guide/CanvasStyle.h"
#include "ovelin/guide/CustomLineEdit.h"
#include "ovelin/guide/Guide.h"

#include <QTabWidget>

#include <utility>

using GuideGeometry::GuideSettings;

GuideManipulator::GuideManipulator(Ovelin *panel, Canvas *canvas)
    : QObject(panel)
    , m_panel(panel)
    , m_canvas(canvas)
{
    connect(canvas, &Canvas::dragStarted, this, &GuideManipulator::startDrag);
    connect(canvas, &Canvas::dragMoved, this, &GuideManipulator::moveDrag);
    connect(canvas, &Canvas::dragFinished, this, &GuideManipulator::finishDrag);
    connect(canvas, &Canvas::nudged, this, &GuideManipulator::nudge);
    connect(canvas, &Canvas::nudgeFinished, this, &GuideManipulator::finishNudge);
}

void GuideManipulator::startDrag(CanvasStyle *record, int handle)
{
    // Only active guides react. For a record with no guide, or an inactive guide, m_dragged stays
    // null, so the following moves and the finish are ignored.
    Guide *guide = guideOf(record);
    if (!guide || !guide->isActive())
        return;
    // An open nudge is closed first, so its gesture ends before the drag's gesture begins.
    finishNudge();
    // Grabbing a guide also brings its tab to the front, which makes it the guide that later
    // nudges act on.
    if (guide != selectedGuide())
        m_panel->tabWidget()->setCurrentWidget(guide);
    m_dragged = guide;
    // Everything a move needs is captured now, so moves stay tied to the grab even as the guide
    // changes.
    m_drag = GuideDrag::Drag {GuideDrag::Handle(handle), guide->settings(), areaOf(guide), m_panel->currentSqueeze()};
    m_sensorPerPixel = sensorPerCanvasPixel();
    m_lines = snapLines(guide, m_sensorPerPixel);
    guide->beginGesture();
}

void GuideManipulator::moveDrag(const QPoint &offset, bool snap)
{
    if (!m_dragged)
        return;
    // The offset is converted to sensor pixels along each axis and applied to the settings
    // captured at the grab.
    const QPointF delta(offset.x() * m_sensorPerPixel.x(), offset.y() * m_sensorPerPixel.y());
    // Snap lines are passed only when snap is set; a null pointer turns snapping off.
    apply(m_dragged, GuideDrag::dragged(m_drag, delta, snap ? &m_lines : nullptr));
}

void GuideManipulator::finishDrag(bool cancelled)
{
    if (!m_dragged)
        return;
    if (cancelled)
        apply(m_dragged, m_drag.start);
    // m_dragged is cleared before endGesture runs.
    std::exchange(m_dragged, nullptr)->endGesture();
}

void GuideManipulator::nudge(int dx, int dy)
{
    Guide *guide = selectedGuide();
    if (!guide || !guide->isActive())
        return;
    // Consecutive nudges of one guide share one gesture, and switching guides ends the old one.
    // Unlike a drag, each nudge starts from the guide's current settings.
    if (guide != m_nudged) {
        finishNudge();
        m_nudged = guide;
        guide->beginGesture();
    }
    apply(guide, GuideDrag::nudged(guide->settings(), areaOf(guide), m_panel->currentSqueeze(), dx, dy));
}

void GuideManipulator::finishNudge()
{
    if (m_nudged)
        std::exchange(m_nudged, nullptr)->endGesture();
}

Guide *GuideManipulator::guideOf(const CanvasStyle *record) const
{
    for (Guide *guide : m_panel->guides())
        if (guide->style() == record)
            return guide;
    return nullptr;
}

Guide *GuideManipulator::selectedGuide() const
{
    return qobject_cast<Guide *>(m_panel->tabWidget()->currentWidget());
}

TRect GuideManipulator::areaOf(const Guide *guide) const
{
    const Guide *frame = m_panel->guides().value(0);
    // A relative guide is placed in the frame guide, the first guide in the panel's list. Every
    // other guide, and every guide when there is no frame, is placed in the format rect.
    return guide->isRelative() && frame ? frame->rect() : m_panel->currentFormatRect();
}

QPointF GuideManipulator::sensorPerCanvasPixel() const
{
    // The inverse of the guides' own mapping onto the canvas.
    const TRect format = m_panel->currentFormatRect();
    const QSize canvas = m_canvas->size();
    // Maps endpoint to endpoint; e.g. 4096 sensor pixels across 1024 canvas pixels give 4095/1023,
    // about 4.003 per pixel. A canvas one pixel or less across maps 1:1.
    return QPointF(canvas.width() > 1 ? double(format.w - 1) / double(canvas.width() - 1) : 1.0,
        canvas.height() > 1 ? double(format.h - 1) / double(canvas.height() - 1) : 1.0);
}

GuideDrag::SnapLines GuideManipulator::snapLines(const Guide *guide, const QPointF &scale) const
{
    GuideDrag::SnapLines lines;
    const TRect format = m_panel->currentFormatRect();
    // The snap targets are the format's left edge, centre and right edge, and its top, middle and
    // bottom.
    lines.xs = {float(format.x), format.x + 0.5f * format.w, float(format.x + format.w)};
    lines.ys = {float(format.y), format.y + 0.5f * format.h, float(format.y + format.h)};
    const Guide *frame = m_panel->guides().value(0);
    // The frame's edges are added only for other guides and only while the frame is active, so the
    // frame never snaps to itself.
    if (frame && frame != guide && frame->isActive()) {
        const TRect r = frame->rect();
        lines.xs << float(r.x) << float(r.x + r.w);
        lines.ys << float(r.y) << float(r.y + r.h);
    }
    // snapReach is converted from screen pixels to sensor pixels; e.g. 6 x 4.003 gives about 24
    // sensor pixels.
    lines.reachX = float(snapReach * scale.x());
    lines.reachY = float(snapReach * scale.y());
    return lines;
}

void GuideManipulator::apply(Guide *guide, const GuideSettings &settings)
{
    // Entered into the fields and committed, as if typed: the same clamps, the same
    // reports, and the fields show the values while the gesture runs.
    const GuideSettings now = guide->settings();
    auto enter = [](CustomLineEdit *edit, const QString &text) { edit->setText(text); };
    // Relative values are held in hundredths and entered with two decimals; e.g. 2550 is entered
    // as "25.50".
    auto percent = [](int hundredths) { return QString::number(hundredths / 100.0, 'f', 2); };
    // Only the fields whose value changed are entered, so a move that changes only an offset
    // leaves width and height untouched.
    if (settings.mode == GuideGeometry::ModeAbsolute) {
        if (settings.absoluteWidth != now.absoluteWidth) {
            enter(guide->widthEdit(), QString::number(settings.absoluteWidth));
            guide->updateAbsoluteWidth();
        }
        if (settings.absoluteHeight != now.absoluteHeight) {
            enter(guide->heightEdit(), QString::number(settings.absoluteHeight));
            guide->updateAbsoluteHeight();
        }
        if (settings.absoluteOffsetX != now.absoluteOffsetX) {
            enter(guide->offsetXEdit(), QString::number(settings.absoluteOffsetX));
            guide->updateOffsetX();
        }
        if (settings.absoluteOffsetY != now.absoluteOffsetY) {
            enter(guide->offsetYEdit(), QString::number(settings.absoluteOffsetY));
            guide->updateOffsetY();
        }
    } else {
        if (settings.scale != now.scale) {
            enter(guide->scaleEdit(), percent(settings.scale));
            guide->updateScale();
        }
        if (settings.offsetX != now.offsetX) {
            enter(guide->offsetXEdit(), percent(settings.offsetX));
            guide->updateOffsetX();
        }
        if (settings.offsetY != now.offsetY) {
            enter(guide->offsetYEdit(), percent(settings.offsetY));
            guide->updateOffsetY();
        }
    }
    // A new width or height alone moves nothing else in the panel's eyes.
    m_panel->updateGuides();
    // The canvas is redrawn after the guides are updated, so it shows the new rects.
    m_panel->updateCanvas();
}
