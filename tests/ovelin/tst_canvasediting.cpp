// Guides edited by hand on the preview of the real window: drags, handles, snapping,
// nudges, and what reaches the document: one undoable step per gesture, each
// touched setting reported once at its end.
#include "ovelin/app/MainWindow.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/guide/Canvas.h"
#include "ovelin/guide/CanvasContainer.h"
#include "ovelin/guide/CanvasStyle.h"
#include "ovelin/guide/CustomLineEdit.h"
#include "ovelin/guide/Guide.h"
#include "ovelin/guide/GuideDrag.h"

#include "tests/ovelin/GuideTestUtil.h"
#include "tests/ovelin/PanelTestUtil.h"
#include "tests/ovelin/WindowFixture.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using namespace PanelTest;
using GuideDrag::Handle;

namespace {

// The frame guide 16:9 at 50 %, the action guide absolute 800 x 400, the title guide
// a user ratio of 2.39 at 40 %; all three centred in the format.
const QStringList guideRows {"GUIDE_FRAME_0_MODE", "GUIDE_FRAME_0_SCALE", "GUIDE_FRAME_1_MODE", "GUIDE_FRAME_1_ABS",
    "GUIDE_FRAME_1_REL_TO_FRAME_0", "GUIDE_FRAME_2_MODE", "GUIDE_FRAME_2_AR_NUM", "GUIDE_FRAME_2_SCALE",
    "GUIDE_FRAME_2_REL_TO_FRAME_0"};
// Appended after the template's SQL in initTestCase, so these values land in the preset that every
// test opens.
const char guideSql[] = "INSERT INTO parameters VALUES('GUIDE_FRAME_0_MODE', 1777778);\n"
                        "INSERT INTO parameters VALUES('GUIDE_FRAME_0_SCALE', 5000);\n"
                        "INSERT INTO parameters VALUES('GUIDE_FRAME_1_MODE', -3);\n"
                        "INSERT INTO parameters VALUES('GUIDE_FRAME_1_ABS', '0:0:800:400');\n"
                        "INSERT INTO parameters VALUES('GUIDE_FRAME_1_REL_TO_FRAME_0', 0);\n"
                        "INSERT INTO parameters VALUES('GUIDE_FRAME_2_MODE', -2);\n"
                        "INSERT INTO parameters VALUES('GUIDE_FRAME_2_AR_NUM', 23900);\n"
                        "INSERT INTO parameters VALUES('GUIDE_FRAME_2_SCALE', 4000);\n"
                        "INSERT INTO parameters VALUES('GUIDE_FRAME_2_REL_TO_FRAME_0', 0);\n";

// Window fixture that works on the preview by synthetic mouse events at guide positions and
// records every reported setting through the spy in reports.
struct Editing : WindowFixture {
    // Created in init only after the preset is loaded and the window shown, so it records only
    // what the test's own gestures report; each entry's first argument is a setting name.
    std::unique_ptr<QSignalSpy> reports;

