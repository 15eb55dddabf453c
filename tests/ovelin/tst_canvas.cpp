/*
 * Tests Canvas, CanvasStyle and CanvasContainer by painting into QImages and checking single
 * pixels. BareCanvas paints with no background picture over white, so only styles leave marks.
 * markedPixels counts every pixel that is not white. renderCanvas paints over black, for the tests
 * that compare the background itself. picture writes a two-coloured 100 x 50 PNG, split at a
 * chosen column, for the tests that load a user picture. The data-driven tests pass rectangles as
 * TRect and expected points as Points lists.
 */
#include "ovelin/guide/Canvas.h"
#include "ovelin/guide/CanvasContainer.h"
#include "ovelin/guide/CanvasStyle.h"

#include "tests/ovelin/GuideTestUtil.h"
#include "tests/support/TestSupport.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Used both as the fill and as the mark-free reference, so any pixel a style touches, even
// faintly, counts as marked.
const QRgb white = qRgb(255, 255, 255);

// A canvas without background, so that only the records leave marks.
struct BareCanvas {
    Canvas canvas;
    // Loading a path that does not exist leaves the canvas without the built-in picture;
    // builtInBackgroundIsCropped checks that isDefaultImage becomes false. With no picture to
    // draw, only the styles paint.
    BareCanvas() { canvas.loadImage(QStringLiteral("/nonexistent/picture.png")); }

    QImage render(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(white);
        QPainter painter(&image);
        canvas.paint(painter, width, height);
        return image;
    }
};

// The black fill means that in a comparison with the built-in picture or a loaded one, any pixel
// the canvas failed to cover would differ.
QImage renderCanvas(Canvas &canvas, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    canvas.paint(painter, width, height);
    return image;
}

int markedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != white;
    return count;
}

// A 100 x 50 picture, `left` up to column `split` and `right` after it.
QString picture(const QTemporaryDir &dir, const QString &name, const QColor &left, const QColor &right, int split = 50)
{
    QImage image(100, 50, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, split, 50, left);
    painter.fillRect(split, 0, 100 - split, 50, right);
    painter.end();
    const QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path;
}

} // namespace

using Points = QList<QPoint>;

class TestCanvas : public QObject {
    Q_OBJECT

private slots:
    void styleDefaults_data();
    void styleDefaults();
    void lines_data();
    void lines();
    void centerMark();
    void shading_data();
    void shading();
    void opacityAndOrder();
    void refusedRecords();
    void builtInBackgroundIsCropped_data();
    void builtInBackgroundIsCropped();
    void builtInBackgroundScalesOnLargeCanvas();
    void userPictureCoversCanvas();
    void userPictureFollowsSizeAndPicture();
    void largeSensorFrameLoads();
    void container();
};

// Only GuideRect starts with no pen; the other three types start with a solid line.
void TestCanvas::styleDefaults_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("penStyle");
    QTest::newRow("guide rectangle") << int(CanvasStyle::GuideRect) << int(Qt::NoPen);
    QTest::newRow("centre mark") << int(CanvasStyle::CenterMark) << int(Qt::SolidLine);
    QTest::newRow("grid") << int(CanvasStyle::Grid) << int(Qt::SolidLine);
    QTest::newRow("shading") << int(CanvasStyle::Shading) << int(Qt::SolidLine);
}

// Whatever its type, a new style is hidden, has a zero rectangle, an invalid colour and zero
// opacity. setColorName then turns #RRGGBB text into the colour.
void TestCanvas::styleDefaults()
{
    QFETCH(int, type);
    QFETCH(int, penStyle);
    CanvasStyle style(type);
    QCOMPARE(style.type(), type);
    QCOMPARE(style.penStyle(), penStyle);
    QVERIFY(!style.isVisible());
    QCOMPARE(style.rect(), (TRect {0, 0, 0, 0}));
    QVERIFY(!style.color().isValid());
    QCOMPARE(style.opacity(), 0.0f);
    style.setColorName("#FF0000");
    QCOMPARE(style.color(), QColor(Qt::red));
    style.setColorName("#606060");
    QCOMPARE(style.color(), QColor(0x60, 0x60, 0x60));
}

