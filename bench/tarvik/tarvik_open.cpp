// Opening the largest key-mapping document (second family, version 16, 16 panels,
// every key mapped) in the real window, from the open call to the first paint of
// the shown panel; then the open's steps one by one on the same window, to show
// where the time goes. Medians of several opens, each in a fresh window.
#include "bench/workload/BenchUtil.h"
#include "bench/workload/MappedPreset.h"
#include "common/app/QtUtil.h"
#include "common/storage/Database.h"
#include "tarvik/app/MainWindow.h"
#include "tarvik/modules/BaseModule.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int runs = 7;

double timed(const std::function<void()> &step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

// The first paint of any module panel.
class PanelPaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<BaseModule *>(watched))
            painted = true;
        return false;
    }
};

// The first paint of the All Mappings table.
class OverviewPaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The rows paint on the table's viewport.
        if (event->type() == QEvent::Paint && watched->parent()
            && watched->parent()->objectName() == QLatin1String("mappingTable"))
            painted = true;
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setStyleSheet(QtUtil::generateStyleSheet({":/stylesheets/base-mac", ":/stylesheets/mac"}));
    QTemporaryDir dir;
    const QString preset = dir.filePath("mapped.preset");
    QString error;
    if (!QDir::setCurrent(QStringLiteral(TARVIK_DIR))
        || !MappedPreset::write(QStringLiteral("../Resources/templates/duroma/6.4.x/Default.preset"),
            QStringLiteral("../Resources/databases/duroma/factory16.db"), preset, &error)) {
        std::fprintf(stderr, "bench_tarvik_open: %s\n", qPrintable(error));
        return 1;
    }

    std::vector<double> open;
    std::map<std::string, std::vector<double>> steps;
    for (int i = 0; i <= runs; ++i) {
        MainWindow window;
        window.show();
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        window.openFileExternally(preset);
        const double presented = timer.nsecsElapsed() / 1e6;
        if (window.fileName() != preset) {
            std::fprintf(stderr, "bench_tarvik_open: the preset did not open\n");
            return 1;
        }
        // The shown tab's panel, built when its page is first shown.
        PanelPaintWatch watch;
        app.installEventFilter(&watch);
        while (!watch.painted && timer.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double total = timer.nsecsElapsed() / 1e6;
        app.removeEventFilter(&watch);

        // The All Mappings tab shown for the first time, to its first paint.
        QWidget *overview = window.tabWidget()->widget(window.tabWidget()->count() - 1);
        OverviewPaintWatch overviewWatch;
        app.installEventFilter(&overviewWatch);
        const double overviewMs = timed([&] {
            window.tabWidget()->setCurrentWidget(overview);
            QElapsedTimer wait;
            wait.start();
            while (!overviewWatch.painted && wait.elapsed() < 20000)
                QApplication::processEvents(QEventLoop::AllEvents, 5);
        });
        app.removeEventFilter(&overviewWatch);

        // The steps of an open that loads a new family and version.
        const tarvik_camera_t family = window.cameraType();
        std::unique_ptr<Database> factory;
        const double factoryMs = timed([&] {
            factory.reset(window.cameras().createFactory(family, 16,
                window.buildType() == 2 ? CameraCatalogue::FactorySource::CompiledScripts
                                        : CameraCatalogue::FactorySource::PreparedFiles));
        });
        const double panelsMs = timed([&] {
            window.setupApplication(family);
            window.adjustModulePrefixes(16);
        });
        const double dialogsMs = timed([&] { window.loadData(); });
        Database db(preset, true, Database::OpenMode::ReadOnly);
        const double setDataMs = timed([&] { window.setData(&db); });
        // What building every other panel with its dialogs costs: work an open no
        // longer does before the first paint.
        const double allPanelsMs = timed([&] { window.modules(); });
        if (i == 0)
            continue;
        open.push_back(total);
        steps["presented (open call returned)"].push_back(presented);
        steps["factory load"].push_back(factoryMs);
        steps["tabs"].push_back(panelsMs);
        steps["action list (loadData)"].push_back(dialogsMs);
        steps["every panel and dialog (not part of the open)"].push_back(allPanelsMs);
        steps["setData (with the shown panel)"].push_back(setDataMs);
        steps["All Mappings first shown, to its paint"].push_back(overviewMs);
    }
    std::printf("runs: %d\n", runs);
    for (const auto &[name, values] : steps)
        std::printf("  step %s: %.1f ms\n", name.c_str(), BenchUtil::median(values));
    std::printf("tarvik_open_ms: %.1f\n", BenchUtil::median(open));
    return 0;
}
