/*
 * Paints a background picture and a list of guide styles (frames, corner brackets, a thirds grid,
 * a centre mark and shading), both on screen and into images of any size, and turns mouse and key
 * input into drag and nudge signals. Each paint records every style's state in m_painted.
 * updateChanges compares against that record and repaints only the bands around guides that moved,
 * falling back to a full repaint for any other change. The built-in picture is decoded at the
 * first paint, or ahead on a worker thread. A drag runs from a press that grabs a guide to a
 * release, Escape or hide; a nudge runs from the first arrow press until the last arrow is
 * released or focus, a click or another key ends it.
 */
#include "ovelin/guide/Canvas.h"

#include "common/app/Logger.h"
#include "ovelin/guide/CanvasStyle.h"
#include "ovelin/guide/GuideDrag.h"
#include "ovelin/guide/GuideGeometry.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <future>
#include <utility>

namespace {

// The built-in picture, a resource. It is read whenever m_unreadDefault is set, either at the next
// paint or ahead by readDefaultImageAhead.
const QString defaultImagePath = QStringLiteral(":/images/canvas");

// Frames from the largest sensors (8192 x 4320, 135 MiB decoded) exceed the toolkit's
// default limit of 128 MiB and would silently come out blank.
constexpr int pictureAllocationLimitMiB = 512;

// Before any reader runs: the limit is shared by all threads.
void raiseAllocationLimit()
{
    // Only ever raises the limit, so a higher limit set elsewhere is kept.
    if (QImageReader::allocationLimit() < pictureAllocationLimitMiB)
        QImageReader::setAllocationLimit(pictureAllocationLimitMiB);
}

// Gives a null image when the file cannot be read or decoded; drawBackground then draws no
// picture.
QImage readImage(const QString &path)
{
    QImageReader reader(path);
    return reader.read();
}

QPixmap readPicture(const QString &path)
{
    raiseAllocationLimit();
    return QPixmap::fromImage(readImage(path));
}

void line(QPainter &painter, int x1, int y1, int x2, int y2)
{
    painter.drawLine(x1, y1, x2, y2);
}

// Lines sit one pixel inside the rectangle so the 2-pixel pen stays within it. For {0, 0, 100,
// 50}, the top and bottom run at y 1 and 49, and the sides at x 1 and 99 only from y 3 to 47,
// clear of the corners.
void drawFrame(QPainter &painter, const TRect &r)
{
    line(painter, r.x + 1, r.y + 1, r.x + r.w - 1, r.y + 1);
    line(painter, r.x + 1, r.y + r.h - 1, r.x + r.w - 1, r.y + r.h - 1);
    line(painter, r.x + 1, r.y + 3, r.x + 1, r.y + r.h - 3);
    line(painter, r.x + r.w - 1, r.y + 3, r.x + r.w - 1, r.y + r.h - 3);
}

// Arms are a twentieth of the width and height: a 1920 x 1080 rectangle gets 96-pixel horizontal
// and 54-pixel vertical arms at each corner.
void drawBrackets(QPainter &painter, const TRect &r)
{
    const int bx = r.w / 20;
    const int by = r.h / 20;
    const int left = r.x + 1;
    const int right = r.x + r.w - 1;
    const int top = r.y + 1;
    const int bottom = r.y + r.h - 1;
    line(painter, left, top, left + bx, top);
    line(painter, left, r.y + 3, left, top + by);
    line(painter, right, top, right - bx, top);
    line(painter, right, r.y + 3, right, top + by);
    line(painter, left, bottom, left + bx, bottom);
    line(painter, left, r.y + r.h - 3, left, bottom - by);
    line(painter, right, bottom, right - bx, bottom);
    line(painter, right, r.y + r.h - 3, right, bottom - by);
}

// Corners are inclusive. An empty span draws nothing, such as the strip left of a guide at x 0,
// whose right edge is -1.
void fillInclusive(QPainter &painter, int left, int top, int right, int bottom, const QColor &color)
{
    if (right < left || bottom < top)
        return;
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), color);
}

