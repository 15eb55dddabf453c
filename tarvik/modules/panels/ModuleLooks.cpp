/*
 * Holds the drawing table of every module and derives from it, together with each panel's key
 * table, the geometry that the artwork and the mapping sheet share. Key regions from the panel
 * table are mapped into photograph coordinates, and the housings are united into one outline.
 * Legends are placed beside keys by trying fixed candidate boxes against that outline and against
 * the boxes already taken. problems() ties these together: it recomputes the outline, labels,
 * containers and shadow reach, and reports each place where they leave the shown part of the
 * picture or overlap. Every size comes from per-character widths rather than a font, so the
 * results never depend on the machine.
 */
#include "tarvik/modules/panels/ModuleLooks.h"

#include <QLineF>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace ModuleLooks {

namespace {

using PanelTables::KeyGroup;
using PanelTables::Panel;

// Widths of bold sans-serif capitals as a share of the pixel size, a little above
// what the common faces measure, so the boxes hold the letters whatever the font.
qreal advance(QChar c)
{
    if (c == QLatin1Char(' '))
        return 0.38;
    if (c == QLatin1Char('/') || c == QLatin1Char('I'))
        return 0.45;
    if (c.isDigit())
        return 0.76;
    if (c == QLatin1Char('M') || c == QLatin1Char('W'))
        return 1.16;
    // Any character not named above counts as a wide capital at 0.9, lower case included.
    return 0.9;
}

QSizeF letterBox(const QString &text, int pixelSize, int letterSpacing)
{
    qreal width = 0;
    // Splitting on newlines lets the two-line movie/still legend be measured line by line. An
    // empty text still splits into one line, so the height is never zero.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        qreal w = 0;
        for (QChar c : line)
            w += advance(c) * pixelSize + letterSpacing;
        width = std::max(width, w);
    }
    return QSizeF(std::ceil(width) + 2, std::ceil(lines.size() * pixelSize * 1.3));
}

// Lettering drawn from a baseline: room above it for capitals, below for the tail of ®.
Label baselineLabel(const QString &text, const QPointF &at, int pixelSize, int letterSpacing)
{
    const QSizeF size = letterBox(text, pixelSize, letterSpacing);
    // The box starts at the baseline's x and rises ceil(0.95 × pixel size) above it, which is 21
    // px for the 22 px logo. The baseline point is kept with the label, and group -1 marks it as
    // lettering rather than a legend.
    return {
        text, QRectF(QPointF(at.x(), at.y() - std::ceil(pixelSize * 0.95)), size), pixelSize, letterSpacing, -1, at};
}

// True as soon as the box overlaps any taken box; an empty list never hits.
bool hits(const QRectF &r, const QList<QRectF> &taken)
{
    return std::any_of(taken.begin(), taken.end(), [&r](const QRectF &t) { return t.intersects(r); });
}

// Converts a rectangle in the form's coordinates to the photograph through the panel's own
// mapping, so positions from the panel tables can be compared with the housings here.
QRectF photoRect(const Panel &panel, const PanelTables::Rect &formRect)
{
    const PanelTables::Rect r = PanelTables::toPhoto(panel, formRect);
    return QRectF(r.x, r.y, r.w, r.h);
}

} // namespace

