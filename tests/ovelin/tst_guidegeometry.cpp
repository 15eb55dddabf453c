/*
 * Checks the pure geometry functions behind the guides. computeRect turns guide settings, an area
 * and a squeeze into a sensor rectangle. mapToCanvas scales a rectangle from a source rectangle
 * onto a target. fitCanvas sizes a canvas inside a container, and roundHalfAway and truncateToInt
 * convert floats to ints, including NaN and out-of-range values. Each test slot runs once per row
 * of its _data slot.
 */
#include "ovelin/guide/GuideGeometry.h"

#include <QtTest>

#include <limits>

#include "tests/ovelin/GuideTestUtil.h"

class TestGuideGeometry : public QObject {
    Q_OBJECT

private slots:
    void computeRect_data();
    void computeRect();
    void mapToCanvas_data();
    void mapToCanvas();
    void fitCanvas_data();
    void fitCanvas();
    void rounding_data();
    void rounding();
};

void TestGuideGeometry::computeRect_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("userRatio");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("offsetX");
    QTest::addColumn<int>("offsetY");
    QTest::addColumn<QString>("absolute"); // x:y:w:h
    QTest::addColumn<TRect>("area");
    QTest::addColumn<float>("squeeze");
    QTest::addColumn<TRect>("expected");

    const TRect uhd {0, 0, 4096, 2160};
    const QString noAbs = QStringLiteral("0:0:0:0");

    // Wider area than the ratio: the guide spans the full height.
    QTest::newRow("16:9 on 4096x2160") << 1777778 << 0 << 10000 << 0 << 0 << noAbs << uhd << 1.0f
                                       << TRect {128, 0, 3840, 2160};
    // Narrower: full width, and 226.5 rounds up to 227.
    QTest::newRow("2.4:1 on 4096x2160") << 2400000 << 0 << 10000 << 0 << 0 << noAbs << uhd << 1.0f
                                        << TRect {0, 227, 4096, 1707};
    // A squeeze of 2 halves the sensor width the ratio needs: 2160 x 16 / 9 / 2 = 1920, centred at
    // (4096 - 1920) / 2 = 1088.
    QTest::newRow("16:9 squeeze 2") << 1777778 << 0 << 10000 << 0 << 0 << noAbs << uhd << 2.0f
                                    << TRect {1088, 0, 1920, 2160};
    // 4096 / 2160 = 1.896296, so this ratio fills the area exactly.
    QTest::newRow("1.9:1 matches 4096x2160")
        << 1896296 << 0 << 10000 << 0 << 0 << noAbs << uhd << 1.0f << TRect {0, 0, 4096, 2160};
    // Mode -2 is the user ratio, and userRatio 20000 is 2:1. The squeezed area shows 2048 x 4 / 3
    // = 2730.7 wide, wider than 2:1, so the guide is full height, 1080 x 2 / (4 / 3) = 1620 sensor
    // pixels wide, at (2048 - 1620) / 2 = 214.
    QTest::newRow("user 2:1 under 4/3 squeeze") << -2 << 20000 << 10000 << 0 << 0 << noAbs << TRect {0, 0, 2048, 1080}
                                                << 4.0f / 3.0f << TRect {214, 0, 1620, 1080};
    // (5000 x 3841 + 5000) / 10000 = 1921: exact halves round up.
    QTest::newRow("scale halves round up")
        << 0 << 0 << 5000 << 0 << 0 << noAbs << TRect {0, 0, 3841, 2160} << 1.0f << TRect {960, 540, 1921, 1080};
    // Mode 0 is full mode, where scale applies to the area itself.
    QTest::newRow("full at 100% is the format")
        << 0 << 0 << 10000 << 0 << 0 << noAbs << TRect {0, 0, 5120, 2560} << 1.0f << TRect {0, 0, 5120, 2560};
    // Mode -1 is off and still returns the whole area.
    QTest::newRow("off still follows the area") << -1 << 0 << 10000 << 0 << 0 << noAbs << uhd << 1.0f << uhd;
    // At 50 % there are 2048 and 1080 pixels of room, and an offset of +10000 uses all of it.
    QTest::newRow("offset +100% touches right and bottom")
        << 0 << 0 << 5000 << 10000 << 10000 << noAbs << uhd << 1.0f << TRect {2048, 1080, 2048, 1080};
    QTest::newRow("offset -100% touches left and top")
        << 0 << 0 << 5000 << -10000 << -10000 << noAbs << uhd << 1.0f << TRect {0, 0, 2048, 1080};
    // 1333333 is 4:3, which gives 2160 x 4 / 3 = 2880 wide at 128 + (3840 - 2880) / 2 = 608, so
    // the area's origin is added in.
    QTest::newRow("area with an origin") << 1333333 << 0 << 10000 << 0 << 0 << noAbs << TRect {128, 0, 3840, 2160}
                                         << 1.0f << TRect {608, 0, 2880, 2160};
    // Mode -3 is absolute. Scale and offsets are set, yet the result is the 1920 x 1080 box
    // centred at (1088, 540) and moved by (100, -50).
    QTest::newRow("absolute right of and above centre")
        << -3 << 0 << 5000 << 5000 << 5000 << QStringLiteral("100:-50:1920:1080") << uhd << 1.0f
        << TRect {1188, 490, 1920, 1080};
    // The box is taller than the area and keeps its size. Its x is 10 + (2000 - 1001) / 2 = 509.5,
    // rounded to 510.
    QTest::newRow("absolute inside an offset area")
        << -3 << 0 << 0 << 0 << 0 << QStringLiteral("0:0:1001:1001") << TRect {10, 20, 2000, 1000} << 1.0f
        << TRect {510, 20, 1001, 1001};
    QTest::newRow("zero-height area stays finite")
        << 1777778 << 0 << 10000 << 0 << 0 << noAbs << TRect {0, 0, 0, 0} << 1.0f << TRect {0, 0, 0, 0};
    // A ratio of INT_MAX gives a height that rounds to 0, placed at the area's middle line, 1080.
    QTest::newRow("huge user ratio stays finite")
        << -2 << std::numeric_limits<int>::max() << 10000 << 0 << 0 << noAbs << uhd << 1.0f << TRect {0, 1080, 4096, 0};
}

