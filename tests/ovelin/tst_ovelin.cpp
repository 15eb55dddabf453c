/*
 * Exercises the guide panel end to end: presets are built from template SQL in a temporary
 * directory, loaded with the call order of a real document load, then edited through the panel's
 * own widgets. Results are read back through three channels: guide and record rectangles on the
 * canvas, the changeMade reports caught after loading, and the asterisks on tab titles that mark
 * modified guides. Setting combos are indexed by the Setting enum, laid out as relative, colour
 * and opacity for centre, grid and shading in turn, and several tests rely on that order.
 */
#include "common/app/CustomComboBox.h"
#include "common/storage/Database.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/guide/Canvas.h"
#include "ovelin/guide/CanvasContainer.h"
#include "ovelin/guide/CanvasStyle.h"
#include "ovelin/guide/CustomLineEdit.h"
#include "ovelin/guide/Guide.h"
#include "ovelin/guide/GuideGeometry.h"

#include "tests/ovelin/GuideTestUtil.h"
#include "tests/ovelin/PanelTestUtil.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace PanelTest;

namespace {

// A panel loaded the way the main window loads a document, with its changes recorded.
struct Panel {
    // Held by value, so each Panel is a fresh panel and nothing is shared between tests.
    Ovelin ovelin;
    // Created only at the end of load, so loading never shows up in reported(); it stays null
    // until a load succeeds.
    std::unique_ptr<QSignalSpy> changes;

    // Opens the preset read-write so that missing rows can be written into it, and the optional
    // template read-only as the source of those rows. Signals stay blocked while parameters load
    // and controls refresh; the modified marks are cleared afterwards so no tab starts with an
    // asterisk. Guides, canvas and absolute-mode guides are then recomputed. Returns false only
    // when the preset cannot be opened.
    bool load(const QString &path, const QString &defaultTemplate = QString())
    {
        Database preset(path, true, Database::OpenMode::ReadWrite);
        if (!preset.isOpen())
            return false;
        // Lives only for this call; with an empty path there is no template and loadParameters
        // receives null.
        std::unique_ptr<Database> fallback;
        if (!defaultTemplate.isEmpty())
            fallback = std::make_unique<Database>(defaultTemplate, true, Database::OpenMode::ReadOnly);
        ovelin.setAllSignalsBlocked(true);
        ovelin.loadParameters(&preset, fallback.get());
        ovelin.connectSignals();
        ovelin.refreshAll();
        ovelin.setAllSignalsBlocked(false);
        ovelin.clearModifiedMarks();
        ovelin.updateGuides();
        ovelin.updateCanvas();
        ovelin.reapplyAbsoluteModes();
        changes = std::make_unique<QSignalSpy>(&ovelin, &Ovelin::changeMade);
        return true;
    }

    Guide *guide(int i) const { return ovelin.guides().at(i); }
    // Indexes settingCombos with the Setting enum, whose order matches the stored names checked in
    // construction.
    CustomComboBox *setting(Setting s) const { return ovelin.settingCombos().at(s); }
    // The canvas rectangle as a TRect, so it compares directly with style rectangles.
    TRect canvas() const { return QtUtil::tRectFromQRect(ovelin.canvasContainer()->canvasRect()); }
    QStringList tabs() const
    {
        QStringList texts;
        for (int i = 0; i < ovelin.tabWidget()->count(); ++i)
            texts << ovelin.tabWidget()->tabText(i);
        return texts;
    }
    // Each changeMade emission becomes "name=value" from its first two arguments, e.g.
    // "GUIDE_GRID_COLOR=4"; it dereferences changes, so it needs a successful load first.
    QStringList reported() const
    {
        QStringList list;
        for (const QList<QVariant> &c : *changes)
            list << c.at(0).toString() + "=" + c.at(1).toString();
        return list;
    }
};

// Scale is in hundredths of a percent: typing "50" into a scale edit matches scale 5000, and 9000
// is 90 %.
GuideGeometry::GuideSettings scaled(int mode, int scale)
{
    GuideGeometry::GuideSettings s;
    s.mode = mode;
    s.scale = scale;
    return s;
}

} // namespace