// Built once on the first call and kept for the program's life, so the pointers that find()
// returns stay valid. Each entry gives the class name, the housings with corner radius and
// material, the display glass, the logo text with its baseline start, and optional fittings.
const std::vector<Look> &all()
{
    static const std::vector<Look> looks {
        {"Farwand1", {{{630, 40, 330, 510}, 70, Material::Graphite}, {{650, 515, 290, 42}, 21, Material::Rubber}},
            {{770, 95, 160, 80}}, "FARWAND\u00ae", {760, 250}},
        {"Farwand2", {{{30, 50, 340, 490}, 70, Material::Graphite}, {{50, 470, 300, 70}, 35, Material::Rubber}},
            {{90, 95, 220, 110}}, "FARWAND\u00ae", {110, 250}},
        {"Nucla",
            {{{20, 40, 990, 200}, 26, Material::Graphite}, {{20, 40, 350, 366}, 26, Material::Graphite},
                {{460, 70, 60, 150}, 8, Material::Alloy}},
            {}, "NUCLA", {560, 170},
            {{DetailKind::Vents, {700, 70, 280, 70}}, {DetailKind::Vents, {60, 70, 280, 40}},
                {DetailKind::Socket, {60, 330, 34, 34}}}},
        {"Recorder", {{{300, 50, 436, 120}, 18, Material::Graphite}, {{630, 50, 106, 460}, 18, Material::Graphite}},
            {{330, 75, 250, 60}}, "REC", {645, 470}, {{DetailKind::MediaSlot, {640, 390, 88, 14}}}},
        {"Monitor", {{{618, 80, 452, 440}, 24, Material::Graphite}}, {{728, 110, 318, 380}}, "VEK", {633, 490}},
        {"Eyepiece", {{{614, 300, 406, 140}, 50, Material::Barrel}, {{990, 264, 110, 192}, 48, Material::Rubber}}, {},
            "EVF", {870, 410}, {{DetailKind::Vents, {1012, 294, 66, 128}}}},
        {"Bezel", {{{420, 50, 338, 240}, 20, Material::Graphite}}, {{545, 100, 115, 140}}, "VEK", {565, 266}},
        {"Grip1",
            {{{150, 40, 290, 70}, 20, Material::Alloy}, {{170, 90, 240, 534}, 110, Material::Rubber},
                {{200, 200, 180, 340}, 60, Material::Graphite}},
            {}, "GRIP", {250, 580}},
        {"Grip2",
            {{{285, 10, 185, 60}, 20, Material::Alloy}, {{295, 40, 170, 552}, 85, Material::Rubber},
                {{310, 45, 145, 200}, 60, Material::Graphite}},
            {}, "GRIP", {340, 520}},
        {"Grip3",
            {{{90, 7, 305, 68}, 30, Material::Graphite}, {{95, 20, 300, 511}, 80, Material::Rubber},
                {{105, 20, 280, 300}, 60, Material::Graphite}},
            {}, "GRIP", {200, 500}},
        {"Portex", {{{40, 240, 375, 230}, 18, Material::Graphite}}, {}, "PORTEX", {80, 448},
            {{DetailKind::Socket, {70, 280, 40, 40}}, {DetailKind::Socket, {140, 280, 40, 40}},
                {DetailKind::Socket, {210, 280, 40, 40}}, {DetailKind::Socket, {70, 360, 40, 40}},
                {DetailKind::Socket, {140, 360, 40, 40}}}},
        {"Pivora", {{{30, 180, 210, 400}, 24, Material::Graphite}, {{200, 300, 640, 280}, 24, Material::Graphite}},
            {{420, 340, 300, 150}}, "PIVORA\u00ae", {60, 550}},
        {"NuclaDuroma", {{{628, 40, 442, 420}, 26, Material::Graphite}, {{648, 20, 292, 60}, 20, Material::Alloy}}, {},
            "DUROMA", {780, 430}},
        {"RecorderDuroma", {{{700, 40, 250, 390}, 18, Material::Graphite}}, {{830, 80, 100, 180}}, "CADDY", {822, 410},
            {{DetailKind::MediaSlot, {720, 280, 14, 110}}}},
        {"KeelPackDuroma",
            {{{50, 110, 245, 310}, 20, Material::Graphite}, {{50, 230, 840, 190}, 20, Material::Graphite}}, {}, "KEEL",
            {520, 330},
            {{DetailKind::Socket, {90, 300, 36, 36}}, {DetailKind::Socket, {150, 300, 36, 36}},
                {DetailKind::Vents, {700, 260, 160, 120}}}},
        {"DorselDuroma", {{{50, 130, 238, 270}, 20, Material::Graphite}, {{50, 265, 830, 135}, 20, Material::Graphite}},
            {}, "DORSEL", {520, 345},
            {{DetailKind::Socket, {90, 300, 36, 36}}, {DetailKind::Socket, {150, 300, 36, 36}},
                {DetailKind::Vents, {700, 285, 150, 90}}}},
        {"ZENTRIXPackDuroma",
            {{{690, 50, 350, 350}, 22, Material::Graphite}, {{110, 200, 930, 200}, 22, Material::Graphite}}, {},
            "ZENTRIX\u00ae", {300, 320},
            {{DetailKind::Socket, {150, 240, 40, 40}}, {DetailKind::Socket, {210, 240, 40, 40}},
                {DetailKind::Vents, {560, 240, 320, 50}}, {DetailKind::Socket, {860, 300, 36, 36}}}},
        {"CrownDuroma", {{{50, 30, 400, 370}, 24, Material::Graphite}, {{50, 110, 1030, 290}, 24, Material::Graphite}},
            {}, "CROWN", {600, 280},
            {{DetailKind::Vents, {120, 150, 360, 60}}, {DetailKind::Vents, {700, 150, 340, 60}},
                {DetailKind::Socket, {900, 300, 40, 40}}}},
        {"LateroDuroma1", {{{622, 50, 216, 370}, 22, Material::Graphite}}, {{640, 250, 170, 120}}, "LATERO", {650, 95}},
        {"LateroDuroma2", {{{30, 30, 198, 390}, 22, Material::Graphite}}, {{55, 300, 150, 80}}, "LATERO", {60, 60}},
        {"GripDuroma1",
            {{{100, 20, 230, 100}, 40, Material::Alloy}, {{100, 40, 230, 476}, 100, Material::Rubber},
                {{130, 60, 170, 200}, 60, Material::Graphite}},
            {}, "GRIP", {170, 470}},
        {"GripDuroma2",
            {{{630, 20, 210, 90}, 40, Material::Alloy}, {{630, 30, 210, 423}, 90, Material::Rubber},
                {{650, 50, 170, 190}, 60, Material::Graphite}},
            {}, "GRIP", {690, 410}},
        {"GripDuroma3",
            {{{710, 10, 210, 80}, 40, Material::Alloy}, {{710, 20, 210, 431}, 90, Material::Rubber},
                {{725, 35, 180, 180}, 60, Material::Graphite}},
            {}, "GRIP", {770, 400}},
    };
    return looks;
}

