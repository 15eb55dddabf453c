#include "ovelin/guide/GuideDrag.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

using GuideGeometry::computeRect;
using GuideGeometry::GuideSettings;
using GuideGeometry::roundHalfAway;

namespace GuideDrag {

namespace {

int sideX(Handle handle)
{
    switch (handle) {
    case Left:
    case TopLeft:
    case BottomLeft:
        return -1;
    case Right:
    case TopRight:
    case BottomRight:
        return 1;
    default:
        return 0;
    }
}

int sideY(Handle handle)
{
    switch (handle) {
    case Top:
    case TopLeft:
    case TopRight:
        return -1;
    case Bottom:
    case BottomLeft:
    case BottomRight:
        return 1;
    default:
        return 0;
    }
}

// `position` shifted so that the feature (an offset from it) nearest to a line
// lies on that line, when one comes within reach.
float snapped(float position, std::initializer_list<float> features, const QList<float> &lines, float reach,
    bool *didSnap = nullptr)
{
    float shift = 0.0f;
    bool found = false;
    for (float feature : features) {
        for (float line : lines) {
            const float distance = line - (position + feature);
            if (std::fabs(distance) <= reach && (!found || std::fabs(distance) < std::fabs(shift))) {
                shift = distance;
                found = true;
            }
        }
    }
    if (didSnap)
        *didSnap = found;
    return position + shift;
}

// Where a span of `length` may start: inside [start, start + size]; one already
// outside (only an absolute guide can be) goes no further out.
float clampStart(float position, int length, int start, int size, int current, bool lenient)
{
    const float lastInside = float(std::int64_t(start) + size - length);
    float low = std::min(float(start), lastInside);
    float high = std::max(float(start), lastInside);
    if (lenient) {
        low = std::min(low, float(current));
        high = std::max(high, float(current));
    }
    return std::clamp(position, low, high);
}

// Where a percentage offset (hundredths) starts a span of `length`, before rounding.
float exactStart(int start, int size, int length, int offset)
{
    return float(start) + 0.5f * float(std::int64_t(size) - length) * (float(offset) / 10000.0f + 1.0f);
}

// The percentage offset (hundredths) that starts a span of `length` at `position`.
int offsetFor(float position, int start, int size, int length, int current)
{
    const float room = float(std::int64_t(size) - length);
    if (room <= 0.0f)
        return current;
    const float offset = ((position - float(start)) / (0.5f * room) - 1.0f) * 10000.0f;
    return std::clamp(roundHalfAway(offset), -10000, 10000);
}

GuideSettings moved(const Drag &drag, const QPointF &delta, const SnapLines *snap)
{
    GuideSettings s = drag.start;
    const TRect &a = drag.area;
    const TRect r = computeRect(s, a, drag.squeeze);
    const bool absolute = s.mode == GuideGeometry::ModeAbsolute;
    // A percentage offset places the guide between pixels; starting from that exact
    // place leaves an axis the pointer did not move along as it was.
    float x = (absolute ? float(r.x) : exactStart(a.x, a.w, r.w, s.offsetX)) + float(delta.x());
    float y = (absolute ? float(r.y) : exactStart(a.y, a.h, r.h, s.offsetY)) + float(delta.y());
    if (snap) {
        x = snapped(x, {0.0f, 0.5f * float(r.w), float(r.w)}, snap->xs, snap->reachX);
        y = snapped(y, {0.0f, 0.5f * float(r.h), float(r.h)}, snap->ys, snap->reachY);
    }
    x = clampStart(x, r.w, a.x, a.w, r.x, absolute);
    y = clampStart(y, r.h, a.y, a.h, r.y, absolute);
    if (absolute) {
        const QPoint offset = GuideGeometry::absoluteOffset(TRect {roundHalfAway(x), roundHalfAway(y), r.w, r.h}, a);
        s.absoluteOffsetX = offset.x();
        s.absoluteOffsetY = offset.y();
    } else {
        s.offsetX = offsetFor(x, a.x, a.w, r.w, s.offsetX);
        s.offsetY = offsetFor(y, a.y, a.h, r.h, s.offsetY);
    }
    return s;
}

// The size (along one axis) that a resize of one side asks for. The offset pins a
// point of the guide (the left edge at -100 %, the centre at 0, the right edge at
// +100 %); the dragged edge follows the pointer as far as that point allows.
float resizedLength(int side, float moved, int start, int length, int offset, bool snapping, const QList<float> &lines,
    float reach, bool *didSnap)
{
    const float pinned = 0.5f * (float(offset) / 10000.0f + 1.0f);
    const float share = std::max(side > 0 ? 1.0f - pinned : pinned, 0.5f);
    const float edge = float(side > 0 ? std::int64_t(start) + length : start);
    float target = edge + moved;
    if (snapping)
        target = snapped(target, {0.0f}, lines, reach, didSnap);
    return float(length) + float(side) * (target - edge) / share;
}

GuideSettings resizedByScale(const Drag &drag, const QPointF &delta, const SnapLines *snap)
{
    GuideSettings s = drag.start;
    const TRect r = computeRect(s, drag.area, drag.squeeze);
    GuideSettings whole = s;
    whole.scale = 10000;
    const TRect full = computeRect(whole, drag.area, drag.squeeze);
    const int sx = sideX(drag.handle);
    const int sy = sideY(drag.handle);
    if ((sx == 0 || full.w <= 0) && (sy == 0 || full.h <= 0))
        return s;
    // Each side's size change as a change of the scale: the size at the start keeps
    // the scale it had, whatever the rounding.
    const QList<float> none;
    bool snapX = false;
    bool snapY = false;
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    if (sx != 0 && full.w > 0) {
        const float w = resizedLength(sx, float(delta.x()), r.x, r.w, s.offsetX, snap != nullptr,
            snap ? snap->xs : none, snap ? snap->reachX : 0.0f, &snapX);
        scaleX = float(s.scale) + (w - float(r.w)) * 10000.0f / float(full.w);
    }
    if (sy != 0 && full.h > 0) {
        const float h = resizedLength(sy, float(delta.y()), r.y, r.h, s.offsetY, snap != nullptr,
            snap ? snap->ys : none, snap ? snap->reachY : 0.0f, &snapY);
        scaleY = float(s.scale) + (h - float(r.h)) * 10000.0f / float(full.h);
    }
    // At a corner the ratio cannot follow both axes: an edge that snapped wins,
    // else the larger size, so that the corner reaches the pointer.
    float scale = sx == 0 ? scaleY : (sy == 0 ? scaleX : std::max(scaleX, scaleY));
    if (sx != 0 && sy != 0 && snapX != snapY)
        scale = snapX ? scaleX : scaleY;
    s.scale = std::clamp(roundHalfAway(scale), std::min(minimumScale, drag.start.scale), 10000);
    return s;
}

GuideSettings resizedRectangle(const Drag &drag, const QPointF &delta, const SnapLines *snap)
{
    GuideSettings s = drag.start;
    const TRect &a = drag.area;
    const TRect r = computeRect(s, a, drag.squeeze);
    const int sx = sideX(drag.handle);
    const int sy = sideY(drag.handle);
    const float areaRight = float(std::int64_t(a.x) + a.w);
    const float areaBottom = float(std::int64_t(a.y) + a.h);
    float left = float(r.x);
    float right = float(std::int64_t(r.x) + r.w);
    float top = float(r.y);
    float bottom = float(std::int64_t(r.y) + r.h);
    // Each dragged edge stays inside the area (or no further out than it was) and
    // leaves the guide at least one pixel.
    if (sx < 0) {
        left += float(delta.x());
        if (snap)
            left = snapped(left, {0.0f}, snap->xs, snap->reachX);
        left = std::clamp(left, std::min(float(a.x), float(r.x)), right - 1.0f);
    } else if (sx > 0) {
        right += float(delta.x());
        if (snap)
            right = snapped(right, {0.0f}, snap->xs, snap->reachX);
        right = std::clamp(right, left + 1.0f, std::max(areaRight, float(std::int64_t(r.x) + r.w)));
    }
    if (sy < 0) {
        top += float(delta.y());
        if (snap)
            top = snapped(top, {0.0f}, snap->ys, snap->reachY);
        top = std::clamp(top, std::min(float(a.y), float(r.y)), bottom - 1.0f);
    } else if (sy > 0) {
        bottom += float(delta.y());
        if (snap)
            bottom = snapped(bottom, {0.0f}, snap->ys, snap->reachY);
        bottom = std::clamp(bottom, top + 1.0f, std::max(areaBottom, float(std::int64_t(r.y) + r.h)));
    }
    TRect rect {roundHalfAway(left), roundHalfAway(top), 0, 0};
    rect.w = std::max(roundHalfAway(right) - rect.x, 1);
    rect.h = std::max(roundHalfAway(bottom) - rect.y, 1);
    if (sx < 0)
        rect.x = roundHalfAway(right) - rect.w;
    if (sy < 0)
        rect.y = roundHalfAway(bottom) - rect.h;
    const QPoint offset = GuideGeometry::absoluteOffset(rect, a);
    s.absoluteWidth = rect.w;
    s.absoluteHeight = rect.h;
    s.absoluteOffsetX = offset.x();
    s.absoluteOffsetY = offset.y();
    return s;
}

// Steps a percentage offset until the guide starts exactly at `target`; the
// offsets are finer than a pixel, so every pixel of the room is reachable.
int exactOffset(GuideSettings s, const TRect &area, float squeeze, int target, bool horizontal)
{
    int &offset = horizontal ? s.offsetX : s.offsetY;
    auto start = [&] {
        const TRect r = computeRect(s, area, squeeze);
        return horizontal ? r.x : r.y;
    };
    while (start() < target && offset < 10000)
        ++offset;
    while (start() > target && offset > -10000)
        --offset;
    return offset;
}

} // namespace

GuideSettings dragged(const Drag &drag, const QPointF &delta, const SnapLines *snap)
{
    if (drag.start.mode == GuideGeometry::ModeOff || drag.handle == NoHandle)
        return drag.start;
    if (drag.handle == Move)
        return moved(drag, delta, snap);
    if (drag.start.mode == GuideGeometry::ModeAbsolute)
        return resizedRectangle(drag, delta, snap);
    return resizedByScale(drag, delta, snap);
}

GuideSettings nudged(const GuideSettings &settings, const TRect &area, float squeeze, int dx, int dy)
{
    GuideSettings s = dragged(Drag {Move, settings, area, squeeze}, QPointF(dx, dy), nullptr);
    if (s.mode == GuideGeometry::ModeAbsolute || s.mode == GuideGeometry::ModeOff)
        return s;
    const TRect r = computeRect(settings, area, squeeze);
    if (dx != 0 && area.w > r.w)
        s.offsetX = exactOffset(s, area, squeeze, std::clamp(r.x + dx, area.x, area.x + area.w - r.w), true);
    if (dy != 0 && area.h > r.h)
        s.offsetY = exactOffset(s, area, squeeze, std::clamp(r.y + dy, area.y, area.y + area.h - r.h), false);
    return s;
}

Handle handleAt(const TRect &rect, const QPoint &point, int reach)
{
    if (rect.w <= 0 || rect.h <= 0)
        return NoHandle;
    // The canvas draws a guide's edges one pixel inside its rectangle.
    const int left = rect.x + 1;
    const int right = rect.x + rect.w - 1;
    const int top = rect.y + 1;
    const int bottom = rect.y + rect.h - 1;
    if (point.x() < left - reach || point.x() > right + reach || point.y() < top - reach || point.y() > bottom + reach)
        return NoHandle;
    const int toLeft = std::abs(point.x() - left);
    const int toRight = std::abs(point.x() - right);
    const int toTop = std::abs(point.y() - top);
    const int toBottom = std::abs(point.y() - bottom);
    const int sx = std::min(toLeft, toRight) > reach ? 0 : (toLeft <= toRight ? -1 : 1);
    const int sy = std::min(toTop, toBottom) > reach ? 0 : (toTop <= toBottom ? -1 : 1);
    static const Handle handles[3][3]
        = {{TopLeft, Top, TopRight}, {Left, Move, Right}, {BottomLeft, Bottom, BottomRight}};
    return handles[sy + 1][sx + 1];
}

QList<QPoint> handlePoints(const TRect &rect)
{
    const int left = rect.x + 1;
    const int right = rect.x + rect.w - 1;
    const int top = rect.y + 1;
    const int bottom = rect.y + rect.h - 1;
    const int middleX = left + (right - left) / 2;
    const int middleY = top + (bottom - top) / 2;
    return {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom), QPoint(middleX, top),
        QPoint(middleX, bottom), QPoint(left, middleY), QPoint(right, middleY)};
}

Qt::CursorShape cursorShape(Handle handle)
{
    switch (handle) {
    case Move:
        return Qt::SizeAllCursor;
    case Left:
    case Right:
        return Qt::SizeHorCursor;
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case TopRight:
    case BottomLeft:
        return Qt::SizeBDiagCursor;
    case NoHandle:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace GuideDrag
