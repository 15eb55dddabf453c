// What drags and nudges on the preview do to a guide's settings, in sensor pixels:
// the rectangle that results and which settings changed.
#include "ovelin/guide/GuideDrag.h"

#include <QtTest>

#include "tests/ovelin/GuideTestUtil.h"

using GuideGeometry::GuideSettings;

namespace {

// Serves both as the area each drag works in and as the area computeRect lays the result out in,
// so every expected rectangle is in these 4096 x 2160 sensor pixels.
const TRect uhd {0, 0, 4096, 2160};

// Every row gets userRatio 23900. absolute is split on ':' into offset x, offset y, width and
// height, in that order. It must therefore have at least four parts, and a part that is not a
// number reads as 0.
GuideSettings settingsOf(int mode, int scale, int offsetX, int offsetY, const QString &absolute = "0:0:0:0")
{
    GuideSettings s;
    s.mode = mode;
    s.userRatio = 23900;
    s.scale = scale;
    s.offsetX = offsetX;
    s.offsetY = offsetY;
    const QStringList parts = absolute.split(':');
    s.absoluteOffsetX = parts.at(0).toInt();
    s.absoluteOffsetY = parts.at(1).toInt();
    s.absoluteWidth = parts.at(2).toInt();
    s.absoluteHeight = parts.at(3).toInt();
    return s;
}

// Names each int field that differs between a and b, in the order of the table below, joined by
// single spaces. Identical settings give an empty string. The expected strings follow this table's
// order, which is why a row reads "absoluteWidth absoluteOffsetX" with the width first.
QString changed(const GuideSettings &a, const GuideSettings &b)
{
    QStringList names;
    // Pointers to members let one loop compare every field. A field left out of this table is
    // never reported as changed.
    const std::pair<const char *, int GuideSettings::*> fields[]
        = {{"mode", &GuideSettings::mode}, {"userRatio", &GuideSettings::userRatio}, {"scale", &GuideSettings::scale},
            {"offsetX", &GuideSettings::offsetX}, {"offsetY", &GuideSettings::offsetY},
            {"absoluteWidth", &GuideSettings::absoluteWidth}, {"absoluteHeight", &GuideSettings::absoluteHeight},
            {"absoluteOffsetX", &GuideSettings::absoluteOffsetX}, {"absoluteOffsetY", &GuideSettings::absoluteOffsetY}};
    for (const auto &[name, field] : fields)
        if (a.*field != b.*field)
            names << name;
    return names.join(' ');
}

} // namespace

// QtTest fills a table of rows with each _data slot, then runs the slot of the same name once per
// row, which reads the columns with QFETCH.
class TestGuideDrag : public QObject {
    Q_OBJECT

private slots:
    void dragged_data();
    void dragged();
    void nudged_data();
    void nudged();
    void handleAt_data();
    void handleAt();
};

