// Framing decision lists without a window: reading (good and bad lists), which
// format a canvas is and where a decision lands, the list written for the guides,
// checked against the format's published rules, and the round trip.
#include "ovelin/fdl/Fdl.h"
#include "ovelin/fdl/FramingExchange.h"
#include "ovelin/guide/FormatCatalogue.h"

#include "tests/ovelin/GuideTestUtil.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using FramingExchange::Choice;
using FramingExchange::Format;
using FramingExchange::GuideRect;

// Registers Choice with the meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Choice)

namespace {

// A decision as JSON; a protection area when pw > 0.
QString decision(const QString &id, double w, double h, double x, double y, double pw = 0, double ph = 0, double px = 0,
    double py = 0)
{
    // The id is used as the label too. The intent id is the second '-'-separated field of the id,
    // so "C1-FI1" refers to intent "FI1", which list() declares. Multi-arg fills %1 and %2, then
    // each later arg fills the lowest placeholder still left.
    QString text = QStringLiteral(R"({"id": "%1", "label": "%1", "framing_intent_id": "%2",
        "dimensions": {"width": %3, "height": %4}, "anchor_point": {"x": %5, "y": %6})")
                       .arg(id, id.section('-', 1))
                       .arg(w)
                       .arg(h)
                       .arg(x)
                       .arg(y);
    // A protection area is written only when pw is positive, so rows that leave the last four
    // numbers at 0 have no protection fields at all.
    if (pw > 0)
        text += QStringLiteral(R"(, "protection_dimensions": {"width": %1, "height": %2},
            "protection_anchor_point": {"x": %3, "y": %4})")
                    .arg(pw)
                    .arg(ph)
                    .arg(px)
                    .arg(py);
    return text + "}";
}

// The id serves as id, label and source canvas id. The effective area always equals the whole
// canvas, anchored at 0, 0.
QString canvas(const QString &id, int w, int h, double squeeze, const QStringList &decisions)
{
    return QStringLiteral(R"({"id": "%1", "label": "%1", "source_canvas_id": "%1",
        "dimensions": {"width": %2, "height": %3}, "anamorphic_squeeze": %4,
        "effective_dimensions": {"width": %2, "height": %3}, "effective_anchor_point": {"x": 0, "y": 0},
        "framing_decisions": [%5]})")
        .arg(id)
        .arg(w)
        .arg(h)
        .arg(squeeze)
        .arg(decisions.join(","));
}

// An open-gate canvas as post tools write it: its effective area "w h x y" (none
// when empty), anchors measured from the canvas's top left corner.
QString openGate(int w, int h, double squeeze, const QString &effective, const QStringList &decisions)
{
    // The four fields are indexed only when effective is given. An empty string leaves the area
    // out, and the canvas has no effective fields at all.
    const QStringList e = effective.split(' ');
    const QString area = effective.isEmpty() ? QString()
                                             : QStringLiteral(R"("effective_dimensions": {"width": %1, "height": %2},
        "effective_anchor_point": {"x": %3, "y": %4},)")
                                                   .arg(e[0], e[1], e[2], e[3]);
    // The area text ends in a comma, so the JSON stays valid whether or not it is inserted.
    return QStringLiteral(R"({"id": "OG", "label": "Open Gate", "source_canvas_id": "OG",
        "dimensions": {"width": %1, "height": %2}, %3 "anamorphic_squeeze": %4, "framing_decisions": [%5]})")
        .arg(w)
        .arg(h)
        .arg(area)
        .arg(squeeze)
        .arg(decisions.join(","));
}

QString context(const QString &label, const QStringList &canvases)
{
    return QStringLiteral(R"({"label": "%1", "context_creator": "Post", "canvases": [%2]})")
        .arg(label, canvases.join(","));
}

// The version is pasted in as raw JSON, so rows can pass a string, another major number or a
// fractional one. There is one intent, FI1, at 16:9 with 0.05 protection, and it is also the
// default.
QByteArray list(const QStringList &contexts, const QString &version = R"({"major": 2, "minor": 0})")
{
    return QStringLiteral(R"({"uuid": "5D4F2A1C-0C57-4B8B-9B2E-2F7D7D0E6A11", "version": %1,
        "fdl_creator": "Post tool", "default_framing_intent": "FI1",
        "framing_intents": [{"id": "FI1", "label": "Main", "aspect_ratio": {"width": 16, "height": 9},
            "protection": 0.05}], "contexts": [%2]})")
        .arg(version, contexts.join(","))
        .toUtf8();
}

// One canvas with one decision.
QByteArray single(int cw, int ch, double squeeze, const QString &decisionJson)
{
    // Wraps one canvas with one decision into a single context named Camera.
    return list({context("Camera", {canvas("C1", cw, ch, squeeze, {decisionJson})})});
}

// Loads the shipped format catalogue and flattens it into the format list that the exchange code
// indexes.
QList<Format> shippedFormats()
{
    FormatCatalogue catalogue;
    catalogue.load();
    return FramingExchange::formatsOf(catalogue);
}

// Returns the index of the first format with this sensor and name, or -1 when there is none. Tests
// check for -1 before indexing.
int formatIndex(const QList<Format> &formats, const QString &sensor, const QString &name)
{
    for (int i = 0; i < formats.size(); ++i)
        if (formats[i].sensor == sensor && formats[i].name == name)
            return i;
    return -1;
}

