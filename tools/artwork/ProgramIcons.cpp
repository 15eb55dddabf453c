/*
 * Renders each program's launcher icon twice from one list of shapes: as antialiased PNGs at the
 * hicolor sizes and as one SVG. An icon is a list of rounded boxes and open polylines on a 32 x 32
 * grid. render() scales the painter onto that grid, and svg() writes the same shapes as rect and
 * polyline elements, both in list order, so later shapes sit on top in both outputs. penOf decides
 * for both whether a shape is outlined. drawProgramIcons writes every PNG of an icon before its
 * SVG and stops at the first failure.
 */
#include "tools/artwork/ProgramIcons.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <vector>

namespace {

// Shapes on a 32 x 32 grid; both renderers read the same list, so the scalable
// icon and the pixel sizes cannot drift apart.
struct Shape {
    // The kind decides which fields are read: Box uses rect and radius, Stroke uses points, and
    // the other geometry keeps its defaults.
    enum Kind { Box, Stroke } kind;
    QRectF rect; // Box
    qreal radius = 0; // Box corners
    QPolygonF points; // Stroke
    // A fully transparent fill or pen means none: render then sets no brush or no pen, and svg
    // writes "none" or no stroke attributes.
    QColor fill = Qt::transparent;
    QColor pen = Qt::transparent;
    qreal width = 0;
};

struct ProgramIcon {
    const char *id; // the launcher's icon name, as dist/com.vek.<program>.desktop.in gives it
    std::vector<Shape> shapes;
};

const QColor body(0x20, 0x20, 0x20);
const QColor key(0x46, 0x46, 0x46);
const QColor accent(0xC0, 0x10, 0x10);
const QColor white(0xF4, 0xF4, 0xF4);

// With the defaults a box has no outline, because penOf turns a zero width into no pen.
Shape box(QRectF rect, qreal radius, QColor fill, QColor pen = Qt::transparent, qreal width = 0)
{
    // The brace list follows the field order of Shape, so reordering its fields would silently mix
    // them up.
    return {Shape::Box, rect, radius, {}, fill, pen, width};
}

Shape stroke(QPolygonF points, QColor pen, qreal width)
{
    return {Shape::Stroke, {}, 0, points, Qt::transparent, pen, width};
}

// The key-mapping editor: a key with a red rim carrying the maker's V.
ProgramIcon tarvikIcon()
{
    return {"com.vek.tarvik",
        {box({1, 1, 30, 30}, 6, body), box({6.5, 6.5, 19, 19}, 4, key, accent, 2.2),
            stroke({{11.5, 12}, {16, 20.5}, {20.5, 12}}, white, 2.6)}};
}

// The guide editor: the corners of a wide frame guide around a centre mark.
ProgramIcon ovelinIcon()
{
    const QColor frame = white;
    const qreal w = 2.2;
    return {"com.vek.ovelin",
        {box({1, 1, 30, 30}, 6, body), box({4, 8, 24, 16}, 1.5, QColor(0x3A, 0x4E, 0x66)),
            stroke({{5, 13}, {5, 9}, {10, 9}}, frame, w), stroke({{22, 9}, {27, 9}, {27, 13}}, frame, w),
            stroke({{27, 19}, {27, 23}, {22, 23}}, frame, w), stroke({{10, 23}, {5, 23}, {5, 19}}, frame, w),
            stroke({{16, 13}, {16, 19}}, accent, 1.6), stroke({{13, 16}, {19, 16}}, accent, 1.6)}};
}

// Gives no pen for a zero or negative width or a fully transparent colour. Otherwise it gives
// round caps and joins, which the SVG's stroke-linecap and stroke-linejoin attributes repeat.
QPen penOf(const Shape &shape)
{
    if (shape.width <= 0 || shape.pen.alpha() == 0)
        return Qt::NoPen;
    return QPen(shape.pen, shape.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QImage render(const ProgramIcon &icon, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps grid units onto pixels: at 16 pixels a 2.2-wide stroke becomes 1.1 pixels, and at 256
    // it becomes 17.6.
    p.scale(size / 32.0, size / 32.0);
    for (const Shape &shape : icon.shapes) {
        p.setPen(penOf(shape));
        // Only a fill with nonzero alpha gets a brush, so Stroke shapes, whose fill is
        // transparent, never get a filled area closed behind their polyline.
        p.setBrush(shape.fill.alpha() ? QBrush(shape.fill) : Qt::NoBrush);
        switch (shape.kind) {
        case Shape::Box:
            p.drawRoundedRect(shape.rect, shape.radius, shape.radius);
            break;
        case Shape::Stroke:
            p.drawPolyline(shape.points);
            break;
        }
    }
    return image;
}

QString colour(const QColor &c)
{
    // Any colour with nonzero alpha is written as opaque #rrggbb, and only a fully transparent one
    // becomes none.
    return c.alpha() ? c.name(QColor::HexRgb) : QStringLiteral("none");
}

QString number(qreal value)
{
    // Gives up to six significant digits, so 6.5 stays 6.5 and whole values such as 30 print
    // without a decimal point.
    return QString::number(value, 'g', 6);
}

QString svg(const ProgramIcon &icon)
{
    QString out = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n");
    for (const Shape &shape : icon.shapes) {
        const bool stroked = penOf(shape) != Qt::NoPen;
        const QString strokeText = stroked
            ? QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"")
                  .arg(colour(shape.pen), number(shape.width))
            : QString();
        switch (shape.kind) {
        case Shape::Box:
            out += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"%7/>\n")
                       .arg(number(shape.rect.x()), number(shape.rect.y()), number(shape.rect.width()),
                           number(shape.rect.height()), number(shape.radius), colour(shape.fill), strokeText);
            break;
        case Shape::Stroke: {
            QStringList points;
            for (const QPointF &point : shape.points)
                points << number(point.x()) + QLatin1Char(',') + number(point.y());
            // The explicit fill="none" keeps the open polyline from being filled, which SVG would
            // otherwise do in black.
            out += QStringLiteral("  <polyline points=\"%1\" fill=\"none\"%2/>\n").arg(points.join(' '), strokeText);
            break;
        }
        }
    }
    return out + QStringLiteral("</svg>\n");
}

} // namespace

bool drawProgramIcons(const QString &root, QString *problem)
{
    const QString base = root + QStringLiteral("/dist/icons/hicolor");
    for (const ProgramIcon &icon : {tarvikIcon(), ovelinIcon()}) {
        // Each size gets its own directory, e.g. 48 goes to hicolor/48x48/apps/com.vek.tarvik.png.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const QString dir = QStringLiteral("%1/%2x%2/apps").arg(base).arg(size);
            const QString path = QStringLiteral("%1/%2.png").arg(dir, QLatin1String(icon.id));
            // mkpath also succeeds when the directory already exists, so reruns simply overwrite
            // the PNGs.
            if (!QDir().mkpath(dir) || !render(icon, size).save(path, "PNG")) {
                *problem = QStringLiteral("cannot write %1").arg(path);
                return false;
            }
        }
        const QString dir = base + QStringLiteral("/scalable/apps");
        QFile file(QStringLiteral("%1/%2.svg").arg(dir, QLatin1String(icon.id)));
        // Truncate keeps a shorter SVG from leaving the tail of an earlier one behind, and a
        // negative write result counts as failure.
        if (!QDir().mkpath(dir) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(svg(icon).toUtf8()) < 0) {
            *problem = QStringLiteral("cannot write %1").arg(file.fileName());
            return false;
        }
    }
    return true;
}
