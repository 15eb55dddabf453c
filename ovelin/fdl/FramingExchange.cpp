/*
 * Converts between framing decision lists and the editor's recording formats and guide rectangles,
 * in both directions. On import, formatsOf flattens the catalogue into an indexed list, choices
 * enumerates every decision by index, placement picks a format whose size or aspect matches the
 * canvas or else its effective area, and planImport maps the decision and its protection area onto
 * that format's sensor pixels through a Mapping, collecting notes for the user. On export,
 * exportDocument builds a document with one context and one canvas from a format and guide
 * rectangles, clipping each guide to the format. Area holds canvas pixels as doubles; TRect holds
 * whole sensor pixels.
 */
#include "ovelin/fdl/FramingExchange.h"

#include "ovelin/guide/FormatCatalogue.h"
#include "ovelin/guide/SensorFormats.h"

#include <QCoreApplication>
#include <QStandardItemModel>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace FramingExchange {

namespace {

// Looks texts up under the "FramingExchange" translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("FramingExchange", text);
}

// Lenses are named loosely (1.3 for a 4/3 squeeze), so squeezes this close agree.
constexpr double squeezeTolerance = 0.04;
// Formats whose aspects differ by less than this are one aspect.
constexpr double aspectTolerance = 0.005;

// For example 1.3 and 1.3333 differ by about 0.033 and agree, while 1.5 and 1.3333 do not.
bool sameSqueeze(double a, double b)
{
    return std::fabs(a - b) <= squeezeTolerance;
}

QString squeezeText(double squeeze)
{
    return QString::number(squeeze, 'g', 4);
}

QString formatText(const Format &format)
{
    return QStringLiteral("%1 %2").arg(format.sensor, format.name);
}

// std::round takes halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
int whole(double value)
{
    return int(std::round(value));
}

// A part of a canvas, in canvas pixels.
struct Area {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;
};

Area canvasArea(const Fdl::Canvas &canvas)
{
    return {0, 0, canvas.dimensions.width, canvas.dimensions.height};
}

Area effectiveArea(const Fdl::Canvas &canvas)
{
    return {canvas.effectiveAnchorPoint.x, canvas.effectiveAnchorPoint.y, canvas.effectiveDimensions.width,
        canvas.effectiveDimensions.height};
}

// A rectangle of the list cut to an area; false when nothing of it is left.
bool clipped(const Area &area, const Fdl::Point &anchor, const Fdl::Size &size, Area *out, bool *cut)
{
    // Absorbs floating-point error, so a rectangle that exactly fills the area is neither reported
    // as cut nor as empty.
    constexpr double slack = 1e-6;
    const double left = std::max(anchor.x, area.x);
    const double top = std::max(anchor.y, area.y);
    const double right = std::min(anchor.x + size.width, area.x + area.w);
    const double bottom = std::min(anchor.y + size.height, area.y + area.h);
    *out = {left, top, right - left, bottom - top};
    *cut = out->w < size.width - slack || out->h < size.height - slack;
    // A rectangle wholly outside leaves a zero or negative width or height; *out and *cut are
    // written even then.
    return out->w > slack && out->h > slack;
}

// Only whether the decision reaches into the area; the clipped rectangle is thrown away.
bool overlaps(const Area &area, const Fdl::FramingDecision &decision)
{
    Area unused;
    bool cut = false;
    return clipped(area, decision.anchorPoint, decision.dimensions, &unused, &cut);
}

// Whether a format shows an area whole: the same size, or the same aspect.
bool showsWhole(const Format &format, double width, double height)
{
    // Formats with no size never match, which also keeps the aspect division below from dividing
    // by zero.
    if (format.rect.w <= 0 || format.rect.h <= 0)
        return false;
    const bool exact = format.rect.w == width && format.rect.h == height;
    // Compares aspects as a ratio of ratios: a 1920 x 1080 format against a 3840 x 2160 area gives
    // 0 and shows it whole; 2048 x 1080 against 1920 x 1080 gives about 0.067, beyond the
    // tolerance.
    return exact || std::fabs((format.rect.w / double(format.rect.h)) / (width / height) - 1.0) <= aspectTolerance;
}