// The step an arrow key nudges by, in pixels along each axis.
QPoint arrowStep(int key)
{
    // Any other key gives a null point, which callers test to tell arrows from the rest.
    switch (key) {
    case Qt::Key_Left:
        return QPoint(-1, 0);
    case Qt::Key_Right:
        return QPoint(1, 0);
    case Qt::Key_Up:
        return QPoint(0, -1);
    case Qt::Key_Down:
        return QPoint(0, 1);
    default:
        return QPoint();
    }
}

// A modifier alone leaves a nudge open in event(), so Shift can be pressed mid-nudge to switch to
// 10-pixel steps.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr;
}

} // namespace

// The built-in picture starts unread, so the first paint decodes it.
Canvas::Canvas(QWidget *parent)
    : QWidget(parent)
    , m_unreadDefault(true)
{
    // The cursor tells what a press would grab; arrow keys nudge the selected guide.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The canvas paints every pixel itself, so a repaint during a drag leaves the
    // panel behind it alone.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Drops the scaled copy so drawBackground scales the new picture again. An invalid m_scaledFor
// never equals a requested size.
void Canvas::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    m_scaledPixmap = QPixmap();
    m_scaledFor = QSize();
}

// Returns at once when a picture was loaded or a read is already pending. The limit is raised on
// this thread before the task starts because it is shared by all threads.
void Canvas::readDefaultImageAhead()
{
    if (!m_unreadDefault || m_defaultAhead.valid())
        return;
    raiseAllocationLimit();
    m_defaultAhead = std::async(std::launch::async, [] { return readImage(defaultImagePath); });
}

// Clearing m_defaultImage means a loaded picture is always scaled to cover, never cropped like the
// built-in one.
void Canvas::loadImage(const QString &path)
{
    // A picture that fails to load leaves an empty background; nothing to report.
    setPixmap(readPicture(path));
    m_unreadDefault = false;
    m_defaultImage = false;
    update();
}

// The built-in picture is read again by drawBackground at the next paint.
void Canvas::resetImage()
{
    setPixmap(QPixmap());
    m_unreadDefault = true;
    m_defaultImage = true;
    update();
}

// Styles are drawn in the order added, so later ones cover earlier ones.
void Canvas::addStyle(CanvasStyle *style)
{
    if (!style) {
        Logger::logWarning(QStringLiteral("The style object cannot be null. The style was not added."), QString());
        return;
    }
    m_styles.append(style);
}

// The area m_center is expressed in; centerOn and drawStyle map the centre from it into a style's
// rectangle. Neither this setter nor setCenter repaints.
void Canvas::setArea(int x, int y, int w, int h)
{
    m_area = {x, y, w, h};
}

void Canvas::setCenter(int x, int y)
{
    m_center = {x, y};
}

// Negative sizes become zero. This size is also the requested size for on-screen paints and the
// key of the scaled-picture cache.
void Canvas::setCanvasSize(int w, int h)
{
    m_width = std::max(w, 0);
    m_height = std::max(h, 0);
    updateGeometry();
    resize(m_width, m_height);
}

QSize Canvas::sizeHint() const
{
    return QSize(m_width, m_height);
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The picture covers the canvas; only a picture that failed to load leaves it bare.
    if (m_pixmap.isNull() && !m_unreadDefault)
        painter.fillRect(rect(), palette().color(QPalette::Window));
    paint(painter, width(), height());
    // Editing aids, never part of a rendered picture.
    drawHandles(painter);
    // event() repaints on FocusIn and FocusOut, so this ring appears and disappears with focus.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    // Records every style, even when only part of the widget was repainted, as the baseline
    // updateChanges compares against.
    m_painted.clear();
    for (const CanvasStyle *style : std::as_const(m_styles))
        m_painted.append(paintedState(*style));
    m_paintedSize = size();
}

// Uses the same mapping as drawStyle, so the recorded centre is where the mark was drawn.
QPoint Canvas::centerOn(const TRect &r) const
{
    return QPoint(GuideGeometry::mapCoordinate(m_center.x, r.x, r.w, m_area.x, m_area.w),
        GuideGeometry::mapCoordinate(m_center.y, r.y, r.h, m_area.y, m_area.h));
}