// The published rules of a list, checked on the JSON text itself; the first fault.
class Rules {
public:
    // Holds the description of the first broken rule. It stays empty while every check passes, and
    // later failures never overwrite it.
    QString fault;

    // Intents are gathered before contexts are walked, because the default intent and every
    // decision's framing_intent_id are checked against that list. keys() only rejects unknown
    // fields. Required ones are caught by the value checks, because a missing field reads as an
    // empty string, 0 or a non-number and fails them.
    bool check(const QJsonObject &root)
    {
        keys(root, "root",
            {"uuid", "version", "fdl_creator", "default_framing_intent", "framing_intents", "contexts",
                "canvas_templates"});
        // The uuid must be hex digits grouped 8-4-4-4-12, in either case.
        expect(QRegularExpression("^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$")
                   .match(root["uuid"].toString())
                   .hasMatch(),
            "uuid");
        const QJsonObject version = root["version"].toObject();
        keys(version, "version", {"major", "minor"});
        // The version must be exactly 2.0, with both parts whole numbers. Major 2.5 or minor 1
        // fails.
        expect(isInteger(version["major"]) && version["major"].toInt() == 2 && isInteger(version["minor"])
                && version["minor"].toInt() == 0,
            "version 2.0");
        const QString creator = root["fdl_creator"].toString();
        // The creator must hold 1 to 512 characters.
        expect(!creator.isEmpty() && creator.size() <= 512, "fdl_creator");

        QStringList intents;
        for (const QJsonValue &v : root["framing_intents"].toArray()) {
            const QJsonObject o = v.toObject();
            keys(o, "framing intent", {"id", "label", "aspect_ratio", "protection"});
            // Intent ids must be valid and unique. Each id is compared with those seen before it
            // in the list.
            expect(Fdl::isValidId(o["id"].toString()) && !intents.contains(o["id"].toString()), "intent id");
            intents << o["id"].toString();
            dimensions(o["aspect_ratio"], "aspect_ratio", true);
            if (o.contains("protection"))
                expect(o["protection"].isDouble() && o["protection"].toDouble() >= 0 && o["protection"].toDouble() < 1,
                    "protection");
        }
        // The default intent may be absent. When it is present, it must name a listed intent.
        if (root.contains("default_framing_intent"))
            expect(intents.contains(root["default_framing_intent"].toString()), "default_framing_intent");

        for (const QJsonValue &c : root["contexts"].toArray()) {
            const QJsonObject context = c.toObject();
            keys(context, "context", {"label", "context_creator", "canvases", "meta_data"});
            for (const QJsonValue &cv : context["canvases"].toArray()) {
                const QJsonObject canvas = cv.toObject();
                keys(canvas, "canvas",
                    {"id", "label", "source_canvas_id", "dimensions", "effective_dimensions", "effective_anchor_point",
                        "photosite_dimensions", "physical_dimensions", "anamorphic_squeeze", "framing_decisions"});
                const QString id = canvas["id"].toString();
                expect(Fdl::isValidId(id) && Fdl::isValidId(canvas["source_canvas_id"].toString()), "canvas ids");
                dimensions(canvas["dimensions"], "canvas dimensions", true);
                // The effective dimensions and the effective anchor must come together or not at
                // all.
                expect(canvas.contains("effective_dimensions") == canvas.contains("effective_anchor_point"),
                    "effective pair");
                if (canvas.contains("effective_dimensions")) {
                    dimensions(canvas["effective_dimensions"], "effective_dimensions", true);
                    point(canvas["effective_anchor_point"], "effective_anchor_point");
                }
                // A missing squeeze reads as 0 and fails, so the squeeze is required and must be
                // positive.
                expect(canvas["anamorphic_squeeze"].toDouble() > 0, "anamorphic_squeeze");
                for (const QJsonValue &dv : canvas["framing_decisions"].toArray()) {
                    const QJsonObject d = dv.toObject();
                    keys(d, "framing decision",
                        {"id", "label", "framing_intent_id", "dimensions", "anchor_point", "protection_dimensions",
                            "protection_anchor_point"});
                    const QString intent = d["framing_intent_id"].toString();
                    expect(intents.contains(intent), "framing_intent_id");
                    // A decision id must be its canvas id, a dash and its intent id. Canvas "C1"
                    // with intent "FI1" needs "C1-FI1".
                    expect(Fdl::isValidDecisionId(d["id"].toString()) && d["id"].toString() == id + "-" + intent,
                        "decision id");
                    // Decision and protection sizes must be positive but may be fractional. Canvas
                    // and effective sizes must be whole pixels.
                    dimensions(d["dimensions"], "decision dimensions", false);
                    point(d["anchor_point"], "anchor_point");
                    expect(d.contains("protection_dimensions") == d.contains("protection_anchor_point"),
                        "protection pair");
                    if (d.contains("protection_dimensions")) {
                        dimensions(d["protection_dimensions"], "protection_dimensions", false);
                        point(d["protection_anchor_point"], "protection_anchor_point");
                    }
                }
            }
        }
        return fault.isEmpty();
    }

private:
    // A number counts as whole when it equals its floor: 2 passes and 2.5 fails.
    static bool isInteger(const QJsonValue &v) { return v.isDouble() && v.toDouble() == std::floor(v.toDouble()); }

    // Records what failed only when nothing has failed yet, so fault always names the first broken
    // rule.
    void expect(bool ok, const QString &what)
    {
        if (!ok && fault.isEmpty())
            fault = what;
    }

