// Opening a version 16 guide preset in the real window, from the open call to the
// first painted preview (the built-in background picture is decoded at that
// paint). The median of several opens, each in a fresh window, after a warm-up.
#include "bench/workload/BenchUtil.h"
#include "common/app/QtUtil.h"
#include "ovelin/app/MainWindow.h"
#include "ovelin/guide/Canvas.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Timed opens; the loop makes runs + 1 windows, and the first is a warm-up that is dropped.
constexpr int runs = 15;

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setStyleSheet(QtUtil::generateStyleSheet({":/stylesheets/base-win", ":/stylesheets/win"}));
    QTemporaryDir dir;
    const QString preset = dir.filePath("guides.preset");
    // The working directory moves to the program folder for the whole process before the template
    // is copied; failure of either step ends with exit 1.
    if (!QDir::setCurrent(QStringLiteral(OVELIN_DIR))
        || !QFile::copy(QStringLiteral(OVELIN_DIR "/templates/6.4.x/Default.preset"), preset)) {
        std::fprintf(stderr, "bench_ovelin_open: no guide template to open\n");
        return 1;
    }

    std::vector<double> toOpened, toPainted;
    // Each pass creates a fresh MainWindow, destroyed at the end of the pass.
    for (int i = 0; i <= runs; ++i) {
        MainWindow window;
        window.show();
        // Pending events are handled before the timer starts, so showing the window is not
        // counted.
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        window.openFileExternally(preset);
        // opened covers only the openFileExternally call.
        const double opened = timer.nsecsElapsed() / 1e6;
        auto *canvas = window.findChild<Canvas *>();
        // The open counts as done when the window reports the copied path and holds a Canvas.
        if (window.fileName() != preset || !canvas) {
            std::fprintf(stderr, "bench_ovelin_open: the preset did not open\n");
            return 1;
        }
        BenchUtil::PaintWatch watch;
        canvas->installEventFilter(&watch);
        // Handles events for at most 5 ms per call until the canvas paints or 10 s have passed
        // since the open call.
        while (!watch.painted && timer.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        // The timer is not restarted, so painted includes the open time.
        const double painted = timer.nsecsElapsed() / 1e6;
        canvas->removeEventFilter(&watch);
        if (!watch.painted) {
            std::fprintf(stderr, "bench_ovelin_open: the preview was never painted\n");
            return 1;
        }
        if (i == 0)
            continue;
        toOpened.push_back(opened);
        toPainted.push_back(painted);
    }
    std::printf("runs: %d\n", runs);
    std::printf("ovelin_open_presented_ms: %.1f\n", BenchUtil::median(toOpened));
    std::printf("ovelin_open_ms: %.1f\n", BenchUtil::median(toPainted));
    return 0;
}