// The best format for an area of this size; -1 when none shows it whole.
int matchArea(const QList<Format> &formats, double width, double height, double squeeze, int currentFormat,
    const QString &currentSensor)
{
    int best = -1;
    // Only read after best has been set, so its default value never decides anything.
    std::tuple<bool, double, bool, bool, bool> bestRank;
    for (int i = 0; i < formats.size(); ++i) {
        const Format &f = formats[i];
        if (!showsWhole(f, width, height))
            continue;
        const bool exact = f.rect.w == width && f.rect.h == height;
        // Smaller is better, field by field.
        const auto rank = std::make_tuple(!exact, std::fabs(std::log(f.rect.w / width)),
            !sameSqueeze(f.squeeze, squeeze), i != currentFormat, f.sensor != currentSensor);
        // Tuples compare field by field: an exact size first, then the nearest size on a log scale
        // (twice and half as large are equally far), then a matching squeeze, then staying on the
        // current format, then on the current sensor. Only a strictly smaller rank replaces, so
        // ties keep the lower index.
        if (best < 0 || rank < bestRank) {
            best = i;
            bestRank = rank;
        }
    }
    return best;
}

// How a format the user chose shows the canvas: as a matching one would when it
// has the canvas's or the effective area's aspect, else the area fitted into it.
Fit fitOfChosen(const Format &format, const Fdl::Canvas &canvas, const Fdl::FramingDecision &decision)
{
    // The canvas is tried before the effective area, so a format matching the whole canvas wins.
    if (showsWhole(format, canvas.dimensions.width, canvas.dimensions.height))
        return Fit::Canvas;
    // The effective area counts only when the decision reaches into it, as in placement().
    if (canvas.hasEffective && overlaps(effectiveArea(canvas), decision)
        && showsWhole(format, canvas.effectiveDimensions.width, canvas.effectiveDimensions.height))
        return Fit::EffectiveArea;
    return Fit::Chosen;
}

// From canvas pixels to sensor pixels of a format.
struct Mapping {
    Area area; // what the format shows
    bool effective = false;
    double sx = 1;
    double sy = 1;
    double ox = 0; // where the area starts in the format
    double oy = 0;
};

Mapping mappingOf(Fit fit, const Fdl::Canvas &canvas, const Fdl::FramingDecision &decision, const Format &format)
{
    Mapping m;
    // For a chosen format the effective area is used whenever the decision reaches into it, the
    // same rule placement() follows for matching.
    m.effective = fit == Fit::EffectiveArea
        || (fit == Fit::Chosen && canvas.hasEffective && overlaps(effectiveArea(canvas), decision));
    m.area = m.effective ? effectiveArea(canvas) : canvasArea(canvas);
    if (fit == Fit::Chosen) {
        // Sensor pixels keep their proportions, as they do when a format matches.
        const double s = std::min(format.rect.w / m.area.w, format.rect.h / m.area.h);
        m.sx = m.sy = s;
        m.ox = (format.rect.w - m.area.w * s) / 2;
        m.oy = (format.rect.h - m.area.h * s) / 2;
    } else {
        // Here the aspects agree only within the tolerance, so sx and sy may differ slightly; 3840
        // x 2160 onto 1920 x 1080 gives 0.5 for both.
        m.sx = format.rect.w / m.area.w;
        m.sy = format.rect.h / m.area.h;
    }
    return m;
}

// One side of a decision in whole pixels, kept on the format: a rounded-up half
// at both ends may not push it past the edge.
void placeSide(double start, double length, double scale, double offset, int formatLength, int *begin, int *size)
{
    *size = std::clamp(whole(length * scale), 1, formatLength);
    *begin = std::clamp(whole(start * scale + offset), 0, formatLength - *size);
}

// A rectangle of the list on the format, cut to the area the format shows; false
// when it lies outside that area.
bool place(
    const Fdl::Point &anchor, const Fdl::Size &size, const Format &format, const Mapping &m, TRect *rect, bool *cut)
{
    Area part;
    // When false, *rect is left as it was; *cut has been set by clipped().
    if (!clipped(m.area, anchor, size, &part, cut))
        return false;
    TRect r {0, 0, 0, 0};
    // Measured from the start of the shown area, because the mapping's offsets count from where
    // that area begins in the format.
    placeSide(part.x - m.area.x, part.w, m.sx, m.ox, format.rect.w, &r.x, &r.w);
    placeSide(part.y - m.area.y, part.h, m.sy, m.oy, format.rect.h, &r.y, &r.h);
    // Moves the result from format-relative to sensor coordinates.
    r.x += format.rect.x;
    r.y += format.rect.y;
    *rect = r;
    return true;
}

