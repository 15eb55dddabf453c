/*
 * Lays out and prints the key mappings: one panel picture per page, with a number beside each
 * mapped key, next to a legend of those numbers. pagesOf turns the panels into Pages of key
 * regions, faces and labels in picture pixels. panelLayout scales the cropped picture into the
 * page's left part and places each key's number. printedPages splits each panel's legend over as
 * many printed pages as the type needs and caches that split for one page size. paintPage draws
 * one printed page, and writePdf and writePngs paint every page into files through OutputFile,
 * committing each at the end.
 */
#include "tarvik/app/MappingSheet.h"

#include "common/app/BuildInfo.h"
#include "common/storage/OutputFile.h"
#include "tarvik/app/ShownMappings.h"
#include "tarvik/modules/panels/ModuleLooks.h"
#include "tarvik/modules/panels/PanelTable.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineF>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace {

// Page geometry in tenths of a millimetre. The content stays inside the area A4 and
// Letter share (210 x 279.4 mm), whichever paper the page is.
constexpr double sharedLong = 2794;
constexpr double sharedShort = 2100;
// Each content edge lies 12 mm inside the shared area; the header and footer heights and the gap
// below are in the same tenths.
constexpr double margin = 120;
constexpr double headerHeight = 190;
constexpr double footerHeight = 60;
constexpr double gap = 60;
constexpr double badgeSize = MappingSheet::badgeSize;
// The legend's numbers are smaller than the picture's and also set the least height of a legend
// row, legendBadgeSize + 14.
constexpr double legendBadgeSize = 44;
// The legend type shrinks one pixel at a time from 30 down to no less than 20 while the rest of a
// panel's legend does not fit.
constexpr int largestLegendFont = 30;
constexpr int smallestLegendFont = 20;

const QColor accent(0xD8, 0x43, 0x15);
const QColor ink(0x20, 0x20, 0x20);
const QColor muted(0x70, 0x70, 0x70);
const QColor rule(0xC8, 0xC8, 0xC8);
const QColor stripe(0xF2, 0xF2, 0xF2);

