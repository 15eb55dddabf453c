#include "ModulePhotos.h"

#include "modules/panels/PanelTable.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <QtMath>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using PanelTables::KeyGroup;
using PanelTables::Panel;

// Barrel: graphite turned into a cylinder lying across the picture.
enum Material { Graphite, Rubber, Alloy, Barrel };

struct Housing {
    QRectF rect;
    qreal radius;
    Material material;
};

// The module around its keys, in photograph coordinates: housings drawn in order,
// glass areas (displays), the maker's lettering.
// Fittings of a housing that carry no key: connector sockets, vent slots, a media slot.
enum DetailKind { Socket, Vents, MediaSlot };

struct Detail {
    DetailKind kind;
    QRectF rect;
};

struct ModuleLook {
    const char *panel;
    std::vector<Housing> housings;
    std::vector<QRectF> displays;
    const char *logo;
    QPointF logoAt;
    std::vector<Detail> details {};
};

const std::vector<ModuleLook> &looks()
{
    static const std::vector<ModuleLook> all {
        {"Farwand1", {{{600, 40, 360, 510}, 70, Graphite}, {{620, 515, 320, 42}, 21, Rubber}}, {{770, 95, 160, 80}},
            "FARWAND\u00ae", {760, 250}},
        {"Farwand2", {{{30, 50, 400, 490}, 70, Graphite}, {{50, 470, 360, 70}, 35, Rubber}}, {{95, 95, 270, 110}},
            "FARWAND\u00ae", {170, 250}},
        {"Nucla",
            {{{20, 40, 990, 200}, 26, Graphite}, {{20, 40, 420, 366}, 26, Graphite}, {{460, 70, 60, 150}, 8, Alloy}},
            {}, "NUCLA", {560, 170},
            {{Vents, {700, 70, 280, 70}}, {Vents, {60, 70, 330, 40}}, {Socket, {60, 330, 34, 34}}}},
        {"Recorder", {{{300, 50, 436, 120}, 18, Graphite}, {{620, 50, 116, 460}, 18, Graphite}}, {{330, 75, 250, 60}},
            "REC", {640, 470}, {{MediaSlot, {632, 390, 96, 14}}}},
        {"Monitor", {{{610, 80, 460, 440}, 24, Graphite}}, {{728, 110, 318, 380}}, "VEK", {625, 490}},
        {"Eyepiece", {{{600, 300, 420, 140}, 50, Barrel}, {{990, 262, 110, 196}, 48, Rubber}}, {}, "EVF", {870, 410},
            {{Vents, {1012, 292, 66, 132}}}},
        {"Bezel", {{{420, 50, 350, 240}, 20, Graphite}}, {{545, 100, 115, 140}}, "VEK", {565, 266}},
        {"Grip1",
            {{{150, 40, 290, 70}, 20, Alloy}, {{170, 90, 240, 534}, 110, Rubber}, {{200, 200, 180, 340}, 60, Graphite}},
            {}, "GRIP", {250, 580}},
        {"Grip2",
            {{{280, 10, 220, 60}, 20, Alloy}, {{295, 40, 190, 552}, 90, Rubber}, {{310, 45, 160, 200}, 60, Graphite}},
            {}, "GRIP", {350, 560}},
        {"Grip3",
            {{{90, 5, 310, 70}, 30, Graphite}, {{95, 20, 300, 511}, 80, Rubber}, {{105, 20, 280, 300}, 60, Graphite}},
            {}, "GRIP", {200, 500}},
        {"Portex", {{{40, 240, 440, 230}, 18, Graphite}}, {}, "PORTEX", {80, 448},
            {{Socket, {70, 280, 40, 40}}, {Socket, {140, 280, 40, 40}}, {Socket, {210, 280, 40, 40}},
                {Socket, {70, 360, 40, 40}}, {Socket, {140, 360, 40, 40}}}},
        {"Pivora", {{{30, 180, 300, 400}, 24, Graphite}, {{280, 300, 560, 280}, 24, Graphite}}, {{420, 340, 300, 150}},
            "PIVORA\u00ae", {60, 550}},
        {"NuclaDuroma", {{{620, 40, 450, 420}, 26, Graphite}, {{640, 20, 300, 60}, 20, Alloy}}, {}, "DUROMA",
            {780, 430}},
        {"RecorderDuroma", {{{700, 40, 250, 390}, 18, Graphite}}, {{830, 80, 100, 180}}, "CADDY", {840, 410},
            {{MediaSlot, {720, 280, 14, 110}}}},
        {"KeelPackDuroma", {{{50, 110, 320, 310}, 20, Graphite}, {{50, 230, 840, 190}, 20, Graphite}}, {}, "KEEL",
            {520, 330}, {{Socket, {90, 300, 36, 36}}, {Socket, {150, 300, 36, 36}}, {Vents, {700, 260, 160, 120}}}},
        {"DorselDuroma", {{{50, 130, 320, 270}, 20, Graphite}, {{50, 265, 830, 135}, 20, Graphite}}, {}, "DORSEL",
            {520, 345}, {{Socket, {90, 300, 36, 36}}, {Socket, {150, 300, 36, 36}}, {Vents, {700, 285, 150, 90}}}},
        {"ZENTRIXPackDuroma", {{{690, 50, 350, 350}, 22, Graphite}, {{110, 200, 930, 200}, 22, Graphite}}, {},
            "ZENTRIX\u00ae", {300, 320},
            {{Socket, {150, 240, 40, 40}}, {Socket, {210, 240, 40, 40}}, {Vents, {560, 240, 320, 50}},
                {Socket, {860, 300, 36, 36}}}},
        {"CrownDuroma", {{{50, 30, 440, 370}, 24, Graphite}, {{50, 110, 1030, 290}, 24, Graphite}}, {}, "CROWN",
            {600, 280}, {{Vents, {120, 150, 360, 60}}, {Vents, {700, 150, 340, 60}}, {Socket, {900, 300, 40, 40}}}},
        {"LateroDuroma1", {{{600, 50, 240, 370}, 22, Graphite}}, {{630, 250, 180, 120}}, "LATERO", {650, 95}},
        {"LateroDuroma2", {{{30, 30, 270, 390}, 22, Graphite}}, {{60, 300, 210, 80}}, "LATERO", {60, 60}},
        {"GripDuroma1",
            {{{100, 20, 230, 100}, 40, Alloy}, {{100, 40, 230, 476}, 100, Rubber}, {{130, 60, 170, 200}, 60, Graphite}},
            {}, "GRIP", {170, 470}},
        {"GripDuroma2",
            {{{630, 20, 210, 90}, 40, Alloy}, {{630, 30, 210, 423}, 90, Rubber}, {{650, 50, 170, 190}, 60, Graphite}},
            {}, "GRIP", {690, 410}},
        {"GripDuroma3",
            {{{710, 10, 210, 80}, 40, Alloy}, {{710, 20, 210, 431}, 90, Rubber}, {{725, 35, 180, 180}, 60, Graphite}},
            {}, "GRIP", {770, 400}},
    };
    return all;
}