void TestGuideGeometry::computeRect()
{
    QFETCH(int, mode);
    QFETCH(int, userRatio);
    QFETCH(int, scale);
    QFETCH(int, offsetX);
    QFETCH(int, offsetY);
    QFETCH(QString, absolute);
    QFETCH(TRect, area);
    QFETCH(float, squeeze);
    QFETCH(TRect, expected);

    const QStringList abs = absolute.split(QLatin1Char(':'));
    GuideGeometry::GuideSettings s;
    s.mode = mode;
    s.userRatio = userRatio;
    s.scale = scale;
    s.offsetX = offsetX;
    s.offsetY = offsetY;
    s.absoluteOffsetX = abs[0].toInt();
    s.absoluteOffsetY = abs[1].toInt();
    s.absoluteWidth = abs[2].toInt();
    s.absoluteHeight = abs[3].toInt();
    QCOMPARE(GuideGeometry::computeRect(s, area, squeeze), expected);
}

void TestGuideGeometry::mapToCanvas_data()
{
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<TRect>("target");
    QTest::addColumn<TRect>("source");
    QTest::addColumn<TRect>("expected");

    const TRect format {0, 0, 4096, 2160};
    const TRect canvas {0, 0, 580, 228};
    QTest::newRow("whole format fills the canvas") << format << canvas << format << canvas;
    // Positions and sizes scale by 580 / 4096 across and 228 / 2160 down, then are truncated: 128
    // gives 18.1, stored as 18, and 3840 gives 543.75, stored as 543.
    QTest::newRow("16:9 inside 4096x2160") << TRect {128, 0, 3840, 2160} << canvas << format << TRect {18, 0, 543, 228};
    // A relative guide maps through the frame guide's record and rectangle.
    QTest::newRow("relative to a mapped frame") << TRect {608, 0, 2880, 2160} << TRect {18, 0, 543, 228}
                                                << TRect {128, 0, 3840, 2160} << TRect {85, 0, 407, 228};
    // -10 x 580 / 4096 = -1.4 becomes -1, and -9 x 228 / 2160 = -0.95 becomes 0, so values
    // truncate toward zero instead of flooring.
    QTest::newRow("left of the area truncates toward zero")
        << TRect {-10, -9, 100, 100} << canvas << format << TRect {-1, 0, 14, 11};
    // A source one pixel wide and high must still map, here onto a 1 x 1 result.
    QTest::newRow("one-pixel source does not divide by zero")
        << TRect {0, 0, 1, 1} << canvas << TRect {0, 0, 1, 1} << TRect {0, 0, 1, 1};
}