void TestCanvas::lines_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<Points>("marked");
    QTest::addColumn<Points>("clear");

    // Edges sit one pixel inside the rectangle; the sides start three pixels down.
    QTest::newRow("solid rectangle") << int(CanvasStyle::GuideRect) << int(Qt::SolidLine) << TRect {0, 0, 600, 300}
                                     << Points {{300, 1}, {300, 299}, {1, 150}, {599, 150}, {1, 4}}
                                     << Points {{300, 4}, {300, 296}, {4, 150}, {596, 150}, {300, 150}, {605, 150}};
    // bx = 30 and by = 15: the top-left bracket is (1, 1)-(31, 1) and (1, 3)-(1, 16).
    QTest::newRow("brackets") << int(CanvasStyle::GuideRect) << int(Qt::CustomDashLine) << TRect {0, 0, 600, 300}
                              << Points {{20, 1}, {31, 1}, {1, 10}, {1, 16}, {580, 1}, {599, 10}, {20, 299}, {1, 290},
                                     {580, 299}, {599, 290}}
                              << Points {{40, 1}, {1, 25}, {300, 1}, {1, 150}, {599, 150}, {300, 299}};
    // dx = round(193.33) = 193 and dy = 76.
    QTest::newRow("grid") << int(CanvasStyle::Grid) << int(Qt::SolidLine) << TRect {0, 0, 580, 228}
                          << Points {{193, 40}, {386, 40}, {40, 76}, {40, 152}, {193, 226}}
                          << Points {{290, 40}, {40, 114}, {100, 100}, {580 - 1, 40}, {40, 227}};
    // With x = 18 and width 543, the left edge falls on column 19 and the right edge on 18 + 543 -
    // 1 = 560. Columns 16 and 564 outside the rectangle, and 300 inside it, stay white.
    QTest::newRow("offset rectangle") << int(CanvasStyle::GuideRect) << int(Qt::SolidLine) << TRect {18, 0, 543, 228}
                                      << Points {{19, 100}, {560, 100}, {300, 1}, {300, 227}}
                                      << Points {{16, 100}, {300, 100}, {564, 100}};
}

// Each row renders at 610 x 310, a few pixels larger than the widest rectangle, so the space right
// of and below it can be checked. The canvas draws the style object it was given, so hiding that
// same object afterwards must leave the second render without a single mark.
void TestCanvas::lines()
{
    QFETCH(int, type);
    QFETCH(int, penStyle);
    QFETCH(TRect, rect);
    QFETCH(Points, marked);
    QFETCH(Points, clear);

    BareCanvas bare;
    CanvasStyle style(type);
    style.setVisible(true);
    style.setRect(rect.x, rect.y, rect.w, rect.h);
    style.setPenStyle(penStyle);
    style.setColorName("#FF0000");
    style.setOpacity(1.0f);
    bare.canvas.addStyle(&style);

    const QImage image = bare.render(610, 310);
    for (const QPoint &p : marked)
        QVERIFY2(
            image.pixel(p) == qRgb(255, 0, 0), qPrintable(QStringLiteral("(%1, %2) not drawn").arg(p.x()).arg(p.y())));
    for (const QPoint &p : clear)
        QVERIFY2(image.pixel(p) == white, qPrintable(QStringLiteral("(%1, %2) drawn").arg(p.x()).arg(p.y())));

    style.setVisible(false);
    QCOMPARE(markedPixels(bare.render(610, 310)), 0);
}