QRectF photoRect(const Panel &panel, const PanelTables::Rect &formRect)
{
    const PanelTables::Rect r = PanelTables::toPhoto(panel, formRect);
    return QRectF(r.x, r.y, r.w, r.h);
}

QColor shade(const QColor &c, int percent)
{
    return percent >= 100 ? c.lighter(percent) : c.darker(10000 / percent);
}

// A small fixed generator, so that the grain is the same on every run.
quint32 nextNoise(quint32 &state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Several housings of one material in a row form one moulding without seams.
void drawHousing(QPainter &p, const QPainterPath &path, Material material, quint32 seed)
{
    const QRectF bounds = path.boundingRect();
    QColor base;
    switch (material) {
    case Graphite:
        base = QColor(0x3A, 0x3D, 0x42);
        break;
    case Rubber:
        base = QColor(0x26, 0x27, 0x29);
        break;
    case Alloy:
        base = QColor(0x55, 0x58, 0x5E);
        break;
    case Barrel:
        base = QColor(0x36, 0x39, 0x3E);
        break;
    }
    QLinearGradient body(bounds.topLeft(), bounds.bottomRight());
    if (material == Barrel) {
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
    p.setClipPath(path);
    if (material == Rubber) {
        // Moulded grip texture: a fine diamond pattern.
        p.setPen(QPen(QColor(0, 0, 0, 70), 1.0));
        for (qreal x = bounds.left() - bounds.height(); x < bounds.right(); x += 7) {
            p.drawLine(QPointF(x, bounds.top()), QPointF(x + bounds.height(), bounds.bottom()));
            p.drawLine(QPointF(x + bounds.height(), bounds.top()), QPointF(x, bounds.bottom()));
        }
    } else if (material == Alloy) {
        // Brushed metal: faint horizontal strokes.
        quint32 state = seed;
        for (qreal y = bounds.top(); y < bounds.bottom(); y += 1.5) {
            p.setPen(QPen(QColor(255, 255, 255, int(nextNoise(state) % 18)), 1.0));
            p.drawLine(QPointF(bounds.left(), y), QPointF(bounds.right(), y));
        }
    } else {
        // Bead-blasted anodising: a sparse grain of lighter and darker specks.
        quint32 state = seed;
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
    p.drawPath(path.translated(0.5, 0.5));
    p.setPen(QPen(QColor(0, 0, 0, 140), 1.5));
    p.drawPath(path);
}

void drawDetail(QPainter &p, const Detail &d)
{
    const QRectF &r = d.rect;
    switch (d.kind) {
    case Socket: {
        // A round connector: knurled collar, dark insert, pins.
        p.setPen(QPen(QColor(0, 0, 0, 180), 1.5));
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
            const qreal a = M_PI / 4 + i * M_PI / 2;
            p.drawEllipse(insert.center() + QPointF(std::cos(a), std::sin(a)) * insert.width() * 0.25, 1.6, 1.6);
        }
        break;
    }
    case Vents: {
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
            p.drawRect(vertical ? QRectF(slot.left() + 2, slot.bottom(), slot.width() - 4, 1)
                                : QRectF(slot.right(), slot.top() + 2, 1, slot.height() - 4));
        }
        break;
    }
    case MediaSlot:
        p.setPen(QPen(QColor(255, 255, 255, 40), 1.0));
        p.setBrush(QColor(0x08, 0x08, 0x0A));
        p.drawRoundedRect(r, 3, 3);
        break;
    }
}

void drawShadow(QPainter &p, const QPainterPath &outline)
{
    p.setPen(Qt::NoPen);
    for (int i = 8; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 14));
        QPainterPathStroker stroker;
        stroker.setWidth(i * 3.0);
        stroker.setJoinStyle(Qt::RoundJoin);
        const QPainterPath grown = outline.united(stroker.createStroke(outline));
        p.drawPath(grown.translated(6, 9));
    }
}