void TestGuideGeometry::mapToCanvas()
{
    QFETCH(TRect, rect);
    QFETCH(TRect, target);
    QFETCH(TRect, source);
    QFETCH(TRect, expected);
    // In the relative row the left edge is 18 + (608 - 128) x 543 / 3840 = 85.9, truncated to 85,
    // and the width is 2880 x 543 / 3840 = 407.25, stored as 407.
    QCOMPARE(GuideGeometry::mapToCanvas(rect, target, source), expected);
}

void TestGuideGeometry::fitCanvas_data()
{
    QTest::addColumn<QSize>("container");
    QTest::addColumn<TRect>("format");
    QTest::addColumn<float>("squeeze");
    QTest::addColumn<QSize>("expected");

    // 580 / 2.5284 = 229, made even.
    QTest::newRow("2K 1.3x in 600x400") << QSize(600, 400) << TRect {0, 0, 2048, 1080} << 4.0f / 3.0f
                                        << QSize(580, 228);
    // A square format is bound by the height, so both sides are 268.
    QTest::newRow("square format is height-bound")
        << QSize(620, 290) << TRect {0, 0, 4320, 4320} << 1.0f << QSize(268, 268);
    // This is height-bound at 268 like the square, so a 2:1 format is 536 wide.
    QTest::newRow("2:1 in the default container")
        << QSize(620, 290) << TRect {0, 0, 5120, 2560} << 1.0f << QSize(536, 268);
    // Width-bound at 1260: 1260 / 4 = 315 is odd, so the height drops to 314 and the width is not
    // recomputed to match.
    QTest::newRow("odd height loses a pixel, width kept")
        << QSize(1280, 720) << TRect {0, 0, 6144, 1536} << 1.0f << QSize(1260, 314);
    // An empty format gives no height but keeps a width of 600, 20 less than the container, as in
    // the other width-bound rows.
    QTest::newRow("empty format") << QSize(620, 290) << TRect {0, 0, 0, 0} << 1.0f << QSize(600, 0);
}

void TestGuideGeometry::fitCanvas()
{
    QFETCH(QSize, container);
    QFETCH(TRect, format);
    QFETCH(float, squeeze);
    QFETCH(QSize, expected);
    // The container's width and height are passed separately, and the squeeze reshapes the format
    // before it is fitted.
    QCOMPARE(GuideGeometry::fitCanvas(container.width(), container.height(), format, squeeze), expected);
}

void TestGuideGeometry::rounding_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("rounded");
    QTest::addColumn<int>("truncated");

    QTest::newRow("half up") << 226.5f << 227 << 226;
    QTest::newRow("negative half away from zero") << -226.5f << -227 << -226;
    // -0.4 becomes 0 under both rounding and truncation.
    QTest::newRow("small negative") << -0.4f << 0 << 0;
    // NaN maps to 0 in both functions.
    QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN() << 0 << 0;
    // Values out of int range saturate at the nearest int limit in both functions.
    QTest::newRow("too large") << 1e20f << std::numeric_limits<int>::max() << std::numeric_limits<int>::max();
    QTest::newRow("too small") << -1e20f << std::numeric_limits<int>::min() << std::numeric_limits<int>::min();
}

void TestGuideGeometry::rounding()
{
    QFETCH(float, value);
    QFETCH(int, rounded);
    QFETCH(int, truncated);
    QCOMPARE(GuideGeometry::roundHalfAway(value), rounded);
    QCOMPARE(GuideGeometry::truncateToInt(value), truncated);
}

QTEST_APPLESS_MAIN(TestGuideGeometry)
#include "tst_guidegeometry.moc"