class TestOvelin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void construction();
    void formatChangeRefitsAndStoresNothing_data();
    void formatChangeRefitsAndStoresNothing();
    void sensorRemembersItsFormat();
    void unknownSensorChangesNothing();
    void relativeGuidesFollowFrameGuide();
    void recordingArea_data();
    void recordingArea();
    void centreFollowsItsGuide();
    void recordsFollowGuides_data();
    void recordsFollowGuides();
    void settingsReportWithoutStars_data();
    void settingsReportWithoutStars();
    void guideChangeStarsOnlyItsTab();
    void enteringAbsoluteModeStoresItsRectangle();
    void blockedPanelReportsNothing();
    void resizeRefits();
    void loadFillsMissingRowsFromTemplate();
    void loadWithoutTemplateKeepsControls();
    void lookaroundOffLoadsAsFrameGuide();
    void canvasImage();

private:
    QTemporaryDir m_dir;
    // Preset built from the 4.0.x template; it serves both as a ready-made preset and as the
    // fallback template for loads.
    QString m_default;
};

void TestOvelin::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_default = m_dir.filePath("Default.preset");
    QVERIFY(TestSupport::buildPreset(templateSql("4.0.x"), m_default));
}

void TestOvelin::construction()
{
    Ovelin ovelin;
    // A panel that has loaded nothing starts on the Qel sensor and its 5K 2:1 format.
    QCOMPARE(ovelin.sensorCombo()->currentText(), QString("Qel"));
    QCOMPARE(ovelin.formatCombo()->currentText(), QString("5K 2:1 (5120 x 2560)"));
    QCOMPARE(ovelin.formatCombo()->maxVisibleItems(), 20);
    QCOMPARE(ovelin.formatCombo()->count(), 19);
    QCOMPARE(ovelin.currentFormatRect(), (TRect {0, 0, 5120, 2560}));
    // The sensor and format combos carry no stored name, unlike the nine setting combos checked
    // next.
    QCOMPARE(ovelin.sensorCombo()->name(), QString());
    QCOMPARE(ovelin.formatCombo()->name(), QString());

    QStringList names;
    for (CustomComboBox *combo : ovelin.settingCombos())
        names << combo->name();
    QCOMPARE(names,
        (QStringList {"GUIDE_CENTER_GUIDE", "GUIDE_CENTER_COLOR", "GUIDE_CENTER_OPACITY", "GUIDE_GRID_GUIDE",
            "GUIDE_GRID_COLOR", "GUIDE_GRID_OPACITY", "GUIDE_LOOKAROUND_GUIDE", "GUIDE_LOOKAROUND_COLOR",
            "GUIDE_LOOKAROUND_OPACITY"}));
    const auto &c = ovelin.settingCombos();
    // Centre and grid share one relative model starting with Off; shading has its own four-entry
    // model starting at Frame Guide, so it has no Off entry.
    QCOMPARE(c[CenterRelative]->model(), c[GridRelative]->model());
    QVERIFY(c[ShadingRelative]->model() != c[CenterRelative]->model());
    QCOMPARE(c[CenterRelative]->itemText(0), QString("Off"));
    QCOMPARE(c[ShadingRelative]->itemText(0), QString("Frame Guide"));
    QCOMPARE(c[ShadingRelative]->count(), 4);
    for (Setting s : {GridColor, ShadingColor})
        QCOMPARE(c[s]->model(), c[CenterColor]->model());
    for (Setting s : {GridOpacity, ShadingOpacity})
        QCOMPARE(c[s]->model(), c[CenterOpacity]->model());
    for (Setting s : {CenterColor, GridColor, ShadingColor})
        QCOMPARE(c[s]->objectName(), QString("colorCombo"));
    // Colour entries carry their swatch as the background brush; entry 1 is red.
    QCOMPARE(c[CenterColor]->itemData(1, Qt::BackgroundRole).value<QBrush>().color(), QColor("#FF0000"));

    Panel p;
    QCOMPARE(p.tabs(), (QStringList {"Frame Guide", "Action Guide", "Title Guide"}));
    QList<QLabel *> buddies;
    for (QLabel *label : ovelin.findChildren<QLabel *>())
        if (label->text() == "S&ensor:" || label->text() == "Forma&t:")
            buddies << label;
    QCOMPARE(buddies.size(), 2);
    // Each buddy label focuses its own combo, and both labels share one width so that the two
    // combos line up.
    for (QLabel *label : buddies) {
        QCOMPARE(label->buddy(),
            label->text() == "S&ensor:" ? static_cast<QWidget *>(ovelin.sensorCombo())
                                        : static_cast<QWidget *>(ovelin.formatCombo()));
        QCOMPARE(label->width(), buddies[0]->width());
    }
    QCOMPARE(ovelin.sensorCombo()->width(), ovelin.formatCombo()->width());

    // Drawing order: grid, the three guides, centre mark, shading on top.
    const QList<CanvasStyle *> expected {ovelin.gridStyle(), ovelin.guides()[0]->style(), ovelin.guides()[1]->style(),
        ovelin.guides()[2]->style(), ovelin.centerStyle(), ovelin.shadingStyle()};
    QCOMPARE(ovelin.canvasContainer()->canvas()->styles(), expected);
    QVERIFY(ovelin.canvasContainer()->canvas()->isDefaultImage());
}