void TestCanvas::centerMark()
{
    BareCanvas bare;
    // From the centre (289, 113), points 7 pixels away along each axis fall on the arm and must be
    // green. The centre inside the gap, points 13 away beyond the arm, and the diagonal (285, 109)
    // must stay white.
    bare.canvas.setCanvasSize(580, 228); // arm = 9, gap = 4
    bare.canvas.setArea(0, 0, 4096, 2160);
    bare.canvas.setCenter(2048, 1080); // maps to (289, 113)
    CanvasStyle style(CanvasStyle::CenterMark);
    style.setVisible(true);
    style.setRect(0, 0, 580, 228);
    style.setColorName("#00FF00");
    style.setOpacity(1.0f);
    bare.canvas.addStyle(&style);

    const QImage image = bare.render(580, 228);
    const QRgb green = qRgb(0, 255, 0);
    for (const QPoint &p : Points {{289, 106}, {289, 120}, {282, 113}, {296, 113}})
        QVERIFY2(image.pixel(p) == green, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    for (const QPoint &p : Points {{289, 113}, {289, 100}, {289, 126}, {276, 113}, {302, 113}, {285, 109}})
        QVERIFY2(image.pixel(p) == white, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
}

// Shading covers the canvas outside the rectangle. A rectangle as large as the canvas leaves
// nothing to shade. For 200 x 100 at (100, 50), the rectangle spans x 100 to 299 and y 50 to 149.
// The points just left of it, just above it, right of it and below it are shaded, and its corner
// pixels stay clear.
void TestCanvas::shading_data()
{
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<Points>("shaded");
    QTest::addColumn<Points>("clear");

    QTest::newRow("whole canvas shades nothing")
        << TRect {0, 0, 400, 200} << Points {} << Points {{0, 0}, {399, 199}, {200, 100}};
    QTest::newRow("around a rectangle") << TRect {100, 50, 200, 100}
                                        << Points {{10, 10}, {150, 10}, {150, 49}, {350, 100}, {150, 150}, {99, 100}}
                                        << Points {{100, 50}, {299, 149}, {200, 100}};
}

// Black at opacity 0.5 over white gives a red channel of about 255 x 0.5 = 127.5, so a shaded
// pixel is accepted within one step of 127. An empty shaded list also requires the whole image to
// stay white.
void TestCanvas::shading()
{
    QFETCH(TRect, rect);
    QFETCH(Points, shaded);
    QFETCH(Points, clear);

    BareCanvas bare;
    CanvasStyle style(CanvasStyle::Shading);
    style.setVisible(true);
    style.setRect(rect.x, rect.y, rect.w, rect.h);
    style.setColorName("#000000");
    style.setOpacity(0.5f);
    bare.canvas.addStyle(&style);

    const QImage image = bare.render(400, 200);
    for (const QPoint &p : shaded)
        QVERIFY2(qAbs(qRed(image.pixel(p)) - 127) <= 1, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    for (const QPoint &p : clear)
        QVERIFY2(image.pixel(p) == white, qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    if (shaded.isEmpty())
        QCOMPARE(markedPixels(image), 0);
}

// Both records draw the same top edge, and their colours and opacities are set after they are
// added, so painting reads the values current at render time.
void TestCanvas::opacityAndOrder()
{
    BareCanvas bare;
    CanvasStyle first(CanvasStyle::GuideRect);
    CanvasStyle second(CanvasStyle::GuideRect);
    for (CanvasStyle *s : {&first, &second}) {
        s->setVisible(true);
        s->setRect(0, 0, 600, 300);
        s->setPenStyle(Qt::SolidLine);
        bare.canvas.addStyle(s);
    }
    first.setColorName("#0000FF");
    first.setOpacity(1.0f);
    second.setColorName("#FF0000");
    second.setOpacity(0.5f);

    // The later record is drawn over the earlier one, with its opacity.
    const QRgb pixel = bare.render(610, 310).pixel(300, 1);
    // Red at 0.5 over opaque blue gives red of about 128 and blue of about 127, with no green. If
    // the blue record were painted last, the pixel would be plain blue.
    QVERIFY(qAbs(qRed(pixel) - 128) <= 1);
    QCOMPARE(qGreen(pixel), 0);
    QVERIFY(qAbs(qBlue(pixel) - 127) <= 1);
    QVERIFY(qAbs(second.color().alphaF() - 0.5f) < 0.01f);
}

// A null style is refused with a warning and leaves the list empty. A style of type 7 is accepted
// but draws nothing. Because the log is cleared after adding it and two renders give exactly two
// warnings, the warning is written on each paint.
void TestCanvas::refusedRecords()
{
    LogCapture log;
    BareCanvas bare;
    bare.canvas.addStyle(nullptr);
    QVERIFY(bare.canvas.styles().isEmpty());
    QVERIFY(log.contains(
        QStringLiteral("WARNING"), QStringLiteral("The style object cannot be null. The style was not added.")));

    CanvasStyle odd(7);
    odd.setVisible(true);
    odd.setRect(0, 0, 100, 100);
    odd.setColorName("#FF0000");
    odd.setOpacity(1.0f);
    bare.canvas.addStyle(&odd);
    log.clear();
    QCOMPARE(markedPixels(bare.render(100, 100)), 0);
    bare.render(100, 100);
    QCOMPARE(
        log.messages(QStringLiteral("WARNING")), QStringList(2, QStringLiteral("Invalid style type [7] specified.")));
}

void TestCanvas::builtInBackgroundIsCropped_data()
{
    QTest::addColumn<bool>("readAhead");
    QTest::newRow("decoded at the first paint") << false;
    QTest::newRow("decoded ahead on another thread") << true;
}

// The built-in picture is 1920 x 1080. On a smaller canvas it is drawn at its own size and
// centred, so the render must equal its middle 580 x 228 cut. One row decodes the picture ahead of
// time, and both rows must give the same pixels. After a failed load, resetImage brings the same
// picture back.
void TestCanvas::builtInBackgroundIsCropped()
{
    QFETCH(bool, readAhead);
    const QImage builtIn = QImage(QStringLiteral(":/images/canvas")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(builtIn.size(), QSize(1920, 1080));

    Canvas canvas;
    if (readAhead)
        canvas.readDefaultImageAhead();
    QVERIFY(canvas.isDefaultImage());
    canvas.setCanvasSize(580, 228);
    // Drawn unscaled at ((580 - 1920) / 2, (228 - 1080) / 2) = (-670, -426).
    QCOMPARE(renderCanvas(canvas, 580, 228), builtIn.copy(670, 426, 580, 228));

    canvas.loadImage(QStringLiteral("/nonexistent/picture.png"));
    QVERIFY(!canvas.isDefaultImage());
    canvas.resetImage();
    QVERIFY(canvas.isDefaultImage());
    QCOMPARE(renderCanvas(canvas, 580, 228), builtIn.copy(670, 426, 580, 228));
}

// At 3840 x 2160, twice the picture's size, each canvas pixel maps to half its coordinates: (1921,
// 1601) maps to (960, 800), and the corners map to the picture's corners.
void TestCanvas::builtInBackgroundScalesOnLargeCanvas()
{
    const QImage builtIn = QImage(QStringLiteral(":/images/canvas")).convertToFormat(QImage::Format_RGB32);
    Canvas canvas;
    canvas.setCanvasSize(3840, 2160);
    const QImage image = renderCanvas(canvas, 3840, 2160);
    QCOMPARE(image.pixel(0, 0), builtIn.pixel(0, 0));
    QCOMPARE(image.pixel(3839, 2159), builtIn.pixel(1919, 1079));
    QCOMPARE(image.pixel(1921, 1601), builtIn.pixel(960, 800));
}

// Scaling by 8 to fill 400 rows gives 800 x 400, which starts at x = -200 once centred. The
// red-blue split at picture column 50 therefore lands on canvas column 50 x 8 - 200 = 200.
void TestCanvas::userPictureCoversCanvas()
{
    QTemporaryDir dir;
    Canvas canvas;
    canvas.loadImage(picture(dir, QStringLiteral("halves.png"), Qt::red, Qt::blue));
    QVERIFY(!canvas.isDefaultImage());
    canvas.setCanvasSize(400, 400);
    // 100 x 50 grows to 800 x 400 and is centred: its middle 400 columns show.
    const QImage image = renderCanvas(canvas, 400, 400);
    QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(199, 399), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(200, 0), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(399, 399), qRgb(0, 0, 255));
}

void TestCanvas::userPictureFollowsSizeAndPicture()
{
    QTemporaryDir dir;
    Canvas canvas;
    canvas.loadImage(picture(dir, QStringLiteral("quarter.png"), Qt::red, Qt::blue, 25));
    // At 400 x 400 the picture also grows eightfold and starts at x = -200. Its red columns 0 to
    // 24 land on -200 to -1, all off the canvas.
    canvas.setCanvasSize(400, 400);
    QCOMPARE(renderCanvas(canvas, 400, 400).pixel(0, 200), qRgb(0, 0, 255)); // red part cropped away

    // A new size rescales: 200 x 100 at (0, -25), red up to column 49.
    canvas.setCanvasSize(200, 50);
    QImage image = renderCanvas(canvas, 200, 50);
    QCOMPARE(image.pixel(0, 25), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(49, 25), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(50, 25), qRgb(0, 0, 255));

    // So does a new picture at the same size.
    canvas.loadImage(picture(dir, QStringLiteral("green.png"), Qt::green, Qt::green));
    image = renderCanvas(canvas, 200, 50);
    QCOMPARE(image.pixel(10, 25), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(150, 25), qRgb(0, 255, 0));
}

// An 8192 x 4320 frame is saved to a file and loaded from it. The centre of a 320 x 180 render
// must be the frame's blue.
void TestCanvas::largeSensorFrameLoads()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("8k.png"));
    {
        QImage frame(8192, 4320, QImage::Format_RGB32);
        frame.fill(qRgb(0, 0, 255));
        QVERIFY(frame.save(path, "PNG"));
    }
    Canvas canvas;
    canvas.loadImage(path);
    canvas.setCanvasSize(320, 180);
    QCOMPARE(renderCanvas(canvas, 320, 180).pixel(160, 90), qRgb(0, 0, 255));
}

// The container starts with a 620 x 290 size hint and a 620 x 200 minimum. The minimum is cleared
// so the 600 x 400 resize takes effect. The canvas widget takes the fitted size as its own size
// hint. A style added to the container must land in the inner canvas's list.
void TestCanvas::container()
{
    CanvasContainer container;
    QCOMPARE(container.sizeHint(), QSize(620, 290));
    QCOMPARE(container.minimumSize(), QSize(620, 200));

    container.setMinimumSize(0, 0);
    container.resize(600, 400);
    container.fitCanvas(TRect {0, 0, 2048, 1080}, 4.0f / 3.0f);
    QCOMPARE(container.canvasRect(), QRect(0, 0, 580, 228));
    QCOMPARE(container.canvas()->sizeHint(), QSize(580, 228));

    container.resize(620, 290);
    container.fitCanvas(TRect {0, 0, 4320, 4320}, 1.0f);
    QCOMPARE(container.canvasRect(), QRect(0, 0, 268, 268));

    CanvasStyle style(CanvasStyle::Grid);
    container.addStyle(&style);
    QCOMPARE(container.canvas()->styles(), QList<CanvasStyle *> {&style});
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