QString number(double value)
{
    // Ten significant digits print sizes such as 4096 or 1920.5 without exponent or trailing
    // zeros.
    return QString::number(value, 'g', 10);
}

TRect intersected(const TRect &a, const TRect &b)
{
    // Sums are taken in 64 bits so x + w cannot overflow int.
    const qint64 left = std::max<qint64>(a.x, b.x);
    const qint64 top = std::max<qint64>(a.y, b.y);
    const qint64 right = std::min<qint64>(qint64(a.x) + a.w, qint64(b.x) + b.w);
    const qint64 bottom = std::min<qint64>(qint64(a.y) + a.h, qint64(b.y) + b.h);
    // No overlap yields an all-zero rectangle; callers test for positive width and height.
    if (right <= left || bottom <= top)
        return TRect {0, 0, 0, 0};
    return TRect {int(left), int(top), int(right - left), int(bottom - top)};
}

bool contains(const TRect &outer, const TRect &inner)
{
    // Shared edges count as contained.
    return inner.x >= outer.x && inner.y >= outer.y && qint64(inner.x) + inner.w <= qint64(outer.x) + outer.w
        && qint64(inner.y) + inner.h <= qint64(outer.y) + outer.h;
}

bool sameRect(const TRect &a, const TRect &b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

} // namespace

QList<Format> formatsOf(const FormatCatalogue &catalogue)
{
    // Indices into this list follow the catalogue's sensor and format order; placements and plans
    // refer to formats by these indices.
    QList<Format> list;
    QStandardItemModel *sensors = catalogue.sensorModel();
    QStringList seen;
    for (int row = 0; row < sensors->rowCount(); ++row) {
        const QString sensor = sensors->item(row)->text();
        const SensorFormats *formats = catalogue.formats(sensor);
        // A sensor named twice has one set of formats (the later block).
        if (!formats || seen.contains(sensor))
            continue;
        seen << sensor;
        const QStandardItemModel *model = formats->model();
        for (int f = 0; f < model->rowCount(); ++f) {
            const QStandardItem *item = model->item(f);
            list.append({sensor, item->text(), QtUtil::tRectFromQRect(item->data(SensorFormats::RectRole).toRect()),
                item->data(SensorFormats::SqueezeRole).toFloat()});
        }
    }
    return list;
}

QList<Choice> choices(const Fdl::Document &document)
{
    // Each context, canvas and decision index triple in document order; callers use it to check a
    // Choice before indexing with at().
    QList<Choice> result;
    for (int i = 0; i < document.contexts.size(); ++i)
        for (int j = 0; j < document.contexts[i].canvases.size(); ++j)
            for (int k = 0; k < document.contexts[i].canvases[j].framingDecisions.size(); ++k)
                result.append(Choice {i, j, k});
    return result;
}

int matchFormat(
    const QList<Format> &formats, const Fdl::Canvas &canvas, int currentFormat, const QString &currentSensor)
{
    // Only the canvas's full dimensions are matched here; the effective area is placement()'s
    // second try.
    return matchArea(formats, canvas.dimensions.width, canvas.dimensions.height, canvas.anamorphicSqueeze,
        currentFormat, currentSensor);
}

Placement placement(const QList<Format> &formats, const Fdl::Canvas &canvas, const Fdl::FramingDecision &decision,
    int currentFormat, const QString &currentSensor)
{
    // Order: the canvas first, then its effective area, else format -1 with Fit::Chosen, leaving
    // the choice to the user.
    const int index = matchFormat(formats, canvas, currentFormat, currentSensor);
    if (index >= 0)
        return {index, Fit::Canvas};
    // Post tools describe an open-gate canvas around the recorded picture; the
    // effective area is that picture.
    if (canvas.hasEffective && overlaps(effectiveArea(canvas), decision)) {
        // The effective area is still matched with the canvas's squeeze.
        const int effective = matchArea(formats, canvas.effectiveDimensions.width, canvas.effectiveDimensions.height,
            canvas.anamorphicSqueeze, currentFormat, currentSensor);
        if (effective >= 0)
            return {effective, Fit::EffectiveArea};
    }
    return {-1, Fit::Chosen};
}