// A linear search by exact, case-sensitive class name; the pointer it returns points into the
// static table.
const Look *find(const char *className)
{
    for (const Look &look : all()) {
        if (std::strcmp(look.panel, className) == 0)
            return &look;
    }
    return nullptr;
}

// Unites the rounded rectangles one by one, so overlapping housings become a single outline with
// no inner seams. A look with no housings gives an empty path, which contains nothing, so no
// legend could be placed on it.
QPainterPath body(const Look &look)
{
    QPainterPath outline;
    for (const Housing &h : look.housings) {
        QPainterPath part;
        part.addRoundedRect(h.rect, h.radius, h.radius);
        outline = outline.united(part);
    }
    return outline;
}

// Lowered regions are checked first, so a group listed there is a Ring whatever its name.
// Otherwise the name alone decides, and any name beginning with rotary, such as rotaryJog or
// rotarySide, is a Wheel.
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

QRectF keyRect(const Panel &panel, const KeyGroup &group)
{
    return photoRect(panel, group.region);
}

QRectF keyFace(const Panel &panel, const KeyGroup &group)
{
    // A ring sits in a wider well, so its face grows by 3 px on each side and any other key's by
    // 2. A 40 × 40 region therefore gives a 46 × 46 ring face, or 44 × 44 for other keys.
    const qreal well = shapeOf(panel, group) == KeyShape::Ring ? 3 : 2;
    return keyRect(panel, group).adjusted(-well, -well, well, well);
}