void TestGuideDrag::dragged_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("offsetX");
    QTest::addColumn<int>("offsetY");
    QTest::addColumn<QString>("absolute"); // x:y:w:h
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<bool>("snap");
    QTest::addColumn<TRect>("expected");
    QTest::addColumn<QString>("changed");

    using namespace GuideDrag;
    // Fixed-ratio modes carry the ratio times a million, so 1777778 is the 16:9 of the comments
    // below. Scale and offsets are in hundredths of a percent: 5000 is 50 %, and ±10000 puts the
    // guide against an edge.
    const int wide = 1777778;
    const int user = GuideGeometry::ModeUser;
    const int absolute = GuideGeometry::ModeAbsolute;
    const QString none = "0:0:0:0";
    // 16:9 at 50 % on 4096 x 2160 is 1920 x 1080 at (1088, 540).
    QTest::newRow("move changes the offsets") << wide << 5000 << 0 << 0 << none << int(Move) << QPointF(100, -50)
                                              << false << TRect {1188, 490, 1920, 1080} << "offsetX offsetY";
    // The guide can go no further right than x = 4096 - 1920 = 2176. y does not move, so only
    // offsetX differs.
    QTest::newRow("move stops at the right edge") << wide << 5000 << 0 << 0 << none << int(Move) << QPointF(5000, 0)
                                                  << false << TRect {2176, 540, 1920, 1080} << "offsetX";
    // At +10 % the guide starts at 1196.8; 105 to the left its centre is 3.8 from the area's.
    QTest::newRow("move snaps the centre to the area's centre")
        << wide << 5000 << 1000 << 0 << none << int(Move) << QPointF(-105, 0) << true << TRect {1088, 540, 1920, 1080}
        << "offsetX";
    // This is the same drag with snapping off: 1196.8 - 105 = 1091.8 stays put and rounds to 1092.
    QTest::newRow("move with Alt does not snap") << wide << 5000 << 1000 << 0 << none << int(Move) << QPointF(-105, 0)
                                                 << false << TRect {1092, 540, 1920, 1080} << "offsetX";
    // 540 - 433 = 107 lies 7 from the frame guide's top line at 100, inside the reach of 8, so the
    // top edge lands on 100.
    QTest::newRow("move snaps an edge to the frame guide's")
        << wide << 5000 << 0 << 0 << none << int(Move) << QPointF(0, -433) << true << TRect {1088, 100, 1920, 1080}
        << "offsetY";
    // A centred guide grows on both sides: the edge moves 96, the width 192.
    QTest::newRow("edge resize changes the scale") << wide << 5000 << 0 << 0 << none << int(Right) << QPointF(96, 0)
                                                   << false << TRect {992, 486, 2112, 1188} << "scale";
    // The corner gives the same rectangle as the 96-pixel edge drag: 1920 + 2 x 96 = 2112 wide and
    // 2112 x 9 / 16 = 1188 high. The guide stays centred, so only scale changes.
    QTest::newRow("corner resize keeps the ratio")
        << wide << 5000 << 0 << 0 << none << int(BottomRight) << QPointF(96, 10) << false
        << TRect {992, 486, 2112, 1188} << "scale";
    // Growing past the area stops at the full-height 16:9 of 3840 x 2160, which is scale 10000.
    QTest::newRow("resize stops at 100 %") << wide << 5000 << 0 << 0 << none << int(Right) << QPointF(5000, 0) << false
                                           << TRect {128, 0, 3840, 2160} << "scale";
    // At offset -100 % the left edge stays at 0 while the width grows by the whole 100, to 2020.
    // The height 2020 x 9 / 16 = 1136.25 rounds to 1136, centred at (2160 - 1136) / 2 = 512.
    QTest::newRow("a guide against the left edge keeps it")
        << wide << 5000 << -10000 << 0 << none << int(Right) << QPointF(100, 0) << false << TRect {0, 512, 2020, 1136}
        << "scale";
    // userRatio 23900 is a 2.39:1 guide, 2048 x 857 at 50 %. Adding 100 on each side makes it 2248
    // wide, 2248 / 2.39 = 940.6 rounds to 941 high, and (2160 - 941) / 2 = 609.5 rounds to 610.
    QTest::newRow("user mode keeps its ratio") << user << 5000 << 0 << 0 << none << int(Right) << QPointF(100, 0)
                                               << false << TRect {924, 610, 2248, 941} << "scale";
    // Full mode at 90 % is 3686.4 x 1944. Adding 54 at top and bottom makes it 2052 high, which is
    // scale 2052 / 2160 = 95 %, so the width becomes 3891.2 and shows as 3891.
    QTest::newRow("full mode resizes by scale") << int(GuideGeometry::ModeFull) << 9000 << 0 << 0 << none << int(Bottom)
                                                << QPointF(0, 54) << false << TRect {103, 54, 3891, 2052} << "scale";
    // The bottom edge starts at 540 + 1080 = 1620 and is dragged to 2057, which is 3 from the line
    // at 2060, so it snaps there. The centred guide is then 2 x (2060 - 1080) = 1960 high and 1960
    // x 16 / 9 = 3484.4 wide.
    QTest::newRow("resize snaps the dragged edge") << wide << 5000 << 0 << 0 << none << int(Bottom) << QPointF(0, 437)
                                                   << true << TRect {306, 100, 3484, 1960} << "scale";
    // Unsnapped, the bottom stays at 2057, giving a height of 1954 and a width of 3473.8, rounded
    // to 3474.
    QTest::newRow("resize with Alt does not snap") << wide << 5000 << 0 << 0 << none << int(Bottom) << QPointF(0, 437)
                                                   << false << TRect {311, 103, 3474, 1954} << "scale";
    // Absolute 1000 x 500, centred at (1548, 830).
    const QString box = "0:0:1000:500";
    // The absolute offsets are measured from that centred position, so a move adds (100, 20) to
    // both of them.
    QTest::newRow("absolute move") << absolute << 0 << 0 << 0 << box << int(Move) << QPointF(100, 20) << false
                                   << TRect {1648, 850, 1000, 500} << "absoluteOffsetX absoluteOffsetY";
    // The left edge stops at 0, which takes absoluteOffsetX = -1548.
    QTest::newRow("absolute move stops at the left edge")
        << absolute << 0 << 0 << 0 << box << int(Move) << QPointF(-5000, 0) << false << TRect {0, 830, 1000, 500}
        << "absoluteOffsetX";
    // Widening to 1100 would move the centred position to 1498. absoluteOffsetX therefore becomes
    // 50 to hold the left edge at 1548, which is why the offset changes as well.
    QTest::newRow("absolute resize keeps the opposite edge")
        << absolute << 0 << 0 << 0 << box << int(Right) << QPointF(100, 0) << false << TRect {1548, 830, 1100, 500}
        << "absoluteWidth absoluteOffsetX";
    // An absolute corner moves two edges freely. The top-left goes to (1500, 800) while the
    // bottom-right stays at (2548, 1330), so the width, the height and both offsets change.
    QTest::newRow("absolute corner changes the ratio")
        << absolute << 0 << 0 << 0 << box << int(TopLeft) << QPointF(-48, -30) << false << TRect {1500, 800, 1048, 530}
        << "absoluteWidth absoluteHeight absoluteOffsetX absoluteOffsetY";
    // Pulling the left edge far out stops it at 0, with the right edge still at 2548.
    QTest::newRow("absolute resize stops at the area")
        << absolute << 0 << 0 << 0 << box << int(Left) << QPointF(-5000, 0) << false << TRect {0, 830, 2548, 500}
        << "absoluteWidth absoluteOffsetX";
    // Pulling the right edge past the left one stops at a width of 1.
    QTest::newRow("absolute resize leaves a pixel")
        << absolute << 0 << 0 << 0 << box << int(Right) << QPointF(-5000, 0) << false << TRect {1548, 830, 1, 500}
        << "absoluteWidth absoluteOffsetX";
    // 1548 - 1244 = 304 is 4 from the frame guide's line at 300, so the left edge snaps to it and
    // the width becomes 2548 - 300 = 2248.
    QTest::newRow("absolute resize snaps") << absolute << 0 << 0 << 0 << box << int(Left) << QPointF(-1244, 0) << true
                                           << TRect {300, 830, 2248, 500} << "absoluteWidth absoluteOffsetX";
    // This guide starts at x = 1548 - 3000 = -1452. A drag further out leaves its settings as they
    // were, so the change list is empty.
    QTest::newRow("absolute guide outside goes no further out")
        << absolute << 0 << 0 << 0 << "-3000:0:1000:500" << int(Move) << QPointF(-100, 0) << false
        << TRect {-1452, 830, 1000, 500} << "";
    // An off guide ignores the drag even with snapping on, and computeRect still gives the whole
    // area.
    QTest::newRow("a guide that is off stays")
        << int(GuideGeometry::ModeOff) << 10000 << 0 << 0 << none << int(Move) << QPointF(100, 0) << true << uhd << "";
}