void TestOvelin::formatChangeRefitsAndStoresNothing_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<float>("squeeze");
    QTest::newRow("4K HD") << "4K HD (3840 x 2160)" << TRect {0, 0, 3840, 2160} << 1.0f;
    QTest::newRow("anamorphic 2x") << "5K 2x (5120 x 2700)" << TRect {0, 0, 5120, 2700} << 2.0f;
    QTest::newRow("1.3x") << "5K 1.3x (5120 x 2700)" << TRect {0, 0, 5120, 2700} << 4.0f / 3.0f;
    QTest::newRow("tall") << "5K 1.22:1 (3300 x 2700)" << TRect {0, 0, 3300, 2700} << 1.0f;
}

void TestOvelin::formatChangeRefitsAndStoresNothing()
{
    QFETCH(QString, format);
    QFETCH(TRect, rect);
    QFETCH(float, squeeze);
    const QString path = m_dir.filePath("format.preset");
    // Switches on the action guide (frame 1) and puts the grid on guide 1, so a format change has
    // an action guide and a grid to carry along.
    QVERIFY(TestSupport::buildPreset(templateSql("6.4.x", "Default", {}, -1)
                                         .replace("'GUIDE_FRAME_1_MODE', -1", "'GUIDE_FRAME_1_MODE', 0")
                                         .replace("'GUIDE_GRID_GUIDE', -1", "'GUIDE_GRID_GUIDE', 1"),
        path));
    Panel p;
    QVERIFY(p.load(path));
    QVERIFY(chooseText(p.ovelin.formatCombo(), format));

    QCOMPARE(p.ovelin.currentFormatRect(), rect);
    QCOMPARE(p.guide(0)->rect(), rect); // the frame guide is Full at 100 %
    // The expected canvas is recomputed from the container's current size, which the test does not
    // set.
    const QSize fitted = GuideGeometry::fitCanvas(
        p.ovelin.canvasContainer()->width(), p.ovelin.canvasContainer()->height(), rect, squeeze);
    QCOMPARE(p.canvas(), (TRect {0, 0, fitted.width(), fitted.height()}));
    QCOMPARE(p.guide(0)->style()->rect(), GuideGeometry::mapToCanvas(rect, p.canvas(), rect));
    // The action guide inside it at 90 %, and the grid on the action guide, follow.
    const TRect action = GuideGeometry::computeRect(scaled(0, 9000), rect, squeeze);
    QCOMPARE(p.guide(1)->rect(), action);
    QCOMPARE(p.ovelin.gridStyle()->rect(), p.guide(1)->style()->rect());
    QCOMPARE(p.guide(1)->infoLabel()->text(),
        QString("%1 x %2, Origin: (%3, %4)").arg(action.w).arg(action.h).arg(action.x).arg(action.y));
    // A format change is reported nowhere and stars no tab.
    QCOMPARE(p.reported(), QStringList());
    QCOMPARE(p.tabs(), (QStringList {"Frame Guide", "Action Guide", "Title Guide"}));
}