Placement placement(const Fdl::Document &document, const Choice &choice, const QList<Format> &formats,
    int currentFormat, const QString &currentSensor)
{
    // Guards the at() calls below; an unknown choice gets a default-constructed Placement.
    if (!choices(document).contains(choice))
        return {};
    const Fdl::Canvas &canvas = document.contexts.at(choice.context).canvases.at(choice.canvas);
    return placement(formats, canvas, canvas.framingDecisions.at(choice.decision), currentFormat, currentSensor);
}

QList<int> candidates(const QList<Format> &formats, const Fdl::Canvas &canvas)
{
    // Unlike placement(), the effective area is used whenever the canvas has one, whether or not
    // any decision reaches into it.
    const Area area = canvas.hasEffective ? effectiveArea(canvas) : canvasArea(canvas);
    // Nearest aspect, then the canvas's squeeze, then the nearest size.
    QList<std::tuple<double, bool, double, int>> ranked;
    for (int i = 0; i < formats.size(); ++i) {
        const Format &f = formats[i];
        if (f.rect.w <= 0 || f.rect.h <= 0)
            continue;
        const double aspect = std::fabs(std::log((f.rect.w / double(f.rect.h)) / (area.w / area.h)));
        // Aspect distance is rounded to 1e-4 log units so nearly equal aspects tie and are then
        // ordered by squeeze and size; the index last keeps equal entries in catalogue order.
        ranked.append({std::round(aspect * 1e4), !sameSqueeze(f.squeeze, canvas.anamorphicSqueeze),
            std::fabs(std::log(f.rect.w / area.w)), i});
    }
    std::stable_sort(ranked.begin(), ranked.end());
    QList<int> result;
    for (const auto &entry : std::as_const(ranked))
        result.append(std::get<3>(entry));
    return result;
}

QString candidateText(const Format &format)
{
    // The desqueezed picture aspect: 2880 x 2160 with a squeeze of 2 gives 5760 / 2160, shown as
    // "2.67:1"; a zero height shows 0.
    const double ratio = format.rect.h > 0 ? format.rect.w * double(format.squeeze) / format.rect.h : 0;
    return tr("%1, %2:1").arg(formatText(format), QString::number(ratio, 'f', 2));
}

bool planImport(const Fdl::Document &document, const Choice &choice, const QList<Format> &formats, int currentFormat,
    const QString &currentSensor, ImportPlan *plan, QString *error, int chosenFormat)
{
    if (!choices(document).contains(choice)) {
        *error = tr("The list has no such framing decision. Nothing was applied.");
        return false;
    }
    const Fdl::Canvas &canvas = document.contexts.at(choice.context).canvases.at(choice.canvas);
    const Fdl::FramingDecision &decision = canvas.framingDecisions.at(choice.decision);
    // A chosenFormat within range overrides matching; any other value, such as a negative one,
    // falls back to placement().
    Placement where;
    if (chosenFormat >= 0 && chosenFormat < formats.size())
        where = {chosenFormat, fitOfChosen(formats[chosenFormat], canvas, decision)};
    else
        where = placement(formats, canvas, decision, currentFormat, currentSensor);
    // The error names the canvas size and, when present, the effective size that were tried; *plan
    // is left untouched on every failure.
    if (where.needsChoice()) {
        *error = canvas.hasEffective
            ? tr("No recording format has the size or the aspect of the canvas (%1 x %2) or of its effective area "
                 "(%3 x %4). Choose the format by hand. Nothing was applied.")
                  .arg(number(canvas.dimensions.width), number(canvas.dimensions.height),
                      number(canvas.effectiveDimensions.width), number(canvas.effectiveDimensions.height))
            : tr("No recording format has the size or the aspect of the canvas (%1 x %2). Choose the format by hand. "
                 "Nothing was applied.")
                  .arg(number(canvas.dimensions.width), number(canvas.dimensions.height));
        return false;
    }
    const Format &format = formats[where.format];
    const Mapping m = mappingOf(where.fit, canvas, decision, format);
    ImportPlan result;
    result.format = where.format;
    result.fit = where.fit;
    bool cut = false;
    // placement() only takes an area the decision reaches into.
    place(decision.anchorPoint, decision.dimensions, format, m, &result.frame, &cut);
    if (cut)
        result.notes << tr("The framing decision reaches outside the effective area of the canvas; it was cut to it.");
    if (decision.hasProtection) {
        // The protection area uses the same mapping as the frame; cut is reused for its own
        // result.
        result.hasAction
            = place(decision.protectionAnchorPoint, decision.protectionDimensions, format, m, &result.action, &cut);
        if (!result.hasAction)
            result.notes << tr("The protection area lies outside the effective area of the canvas and was left out.");
        else if (cut)
            result.notes << tr("The protection area reaches outside the effective area of the canvas; it was cut to "
                               "it.");
    }

    // Notes are prepended below so that how the area is shown comes first, ahead of any cut or
    // squeeze notes.
    const QString areaText = m.effective
        ? tr("The effective area of the canvas, %1 x %2 at (%3, %4),")
              .arg(number(m.area.w), number(m.area.h), number(m.area.x), number(m.area.y))
        : tr("The canvas, %1 x %2,").arg(number(m.area.w), number(m.area.h));
    // An exact comparison: any scale other than 1 counts as scaled.
    const bool scaled = m.sx != 1 || m.sy != 1;
    if (where.fit == Fit::Chosen)
        result.notes.prepend(tr("%1 is fitted into %2, centred, its aspect kept.").arg(areaText, formatText(format)));
    else if (where.fit == Fit::EffectiveArea)
        result.notes.prepend((scaled ? tr("%1 is shown as %2; the framing is scaled to it.") : tr("%1 is shown as %2."))
                                 .arg(areaText, formatText(format)));
    else if (scaled)
        result.notes.prepend(tr("No recording format is %1 x %2 pixels. The closest one of the same aspect, %3, is "
                                "used and the framing is scaled to it.")
                                 .arg(canvas.dimensions.width)
                                 .arg(canvas.dimensions.height)
                                 .arg(formatText(format)));
    else if (where.format != currentFormat)
        result.notes.prepend(tr("The preview now shows %1, the format of the canvas.").arg(formatText(format)));
    // Appended last, after the notes on cutting.
    if (!sameSqueeze(format.squeeze, canvas.anamorphicSqueeze))
        result.notes << tr("The canvas has an anamorphic squeeze of %1, but %2 has %3. The guides keep their sizes "
                           "in sensor pixels; check the lens and the format.")
                            .arg(
                                squeezeText(canvas.anamorphicSqueeze), formatText(format), squeezeText(format.squeeze));
    *plan = result;
    return true;
}