void drawScrew(QPainter &p, const QPointF &c)
{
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
    sheen.moveTo(r.topLeft() + QPointF(4, 4));
    sheen.lineTo(r.left() + r.width() * 0.45, r.top() + 4);
    sheen.lineTo(r.left() + r.width() * 0.25, r.bottom() - 4);
    sheen.lineTo(r.left() + 4, r.bottom() - 4);
    sheen.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 16));
    p.drawPath(sheen);
}

enum class KeyShape { Button, Rocker, Wheel, Ring, Slider };

KeyShape shapeOf(const Panel &panel, const KeyGroup &group)
{
    const std::string name = group.name;
    for (const char *lowered : panel.loweredRegions) {
        if (name == lowered)
            return KeyShape::Ring;
    }
    if (name == "rocker")
        return KeyShape::Rocker;
    if (name.find("rotary") == 0 || name == "focusWheel")
        return KeyShape::Wheel;
    if (name == "movie" || name == "still")
        return KeyShape::Slider;
    return KeyShape::Button;
}

// Key faces are light (silver-grey) or red, bodies dark: the photographs stay
// legible and the tests tell a key from the body by its face.
QColor faceColour(const KeyGroup &group)
{
    const std::string name = group.name;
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
    p.drawPath(path.translated(0.6, 0.6).intersected(path));
}

