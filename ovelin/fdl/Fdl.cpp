/*
 * Reads a framing decision list from JSON into a Document and writes one back out. parse and
 * readFile hand the top-level object to Reader, which goes through version, intents, contexts,
 * canvases and decisions in turn. It checks kinds, number ranges, positive sizes and that every
 * rectangle lies on its canvas, and stops at the first fault, naming the field's path, such as
 * contexts[0].canvases[1].dimensions.width. The caller's Document is only replaced when the whole
 * list has read. write builds JSON from the same structures, and isValidId, isValidDecisionId and
 * makeId check and make the identifiers.
 */
#include "ovelin/fdl/Fdl.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Fdl {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Fdl", text);
}

// Walks the JSON tree and stops at the first fault, naming the field it is in.
class Reader {
public:
    // Holds the first fault only; it stays empty while everything reads.
    QString error;

    // Keeps only the first message and always returns false, so a check can end with return
    // fail(...).
    bool fail(const QString &path, const QString &what)
    {
        if (error.isEmpty())
            error = tr("%1: %2").arg(path, what);
        return false;
    }

    bool missing(const QString &path) { return fail(path, tr("this required field is missing.")); }

    // The field is required: an absent key is reported as missing, and any other kind as the wrong
    // type.
    bool object(const QJsonObject &parent, const QString &key, const QString &path, QJsonObject *out)
    {
        const QJsonValue value = parent.value(key);
        if (value.isUndefined())
            return missing(path);
        if (!value.isObject())
            return fail(path, tr("an object is expected."));
        *out = value.toObject();
        return true;
    }

    // An optional array; absent reads as empty.
    bool array(const QJsonObject &parent, const QString &key, const QString &path, QJsonArray *out)
    {
        const QJsonValue value = parent.value(key);
        // An explicit null reads as empty too, like an absent key.
        if (value.isUndefined() || value.isNull()) {
            *out = QJsonArray();
            return true;
        }
        if (!value.isArray())
            return fail(path, tr("a list is expected."));
        *out = value.toArray();
        return true;
    }

    bool number(const QJsonObject &parent, const QString &key, const QString &path, double *out)
    {
        const QJsonValue value = parent.value(key);
        if (value.isUndefined())
            return missing(path);
        // isDouble holds for every JSON number, whole or not.
        if (!value.isDouble())
            return fail(path, tr("a number is expected."));
        const double n = value.toDouble();
        // Refuses non-finite values and any magnitude above maximumPixels. Negative values within
        // that bound pass here; size and inside refuse those that matter.
        if (!std::isfinite(n) || std::fabs(n) > maximumPixels)
            return fail(path, tr("%1 is out of range (at most %2).").arg(n).arg(maximumPixels));
        *out = n;
        return true;
    }

    bool size(const QJsonObject &parent, const QString &key, const QString &path, bool wholePixels, Size *out)
    {
        QJsonObject o;
        if (!object(parent, key, path, &o))
            return false;
        Size s;
        if (!number(o, QStringLiteral("width"), path + QStringLiteral(".width"), &s.width)
            || !number(o, QStringLiteral("height"), path + QStringLiteral(".height"), &s.height))
            return false;
        // Zero and negative sides are refused. wholePixels, which only canvas dimensions use, also
        // refuses a side such as 1920.5.
        if (s.width <= 0 || s.height <= 0)
            return fail(path, tr("width and height must be greater than zero (%1 x %2).").arg(s.width).arg(s.height));
        if (wholePixels && (s.width != std::floor(s.width) || s.height != std::floor(s.height)))
            return fail(path, tr("width and height must be whole pixels (%1 x %2).").arg(s.width).arg(s.height));
        *out = s;
        return true;
    }

    bool point(const QJsonObject &parent, const QString &key, const QString &path, Point *out)
    {
        QJsonObject o;
        if (!object(parent, key, path, &o))
            return false;
        Point p;
        if (!number(o, QStringLiteral("x"), path + QStringLiteral(".x"), &p.x)
            || !number(o, QStringLiteral("y"), path + QStringLiteral(".y"), &p.y))
            return false;
        *out = p;
        return true;
    }

