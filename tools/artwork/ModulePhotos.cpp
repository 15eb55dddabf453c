/*
 * Draws a picture for each panel in PanelTables::all() that has a look, and saves it as a PNG
 * under root/tarvik/images. Each picture is built in layers: a blurred shadow, then the housings
 * merged by material and given a texture, then details, screws, displays, keys by shape and last
 * the lettering. Before saving, a panel is skipped if its look reports problems, if any lettering
 * overflows its box, or if the pixel at the centre of a key region is not a key face. Those
 * findings go into the caller's list, and the file already on disk is left as it was. The noise is
 * seeded, so each run draws the same pixels. Four 32 by 32 delete and edit icons are drawn last.
 */
#include "tools/artwork/ModulePhotos.h"

#include "tarvik/modules/panels/ModuleLooks.h"
#include "tarvik/modules/panels/PanelTable.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <QtMath>

#include <cmath>
#include <vector>

namespace {

using PanelTables::KeyGroup;
using PanelTables::Panel;

using ModuleLooks::DetailKind;
using ModuleLooks::Housing;
using ModuleLooks::KeyShape;
using ModuleLooks::Look;
using ModuleLooks::Material;

QRectF photoRect(const Panel &panel, const PanelTables::Rect &formRect)
{
    // The region is given in form coordinates, and PanelTables::toPhoto maps it into the picture's
    // pixels.
    const PanelTables::Rect r = PanelTables::toPhoto(panel, formRect);
    return QRectF(r.x, r.y, r.w, r.h);
}

QColor shade(const QColor &c, int percent)
{
    // Values of 100 or more lighten by that factor. Lower values become darker's inverse factor:
    // 70 gives darker(142), about 70% of the brightness. percent must be above zero.
    return percent >= 100 ? c.lighter(percent) : c.darker(10000 / percent);
}

// A small fixed generator, so that the grain is the same on every run.
quint32 nextNoise(quint32 &state)
{
    // One step of a linear congruential generator, wrapping modulo 2^32 in unsigned arithmetic.
    // Only the upper 24 bits are returned, because the low bits of such a generator repeat
    // quickly.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Several housings of one material in a row form one moulding without seams.
void drawHousing(QPainter &p, const QPainterPath &path, Material material, quint32 seed)
{
    const QRectF bounds = path.boundingRect();
    QColor base;
    switch (material) {
    case Material::Graphite:
        base = QColor(0x3A, 0x3D, 0x42);
        break;
    case Material::Rubber:
        base = QColor(0x26, 0x27, 0x29);
        break;
    case Material::Alloy:
        base = QColor(0x55, 0x58, 0x5E);
        break;
    case Material::Barrel:
        base = QColor(0x36, 0x39, 0x3E);
        break;
    }
    QLinearGradient body(bounds.topLeft(), bounds.bottomRight());
    // Barrels are shaded top to bottom, with a highlight band at 28% of the height. The flat
    // materials use one diagonal light-to-dark gradient.
    if (material == Material::Barrel) {
        body = QLinearGradient(bounds.topLeft(), bounds.bottomLeft());
        body.setColorAt(0.0, shade(base, 70));
        body.setColorAt(0.28, shade(base, 160));
        body.setColorAt(0.5, base);
        body.setColorAt(1.0, shade(base, 55));
    } else {
        body.setColorAt(0.0, shade(base, 130));
        body.setColorAt(0.45, base);
        body.setColorAt(1.0, shade(base, 70));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawPath(path);

    p.save();
    // The texture and the sheen are clipped to the moulding. The restore before the edge strokes
    // lets those strokes lie on the outline itself.
    p.setClipPath(path);
    if (material == Material::Rubber) {
        // Moulded grip texture: a fine diamond pattern.
        p.setPen(QPen(QColor(0, 0, 0, 70), 1.0));
        // Each pass draws two crossing diagonals one height wide, 7 px apart, which together form
        // the diamonds. Starting one height left of the bounds covers the left corner.
        for (qreal x = bounds.left() - bounds.height(); x < bounds.right(); x += 7) {
            p.drawLine(QPointF(x, bounds.top()), QPointF(x + bounds.height(), bounds.bottom()));
            p.drawLine(QPointF(x + bounds.height(), bounds.top()), QPointF(x, bounds.bottom()));
        }
    } else if (material == Material::Alloy) {
        // Brushed metal: faint horizontal strokes.
        quint32 state = seed;
        for (qreal y = bounds.top(); y < bounds.bottom(); y += 1.5) {
            // Every 1.5 px line gets an alpha from 0 to 17. Its sequence depends only on the seed,
            // so one moulding always looks the same.
            p.setPen(QPen(QColor(255, 255, 255, int(nextNoise(state) % 18)), 1.0));
            p.drawLine(QPointF(bounds.left(), y), QPointF(bounds.right(), y));
        }
    } else {
        // Bead-blasted anodising: a sparse grain of lighter and darker specks.
        quint32 state = seed;
        // There is one speck per 30 square pixels: a 300 by 60 moulding gets 600. Each speck uses
        // three values from the generator, for its x, its y and light or dark.
        const int specks = int(bounds.width() * bounds.height() / 30);
        for (int i = 0; i < specks; ++i) {
            const qreal x = bounds.left() + nextNoise(state) % int(bounds.width());
            const qreal y = bounds.top() + nextNoise(state) % int(bounds.height());
            const bool light = nextNoise(state) & 1;
            p.setPen(light ? QColor(255, 255, 255, 14) : QColor(0, 0, 0, 22));
            p.drawPoint(QPointF(x, y));
        }
    }
    // The studio light falls on the upper part.
    QLinearGradient sheen(bounds.topLeft(), QPointF(bounds.left(), bounds.top() + bounds.height() * 0.35));
    sheen.setColorAt(0.0, QColor(255, 255, 255, 34));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sheen);
    p.drawRect(bounds);
    p.restore();

    // Edge light from the top left, shadow along the bottom right.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 60), 2.0));
    // The light edge is shifted half a pixel, and then the dark outline is drawn on the path
    // itself.
    p.drawPath(path.translated(0.5, 0.5));
    p.setPen(QPen(QColor(0, 0, 0, 140), 1.5));
    p.drawPath(path);
}

void drawDetail(QPainter &p, const ModuleLooks::Detail &d)
{
    const QRectF &r = d.rect;
    switch (d.kind) {
    case DetailKind::Socket: {
        // A round connector: knurled collar, dark insert, pins.
        p.setPen(QPen(QColor(0, 0, 0, 180), 1.5));
        // The gradient's centre is moved up and to the left, so the collar looks lit from that
        // side.
        QRadialGradient collar(r.center() - QPointF(r.width() * 0.2, r.height() * 0.2), r.width() * 0.7);
        collar.setColorAt(0.0, QColor(0xB0, 0xB3, 0xB8));
        collar.setColorAt(1.0, QColor(0x4A, 0x4C, 0x50));
        p.setBrush(collar);
        p.drawEllipse(r);
        const QRectF insert = r.adjusted(r.width() * 0.22, r.height() * 0.22, -r.width() * 0.22, -r.height() * 0.22);
        p.setBrush(QColor(0x14, 0x15, 0x17));
        p.drawEllipse(insert);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xC8, 0xA8, 0x50));
        for (int i = 0; i < 4; ++i) {
            // Four pins at 45, 135, 225 and 315 degrees, each a quarter of the insert's width from
            // its centre.
            const qreal a = M_PI / 4 + i * M_PI / 2;
            p.drawEllipse(insert.center() + QPointF(std::cos(a), std::sin(a)) * insert.width() * 0.25, 1.6, 1.6);
        }
        break;
    }
    case DetailKind::Vents: {
        // Slots 4 px thick run every 9 px along the longer side, and the loop stops when a whole
        // slot no longer fits. A length of 40 gives slots at 0, 9, 18, 27 and 36.
        const bool vertical = r.height() > r.width();
        p.setPen(Qt::NoPen);
        const qreal step = 9;
        const qreal length = vertical ? r.height() : r.width();
        for (qreal t = 0; t + 4 <= length; t += step) {
            const QRectF slot
                = vertical ? QRectF(r.left(), r.top() + t, r.width(), 4) : QRectF(r.left() + t, r.top(), 4, r.height());
            p.setBrush(QColor(0x0C, 0x0C, 0x0E));
            p.drawRoundedRect(slot, 2, 2);
            p.setBrush(QColor(255, 255, 255, 30));
            // A one-pixel light line sits under each vertical slot or to the right of each
            // horizontal one, inset 2 px at both ends.
            p.drawRect(vertical ? QRectF(slot.left() + 2, slot.bottom(), slot.width() - 4, 1)
                                : QRectF(slot.right(), slot.top() + 2, 1, slot.height() - 4));
        }
        break;
    }
    case DetailKind::MediaSlot:
        p.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
        p.setBrush(QColor(0x08, 0x08, 0x0A));
        p.drawRoundedRect(r, 3, 3);
        break;
    }
}