void TestOvelin::sensorRemembersItsFormat()
{
    Panel p;
    QVERIFY(p.load(m_default));
    // Pelvane's first visit shows 6K 2:1; every later visit to a sensor brings back the format
    // last chosen on it.
    QVERIFY(chooseText(p.ovelin.formatCombo(), "4K (4096 x 2160)"));
    QVERIFY(chooseText(p.ovelin.sensorCombo(), "Pelvane"));
    QCOMPARE(p.ovelin.formatCombo()->currentText(), QString("6K 2:1 (6144 x 3072)"));
    QCOMPARE(p.guide(0)->rect(), (TRect {0, 0, 6144, 3072}));
    QVERIFY(chooseText(p.ovelin.formatCombo(), "5K WS (5120 x 2160)"));
    QVERIFY(chooseText(p.ovelin.sensorCombo(), "Qel"));
    QCOMPARE(p.ovelin.formatCombo()->currentText(), QString("4K (4096 x 2160)"));
    QCOMPARE(p.guide(0)->rect(), (TRect {0, 0, 4096, 2160}));
    QVERIFY(chooseText(p.ovelin.sensorCombo(), "Pelvane"));
    QCOMPARE(p.ovelin.formatCombo()->currentText(), QString("5K WS (5120 x 2160)"));
    QCOMPARE(p.reported(), QStringList());
}

void TestOvelin::unknownSensorChangesNothing()
{
    Panel p;
    QVERIFY(p.load(m_default));
    LogCapture log;
    // An unknown sensor is caught and logged, leaving the format combo as it was loaded.
    p.ovelin.updateSensor("Nowhere");
    QVERIFY(log.contains("ERROR",
        "map::at. There is no set of formats that correspond to the sensor [Nowhere]. No "
        "changes were made."));
    QCOMPARE(p.ovelin.formatCombo()->currentText(), QString("5K 2:1 (5120 x 2560)"));
}

void TestOvelin::relativeGuidesFollowFrameGuide()
{
    const QString path = m_dir.filePath("relative.preset");
    QVERIFY(
        TestSupport::buildPreset(templateSql().replace("'GUIDE_FRAME_1_MODE', -1", "'GUIDE_FRAME_1_MODE', 0"), path));
    Panel p;
    QVERIFY(p.load(path));
    Guide *frame = p.guide(0);
    Guide *action = p.guide(1);
    QVERIFY(action->isRelative());
    const TRect format = p.ovelin.currentFormatRect();

    // At scale 50 the frame guide shrinks, and the relative action guide is computed inside the
    // frame's rectangle rather than inside the format.
    enter(frame->scaleEdit(), "50");
    const TRect frameRect = GuideGeometry::computeRect(scaled(0, 5000), format, 1.0f);
    QCOMPARE(frame->rect(), frameRect);
    QCOMPARE(action->rect(), GuideGeometry::computeRect(scaled(0, 9000), frameRect, 1.0f));
    // The action guide's canvas rectangle is mapped through both the frame guide's canvas
    // rectangle and its image rectangle.
    QCOMPARE(
        action->style()->rect(), GuideGeometry::mapToCanvas(action->rect(), frame->style()->rect(), frame->rect()));
    QVERIFY(action->style()->isVisible());

    // Offset 40 moves the frame guide to the right, and the action guide follows the new frame
    // rectangle.
    enter(frame->offsetXEdit(), "40");
    QVERIFY(frame->rect().x > frameRect.x);
    QCOMPARE(action->rect(), GuideGeometry::computeRect(scaled(0, 9000), frame->rect(), 1.0f));

    // Not relative: the action guide goes back to the format.
    action->relativeCheckBox()->click();
    QCOMPARE(action->rect(), GuideGeometry::computeRect(scaled(0, 9000), format, 1.0f));
    // Clicked again so the action guide is relative once more when the frame guide is switched
    // off.
    action->relativeCheckBox()->click();

    // Switching the frame guide off hides every guide and record bound to it.
    QVERIFY(choose(frame->modeCombo(), GuideGeometry::ModeOff));
    QCOMPARE(action->infoLabel()->text(), QString("Frame Guide disabled"));
    QVERIFY(!action->style()->isVisible());
    QVERIFY(!frame->style()->isVisible());
    // The shading on the frame guide goes with it.
    QVERIFY(!p.ovelin.shadingStyle()->isVisible());
    // The title guide, never touched, is the only tab left without a star.
    QCOMPARE(p.tabs(), (QStringList {"*Frame Guide", "*Action Guide", "Title Guide"}));
}

void TestOvelin::recordingArea_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QString>("name");
    QTest::newRow("centre") << int(CenterRelative) << "GUIDE_CENTER_GUIDE";
    QTest::newRow("grid") << int(GridRelative) << "GUIDE_GRID_GUIDE";
    QTest::newRow("shading") << int(ShadingRelative) << "GUIDE_LOOKAROUND_GUIDE";
}