    Canvas *canvas() const { return panel()->canvasContainer()->canvas(); }
    // Uses the style's rect, the guide as drawn on the canvas, because press and moveTo take
    // canvas widget positions; Move maps to the rect's centre, for example x 100, w 200 gives 200.
    QPoint point(int index, Handle handle) const
    {
        const TRect r = guide(index)->style()->rect();
        if (handle == GuideDrag::Move)
            return QPoint(r.x + r.w / 2, r.y + r.h / 2);
        const QList<QPoint> points = GuideDrag::handlePoints(r);
        // A handle's position in this array is its index into handlePoints' list, so the array
        // must keep that list's order of corners, then edges.
        const Handle order[] = {GuideDrag::TopLeft, GuideDrag::TopRight, GuideDrag::BottomLeft, GuideDrag::BottomRight,
            GuideDrag::Top, GuideDrag::Bottom, GuideDrag::Left, GuideDrag::Right};
        return points.at(int(std::find(std::begin(order), std::end(order), handle) - std::begin(order)));
    }
    void press(const QPoint &p) { QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, p); }
    void moveTo(const QPoint &p, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sent with no button, the same way a real move is reported while the left button is held.
        QTest::mouseEvent(QTest::MouseMove, canvas(), Qt::NoButton, modifiers, p);
    }
    void release(const QPoint &p) { QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, p); }
    // A drag in two steps, in turns of the event loop of their own.
    void drag(const QPoint &from, const QPoint &offset, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(from);
        // The half-way move makes the gesture span more than one move event, as a real drag does.
        moveTo(from + offset / 2, modifiers);
        moveTo(from + offset, modifiers);
        release(from + offset);
        // Lets anything posted during the gesture run before the caller checks the document.
        QCoreApplication::processEvents();
    }
    QStringList reported() const
    {
        QStringList names;
        for (const QList<QVariant> &report : *reports)
            names << report.at(0).toString();
        return names;
    }
    // The document's value of a setting, as the guide shows it now.
    QString shownValue(const QString &name) const
    {
        const int index = name.section('_', 2, 2).toInt();
        const Guide *g = guide(index);
        const QString setting = name.section('_', 3);
        if (setting == "SCALE")
            return QString::number(g->scale());
        if (setting == "OFFSET_X_PERCENT")
            return QString::number(g->offsetX());
        if (setting == "OFFSET_Y_PERCENT")
            return QString::number(g->offsetY());
        if (setting == "AR_NUM")
            return QString::number(g->userRatio());
        if (setting == "ABS")
            return g->absoluteText();
        return QString();
    }
};

} // namespace

class TestCanvasEditing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void drags_data();
    void drags();
    void snapping_data();
    void snapping();
    void clampsAtTheEdges();
    void escapeCancels();
    void nudges_data();
    void nudges();
    void cursorShowsTheDrag_data();
    void cursorShowsTheDrag();
    void handlesOnTheCurrentTabsGuide();
    void pressSelectsTheInnermostGuide();
    void repaintsLeaveNoTrace();

private:
    // Holds the two presets for the whole test case; the working directory points into it until
    // cleanupTestCase.
    QTemporaryDir m_dir;
    QString m_previous;
    // Replaced in init and destroyed in cleanup, so each test function starts from a freshly
    // loaded window with an empty undo stack.
    std::unique_ptr<Editing> m_w;
};

void TestCanvasEditing::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Relative paths such as templates/4.0.x resolve inside the temporary folder once the current
    // directory moves there below.
    QVERIFY(QDir(m_dir.path()).mkpath("templates/4.0.x"));
    QVERIFY(TestSupport::buildPreset(templateSql("6.4.x"), m_dir.filePath("templates/4.0.x/Default.preset")));
    QVERIFY(TestSupport::buildPreset(
        templateSql("6.4.x", "Default", guideRows) + guideSql, m_dir.filePath("guides.preset")));
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestCanvasEditing::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

void TestCanvasEditing::init()
{
    m_w = std::make_unique<Editing>();
    m_w->window.openFileExternally(m_dir.filePath("guides.preset"));
    QVERIFY(m_w->window.isInitialized());
    m_w->window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_w->window));
    // The drags below move up to about 60 pixels and need a preview wide enough to hold them.
    QVERIFY(m_w->canvas()->width() > 300);
    m_w->reports = std::make_unique<QSignalSpy>(m_w->panel(), &Ovelin::changeMade);
}

void TestCanvasEditing::cleanup()
{
    m_w.reset();
}