// One pass of a box blur along rows (step 1) or columns (step = width) of an alpha buffer.
void boxBlur(std::vector<int> &alpha, int width, int height, bool rows, int radius)
{
    // The reads come from a copy, because the writes would otherwise feed into later windows of
    // the same line.
    const std::vector<int> source = alpha;
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    const int step = rows ? 1 : width;
    for (int line = 0; line < lines; ++line) {
        const int first = rows ? line * width : line;
        int sum = 0;
        // The window covers 2*radius+1 samples, and samples outside the line count as zero. With
        // radius 2, position 0 starts from source[0..2].
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? source[std::size_t(first + i * step)] : 0;
        for (int i = 0; i < length; ++i) {
            alpha[std::size_t(first + i * step)] = sum / (2 * radius + 1);
            // The window slides by one: the sample leaving on the left is subtracted and the one
            // entering on the right is added. Each line therefore costs its length, whatever the
            // radius.
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0)
                sum -= source[std::size_t(first + leaving * step)];
            if (entering < length)
                sum += source[std::size_t(first + entering * step)];
        }
    }
}

// A soft shadow: the body's silhouette, blurred until it fades to nothing, below
// and to the right. The picture is the same size as the image; the look's checks keep
// the whole fade inside the part the panel shows, so nothing of it is cut off.
QImage shadowOf(const QPainterPath &outline, const QSize &size)
{
    QImage silhouette(size, QImage::Format_ARGB32);
    silhouette.fill(Qt::transparent);
    {
        QPainter p(&silhouette);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        // The silhouette is drawn at the look's shadow offset with alpha 150. The blur spreads it
        // from there.
        p.drawPath(outline.translated(ModuleLooks::shadowDx, ModuleLooks::shadowDy));
    }
    const int w = size.width();
    const int h = size.height();
    std::vector<int> alpha(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(silhouette.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[std::size_t(y * w + x)] = qAlpha(line[x]) * 256;
    }
    // Three box passes in each direction approximate a Gaussian falloff.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, w, h, true, ModuleLooks::shadowBlur);
        boxBlur(alpha, w, h, false, ModuleLooks::shadowBlur);
    }
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(0, 0, 0, (alpha[std::size_t(y * w + x)] + 128) / 256);
    }
    return shadow;
}