void TestOvelin::recordingArea()
{
    QFETCH(int, setting);
    QFETCH(QString, name);
    Panel p;
    QVERIFY(p.load(m_default));
    // Indexed by setting: three entries per record in Setting order, so the relative, colour and
    // opacity slots of one record all map to the same style.
    CanvasStyle *records[] = {p.ovelin.centerStyle(), p.ovelin.centerStyle(), p.ovelin.centerStyle(),
        p.ovelin.gridStyle(), p.ovelin.gridStyle(), p.ovelin.gridStyle(), p.ovelin.shadingStyle(),
        p.ovelin.shadingStyle(), p.ovelin.shadingStyle()};
    // Make the frame guide smaller than the format, so "the whole canvas" differs from it.
    enter(p.guide(0)->scaleEdit(), "60");
    // Cleared so that the scale edit's reports do not mix with the setting's report.
    p.changes->clear();
    // Value 3 puts the record on the whole canvas.
    QVERIFY(choose(p.setting(Setting(setting)), 3));
    CanvasStyle *record = records[setting];
    QVERIFY(record->isVisible());
    QCOMPARE(record->rect(), (TRect {0, 0, p.canvas().w, p.canvas().h}));
    QCOMPARE(p.reported(), QStringList {name + "=3"});
    if (setting == CenterRelative) {
        const TRect f = p.ovelin.currentFormatRect();
        // With the centre on the whole canvas, its area is the whole format and the cross sits at
        // (w / 2, h / 2).
        QCOMPARE(p.ovelin.canvasContainer()->canvas()->area(), f);
        QCOMPARE(p.ovelin.canvasContainer()->canvas()->center(), QPoint(f.w / 2, f.h / 2));
    }
    // A later guide change keeps the record on the whole canvas and reports nothing more.
    enter(p.guide(0)->scaleEdit(), "70");
    QCOMPARE(record->rect(), (TRect {0, 0, p.canvas().w, p.canvas().h}));
    // The rescale may report its own scale, but the setting's report must stay single.
    QCOMPARE(p.reported().count(name + "=3"), 1);
}

void TestOvelin::centreFollowsItsGuide()
{
    const QString path = m_dir.filePath("centre.preset");
    QVERIFY(TestSupport::buildPreset(
        templateSql()
            .replace("'GUIDE_FRAME_1_MODE', -1", "'GUIDE_FRAME_1_MODE', 0")
            .replace("'GUIDE_FRAME_1_OFFSET_X_PERCENT', 0", "'GUIDE_FRAME_1_OFFSET_X_PERCENT', 5000")
            .replace("'GUIDE_CENTER_GUIDE', -1", "'GUIDE_CENTER_GUIDE', 0"),
        path));
    Panel p;
    QVERIFY(p.load(path));
    Canvas *canvas = p.ovelin.canvasContainer()->canvas();
    // Middle pixel of a rectangle, rounding down: a 1920-wide rectangle at x 0 gives 959.
    auto middle = [](const TRect &r) { return QPoint(r.x + (r.w - 1) / 2, r.y + (r.h - 1) / 2); };
    QCOMPARE(canvas->area(), p.guide(0)->rect());
    QCOMPARE(canvas->center(), middle(p.guide(0)->rect()));
    // Switching to the offset action guide moves the cross with the record at once.
    QVERIFY(choose(p.setting(CenterRelative), 1));
    QCOMPARE(p.ovelin.centerStyle()->rect(), p.guide(1)->style()->rect());
    QCOMPARE(canvas->area(), p.guide(1)->rect());
    QCOMPARE(canvas->center(), middle(p.guide(1)->rect()));
    // Off keeps the last area and hides the mark.
    QVERIFY(choose(p.setting(CenterRelative), -1));
    QVERIFY(!p.ovelin.centerStyle()->isVisible());
    QCOMPARE(canvas->area(), p.guide(1)->rect());
}

void TestOvelin::recordsFollowGuides_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("guide");
    QTest::addColumn<bool>("visible");
    // Default template: frame guide Full, action and title guides Off.
    QTest::newRow("shading on frame") << int(ShadingRelative) << 0 << true;
    QTest::newRow("shading on an Off guide") << int(ShadingRelative) << 2 << false;
    QTest::newRow("grid on frame") << int(GridRelative) << 0 << true;
    QTest::newRow("grid on an Off guide") << int(GridRelative) << 1 << false;
    QTest::newRow("centre on frame") << int(CenterRelative) << 0 << true;
    QTest::newRow("centre Off") << int(CenterRelative) << -1 << false;
    QTest::newRow("grid Off") << int(GridRelative) << -1 << false;
}