QSize aspectRatio(int width, int height, float squeeze)
{
    // The squeeze as a small fraction: 4/3 is stored as 1.3333334.
    qint64 numerator = 1;
    qint64 denominator = 1;
    // Looks for the smallest denominator up to 100 at which the squeeze is nearly whole: 1.3333334
    // times 3 is 4.0000002, within 3e-4, giving 4/3; if none is found the squeeze counts as 1/1.
    for (qint64 d = 1; d <= 100; ++d) {
        const double n = double(squeeze) * double(d);
        if (std::fabs(n - std::round(n)) < 1e-4 * double(d)) {
            numerator = qint64(std::round(n));
            denominator = d;
            break;
        }
    }
    // 1440 x 1080 with a 4/3 squeeze gives 5760 x 3240; the gcd, 360, reduces it to 16 x 9.
    qint64 w = qint64(width) * numerator;
    qint64 h = qint64(height) * denominator;
    const qint64 divisor = std::gcd(w, h);
    if (divisor > 0) {
        w /= divisor;
        h /= divisor;
    }
    // Zero or negative sizes are returned without naming a ratio.
    if (w <= 0 || h <= 0)
        return QSize(int(w), int(h));
    // Whole pixels rarely meet the intended ratio exactly (a 16:9 guide of 637 x 358):
    // the intent gets the ratio a frame is named by, a small fraction or two decimals
    // to one (2.39:1), where one lies within 0.1 %.
    const double ratio = double(w) / double(h);
    const auto near
        = [ratio](qint64 p, qint64 q) { return p > 0 && std::fabs(double(p) / double(q) - ratio) <= 1e-3 * ratio; };
    // For 637 x 358 the ratio is about 1.7793; q = 9 gives p = 16, and 16/9 lies within 0.1 %, so
    // the intent becomes 16:9.
    for (qint64 q = 1; q <= 10; ++q) {
        const qint64 p = std::llround(ratio * double(q));
        if (near(p, q))
            return QSize(int(p), int(q));
    }
    // Two decimals to one, reduced: 2.39 gives 239/100, 1.85 gives 37/20.
    const qint64 hundredths = std::llround(ratio * 100.0);
    if (near(hundredths, 100)) {
        const qint64 common = std::gcd(hundredths, qint64(100));
        return QSize(int(hundredths / common), int(100 / common));
    }
    return QSize(int(w), int(h));
}