// rgb() drops alpha; opacity is compared on its own, and drawStyle writes it into the colour.
Canvas::Painted Canvas::paintedState(const CanvasStyle &style) const
{
    Painted state;
    state.visible = style.isVisible();
    state.rect = style.rect();
    state.penStyle = style.penStyle();
    state.color = style.color().rgb();
    state.opacity = style.opacity();
    if (style.type() == CanvasStyle::CenterMark)
        state.center = centerOn(style.rect());
    return state;
}

namespace {

QRect qRect(const TRect &r)
{
    return QRect(r.x, r.y, r.w, r.h);
}

// The strip `margin` pixels either side of a rectangle's edges.
QRegion outline(const TRect &r, int margin)
{
    // A rectangle smaller than twice the margin has no inner part: a 10 x 10 guide with margin 6
    // gives a -2 x -2 inner, and the whole outer box is dirtied.
    const QRect outer = qRect(r).adjusted(-margin, -margin, margin, margin);
    const QRect inner = qRect(r).adjusted(margin, margin, -margin, -margin);
    return inner.isValid() ? QRegion(outer).subtracted(QRegion(inner)) : QRegion(outer);
}

// The grid's four lines.
QRegion gridLines(const TRect &r)
{
    // Same rounding as drawStyle, so each 7-pixel band is centred on a drawn line and runs 3
    // pixels past both ends.
    const int dx = GuideGeometry::roundHalfAway(float(r.w) / 3.0f);
    const int dy = GuideGeometry::roundHalfAway(float(r.h) / 3.0f);
    QRegion lines;
    for (int i = 1; i <= 2; ++i) {
        lines += QRect(r.x + i * dx - 3, r.y - 3, 7, r.h + 6);
        lines += QRect(r.x - 3, r.y + i * dy - 3, r.w + 6, 7);
    }
    return lines;
}

} // namespace

// Both old and new places are dirtied, so the shape is erased where it was and drawn where it is.
QRegion Canvas::changedRegion(int type, const Painted &was, const Painted &now) const
{
    // Lines are two pixels wide one pixel inside a rectangle, and handles reach
    // four pixels out of it; six pixels cover both.
    constexpr int margin = 6;
    switch (type) {
    case CanvasStyle::GuideRect:
        return outline(was.rect, margin) + outline(now.rect, margin);
    case CanvasStyle::Shading:
        // Shading changes only between the old and new clear rectangles, which the xor covers; the
        // thin outlines catch edge pixels.
        return QRegion(qRect(was.rect)).xored(QRegion(qRect(now.rect))) + outline(was.rect, 2) + outline(now.rect, 2);
    case CanvasStyle::Grid:
        return gridLines(was.rect) + gridLines(now.rect);
    case CanvasStyle::CenterMark: {
        // Matches the arm length drawStyle uses on screen: with m_height 1080 the arm is 45, reach
        // 51, and each box is 103 x 103 around the centre.
        const int reach = m_height / 24 + margin;
        return QRegion(QRect(was.center - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)))
            + QRegion(QRect(now.center - QPoint(reach, reach), QSize(2 * reach + 1, 2 * reach + 1)));
    }
    default:
        // Any other type dirties the whole widget.
        return QRegion(rect());
    }
}

void Canvas::updateChanges()
{
    // Styles added or removed, or a resize, since the last paint make the record useless, so
    // everything repaints.
    if (m_painted.size() != m_styles.size() || m_paintedSize != size()) {
        update();
        return;
    }
    QRegion dirty;
    for (int i = 0; i < m_styles.size(); ++i) {
        const Painted &was = m_painted[i];
        const Painted now = paintedState(*m_styles[i]);
        // A style hidden both before and now has nothing to erase or draw.
        if (!was.visible && !now.visible)
            continue;
        // Only a pure position change is repainted by region; any change to visibility, pen,
        // colour or opacity repaints everything.
        if (was.visible != now.visible || was.penStyle != now.penStyle || was.color != now.color
            || was.opacity != now.opacity) {
            update();
            return;
        }
        if (!(was.rect.x == now.rect.x && was.rect.y == now.rect.y && was.rect.w == now.rect.w
                && was.rect.h == now.rect.h && was.center == now.center))
            dirty += changedRegion(m_styles[i]->type(), was, now);
    }
    if (!dirty.isEmpty())
        update(dirty);
}

