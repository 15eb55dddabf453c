// The editors as a user meets them, each started as its own process on a private
// X server: start-up to the main window shown, beside an empty Qt window started
// the same way; the open of a large preset from the command line to the window
// titled with it (the title is set once the document is presented; the first
// paint follows, see bench_tarvik_open and bench_ovelin_open); and the peak
// memory of that run. Medians of several runs, after one warm-up run.
#include "bench/programs/XSession.h"
#include "bench/workload/BenchUtil.h"
#include "bench/workload/MappedPreset.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int runs = 9;

struct Figures {
    double shown = 0;
    double titled = 0;
    double rss = 0;
};

bool measure(XSession &x, const std::vector<std::string> &command, const std::string &title, Figures *out)
{
    std::vector<double> shown, titled, rss;
    for (int i = 0; i <= runs; ++i) {
        const XSession::Run run = x.run(command, title);
        if (!run.ok) {
            std::fprintf(stderr, "bench_programs: %s\n", run.error.c_str());
            return false;
        }
        if (i == 0)
            continue; // warm-up: caches and fonts
        shown.push_back(run.shownMs);
        titled.push_back(run.titledMs);
        rss.push_back(run.peakRssMb);
    }
    *out = {BenchUtil::median(shown), BenchUtil::median(titled), *std::max_element(rss.begin(), rss.end())};
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    XSession x;
    if (!x.ok()) {
        std::fprintf(stderr, "bench_programs: cannot start a private X server (Xvfb)\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString guidePreset = dir.filePath("guides.preset");
    if (!QFile::copy(QStringLiteral(OVELIN_DIR "/templates/6.4.x/Default.preset"), guidePreset)) {
        std::fprintf(stderr, "bench_programs: no guide template to open\n");
        return 1;
    }

    const QString keyPreset = dir.filePath("mapped.preset");
    QString error;
    if (!MappedPreset::write(QStringLiteral(TARVIK_DIR "/../Resources/templates/duroma/6.4.x/Default.preset"),
            QStringLiteral(TARVIK_DIR "/../Resources/databases/duroma/factory16.db"), keyPreset, &error)) {
        std::fprintf(stderr, "bench_programs: %s\n", qPrintable(error));
        return 1;
    }

    Figures empty, tarvik, ovelin, tarvikOpen, ovelinOpen;
    if (!measure(x, {EMPTY_WINDOW}, "", &empty) || !measure(x, {TARVIK_PATH}, "", &tarvik)
        || !measure(x, {OVELIN_PATH}, "", &ovelin)
        || !measure(x, {TARVIK_PATH, keyPreset.toStdString()}, "mapped.preset", &tarvikOpen)
        || !measure(x, {OVELIN_PATH, guidePreset.toStdString()}, "guides.preset", &ovelinOpen))
        return 1;

    std::printf("runs: %d\n", runs);
    std::printf("qt_empty_window_ms: %.1f\n", empty.shown);
    std::printf("tarvik_startup_ms: %.1f\n", tarvik.shown);
    std::printf("tarvik_startup_vs_empty: %.2f\n", tarvik.shown / empty.shown);
    std::printf("ovelin_startup_ms: %.1f\n", ovelin.shown);
    std::printf("ovelin_startup_vs_empty: %.2f\n", ovelin.shown / empty.shown);
    std::printf("tarvik_cmdline_open_ms: %.1f\n", tarvikOpen.titled);
    std::printf("tarvik_cmdline_open_vs_empty: %.2f\n", tarvikOpen.titled / empty.shown);
    std::printf("tarvik_peak_rss_mb: %.1f\n", tarvikOpen.rss);
    std::printf("ovelin_cmdline_open_ms: %.1f\n", ovelinOpen.titled);
    std::printf("ovelin_peak_rss_mb: %.1f\n", ovelinOpen.rss);
    return 0;
}