void drawScrew(QPainter &p, const QPointF &c)
{
    // The head has a 3.5 px radius and is lit from the upper left. The single slot runs 4 px
    // diagonally through it.
    QRadialGradient g(c - QPointF(1, 1), 4);
    g.setColorAt(0.0, QColor(0x9A, 0x9C, 0xA0));
    g.setColorAt(1.0, QColor(0x40, 0x42, 0x46));
    p.setPen(QPen(QColor(0, 0, 0, 160), 0.8));
    p.setBrush(g);
    p.drawEllipse(c, 3.5, 3.5);
    p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.0));
    p.drawLine(c - QPointF(2, 2), c + QPointF(2, 2));
}

void drawDisplay(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(QColor(0x10, 0x10, 0x10), 3));
    QLinearGradient glass(r.topLeft(), r.bottomRight());
    glass.setColorAt(0.0, QColor(0x1A, 0x22, 0x2C));
    glass.setColorAt(0.5, QColor(0x08, 0x0A, 0x0E));
    glass.setColorAt(1.0, QColor(0x12, 0x16, 0x1C));
    p.setBrush(glass);
    p.drawRoundedRect(r, 6, 6);
    // A soft reflection across the glass.
    QPainterPath sheen;
    // The reflection is a four-cornered patch that is wide at the top and narrows towards the
    // lower left, inset 4 px from the glass edge.
    sheen.moveTo(r.topLeft() + QPointF(4, 4));
    sheen.lineTo(r.left() + r.width() * 0.45, r.top() + 4);
    sheen.lineTo(r.left() + r.width() * 0.25, r.bottom() - 4);
    sheen.lineTo(r.left() + 4, r.bottom() - 4);
    sheen.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 16));
    p.drawPath(sheen);
}