    // Reports each key that is not in the allowed list. Absent keys are not reported here.
    void keys(const QJsonObject &o, const QString &what, const QStringList &allowed)
    {
        for (const QString &key : o.keys())
            expect(allowed.contains(key), QString("unknown field %1 in %2").arg(key, what));
    }

    // Allows only width and height. Each must be a number above zero, and also whole when integers
    // is set. A missing key is not a number and fails.
    void dimensions(const QJsonValue &v, const QString &what, bool integers)
    {
        const QJsonObject o = v.toObject();
        keys(o, what, {"width", "height"});
        for (const char *key : {"width", "height"})
            expect(o[key].isDouble() && o[key].toDouble() > 0 && (!integers || isInteger(o[key])), what);
    }

    // x and y must both be numbers. Any sign is accepted.
    void point(const QJsonValue &v, const QString &what)
    {
        const QJsonObject o = v.toObject();
        keys(o, what, {"x", "y"});
        expect(o["x"].isDouble() && o["y"].isDouble(), what);
    }
};

} // namespace

class TestFdl : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void importPlan_data();
    void importPlan();
    void formatChosenByHand_data();
    void formatChosenByHand();
    void rejectedLists_data();
    void rejectedLists();
    void oversizedAndMissingFiles();
    void exportedList_data();
    void exportedList();
    void roundTrip_data();
    void roundTrip();
    void ids_data();
    void ids();

private:
    // The shipped formats, loaded once and shared by every test. Plans return indices into this
    // list.
    QList<Format> m_formats;
};

void TestFdl::initTestCase()
{
    m_formats = shippedFormats();
    // A bare sanity bound that catches a catalogue that failed to load or came back nearly empty.
    QVERIFY(m_formats.size() > 500);
}

// Choice picks context, canvas and decision by index. The current sensor and format are what is
// shown before the import. TRect is x, y, width, height.
void TestFdl::importPlan_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<QString>("currentSensor");
    QTest::addColumn<QString>("currentFormat");
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QString>("format");
    QTest::addColumn<TRect>("frame");
    QTest::addColumn<bool>("hasAction");
    QTest::addColumn<TRect>("action");
    QTest::addColumn<QString>("note"); // a word every note together must contain; empty for no note

    const Choice first {0, 0, 0};
    QTest::newRow("spherical 4K, the current sensor's format")
        << single(4096, 2160, 1, decision("C1-FI1", 3840, 2160, 128, 0)) << first << "Qel"
        << "4K (4096 x 2160)"
        << "Qel"
        << "4K (4096 x 2160)" << TRect {128, 0, 3840, 2160} << false << TRect {} << "";
    QTest::newRow("spherical, another sensor shown: the format changes and says so")
        << single(4096, 2160, 1, decision("C1-FI1", 3840, 2160, 128, 0)) << first << "Duroma"
        << "8K 2:1 (8192 x 4096)"
        << "Duroma"
        << "4K (4096 x 2160)" << TRect {128, 0, 3840, 2160} << false << TRect {} << "preview now shows";
    QTest::newRow("anamorphic 2x with protection")
        << single(5120, 2700, 2, decision("C1-FI1", 2880, 2400, 1120, 150, 3168, 2640, 976, 30)) << first << "Qel"
        << "5K 2:1 (5120 x 2560)"
        << "Qel"
        << "5K 2x (5120 x 2700)" << TRect {1120, 150, 2880, 2400} << true << TRect {976, 30, 3168, 2640}
        << "preview now shows";
    QTest::newRow("anamorphic 1.3 matches the 4/3 format")
        << single(6144, 3160, 1.3, decision("C1-FI1", 4000, 3000, 1072, 80)) << first << "Pelvane"
        << "6K 1.3x (6144 x 3160)"
        << "Pelvane"
        << "6K 1.3x (6144 x 3160)" << TRect {1072, 80, 4000, 3000} << false << TRect {} << "";
    // The anchor 12.5 rounds to 13 and 7.25 to 7, and the size 2022.5 x 1065.5 becomes 2023 x
    // 1066.
    QTest::newRow("fractional anchors and sizes round half away from zero")
        << single(2048, 1080, 1, decision("C1-FI1", 2022.5, 1065.5, 12.5, 7.25)) << first << "Qel"
        << "2K (2048 x 1080)"
        << "Qel"
        << "2K (2048 x 1080)" << TRect {13, 7, 2023, 1066} << false << TRect {} << "";
    // Rounding alone would give x 1 and width 2048, one pixel past the 2048-pixel format. The plan
    // keeps the whole format instead.
    QTest::newRow("rounded halves at both ends stay on the format")
        << single(2048, 1080, 1, decision("C1-FI1", 2047.5, 1079.5, 0.5, 0.5)) << first << "Qel"
        << "2K (2048 x 1080)"
        << "Qel"
        << "2K (2048 x 1080)" << TRect {0, 0, 2048, 1080} << false << TRect {} << "";
    // The 6000 x 3000 canvas is 2:1. The nearest 2:1 format is 6144 x 3072, a scale of 1.024: the
    // anchor 1000, 500 becomes 1024, 512, and the protection 5000 x 2500 becomes 5120 x 2560.
    QTest::newRow("no format of that size: the closest of the same aspect, scaled")
        << single(6000, 3000, 1, decision("C1-FI1", 4000, 2000, 1000, 500, 5000, 2500, 500, 250)) << first << "Qel"
        << "5K 2:1 (5120 x 2560)"
        << "Pelvane"
        << "6K 2:1 (6144 x 3072)" << TRect {1024, 512, 4096, 2048} << true << TRect {512, 256, 5120, 2560} << "closest";
    QTest::newRow("squeeze no format has: warned, size wins")
        << single(4096, 2160, 1.8, decision("C1-FI1", 3840, 2160, 128, 0)) << first << "Qel"
        << "4K (4096 x 2160)"
        << "Qel"
        << "4K (4096 x 2160)" << TRect {128, 0, 3840, 2160} << false << TRect {} << "squeeze of 1.8";
    QTest::newRow("several contexts, canvases and decisions: the chosen one")
        << list({context("Camera A", {canvas("A1", 4096, 2160, 1, {decision("A1-FI1", 4096, 1716, 0, 222)})}),
               context("Camera B",
                   {canvas("B1", 4096, 2160, 1, {decision("B1-FI1", 2000, 2000, 0, 0)}),
                       canvas("B2", 3840, 2160, 1,
                           {decision("B2-FI1", 3840, 1600, 0, 280), decision("B2-FI2", 2880, 2160, 480, 0)})})})
        << Choice {1, 1, 1} << "Qel"
        << "4K HD (3840 x 2160)"
        << "Qel"
        << "4K HD (3840 x 2160)" << TRect {480, 0, 2880, 2160} << false << TRect {} << "";
    // 6560 x 3100 fits no format; its 16:9 effective area does, 4800 x 2700 the nearest.
    const auto openGate16x9 = [](const QString &decisionJson) {
        return list({context("Camera", {openGate(6560, 3100, 0.9, "4960 2790 400 150", {decisionJson})})});
    };
    QTest::newRow("open gate: the effective area, anchors taken into it and scaled")
        << openGate16x9(decision("OG-FI1", 4464, 2511, 648, 289.5, 4960, 2790, 400, 150)) << first << "Qel"
        << "4K (4096 x 2160)"
        << "Qel"
        << "5K HD (4800 x 2700)" << TRect {240, 135, 4320, 2430} << true << TRect {0, 0, 4800, 2700}
        << "effective area of the canvas, 4960 x 2790 at (400, 150), is shown as Qel 5K HD";
    QTest::newRow("open gate: a decision wider than the effective area is cut to it")
        << openGate16x9(decision("OG-FI1", 6560, 2790, 0, 150)) << first << "Qel"
        << "4K (4096 x 2160)"
        << "Qel"
        << "5K HD (4800 x 2700)" << TRect {0, 0, 4800, 2700} << false << TRect {} << "it was cut to it";
    // The effective area matches 4800 x 2700 exactly, so there is no scaling. The anchor 1360, 470
    // less the area's 880, 200 gives 480, 270.
    QTest::newRow("open gate: the same size as a format, the sensor shown")
        << list({context("Camera",
               {openGate(6560, 3100, 1, "4800 2700 880 200",
                   {decision("OG-FI1", 3840, 2160, 1360, 470, 4800, 2700, 880, 200)})})})
        << first << "Pelvane"
        << "6K (6144 x 3160)"
        << "Pelvane"
        << "5K HD (4800 x 2700)" << TRect {480, 270, 3840, 2160} << true << TRect {0, 0, 4800, 2700}
        << "is shown as Pelvane 5K HD";
    QTest::newRow("a 1.x list reads the same")
        << list({context("Camera", {canvas("C1", 1920, 1080, 1, {decision("C1-FI1", 1440, 1080, 240, 0)})})},
               R"({"major": 1, "minor": 0})")
        << first << "Qel"
        << "2K HD (1920 x 1080)"
        << "Qel"
        << "2K HD (1920 x 1080)" << TRect {240, 0, 1440, 1080} << false << TRect {} << "";
}