// Each changed list is in alphabetical order because drags sorts the reported names before
// comparing; a right-edge resize in absolute mode reports the ratio as well as the rectangle.
void TestCanvasEditing::drags_data()
{
    QTest::addColumn<int>("guide");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QStringList>("changed");

    QTest::newRow("move in a ratio mode")
        << 0 << int(GuideDrag::Move) << QPoint(30, 16)
        << QStringList {"GUIDE_FRAME_0_OFFSET_X_PERCENT", "GUIDE_FRAME_0_OFFSET_Y_PERCENT"};
    QTest::newRow("corner resize in a ratio mode")
        << 0 << int(GuideDrag::BottomRight) << QPoint(24, 20) << QStringList {"GUIDE_FRAME_0_SCALE"};
    QTest::newRow("move in absolute mode")
        << 1 << int(GuideDrag::Move) << QPoint(-26, 12) << QStringList {"GUIDE_FRAME_1_ABS"};
    QTest::newRow("edge resize in absolute mode")
        << 1 << int(GuideDrag::Right) << QPoint(30, 0) << QStringList {"GUIDE_FRAME_1_ABS", "GUIDE_FRAME_1_AR_NUM"};
    QTest::newRow("edge resize in user mode keeps the ratio")
        << 2 << int(GuideDrag::Top) << QPoint(0, -12) << QStringList {"GUIDE_FRAME_2_SCALE"};
}

// The watched field depends on the gesture: the X offset for a move, the width for a resize in
// absolute mode, and the scale for a resize in the other modes.
void TestCanvasEditing::drags()
{
    QFETCH(int, guide);
    QFETCH(int, handle);
    QFETCH(QPoint, offset);
    QFETCH(QStringList, changed);
    Editing &w = *m_w;
    Guide *g = w.guide(guide);
    w.panel()->tabWidget()->setCurrentIndex(guide);
    const TRect before = g->rect();
    const int ratio = g->userRatio();
    CustomLineEdit *field = handle == GuideDrag::Move ? g->offsetXEdit()
        : g->isAbsolute()                             ? g->widthEdit()
                                                      : g->scaleEdit();
    const QString fieldBefore = field->text();

    // The gesture is held open so the mid-drag state can be checked before release.
    const QPoint from = w.point(guide, Handle(handle));
    w.press(from);
    w.moveTo(from + offset);
    // The field and the guide follow the pointer; nothing is reported yet.
    QVERIFY(field->text() != fieldBefore);
    QVERIFY(!(g->rect() == before));
    QVERIFY(w.reports->isEmpty());
    QVERIFY(w.window.changes().isEmpty());
    // The second move doubles the offset, so the release ends a gesture of more than one step.
    w.moveTo(from + offset * 2);
    w.release(from + offset * 2);
    QCoreApplication::processEvents();

    // Each touched setting once, at the end, with the value the guide shows.
    QStringList reported = w.reported();
    reported.sort();
    QCOMPARE(reported, changed);
    // The document's pending changes must name the same settings, in the same order, as the
    // reports.
    QCOMPARE(QStringList(w.window.changes().keys()), changed);
    for (const QString &name : changed)
        QCOMPARE(w.window.changes().value(name), w.shownValue(name));
    // In user mode a resize changes only the scale, so the ratio read before the drag must
    // survive.
    if (g->mode() == GuideGeometry::ModeUser)
        QCOMPARE(g->userRatio(), ratio);
    QCOMPARE(w.window.undoStack()->count(), 1);
    // The tab of an edited guide gains a leading asterisk.
    QCOMPARE(w.panel()->tabWidget()->tabText(guide), "*" + g->title());

    // One undo must restore the rect and the field text together, proving the whole gesture was a
    // single step.
    w.window.undoAction()->trigger();
    QVERIFY(w.window.changes().isEmpty());
    QCOMPARE(g->rect(), before);
    QCOMPARE(field->text(), fieldBefore);
}

void TestCanvasEditing::snapping_data()
{
    QTest::addColumn<bool>("alt");
    QTest::newRow("snaps to the centre line") << false;
    QTest::newRow("Alt does not snap") << true;
}