void drawKey(QPainter &p, const Panel &panel, const KeyGroup &group)
{
    const QRectF r = photoRect(panel, group.region);
    const qreal half = std::min(r.width(), r.height()) / 2;
    const QColor face = faceColour(group);
    switch (shapeOf(panel, group)) {
    case KeyShape::Button: {
        const qreal radius = group.radius < 0 ? std::min<qreal>(3, half) : std::min<qreal>(group.radius, half);
        drawButtonFace(p, r, radius, face);
        break;
    }
    case KeyShape::Rocker: {
        drawButtonFace(p, r, r.width() / 2, face);
        p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2.0));
        const qreal cx = r.center().x();
        const qreal arm = r.width() * 0.22;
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
        for (int i = 0; i <= 36; ++i)
            knurl.setColorAt(i / 36.0, i % 2 ? QColor(0xA8, 0xAB, 0xB0) : QColor(0xC4, 0xC7, 0xCC));
        p.setBrush(knurl);
        p.drawPath(outer);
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

// Printed legend of a key, or empty where the key speaks for itself.
QString legendOf(const Panel &panel, const KeyGroup &group)
{
    const std::string name = group.name;
    const std::string cls = panel.className;
    static const std::map<std::string, const char *> fixed {{"movie", "MOVIE\nSTILL"}, {"record", "REC"},
        {"gpi", "GPI"}, {"sw", "SW"}, {"sw2", "SW 2"}, {"menu", "MENU"}, {"navMenu", "MENU"}, {"up", "UP"},
        {"down", "DOWN"}, {"still", "STILL / MOVIE"}, {"backlight", "LIGHT"}, {"focusWheel", "FOCUS"},
        {"rotaryJog", "JOG"}, {"nav", ""}, {"enter", ""}, {"rotary", ""}, {"rocker", ""}, {"rotarySide", ""}};
    const auto it = fixed.find(name);
    if (it != fixed.end())
        return QString::fromUtf8(it->second);
    if (name.rfind("nav", 0) == 0)
        return QString();
    if (name.rfind("user", 0) == 0 || name.rfind("key", 0) == 0)
        return QString::fromStdString(name.substr(name.rfind("user", 0) == 0 ? 4 : 3));
    return QString::fromStdString(name).toUpper();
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

void drawLegends(QPainter &p, const Panel &panel, const QPainterPath &body)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    std::vector<QRectF> taken = keyRects(panel, 1);
    for (const KeyGroup &group : panel.groups) {
        const QString text = legendOf(panel, group);
        if (text.isEmpty())
            continue;
        const QRectF key = photoRect(panel, group.region);
        const QSizeF size = metrics.boundingRect(QRectF(0, 0, 200, 60), Qt::AlignCenter, text).size();
        const qreal gap = 6;
        const QPointF c = key.center();
        const QRectF candidates[] = {
            QRectF(QPointF(key.right() + gap, c.y() - size.height() / 2), size),
            QRectF(QPointF(key.left() - gap - size.width(), c.y() - size.height() / 2), size),
            QRectF(QPointF(c.x() - size.width() / 2, key.bottom() + gap), size),
            QRectF(QPointF(c.x() - size.width() / 2, key.top() - gap - size.height()), size),
            QRectF(QPointF(key.right() + 2, key.top() - size.height() + 2), size),
            QRectF(QPointF(key.left() - size.width() - 2, key.top() - size.height() + 2), size),
            QRectF(QPointF(key.right() + 2, key.bottom() - 2), size),
            QRectF(QPointF(key.left() - size.width() - 2, key.bottom() - 2), size),
        };
        for (const QRectF &place : candidates) {
            if (hits(place, taken) || !body.contains(place))
                continue;
            p.setPen(QColor(0xD8, 0xD8, 0xD8));
            p.drawText(place, Qt::AlignCenter, text);
            taken.push_back(place.adjusted(-2, -2, 2, 2));
            break;
        }
    }
}

void drawLogo(QPainter &p, const ModuleLook &look)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(font);
    p.setPen(QColor(0x90, 0x92, 0x96));
    p.drawText(look.logoAt, QString::fromUtf8(look.logo));
    if (std::strcmp(look.logo, "VEK") == 0)
        return;
    font.setPixelSize(10);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(font);
    p.setPen(QColor(0xB0, 0x00, 0x00));
    p.drawText(look.logoAt + QPointF(0, 16), QStringLiteral("VEK"));
}