// Parses the list, places the chosen decision on a format and compares the result. An empty note
// means the plan must carry no notes at all. Otherwise the notes, joined with spaces, must contain
// it.
void TestFdl::importPlan()
{
    QFETCH(QByteArray, json);
    QFETCH(Choice, choice);
    QFETCH(QString, currentSensor);
    QFETCH(QString, currentFormat);
    QFETCH(QString, sensor);
    QFETCH(QString, format);
    QFETCH(TRect, frame);
    QFETCH(bool, hasAction);
    QFETCH(TRect, action);
    QFETCH(QString, note);

    Fdl::Document document;
    QString error;
    QVERIFY2(Fdl::parse(json, &document, &error), qPrintable(error));
    const int current = formatIndex(m_formats, currentSensor, currentFormat);
    QVERIFY(current >= 0);
    FramingExchange::ImportPlan plan;
    QVERIFY2(FramingExchange::planImport(document, choice, m_formats, current, currentSensor, &plan, &error),
        qPrintable(error));
    QCOMPARE(m_formats.at(plan.format).sensor, sensor);
    QCOMPARE(m_formats.at(plan.format).name, format);
    QCOMPARE(plan.frame, frame);
    QCOMPARE(plan.hasAction, hasAction);
    if (hasAction)
        QCOMPARE(plan.action, action);
    if (note.isEmpty())
        QCOMPARE(plan.notes, QStringList());
    else
        QVERIFY2(plan.notes.join(' ').contains(note), qPrintable(plan.notes.join(' ')));
}

// Registers Fit so it can be a QTest data column.
Q_DECLARE_METATYPE(FramingExchange::Fit)