    // A rectangle must lie on its canvas; a hair of slack for fractional edges.
    bool inside(const Size &size, const Point &anchor, const Size &canvas, const QString &path, const QString &what)
    {
        // For example, on a 4096 x 2160 canvas, a 4096 x 1716 decision at (0, 222) passes, since
        // 222 + 1716 = 1938 ≤ 2160. The same decision at (0, 500) reaches 2216 and fails.
        constexpr double slack = 1e-6;
        if (size.width > canvas.width + slack || size.height > canvas.height + slack)
            return fail(path,
                tr("the %1 (%2 x %3) is larger than its canvas (%4 x %5).")
                    .arg(what)
                    .arg(size.width)
                    .arg(size.height)
                    .arg(canvas.width)
                    .arg(canvas.height));
        if (anchor.x < -slack || anchor.y < -slack || anchor.x + size.width > canvas.width + slack
            || anchor.y + size.height > canvas.height + slack)
            return fail(path,
                tr("the %1 (%2 x %3 at %4, %5) reaches outside its canvas (%6 x %7).")
                    .arg(what)
                    .arg(size.width)
                    .arg(size.height)
                    .arg(anchor.x)
                    .arg(anchor.y)
                    .arg(canvas.width)
                    .arg(canvas.height));
        return true;
    }

    // A missing value, or one that is not a string, reads as an empty string.
    static QString text(const QJsonObject &o, const QString &key) { return o.value(key).toString(); }

    bool version(const QJsonObject &root, Document *d)
    {
        QJsonObject v;
        if (!object(root, QStringLiteral("version"), QStringLiteral("version"), &v))
            return false;
        const QJsonValue major = v.value(QStringLiteral("major"));
        const QJsonValue minor = v.value(QStringLiteral("minor"));
        // A missing or fractional major fails here with the same message.
        if (!major.isDouble() || major.toDouble() != std::floor(major.toDouble()))
            return fail(QStringLiteral("version.major"), tr("a whole number is expected."));
        if (!minor.isUndefined() && (!minor.isDouble() || minor.toDouble() != std::floor(minor.toDouble())))
            return fail(QStringLiteral("version.minor"), tr("a whole number is expected."));
        const double majorNumber = major.toDouble();
        // 1.x lists carry the same fields the guides need.
        if (majorNumber != 1 && majorNumber != 2)
            return fail(QStringLiteral("version"),
                tr("version %1 is not supported; versions 1.x and 2.x are.").arg(majorNumber));
        d->versionMajor = int(majorNumber);
        // A missing minor reads as 0. Clamping to 0 through 1000 before the conversion to int
        // keeps a huge value from overflowing.
        d->versionMinor = int(std::clamp(minor.toDouble(), 0.0, 1000.0));
        return true;
    }

    void intents(const QJsonObject &root, Document *d)
    {
        // Intents only name things for the user; a malformed one is skipped.
        for (const QJsonValue &value : root.value(QStringLiteral("framing_intents")).toArray()) {
            const QJsonObject o = value.toObject();
            FramingIntent intent;
            intent.id = text(o, QStringLiteral("id"));
            intent.label = text(o, QStringLiteral("label"));
            const QJsonObject ratio = o.value(QStringLiteral("aspect_ratio")).toObject();
            intent.aspectWidth = ratio.value(QStringLiteral("width")).toInt();
            intent.aspectHeight = ratio.value(QStringLiteral("height")).toInt();
            const QJsonValue protection = o.value(QStringLiteral("protection"));
            // Protection is only kept when it is a finite number; anything else reads as no
            // protection.
            intent.hasProtection = protection.isDouble() && std::isfinite(protection.toDouble());
            intent.protection = intent.hasProtection ? protection.toDouble() : 0;
            if (!intent.id.isEmpty())
                d->framingIntents.append(intent);
        }
    }