// From the centred start, 40 right then 38 left leaves the guide two screen pixels right of the
// centre line: without Alt it snaps back to an offset of 0, with Alt it stays right of it. Either
// way each drag is its own undo step, two in all.
void TestCanvasEditing::snapping()
{
    QFETCH(bool, alt);
    Editing &w = *m_w;
    Guide *frame = w.guide(0);
    w.drag(w.point(0, GuideDrag::Move), QPoint(40, 0));
    QVERIFY(frame->offsetX() > 0);
    // Back to two screen pixels right of the format's centre line.
    w.drag(w.point(0, GuideDrag::Move), QPoint(-38, 0), alt ? Qt::AltModifier : Qt::NoModifier);
    if (alt) {
        QVERIFY(frame->offsetX() > 0);
    } else {
        QCOMPARE(frame->offsetX(), 0);
        QCOMPARE(frame->offsetXEdit()->text(), QString("0.00%"));
    }
    QCOMPARE(w.window.undoStack()->count(), 2);
}

// Drags far beyond the format must stop at its edges: the ratio guide's offsets clamp to +100 %
// and -100 %, and pulling its top-left corner out clamps its scale to 100 %. The absolute guide
// keeps its 800-pixel width while moved into a corner, and its right edge stops at the format's
// right side without shifting its left side.
void TestCanvasEditing::clampsAtTheEdges()
{
    Editing &w = *m_w;
    Guide *frame = w.guide(0);
    w.drag(w.point(0, GuideDrag::Move), QPoint(2000, -2000));
    QCOMPARE(frame->offsetXEdit()->text(), QString("100.00%"));
    QCOMPARE(frame->offsetYEdit()->text(), QString("-100.00%"));
    const TRect format = w.panel()->currentFormatRect();
    QCOMPARE(frame->rect().x + frame->rect().w, format.x + format.w);
    QCOMPARE(frame->rect().y, format.y);

    w.drag(w.point(0, GuideDrag::TopLeft), QPoint(-2000, -2000));
    QCOMPARE(frame->scaleEdit()->text(), QString("100.00%"));

    Guide *action = w.guide(1);
    w.panel()->tabWidget()->setCurrentIndex(1);
    w.drag(w.point(1, GuideDrag::Move), QPoint(-2000, 2000));
    QCOMPARE(action->rect().x, format.x);
    QCOMPARE(action->rect().y + action->rect().h, format.y + format.h);
    QCOMPARE(action->rect().w, 800);
    w.drag(w.point(1, GuideDrag::Right), QPoint(4000, 0));
    QCOMPARE(action->rect().x + action->rect().w, format.x + format.w);
    QCOMPARE(action->rect().x, format.x);
}

// Escape during a drag puts the guide and its field back, and the release that follows must
// neither report a change nor push an undo step.
void TestCanvasEditing::escapeCancels()
{
    Editing &w = *m_w;
    Guide *frame = w.guide(0);
    const TRect before = frame->rect();
    const QPoint from = w.point(0, GuideDrag::Move);
    w.press(from);
    w.moveTo(from + QPoint(30, 30));
    QVERIFY(!(frame->rect() == before));
    QTest::keyClick(w.canvas(), Qt::Key_Escape);
    w.release(from + QPoint(30, 30));
    QCOMPARE(frame->rect(), before);
    QCOMPARE(frame->offsetXEdit()->text(), QString("0.00%"));
    QVERIFY(w.reports->isEmpty());
    QCOMPARE(w.window.undoStack()->count(), 0);
}