Fdl::Document exportDocument(const Format &format, const QList<GuideRect> &guides, const QString &creator,
    const QString &contextLabel, QStringList *notes)
{
    Fdl::Document d;
    d.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    d.versionMajor = 2;
    d.versionMinor = 0;
    d.fdlCreator = creator;

    Fdl::Canvas canvas;
    QString shortName = format.name;
    // Drops a trailing " (...)" part of the format name, found from its last " (" when that is not
    // at the very start.
    const int sizePart = shortName.lastIndexOf(QLatin1String(" ("));
    if (sizePart > 0)
        shortName.truncate(sizePart);
    canvas.id = Fdl::makeId(QStringLiteral("%1 %2").arg(format.sensor, shortName), QStringLiteral("canvas"));
    // The canvas names itself as its source canvas.
    canvas.sourceCanvasId = canvas.id;
    canvas.label = formatText(format);
    canvas.dimensions = {double(format.rect.w), double(format.rect.h)};
    // The whole canvas is declared its effective area.
    canvas.hasEffective = true;
    canvas.effectiveDimensions = canvas.dimensions;
    canvas.effectiveAnchorPoint = {0, 0};
    // Rounded to four decimals, so a float 1.3333334 is written as 1.3333.
    canvas.anamorphicSqueeze = std::round(double(format.squeeze) * 10000.0) / 10000.0;

    QList<TRect> placed;
    QList<bool> present;
    for (const GuideRect &guide : guides) {
        // Hidden guides get an empty rectangle and are left out without a note.
        const TRect r = guide.shown ? intersected(guide.rect, format.rect) : TRect {0, 0, 0, 0};
        const bool usable = r.w > 0 && r.h > 0;
        if (guide.shown && !usable)
            notes->append(tr("The %1 lies outside the recording format and was left out.").arg(guide.title));
        else if (usable && !sameRect(r, guide.rect))
            notes->append(
                tr("The %1 reaches outside the recording format; it was cut to the format.").arg(guide.title));
        // placed and present stay aligned with guides by index, which the second loop and the
        // protection check on index 1 rely on.
        placed.append(r);
        present.append(usable);
    }

    for (int i = 0; i < guides.size(); ++i) {
        if (!present[i])
            continue;
        const TRect &r = placed[i];
        Fdl::FramingIntent intent;
        // Untitled guides fall back to an identifier built from their index.
        intent.id = Fdl::makeId(guides[i].title, QStringLiteral("guide_%1").arg(i));
        intent.label = guides[i].title;
        // The aspect is taken from the clipped size, with the format's squeeze.
        const QSize ratio = aspectRatio(r.w, r.h, format.squeeze);
        intent.aspectWidth = ratio.width();
        intent.aspectHeight = ratio.height();

        Fdl::FramingDecision fd;
        // The format's decision rule: canvas id and intent id joined by a hyphen.
        fd.id = QStringLiteral("%1-%2").arg(canvas.id, intent.id);
        fd.label = guides[i].title;
        fd.framingIntentId = intent.id;
        fd.dimensions = {double(r.w), double(r.h)};
        // Anchors are made relative to the format's origin, which is the canvas's top left corner.
        fd.anchorPoint = {double(r.x - format.rect.x), double(r.y - format.rect.y)};
        // The action guide is the frame's protection area when it encloses it.
        if (i == 0 && guides.size() > 1 && present[1] && contains(placed[1], r)) {
            const TRect &a = placed[1];
            fd.hasProtection = true;
            fd.protectionDimensions = {double(a.w), double(a.h)};
            fd.protectionAnchorPoint = {double(a.x - format.rect.x), double(a.y - format.rect.y)};
            intent.hasProtection = true;
            // The share of the protection width outside the frame: a 1800 wide frame in a 2000
            // wide action area gives 0.1.
            intent.protection = std::round((1.0 - double(r.w) / double(a.w)) * 10000.0) / 10000.0;
        }
        d.framingIntents.append(intent);
        canvas.framingDecisions.append(fd);
    }
    if (!d.framingIntents.isEmpty())
        d.defaultFramingIntent = d.framingIntents.first().id;

    Fdl::Context context;
    context.label = contextLabel;
    context.contextCreator = creator;
    context.canvases.append(canvas);
    d.contexts.append(context);
    return d;
}

} // namespace FramingExchange