void TestFdl::formatChosenByHand_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("sensor"); // chosen by hand
    QTest::addColumn<QString>("format");
    QTest::addColumn<FramingExchange::Fit>("fit");
    QTest::addColumn<TRect>("frame");
    QTest::addColumn<QString>("note");

    // 6560 x 3102 spherical: no effective area, a 16:9 decision inside; no format fits it.
    const QByteArray spherical = list({context(
        "Camera", {openGate(6560, 3102, 1, "", {decision("OG-FI1", 5514, 3102, 523, 0, 6000, 3102, 280, 0)})})});
    // Fitting by width scales by 6144/6560. The canvas height becomes about 2905.3, centred at
    // (3072 - 2905.3) / 2, so y is 83. The decision's 523 and 5514 become 490 and 5164.
    QTest::newRow("2:1 format: the canvas fitted by its width, centred")
        << spherical << "Pelvane"
        << "6K 2:1 (6144 x 3072)" << FramingExchange::Fit::Chosen << TRect {490, 83, 5164, 2905}
        << "The canvas, 6560 x 3102, is fitted into Pelvane 6K 2:1";
    // Fitting by height scales by 2592/3102. The canvas width becomes about 5481.5, centred 331
    // in, so the decision starts at 437 + 331, which is 768, and is 4607 wide.
    QTest::newRow("wider format: fitted by its height")
        << spherical << "Pelvane"
        << "6K WS (6144 x 2592)" << FramingExchange::Fit::Chosen << TRect {768, 0, 4607, 2592} << "centred";
    // An effective area no format has: chosen by hand, the area is what is fitted.
    QTest::newRow("an effective area no format fits: the area fitted")
        << list({context(
               "Camera", {openGate(6560, 3100, 1, "5000 3000 780 50", {decision("OG-FI1", 5000, 3000, 780, 50)})})})
        << "Qel"
        << "4K HD (3840 x 2160)" << FramingExchange::Fit::Chosen << TRect {120, 0, 3600, 2160}
        << "effective area of the canvas, 5000 x 3000 at (780, 50), is fitted";
    // A choice that has the canvas's aspect places it as a match would.
    QTest::newRow("a format of the canvas's aspect")
        << single(4096, 2160, 1, decision("C1-FI1", 3840, 2160, 128, 0)) << "Qel"
        << "2K (2048 x 1080)" << FramingExchange::Fit::Canvas << TRect {64, 0, 1920, 1080} << "closest";
}

// For rows that need a choice, this first shows that the automatic plan fails and that every
// format is offered, nearest aspect first. Then the plan with the chosen index must succeed with
// the expected fit and frame.
void TestFdl::formatChosenByHand()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, sensor);
    QFETCH(QString, format);
    QFETCH(FramingExchange::Fit, fit);
    QFETCH(TRect, frame);
    QFETCH(QString, note);

    Fdl::Document document;
    QString error;
    QVERIFY2(Fdl::parse(json, &document, &error), qPrintable(error));
    const int current = formatIndex(m_formats, "Qel", "4K (4096 x 2160)");
    const int chosen = formatIndex(m_formats, sensor, format);
    QVERIFY(chosen >= 0);
    const Fdl::Canvas &canvas = document.contexts[0].canvases[0];
    FramingExchange::ImportPlan plan;
    if (fit == FramingExchange::Fit::Chosen) {
        // Nothing fits by itself: a plan without a choice fails and says so.
        QVERIFY(
            FramingExchange::placement(m_formats, canvas, canvas.framingDecisions[0], current, "Qel").needsChoice());
        QVERIFY(!FramingExchange::planImport(document, {0, 0, 0}, m_formats, current, "Qel", &plan, &error));
        QVERIFY2(error.contains("No recording format has the size or the aspect of the canvas (6560 x 310")
                && error.contains("Choose the format by hand"),
            qPrintable(error));
        // Every format is offered, the nearest aspect first.
        const QList<int> offered = FramingExchange::candidates(m_formats, canvas);
        QCOMPARE(offered.size(), m_formats.size());
        const auto aspect = [&](int i) { return m_formats[i].rect.w / double(m_formats[i].rect.h); };
        // The aspect to match comes from the effective area when there is one, otherwise from the
        // whole canvas.
        const double wanted = canvas.hasEffective ? canvas.effectiveDimensions.width / canvas.effectiveDimensions.height
                                                  : canvas.dimensions.width / canvas.dimensions.height;
        // Distance is measured as the absolute log of the ratio, so an aspect twice too wide and
        // one twice too narrow count the same. The 1e-4 slack allows formats of almost the same
        // aspect to tie.
        for (int i : offered)
            QVERIFY(qAbs(std::log(aspect(offered.first()) / wanted)) <= qAbs(std::log(aspect(i) / wanted)) + 1e-4);
        // Of the nearest aspect, one of the canvas's squeeze comes first.
        QCOMPARE(m_formats[offered.first()].squeeze, 1.0f);
    }
    QVERIFY2(FramingExchange::planImport(document, {0, 0, 0}, m_formats, current, "Qel", &plan, &error, chosen),
        qPrintable(error));
    QCOMPARE(plan.format, chosen);
    QCOMPARE(plan.fit, fit);
    QCOMPARE(plan.frame, frame);
    QVERIFY2(plan.notes.join(' ').contains(note), qPrintable(plan.notes.join(' ')));
}