// Pixel sizes here are in page units, tenths of a millimetre, since the painter is scaled to that
// unit before any page is painted.
QFont font(int pixelSize, bool bold = false)
{
    QFont f;
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The part of the picture worth printing: the opaque pixels and the mapped keys,
// with a little room around them, inside the part the panel shows.
QRect cropOf(const QImage &image, const MappingSheet::Page &page)
{
    QRect used;
    // Only a picture with an alpha channel is trimmed to its opaque pixels; an opaque picture
    // counts whole, and a null picture counts only by its keys.
    if (!image.isNull() && image.hasAlphaChannel()) {
        const QImage alpha = image.convertToFormat(QImage::Format_ARGB32);
        // Left and top start past the far edges and right and bottom at -1, so a picture with no
        // opaque pixel leaves right below left and adds nothing.
        int left = alpha.width(), top = alpha.height(), right = -1, bottom = -1;
        for (int y = 0; y < alpha.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(alpha.constScanLine(y));
            for (int x = 0; x < alpha.width(); ++x) {
                // Pixels with alpha below 16 of 255 count as transparent, so nearly invisible edge
                // pixels do not widen the crop.
                if (qAlpha(line[x]) < 16)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right >= left)
            used = QRect(QPoint(left, top), QPoint(right, bottom));
    } else if (!image.isNull()) {
        used = image.rect();
    }
    // The keys are added too, so a key lying over transparent pixels is kept in the crop.
    for (const MappingSheet::Key &key : page.keys)
        used |= key.region;
    // Grown by 24 pixels on every side, then clipped to the area the panel shows; when nothing of
    // it remains, the whole shown area is used.
    used.adjust(-24, -24, 24, 24);
    const QRect crop = used & page.pictureArea;
    return crop.isEmpty() ? page.pictureArea : crop;
}

// Whether a segment crosses a rectangle (Liang-Barsky clipping).
bool crosses(const QLineF &line, const QRectF &rect)
{
    // Clips the segment's parameter range [0, 1] against each edge; p[i] is the segment's
    // direction against the edge and q[i] how far its start lies inside that edge. Example: from
    // (0, 5) to (20, 5) against a rectangle spanning x 5 to 10 and y 0 to 10: the left edge gives
    // t0 = -5 / -20 = 0.25, the right gives t1 = 10 / 20 = 0.5, the top and bottom set no limit,
    // and since t0 <= t1 the segment crosses.
    double t0 = 0, t1 = 1;
    const double dx = line.dx(), dy = line.dy();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[]
        = {line.x1() - rect.left(), rect.right() - line.x1(), line.y1() - rect.top(), rect.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge and outside it cannot cross; parallel and inside, that
        // edge sets no limit.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool crosses(const QLineF &a, const QLineF &b)
{
    // Only a meeting point that lies on both segments counts; lines that would meet only when
    // extended do not.
    return a.intersects(b, nullptr) == QLineF::BoundedIntersection;
}

// Where a line from outside a rectangle towards its centre meets its edge.
QPointF edgeToward(const QRectF &rect, const QPointF &from)
{
    // Scales the offset from the centre so it just reaches the nearer of the side edge and the top
    // or bottom edge; an axis the offset does not move along sets no limit, and the cap of 1
    // leaves a point already inside where it is. Example: a 20 by 10 rectangle centred at the
    // origin and from = (30, 0) give sx = 10 / 30 and sy unlimited, so the result is (10, 0).
    const QPointF c = rect.center();
    const QPointF d = from - c;
    const double sx = d.x() == 0 ? 1e9 : rect.width() / 2 / std::abs(d.x());
    const double sy = d.y() == 0 ? 1e9 : rect.height() / 2 / std::abs(d.y());
    return c + d * std::min({sx, sy, 1.0});
}

// From the rim of a number towards the outline round its key.
QLineF leaderFor(const QPointF &badge, const QRectF &outline)
{
    // The leader starts on the number's rim, half a badge from its centre, and ends where the line
    // towards the outline's centre meets the outline; the length is held at least half a badge, so
    // a number touching the outline gives a leader of no length instead of a division by zero.
    const QPointF end = edgeToward(outline, badge);
    const double length = std::max(QLineF(badge, end).length(), badgeSize / 2);
    return QLineF(badge + (end - badge) * (badgeSize / 2 / length), end);
}

QRectF badgeRect(const QPointF &centre)
{
    return QRectF(centre.x() - badgeSize / 2, centre.y() - badgeSize / 2, badgeSize, badgeSize);
}

// What a page's numbers must keep clear of, in page coordinates.
struct Obstacles {
    QList<QRectF> faces; // every key of the picture
    QList<QRectF> labels; // the lettering printed on it
};

struct Callouts {
    QList<QPointF> badges;
    QList<QLineF> leaders;
    double cost = 0;
    bool clear = true; // every number off the keys, the lettering and the other numbers
};

// Numbers for the keys in the given order: each on the nearest free spot round its
// key, joined to it by a leader that crosses no other key, number or leader.
Callouts placeInOrder(
    const QList<QRectF> &keys, const QList<int> &order, const Obstacles &obstacles, const QRectF &bounds)
{
    constexpr double faceRoom = 8; // between a number and a key face
    constexpr double labelRoom = 5;
    constexpr double badgeRoom = 10;
    // Candidates lie on 32 rays, one every 11.25 degrees, each starting where it leaves the key's
    // outline and tried every 8 units outward.
    constexpr double step = 8;
    constexpr int directions = 32;
    const double r = badgeSize / 2;
    QPointF middle;
    // The middle of all key faces; a number prefers the side of its key that faces away from it,
    // towards the picture's edge.
    for (const QRectF &face : obstacles.faces)
        middle += face.center() / double(obstacles.faces.size());

    Callouts result;
    // Sized for every key and filled by key index, so badges[i] and leaders[i] belong to key i
    // whatever order the keys are placed in.
    result.badges = QList<QPointF>(keys.size());
    result.leaders = QList<QLineF>(keys.size());
    QList<int> done;
    for (int i : order) {
        const QRectF &key = keys.at(i);
        const QRectF outline = key.adjusted(-4, -4, 4, 4);
        QList<QRectF> passable; // the key itself and rings round it
        // A face that, grown by 4, holds this key counts as part of it, so a leader may cross it
        // without being sent on to the key's centre.
        for (const QRectF &face : obstacles.faces) {
            if (face.adjusted(-4, -4, 4, 4).contains(key))
                passable.append(face);
        }
        QPointF away = key.center() - middle;
        // A key at the very middle has no outward direction and prefers upward.
        if (away.manhattanLength() < 1)
            away = QPointF(0, -1);
        away /= std::hypot(away.x(), away.y());

        double bestCost = 1e18;
        QPointF best = key.center();
        QLineF bestLeader(best, best);
        bool bestClear = false;
        const double reach = std::hypot(bounds.width(), bounds.height()) / 2;
        for (int n = 0; n < directions; ++n) {
            const double angle = 2 * M_PI * n / directions;
            const QPointF u(std::cos(angle), std::sin(angle));
            const QPointF start = edgeToward(outline, key.center() + u * 1e5);
            // Starting a badge radius plus 6 out along the ray keeps the number's rim clear of its
            // own key's outline.
            for (double d = r + 6; d < reach; d += step) {
                const QPointF c = start + u * d;
                const QRectF badge = badgeRect(c);
                if (!bounds.contains(badge))
                    continue;
                QLineF leader = leaderFor(c, outline);
                // The cost is the distance out plus up to 80 for pointing against the outward
                // direction: a ray straight away from the middle adds 0, one at right angles 40,
                // one straight back 80.
                double cost = d + 40 * (1 - (u.x() * away.x() + u.y() * away.y()));
                bool clear = true;
                // A hard hit marks the spot not clear and adds 1e6, so a clear spot wins by far,
                // yet the least bad spot is still kept when no clear one exists.
                auto hard = [&](bool hit) {
                    if (hit) {
                        clear = false;
                        cost += 1e6;
                    }
                };
                for (const QRectF &face : obstacles.faces)
                    hard(badge.intersects(face.adjusted(-faceRoom, -faceRoom, faceRoom, faceRoom)));
                // A key boxed in by others is reached across one of them; the leader then
                // runs on to the middle of its own key.
                const auto acrossOthers = [&](const QLineF &line) {
                    return std::any_of(obstacles.faces.cbegin(), obstacles.faces.cend(),
                        [&](const QRectF &face) { return !passable.contains(face) && crosses(line, face); });
                };
                // A leader that would cross a face other than the key's own is drawn on to the
                // key's centre instead, at a cost of 2000.
                if (acrossOthers(leader)) {
                    leader.setP2(key.center());
                    cost += 2000;
                }
                // Lettering may not sit under a number but may be crossed by a leader, at 150 for
                // each label crossed.
                for (const QRectF &label : obstacles.labels) {
                    hard(badge.intersects(label.adjusted(-labelRoom, -labelRoom, labelRoom, labelRoom)));
                    if (crosses(leader, label))
                        cost += 150;
                }
                // Against every number already placed: centres at least a badge plus 10 apart,
                // neither leader through the other number, and no two leaders crossing.
                for (int j : std::as_const(done)) {
                    const QPointF other = result.badges.at(j);
                    hard(std::hypot(other.x() - c.x(), other.y() - c.y()) < badgeSize + badgeRoom);
                    hard(crosses(leader, badgeRect(other).adjusted(-4, -4, 4, 4)));
                    hard(crosses(result.leaders.at(j), badge.adjusted(-4, -4, 4, 4)));
                    hard(crosses(leader, result.leaders.at(j)));
                }
                if (cost < bestCost) {
                    bestCost = cost;
                    best = c;
                    bestLeader = leader;
                    bestClear = clear;
                }
                if (clear)
                    break; // further out along this ray is only longer
            }
        }
        result.badges[i] = best;
        result.leaders[i] = bestLeader;
        result.cost += bestCost;
        // One key without a clear spot makes the whole order not clear, which placeCallouts weighs
        // before the total cost.
        result.clear = result.clear && bestClear;
        done.append(i);
    }
    return result;
}

// Where each key's number goes. Keys crowded together are numbered in several
// orders, and the first order that keeps every number clear with the shortest
// leaders wins.
Callouts placeCallouts(const QList<QRectF> &keys, const Obstacles &obstacles, const QRectF &bounds)
{
    QList<int> inOrder;
    for (int i = 0; i < keys.size(); ++i)
        inOrder.append(i);
    QPointF middle;
    for (const QRectF &key : keys)
        middle += key.center() / double(std::max<qsizetype>(keys.size(), 1));
    const auto distance
        = [&](int i) { return std::hypot(keys.at(i).center().x() - middle.x(), keys.at(i).center().y() - middle.y()); };
    QList<int> outsideIn = inOrder;
    // stable_sort keeps the key order among equal distances, so every run tries the same orders
    // and picks the same result.
    std::stable_sort(outsideIn.begin(), outsideIn.end(), [&](int a, int b) { return distance(a) > distance(b); });
    QList<int> insideOut = outsideIn;
    std::reverse(insideOut.begin(), insideOut.end());
    QList<int> clockwise = inOrder;
    const auto angle
        = [&](int i) { return std::atan2(keys.at(i).center().y() - middle.y(), keys.at(i).center().x() - middle.x()); };
    // atan2 runs from -pi to pi; with y growing downward on the page that goes left, top, right,
    // bottom, which is clockwise.
    std::stable_sort(clockwise.begin(), clockwise.end(), [&](int a, int b) { return angle(a) < angle(b); });

    Callouts best;
    bool first = true;
    for (const QList<int> &order : {inOrder, outsideIn, insideOut, clockwise}) {
        const Callouts tried = placeInOrder(keys, order, obstacles, bounds);
        // A clear result replaces one that is not clear whatever its cost; between two alike the
        // lower cost wins, and a tie keeps the earlier order.
        if (first || (tried.clear && !best.clear) || (tried.clear == best.clear && tried.cost < best.cost)) {
            best = tried;
            first = false;
        }
    }
    return best;
}

void drawBadge(QPainter &painter, const QPointF &centre, double size, int number)
{
    // A pen of size / 12 draws a white ring round the accent disc; the number is bold at 55% of
    // the badge.
    painter.setPen(QPen(Qt::white, size / 12));
    painter.setBrush(accent);
    painter.drawEllipse(centre, size / 2, size / 2);
    painter.setPen(Qt::white);
    painter.setFont(font(int(size * 0.55), true));
    painter.drawText(
        QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size), Qt::AlignCenter, QString::number(number));
}

struct LegendColumns {
    double number;
    double event;
    double action;
    double file;
};

// Each column as wide as its longest text asks, in proportion, and none narrower
// than a fifth, so a short column leaves its room to a long one.
LegendColumns columnsFor(double width, const QList<MappingSheet::Key> &keys)
{
    const QFontMetricsF metrics(font(largestLegendFont));
    double event = 0, action = 0, file = 0;
    for (const MappingSheet::Key &key : keys) {
        for (const MappingSheet::Entry &entry : key.entries) {
            event = std::max(event, metrics.horizontalAdvance(entry.event));
            action = std::max(action, metrics.horizontalAdvance(entry.action));
            file = std::max(file, metrics.horizontalAdvance(entry.fileName));
        }
    }
    // The width less the number column (badge plus 20) is shared among the three text columns.
    // Example: with 1000 to share and longest texts of 600, 100 and 50, the two short ones are
    // raised to 200, the sum is 1000, the scale is 1, and the columns are 600, 200 and 200.
    const double rest = width - legendBadgeSize - 20;
    const double least = rest / 5;
    event = std::max(event, least);
    action = std::max(action, least);
    file = std::max(file, least);
    const double scale = rest / (event + action + file);
    return {legendBadgeSize + 20, event * scale, action * scale, file * scale};
}

// Wraps at spaces; only a word wider than its column is broken inside.
int wrapFlags(const QFont &f, double width, const QString &text)
{
    const QFontMetricsF metrics(f);
    int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > width)
            return flags | Qt::TextWrapAnywhere;
    return flags;
}

double cellHeight(const QFont &f, double width, const QString &text)
{
    // Measured in a box 1e6 tall, so height never limits the result, and with the same flags
    // drawCell uses, so measured and drawn heights agree.
    return QFontMetricsF(f).boundingRect(QRectF(0, 0, width, 1e6), wrapFlags(f, width, text), text).height();
}

// The first line of a row beside the middle of the key's number.
double textTop(const QFont &f)
{
    return 7 + (legendBadgeSize - QFontMetricsF(f).height()) / 2;
}

void drawCell(QPainter &painter, const QRectF &cell, const QString &text)
{
    painter.drawText(
        cell.adjusted(0, textTop(painter.font()), 0, 0), wrapFlags(painter.font(), cell.width(), text), text);
}

double entryHeight(const QFont &f, const LegendColumns &columns, const MappingSheet::Entry &entry)
{
    // Each text cell is 12 narrower than its column, leaving a gutter; the tallest cell decides
    // the row, and a row is never lower than a badge plus 14.
    const double text = std::max({cellHeight(f, columns.event - 12, entry.event),
        cellHeight(f, columns.action - 12, entry.action), cellHeight(f, columns.file - 12, entry.fileName)});
    return std::max(textTop(f) + text + 7, legendBadgeSize + 14);
}

double legendHeight(const QFont &f, const LegendColumns &columns, const QList<MappingSheet::Key> &keys)
{
    // Starts with a line of type and 24 units for the heading and rule above the rows.
    double height = QFontMetricsF(f).height() + 24;
    for (const MappingSheet::Key &key : keys)
        for (const MappingSheet::Entry &entry : key.entries)
            height += entryHeight(f, columns, entry);
    return height;
}

// The largest type that holds the keys from `first` on, and how many of them the
// smallest type holds where it cannot hold them all (at least one).
void fitLegend(const QRectF &area, const QList<MappingSheet::Key> &keys, int first, int *size, int *shown)
{
    const QList<MappingSheet::Key> rest = keys.mid(first);
    // Columns are measured over all the panel's keys, not only the rest, so every printed page of
    // one panel gets the same column widths.
    const LegendColumns columns = columnsFor(area.width(), keys);
    *size = largestLegendFont;
    // Shrinks the type while the whole rest is taller than the area, stopping at the smallest
    // size.
    while (*size > smallestLegendFont && legendHeight(font(*size), columns, rest) > area.height())
        --*size;
    const QFont f = font(*size);
    // Room for the line that says the list goes on.
    const double room = area.height() - (legendHeight(f, columns, rest) > area.height() ? 2 * legendBadgeSize : 0);
    double height = QFontMetricsF(f).height() + 24;
    *shown = 0;
    // Counts whole keys, never splitting one key's rows; the first key is always counted even when
    // it overflows, so each printed page moves the legend on by at least one key.
    for (const MappingSheet::Key &key : rest) {
        for (const MappingSheet::Entry &entry : key.entries)
            height += entryHeight(f, columns, entry);
        if (height > room && *shown > 0)
            return;
        ++*shown;
    }
}

void drawLegend(
    QPainter &painter, const QRectF &area, const QList<MappingSheet::Key> &keys, int first, int size, int shown)
{
    const LegendColumns columns = columnsFor(area.width(), keys);
    const QFont text = font(size);
    const QFont heading = font(size - 4, true);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;

    double y = area.top();
    const double headingHeight = QFontMetricsF(heading).height() + 12;
    painter.setFont(heading);
    painter.setPen(muted);
    double x = area.left() + columns.number;
    painter.drawText(QRectF(x, y, columns.event, headingHeight), flags, MappingSheet::tr("Key event"));
    x += columns.event;
    painter.drawText(QRectF(x, y, columns.action, headingHeight), flags, MappingSheet::tr("Action"));
    x += columns.action;
    painter.drawText(QRectF(x, y, columns.file, headingHeight), flags, MappingSheet::tr("File"));
    y += headingHeight + 12;
    painter.setPen(QPen(ink, 4));
    painter.drawLine(QPointF(area.left(), y - 6), QPointF(area.right(), y - 6));

    // k counts keys across the whole panel, so the stripes keep alternating and the numbers match
    // the picture on a continued page.
    for (int k = first; k < first + shown && k < keys.size(); ++k) {
        const MappingSheet::Key &key = keys.at(k);
        double blockHeight = 0;
        for (const MappingSheet::Entry &entry : key.entries)
            blockHeight += entryHeight(text, columns, entry);
        // Every other key's block, all its rows together, gets a grey stripe behind it.
        if (k % 2 == 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(stripe);
            painter.drawRect(QRectF(area.left(), y, area.width(), blockHeight));
        }
        drawBadge(painter, QPointF(area.left() + 10 + legendBadgeSize / 2, y + 7 + legendBadgeSize / 2),
            legendBadgeSize, k + 1);
        painter.setFont(text);
        painter.setPen(ink);
        for (const MappingSheet::Entry &entry : key.entries) {
            const double h = entryHeight(text, columns, entry);
            double cx = area.left() + columns.number;
            drawCell(painter, QRectF(cx, y, columns.event - 12, h), entry.event);
            cx += columns.event;
            drawCell(painter, QRectF(cx, y, columns.action - 12, h), entry.action);
            cx += columns.action;
            drawCell(painter, QRectF(cx, y, columns.file - 12, h), entry.fileName);
            y += h;
        }
        painter.setPen(QPen(rule, 2));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
    // Only when keys remain after this page.
    if (first + shown < keys.size()) {
        painter.setPen(accent);
        painter.setFont(heading);
        painter.drawText(QRectF(area.left(), y + 12, area.width(), headingHeight), flags,
            MappingSheet::tr("Continued on the next page"));
    }
}

QSizeF landscape(const QPageSize &pageSize)
{
    const QSizeF size = pageSize.size(QPageSize::Millimeter);
    // Long side as width, since every page is printed landscape.
    return QSizeF(std::max(size.width(), size.height()), std::min(size.width(), size.height()));
}

QString creator()
{
    const QString version = QString::fromUtf8(BuildInfo::versionText);
    const QString name = QString::fromUtf8(BuildInfo::applicationName);
    // Without a version text the creator is the application's name alone.
    return version.isEmpty() ? name : QStringLiteral("%1 %2").arg(name, version);
}

} // namespace

MappingSheet::MappingSheet(const Header &header, const QList<Page> &pages)
    : m_header(header)
    , m_pages(pages)
{
}

QList<MappingSheet::Page> MappingSheet::pagesOf(const QList<ShownMappings::Panel> &panels)
{
    QList<Page> pages;
    for (const ShownMappings::Panel &panel : panels) {
        const PanelTables::Panel &table = *panel.table;
        Page page = blankPage(table);
        page.title = panel.title;
        // Group i of the shown panel pairs with group i of the panel's table; groups beyond the
        // shorter of the two are left out.
        for (int i = 0; i < panel.groups.size() && std::size_t(i) < table.groups.size(); ++i) {
            Key key;
            const PanelTables::KeyGroup &group = table.groups[std::size_t(i)];
            const PanelTables::Rect region = PanelTables::toPhoto(table, group.region);
            key.region = QRect(region.x, region.y, region.w, region.h);
            key.radius = group.radius;
            for (const ShownMappings::Row &row : panel.groups.at(i)) {
                // Only mapped rows reach the legend, and the file only where the action takes one;
                // a key with no mapped row is left off, and a panel with no mapped key gets no
                // page.
                if (row.mapped)
                    key.entries.append({row.event, row.action, row.takesFile ? row.file.trimmed() : QString()});
            }
            if (!key.entries.isEmpty())
                page.keys.append(key);
        }
        if (!page.keys.isEmpty())
            pages.append(page);
    }
    return pages;
}

MappingSheet::Page MappingSheet::blankPage(const PanelTables::Panel &table)
{
    // The shown area goes through toPhoto into picture pixels, the frame the key regions are
    // converted to as well, so cropOf can compare them.
    const PanelTables::Rect visible = PanelTables::toPhoto(table, PanelTables::visiblePhotoRect(table));
    Page page;
    page.picture = QLatin1String(table.resource);
    page.pictureArea = QRect(visible.x, visible.y, visible.w, visible.h);
    for (const PanelTables::KeyGroup &group : table.groups)
        page.faces.append(ModuleLooks::keyFace(table, group));
    // A panel class with no look gets no labels for the numbers to avoid.
    if (const ModuleLooks::Look *look = ModuleLooks::find(table.className)) {
        for (const ModuleLooks::Label &label : ModuleLooks::labels(table, *look))
            page.labels.append(label.rect);
    }
    return page;
}

QPageSize MappingSheet::defaultPageSize()
{
    // Systems measuring in US units get Letter, all others A4.
    return QPageSize(
        QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

QList<MappingSheet::PrintedPage> MappingSheet::printedPages(const QSizeF &size) const
{
    // The size is taken long side first, so a portrait and a landscape size of one paper share the
    // cache.
    const QSizeF pageSize(std::max(size.width(), size.height()), std::min(size.width(), size.height()));
    // The split depends only on the page size, so it is kept across calls and recomputed only when
    // another size is asked for.
    if (m_printedFor == pageSize)
        return m_printed;
    m_printed.clear();
    for (int index = 0; index < m_pages.size(); ++index) {
        const Layout geometry = panelLayout(index, pageSize);
        const QList<Key> &keys = m_pages.at(index).keys;
        // Each pass starts a printed page at key first; fitLegend shows at least one key, so the
        // loop ends, and a panel with no keys gets no printed page.
        for (int first = 0; first < keys.size();) {
            int size = 0;
            int shown = 0;
            fitLegend(geometry.legendArea, keys, first, &size, &shown);
            m_printed.append({index, first, shown});
            first += shown;
        }
    }
    m_printedFor = pageSize;
    return m_printed;
}

int MappingSheet::pageCount(const QSizeF &pageSize) const
{
    return int(printedPages(pageSize).size());
}

MappingSheet::Layout MappingSheet::layout(int index, const QSizeF &pageSize) const
{
    // Maps a printed page to its panel and key range; an index out of range gives an empty Layout.
    const QList<PrintedPage> printed = printedPages(pageSize);
    if (index < 0 || index >= printed.size())
        return Layout();
    Layout layout = panelLayout(printed.at(index).page, pageSize);
    layout.page = printed.at(index).page;
    layout.firstKey = printed.at(index).firstKey;
    layout.legendKeys = printed.at(index).keyCount;
    int shown = 0;
    // Only the type size is taken from this call; the key count comes from the cached split.
    fitLegend(layout.legendArea, m_pages.at(layout.page).keys, layout.firstKey, &layout.legendFont, &shown);
    return layout;
}

MappingSheet::Layout MappingSheet::panelLayout(int index, const QSizeF &pageSize) const
{
    Layout layout;
    const Page &page = m_pages.at(index);
    // Page sizes arrive in millimetres; times 10 gives the tenths the layout works in.
    const double pageWidth = std::max(pageSize.width(), pageSize.height()) * 10;
    const double pageHeight = std::min(pageSize.width(), pageSize.height()) * 10;
    const double width = std::min(pageWidth, sharedLong) - 2 * margin;
    const double height = std::min(pageHeight, sharedShort) - 2 * margin;
    // Centred on the page: on A4 landscape, 2970 by 2100, the content is 2794 - 240 = 2554 wide
    // and 1860 high, at 208 from the left and 120 from the top.
    layout.content = QRectF((pageWidth - width) / 2, (pageHeight - height) / 2, width, height);
    const QRectF &content = layout.content;
    layout.header = QRectF(content.left(), content.top(), content.width(), headerHeight - 30);
    layout.footer = QRectF(content.left(), content.bottom() - footerHeight + 20, content.width(), footerHeight - 20);
    // The body is what remains below the header and above the footer, less half a gap.
    const QRectF body(content.left(), content.top() + headerHeight, content.width(),
        content.height() - headerHeight - footerHeight - gap / 2);

    // The picture as large as at most half the page allows, with room for numbers
    // beside keys at its edge; a tall picture leaves the legend more width.
    layout.picture = QImage(page.picture);
    layout.crop = cropOf(layout.picture, page);
    // room leaves a badge plus 16 on every side of the picture for numbers beside keys at its
    // edge.
    const double room = badgeSize + 16;
    const double widest = body.width() * 0.52;
    // The crop fits 52% of the body's width and its full height, each less room on both sides, and
    // is never enlarged more than 3 times. Example, leaving room aside: a width of 1328 and a
    // height of 1580 against a 600 by 400 crop give min(2.21, 3.95, 3) = 2.21.
    const double scale
        = std::min({(widest - 2 * room) / layout.crop.width(), (body.height() - 2 * room) / layout.crop.height(), 3.0});
    // The picture column is at least 40% of the body even for a small picture; the legend takes
    // what is left after the gap.
    const double pictureWidth = std::max(layout.crop.width() * scale + 2 * room, body.width() * 0.40);
    layout.pictureArea = QRectF(body.left(), body.top(), pictureWidth, body.height());
    layout.legendArea = QRectF(
        layout.pictureArea.right() + gap, body.top(), body.right() - layout.pictureArea.right() - gap, body.height());
    const QRectF &area = layout.pictureArea;
    // The picture is centred across its column and sits room below the column's top.
    layout.pictureTarget = QRectF(area.left() + (area.width() - layout.crop.width() * scale) / 2, area.top() + room,
        layout.crop.width() * scale, layout.crop.height() * scale);
    const QRectF target = layout.pictureTarget;
    const QRect crop = layout.crop;
    // Maps picture pixels to page units: the offset from the crop's corner, times scale, from the
    // target's corner.
    const auto onPage = [target, crop, scale](const QRectF &r) {
        return QRectF(target.left() + (r.x() - crop.x()) * scale, target.top() + (r.y() - crop.y()) * scale,
            r.width() * scale, r.height() * scale);
    };
    for (const Key &key : page.keys)
        layout.keys.append(onPage(key.region));
    Obstacles obstacles;
    for (const QRectF &face : page.faces)
        obstacles.faces.append(onPage(face));
    for (const QRectF &label : page.labels)
        obstacles.labels.append(onPage(label));
    // Numbers are placed anywhere inside the picture column, not only over the picture, so they
    // can use the room round it.
    const Callouts callouts = placeCallouts(layout.keys, obstacles, area);
    layout.badges = callouts.badges;
    layout.leaders = callouts.leaders;
    return layout;
}

void MappingSheet::paintPage(QPainter &painter, int index, const QSizeF &pageSize) const
{
    // Counting first fills the split cache for this size, which layout then reuses.
    const int count = pageCount(pageSize);
    if (index < 0 || index >= count)
        return;
    const Layout layout = this->layout(index, pageSize);
    const Page &page = m_pages.at(layout.page);
    // A page that starts past the first key continues the panel and says so in its title.
    const QString title = layout.firstKey > 0 ? tr("%1 (continued)").arg(page.title) : page.title;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

    // Header: the panel, the camera and firmware, the file.
    const QRectF &header = layout.header;
    const int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    // The file name takes 38% of the header on the right; the title and camera lines share the
    // rest and are elided to fit.
    const double fileWidth = header.width() * 0.38;
    const double titleWidth = header.width() - fileWidth;
    painter.setPen(ink);
    painter.setFont(font(64, true));
    painter.drawText(QRectF(header.left(), header.top(), titleWidth, 80), textFlags,
        QFontMetricsF(painter.font()).elidedText(title, Qt::ElideRight, titleWidth));
    painter.setFont(font(30));
    painter.setPen(muted);
    const QString camera
        = tr("%1, firmware %2 (preset version %3)").arg(m_header.camera, m_header.firmware).arg(m_header.presetVersion);
    painter.drawText(QRectF(header.left(), header.top() + 95, titleWidth, 40), textFlags,
        QFontMetricsF(painter.font()).elidedText(camera, Qt::ElideRight, titleWidth));
    painter.setPen(ink);
    painter.setFont(font(34, true));
    const int rightFlags = Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine;
    painter.drawText(QRectF(header.right() - fileWidth, header.top() + 10, fileWidth, 50), rightFlags,
        QFontMetricsF(painter.font()).elidedText(m_header.fileName, Qt::ElideMiddle, fileWidth));
    painter.setFont(font(28));
    painter.setPen(m_header.unsavedChanges ? accent : muted);
    painter.drawText(QRectF(header.right() - fileWidth, header.top() + 95, fileWidth, 40), rightFlags,
        m_header.unsavedChanges ? tr("Key mappings with unsaved changes") : tr("Key mappings"));
    painter.setPen(QPen(ink, 5));
    painter.drawLine(header.bottomLeft(), header.bottomRight());

    painter.setFont(font(24));
    painter.setPen(muted);
    painter.drawText(layout.footer, Qt::AlignLeft | Qt::AlignBottom, creator());
    painter.drawText(layout.footer, Qt::AlignRight | Qt::AlignBottom, tr("Page %1 of %2").arg(index + 1).arg(count));

    if (!layout.picture.isNull())
        painter.drawImage(layout.pictureTarget, layout.picture, layout.crop);
    // The picture's scale is recovered from the target's width, for the keys' corner radii.
    const double scale = layout.pictureTarget.width() / layout.crop.width();
    painter.setBrush(Qt::NoBrush);
    for (int k = 0; k < layout.keys.size(); ++k) {
        const QRectF r = layout.keys.at(k).adjusted(-4, -4, 4, 4);
        // A negative radius draws corners of 6; otherwise the key's radius is scaled onto the page
        // and grown by 4, like the outline.
        const double radius = page.keys.at(k).radius < 0 ? 6 : page.keys.at(k).radius * scale + 4;
        // A white halo keeps the outline visible on dark and on red keys.
        painter.setPen(QPen(Qt::white, 12));
        painter.drawRoundedRect(r, radius, radius);
        painter.setPen(QPen(accent, 6));
        painter.drawRoundedRect(r, radius, radius);
    }
    for (int k = 0; k < layout.leaders.size(); ++k) {
        const QLineF &leader = layout.leaders.at(k);
        painter.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(leader);
        painter.setPen(QPen(accent, 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(leader);
        // A leader that crosses other keys ends in a dot on its own.
        if (layout.keys.at(k).contains(leader.p2())) {
            painter.setPen(QPen(Qt::white, 3));
            painter.setBrush(accent);
            painter.drawEllipse(leader.p2(), 9, 9);
            painter.setBrush(Qt::NoBrush);
        }
    }
    // Drawn last, so numbers lie over outlines and leaders; number k + 1 matches the legend's
    // number for key k.
    for (int k = 0; k < layout.badges.size(); ++k)
        drawBadge(painter, layout.badges.at(k), badgeSize, k + 1);

    drawLegend(painter, layout.legendArea, page.keys, layout.firstKey, layout.legendFont, layout.legendKeys);
    painter.restore();
}

bool MappingSheet::writePdf(const QString &path, const QPageSize &pageSize, QString *error) const
{
    // Pages go to OutputFile's temporary path, which is committed only after every page is painted
    // and the file is not empty.
    OutputFile out(path, true);
    if (!out.prepare(error))
        return false;
    {
        // The writer lives only in this scope, so it is gone before the file's size is checked.
        QPdfWriter writer(out.temporaryPath());
        writer.setPageSize(pageSize);
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        // At 600 dpi one tenth of a millimetre is 600 / 254, about 2.36 device units, the scale
        // the painter gets below.
        writer.setResolution(600);
        writer.setCreator(creator());
        writer.setTitle(tr("Key mappings of %1").arg(m_header.fileName));
        QPainter painter;
        if (!painter.begin(&writer)) {
            *error = tr("Cannot write %1.").arg(path);
            return false;
        }
        const double scale = writer.resolution() / 254.0;
        // Paged for the landscape size, the same size paintPage gets, so both use one cached
        // split.
        const int count = pageCount(landscape(pageSize));
        for (int i = 0; i < count; ++i) {
            if (i > 0 && !writer.newPage()) {
                *error = tr("Cannot write %1.").arg(path);
                return false;
            }
            painter.save();
            painter.scale(scale, scale);
            paintPage(painter, i, landscape(pageSize));
            painter.restore();
        }
        if (!painter.end()) {
            *error = tr("Cannot write %1.").arg(path);
            return false;
        }
    }
    // A file of no bytes counts as a failure even when the painter reported none.
    if (QFileInfo(out.temporaryPath()).size() == 0) {
        *error = tr("Cannot write %1.").arg(path);
        return false;
    }
    return out.commit(error);
}

QStringList MappingSheet::pngFileNames(const QString &path, const QPageSize &pageSize) const
{
    const int count = pageCount(landscape(pageSize));
    // One page keeps the name as given; more pages number the stem, so "sheet.png" becomes
    // "sheet-1.png", "sheet-2.png" and so on.
    if (count == 1)
        return {path};
    const QFileInfo info(path);
    QString stem = path;
    // Only a .png suffix, in any case, is removed before numbering; another suffix stays, so
    // "sheet.pdf" gives "sheet.pdf-1.png".
    if (info.suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0)
        stem.chop(info.suffix().size() + 1);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("%1-%2.png").arg(stem).arg(i + 1));
    return names;
}

QStringList MappingSheet::writePngs(
    const QString &path, const QPageSize &pageSize, int dotsPerInch, QString *error) const
{
    const QStringList names = pngFileNames(path, pageSize);
    const QSizeF paper = landscape(pageSize);
    const double scale = dotsPerInch / 254.0;
    for (int i = 0; i < names.size(); ++i) {
        // The paper at the given dpi: A4 landscape at 300 dpi is 2970 × 300 / 254, about 3508, by
        // 2100 × 300 / 254, about 2480 pixels.
        QImage image(qRound(paper.width() * 10 * scale), qRound(paper.height() * 10 * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        // Dots per metre are the dpi divided by 0.0254 metres per inch, so the image carries its
        // print size.
        image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
        {
            // The painter ends with this scope, before the image is saved.
            QPainter painter(&image);
            painter.scale(scale, scale);
            paintPage(painter, i, paper);
        }
        OutputFile out(names.at(i), true);
        // Each page is written and committed on its own; a failure part-way returns an empty list.
        if (!out.prepare(error))
            return {};
        if (!image.save(out.temporaryPath(), "PNG")) {
            *error = tr("Cannot write %1.").arg(names.at(i));
            return {};
        }
        if (!out.commit(error))
            return {};
    }
    return names;
}
