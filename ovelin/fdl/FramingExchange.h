#pragma once

#include "common/app/QtUtil.h"
#include "ovelin/fdl/Fdl.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class FormatCatalogue;

// Between framing decision lists and the guides: which recording format a canvas
// is, where a decision lands in sensor pixels, and the list that describes the
// guides of a preset. Plain functions; the window only asks and applies.
namespace FramingExchange {

// A recording format the preview can show.
struct Format {
    QString sensor;
    QString name; // display name, "5K 2:1 (5120 x 2560)"
    TRect rect {0, 0, 0, 0};
    float squeeze = 1;
};

// Every format of every sensor, sensors in the order of the sensor list.
QList<Format> formatsOf(const FormatCatalogue &catalogue);

// A decision of a list, by position.
struct Choice {
    int context = 0;
    int canvas = 0;
    int decision = 0;
    bool operator==(const Choice &other) const
    {
        return context == other.context && canvas == other.canvas && decision == other.decision;
    }
};

// What part of a canvas a recording format shows.
enum class Fit {
    Canvas, // the whole canvas: a format has its size or aspect
    EffectiveArea, // the canvas's effective area: a format has its size or aspect
    Chosen, // a format the user chose, the area fitted into it and centred
};

// Where a decision lands before anything is placed: the format (-1 when the
// user has to choose one) and the part of the canvas it shows.
struct Placement {
    int format = -1;
    Fit fit = Fit::Canvas;
    bool needsChoice() const { return format < 0; }
};

// What importing one decision does.
struct ImportPlan {
    int format = -1; // index into the formats given
    Fit fit = Fit::Canvas;
    TRect frame {0, 0, 0, 0}; // sensor pixels
    bool hasAction = false; // from the decision's protection area
    TRect action {0, 0, 0, 0};
    QStringList notes; // told to the user after applying
};

// A guide as the panel shows it; frame, action and title in this order.
struct GuideRect {
    QString title;
    bool shown = false;
    TRect rect {0, 0, 0, 0}; // sensor pixels
};

// Every decision of a list in document order.
QList<Choice> choices(const Fdl::Document &document);

// The format a canvas is: the same size (the same squeeze, the current format and
// then the current sensor preferred), else the closest of the same aspect. -1 when
// no format has the canvas's aspect.
int matchFormat(
    const QList<Format> &formats, const Fdl::Canvas &canvas, int currentFormat, const QString &currentSensor);

// The format a decision lands on: the canvas's (matchFormat), else, when the
// decision lies at least partly in it, the effective area's; else none.
Placement placement(const QList<Format> &formats, const Fdl::Canvas &canvas, const Fdl::FramingDecision &decision,
    int currentFormat, const QString &currentSensor);
Placement placement(const Fdl::Document &document, const Choice &choice, const QList<Format> &formats,
    int currentFormat, const QString &currentSensor);

// The formats a user may choose by hand for a canvas, every one: those whose
// aspect is closest to the canvas's effective area (or the canvas) first, of
// these those with the canvas's squeeze.
QList<int> candidates(const QList<Format> &formats, const Fdl::Canvas &canvas);
// A format as offered for a choice: "Qel 5K WS (5120 x 2160), 2.37:1".
QString candidateText(const Format &format);

// Places the chosen decision, and its protection area, on the matching format,
// or on `chosenFormat` (an index into formats) when it is not -1. False, with
// *error, when no format fits the canvas and none was chosen.
bool planImport(const Fdl::Document &document, const Choice &choice, const QList<Format> &formats, int currentFormat,
    const QString &currentSensor, ImportPlan *plan, QString *error, int chosenFormat = -1);

// The list of the shown guides over one format. Guides reaching outside the format
// are cut to it and empty ones left out, each with a note.
Fdl::Document exportDocument(const Format &format, const QList<GuideRect> &guides, const QString &creator,
    const QString &contextLabel, QStringList *notes);

// A rectangle's picture aspect once the squeeze is undone, in whole numbers
// (3840 x 2160 unsqueezed gives 16 x 9): the smallest fraction with a
// denominator up to 10 or two decimals to one within 0.1 % (637 x 358 gives
// 16 x 9, 968 x 405 gives 239 x 100), else the exact ratio.
QSize aspectRatio(int width, int height, float squeeze);

} // namespace FramingExchange