QImage drawPhoto(const Panel &panel, const ModuleLook &look)
{
    QImage image(panel.imageSize.w, panel.imageSize.h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QPainterPath body;
    for (const Housing &h : look.housings) {
        QPainterPath part;
        part.addRoundedRect(h.rect, h.radius, h.radius);
        body = body.united(part);
    }
    drawShadow(p, body);
    quint32 seed = 1;
    for (std::size_t i = 0; i < look.housings.size();) {
        QPainterPath moulding;
        const Material material = look.housings[i].material;
        for (; i < look.housings.size() && look.housings[i].material == material; ++i) {
            QPainterPath part;
            part.addRoundedRect(look.housings[i].rect, look.housings[i].radius, look.housings[i].radius);
            moulding = moulding.united(part);
        }
        drawHousing(p, moulding, material, seed++);
    }
    for (const Detail &d : look.details)
        drawDetail(p, d);
    for (const Housing &h : look.housings) {
        const qreal in = std::max<qreal>(10, h.radius * 0.45);
        const QRectF r = h.rect.adjusted(in, in, -in, -in);
        for (const QPointF &c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
            // A screw where two parts of one moulding meet would hold nothing.
            bool inside = false;
            for (const Housing &other : look.housings) {
                if (&other != &h && other.material == h.material && other.rect.contains(c))
                    inside = true;
            }
            if (!inside && !hits(QRectF(c - QPointF(6, 6), QSizeF(12, 12)), keyRects(panel, 4)))
                drawScrew(p, c);
        }
    }
    for (const QRectF &d : look.displays)
        drawDisplay(p, d);
    drawLogo(p, look);

    // Outer rings first, so the keys inside them stay on top, as on the panel.
    for (const char *lowered : panel.loweredRegions) {
        const int index = PanelTables::groupIndex(panel, lowered);
        if (index >= 0)
            drawKey(p, panel, panel.groups[index]);
    }
    for (const KeyGroup &group : panel.groups) {
        if (shapeOf(panel, group) != KeyShape::Ring)
            drawKey(p, panel, group);
    }
    drawLegends(p, panel, body);
    p.end();
    return image;
}

// What the render tests also check: the pixel under each region's centre is a key face.
bool isKeyFace(const QColor &c)
{
    if (c.alpha() < 250)
        return false;
    return c.lightness() >= 110 || (c.red() > 140 && c.red() > 2 * c.green());
}

void drawFace(QPainter &p, bool edit, bool pressed)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = pressed ? QColor(0x90, 0x00, 0x00) : QColor(0x80, 0x80, 0x80);
    const QColor rim = pressed ? QColor(0xB0, 0x00, 0x00) : QColor(0x20, 0x20, 0x20);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0.0, fill.lighter(130));
    g.setColorAt(1.0, fill.darker(120));
    p.setPen(QPen(rim, 1.5));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
    const QColor glyph = pressed ? Qt::white : QColor(0x10, 0x10, 0x10);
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
    p.drawLine(QPointF(10.5, 18), QPointF(14, 21.5));
}

} // namespace

bool drawModuleArtwork(const QString &root, QStringList *problems)
{
    for (const Panel &panel : PanelTables::all()) {
        const ModuleLook *look = nullptr;
        for (const ModuleLook &l : looks()) {
            if (std::strcmp(l.panel, panel.className) == 0)
                look = &l;
        }
        if (!look) {
            problems->append(QStringLiteral("%1: no look").arg(QLatin1String(panel.className)));
            continue;
        }
        QRectF bounds;
        for (const Housing &h : look->housings)
            bounds = bounds.united(h.rect);
        // The soft shadow reaches beyond the body, down and to the right; cut off, it shows an edge.
        // Where the label is smaller than the picture, only part of it shows.
        const QRectF shown = photoRect(panel, PanelTables::visiblePhotoRect(panel));
        const QRectF shadow = bounds.adjusted(-6, -3, 14, 17);
        if (!shown.contains(shadow))
            problems->append(QStringLiteral("%1: the shadow leaves the shown picture (%2 %3 %4 %5)")
                                 .arg(QLatin1String(panel.className))
                                 .arg(shown.left() - shadow.left())
                                 .arg(shown.top() - shadow.top())
                                 .arg(shadow.right() - shown.right())
                                 .arg(shadow.bottom() - shown.bottom()));
        const QImage image = drawPhoto(panel, *look);
        for (const KeyGroup &group : panel.groups) {
            if (!shown.contains(photoRect(panel, group.region)))
                problems->append(QStringLiteral("%1.%2: the region leaves the shown picture")
                                     .arg(QLatin1String(panel.className), QLatin1String(group.name)));
            const QRectF r = photoRect(panel, group.region);
            const QPoint centre(int(r.x() + r.width() / 2), int(r.y() + r.height() / 2));
            if (!isKeyFace(image.pixelColor(centre)))
                problems->append(QStringLiteral("%1.%2: no key under the centre")
                                     .arg(QLatin1String(panel.className), QLatin1String(group.name)));
        }
        const QString name = QString::fromLatin1(panel.resource).section(QLatin1Char('/'), -1);
        const QString path = root + QStringLiteral("/tarvik/images/%1.png").arg(name);
        if (!image.save(path, "PNG"))
            return false;
    }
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