// Key faces are light (silver-grey) or red, bodies dark: the photographs stay
// legible and the tests tell a key from the body by its face.
QColor faceColour(const KeyGroup &group)
{
    const std::string name = group.name;
    // Only the group named "record" gets a red face.
    if (name == "record")
        return QColor(0xC8, 0x20, 0x20);
    return QColor(0xB8, 0xBB, 0xC0);
}

void drawButtonFace(QPainter &p, const QRectF &r, qreal radius, const QColor &face)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    // Dark well around the key, then the key lit from the top left.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    QPainterPath well;
    // The dark well extends 2 px beyond the key on every side, with its corner radius grown to
    // match.
    well.addRoundedRect(r.adjusted(-2, -2, 2, 2), radius + 2, radius + 2);
    p.drawPath(well);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0.0, face.lighter(125));
    g.setColorAt(0.6, face);
    g.setColorAt(1.0, face.darker(125));
    p.setBrush(g);
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
    // The outline of the face, shifted 0.6 px and cut back to the face, keeps the highlight inside
    // the key.
    p.drawPath(path.translated(0.6, 0.6).intersected(path));
}

void drawKey(QPainter &p, const Panel &panel, const KeyGroup &group)
{
    const QRectF r = photoRect(panel, group.region);
    // half is half of the shorter side, and it caps every radius below. A 20 by 10 key with radius
    // 8 is drawn with radius 5.
    const qreal half = std::min(r.width(), r.height()) / 2;
    const QColor face = faceColour(group);
    switch (ModuleLooks::shapeOf(panel, group)) {
    case KeyShape::Button: {
        // A negative group radius stands for the default of 3 px.
        const qreal radius = group.radius < 0 ? std::min<qreal>(3, half) : std::min<qreal>(group.radius, half);
        drawButtonFace(p, r, radius, face);
        break;
    }
    case KeyShape::Rocker: {
        drawButtonFace(p, r, r.width() / 2, face);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.0));
        const qreal cx = r.center().x();
        const qreal arm = r.width() * 0.22;
        // The plus sits 18% from the top and the minus 18% from the bottom. The arms are 22% of
        // the width.
        const QPointF plus(cx, r.top() + r.height() * 0.18);
        const QPointF minus(cx, r.bottom() - r.height() * 0.18);
        p.drawLine(plus - QPointF(arm, 0), plus + QPointF(arm, 0));
        p.drawLine(plus - QPointF(0, arm), plus + QPointF(0, arm));
        p.drawLine(minus - QPointF(arm, 0), minus + QPointF(arm, 0));
        break;
    }
    case KeyShape::Slider: {
        drawButtonFace(p, r, half, face.darker(115));
        // The knob sits at the first position; ridges across it.
        const bool vertical = r.height() > r.width();
        // The knob covers 42% of the track along its long axis, inset 2 px, at the top or at the
        // left.
        const QRectF knob = vertical ? QRectF(r.left() + 2, r.top() + 2, r.width() - 4, r.height() * 0.42)
                                     : QRectF(r.left() + 2, r.top() + 2, r.width() * 0.42, r.height() - 4);
        drawButtonFace(p, knob, std::min(knob.width(), knob.height()) / 2, face.lighter(110));
        break;
    }
    case KeyShape::Wheel: {
        const bool vertical = r.height() > r.width();
        drawButtonFace(p, r, std::min<qreal>(group.radius < 0 ? 4 : group.radius, half), face);
        // Knurling across the turning direction, bright and mid-grey only.
        p.save();
        p.setClipRect(r.adjusted(1, 1, -1, -1));
        p.setPen(QPen(QColor(0x8C, 0x8F, 0x94), 1.2));
        const qreal length = vertical ? r.height() : r.width();
        // Ridges are drawn every 4 px across the turning direction, from 3 px in to 2 px before
        // the end, and clipped 1 px inside the face.
        for (qreal t = 3; t < length - 2; t += 4) {
            if (vertical)
                p.drawLine(QPointF(r.left() + 2, r.top() + t), QPointF(r.right() - 2, r.top() + t));
            else
                p.drawLine(QPointF(r.left() + t, r.top() + 2), QPointF(r.left() + t, r.bottom() - 2));
        }
        p.restore();
        break;
    }
    case KeyShape::Ring: {
        // A knurled ring round the keys inside it, with a light recess plate.
        QPainterPath outer;
        outer.addEllipse(r);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 160));
        p.drawEllipse(r.adjusted(-3, -3, 3, 3));
        QConicalGradient knurl(r.center(), 0);
        // 37 stops alternate between two greys round the conical gradient to give the knurling.
        for (int i = 0; i <= 36; ++i)
            knurl.setColorAt(i / 36.0, i % 2 ? QColor(0xA8, 0xAB, 0xB0) : QColor(0xC4, 0xC7, 0xCC));
        p.setBrush(knurl);
        p.drawPath(outer);
        // The recess plate is inset by 16% of the shorter side on every side.
        const qreal inset = std::min(r.width(), r.height()) * 0.16;
        const QRectF plate = r.adjusted(inset, inset, -inset, -inset);
        QRadialGradient g(plate.center() - QPointF(plate.width() * 0.2, plate.height() * 0.2), plate.width());
        g.setColorAt(0.0, QColor(0xC0, 0xC3, 0xC8));
        g.setColorAt(1.0, QColor(0x90, 0x93, 0x98));
        p.setPen(QPen(QColor(0x50, 0x52, 0x56), 1.0));
        p.setBrush(g);
        p.drawEllipse(plate);
        break;
    }
    }
}

