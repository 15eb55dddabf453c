#pragma once

#include "ovelin/guide/GuideGeometry.h"

#include <QList>
#include <QPoint>
#include <QPointF>

#include <Qt>

// What dragging and nudging do to a guide's settings, in sensor pixels, and where
// on a guide's drawn rectangle the pointer grabs it. Plain functions over
// GuideGeometry, checked without a window.
namespace GuideDrag {

enum Handle { NoHandle, Move, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

// Lines a dragged edge or centre is pulled to, in sensor pixels.
struct SnapLines {
    QList<float> xs;
    QList<float> ys;
    // How close a line must be to pull, per axis (a squeezed format's pixels are
    // not square).
    float reachX = 0.0f;
    float reachY = 0.0f;
};

// A drag as it began: the guide's settings then and the area it is placed in (the
// format, or the frame guide's rectangle for a relative guide).
struct Drag {
    Handle handle = NoHandle;
    GuideGeometry::GuideSettings start;
    TRect area {0, 0, 0, 0};
    float squeeze = 1.0f;
};

// The smallest scale a drag leaves, so that the guide can still be grabbed.
constexpr int minimumScale = 100;

// The settings after the pointer moved `delta` sensor pixels from where the drag
// began. A move changes the offsets, a resize the scale with the ratio kept; in
// absolute mode both change the rectangle, a resize keeping the opposite edges.
// The guide stays inside the area (an absolute one already outside goes no
// further out). Without `snap`, nothing snaps.
GuideGeometry::GuideSettings dragged(const Drag &drag, const QPointF &delta, const SnapLines *snap);

// The settings that move the guide by whole sensor pixels, as far as it can go.
GuideGeometry::GuideSettings nudged(
    const GuideGeometry::GuideSettings &settings, const TRect &area, float squeeze, int dx, int dy);

// What a press at `point` does to a guide drawn at `rect` (canvas pixels): its
// corners and edges within `reach` resize it, its inside moves it.
Handle handleAt(const TRect &rect, const QPoint &point, int reach);
// The eight points a selected guide shows its handles at, corners first.
QList<QPoint> handlePoints(const TRect &rect);
Qt::CursorShape cursorShape(Handle handle);

} // namespace GuideDrag