// An auto-repeat arrives as a release and a press both marked auto-repeated, so repeats 3 means
// four presses in one held key: four single-pixel steps move 4, and with Shift two repeats on the
// user-mode guide give three ten-pixel steps, -30.
void TestCanvasEditing::nudges_data()
{
    QTest::addColumn<int>("guide");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("repeats"); // auto-repeated presses while the key is held
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<QStringList>("changed");

    const QStringList offsetX {"GUIDE_FRAME_0_OFFSET_X_PERCENT"};
    QTest::newRow("right") << 0 << int(Qt::Key_Right) << false << 0 << QPoint(1, 0) << offsetX;
    QTest::newRow("ten left with Shift") << 0 << int(Qt::Key_Left) << true << 0 << QPoint(-10, 0) << offsetX;
    QTest::newRow("held down is one step") << 0 << int(Qt::Key_Right) << false << 3 << QPoint(4, 0) << offsetX;
    QTest::newRow("down") << 0 << int(Qt::Key_Down) << false << 0 << QPoint(0, 1)
                          << QStringList {"GUIDE_FRAME_0_OFFSET_Y_PERCENT"};
    QTest::newRow("absolute up") << 1 << int(Qt::Key_Up) << false << 0 << QPoint(0, -1)
                                 << QStringList {"GUIDE_FRAME_1_ABS"};
    QTest::newRow("user mode held with Shift")
        << 2 << int(Qt::Key_Left) << true << 2 << QPoint(-30, 0) << QStringList {"GUIDE_FRAME_2_OFFSET_X_PERCENT"};
}

// Each auto-repeated release must not end the step; only the final real release reports, once, and
// leaves one undo step however many presses came before.
void TestCanvasEditing::nudges()
{
    QFETCH(int, guide);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, repeats);
    QFETCH(QPoint, moved);
    QFETCH(QStringList, changed);
    Editing &w = *m_w;
    w.panel()->tabWidget()->setCurrentIndex(guide);
    Canvas *canvas = w.canvas();
    canvas->setFocus();
    const TRect before = w.guide(guide)->rect();
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;

    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(canvas, &press);
    for (int i = 0; i < repeats; ++i) {
        // The trailing true marks the event auto-repeated.
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), true);
        QKeyEvent again(QEvent::KeyPress, key, modifiers, QString(), true);
        QCoreApplication::sendEvent(canvas, &release);
        QCoreApplication::processEvents();
        QCoreApplication::sendEvent(canvas, &again);
    }
    // Nothing may be reported while the key is still held.
    QVERIFY(w.reports->isEmpty());
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(canvas, &release);
    QCoreApplication::processEvents();

    const TRect after = w.guide(guide)->rect();
    QCOMPARE(QPoint(after.x - before.x, after.y - before.y), moved);
    // A nudge moves the guide and must never resize it.
    QCOMPARE(after.w, before.w);
    QCOMPARE(w.reported(), changed);
    QCOMPARE(QStringList(w.window.changes().keys()), changed);
    QCOMPARE(w.window.undoStack()->count(), 1);
}

// The expected shapes pair each corner with the diagonal that runs through it, and each edge with
// the axis it moves along.
void TestCanvasEditing::cursorShowsTheDrag_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("shape");
    QTest::newRow("corner") << int(GuideDrag::TopLeft) << int(Qt::SizeFDiagCursor);
    QTest::newRow("other corner") << int(GuideDrag::BottomLeft) << int(Qt::SizeBDiagCursor);
    QTest::newRow("top edge") << int(GuideDrag::Top) << int(Qt::SizeVerCursor);
    QTest::newRow("side edge") << int(GuideDrag::Right) << int(Qt::SizeHorCursor);
    QTest::newRow("inside") << int(GuideDrag::Move) << int(Qt::SizeAllCursor);
    QTest::newRow("outside every guide") << int(GuideDrag::NoHandle) << int(Qt::ArrowCursor);
}

void TestCanvasEditing::cursorShowsTheDrag()
{
    QFETCH(int, handle);
    QFETCH(int, shape);
    Editing &w = *m_w;
    // Point (2, 2) near the canvas corner is taken as outside every guide.
    const QPoint point = handle == GuideDrag::NoHandle ? QPoint(2, 2) : w.point(0, Handle(handle));
    // A plain move event with no buttons is sent straight to the canvas, so it is seen as a hover
    // rather than part of a drag.
    QMouseEvent hover(
        QEvent::MouseMove, point, w.canvas()->mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.canvas(), &hover);
    QCOMPARE(int(w.canvas()->cursor().shape()), shape);
}