void Canvas::setSelectedStyle(CanvasStyle *style)
{
    if (style == m_selected)
        return;
    m_selected = style;
    update();
}

void Canvas::drawHandles(QPainter &painter)
{
    if (!m_selected || !m_selected->isVisible() || m_selected->type() != CanvasStyle::GuideRect)
        return;
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    for (const QPoint &point : GuideDrag::handlePoints(m_selected->rect()))
        painter.drawRect(point.x() - 3, point.y() - 3, 6, 6);
}

// The selected guide's handles are tried first, within grabReach. Otherwise any hit on another
// visible guide at reach 0 grabs it whole as Move, and the smallest area wins. With 1920 x 1080
// and 1280 x 720 guides under the pointer, the 1280 x 720 one is grabbed; equal areas keep the
// earlier style. Areas are computed in 64 bits.
int Canvas::grabAt(const QPoint &point, CanvasStyle **record) const
{
    *record = nullptr;
    if (m_selected && m_selected->isVisible() && m_selected->type() == CanvasStyle::GuideRect) {
        const int handle = GuideDrag::handleAt(m_selected->rect(), point, grabReach);
        if (handle != GuideDrag::NoHandle) {
            *record = m_selected;
            return handle;
        }
    }
    // Guides nest; the innermost one under the pointer is the one meant.
    qint64 smallest = 0;
    for (CanvasStyle *style : m_styles) {
        if (style == m_selected || !style->isVisible() || style->type() != CanvasStyle::GuideRect)
            continue;
        const TRect r = style->rect();
        if (GuideDrag::handleAt(r, point, 0) == GuideDrag::NoHandle)
            continue;
        const qint64 area = qint64(r.w) * r.h;
        if (!*record || area < smallest) {
            *record = style;
            smallest = area;
        }
    }
    return *record ? GuideDrag::Move : GuideDrag::NoHandle;
}

void Canvas::updateCursor(const QPoint &point)
{
    CanvasStyle *record = nullptr;
    const int handle = grabAt(point, &record);
    if (handle == GuideDrag::NoHandle)
        unsetCursor();
    else
        setCursor(GuideDrag::cursorShape(GuideDrag::Handle(handle)));
}

bool Canvas::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // No command runs in the middle of a drag; one runs after a nudge is reported.
        if (m_dragRecord) {
            event->accept();
            return true;
        }
        // Any key but an arrow or a modifier ends a nudge, so nudgeFinished is sent before that
        // key's shortcut runs.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (arrowStep(key).isNull() && !isModifierKey(key))
            finishNudge();
        break;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    // A click always ends a nudge.
    finishNudge();
    // Other buttons, and a second press during a drag, go to the base class.
    if (event->button() != Qt::LeftButton || m_dragRecord) {
        QWidget::mousePressEvent(event);
        return;
    }
    CanvasStyle *record = nullptr;
    const QPoint point = event->position().toPoint();
    const int handle = grabAt(point, &record);
    // A press on no guide starts nothing and is not passed on.
    if (!record)
        return;
    m_dragRecord = record;
    m_pressPoint = point;
    m_dragOffset = QPoint();
    m_dragMoving = false;
    setCursor(GuideDrag::cursorShape(GuideDrag::Handle(handle)));
    emit dragStarted(record, handle);
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    if (!m_dragRecord) {
        updateCursor(point);
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint offset = point - m_pressPoint;
    // Motion counts only after the platform's start distance, measured as a Manhattan length; with
    // a distance of 10, (4, 5) is ignored and (6, 5) starts the drag. From then on every move is
    // reported. Holding Alt sends false as the flag.
    if (!m_dragMoving && offset.manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragMoving = true;
    m_dragOffset = offset;
    emit dragMoved(offset, !(event->modifiers() & Qt::AltModifier));
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragRecord) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Cleared before the signal, so a handler sees no drag in progress. The cursor is refreshed
    // because the guide under the pointer may have changed.
    m_dragRecord = nullptr;
    emit dragFinished(false);
    updateCursor(event->position().toPoint());
}