void TestOvelin::recordsFollowGuides()
{
    QFETCH(int, setting);
    QFETCH(int, guide);
    QFETCH(bool, visible);
    Panel p;
    QVERIFY(p.load(m_default));
    // Values in the relative combos are guide indices, with -1 for Off.
    QVERIFY(choose(p.setting(Setting(setting)), guide));
    CanvasStyle *record = setting == ShadingRelative ? p.ovelin.shadingStyle()
        : setting == GridRelative                    ? p.ovelin.gridStyle()
                                                     : p.ovelin.centerStyle();
    QCOMPARE(record->isVisible(), visible);
    // A record on an Off guide is hidden but still takes that guide's canvas rectangle.
    if (guide >= 0)
        QCOMPARE(record->rect(), p.guide(guide)->style()->rect());
    if (visible) {
        // Rescaling the guide must move a visible record along with it.
        enter(p.guide(guide)->scaleEdit(), "75");
        QCOMPARE(record->rect(), p.guide(guide)->style()->rect());
    }
}

void TestOvelin::settingsReportWithoutStars_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("reported");
    QTest::newRow("centre relative") << int(CenterRelative) << 2 << "GUIDE_CENTER_GUIDE=2";
    QTest::newRow("centre colour") << int(CenterColor) << 1 << "GUIDE_CENTER_COLOR=1";
    QTest::newRow("centre opacity") << int(CenterOpacity) << 50 << "GUIDE_CENTER_OPACITY=50";
    QTest::newRow("grid relative") << int(GridRelative) << 0 << "GUIDE_GRID_GUIDE=0";
    QTest::newRow("grid colour") << int(GridColor) << 7 << "GUIDE_GRID_COLOR=7";
    QTest::newRow("grid opacity") << int(GridOpacity) << 25 << "GUIDE_GRID_OPACITY=25";
    QTest::newRow("shading relative") << int(ShadingRelative) << 1 << "GUIDE_LOOKAROUND_GUIDE=1";
    QTest::newRow("shading colour") << int(ShadingColor) << 6 << "GUIDE_LOOKAROUND_COLOR=6";
    QTest::newRow("shading opacity") << int(ShadingOpacity) << 75 << "GUIDE_LOOKAROUND_OPACITY=75";
}

void TestOvelin::settingsReportWithoutStars()
{
    QFETCH(int, setting);
    QFETCH(int, value);
    QFETCH(QString, reported);
    Panel p;
    QVERIFY(p.load(m_default));
    CustomComboBox *combo = p.setting(Setting(setting));
    // Setting combos report name=value but, unlike guide edits, star no tab.
    QVERIFY(choose(combo, value));
    QCOMPARE(p.reported(), QStringList {reported});
    QCOMPARE(p.tabs(), (QStringList {"Frame Guide", "Action Guide", "Title Guide"}));

    // Setting order puts centre, grid and shading in blocks of three, so comparing against the
    // first slot of each block picks the record.
    CanvasStyle *record = setting < GridRelative ? p.ovelin.centerStyle()
        : setting < ShadingRelative              ? p.ovelin.gridStyle()
                                                 : p.ovelin.shadingStyle();
    // Slot 1 of each block is colour and slot 2 is opacity: a colour paints both its record and
    // its own combo background, and opacity maps percent to 0..1, e.g. 75 to 0.75.
    if (setting % 3 == 1) {
        QCOMPARE(record->color().name(),
            QColor(combo->itemData(combo->currentIndex(), Qt::BackgroundRole).value<QBrush>().color()).name());
        QVERIFY(combo->styleSheet().startsWith("QComboBox { background-color: #"));
    } else if (setting % 3 == 2) {
        QCOMPARE(record->opacity(), value / 100.0f);
    }
}