std::vector<QRectF> keyRects(const Panel &panel, qreal margin)
{
    std::vector<QRectF> rects;
    for (const KeyGroup &group : panel.groups)
        rects.push_back(photoRect(panel, group.region).adjusted(-margin, -margin, margin, margin));
    return rects;
}

bool hits(const QRectF &r, const std::vector<QRectF> &taken)
{
    for (const QRectF &t : taken) {
        if (t.intersects(r))
            return true;
    }
    return false;
}

QFont letteringFont(const ModuleLooks::Label &label)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(label.pixelSize);
    font.setBold(true);
    // Letter spacing is set only when positive. Otherwise the font keeps its default spacing.
    if (label.letterSpacing > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, label.letterSpacing);
    return font;
}

// The legends and the maker's lettering, each inside the box the look gives it
// (the sheet keeps its numbers off those boxes); a box the font overflows is listed.
void drawLabels(QPainter &p, const Panel &panel, const Look &look, QStringList *problems)
{
    for (const ModuleLooks::Label &label : ModuleLooks::labels(panel, look)) {
        const QFont font = letteringFont(label);
        const QFontMetricsF metrics(font);
        p.setFont(font);
        QRectF inked;
        // A label with a group is a key legend, centred in its box. Any other label is drawn from
        // its baseline, in grey when that baseline is the look's logo position and in red
        // otherwise.
        if (label.group >= 0) {
            p.setPen(QColor(0xD8, 0xD8, 0xD8));
            p.drawText(label.rect, Qt::AlignCenter, label.text);
            inked = metrics.boundingRect(label.rect, Qt::AlignCenter, label.text);
        } else {
            const bool mark = label.baseline != look.logoAt;
            p.setPen(mark ? QColor(0xB0, 0x00, 0x00) : QColor(0x90, 0x92, 0x96));
            p.drawText(label.baseline, label.text);
            // For baseline text the inked box runs from ascent above the baseline to descent below
            // it, as wide as the text's advance.
            inked = QRectF(label.baseline.x(), label.baseline.y() - metrics.ascent(),
                metrics.horizontalAdvance(label.text), metrics.ascent() + metrics.descent());
        }
        // An overflow is reported, but the label is still drawn and the loop goes on.
        if (!label.rect.contains(inked))
            problems->append(QStringLiteral("%1: the lettering %2 overflows its box")
                                 .arg(QLatin1String(panel.className), label.text));
    }
}

