#pragma once

#include "ovelin/guide/GuideDrag.h"

#include <QObject>
#include <QPointF>

class Canvas;
class CanvasStyle;
class Guide;
class Ovelin;

// Turns the canvas's gestures into guide settings: a drag moves or resizes the
// guide it grabbed, an arrow key nudges the selected one. Every value goes through
// the guide's own fields, so they show it at once and clamp it as if it were typed;
// the guide reports what a gesture touched when the gesture ends.
class GuideManipulator : public QObject {
    Q_OBJECT

public:
    GuideManipulator(Ovelin *panel, Canvas *canvas);

    // How near, in screen pixels, a line must be to pull a dragged edge or centre.
    static constexpr int snapReach = 6;

private:
    void startDrag(CanvasStyle *record, int handle);
    void moveDrag(const QPoint &offset, bool snap);
    void finishDrag(bool cancelled);
    void nudge(int dx, int dy);
    void finishNudge();

    Guide *guideOf(const CanvasStyle *record) const;
    Guide *selectedGuide() const;
    // What the guide is placed in, in sensor pixels.
    TRect areaOf(const Guide *guide) const;
    // Sensor pixels per canvas pixel, along each axis.
    QPointF sensorPerCanvasPixel() const;
    GuideDrag::SnapLines snapLines(const Guide *guide, const QPointF &scale) const;
    void apply(Guide *guide, const GuideGeometry::GuideSettings &settings);

    Ovelin *m_panel;
    Canvas *m_canvas;
    Guide *m_dragged = nullptr;
    GuideDrag::Drag m_drag;
    GuideDrag::SnapLines m_lines;
    QPointF m_sensorPerPixel;
    Guide *m_nudged = nullptr;
};