void Canvas::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_dragRecord) {
        // Escape cancels, signalled by true, where a release sends false.
        if (key == Qt::Key_Escape) {
            m_dragRecord = nullptr;
            emit dragFinished(true);
            updateCursor(mapFromGlobal(QCursor::pos()));
        } else if (key == Qt::Key_Alt && m_dragMoving) {
            // Pressing Alt resends the last offset with the flag false, so the change takes effect
            // without moving the mouse; keyReleaseEvent sends it back to true.
            emit dragMoved(m_dragOffset, false);
        }
        return;
    }
    const QPoint step = arrowStep(key);
    if (step.isNull() || !m_selected || !m_selected->isVisible()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The held set tracks physical keys: auto-repeats nudge again but are not recorded.
    if (!event->isAutoRepeat())
        m_arrowsHeld.insert(key);
    m_nudging = true;
    // Shift makes each step 10 pixels; Left gives (-10, 0).
    const int pixels = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    emit nudged(step.x() * pixels, step.y() * pixels);
}

void Canvas::keyReleaseEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_dragRecord) {
        if (key == Qt::Key_Alt && m_dragMoving && !event->isAutoRepeat())
            emit dragMoved(m_dragOffset, true);
        return;
    }
    // Auto-repeat releases are skipped because each repeat also sends a release.
    if (arrowStep(key).isNull() || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    m_arrowsHeld.remove(key);
    // The nudge ends with the last arrow: press Left, press Up, release Left, and it continues;
    // release Up, and it ends.
    if (m_arrowsHeld.isEmpty())
        finishNudge();
}

void Canvas::focusOutEvent(QFocusEvent *event)
{
    // The arrow release may go to another widget, so leaving focus ends the nudge.
    finishNudge();
    QWidget::focusOutEvent(event);
}

void Canvas::hideEvent(QHideEvent *event)
{
    finishNudge();
    // A hidden canvas gets no release, so an open drag is finished (false) rather than cancelled.
    if (m_dragRecord) {
        m_dragRecord = nullptr;
        emit dragFinished(false);
    }
    QWidget::hideEvent(event);
}

void Canvas::finishNudge()
{
    m_arrowsHeld.clear();
    // exchange clears the flag, so repeated calls from press, focus-out and hide send
    // nudgeFinished only once per nudge.
    if (!std::exchange(m_nudging, false))
        return;
    emit nudgeFinished();
}

void Canvas::paint(QPainter &painter, int width, int height)
{
    // The requested size is the canvas size, which lets drawBackground use its cache even when the
    // widget is another size.
    paintAt(painter, width, height, QSize(m_width, m_height), true);
}

