#pragma once

#include "app/QtUtil.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class CanvasStyle;
class QImage;
class QPainter;

// The preview: a background picture with the drawing records painted over it in
// list order. The records already hold canvas pixels; only the centre point is
// mapped here.
class Canvas : public QWidget {
    Q_OBJECT

public:
    explicit Canvas(QWidget *parent = nullptr);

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

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // `requested` stands for the size the canvas asks for (m_width x m_height).
    void paintAt(QPainter &painter, int width, int height, const QSize &requested, bool withBackground);
    void drawBackground(QPainter &painter, int width, int height, const QSize &requested);
    void drawStyle(QPainter &painter, CanvasStyle &style, int width, int height, const QSize &requested);
    void setPixmap(const QPixmap &pixmap);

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
    // The background scaled for the current size: a user picture is rescaled only
    // when the picture or the canvas size changes, not on every repaint.
    QPixmap m_scaledPixmap;
    QSize m_scaledFor;
};