void TestOvelin::guideChangeStarsOnlyItsTab()
{
    const QString path = m_dir.filePath("stars.preset");
    QVERIFY(
        TestSupport::buildPreset(templateSql().replace("'GUIDE_FRAME_1_MODE', -1", "'GUIDE_FRAME_1_MODE', 0"), path));
    Panel p;
    QVERIFY(p.load(path));
    // Guide i reports under GUIDE_FRAME_i_, and the scale edit value 85 is stored as 8500.
    enter(p.guide(1)->scaleEdit(), "85");
    QCOMPARE(p.tabs(), (QStringList {"Frame Guide", "*Action Guide", "Title Guide"}));
    QVERIFY(p.reported().contains("GUIDE_FRAME_1_SCALE=8500"));
    QVERIFY(choose(p.guide(0)->colorCombo(), 1));
    QCOMPARE(p.tabs(), (QStringList {"*Frame Guide", "*Action Guide", "Title Guide"}));
    QVERIFY(p.reported().contains("GUIDE_FRAME_0_COLOR=1"));
    // Clearing the marks removes every star without reloading.
    p.ovelin.clearModifiedMarks();
    QCOMPARE(p.tabs(), (QStringList {"Frame Guide", "Action Guide", "Title Guide"}));
}

void TestOvelin::enteringAbsoluteModeStoresItsRectangle()
{
    const QString path = m_dir.filePath("absolute.preset");
    // The action guide is loaded in Absolute mode (-3) with the stored rectangle
    // 100:-50:1920:1080.
    QVERIFY(TestSupport::buildPreset(templateSql()
                                         .replace("'GUIDE_FRAME_1_MODE', -1", "'GUIDE_FRAME_1_MODE', -3")
                                         .replace("'0:0:1728:972'", "'100:-50:1920:1080'"),
        path));
    Panel p;
    QVERIFY(p.load(path));
    // A guide loaded in absolute mode reports nothing.
    QCOMPARE(p.reported(), QStringList());
    const TRect format = p.ovelin.currentFormatRect();
    // Stored x and y are offsets from a rectangle centred in the format: with a 3840-wide format,
    // x = (3840 - 1920) / 2 + 100 = 1060.
    QCOMPARE(p.guide(1)->rect(), (TRect {(format.w - 1920) / 2 + 100, (format.h - 1080) / 2 - 50, 1920, 1080}));

    // The user switches the frame guide to Absolute: its rectangle stays and is stored.
    enter(p.guide(0)->scaleEdit(), "50");
    const TRect before = p.guide(0)->rect();
    p.changes->clear();
    QVERIFY(choose(p.guide(0)->modeCombo(), GuideGeometry::ModeAbsolute));
    QCOMPARE(p.guide(0)->rect(), before);
    // Entering Absolute stores the rectangle back as offsets from the centre, the inverse of the
    // formula above, and reports it before the mode.
    const QString expected = QString("%1:%2:%3:%4")
                                 .arg(before.x - (format.w - before.w) / 2)
                                 .arg(before.y - (format.h - before.h) / 2)
                                 .arg(before.w)
                                 .arg(before.h);
    QCOMPARE(p.reported(), (QStringList {"GUIDE_FRAME_0_ABS=" + expected, "GUIDE_FRAME_0_MODE=-3"}));
    QCOMPARE(p.tabs(), (QStringList {"*Frame Guide", "Action Guide", "Title Guide"}));
}

void TestOvelin::blockedPanelReportsNothing()
{
    Panel p;
    QVERIFY(p.load(m_default));
    // Blocking silences reports and stars for every kind of edit, guide and setting alike.
    p.ovelin.setAllSignalsBlocked(true);
    enter(p.guide(0)->scaleEdit(), "40");
    QVERIFY(choose(p.setting(GridColor), 3));
    QVERIFY(choose(p.guide(2)->modeCombo(), 1777778));
    QCOMPARE(p.reported(), QStringList());
    QCOMPARE(p.tabs(), (QStringList {"Frame Guide", "Action Guide", "Title Guide"}));
    p.ovelin.setAllSignalsBlocked(false);
    QVERIFY(choose(p.setting(GridColor), 4));
    QCOMPARE(p.reported(), QStringList {"GUIDE_GRID_COLOR=4"});
    // Connecting again does not double the reports.
    p.ovelin.connectSignals();
    QVERIFY(choose(p.setting(GridColor), 5));
    QCOMPARE(p.reported(), (QStringList {"GUIDE_GRID_COLOR=4", "GUIDE_GRID_COLOR=5"}));
}