QImage Canvas::render(const QSize &size, Background background)
{
    const bool transparent = background == Background::Transparent;
    // Drawn over nothing, each line and shade keeps its own colour and opacity, so
    // the overlay laid on a picture gives what the preview shows on it.
    QImage image(size, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // A null image, from an empty size or a failed allocation, is returned as it is.
    if (image.isNull())
        return image;
    image.fill(transparent ? Qt::transparent : Qt::black);
    QPainter painter(&image);
    // Only Background::Picture draws the picture; an opaque image without it stays black under the
    // guides.
    paintAt(painter, size.width(), size.height(), size, background == Background::Picture);
    return image;
}

void Canvas::paintAt(QPainter &painter, int width, int height, const QSize &requested, bool withBackground)
{
    if (withBackground)
        drawBackground(painter, width, height, requested);
    painter.setPen(Qt::NoPen);
    for (CanvasStyle *style : std::as_const(m_styles)) {
        if (style->isVisible())
            drawStyle(painter, *style, width, height, requested);
    }
}

void Canvas::drawBackground(QPainter &painter, int width, int height, const QSize &requested)
{
    if (m_unreadDefault) {
        // Read at the first paint: the window starts without a preview, and
        // decoding the picture would hold up every start.
        setPixmap(m_defaultAhead.valid() ? QPixmap::fromImage(m_defaultAhead.get()) : readPicture(defaultImagePath));
        m_unreadDefault = false;
    }
    if (m_pixmap.isNull())
        return;
    // A built-in picture at least as large as requested is cropped: 4096 x 2160 on 1920 x 1080 is
    // drawn at (-1088, -540).
    if (m_defaultImage && m_pixmap.width() >= requested.width() && m_pixmap.height() >= requested.height()) {
        // The built-in picture is centred and cropped, never scaled down.
        painter.drawPixmap((width - m_pixmap.width()) / 2, (height - m_pixmap.height()) / 2, m_pixmap);
        return;
    }
    // The cache serves the canvas's own size; an export at another size scales once.
    QPixmap scaled;
    if (requested == QSize(m_width, m_height)) {
        if (m_scaledFor != requested) {
            // Expanding covers the whole canvas and overflows one way: 1000 x 1000 on 1920 x 1080
            // becomes 1920 x 1920, drawn centred at y -420.
            m_scaledPixmap = m_pixmap.scaled(requested, Qt::KeepAspectRatioByExpanding, Qt::FastTransformation);
            m_scaledFor = requested;
        }
        scaled = m_scaledPixmap;
    } else {
        scaled = m_pixmap.scaled(requested, Qt::KeepAspectRatioByExpanding, Qt::FastTransformation);
    }
    painter.drawPixmap((width - scaled.width()) / 2, (height - scaled.height()) / 2, scaled);
}

void Canvas::drawStyle(QPainter &painter, CanvasStyle &style, int width, int height, const QSize &requested)
{
    // CustomDashLine selects corner brackets, which are drawn solid.
    const int penStyle = style.penStyle() == Qt::CustomDashLine ? int(Qt::SolidLine) : style.penStyle();
    // Opacity, clamped to 0–1, is written into the style's colour before it is read, so the pen
    // and fills carry it.
    style.setAlpha(std::clamp(style.opacity(), 0.0f, 1.0f));
    const QColor color = style.color();
    painter.setPen(QPen(QBrush(color), 2, Qt::PenStyle(penStyle)));

    const TRect r = style.rect();
    switch (style.type()) {
    case CanvasStyle::GuideRect:
        if (style.penStyle() == Qt::CustomDashLine)
            drawBrackets(painter, r);
        else
            drawFrame(painter, r);
        break;
    case CanvasStyle::CenterMark: {
        const int cx = GuideGeometry::mapCoordinate(m_center.x, r.x, r.w, m_area.x, m_area.w);
        const int cy = GuideGeometry::mapCoordinate(m_center.y, r.y, r.h, m_area.y, m_area.h);
        // Arm and gap scale with the requested height: at 1080 the arm is 45 and the gap (45 + 2)
        // / 3 + 1 = 16, so each line runs 16 to 45 pixels from the centre, leaving it open.
        const int arm = requested.height() / 24;
        const int gap = (arm + 2) / 3 + 1;
        line(painter, cx, cy - arm, cx, cy - gap);
        line(painter, cx - arm, cy, cx - gap, cy);
        line(painter, cx, cy + arm, cx, cy + gap);
        line(painter, cx + arm, cy, cx + gap, cy);
        break;
    }
    case CanvasStyle::Grid: {
        const int dx = GuideGeometry::roundHalfAway(float(r.w) / 3.0f);
        const int dy = GuideGeometry::roundHalfAway(float(r.h) / 3.0f);
        line(painter, r.x + dx, r.y + 1, r.x + dx, r.y + r.h - 1);
        line(painter, r.x + 2 * dx, r.y + 1, r.x + 2 * dx, r.y + r.h - 1);
        line(painter, r.x + 1, r.y + dy, r.x + r.w - 1, r.y + dy);
        line(painter, r.x + 1, r.y + 2 * dy, r.x + r.w - 1, r.y + 2 * dy);
        break;
    }
    case CanvasStyle::Shading:
        // Four strips around the guide: above and below span only its width, left and right the
        // full height. On 1920 x 1080 with {240, 0, 1440, 1080}, only the left 0–239 and right
        // 1680–1919 strips are filled.
        fillInclusive(painter, r.x, 0, r.x + r.w - 1, r.y - 1, color);
        fillInclusive(painter, r.x + r.w, 0, width - 1, height - 1, color);
        fillInclusive(painter, r.x, r.y + r.h, r.x + r.w - 1, height - 1, color);
        fillInclusive(painter, 0, 0, r.x - 1, height - 1, color);
        break;
    default:
        Logger::logWarning(QStringLiteral("Invalid style type [%1] specified.").arg(style.type()), QString());
        break;
    }
}