void TestGuideDrag::dragged()
{
    QFETCH(int, mode);
    QFETCH(int, scale);
    QFETCH(int, offsetX);
    QFETCH(int, offsetY);
    QFETCH(QString, absolute);
    QFETCH(int, handle);
    QFETCH(QPointF, delta);
    QFETCH(bool, snap);
    QFETCH(TRect, expected);
    QFETCH(QString, changed);

    // The recording area's edges and centre lines, and a frame guide's edges.
    GuideDrag::SnapLines lines;
    // A moved edge or centre within reachX or reachY (8 pixels) of one of these lines is pulled
    // onto it, as in the rows where gaps of 3.8, 7, 3 and 4 snap.
    lines.xs = {0, 2048, 4096, 300, 3796};
    lines.ys = {0, 1080, 2160, 100, 2060};
    lines.reachX = 8;
    lines.reachY = 8;
    const GuideSettings start = settingsOf(mode, scale, offsetX, offsetY, absolute);
    // Squeeze 1.0 keeps sensor and display pixels equal, so the deltas in the rows are sensor
    // pixels.
    const GuideDrag::Drag drag {GuideDrag::Handle(handle), start, uhd, 1.0f};
    // A null line set turns snapping off, which is how the rows with snap false stand for dragging
    // with Alt held.
    const GuideSettings result = GuideDrag::dragged(drag, delta, snap ? &lines : nullptr);
    QCOMPARE(GuideGeometry::computeRect(result, uhd, 1.0f), expected);
    // The leading :: picks the file's changed() function rather than the QString fetched under the
    // same name.
    QCOMPARE(::changed(start, result), changed);
}