// Each row is a list that parse must refuse, and a fragment its error text must contain.
void TestFdl::rejectedLists_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message");

    const QString plain = decision("C1-FI1", 3840, 2160, 128, 0);
    QTest::newRow("malformed JSON") << QByteArray(R"({"version": {"major": 2)") << "not valid JSON";
    QTest::newRow("not UTF-8") << QByteArray("{\"uuid\": \"\xff\xfe\"}") << "not valid JSON";
    QTest::newRow("top level is a list") << QByteArray("[]") << "top level is not a JSON object";
    QTest::newRow("version missing") << QByteArray(R"({"contexts": []})") << "version: this required field";
    QTest::newRow("version 3") << list({}, R"({"major": 3, "minor": 0})") << "version 3 is not supported";
    QTest::newRow("version as text") << list({}, R"("2.0")") << "version: an object is expected";
    QTest::newRow("fractional major") << list({}, R"({"major": 2.5, "minor": 0})") << "version.major";
    QTest::newRow("no decision at all") << list({context("Camera", {canvas("C1", 4096, 2160, 1, {})})})
                                        << "holds no framing decision";
    QTest::newRow("canvas without dimensions")
        << list({context("Camera", {R"({"id": "C1", "framing_decisions": [)" + plain + "]}"})})
        << "contexts[0].canvases[0].dimensions: this required field is missing";
    QTest::newRow("decision without anchor")
        << single(4096, 2160, 1, R"({"id": "C1-FI1", "dimensions": {"width": 100, "height": 100}})")
        << "framing_decisions[0].anchor_point: this required field is missing";
    QTest::newRow("width as text") << single(4096, 2160, 1,
        R"({"id": "C1-FI1", "dimensions": {"width": "100", "height": 100}, "anchor_point": {"x": 0, "y": 0}})")
                                   << "dimensions.width: a number is expected";
    QTest::newRow("negative width") << single(4096, 2160, 1, decision("C1-FI1", -3840, 2160, 0, 0))
                                    << "greater than zero";
    QTest::newRow("zero height") << single(4096, 2160, 1, decision("C1-FI1", 3840, 0, 0, 0)) << "greater than zero";
    QTest::newRow("zero canvas") << single(0, 2160, 1, plain) << "canvases[0].dimensions: width and height";
    // replace changes every "4096", both in the dimensions and in the effective dimensions that
    // canvas() writes.
    QTest::newRow("fractional canvas") << list(
        {context("Camera", {canvas("C1", 4096, 2160, 1, {plain}).replace("4096", "4096.5")})})
                                       << "whole pixels";
    QTest::newRow("decision larger than its canvas")
        << single(4096, 2160, 1, decision("C1-FI1", 5000, 2160, 0, 0)) << "larger than its canvas";
    // 300 + 3840 reaches 4140, past the 4096 canvas.
    QTest::newRow("decision off its canvas")
        << single(4096, 2160, 1, decision("C1-FI1", 3840, 2160, 300, 0)) << "reaches outside its canvas";
    QTest::newRow("negative anchor") << single(4096, 2160, 1, decision("C1-FI1", 3840, 2160, -1, 0))
                                     << "reaches outside its canvas";
    QTest::newRow("protection larger than its canvas")
        << single(4096, 2160, 1, decision("C1-FI1", 3840, 2160, 0, 0, 4200, 2160, 0, 0)) << "protection area";
    // The decision text ends in "}}" only after its anchor, so the protection size is inserted as
    // the last field, without an anchor.
    QTest::newRow("protection without its anchor") << single(4096, 2160, 1,
        decision("C1-FI1", 3840, 2160, 0, 0)
            .replace("}}", "}, \"protection_dimensions\": {\"width\": 1, \"height\": 1}}"))
                                                   << "protection_anchor_point: this required field is missing";
    // 1700 + 4960 reaches 6660, past the 6560 canvas.
    QTest::newRow("effective area off its canvas")
        << list({context("Camera", {openGate(6560, 3100, 1, "4960 2790 1700 150", {plain})})})
        << "canvases[0]: the effective area (4960 x 2790 at 1700, 150) reaches outside its canvas";
    QTest::newRow("effective area without its anchor")
        << list({context("Camera", {openGate(6560, 3100, 1, "4960 2790 400 150", {plain})})})
               .replace(R"("effective_anchor_point": {"x": 400, "y": 150},)", "")
        << "canvases[0].effective_anchor_point: this required field is missing";
    QTest::newRow("huge number") << single(4096, 2160, 1, decision("C1-FI1", 1e300, 2160, 0, 0)) << "out of range";
    // 1e999 is beyond the range of a double, so the text is refused as JSON rather than as a value
    // out of range.
    QTest::newRow("number past double") << single(4096, 2160, 1, R"({"id": "C1-FI1",
        "dimensions": {"width": 1e999, "height": 10}, "anchor_point": {"x": 0, "y": 0}})")
                                        << "not valid JSON";
    QTest::newRow("huge canvas") << single(100000000, 2160, 1, plain) << "out of range";
    QTest::newRow("zero squeeze") << single(4096, 2160, 0, plain) << "anamorphic_squeeze";
    // A run of 20000 opening brackets that are never closed.
    QTest::newRow("deeply nested") << QByteArray(20000, '[') << "not valid JSON";
}