    bool decision(const QJsonValue &value, const QString &path, const Canvas &canvas, FramingDecision *out)
    {
        if (!value.isObject())
            return fail(path, tr("an object is expected."));
        const QJsonObject o = value.toObject();
        FramingDecision fd;
        fd.id = text(o, QStringLiteral("id"));
        fd.label = text(o, QStringLiteral("label"));
        fd.framingIntentId = text(o, QStringLiteral("framing_intent_id"));
        // Decision rectangles may be fractional, but they must lie on the canvas they belong to.
        if (!size(o, QStringLiteral("dimensions"), path + QStringLiteral(".dimensions"), false, &fd.dimensions)
            || !point(o, QStringLiteral("anchor_point"), path + QStringLiteral(".anchor_point"), &fd.anchorPoint)
            || !inside(fd.dimensions, fd.anchorPoint, canvas.dimensions, path, tr("framing decision")))
            return false;
        const bool hasDimensions = o.contains(QStringLiteral("protection_dimensions"));
        const bool hasAnchor = o.contains(QStringLiteral("protection_anchor_point"));
        // Protection comes as a pair. For example, protection_dimensions without
        // protection_anchor_point is reported as path.protection_anchor_point missing.
        if (hasDimensions != hasAnchor)
            return missing(path
                + (hasDimensions ? QStringLiteral(".protection_anchor_point")
                                 : QStringLiteral(".protection_dimensions")));
        if (hasDimensions) {
            fd.hasProtection = true;
            if (!size(o, QStringLiteral("protection_dimensions"), path + QStringLiteral(".protection_dimensions"),
                    false, &fd.protectionDimensions)
                || !point(o, QStringLiteral("protection_anchor_point"),
                    path + QStringLiteral(".protection_anchor_point"), &fd.protectionAnchorPoint)
                || !inside(
                    fd.protectionDimensions, fd.protectionAnchorPoint, canvas.dimensions, path, tr("protection area")))
                return false;
        }
        *out = fd;
        return true;
    }

    // *decisions is one counter shared by all canvases of the document.
    bool canvas(const QJsonValue &value, const QString &path, Canvas *out, int *decisions)
    {
        if (!value.isObject())
            return fail(path, tr("an object is expected."));
        const QJsonObject o = value.toObject();
        Canvas c;
        c.id = text(o, QStringLiteral("id"));
        c.label = text(o, QStringLiteral("label"));
        c.sourceCanvasId = text(o, QStringLiteral("source_canvas_id"));
        if (!size(o, QStringLiteral("dimensions"), path + QStringLiteral(".dimensions"), true, &c.dimensions))
            return false;
        const QJsonValue squeeze = o.value(QStringLiteral("anamorphic_squeeze"));
        if (!squeeze.isUndefined()) {
            // Zero, negative and values above maximumSqueeze are refused; when the key is absent,
            // the Canvas default stays.
            if (!squeeze.isDouble() || !(squeeze.toDouble() > 0) || squeeze.toDouble() > maximumSqueeze)
                return fail(path + QStringLiteral(".anamorphic_squeeze"),
                    tr("a number above 0 and at most %1 is expected.").arg(maximumSqueeze));
            c.anamorphicSqueeze = squeeze.toDouble();
        }
        // The effective area is where the picture lies when no format has the
        // canvas's size, so it is read as strictly as the decisions.
        if (o.contains(QStringLiteral("effective_dimensions"))) {
            c.hasEffective = true;
            if (!size(o, QStringLiteral("effective_dimensions"), path + QStringLiteral(".effective_dimensions"), false,
                    &c.effectiveDimensions)
                || !point(o, QStringLiteral("effective_anchor_point"), path + QStringLiteral(".effective_anchor_point"),
                    &c.effectiveAnchorPoint)
                || !inside(c.effectiveDimensions, c.effectiveAnchorPoint, c.dimensions, path, tr("effective area")))
                return false;
        }

        QJsonArray list;
        const QString listPath = path + QStringLiteral(".framing_decisions");
        if (!array(o, QStringLiteral("framing_decisions"), listPath, &list))
            return false;
        for (int i = 0; i < list.size(); ++i) {
            // Because the counter spans the whole document, the limit holds for all canvases
            // together: the (maximumDecisions + 1)th decision anywhere fails.
            if (++*decisions > maximumDecisions)
                return fail(listPath, tr("more than %1 framing decisions.").arg(maximumDecisions));
            FramingDecision fd;
            // Gives each decision its own path, such as
            // contexts[0].canvases[0].framing_decisions[2].
            if (!decision(list.at(i), QStringLiteral("%1[%2]").arg(listPath).arg(i), c, &fd))
                return false;
            c.framingDecisions.append(fd);
        }
        *out = c;
        return true;
    }

