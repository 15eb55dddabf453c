// Time from a pointer move on the preview of the real guide panel to the finished
// repaint, while guides are dragged and resized over an 8K user picture: the
// canvas's drag handling, the guide's fields, the recomputation of all guides and
// records, and the widget's own paint.
#include "bench/guide/GuidePanelFixture.h"
#include "bench/workload/BenchUtil.h"
#include "common/app/CustomComboBox.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/guide/Canvas.h"
#include "ovelin/guide/CanvasContainer.h"
#include "ovelin/guide/CanvasStyle.h"
#include "ovelin/guide/CustomLineEdit.h"
#include "ovelin/guide/Guide.h"
#include "ovelin/guide/GuideDrag.h"
#include "ovelin/guide/GuideGeometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

void send(QWidget *widget, QEvent::Type type, const QPoint &point, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, widget->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    Ovelin panel;
    int reported = 0;
    if (!GuidePanelFixture::show(panel, dir, reported)) {
        std::fprintf(stderr, "guide_drag: cannot write the fixtures\n");
        return 1;
    }

    // A ratio guide (the frame guide at 60 %) and an absolute one (the action guide).
    const QList<Guide *> &guides = panel.guides();
    GuidePanelFixture::enter(guides[0]->scaleEdit(), QStringLiteral("60"));
    if (guides[1]->relativeCheckBox()->isChecked())
        guides[1]->relativeCheckBox()->click();
    guides[1]->modeCombo()->setCurrentIndex(guides[1]->modeCombo()->findData(int(GuideGeometry::ModeAbsolute)));
    GuidePanelFixture::enter(guides[1]->widthEdit(), QStringLiteral("1600"));
    GuidePanelFixture::enter(guides[1]->heightEdit(), QStringLiteral("900"));

    Canvas *canvas = panel.canvasContainer()->canvas();
    BenchUtil::PaintWatch watch;
    canvas->installEventFilter(&watch);
    auto settle = [&] {
        watch.painted = false;
        canvas->update();
        while (!watch.painted)
            QApplication::processEvents();
    };
    settle();

    std::vector<double> times;
    int unpainted = 0;
    QElapsedTimer timer;
    // Each drag: press on a guide, pointer moves to and fro around the press point,
    // release; every move is timed until the canvas has painted it.
    auto drag = [&](int guide, GuideDrag::Handle handle) {
        panel.tabWidget()->setCurrentIndex(guide);
        settle();
        const TRect r = guides[guide]->style()->rect();
        const QPoint from = handle == GuideDrag::Move
            ? QPoint(r.x + r.w / 2, r.y + r.h / 2)
            : GuideDrag::handlePoints(r).at(handle == GuideDrag::BottomRight ? 3 : 7);
        send(canvas, QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (int step = 1; step <= 120; ++step) {
            // Two pixels a move, to and fro, so that every move shows.
            auto wave = [](int t) { return 2 * (t % 40 < 20 ? t % 40 : 40 - t % 40) - 20; };
            const QPoint point = from + QPoint(wave(step), wave(step + 10) / 2);
            watch.painted = false;
            timer.start();
            send(canvas, QEvent::MouseMove, point, Qt::LeftButton);
            // A move that changes nothing (within the drag distance, or against a
            // limit) asks for no repaint; it is counted apart.
            while (!watch.painted && timer.elapsed() < 1000)
                QApplication::processEvents();
            if (watch.painted)
                times.push_back(timer.nsecsElapsed() / 1e6);
            else
                ++unpainted;
        }
        send(canvas, QEvent::MouseButtonRelease, from, Qt::NoButton);
        QApplication::processEvents();
    };
    for (int round = 0; round < 3; ++round) {
        drag(0, GuideDrag::Move);
        drag(0, GuideDrag::BottomRight);
        drag(1, GuideDrag::Move);
        drag(1, GuideDrag::Right);
    }

    if (reported == 0 || times.empty()) {
        std::fprintf(stderr, "guide_drag: the drags changed nothing\n");
        return 1;
    }
    std::printf("guide_drag_canvas: %dx%d\n", canvas->width(), canvas->height());
    std::printf("guide_drag_moves: %zu\n", times.size());
    std::printf("guide_drag_moves_without_repaint: %d\n", unpainted);
    std::printf("guide_drag_move_to_paint_ms_median: %.3f\n", BenchUtil::median(times));
    std::printf("guide_drag_move_to_paint_ms_max: %.3f\n", *std::max_element(times.begin(), times.end()));
    return 0;
}