// On failure, parse must leave the document as it was. The fdlCreator sentinel shows that nothing
// was written into it.
void TestFdl::rejectedLists()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    Fdl::Document document;
    document.fdlCreator = "untouched";
    QString error;
    QVERIFY(!Fdl::parse(json, &document, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(document.fdlCreator, QString("untouched"));
}

// A 100 MiB file, grown with resize, must be refused as too large, and a missing file as one that
// cannot be read.
void TestFdl::oversizedAndMissingFiles()
{
    QTemporaryDir dir;
    QFile big(dir.filePath("big.fdl"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(100 * 1024 * 1024));
    big.close();
    Fdl::Document document;
    QString error;
    QVERIFY(!Fdl::readFile(big.fileName(), &document, &error));
    QVERIFY2(error.contains("too large"), qPrintable(error));
    QVERIFY(!Fdl::readFile(dir.filePath("missing.fdl"), &document, &error));
    QVERIFY2(error.contains("cannot be read"), qPrintable(error));
}

// The intents column gives the id and the reduced width:height of each exported guide, in order.
// Notes is how many notes the export adds.
void TestFdl::exportedList_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QList<GuideRect>>("guides");
    QTest::addColumn<QStringList>("intents"); // "id w:h" per exported guide, in order
    QTest::addColumn<double>("protection"); // of the first intent; -1 for none
    QTest::addColumn<int>("notes");

    const auto g = [](const char *title, bool shown, TRect r) { return GuideRect {title, shown, r}; };
    // The action area 4096 wide encloses the frame 3840 wide, so the protection is (4096 - 3840) /
    // 4096 = 0.0625. 4096:2160 reduces to 256:135.
    QTest::newRow("spherical: frame, enclosing action, title")
        << "Qel"
        << "4K (4096 x 2160)"
        << QList<GuideRect> {g("Frame Guide", true, {128, 0, 3840, 2160}), g("Action Guide", true, {0, 0, 4096, 2160}),
               g("Title Guide", true, {512, 216, 3072, 1728})}
        << QStringList {"Frame_Guide 16:9", "Action_Guide 256:135", "Title_Guide 16:9"} << 0.0625 << 0;
    // The frame 2880 x 2400 at a squeeze of 2 is 5760 x 2400 once de-squeezed, which is 12:5.
    // Hidden guides are not exported.
    QTest::newRow("anamorphic 2x: the intent's aspect is de-squeezed")
        << "Qel"
        << "5K 2x (5120 x 2700)"
        << QList<GuideRect> {g("Frame Guide", true, {1120, 150, 2880, 2400}), g("Action Guide", false, {}),
               g("Title Guide", false, {})}
        << QStringList {"Frame_Guide 12:5"} << -1.0 << 0;
    // With a squeeze of 4/3, 4000 x 3000 de-squeezes to about 5333 x 3000, which is 16:9.
    QTest::newRow("4/3 squeeze") << "Pelvane"
                                 << "6K 1.3x (6144 x 3160)"
                                 << QList<GuideRect> {g("Frame Guide", true, {1072, 80, 4000, 3000}),
                                        g("Action Guide", false, {}), g("Title Guide", false, {})}
                                 << QStringList {"Frame_Guide 16:9"} << -1.0 << 0;
    // The frame at -100 is cut to the 2048 x 1080 format, which is 256:135. The title at x 3000
    // lies off the format and is dropped. Each of the two changes adds one note.
    QTest::newRow("action inside the frame is no protection; a guide off the format is cut or left out")
        << "Qel"
        << "2K (2048 x 1080)"
        << QList<GuideRect> {g("Frame Guide", true, {-100, 0, 2148, 1080}),
               g("Action Guide", true, {100, 100, 800, 400}), g("Title Guide", true, {3000, 0, 100, 100})}
        << QStringList {"Frame_Guide 256:135", "Action_Guide 2:1"} << -1.0 << 2;
    QTest::newRow("frame off: the first shown guide is the default")
        << "Qel"
        << "2K HD (1920 x 1080)"
        << QList<GuideRect> {g("Frame Guide", false, {}), g("Action Guide", false, {}),
               g("Title Guide", true, {96, 54, 1728, 972})}
        << QStringList {"Title_Guide 16:9"} << -1.0 << 0;
    // 968 x 405 is about 2.390, written as 239:100. 637 x 358 is about 1.779, written as 16:9.
    QTest::newRow("whole pixels near a named ratio: the ratio")
        << "Qel"
        << "2K HD (1920 x 1080)"
        << QList<GuideRect> {g("Frame Guide", true, {476, 337, 968, 405}), g("Action Guide", false, {}),
               g("Title Guide", true, {641, 361, 637, 358})}
        << QStringList {"Frame_Guide 239:100", "Title_Guide 16:9"} << -1.0 << 0;
}

// The written list must parse as JSON and pass every Rules check. It must hold one context named
// after the preset, with one canvas the size and squeeze of the format, whose effective area is
// the whole canvas and which holds one decision per intent.
void TestFdl::exportedList()
{
    QFETCH(QString, sensor);
    QFETCH(QString, format);
    QFETCH(QList<GuideRect>, guides);
    QFETCH(QStringList, intents);
    QFETCH(double, protection);
    QFETCH(int, notes);

    const int index = formatIndex(m_formats, sensor, format);
    QVERIFY(index >= 0);
    QStringList said;
    const QByteArray text = Fdl::write(
        FramingExchange::exportDocument(m_formats[index], guides, "VEK Ovelin 1.0.10", "My preset", &said));
    QCOMPARE(said.size(), notes);

    QJsonParseError parseError;
    const QJsonObject root = QJsonDocument::fromJson(text, &parseError).object();
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    Rules rules;
    QVERIFY2(rules.check(root), qPrintable(rules.fault + "\n" + text));
    QCOMPARE(root["fdl_creator"].toString(), QString("VEK Ovelin 1.0.10"));

    QStringList written;
    for (const QJsonValue &v : root["framing_intents"].toArray()) {
        const QJsonObject ratio = v["aspect_ratio"].toObject();
        written << QString("%1 %2:%3").arg(v["id"].toString()).arg(ratio["width"].toInt()).arg(ratio["height"].toInt());
    }
    QCOMPARE(written, intents);
    // The id is the text before the first space, so the default must be the first exported guide.
    QCOMPARE(root["default_framing_intent"].toString(), intents.first().section(' ', 0, 0));
    const QJsonObject firstIntent = root["framing_intents"][0].toObject();
    QCOMPARE(firstIntent.contains("protection"), protection >= 0);
    if (protection >= 0)
        QCOMPARE(firstIntent["protection"].toDouble(), protection);

    const QJsonArray contexts = root["contexts"].toArray();
    QCOMPARE(contexts.size(), 1);
    const QJsonArray canvases = contexts[0]["canvases"].toArray();
    QCOMPARE(canvases.size(), 1);
    const QJsonObject canvas = canvases[0].toObject();
    QCOMPARE(canvas["dimensions"]["width"].toInt(), m_formats[index].rect.w);
    QCOMPARE(canvas["dimensions"]["height"].toInt(), m_formats[index].rect.h);
    QCOMPARE(canvas["effective_dimensions"], canvas["dimensions"]);
    QVERIFY(qAbs(canvas["anamorphic_squeeze"].toDouble() - m_formats[index].squeeze) < 1e-4);
    QCOMPARE(canvas["framing_decisions"].toArray().size(), intents.size());
    QCOMPARE(contexts[0]["label"].toString(), QString("My preset"));
}

// Covers odd offsets, an anamorphic area and a one-pixel frame, so any rounding loss would show.
void TestFdl::roundTrip_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QString>("format");
    QTest::addColumn<TRect>("frame");
    QTest::addColumn<TRect>("action");

    QTest::newRow("spherical, off centre")
        << "Duroma"
        << "8K 2:1 (8192 x 4096)" << TRect {301, 17, 6001, 3333} << TRect {0, 0, 8192, 4096};
    QTest::newRow("anamorphic 2x") << "Qel"
                                   << "5K 2x (5120 x 2700)" << TRect {1120, 150, 2880, 2400}
                                   << TRect {976, 30, 3168, 2640};
    QTest::newRow("4/3 squeeze, one pixel") << "Pelvane"
                                            << "2K 1.3x (2048 x 1080)" << TRect {7, 9, 1, 1} << TRect {5, 5, 11, 13};
}

