// Draws the programs' artwork into the source tree. Deterministic: the same
// build of this program always writes the same pixels.
#include "tools/artwork/ModulePhotos.h"
#include "tools/artwork/ProgramIcons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

const QColor accent(0x90, 0x00, 0x00);
const QColor accentLight(0xB0, 0x00, 0x00);

// One PNG to produce: where it goes, the pixel size of its image, and the function that paints it
// given the painter and that size.
struct Artwork {
    const char *path; // relative to the source root
    QSize size;
    std::function<void(QPainter &, const QSize &)> draw;
};

// Only the background follows the size; the ring and the V use fixed coordinates centred on 16,16,
// so the picture assumes a 32 x 32 image.
void drawIcon(QPainter &p, const QSize &s)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    // The half-pixel inset keeps the antialiased rounded edge inside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), 6, 6);
    // A stylised V over a lens ring.
    p.setPen(QPen(accentLight, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 11, 11);
    QPainterPath v;
    v.moveTo(9, 10);
    v.lineTo(16, 24);
    v.lineTo(23, 10);
    p.setPen(QPen(Qt::white, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(v);
}

// Fixed coordinates inside a 13 x 13 image; the colour is a parameter, so the plain and focused
// check marks share one shape.
void drawCheck(QPainter &p, const QColor &colour)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tick;
    tick.moveTo(2.5, 6.5);
    tick.lineTo(5.5, 9.5);
    tick.lineTo(10.5, 3.0);
    p.setPen(QPen(colour, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

// The size is ignored: the triangle fits a 16 x 16 image and points down to 8,11.
void drawDownArrow(QPainter &p, const QSize &)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPointF points[] = {{4, 6}, {12, 6}, {8, 11}};
    p.drawPolygon(points, 3);
}

// The guide editor's preview background: a plain landscape in muted colours, so
// that guide lines of every colour stay visible on it.
void drawCanvasBackground(QPainter &p, const QSize &s)
{
    // Every coordinate is a fraction of w or h, so the scene scales with the requested size; at
    // 1920 x 1080 the far hills meet the left edge at 0.62 x 1080 = 669.6.
    const qreal w = s.width();
    const qreal h = s.height();
    // Later layers cover earlier ones: sky, sun, far hills, near ground, then road. The gradient
    // ends at the hills' base line, and below it the end colour continues.
    QLinearGradient sky(0, 0, 0, h * 0.62);
    sky.setColorAt(0.0, QColor(0x3A, 0x4E, 0x66));
    sky.setColorAt(1.0, QColor(0x9A, 0xA6, 0xB0));
    p.fillRect(QRectF(0, 0, w, h), sky);

    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD8, 0xC8, 0xA0));
    // Both radii come from h, so the sun stays round whatever the aspect ratio.
    p.drawEllipse(QPointF(w * 0.74, h * 0.30), h * 0.07, h * 0.07);

    QPainterPath far;
    far.moveTo(0, h * 0.62);
    far.lineTo(w * 0.12, h * 0.44);
    far.lineTo(w * 0.24, h * 0.55);
    far.lineTo(w * 0.40, h * 0.38);
    far.lineTo(w * 0.58, h * 0.56);
    far.lineTo(w * 0.70, h * 0.47);
    far.lineTo(w * 0.86, h * 0.58);
    far.lineTo(w, h * 0.45);
    far.lineTo(w, h * 0.62);
    far.closeSubpath();
    p.setBrush(QColor(0x5C, 0x66, 0x70));
    p.drawPath(far);

    QPainterPath near;
    near.moveTo(0, h * 0.70);
    near.cubicTo(w * 0.25, h * 0.58, w * 0.45, h * 0.72, w * 0.62, h * 0.64);
    near.cubicTo(w * 0.78, h * 0.57, w * 0.90, h * 0.66, w, h * 0.62);
    near.lineTo(w, h);
    near.lineTo(0, h);
    near.closeSubpath();
    p.setBrush(QColor(0x4A, 0x56, 0x3E));
    p.drawPath(near);

    // The road is 0.06 of the width where it meets the ground and 0.40 at the bottom edge, which
    // gives it its perspective.
    QPainterPath road;
    road.moveTo(w * 0.47, h * 0.66);
    road.lineTo(w * 0.53, h * 0.66);
    road.lineTo(w * 0.70, h);
    road.lineTo(w * 0.30, h);
    road.closeSubpath();
    p.setBrush(QColor(0x6E, 0x68, 0x60));
    p.drawPath(road);
}

// main writes these in this order, before the program icons and the module artwork.
const Artwork artworks[] = {
    {"ovelin/images/canvas.png", {1920, 1080}, drawCanvasBackground},
    {"resources/images/vek.png", {32, 32}, drawIcon},
    {"resources/images/check.png", {13, 13}, [](QPainter &p, const QSize &) { drawCheck(p, Qt::black); }},
    {"resources/images/check-focus.png", {13, 13}, [](QPainter &p, const QSize &) { drawCheck(p, Qt::white); }},
    {"resources/images/down-arrow.png", {16, 16}, drawDownArrow},
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2 before anything is written; write failures exit with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: vekartwork SOURCE_ROOT\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const Artwork &art : artworks) {
        QImage image(art.size, QImage::Format_ARGB32);
        // The transparent fill makes every pixel a drawing leaves alone transparent in the saved
        // PNG.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        art.draw(painter, art.size);
        // The painter is ended before saving, so the image is no longer being painted when it is
        // written.
        painter.end();
        // No directory is created here, so save fails unless the target directory already exists.
        const QString path = root + QLatin1Char('/') + QLatin1String(art.path);
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "vekartwork: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    QString iconProblem;
    if (!drawProgramIcons(root, &iconProblem)) {
        std::fprintf(stderr, "vekartwork: %s\n", qPrintable(iconProblem));
        return 1;
    }
    QStringList problems;
    // A true result can still come with entries in problems; these are printed below rather than
    // stopping the run.
    if (!drawModuleArtwork(root, &problems)) {
        std::fprintf(stderr, "vekartwork: cannot write the module artwork under %s\n", qPrintable(root));
        return 1;
    }
    for (const QString &problem : problems)
        std::fprintf(stderr, "vekartwork: %s\n", qPrintable(problem));
    // Exits with 1 when any module photograph was skipped, even though every other file was
    // written.
    return problems.isEmpty() ? 0 : 1;
}