    bool document(const QJsonObject &root, Document *d)
    {
        if (!version(root, d))
            return false;
        d->uuid = text(root, QStringLiteral("uuid"));
        d->fdlCreator = text(root, QStringLiteral("fdl_creator"));
        d->defaultFramingIntent = text(root, QStringLiteral("default_framing_intent"));
        intents(root, d);

        QJsonArray contexts;
        // Absent contexts read as empty and end in the no-decision fault below.
        if (!array(root, QStringLiteral("contexts"), QStringLiteral("contexts"), &contexts))
            return false;
        int decisions = 0;
        for (int i = 0; i < contexts.size(); ++i) {
            const QString path = QStringLiteral("contexts[%1]").arg(i);
            if (!contexts.at(i).isObject())
                return fail(path, tr("an object is expected."));
            const QJsonObject o = contexts.at(i).toObject();
            Context context;
            context.label = text(o, QStringLiteral("label"));
            context.contextCreator = text(o, QStringLiteral("context_creator"));
            QJsonArray canvases;
            if (!array(o, QStringLiteral("canvases"), path + QStringLiteral(".canvases"), &canvases))
                return false;
            for (int j = 0; j < canvases.size(); ++j) {
                Canvas c;
                if (!canvas(canvases.at(j), QStringLiteral("%1.canvases[%2]").arg(path).arg(j), &c, &decisions))
                    return false;
                context.canvases.append(c);
            }
            d->contexts.append(context);
        }
        // This also catches a list whose canvases are all empty.
        if (decisions == 0)
            return fail(QStringLiteral("contexts"), tr("the list holds no framing decision."));
        return true;
    }
};

QJsonObject sizeObject(const Size &s)
{
    return QJsonObject {{QStringLiteral("width"), s.width}, {QStringLiteral("height"), s.height}};
}

QJsonObject pointObject(const Point &p)
{
    return QJsonObject {{QStringLiteral("x"), p.x}, {QStringLiteral("y"), p.y}};
}

// Leaves empty strings out, so optional texts that were never set do not appear in the file.
void putText(QJsonObject &o, const QString &key, const QString &value)
{
    if (!value.isEmpty())
        o.insert(key, value);
}

} // namespace

int Document::decisionCount() const
{
    int count = 0;
    for (const Context &context : contexts)
        for (const Canvas &canvas : context.canvases)
            count += int(canvas.framingDecisions.size());
    return count;
}

// Returns the first intent with this id, or null. The pointer points into framingIntents and stays
// valid while that list is unchanged.
const FramingIntent *Document::intent(const QString &id) const
{
    for (const FramingIntent &intent : framingIntents)
        if (intent.id == id)
            return &intent;
    return nullptr;
}

bool parse(const QByteArray &json, Document *document, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error
            = tr("The file is not valid JSON: %1 (at byte %2).").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    if (!doc.isObject()) {
        *error = tr("The file is not a framing decision list: its top level is not a JSON object.");
        return false;
    }
    Reader reader;
    Document result;
    // The Document is filled in a local first, so on any fault *document keeps its earlier
    // contents.
    if (!reader.document(doc.object(), &result)) {
        *error = reader.error;
        return false;
    }
    *document = result;
    return true;
}

bool readFile(const QString &path, Document *document, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("The file cannot be read: %1.").arg(file.errorString());
        return false;
    }
    // Also bounds what is read from a device whose size is unknown.
    const QByteArray bytes = file.size() > maximumFileSize ? QByteArray() : file.read(maximumFileSize + 1);
    // A file reported as larger than the limit fails without being read. Reading one byte past the
    // limit exposes an overrun when size() tells nothing.
    if (file.size() > maximumFileSize || bytes.size() > maximumFileSize) {
        *error = tr("The file is too large to be a framing decision list (more than %1 MB).")
                     .arg(maximumFileSize / (1024 * 1024));
        return false;
    }
    return parse(bytes, document, error);
}