// Exports the frame and action with the title hidden, reads the text back, and checks that the
// plan restores the same format and rectangles.
void TestFdl::roundTrip()
{
    QFETCH(QString, sensor);
    QFETCH(QString, format);
    QFETCH(TRect, frame);
    QFETCH(TRect, action);
    const int index = formatIndex(m_formats, sensor, format);
    QVERIFY(index >= 0);
    QStringList notes;
    const QByteArray text = Fdl::write(FramingExchange::exportDocument(m_formats[index],
        {{"Frame Guide", true, frame}, {"Action Guide", true, action}, {"Title Guide", false, {}}}, "VEK Ovelin",
        "Preset", &notes));
    QVERIFY(notes.isEmpty());

    Fdl::Document document;
    QString error;
    QVERIFY2(Fdl::parse(text, &document, &error), qPrintable(error));
    FramingExchange::ImportPlan plan;
    // Shown on another sensor at first: the canvas finds its own format again.
    QVERIFY(!FramingExchange::planImport(document, {0, 0, 2}, m_formats, 0, "Qel", &plan, &error));
    QVERIFY(FramingExchange::planImport(document, {0, 0, 0}, m_formats, 0, "Qel", &plan, &error));
    QCOMPARE(m_formats[plan.format].name, format);
    // The width and squeeze are compared as well as the name, because several sensors can use the
    // same format name.
    QCOMPARE(m_formats[plan.format].rect.w, m_formats[index].rect.w);
    QVERIFY(qAbs(m_formats[plan.format].squeeze - m_formats[index].squeeze) < 1e-6);
    QCOMPARE(plan.frame, frame);
    QVERIFY(plan.hasAction);
    QCOMPARE(plan.action, action);
}

// Runs of unusable characters become one underscore, ids are cut to 32 characters, text with
// nothing usable gives the fallback, and an accented letter is dropped along with the space before
// it.
void TestFdl::ids_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("id");
    QTest::newRow("words") << "Frame Guide"
                           << "Frame_Guide";
    QTest::newRow("punctuation runs") << "Qel 5K 2:1"
                                      << "Qel_5K_2_1";
    QTest::newRow("long") << QString(40, 'a') << QString(32, 'a');
    QTest::newRow("nothing usable") << "***"
                                    << "fallback";
    QTest::newRow("accents") << "Cadre é"
                             << "Cadre";
}

// Each made id must be valid. Adding "-x" makes it invalid as a plain id but valid as a decision
// id, which joins a canvas id and an intent id with a dash.
void TestFdl::ids()
{
    QFETCH(QString, text);
    QFETCH(QString, id);
    QCOMPARE(Fdl::makeId(text, "fallback"), id);
    QVERIFY(Fdl::isValidId(id));
    QVERIFY(!Fdl::isValidId(id + "-x"));
    QVERIFY(Fdl::isValidDecisionId(id + "-x"));
}

QTEST_MAIN(TestFdl)
#include "tst_fdl.moc"
