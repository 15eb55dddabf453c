#pragma once

#include "common/app/QtUtil.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRegion>
#include <QSet>
#include <QWidget>

#include <future>

class CanvasStyle;
class QPainter;

// The preview: a background picture with the drawing records painted over it in
// list order. The records already hold canvas pixels; only the centre point is
// mapped here.
//
// Guides are also edited on it: the selected guide record shows handles, and
// presses, drags and arrow keys on guide records are reported as gestures in canvas
// pixels; what they do to a guide is its owner's business.
class Canvas : public QWidget {
    Q_OBJECT

public:
    explicit Canvas(QWidget *parent = nullptr);

    // Starts decoding the built-in picture on another thread, so that the first
    // paint finds it ready; the paint decodes it itself when this was not called.
    void readDefaultImageAhead();
    void loadImage(const QString &path);
    void resetImage();
    bool isDefaultImage() const { return m_defaultImage; }
    // Records are not owned and must outlive the canvas's use of them.
    void addStyle(CanvasStyle *style);
    const QList<CanvasStyle *> &styles() const { return m_styles; }

    void setArea(int x, int y, int w, int h);
    void setCenter(int x, int y);
    // The sensor-pixel rectangle the centre point refers to, and the point.
    TRect area() const { return TRect {m_area.x, m_area.y, m_area.w, m_area.h}; }
    QPoint center() const { return QPoint(m_center.x, m_center.y); }
    void setCanvasSize(int w, int h);

    // Paints the whole preview onto a surface of the given size (the widget's own
    // size when it paints itself).
    void paint(QPainter &painter, int width, int height);
    // What lies under the guides in a rendered picture. Transparent leaves every
    // pixel outside lines and shading fully transparent, for an overlay.
    enum class Background { Picture, Black, Transparent };
    // The preview as a canvas of `size` paints it. Null when the image cannot be
    // allocated.
    QImage render(const QSize &size, Background background);

    // Repaints what the records' changes since the last paint touch: during a drag
    // that is a few strips, not the whole picture. Any change but a moved rectangle
    // or centre repaints everything.
    void updateChanges();

    // The guide record that shows its handles (null for none); not owned.
    void setSelectedStyle(CanvasStyle *style);
    CanvasStyle *selectedStyle() const { return m_selected; }
    // The guide record and handle (GuideDrag::Handle) a press at `point` grabs:
    // the selected guide's handles and inside, else the innermost guide there.
    int grabAt(const QPoint &point, CanvasStyle **record) const;
    // How near, in pixels, a handle or an edge must be to be grabbed.
    static constexpr int grabReach = 5;

    QSize sizeHint() const override;

signals:
    // A press grabbed a guide record; `handle` (GuideDrag::Handle) says what the drag does.
    void dragStarted(CanvasStyle *record, int handle);
    // The pointer is `offset` canvas pixels away from the press; snapping unless Alt is held.
    void dragMoved(const QPoint &offset, bool snap);
    // The button was released, or Escape cancelled the drag.
    void dragFinished(bool cancelled);
    // An arrow key: one pixel, ten with Shift, as a step of the selected guide.
    void nudged(int dx, int dy);
    // The arrow keys were let go (or the canvas lost the keyboard).
    void nudgeFinished();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // `requested` stands for the size the canvas asks for (m_width x m_height).
    void paintAt(QPainter &painter, int width, int height, const QSize &requested, bool withBackground);
    void drawBackground(QPainter &painter, int width, int height, const QSize &requested);
    void drawStyle(QPainter &painter, CanvasStyle &style, int width, int height, const QSize &requested);
    void setPixmap(const QPixmap &pixmap);
    void drawHandles(QPainter &painter);
    // A record as it was painted: what decides which pixels it covers.
    struct Painted {
        bool visible = false;
        TRect rect {0, 0, 0, 0};
        int penStyle = 0;
        QRgb color = 0;
        float opacity = 0.0f;
        QPoint center;
    };
    Painted paintedState(const CanvasStyle &style) const;
    // The pixels a record covers differently in two states.
    QRegion changedRegion(int type, const Painted &was, const Painted &now) const;
    QPoint centerOn(const TRect &r) const;
    void updateCursor(const QPoint &point);
    void finishNudge();

    struct {
        int x, y, w, h;
    } m_area {0, 0, 0, 0};
    struct {
        int x, y;
    } m_center {0, 0};
    QList<CanvasStyle *> m_styles;
    QPixmap m_pixmap;
    int m_width = 0;
    int m_height = 0;
    bool m_defaultImage = true;
    bool m_unreadDefault = false; // the built-in picture is read when first painted
    std::future<QImage> m_defaultAhead;
    // The background scaled for the current size: a user picture is rescaled only
    // when the picture or the canvas size changes, not on every repaint.
    QPixmap m_scaledPixmap;
    QSize m_scaledFor;

    // The records as they were last painted, in list order; empty before the first paint.
    QList<Painted> m_painted;
    QSize m_paintedSize;
    CanvasStyle *m_selected = nullptr;
    // The drag under way: the record grabbed and where the press was.
    CanvasStyle *m_dragRecord = nullptr;
    QPoint m_pressPoint;
    QPoint m_dragOffset;
    // The pointer has gone past the drag distance; a mere click changes nothing.
    bool m_dragMoving = false;
    // Arrow keys held down; the nudge sequence lasts while any is.
    QSet<int> m_arrowsHeld;
    bool m_nudging = false;
};