// The fixed names are looked up first, which is why navMenu still prints MENU although every other
// name starting with nav prints nothing. Names starting with user or key print only what follows:
// userA gives A and key5 gives 5. Any other name is printed upper-cased.
QString legendOf(const Panel &panel, const KeyGroup &group)
{
    Q_UNUSED(panel)
    const std::string name = group.name;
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

// The maker's lettering is placed first and its boxes reserved. Every key region is then reserved,
// grown by one pixel, before each group's legend is placed. The result lists the legends first and
// the lettering last. A legend that finds no place is left out, and problems() reports it.
QList<Label> labels(const Panel &panel, const Look &look)
{
    QList<Label> placed;
    const QString logo = QString::fromUtf8(look.logo);
    // The logo is 22 px with 3 px spacing from the look's baseline; the maker's mark under it is
    // 10 px, 16 px lower.
    placed.append(baselineLabel(logo, look.logoAt, 22, 3));
    // The small maker's mark under a product name.
    if (logo != QLatin1String("VEK"))
        placed.append(baselineLabel(QStringLiteral("VEK"), look.logoAt + QPointF(0, 16), 10, 2));

    const QPainterPath outline = body(look);
    QList<QRectF> taken;
    for (const Label &label : std::as_const(placed))
        taken.append(label.rect);
    for (const KeyGroup &group : panel.groups)
        taken.append(keyRect(panel, group).adjusted(-1, -1, 1, 1));
    QList<Label> legends;
    // The loop index is stored in each legend so problems() can tell which groups got one.
    for (std::size_t i = 0; i < panel.groups.size(); ++i) {
        const KeyGroup &group = panel.groups[i];
        const QString text = legendOf(panel, group);
        if (text.isEmpty())
            continue;
        const QRectF key = keyRect(panel, group);
        const QSizeF size = letterBox(text, legendPixelSize, 0);
        const qreal gap = 6;
        const QPointF c = key.center();
        // The candidates are tried in this order: right, left, below and above the key, each 6 px
        // clear and centred on it; then the four corners, each reaching 2 px over the key's edge.
        // The first free one wins, so a legend sits to the right whenever that fits.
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
        // A legend nearer another key would read as that key's; in a tight cluster
        // any free place beside the key will do.
        const auto nearest = [&](const QRectF &r) {
            // Only other keys count. A key whose region encloses this one, such as a ring round an
            // enter key, is ignored, because its centre can lie on this key.
            const QPointF at = r.center();
            const qreal own = QLineF(at, c).length();
            return std::none_of(panel.groups.cbegin(), panel.groups.cend(), [&](const KeyGroup &other) {
                const QRectF o = keyRect(panel, other);
                return &other != &group && !o.contains(key) && QLineF(at, o.center()).length() < own;
            });
        };
        // The first pass demands that the legend lie closest to its own key. The second pass drops
        // that demand, so a tight cluster still gets its legends wherever a candidate is free and
        // inside the outline.
        for (const bool roomy : {true, false}) {
            const auto place = std::find_if(std::begin(candidates), std::end(candidates),
                [&](const QRectF &r) { return !hits(r, taken) && (!roomy || nearest(r)) && outline.contains(r); });
            if (place != std::end(candidates)) {
                legends.append({text, *place, legendPixelSize, 0, int(i)});
                // The placed legend is reserved with a 2 px margin, so the legends placed after it
                // keep clear.
                taken.append(place->adjusted(-2, -2, 2, 2));
                break;
            }
        }
    }
    return legends + placed;
}

// Returns two rectangles per group, buttons first and then summary, so index i / 2 is the group
// and an odd index is a summary; problems() relies on this order. The Bezel panel uses the
// narrower summary width.
QList<QRectF> containers(const Panel &panel)
{
    const int widest
        = std::strcmp(panel.className, "Bezel") == 0 ? PanelTables::narrowSummaryWidth : PanelTables::summaryWidth;
    QList<QRectF> rects;
    for (const KeyGroup &group : panel.groups) {
        const PanelTables::Size &buttons = PanelTables::buttonsContainerSize;
        rects.append(photoRect(panel, {group.buttonsAt.x, group.buttonsAt.y, buttons.w, buttons.h}));
        // One label per row at most, each elided to its share, six pixels apart.
        const int rows = std::max<int>(1, int(group.rows.size()));
        // Each extra row adds a 6 px gap. With three rows the summary takes the larger of the
        // container's own width and the widest summary plus 12.
        const int width = std::max(PanelTables::summaryContainerSize.w, widest + 6 * (rows - 1));
        rects.append(
            photoRect(panel, {group.summaryAt.x, group.summaryAt.y, width, PanelTables::summaryContainerSize.h}));
    }
    return rects;
}

// The housings' bounding box is shifted by the shadow offset, grown by three blur radii (the full
// reach of three box blurs) and united with the body. For Farwand1, the bounds 630–960 by 40–557
// shift to 634–964 by 46–563 and grow by 12 to 622–976 by 34–575.
QRectF shadowReach(const Look &look)
{
    QRectF bounds;
    for (const Housing &h : look.housings)
        bounds = bounds.united(h.rect);
    const qreal fade = 3 * shadowBlur;
    return bounds.translated(shadowDx, shadowDy).adjusted(-fade, -fade, fade, fade).united(bounds);
}

// Key regions must lie inside the shown part of the photograph, and every key with a legend must
// have got one. Containers grown by the clearance must not touch the module. The maker's lettering
// must lie wholly on the module and off every key face, and the shadow must stay inside the shown
// part. An empty list means every check passed.
QStringList problems(const Panel &panel, const Look &look)
{
    QStringList found;
    const QString name = QLatin1String(panel.className);
    const QRectF shown = photoRect(panel, PanelTables::visiblePhotoRect(panel));
    const QPainterPath outline = body(look);
    // The same placement the artwork uses is recomputed here, so a legend it cannot place shows up
    // as a group index missing from this list.
    const QList<Label> printed = labels(panel, look);
    for (std::size_t i = 0; i < panel.groups.size(); ++i) {
        const KeyGroup &group = panel.groups[i];
        const QString key = QStringLiteral("%1.%2").arg(name, QLatin1String(group.name));
        if (!shown.contains(keyRect(panel, group)))
            found.append(QStringLiteral("%1: the region leaves the shown picture").arg(key));
        if (!legendOf(panel, group).isEmpty()
            && std::none_of(printed.cbegin(), printed.cend(), [i](const Label &l) { return l.group == int(i); }))
            found.append(QStringLiteral("%1: no room for the legend beside the key").arg(key));
    }
    const QList<QRectF> boxes = containers(panel);
    const qreal c = containerClearance;
    // The clearance is added before the test, so a container that only comes within 4 px of the
    // outline already counts as lying on it.
    for (int i = 0; i < boxes.size(); ++i) {
        if (outline.intersects(boxes.at(i).adjusted(-c, -c, c, c)))
            found.append(QStringLiteral("%1.%2: the %3 lie on the module")
                             .arg(name, QLatin1String(panel.groups[std::size_t(i / 2)].name),
                                 i % 2 ? QStringLiteral("summary labels") : QStringLiteral("Clear and Edit buttons")));
    }
    for (const Label &label : printed) {
        // Legends are skipped: their placement already kept them inside the outline and off the
        // grown key regions.
        if (label.group >= 0)
            continue;
        if (!outline.contains(label.rect))
            found.append(QStringLiteral("%1: the lettering %2 leaves the module").arg(name, label.text));
        for (const KeyGroup &group : panel.groups) {
            // Key faces include the dark well, so lettering that clears a region by a pixel can
            // still touch its face.
            if (keyFace(panel, group).intersects(label.rect))
                found.append(QStringLiteral("%1: the lettering %2 lies on the key %3")
                                 .arg(name, label.text, QLatin1String(group.name)));
        }
    }
    const QRectF shadow = shadowReach(look);
    // The four numbers are how far the shadow overshoots the left, top, right and bottom edges; a
    // side within bounds shows a negative number.
    if (!shown.contains(shadow))
        found.append(QStringLiteral("%1: the shadow leaves the shown picture (%2 %3 %4 %5)")
                         .arg(name)
                         .arg(shown.left() - shadow.left())
                         .arg(shown.top() - shadow.top())
                         .arg(shadow.right() - shown.right())
                         .arg(shadow.bottom() - shown.bottom()));
    return found;
}

} // namespace ModuleLooks