void TestCanvasEditing::handlesOnTheCurrentTabsGuide()
{
    Editing &w = *m_w;
    // A handle's inside, beyond the guide's corner: white only while the handles show.
    const TRect r = w.guide(0)->style()->rect();
    const QPoint corner(r.x - 1, r.y - 1);
    QCOMPARE(w.canvas()->grab().toImage().pixelColor(corner), QColor(Qt::white));
    // Tab 2 selects another guide, so the frame guide's handles must disappear.
    w.panel()->tabWidget()->setCurrentIndex(2);
    QVERIFY(w.canvas()->grab().toImage().pixelColor(corner) != QColor(Qt::white));
    w.panel()->tabWidget()->setCurrentIndex(0);
    // An exported preview must not show handles even while the frame guide's tab is current.
    const QImage exported = w.panel()->renderPreview(w.canvas()->size(), Canvas::Background::Black);
    QVERIFY(exported.pixelColor(corner) != QColor(Qt::white));
}

// A click that falls only inside the frame guide must switch to its tab and select its style, and
// a click without a move must leave the undo stack empty.
void TestCanvasEditing::pressSelectsTheInnermostGuide()
{
    Editing &w = *m_w;
    w.panel()->tabWidget()->setCurrentIndex(2);
    // Inside the frame guide, outside the other two.
    const TRect frame = w.guide(0)->style()->rect();
    const QPoint point(frame.x + 10, frame.y + 10);
    for (int other : {1, 2}) {
        const TRect r = w.guide(other)->style()->rect();
        QVERIFY(!QRect(r.x, r.y, r.w, r.h).contains(point));
    }
    w.press(point);
    w.release(point);
    QCOMPARE(w.panel()->tabWidget()->currentIndex(), 0);
    QCOMPARE(w.canvas()->selectedStyle(), w.guide(0)->style());
    QCOMPARE(w.window.undoStack()->count(), 0);
}

// A drag repaints only the strips its records left and entered; the window then
// shows what a whole repaint of the preview shows.
void TestCanvasEditing::repaintsLeaveNoTrace()
{
    Editing &w = *m_w;
    // Reads back from the screen what the window actually shows in the canvas area, after pending
    // paints have run.
    auto shown = [&w] {
        QCoreApplication::processEvents();
        const QPoint origin = w.canvas()->mapTo(&w.window, QPoint(0, 0));
        return w.window.screen()
            ->grabWindow(w.window.winId(), origin.x(), origin.y(), w.canvas()->width(), w.canvas()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // Repaints the whole canvas off screen, the reference that partial repaints must match.
    auto whole = [&w] { return w.canvas()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    QCOMPARE(shown(), whole());
    const QList<std::pair<int, Handle>> drags {
        {0, GuideDrag::Move}, {0, GuideDrag::BottomRight}, {1, GuideDrag::Move}, {1, GuideDrag::TopLeft}};
    for (const auto &[index, handle] : drags) {
        w.panel()->tabWidget()->setCurrentIndex(index);
        const QPoint from = w.point(index, handle);
        w.press(from);
        // The steps change direction, so each move leaves strips behind as well as entering new
        // ones, and traces from earlier positions would show as a difference.
        for (const QPoint &step : {QPoint(7, 3), QPoint(19, -8), QPoint(-23, 11), QPoint(-4, -30)}) {
            w.moveTo(from + step);
            QCOMPARE(shown(), whole());
        }
        w.release(from + QPoint(-4, -30));
        QCOMPARE(shown(), whole());
    }
}

QTEST_MAIN(TestCanvasEditing)
#include "tst_canvasediting.moc"