QImage drawPhoto(const Panel &panel, const Look &look, QStringList *problems)
{
    QImage image(panel.imageSize.w, panel.imageSize.h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The shadow comes first, so every later layer lies on top of it.
    p.drawImage(0, 0, shadowOf(ModuleLooks::body(look), image.size()));
    quint32 seed = 1;
    // Consecutive housings of one material are united into one moulding. Materials Graphite,
    // Graphite, Rubber, Graphite give three mouldings, because a run ends at the first change.
    for (std::size_t i = 0; i < look.housings.size();) {
        QPainterPath moulding;
        const Material material = look.housings[i].material;
        for (; i < look.housings.size() && look.housings[i].material == material; ++i) {
            QPainterPath part;
            part.addRoundedRect(look.housings[i].rect, look.housings[i].radius, look.housings[i].radius);
            moulding = moulding.united(part);
        }
        // Each moulding gets the next seed, so identical mouldings are still textured differently.
        drawHousing(p, moulding, material, seed++);
    }
    for (const ModuleLooks::Detail &d : look.details)
        drawDetail(p, d);
    for (const Housing &h : look.housings) {
        // Screws sit at least 10 px inside the corners, or 45% of the corner radius when that is
        // more: a radius of 30 gives 13.5.
        const qreal in = std::max<qreal>(10, h.radius * 0.45);
        const QRectF r = h.rect.adjusted(in, in, -in, -in);
        for (const QPointF &c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            // A screw where two parts of one moulding meet would hold nothing.
            bool inside = false;
            for (const Housing &other : look.housings) {
                // Two housings are told apart by address, because both loops walk the same vector.
                if (&other != &h && other.material == h.material && other.rect.contains(c))
                    inside = true;
            }
            // The screw's 12 px box must not touch any key grown by 4 px.
            if (!inside && !hits(QRectF(c - QPointF(6, 6), QSizeF(12, 12)), keyRects(panel, 4)))
                drawScrew(p, c);
        }
    }
    for (const QRectF &d : look.displays)
        drawDisplay(p, d);

    // Outer rings first, so the keys inside them stay on top, as on the panel.
    for (const char *lowered : panel.loweredRegions) {
        // Names that match no group give a negative index and are skipped.
        const int index = PanelTables::groupIndex(panel, lowered);
        if (index >= 0)
            drawKey(p, panel, panel.groups[index]);
    }
    for (const KeyGroup &group : panel.groups) {
        // Rings were already drawn above, so only the other shapes are drawn here, on top of them.
        if (ModuleLooks::shapeOf(panel, group) != KeyShape::Ring)
            drawKey(p, panel, group);
    }
    drawLabels(p, panel, look, problems);
    p.end();
    return image;
}

// What the render tests also check: the pixel under each region's centre is a key face.
bool isKeyFace(const QColor &c)
{
    // Nearly opaque pixels only: shadow and antialiased edges are not taken for a face.
    if (c.alpha() < 250)
        return false;
    // A face passes if it is light enough, or strongly red. The record red has red 200 against
    // green 32, which passes the second test.
    return c.lightness() >= 110 || (c.red() > 140 && c.red() > 2 * c.green());
}

void drawFace(QPainter &p, bool edit, bool pressed)
{
    p.setRenderHint(QPainter::Antialiasing);
    // Pressed icons are dark red with a white glyph. Idle ones are grey with a near-black glyph.
    const QColor fill = pressed ? QColor(0x90, 0x00, 0x00) : QColor(0x80, 0x80, 0x80);
    const QColor rim = pressed ? QColor(0xB0, 0x00, 0x00) : QColor(0x20, 0x20, 0x20);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0.0, fill.lighter(130));
    g.setColorAt(1.0, fill.darker(120));
    p.setPen(QPen(rim, 1.5));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    const QColor glyph = pressed ? Qt::white : QColor(0x10, 0x10, 0x10);
    // The delete icons draw an X with round caps and return. Only the edit icons go on to the
    // pencil.
    if (!edit) {
        p.setPen(QPen(glyph, 3.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(11, 11), QPointF(21, 21));
        p.drawLine(QPointF(21, 11), QPointF(11, 21));
        return;
    }
    // A pencil leaning to the right.
    QPainterPath pencil;
    pencil.moveTo(9, 23);
    pencil.lineTo(10.5, 18);
    pencil.lineTo(20, 8.5);
    pencil.lineTo(23.5, 12);
    pencil.lineTo(14, 21.5);
    pencil.closeSubpath();
    p.setPen(QPen(glyph, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(pressed ? QColor(0xF0, 0xF0, 0xF0) : QColor(0xE8, 0xC0, 0x40));
    p.drawPath(pencil);
    // This line marks where the pencil's tip meets its body.
    p.drawLine(QPointF(10.5, 18), QPointF(14, 21.5));
}

} // namespace

bool drawModuleArtwork(const QString &root, QStringList *problems)
{
    for (const Panel &panel : PanelTables::all()) {
        const Look *look = ModuleLooks::find(panel.className);
        // A panel without a look is reported and skipped.
        if (!look) {
            problems->append(QStringLiteral("%1: no look").arg(QLatin1String(panel.className)));
            continue;
        }
        // A look that would put the module under the buttons, or cut its shadow
        // off, is not drawn: the picture in the tree stays as it was.
        const QStringList refused = ModuleLooks::problems(panel, *look);
        if (!refused.isEmpty()) {
            *problems += refused;
            continue;
        }
        QStringList found;
        const QImage image = drawPhoto(panel, *look, &found);
        for (const KeyGroup &group : panel.groups) {
            const QRectF r = photoRect(panel, group.region);
            // The centre is truncated to whole pixels before its colour is read.
            const QPoint centre(int(r.x() + r.width() / 2), int(r.y() + r.height() / 2));
            if (!isKeyFace(image.pixelColor(centre)))
                found.append(QStringLiteral("%1.%2: no key under the centre")
                                 .arg(QLatin1String(panel.className), QLatin1String(group.name)));
        }
        if (!found.isEmpty()) {
            *problems += found;
            continue;
        }
        // The file name is the last '/'-separated part of the panel's resource path.
        const QString name = QString::fromLatin1(panel.resource).section(QLatin1Char('/'), -1);
        const QString path = root + QStringLiteral("/tarvik/images/%1.png").arg(name);
        // A failed save stops everything at once, so later panels and the icons are not written.
        if (!image.save(path, "PNG"))
            return false;
    }
    // The four icon files, each with its glyph and its pressed state.
    const struct {
        const char *name;
        bool edit;
        bool pressed;
    } faces[] = {{"delete_idle", false, false}, {"delete_press", false, true}, {"edit_idle", true, false},
        {"edit_press", true, true}};
    for (const auto &face : faces) {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        drawFace(p, face.edit, face.pressed);
        p.end();
        if (!image.save(root + QStringLiteral("/tarvik/images/%1.png").arg(QLatin1String(face.name)), "PNG"))
            return false;
    }
    return true;
}
