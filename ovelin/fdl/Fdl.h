#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// ASC Framing Decision Lists (version 2.0, JSON): the part of the format the guide
// editor exchanges, read and written without any widget. Reading is strict about
// what a guide needs (sizes, positions, their limits) and lenient about the rest.
namespace Fdl {

struct Size {
    double width = 0;
    double height = 0;
};

struct Point {
    double x = 0;
    double y = 0;
};

struct FramingIntent {
    QString id;
    QString label;
    int aspectWidth = 0;
    int aspectHeight = 0;
    bool hasProtection = false;
    double protection = 0; // fraction of the protection area, 0 to 1
};

struct FramingDecision {
    QString id;
    QString label;
    QString framingIntentId;
    Size dimensions;
    Point anchorPoint; // top left corner, relative to the canvas
    bool hasProtection = false;
    Size protectionDimensions;
    Point protectionAnchorPoint;
};

struct Canvas {
    QString id;
    QString label;
    QString sourceCanvasId;
    Size dimensions; // whole pixels
    // The part of the canvas that holds the picture; its anchor, like every other,
    // is measured from the canvas's top left corner.
    bool hasEffective = false;
    Size effectiveDimensions;
    Point effectiveAnchorPoint;
    double anamorphicSqueeze = 1.0;
    QList<FramingDecision> framingDecisions;
};

struct Context {
    QString label;
    QString contextCreator;
    QList<Canvas> canvases;
};

struct Document {
    QString uuid;
    int versionMajor = 2;
    int versionMinor = 0;
    QString fdlCreator;
    QString defaultFramingIntent;
    QList<FramingIntent> framingIntents;
    QList<Context> contexts;

    int decisionCount() const;
    const FramingIntent *intent(const QString &id) const;
};

// Real lists are a few kilobytes; anything near this is not one.
constexpr qint64 maximumFileSize = 8 * 1024 * 1024;
// Bounds of every size and position read, in pixels, and of the squeeze.
constexpr double maximumPixels = 65536;
constexpr double maximumSqueeze = 10;
constexpr int maximumDecisions = 10000;

// Reads a list from JSON text. On failure *error says what is wrong and where
// (for example "contexts[0].canvases[1].dimensions.width") and *document is untouched.
bool parse(const QByteArray &json, Document *document, QString *error);
// The same from a file, refusing files larger than maximumFileSize before reading them.
bool readFile(const QString &path, Document *document, QString *error);
// Indented JSON text, UTF-8.
QByteArray write(const Document &document);

// The format's identifier rules: 1 to 32 letters, digits and underscores; a decision
// is "<canvas id>-<intent id>".
bool isValidId(const QString &id);
bool isValidDecisionId(const QString &id);
// An identifier made from any text: other characters become underscores, cut to 32;
// `fallback` when nothing is left.
QString makeId(const QString &text, const QString &fallback);

} // namespace Fdl
