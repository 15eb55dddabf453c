// Time from a change of a control of the real guide panel to a finished preview: the
// control's signal, the panel's recomputation of all three guides and of the centre,
// grid and shading records, and a full canvas paint over an 8K user picture.
#include "bench/guide/GuidePanelFixture.h"
#include "bench/workload/BenchUtil.h"
#include "common/app/CustomComboBox.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/guide/Canvas.h"
#include "ovelin/guide/CanvasContainer.h"
#include "ovelin/guide/CustomLineEdit.h"
#include "ovelin/guide/Guide.h"
#include "ovelin/guide/GuideGeometry.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// findData returns -1 when no item holds the data; std::max turns that into index 0, so the first
// item is chosen instead.
void choose(QComboBox *combo, int data)
{
    combo->setCurrentIndex(std::max(combo->findData(data), 0));
}

// max dereferences max_element, so at least one time must have been added; the loops below always
// add some.
struct Timings {
    std::vector<double> times;
    void add(double ms) { times.push_back(ms); }
    double max() const { return *std::max_element(times.begin(), times.end()); }
};

} // namespace

int main(int argc, char **argv)
{
    // Falls back to the offscreen platform only when none is set, so the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    Ovelin panel;
    int reported = 0;
    if (!GuidePanelFixture::show(panel, dir, reported)) {
        std::fprintf(stderr, "guide_preview: cannot write the fixtures\n");
        return 1;
    }

    Canvas *canvas = panel.canvasContainer()->canvas();
    // Paints the canvas straight into an offscreen image through Canvas::paint, without waiting
    // for a widget repaint. The image is reallocated only when the canvas size changes, such as
    // after a format change.
    auto paint = [canvas](QImage &image) {
        if (image.size() != canvas->size())
            image = QImage(canvas->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        canvas->paint(painter, image.width(), image.height());
    };
    QImage image;

    QElapsedTimer timer;
    timer.start();
    paint(image);
    // The first paint is timed apart from the change timings.
    const double firstPaint = timer.nsecsElapsed() / 1e6;
    // An opaque centre pixel is taken as the sign that the background was painted; anything else
    // fails the run.
    if (qAlpha(image.pixel(image.width() / 2, image.height() / 2)) != 255) {
        std::fprintf(stderr, "guide_preview: the background picture was not drawn\n");
        return 1;
    }

    const QList<Guide *> &guides = panel.guides();
    const QList<CustomComboBox *> &settings = panel.settingCombos();
    // The fourth change steps through these eight modes one per three rounds, at index (round / 3)
    // % 8. Each change in the list picks its guide or setting from the round number.
    const int modes[] = {GuideGeometry::ModeFull, 1333333, 1777778, 1850000, 1896296, 2400000, GuideGeometry::ModeUser,
        GuideGeometry::ModeAbsolute};
    // One change of each kind of control, in turn, on the three guides and the settings.
    const std::vector<std::function<void(int)>> changes = {
        [&](int i) { GuidePanelFixture::enter(guides[i % 3]->scaleEdit(), QString::number(40 + (i * 7) % 60)); },
        [&](int i) { GuidePanelFixture::enter(guides[i % 3]->offsetXEdit(), QString::number((i * 13) % 200 - 100)); },
        [&](int i) { GuidePanelFixture::enter(guides[i % 3]->offsetYEdit(), QString::number((i * 11) % 200 - 100)); },
        [&](int i) { choose(guides[i % 3]->modeCombo(), modes[(i / 3) % std::size(modes)]); },
        [&](int i) { choose(guides[i % 3]->lineTypeCombo(), i % 3); },
        [&](int i) { choose(guides[i % 3]->colorCombo(), i % 9); },
        [&](int i) { choose(guides[i % 3]->opacityCombo(), 25 * (1 + i % 4)); },
        [&](int i) { guides[1 + i % 2]->relativeCheckBox()->click(); },
        [&](int i) { choose(settings[(i % 3) * 3], i % 4); }, // centre, grid, shading relative
        [&](int i) { choose(settings[(i % 3) * 3 + 1], i % 9); }, // their colours
        [&](int i) { choose(settings[(i % 3) * 3 + 2], 25 * (1 + i % 4)); }, // their opacities
    };

    Timings controls;
    const int rounds = 60;
    // Runs 60 rounds of 11 changes, 660 in all: i % 11 picks the change and i / 11 is its round.
    // For example, i = 25 gives change 3 in round 2, which sets guide 2's mode combo to modes[0].
    for (int i = 0; i < rounds * int(changes.size()); ++i) {
        // Each timing covers both the change's signal handling and the full repaint.
        timer.restart();
        changes[i % changes.size()](i / int(changes.size()));
        paint(image);
        controls.add(timer.nsecsElapsed() / 1e6);
    }

    // A format change re-fits the canvas, so the picture is scaled again for the new size.
    Timings formats;
    const QStringList formatNames = {QStringLiteral("4K HD (3840 x 2160)"), QStringLiteral("5K 2x (5120 x 2700)"),
        QStringLiteral("4K (4096 x 2160)"), QStringLiteral("2K WS (2048 x 854)")};
    // The 40 changes cycle through the four formats, so each one comes up 10 times.
    for (int i = 0; i < 40; ++i) {
        timer.restart();
        panel.formatCombo()->setCurrentIndex(panel.formatCombo()->findText(formatNames[i % formatNames.size()]));
        paint(image);
        formats.add(timer.nsecsElapsed() / 1e6);
    }

    // Zero means no change ever reached the panel's change signal, so the controls did nothing.
    if (reported == 0) {
        std::fprintf(stderr, "guide_preview: the panel reported no change\n");
        return 1;
    }
    // The size printed is the one left by the last format change, i = 39, which is "2K WS".
    std::printf("guide_preview_canvas: %dx%d\n", canvas->width(), canvas->height());
    std::printf("guide_panel_changes: %zu\n", controls.times.size());
    std::printf("guide_background_first_paint_ms: %.3f\n", firstPaint);
    std::printf("guide_format_change_to_paint_ms_median: %.3f\n", BenchUtil::median(formats.times));
    std::printf("guide_format_change_to_paint_ms_max: %.3f\n", formats.max());
    std::printf("guide_change_to_paint_ms_median: %.3f\n", BenchUtil::median(controls.times));
    std::printf("guide_change_to_paint_ms_max: %.3f\n", controls.max());
    return 0;
}