// id, framing_intent_id and source_canvas_id are always written, even when empty, while labels,
// creators and the default intent are left out when empty.
QByteArray write(const Document &d)
{
    QJsonArray intents;
    for (const FramingIntent &intent : d.framingIntents) {
        QJsonObject o {{QStringLiteral("id"), intent.id},
            {QStringLiteral("aspect_ratio"),
                QJsonObject {
                    {QStringLiteral("width"), intent.aspectWidth}, {QStringLiteral("height"), intent.aspectHeight}}}};
        putText(o, QStringLiteral("label"), intent.label);
        if (intent.hasProtection)
            o.insert(QStringLiteral("protection"), intent.protection);
        intents.append(o);
    }

    QJsonArray contexts;
    for (const Context &context : d.contexts) {
        QJsonArray canvases;
        for (const Canvas &canvas : context.canvases) {
            QJsonArray decisions;
            for (const FramingDecision &fd : canvas.framingDecisions) {
                QJsonObject o {{QStringLiteral("id"), fd.id}, {QStringLiteral("framing_intent_id"), fd.framingIntentId},
                    {QStringLiteral("dimensions"), sizeObject(fd.dimensions)},
                    {QStringLiteral("anchor_point"), pointObject(fd.anchorPoint)}};
                putText(o, QStringLiteral("label"), fd.label);
                if (fd.hasProtection) {
                    o.insert(QStringLiteral("protection_dimensions"), sizeObject(fd.protectionDimensions));
                    o.insert(QStringLiteral("protection_anchor_point"), pointObject(fd.protectionAnchorPoint));
                }
                decisions.append(o);
            }
            QJsonObject o {{QStringLiteral("id"), canvas.id},
                {QStringLiteral("source_canvas_id"), canvas.sourceCanvasId},
                {QStringLiteral("dimensions"), sizeObject(canvas.dimensions)},
                {QStringLiteral("anamorphic_squeeze"), canvas.anamorphicSqueeze},
                {QStringLiteral("framing_decisions"), decisions}};
            putText(o, QStringLiteral("label"), canvas.label);
            if (canvas.hasEffective) {
                o.insert(QStringLiteral("effective_dimensions"), sizeObject(canvas.effectiveDimensions));
                o.insert(QStringLiteral("effective_anchor_point"), pointObject(canvas.effectiveAnchorPoint));
            }
            canvases.append(o);
        }
        QJsonObject o {{QStringLiteral("canvases"), canvases}};
        putText(o, QStringLiteral("label"), context.label);
        putText(o, QStringLiteral("context_creator"), context.contextCreator);
        contexts.append(o);
    }

    // canvas_templates is always written as an empty list.
    QJsonObject root {{QStringLiteral("uuid"), d.uuid},
        {QStringLiteral("version"),
            QJsonObject {{QStringLiteral("major"), d.versionMajor}, {QStringLiteral("minor"), d.versionMinor}}},
        {QStringLiteral("framing_intents"), intents}, {QStringLiteral("contexts"), contexts},
        {QStringLiteral("canvas_templates"), QJsonArray()}};
    putText(root, QStringLiteral("fdl_creator"), d.fdlCreator);
    putText(root, QStringLiteral("default_framing_intent"), d.defaultFramingIntent);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool isValidId(const QString &id)
{
    // The whole string must be 1 to 32 ASCII letters, digits or underscores.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]{1,32}")));
    return pattern.match(id).hasMatch();
}

bool isValidDecisionId(const QString &id)
{
    // Two such identifiers joined by one hyphen, for example "canvas1-fd2".
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]{1,32}-[A-Za-z0-9_]{1,32}")));
    return pattern.match(id).hasMatch();
}

// Each character other than an ASCII letter or digit becomes an underscore. For example, "Scope
// 2.39:1" becomes "Scope_2_39_1", and "  16:9 " goes "__16_9_", then "_16_9_", then "16_9".
QString makeId(const QString &text, const QString &fallback)
{
    QString id;
    for (const QChar c : text) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        id += plain ? c : QLatin1Char('_');
    }
    // Runs of replaced characters read better as one.
    id.replace(QRegularExpression(QStringLiteral("_+")), QStringLiteral("_"));
    // Cutting before trimming means an underscore left at the end by the cut is also removed.
    id = id.left(32);
    while (id.endsWith(QLatin1Char('_')) && id.size() > 1)
        id.chop(1);
    // Collapsed runs leave at most one leading underscore, so removing one is enough.
    if (id.startsWith(QLatin1Char('_')) && id.size() > 1)
        id.remove(0, 1);
    // A single "_" would pass isValidId, so it is refused explicitly. Text that leaves nothing,
    // such as "" or "!!", gets the fallback.
    return isValidId(id) && id != QLatin1String("_") ? id : fallback;
}

} // namespace Fdl