void TestOvelin::resizeRefits()
{
    Panel p;
    QVERIFY(p.load(m_default));
    // The window must be exposed so the container has its laid-out size before the fit is checked.
    p.ovelin.resize(900, 1000);
    p.ovelin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.ovelin));
    CanvasContainer *container = p.ovelin.canvasContainer();
    const QSize fitted
        = GuideGeometry::fitCanvas(container->width(), container->height(), p.ovelin.currentFormatRect(), 1.0f);
    QCOMPARE(p.canvas(), (TRect {0, 0, fitted.width(), fitted.height()}));
    QCOMPARE(p.guide(0)->style()->rect(), (TRect {0, 0, fitted.width(), fitted.height()}));
    // sizeHint follows the current size.
    QCOMPARE(p.ovelin.sizeHint(), p.ovelin.size());
    QCOMPARE(p.reported(), QStringList());
}

void TestOvelin::loadFillsMissingRowsFromTemplate()
{
    const QString path = m_dir.filePath("old.preset");
    const QStringList missing {"GUIDE_GRID_COLOR", "GUIDE_FRAME_1_SCALE", "GUIDE_FRAME_2_ABS",
        "GUIDE_FRAME_2_REL_TO_FRAME_0", "GUIDE_LOOKAROUND_OPACITY"};
    QVERIFY(TestSupport::buildPreset(templateSql("6.4.x", "Default", missing), path));
    // The full template has 38 rows.
    QCOMPARE(storedRows(path).size(), 38 - missing.size());
    Panel p;
    // Loading with m_default as the template writes the missing rows into the preset from it, and
    // the controls show those values.
    QVERIFY(p.load(path, m_default));
    const QMap<QString, QString> rows = storedRows(path);
    const QMap<QString, QString> reference = storedRows(m_default);
    QCOMPARE(rows.size(), 38);
    for (const QString &name : missing)
        QCOMPARE(rows.value(name), reference.value(name));
    QCOMPARE(p.setting(GridColor)->currentData(), reference.value("GUIDE_GRID_COLOR").toInt());
    QCOMPARE(p.guide(1)->scale(), reference.value("GUIDE_FRAME_1_SCALE").toInt());
}

void TestOvelin::loadWithoutTemplateKeepsControls()
{
    const QString path = m_dir.filePath("partial.preset");
    QVERIFY(TestSupport::buildPreset(templateSql("6.4.x", "Default", {"GUIDE_CENTER_OPACITY"}), path));
    Panel p;
    // Set before loading, to show that the load leaves a control alone when its row is missing and
    // no template is given.
    QVERIFY(choose(p.setting(CenterOpacity), 75));
    LogCapture log;
    QVERIFY(p.load(path));
    QVERIFY(log.contains(
        "ERROR", "There is no entry for [GUIDE_CENTER_OPACITY] in the database and defaultTemplate is null."));
    QCOMPARE(p.setting(CenterOpacity)->currentData(), 75);
    // No row is written back without a template.
    QCOMPARE(storedRows(path).size(), 37);
}

void TestOvelin::lookaroundOffLoadsAsFrameGuide()
{
    const QString path = m_dir.filePath("lookaround.preset");
    // -1 loads as Frame Guide, since the shading relative combo has no Off entry.
    QVERIFY(TestSupport::buildPreset(
        templateSql().replace("'GUIDE_LOOKAROUND_GUIDE', 0", "'GUIDE_LOOKAROUND_GUIDE', -1"), path));
    Panel p;
    QVERIFY(p.load(path));
    QCOMPARE(p.setting(ShadingRelative)->currentText(), QString("Frame Guide"));
    QCOMPARE(p.ovelin.shadingStyle()->rect(), p.guide(0)->style()->rect());
    QVERIFY(p.ovelin.shadingStyle()->isVisible());
}

void TestOvelin::canvasImage()
{
    const QString picture = m_dir.filePath("picture.png");
    QImage image(64, 36, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(picture));
    Ovelin ovelin;
    // A readable image replaces the default canvas picture, and resetCanvasImage brings the
    // default back.
    ovelin.setCanvasImage(picture);
    QVERIFY(!ovelin.canvasContainer()->canvas()->isDefaultImage());
    ovelin.resetCanvasImage();
    QVERIFY(ovelin.canvasContainer()->canvas()->isDefaultImage());
}

QTEST_MAIN(TestOvelin)
#include "tst_ovelin.moc"