void TestGuideDrag::nudged_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("offsetX");
    QTest::addColumn<QString>("absolute");
    QTest::addColumn<TRect>("area");
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<TRect>("expected");

    const int wide = 1777778;
    const int absolute = GuideGeometry::ModeAbsolute;
    const QString none = "0:0:0:0";
    // A nudge moves by whole sensor pixels: one step right takes 1088 to 1089. In the little-room
    // row, one offset unit is only 0.032 pixels, yet the guide still goes from 320 to 321.
    QTest::newRow("right") << wide << 5000 << 0 << none << uhd << QPoint(1, 0) << TRect {1089, 540, 1920, 1080};
    QTest::newRow("ten left") << wide << 5000 << 0 << none << uhd << QPoint(-10, 0) << TRect {1078, 540, 1920, 1080};
    QTest::newRow("down") << wide << 5000 << 0 << none << uhd << QPoint(0, 1) << TRect {1088, 541, 1920, 1080};
    // 640 pixels of room: a hundredth of a percent is 0.032 pixels.
    QTest::newRow("little room") << wide << 9000 << 0 << none << uhd << QPoint(1, 0) << TRect {321, 108, 3456, 1944};
    // At offset +100 % the guide already touches the right edge at 2176, so a nudge further right
    // changes nothing.
    QTest::newRow("at the edge") << wide << 5000 << 10000 << none << uhd << QPoint(1, 0)
                                 << TRect {2176, 540, 1920, 1080};
    // The area starts at 128, so the centred guide sits at 128 + (3840 - 1920) / 2 = 1088 and one
    // step takes it to 1089.
    QTest::newRow("area with an origin") << wide << 5000 << 0 << none << TRect {128, 0, 3840, 2160} << QPoint(1, 0)
                                         << TRect {1089, 540, 1920, 1080};
    // An absolute guide takes both steps at once: (1548, 830) goes to (1549, 829).
    QTest::newRow("absolute") << absolute << 0 << 0 << "0:0:1000:500" << uhd << QPoint(1, -1)
                              << TRect {1549, 829, 1000, 500};
    // absoluteOffsetX -1548 already puts the guide at x = 0, so a step left keeps it there.
    QTest::newRow("absolute at the edge")
        << absolute << 0 << 0 << "-1548:0:1000:500" << uhd << QPoint(-1, 0) << TRect {0, 830, 1000, 500};
}

void TestGuideDrag::nudged()
{
    QFETCH(int, mode);
    QFETCH(int, scale);
    QFETCH(int, offsetX);
    QFETCH(QString, absolute);
    QFETCH(TRect, area);
    QFETCH(QPoint, step);
    QFETCH(TRect, expected);
    const GuideSettings start = settingsOf(mode, scale, offsetX, 0, absolute);
    // nudged works on the settings and is given the area and a squeeze of 1.0. offsetY always
    // starts at 0 in these rows.
    const GuideSettings result = GuideDrag::nudged(start, area, 1.0f, step.x(), step.y());
    QCOMPARE(GuideGeometry::computeRect(result, area, 1.0f), expected);
}

void TestGuideDrag::handleAt_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("handle");

    using namespace GuideDrag;
    // The rectangle (10, 10, 200, 100) is drawn from 11 to 209 and from 11 to 109.
    QTest::newRow("top left") << QPoint(11, 11) << int(TopLeft);
    // A point counts when it lies within the reach of 5 of the drawn lines at 11, 209 and 109.
    // (212, 8) is 3 to the right of and 3 above the top-right corner.
    QTest::newRow("top right") << QPoint(212, 8) << int(TopRight);
    QTest::newRow("bottom left") << QPoint(11, 109) << int(BottomLeft);
    QTest::newRow("bottom right") << QPoint(209, 109) << int(BottomRight);
    QTest::newRow("top edge") << QPoint(110, 11) << int(Top);
    // 114 is 5 below the drawn bottom at 109. The last row's 115 is one pixel past reach.
    QTest::newRow("bottom edge") << QPoint(110, 114) << int(Bottom);
    // 6 is exactly 5 left of the drawn line at 11, so the reach includes its limit. The "beyond
    // reach" row's 5 is one further and gives NoHandle.
    QTest::newRow("left edge within reach") << QPoint(6, 60) << int(Left);
    QTest::newRow("right edge") << QPoint(209, 60) << int(Right);
    // A point inside the rectangle and away from every edge grabs the whole guide.
    QTest::newRow("inside") << QPoint(110, 60) << int(Move);
    QTest::newRow("beyond reach") << QPoint(5, 60) << int(NoHandle);
    QTest::newRow("below") << QPoint(110, 115) << int(NoHandle);
}

void TestGuideDrag::handleAt()
{
    QFETCH(QPoint, point);
    QFETCH(int, handle);
    QCOMPARE(int(GuideDrag::handleAt(TRect {10, 10, 200, 100}, point, 5)), handle);
}

QTEST_MAIN(TestGuideDrag)
#include "tst_guidedrag.moc"
