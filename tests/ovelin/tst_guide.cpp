/*
 * Drives the guide widget through its public slots, child widgets and preset loading, and checks
 * the signals, texts, enabled states and rectangles that result. A `Harness` builds each guide in
 * the same setup order used by the panel and records every emitted signal, in order, as a string.
 * With `asPanel` it also sends the signals back into the guide, so geometry, absolute mode and the
 * user ratio update as they do in the panel. Preset tests write small SQLite scripts into a
 * temporary directory and load them, with or without a template database. The template database
 * supplies values for rows the preset lacks.
 */
#include "ovelin/guide/CanvasStyle.h"
#include "ovelin/guide/CustomLineEdit.h"
#include "ovelin/guide/Guide.h"
#include "ovelin/guide/GuideParameters.h"

#include "common/app/CustomComboBox.h"
#include "common/storage/Database.h"

#include "tests/ovelin/GuideTestUtil.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Indexed by guide index and passed as the title. Index 0 is the frame guide; the others are built
// with the third constructor argument true, which gives them a relative checkbox.
const char *const titles[] = {"Frame Guide", "Action Guide", "Title Guide"};
// The reference area, 4096 x 2160. Its ratio is about 1.8963, which is why "Full" and the "1.9:1"
// mode (1896296) give the same shape on it.
const TRect uhd {0, 0, 4096, 2160};

// A guide set up as the panel sets it up, with every emission recorded in order.
// With `asPanel` it also answers its signals the way the panel does.
struct Harness {
    Guide guide;
    TRect area = uhd;
    QStringList events;

    // Runs the guide setup in the same order the panel uses: texts, fonts, layout, then signal
    // connections. The recording lambdas are connected before any panel reactions, so Qt calls
    // them first and each event is logged before the guide reacts to it.
    explicit Harness(int index = 0, bool asPanel = false)
        : guide(index, QLatin1String(titles[index]), index > 0)
    {
        guide.setupTexts();
        guide.applyFonts(QApplication::font());
        guide.buildLayout();
        guide.connectSignals();
        QObject::connect(&guide, &Guide::guideUpdated, [this] { events << QStringLiteral("guideUpdated"); });
        QObject::connect(&guide, &Guide::styleUpdated, [this] { events << QStringLiteral("styleUpdated"); });
        // A failed QVERIFY inside a lambda only returns from the lambda. The test goes on, but
        // QtTest still records the failure.
        QObject::connect(&guide, &Guide::absoluteModeEnabled, [this](bool enable, Guide *g) {
            QVERIFY(g == &guide);
            events << QStringLiteral("absoluteModeEnabled(%1)").arg(enable);
        });
        QObject::connect(&guide, &Guide::userRatioUpdated, [this](Guide *g) {
            QVERIFY(g == &guide);
            events << QStringLiteral("userRatioUpdated");
        });
        // Each stored parameter change is logged as "NAME=value", which is the form the `expected`
        // lists compare against.
        QObject::connect(&guide, &Guide::changeMade,
            [this](const QString &name, const QString &value) { events << QStringLiteral("%1=%2").arg(name, value); });
        // These reactions can emit further signals from inside a handler. The nested emissions
        // land in `events` in the order they actually happen.
        if (asPanel) {
            QObject::connect(&guide, &Guide::absoluteModeEnabled,
                [this](bool enable, Guide *) { guide.enableAbsoluteMode(enable, area); });
            QObject::connect(&guide, &Guide::userRatioUpdated, [this](Guide *) { guide.updateUserRatio(area); });
            // Recomputing on every guideUpdated keeps `rect()` current after each edit. The fixed
            // squeeze of 1.0 matches what the tests expect.
            QObject::connect(&guide, &Guide::guideUpdated, [this] { guide.computeGeometry(area, 1.0f, false); });
        }
    }

    // Puts the controls into a known state without reporting anything.
    void prepare(int mode, const QString &scale = QStringLiteral("100"), const QString &offsetX = QStringLiteral("0"),
        const QString &offsetY = QStringLiteral("0"))
    {
        // Blocking first means that setting the combo and the edits changes state without putting
        // any changeMade or update signals into `events`.
        guide.setAllSignalsBlocked(true);
        selectMode(mode);
        guide.scaleEdit()->setText(scale);
        guide.offsetXEdit()->setText(offsetX);
        guide.offsetYEdit()->setText(offsetY);
        // refreshAll turns the raw texts into their formatted, clamped form, for example "50" into
        // a 50% scale, before any geometry is computed.
        guide.refreshAll();
        guide.setAllSignalsBlocked(false);
        // Runs with signals unblocked so that the guide has a current rect. Anything this emits is
        // thrown away by the `clear` that follows, so each test starts from an empty log.
        guide.computeGeometry(area, 1.0f, false);
        events.clear();
    }

    // Selects an entry by its item data (a ratio times 1e6, or a negative special mode), not by
    // its row. This triggers the combo's change handler unless signals are blocked.
    void selectMode(int mode) { guide.modeCombo()->setCurrentIndex(guide.modeCombo()->findData(mode)); }

    void commit(CustomLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        // Pressing Return is what commits the text; setText on its own leaves the stored value
        // unchanged.
        QTest::keyClick(edit, Qt::Key_Return);
    }
};

// Builds the full parameter name for a guide from a pattern and the guide index, so the expected
// log lines and row keys match what the guide itself uses.
QString name(const char *pattern, int index)
{
    return GuideParameters::forGuide(pattern, index);
}

// Each row string goes into VALUES exactly as written, so callers quote text values themselves and
// leave integers bare. Those integers then keep SQLite's integer storage class. Because `name` is
// UNIQUE, a repeated name in `rows` would make its INSERT fail.
QString presetSql(const QStringList &rows)
{
    QString sql = QStringLiteral("CREATE TABLE info(version);\nINSERT INTO info VALUES(5);\n"
                                 "CREATE TABLE parameters(name UNIQUE, value);\n");
    for (const QString &row : rows)
        sql += QStringLiteral("INSERT INTO parameters VALUES(%1);\n").arg(row);
    return sql;
}

// Returns an empty string if the template script cannot be opened.
QString defaultTemplateSql()
{
    QFile file(TestSupport::sourceDir() + QStringLiteral("/ovelin/data/templates/4.0.x/Default.sql"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Returns null instead of a closed handle, so a caller's single `QVERIFY(preset)` covers both a
// missing file and a failed open.
std::unique_ptr<Database> openPreset(const QString &path)
{
    auto db = std::make_unique<Database>(path, false, Database::OpenMode::ReadWrite);
    return db->isOpen() ? std::move(db) : nullptr;
}

// name -> (value, storage class) of every row.
QMap<QString, QPair<QString, QString>> rowsOf(Database &db)
{
    // typeof(value) gives the SQLite storage class ("integer", "text" and so on). This lets tests
    // check both that rows were inserted and what type each was inserted with.
    QMap<QString, QPair<QString, QString>> rows;
    db.executeQuery(QStringLiteral("SELECT name, value, typeof(value) FROM parameters"));
    ResultSet results;
    db.copyResults(results);
    // Each ResultSet entry holds its column values in `.second`, in SELECT order: name, value,
    // storage class.
    for (const auto &row : results)
        rows.insert(row.second.at(0), {row.second.at(1), row.second.at(2)});
    return rows;
}

} // namespace

// Each private slot is one QtTest case. Slots ending in `_data` provide the rows for the case of
// the same name without the suffix.
class TestGuide : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void construction();
    void fonts();
    void emissions_data();
    void emissions();
    void handlerEffects();
    void geometry_data();
    void geometry();
    void frameDisabledKeepsRect();
    void mapToCanvas();
    void userRatio_data();
    void userRatio();
    void controlStates_data();
    void controlStates();
    void absoluteModeKeepsRect();
    void absoluteModeWithoutLayout();
    void absoluteSizeAtLeastOnePixel_data();
    void absoluteSizeAtLeastOnePixel();
    void relativeAndBlocking();
    void loadAbsoluteGuide();
    void absoluteOffsetButtonsFollowTheValue();
    void rowsLineUpAcrossGuides();
    void loadClampsOffsetAndShowsRatio();
    void loadRelativeFlag_data();
    void loadRelativeFlag();
    void loadFillsFromTemplate();
    void loadWithoutTemplate();
    void loadEncryptedTemplate();

private:
    // Created once per test run; every preset file below is written inside it and removed with it.
    QTemporaryDir m_dir;
    QString m_templatePath;
};

void TestGuide::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_templatePath = m_dir.filePath(QStringLiteral("Default.preset"));
    // Builds a preset from the 4.0.x default template script. If the script was not found, the
    // empty SQL it receives comes from defaultTemplateSql.
    QVERIFY(TestSupport::buildPreset(defaultTemplateSql(), m_templatePath));
}

void TestGuide::construction()
{
    Harness h(1);
    QCOMPARE(h.guide.index(), 1);
    QCOMPARE(h.guide.title(), QStringLiteral("Action Guide"));
    // The guide's size hint is a fixed value; the layout test below lays guides out at this same
    // width of 612.
    QCOMPARE(h.guide.sizeHint(), QSize(612, 200));
    QCOMPARE(h.guide.style()->type(), int(CanvasStyle::GuideRect));
    QVERIFY(!h.guide.isActive());
    QVERIFY(!h.guide.isAbsolute());
    QCOMPARE(h.guide.modeCombo()->name(), QStringLiteral("GUIDE_FRAME_1_MODE"));
    QCOMPARE(h.guide.colorCombo()->objectName(), QStringLiteral("colorCombo"));
    QCOMPARE(h.guide.widthEdit()->name(), QStringLiteral("GUIDE_FRAME_1_ABS"));
    QCOMPARE(h.guide.offsetYEdit()->type(), int(CustomLineEdit::SignedPercent));
    QCOMPARE(h.guide.ratioEdit()->type(), int(CustomLineEdit::Ratio));
    QCOMPARE(h.guide.scaleMinusButton()->objectName(), QStringLiteral("minusButton"));
    QCOMPARE(h.guide.scalePlusButton()->objectName(), QStringLiteral("plusButton"));
    QVERIFY(h.guide.relativeCheckBox());
    // The frame guide, index 0, is built with the third argument false and so has no relative
    // checkbox. This is why several tests use index 1 or 2 when they need one.
    QVERIFY(!Harness(0).guide.relativeCheckBox());

    QStringList modes;
    for (int i = 0; i < h.guide.modeCombo()->count(); ++i)
        modes << h.guide.modeCombo()->itemText(i) + QLatin1Char('=') + h.guide.modeCombo()->itemData(i).toString();
    // Item data carries fixed ratios times 1e6 (4:3 is 1333333). Off, Full, User and Absolute use
    // -1, 0, -2 and -3, the same values that the GuideGeometry::Mode constants and the preset MODE
    // rows use.
    QCOMPARE(modes,
        (QStringList {"Off=-1", "Full=0", "4:3=1333333", "16:9=1777778", "1.85:1=1850000", "1.9:1=1896296",
            "2.4:1=2400000", "User=-2", "Absolute=-3"}));
    // There are nine colours, so valid indices run from 0 to 8. Index 9 in the emissions and
    // handler tests is one past the end of the table.
    QCOMPARE(h.guide.colorCombo()->count(), 9);
    QCOMPARE(h.guide.colorCombo()->itemText(7), QStringLiteral("Dark Gray"));
    QCOMPARE(h.guide.colorCombo()->itemData(7, Qt::BackgroundRole).value<QBrush>().color(), QColor(0x60, 0x60, 0x60));
    QCOMPARE(h.guide.colorCombo()->itemData(0, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
}

void TestGuide::fonts()
{
    Guide guide(1, QStringLiteral("Action Guide"), true);
    guide.setupTexts();
    QFont base = QApplication::font();
    base.setPointSize(base.pointSize() + 2);
    guide.applyFonts(base);
    guide.buildLayout();

    const QLabel *title = guide.findChild<QLabel *>(QStringLiteral("title"));
    QVERIFY(title);
    // The title is drawn 2 points above the font given to applyFonts, while the combos use that
    // font unchanged.
    QCOMPARE(title->font().pointSize(), base.pointSize() + 4);
    QCOMPARE(guide.modeCombo()->font().pointSize(), base.pointSize());
    // Buttons are sized to the combo's hint plus 2 pixels and edits are 4 pixels shorter. The last
    // two checks fix the button widths to a single value that all buttons share.
    const int rowHeight = guide.modeCombo()->sizeHint().height() + 2;
    QCOMPARE(guide.scaleMinusButton()->height(), rowHeight);
    QCOMPARE(guide.scaleEdit()->height(), rowHeight - 4);
    QCOMPARE(guide.ratioPlusButton()->width(), guide.scaleMinusButton()->width());
    QCOMPARE(guide.scaleMinusButton()->minimumWidth(), guide.scaleMinusButton()->maximumWidth());
}

void TestGuide::emissions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("expected");

    const QStringList geometry {"guideUpdated", "styleUpdated"};
    // The mode handler always emits geometry, then style, then the user-ratio request, then the
    // stored change. The final value is the selected item's data.
    QTest::newRow("mode changed") << 0 << "mode 16:9"
                                  << QStringList {"guideUpdated", "styleUpdated", "userRatioUpdated",
                                         "GUIDE_FRAME_0_MODE=1777778"};
    // Re-running updateMode on the current row still emits the full set, so callers cannot rely on
    // it to notice that nothing changed.
    QTest::newRow("same mode again") << 0 << "same mode"
                                     << QStringList {
                                            "guideUpdated", "styleUpdated", "userRatioUpdated", "GUIDE_FRAME_0_MODE=0"};
    // absoluteModeEnabled comes before the usual mode signals, which lets the panel switch rows
    // before the geometry is recomputed.
    QTest::newRow("mode Absolute") << 0 << "mode absolute"
                                   << QStringList {"absoluteModeEnabled(1)", "guideUpdated", "styleUpdated",
                                          "userRatioUpdated", "GUIDE_FRAME_0_MODE=-3"};
    // Ratios are stored in ten-thousandths, so 2 becomes 20000. For ratio and scale, the geometry
    // signals come before the changeMade.
    QTest::newRow("ratio typed") << 0 << "ratio 2" << geometry + QStringList {"GUIDE_FRAME_0_AR_NUM=20000"};
    // No signals at all here, which means a fresh guide already holds a ratio of 1 (0.0001:1).
    // Committing the same value emits nothing.
    QTest::newRow("ratio unchanged") << 0 << "ratio 0.0001" << QStringList {};
    // The plus button raises the stored ratio by one step, from 1 to 2, which is 0.0001.
    QTest::newRow("ratio plus") << 0 << "ratio plus" << geometry + QStringList {"GUIDE_FRAME_0_AR_NUM=2"};
    // The Down key steps the scale by one percent: 100% (10000) becomes 99% (9900).
    QTest::newRow("scale key down") << 0 << "scale down" << geometry + QStringList {"GUIDE_FRAME_0_SCALE=9900"};
    QTest::newRow("scale unchanged") << 0 << "scale 100" << QStringList {};
    // At 100% the plus button is disabled, so clicking it emits nothing.
    QTest::newRow("scale plus disabled at 100%") << 0 << "scale plus" << QStringList {};
    // Width and height edits emit only the ratio request and the packed rectangle
    // "x:y:width:height". The side that was not edited stays at its minimum of 1 pixel.
    QTest::newRow("width typed") << 0 << "width 1920"
                                 << QStringList {"userRatioUpdated", "GUIDE_FRAME_0_ABS=0:0:1920:1"};
    QTest::newRow("height typed") << 2 << "height 1080"
                                  << QStringList {"userRatioUpdated", "GUIDE_FRAME_2_ABS=0:0:1:1080"};
    // Typing 0 is raised to the 1-pixel minimum, which equals the current height, so nothing is
    // emitted.
    QTest::newRow("height unchanged") << 0 << "height 0" << QStringList {};
    // For offsets the order is reversed: changeMade comes first, then the geometry signals. 12.5%
    // is stored as 1250.
    QTest::newRow("offset X typed") << 0 << "offset x 12.5"
                                    << QStringList {"GUIDE_FRAME_0_OFFSET_X_PERCENT=1250"} + geometry;
    QTest::newRow("offset X minus") << 0 << "offset x minus"
                                    << QStringList {"GUIDE_FRAME_0_OFFSET_X_PERCENT=-100"} + geometry;
    // Committing an unchanged offset stores nothing, but it still asks for a geometry update.
    QTest::newRow("offset Y unchanged still updates") << 0 << "offset y 0" << geometry;
    QTest::newRow("relative clicked") << 1 << "relative" << geometry + QStringList {"GUIDE_FRAME_1_REL_TO_FRAME_0=1"};
    QTest::newRow("line type") << 0 << "line type" << QStringList {"styleUpdated", "GUIDE_FRAME_0_LINE_STYLE=2"};
    QTest::newRow("colour") << 0 << "colour" << QStringList {"styleUpdated", "GUIDE_FRAME_0_COLOR=4"};
    // Index 9 is outside the nine-entry table. It is reported as colour 0, while handlerEffects
    // shows that the style keeps its previous colour.
    QTest::newRow("colour index beyond the table")
        << 0 << "colour 9" << QStringList {"styleUpdated", "GUIDE_FRAME_0_COLOR=0"};
    QTest::newRow("opacity") << 2 << "opacity" << QStringList {"styleUpdated", "GUIDE_FRAME_2_OPACITY=75"};
}

// Each action string chooses one way of changing the guide, after the guide is prepared in Full
// mode at 100% with zero offsets. The harness has no panel reactions, so only the guide's own
// emissions are logged.
void TestGuide::emissions()
{
    QFETCH(int, index);
    QFETCH(QString, action);
    QFETCH(QStringList, expected);

    Harness h(index);
    h.prepare(GuideGeometry::ModeFull);
    Guide &g = h.guide;
    if (action == QLatin1String("mode 16:9"))
        h.selectMode(1777778);
    else if (action == QLatin1String("same mode"))
        g.updateMode(g.modeCombo()->currentIndex());
    else if (action == QLatin1String("mode absolute"))
        h.selectMode(GuideGeometry::ModeAbsolute);
    else if (action.startsWith(QLatin1String("ratio ")) && action != QLatin1String("ratio plus"))
        h.commit(g.ratioEdit(), action.mid(6));
    else if (action == QLatin1String("ratio plus"))
        g.ratioPlusButton()->click();
    else if (action == QLatin1String("scale down"))
        QTest::keyClick(g.scaleEdit(), Qt::Key_Down);
    else if (action == QLatin1String("scale 100"))
        h.commit(g.scaleEdit(), QStringLiteral("100"));
    else if (action == QLatin1String("scale plus"))
        g.scalePlusButton()->click();
    else if (action.startsWith(QLatin1String("width ")))
        h.commit(g.widthEdit(), action.mid(6));
    else if (action.startsWith(QLatin1String("height ")))
        h.commit(g.heightEdit(), action.mid(7));
    else if (action == QLatin1String("offset x minus"))
        g.offsetXMinusButton()->click();
    else if (action.startsWith(QLatin1String("offset x ")))
        h.commit(g.offsetXEdit(), action.mid(9));
    else if (action.startsWith(QLatin1String("offset y ")))
        h.commit(g.offsetYEdit(), action.mid(9));
    else if (action == QLatin1String("relative"))
        g.relativeCheckBox()->click();
    else if (action == QLatin1String("line type"))
        g.lineTypeCombo()->setCurrentIndex(2);
    else if (action == QLatin1String("colour"))
        g.colorCombo()->setCurrentIndex(4);
    else if (action == QLatin1String("colour 9"))
        g.updateLineColor(9);
    else if (action == QLatin1String("opacity"))
        g.opacityCombo()->setCurrentIndex(2);
    else
        QFAIL("unknown action");
    // The comparison is exact and ordered. Extra, missing or reordered signals all fail the row.
    QCOMPARE(h.events, expected);
}

void TestGuide::handlerEffects()
{
    Harness h;
    h.prepare(GuideGeometry::ModeFull);
    Guide &g = h.guide;
    CanvasStyle *style = g.style();

    // Line-type rows map to pen styles: row 1 to a dotted line and row 2 to a custom dash.
    g.lineTypeCombo()->setCurrentIndex(1);
    QCOMPARE(style->penStyle(), int(Qt::DotLine));
    g.lineTypeCombo()->setCurrentIndex(2);
    QCOMPARE(style->penStyle(), int(Qt::CustomDashLine));

    g.colorCombo()->setCurrentIndex(4);
    QCOMPARE(style->color(), QColor(Qt::yellow));
    QCOMPARE(g.colorCombo()->styleSheet(),
        QStringLiteral("QComboBox { background-color: #FFFF00; color: #000000; } "
                       "QComboBox:disabled { background-color: #606060; color: #404040; }"));
    // An index past the colour table leaves the style colour as it was.
    g.updateLineColor(9);
    QCOMPARE(style->color(), QColor(Qt::yellow));

    g.opacityCombo()->setCurrentIndex(2);
    // Opacity row 2 carries the value 75, which the style holds as the fraction 0.75.
    QCOMPARE(style->opacity(), 0.75f);

    // The scale field reports hundredths of a percent, rounded.
    QSignalSpy changes(&g, &Guide::changeMade);
    // 33.3351% is 3333.51 hundredths, which rounds to 3334. The text is then reformatted to two
    // decimals.
    h.commit(g.scaleEdit(), QStringLiteral("33.3351"));
    QCOMPARE(g.scale(), 3334);
    QCOMPARE(g.scaleEdit()->text(), QStringLiteral("33.34%"));
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0), (QList<QVariant> {QStringLiteral("GUIDE_FRAME_0_SCALE"), QStringLiteral("3334")}));
}

void TestGuide::geometry_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<float>("squeeze");
    QTest::addColumn<QString>("info");

    // On 4096 x 2160 the 16:9 shape is limited by height. It is 2160 × 1.777778 = 3840 wide,
    // centred at (4096 − 3840) / 2 = 128.
    QTest::newRow("16:9 on 4096x2160") << 1777778 << "100" << 1.0f << "3840 x 2160, Origin: (128, 0)";
    // The 2.4:1 shape is limited by width instead: 4096 / 2.4 ≈ 1706.7, giving a height of 1707
    // and an origin of (2160 − 1707) / 2 = 226.5, shown as 227.
    QTest::newRow("2.4:1 on 4096x2160") << 2400000 << "100" << 1.0f << "4096 x 1707, Origin: (0, 227)";
    // A squeeze of 2 halves the width, 3840 / 2 = 1920, and the origin moves to (4096 − 1920) / 2
    // = 1088.
    QTest::newRow("16:9 with squeeze 2") << 1777778 << "100" << 2.0f << "1920 x 2160, Origin: (1088, 0)";
    // Full at 50% is half of each side, centred at 1024 and 540.
    QTest::newRow("full at 50%") << 0 << "50" << 1.0f << "2048 x 1080, Origin: (1024, 540)";
}

void TestGuide::geometry()
{
    QFETCH(int, mode);
    QFETCH(QString, scale);
    QFETCH(float, squeeze);
    QFETCH(QString, info);

    Harness h;
    h.prepare(mode, scale);
    // Called again with the row's squeeze, because prepare always computes with a squeeze of 1.0.
    h.guide.computeGeometry(uhd, squeeze, false);
    QCOMPARE(h.guide.infoLabel()->text(), info);
}

void TestGuide::frameDisabledKeepsRect()
{
    Harness h(1);
    h.prepare(1777778);
    const TRect before = h.guide.rect();
    // The final true reports the frame guide as disabled. The info text changes, and the rect from
    // the earlier computation is kept as it was instead of being recomputed for the 100 x 100
    // area.
    h.guide.computeGeometry(TRect {0, 0, 100, 100}, 1.0f, true);
    QCOMPARE(h.guide.infoLabel()->text(), QStringLiteral("Frame Guide disabled"));
    QCOMPARE(h.guide.rect(), before);
}

void TestGuide::mapToCanvas()
{
    Harness h;
    h.prepare(1777778);
    // Each axis is scaled on its own: 128 × 580 / 4096 ≈ 18.1 and 3840 × 580 / 4096 ≈ 543.8, while
    // 2160 maps onto the full height of 228. A single styleUpdated is emitted.
    h.guide.mapToCanvas(TRect {0, 0, 580, 228}, uhd);
    QCOMPARE(h.guide.style()->rect(), (TRect {18, 0, 543, 228}));
    QCOMPARE(h.events, QStringList {"styleUpdated"});

    // An Off guide maps to an empty rectangle.
    h.prepare(GuideGeometry::ModeOff);
    h.guide.mapToCanvas(TRect {0, 0, 580, 228}, uhd);
    QCOMPARE(h.guide.style()->rect(), (TRect {0, 0, 0, 0}));
}

void TestGuide::userRatio_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<TRect>("area");
    QTest::addColumn<QString>("absolute"); // width:height typed before
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ratio");

    // Full mode copies the area's ratio, 4096 / 2160 ≈ 1.8963, stored as 18963.
    QTest::newRow("full follows the area") << 0 << uhd << ""
                                           << "1.8963:1" << 18963;
    // An area with zero height gives 100:1 instead of dividing by zero.
    QTest::newRow("off with zero height") << -1 << TRect {0, 0, 4096, 0} << ""
                                          << "100.0000:1" << 1000000;
    QTest::newRow("fixed 16:9") << 1777778 << uhd << ""
                                << "1.7778:1" << 17778;
    QTest::newRow("fixed 2.4:1") << 2400000 << uhd << ""
                                 << "2.4000:1" << 24000;
    // Absolute mode takes the ratio from the typed pixel size, so 1920 / 1080 gives 1.7778.
    QTest::newRow("absolute size") << -3 << uhd << "1920:1080"
                                   << "1.7778:1" << 17778;
    // A height of 0 is treated as 1 pixel, so the ratio is 1920.
    QTest::newRow("absolute height 0 counts as 1 px") << -3 << uhd << "1920:0"
                                                      << "1920.0000:1" << 19200000;
    // In User mode, updateUserRatio leaves the typed "2.39" alone and emits nothing. The ratio
    // value 0 in this row selects that branch below.
    QTest::newRow("user mode keeps its own") << -2 << uhd << ""
                                             << "2.39" << 0;
}

void TestGuide::userRatio()
{
    QFETCH(int, mode);
    QFETCH(TRect, area);
    QFETCH(QString, absolute);
    QFETCH(QString, text);
    QFETCH(int, ratio);

    Harness h;
    h.prepare(mode);
    Guide &g = h.guide;
    // Sets the absolute size silently so that only the updateUserRatio call under test adds
    // events.
    if (!absolute.isEmpty()) {
        g.setAllSignalsBlocked(true);
        g.widthEdit()->setText(absolute.section(QLatin1Char(':'), 0, 0));
        g.heightEdit()->setText(absolute.section(QLatin1Char(':'), 1, 1));
        g.updateAbsoluteWidth();
        g.updateAbsoluteHeight();
        g.setAllSignalsBlocked(false);
    }
    // Resets the stored ratio to 0.0001, then leaves "2.39" in the edit without committing it.
    // This lets the checks tell a recomputed ratio apart from text left over from typing.
    g.setAllSignalsBlocked(true);
    g.ratioEdit()->setText(QStringLiteral("0.0001"));
    g.updateAspectRatio();
    g.setAllSignalsBlocked(false);
    g.ratioEdit()->setText(QStringLiteral("2.39"));

    g.updateUserRatio(area);
    QCOMPARE(g.ratioEdit()->text(), text);
    // When a ratio is expected, the last logged event must be its stored change. Other events may
    // come before it.
    if (ratio) {
        QCOMPARE(g.userRatio(), ratio);
        QCOMPARE(h.events.last(), QStringLiteral("GUIDE_FRAME_0_AR_NUM=%1").arg(ratio));
    } else {
        QVERIFY(h.events.isEmpty());
    }
}

void TestGuide::controlStates_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("offset");
    QTest::addColumn<QString>("ratio");
    // Enabled states: fields, scale -, scale +, offset -, offset +, ratio -, relative; then ratio shown.
    QTest::addColumn<QList<bool>>("states");

    using B = QList<bool>;
    // Off disables every control except the mode combo and hides the ratio. A scale of 50% is used
    // so that only the mode decides the states.
    QTest::newRow("off disables all but the mode") << -1 << "50"
                                                   << "0"
                                                   << "2" << B {0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("full at 100%") << 0 << "100"
                                  << "0"
                                  << "2" << B {1, 1, 0, 1, 1, 1, 1, 0};
    QTest::newRow("scale at 0%") << 0 << "0"
                                 << "0"
                                 << "2" << B {1, 0, 1, 1, 1, 1, 1, 0};
    // Offset -100% disables offset minus. The ratio of 0.0001 shows that ratio minus follows the
    // stored ratio even when the ratio row is hidden.
    QTest::newRow("offset at -100%") << 0 << "50"
                                     << "-100"
                                     << "0.0001" << B {1, 1, 1, 0, 1, 0, 1, 0};
    QTest::newRow("offset at +100%") << 0 << "50"
                                     << "100"
                                     << "2" << B {1, 1, 1, 1, 0, 1, 1, 0};
    QTest::newRow("user mode shows the ratio") << -2 << "50"
                                               << "0"
                                               << "2" << B {1, 1, 1, 1, 1, 1, 1, 1};
    // 0.0001 is the lowest ratio, so the minus button turns off while the ratio row stays visible
    // in User mode.
    QTest::newRow("ratio at its floor") << -2 << "50"
                                        << "0"
                                        << "0.0001" << B {1, 1, 1, 1, 1, 0, 1, 1};
    // Absolute mode turns off the relative checkbox and keeps the ratio hidden.
    QTest::newRow("absolute is never relative") << -3 << "50"
                                                << "0"
                                                << "2" << B {1, 1, 1, 1, 1, 1, 0, 0};
}

// Uses guide 1 because the relative checkbox is checked here, and guide 0 has none.
void TestGuide::controlStates()
{
    QFETCH(int, mode);
    QFETCH(QString, scale);
    QFETCH(QString, offset);
    QFETCH(QString, ratio);
    QFETCH(QList<bool>, states);

    Harness h(1);
    // The ratio text is set before prepare so that prepare's refreshAll stores it along with the
    // other values.
    h.guide.ratioEdit()->setText(ratio);
    h.prepare(mode, scale, offset);
    Guide &g = h.guide;
    QVERIFY(g.modeCombo()->isEnabled());
    QCOMPARE(g.scaleEdit()->isEnabled(), states[0]);
    QCOMPARE(g.offsetXEdit()->isEnabled(), states[0]);
    QCOMPARE(g.lineTypeCombo()->isEnabled(), states[0]);
    QCOMPARE(g.infoLabel()->isEnabled(), states[0]);
    QCOMPARE(g.scaleMinusButton()->isEnabled(), states[1]);
    QCOMPARE(g.scalePlusButton()->isEnabled(), states[2]);
    QCOMPARE(g.offsetXMinusButton()->isEnabled(), states[3]);
    QCOMPARE(g.offsetXPlusButton()->isEnabled(), states[4]);
    QCOMPARE(g.ratioMinusButton()->isEnabled(), states[5]);
    QCOMPARE(g.relativeCheckBox()->isEnabled(), states[6]);
    QCOMPARE(g.ratioEdit()->isVisibleTo(&g), states[7]);
    QCOMPARE(g.ratioPlusButton()->isVisibleTo(&g), states[7]);
}

void TestGuide::absoluteModeKeepsRect()
{
    Harness h(0, true);
    h.prepare(1777778, QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("-20"));
    Guide &g = h.guide;
    // 16:9 at 50% is 1920 x 1080; +50% and -20% of the free space put it at (1632, 432).
    QCOMPARE(g.rect(), (TRect {1632, 432, 1920, 1080}));

    // Because of the panel wiring, entering Absolute mode calls enableAbsoluteMode, which turns
    // the current rect into pixel values. The rectangle itself stays the same.
    h.selectMode(GuideGeometry::ModeAbsolute);
    QVERIFY(g.isAbsolute());
    QVERIFY(g.showsAbsoluteRow());
    QVERIFY(g.widthEdit()->isVisibleTo(&g));
    QVERIFY(!g.scaleEdit()->isVisibleTo(&g));
    QCOMPARE(g.rect(), (TRect {1632, 432, 1920, 1080}));
    QCOMPARE(g.widthEdit()->text(), QStringLiteral("1920px"));
    QCOMPARE(g.heightEdit()->text(), QStringLiteral("1080px"));
    // The pixel offsets are measured from the centred position: x is 1632 − 1088 = 544 and y is
    // 432 − 540 = −108.
    QCOMPARE(g.offsetXEdit()->text(), QStringLiteral("544px"));
    QCOMPARE(g.offsetYEdit()->text(), QStringLiteral("-108px"));
    QCOMPARE(g.offsetXEdit()->type(), int(CustomLineEdit::Pixels));
    QCOMPARE(g.absoluteText(), QStringLiteral("544:-108:1920:1080"));
    // Tab goes from the mode to the width and height controls.
    QStringList chain;
    // Walks the focus chain from the mode combo and keeps only the guide's direct children,
    // stopping once six have been collected.
    for (QWidget *w = g.modeCombo()->nextInFocusChain(); chain.size() < 6; w = w->nextInFocusChain()) {
        if (w->parentWidget() != &g)
            continue;
        chain << (w == g.widthEdit()  ? QStringLiteral("width")
                : w == g.heightEdit() ? QStringLiteral("height")
                                      : w->objectName());
    }
    QCOMPARE(chain, (QStringList {"minusButton", "width", "plusButton", "minusButton", "height", "plusButton"}));
    // Entering the mode stores no rectangle by itself.
    for (const QString &e : std::as_const(h.events))
        QVERIFY2(!e.startsWith(QLatin1String("GUIDE_FRAME_0_ABS")), qPrintable(e));

    h.events.clear();
    // A pixel offset is stored as the whole packed rectangle, before the geometry signals. The new
    // y is 540 − 50 = 490.
    h.commit(g.offsetYEdit(), QStringLiteral("-50"));
    QCOMPARE(h.events, (QStringList {"GUIDE_FRAME_0_ABS=544:-50:1920:1080", "guideUpdated", "styleUpdated"}));
    QCOMPARE(g.rect(), (TRect {1632, 490, 1920, 1080}));

    // Leaving absolute mode brings back the percentage offsets that were in place before, 50% and
    // −20%. They are applied to the Full size at 50% scale: 2048 x 1080, with half-gaps of 1024
    // and 540, giving 1024 + 512 = 1536 and 540 − 108 = 432.
    h.selectMode(GuideGeometry::ModeFull);
    QVERIFY(!g.isAbsolute());
    QVERIFY(!g.showsAbsoluteRow());
    QVERIFY(g.scaleEdit()->isVisibleTo(&g));
    QVERIFY(!g.widthEdit()->isVisibleTo(&g));
    QCOMPARE(g.offsetXEdit()->text(), QStringLiteral("50.00%"));
    QCOMPARE(g.offsetYEdit()->text(), QStringLiteral("-20.00%"));
    QCOMPARE(g.offsetX(), 5000);
    QCOMPARE(g.offsetY(), -2000);
    QCOMPARE(g.rect(), (TRect {1536, 432, 2048, 1080}));
}

void TestGuide::absoluteSizeAtLeastOnePixel_data()
{
    QTest::addColumn<bool>("height");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    // Zero, negative and sub-pixel sizes are all raised to 1 pixel. The other dimension and the
    // offsets (544, −108) stay the same.
    QTest::newRow("width 0") << false << "0"
                             << "1px"
                             << "544:-108:1:1080";
    QTest::newRow("width negative") << false << "-500"
                                    << "1px"
                                    << "544:-108:1:1080";
    QTest::newRow("height below one") << true << "0.4"
                                      << "1px"
                                      << "544:-108:1920:1";
    QTest::newRow("height one") << true << "1"
                                << "1px"
                                << "544:-108:1920:1";
}

void TestGuide::absoluteSizeAtLeastOnePixel()
{
    QFETCH(bool, height);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    Harness h(0, true);
    h.prepare(1777778, QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("-20"));
    h.selectMode(GuideGeometry::ModeAbsolute);
    CustomLineEdit *edit = height ? h.guide.heightEdit() : h.guide.widthEdit();
    h.commit(edit, typed);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(h.guide.absoluteText(), stored);
    // Stepping down stays at one pixel.
    h.events.clear();
    // Sends a decrement request directly, the same request the minus button makes. At the minimum
    // nothing changes and nothing is emitted.
    emit edit->valueUpdated(Operations::Decrement);
    QCOMPARE(edit->text(), shown);
    QVERIFY(h.events.isEmpty());
}

// The guide has never been through buildLayout, so it has no scale row to swap for the absolute
// row.
void TestGuide::absoluteModeWithoutLayout()
{
    LogCapture log;
    Guide guide(2, QStringLiteral("Title Guide"), true);
    // The call is refused: the guide stays out of absolute mode and logs a single warning naming
    // its title.
    guide.enableAbsoluteMode(true, uhd);
    QVERIFY(!guide.isAbsolute());
    QCOMPARE(log.messages(QStringLiteral("WARNING")),
        QStringList {
            QStringLiteral("scaleRow for [Title Guide] is -1. [Title Guide] was not added to the UI correctly.")});
}

void TestGuide::relativeAndBlocking()
{
    Harness h(1);
    h.prepare(GuideGeometry::ModeFull);
    Guide &g = h.guide;
    QVERIFY(!g.isRelative());
    g.relativeCheckBox()->click();
    QVERIFY(g.isRelative());

    // Blocking stops the guide's own signals but not the signals of its child widgets. The
    // handlers still run, while the harness logs nothing.
    g.setAllSignalsBlocked(true);
    h.events.clear();
    h.selectMode(1777778);
    h.commit(g.scaleEdit(), QStringLiteral("40"));
    g.relativeCheckBox()->click();
    QVERIFY(h.events.isEmpty());
    // The button itself is not blocked, which shows that the blocking happens inside the guide and
    // not on its children.
    QVERIFY(!g.scalePlusButton()->signalsBlocked());
    g.setAllSignalsBlocked(false);
    // Once unblocked, one plus click moves the offset by 1%, stored as 100.
    g.offsetXPlusButton()->click();
    QCOMPARE(h.events, (QStringList {"GUIDE_FRAME_1_OFFSET_X_PERCENT=100", "guideUpdated", "styleUpdated"}));
}

// In absolute mode the offsets are pixels: the +/- buttons follow the pixel value
// shown, also when absolute mode or an imported rectangle sets it.
void TestGuide::absoluteOffsetButtonsFollowTheValue()
{
    // Panel wiring is needed here because entering Absolute mode must run enableAbsoluteMode for
    // the pixel offsets to appear.
    Harness h(1, true);
    Guide &g = h.guide;
    h.prepare(GuideGeometry::ModeFull, QStringLiteral("50"), QStringLiteral("100"));
    // At 50% scale and +100% offset, x is already at its limit, so plus is disabled.
    g.computeGeometry(h.area, 1.0f, false);
    QVERIFY(!g.offsetXPlusButton()->isEnabled());

    h.selectMode(GuideGeometry::ModeAbsolute);
    QVERIFY(g.isAbsolute());
    // In pixels, the same offset is half of the free width: (4096 − 2048) / 2 = 1024. Pixel
    // offsets have no ±100% limit, so both buttons turn on.
    QCOMPARE(g.offsetXEdit()->text(), QStringLiteral("1024px"));
    QVERIFY(g.offsetXPlusButton()->isEnabled());
    QVERIFY(g.offsetXMinusButton()->isEnabled());

    // An imported rectangle is turned into an offset from the centre: 100 − (4096 − 1920) / 2 =
    // −988.
    g.setAbsoluteRect(TRect {100, 50, 1920, 1080}, h.area);
    QCOMPARE(g.offsetXEdit()->text(), QStringLiteral("-988px"));
    // Rerunning the mode handler re-checks the button states for the imported offset.
    g.updateMode(g.modeCombo()->currentIndex());
    QVERIFY(g.offsetXPlusButton()->isEnabled());
    QVERIFY(g.offsetXMinusButton()->isEnabled());
}

// The frame guide has no relative row; on pages of one size its rows still sit
// where the other guides have them, so switching tabs moves nothing.
void TestGuide::rowsLineUpAcrossGuides()
{
    // One harness has no relative row and the other has one. The test sets both to the same size
    // and then compares the positions of their rows.
    Harness frame(0);
    Harness action(1);
    for (Guide *g : {&frame.guide, &action.guide}) {
        g->resize(612, 320);
        g->layout()->activate();
    }
    // Pointers to getter members let the same check run on both the mode combo and the line-type
    // combo.
    for (auto widget : {&Guide::modeCombo, &Guide::lineTypeCombo})
        QCOMPARE((frame.guide.*widget)()->y(), (action.guide.*widget)()->y());
    QCOMPARE(frame.guide.infoLabel()->y(), action.guide.infoLabel()->y());
}

void TestGuide::loadAbsoluteGuide()
{
    const QString path = m_dir.filePath(QStringLiteral("absolute.preset"));
    // Guide 1 is stored in absolute mode, and its ABS rectangle and percentage offsets disagree.
    // The load must use the rectangle for geometry and keep the percentages for later.
    QVERIFY(TestSupport::buildPreset(
        presetSql({"'GUIDE_FRAME_1_MODE', -3", "'GUIDE_FRAME_1_AR_NUM', 17778", "'GUIDE_FRAME_1_SCALE', 9000",
            "'GUIDE_FRAME_1_ABS', '100:-50:1920:1080'", "'GUIDE_FRAME_1_OFFSET_X_PERCENT', 2500",
            "'GUIDE_FRAME_1_OFFSET_Y_PERCENT', -1000", "'GUIDE_FRAME_1_LINE_STYLE', 2", "'GUIDE_FRAME_1_COLOR', 4",
            "'GUIDE_FRAME_1_OPACITY', 75", "'GUIDE_FRAME_1_REL_TO_FRAME_0', 1"}),
        path));
    auto preset = openPreset(path);
    QVERIFY(preset);

    LogCapture log;
    Harness h(1, true);
    Guide &g = h.guide;
    // The panel's sequence: load and refresh silently, then compute and re-enter absolute mode.
    g.setAllSignalsBlocked(true);
    g.loadParameters(preset.get(), nullptr);
    g.refreshAll();
    g.setAllSignalsBlocked(false);
    QVERIFY(log.messages(QStringLiteral("ERROR")).isEmpty());
    QVERIFY(h.events.isEmpty());

    // Absolute mode is recognised from the loaded MODE row alone. The rect comes from ABS: 1088 +
    // 100 = 1188 and 540 − 50 = 490.
    g.computeGeometry(uhd, 1.0f, false);
    QVERIFY(g.isAbsolute());
    // The checkbox is checked, but the guide does not count as relative while it is absolute. Once
    // it leaves absolute mode, the same flag takes effect again.
    QVERIFY(!g.isRelative());
    QCOMPARE(g.rect(), (TRect {1188, 490, 1920, 1080}));
    QCOMPARE(g.lineTypeCombo()->currentIndex(), 2);
    QCOMPARE(g.colorCombo()->currentData(), 4);
    QCOMPARE(g.opacityCombo()->currentData(), 75);
    QVERIFY(g.relativeCheckBox()->isChecked());
    QCOMPARE(g.scale(), 9000);

    // The second half of the panel's sequence, which fills in the pixel row from the loaded
    // rectangle.
    g.enableAbsoluteMode(g.isAbsolute(), uhd);
    QVERIFY(g.showsAbsoluteRow());
    QCOMPARE(g.offsetXEdit()->text(), QStringLiteral("100px"));
    QCOMPARE(g.offsetYEdit()->text(), QStringLiteral("-50px"));
    QCOMPARE(g.widthEdit()->text(), QStringLiteral("1920px"));
    QCOMPARE(g.rect(), (TRect {1188, 490, 1920, 1080}));

    // Leaving absolute mode brings back the stored percentages, not the pixel offsets.
    h.selectMode(GuideGeometry::ModeFull);
    QCOMPARE(g.offsetXEdit()->text(), QStringLiteral("25.00%"));
    QCOMPARE(g.offsetYEdit()->text(), QStringLiteral("-10.00%"));
    QCOMPARE(g.offsetX(), 2500);
    QCOMPARE(g.offsetY(), -1000);
    QVERIFY(g.isRelative());

    // Loading the same preset again while the absolute row is shown keeps it consistent.
    h.selectMode(GuideGeometry::ModeAbsolute);
    g.setAllSignalsBlocked(true);
    g.loadParameters(preset.get(), nullptr);
    g.refreshAll();
    g.setAllSignalsBlocked(false);
    g.computeGeometry(uhd, 1.0f, false);
    // Repeats the same load sequence while already absolute, which is the state where the pixel
    // and percentage values could drift apart.
    g.enableAbsoluteMode(g.isAbsolute(), uhd);
    QCOMPARE(g.rect(), (TRect {1188, 490, 1920, 1080}));
    h.selectMode(GuideGeometry::ModeFull);
    QCOMPARE(g.offsetXEdit()->text(), QStringLiteral("25.00%"));
}

void TestGuide::loadClampsOffsetAndShowsRatio()
{
    const QString path = m_dir.filePath(QStringLiteral("user.preset"));
    QVERIFY(TestSupport::buildPreset(
        presetSql({"'GUIDE_FRAME_0_MODE', -2", "'GUIDE_FRAME_0_AR_NUM', 23900", "'GUIDE_FRAME_0_SCALE', 10000",
            "'GUIDE_FRAME_0_ABS', '0:0:1920:1080'", "'GUIDE_FRAME_0_OFFSET_X_PERCENT', 15000",
            "'GUIDE_FRAME_0_OFFSET_Y_PERCENT', 0", "'GUIDE_FRAME_0_LINE_STYLE', 9", "'GUIDE_FRAME_0_COLOR', 8",
            "'GUIDE_FRAME_0_OPACITY', 100"}),
        path));
    auto preset = openPreset(path);
    QVERIFY(preset);

    Harness h;
    Guide &g = h.guide;
    g.setAllSignalsBlocked(true);
    g.loadParameters(preset.get(), nullptr);
    // Before refreshAll the edits show raw loaded values: 15000 appears as "150" and 23900 as
    // "2.39". An unknown line style falls back to the first row.
    QCOMPARE(g.offsetXEdit()->text(), QStringLiteral("150"));
    QCOMPARE(g.ratioEdit()->text(), QStringLiteral("2.39"));
    QCOMPARE(g.lineTypeCombo()->currentText(), QStringLiteral("Solid")); // unknown value
    // refreshAll clamps the offset to 100% and formats the ratio. The absolute width is read from
    // the ABS row even though the mode is User.
    g.refreshAll();
    g.setAllSignalsBlocked(false);
    QCOMPARE(g.offsetXEdit()->text(), QStringLiteral("100.00%"));
    QCOMPARE(g.offsetX(), 10000);
    QCOMPARE(g.ratioEdit()->text(), QStringLiteral("2.3900:1"));
    QCOMPARE(g.userRatio(), 23900);
    QCOMPARE(g.widthEdit()->text(), QStringLiteral("1920px"));
    QCOMPARE(g.absoluteWidth(), 1920);
}

void TestGuide::loadRelativeFlag_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("checked");
    QTest::newRow("one") << "1" << true;
    QTest::newRow("any non-zero") << "7" << true;
    QTest::newRow("zero") << "0" << false;
    // Only integer values count. A non-zero number checks the box, while a text value leaves it
    // unchecked.
    QTest::newRow("text") << "'yes'" << false;
}

void TestGuide::loadRelativeFlag()
{
    QFETCH(QString, stored);
    QFETCH(bool, checked);
    const QString path = m_dir.filePath(QStringLiteral("relative-%1.preset").arg(QTest::currentDataTag()));
    QVERIFY(TestSupport::buildPreset(presetSql({"'GUIDE_FRAME_2_REL_TO_FRAME_0', " + stored}), path));
    auto preset = openPreset(path);
    QVERIFY(preset);
    Harness h(2);
    // The checkbox starts in the opposite state, so the check proves that the load sets it.
    h.guide.relativeCheckBox()->setChecked(!checked);
    h.guide.loadParameters(preset.get(), nullptr);
    QCOMPARE(h.guide.relativeCheckBox()->isChecked(), checked);
}

void TestGuide::loadFillsFromTemplate()
{
    // An older preset: the action guide has a mode and nothing else, and the
    // template's rectangle text carries a quote that must stay data.
    const QString path = m_dir.filePath(QStringLiteral("old.preset"));
    QVERIFY(TestSupport::buildPreset(presetSql({"'GUIDE_FRAME_1_MODE', 0"}), path));
    const QString templatePath = m_dir.filePath(QStringLiteral("quoted-template.preset"));
    QString templateSql = defaultTemplateSql();
    templateSql.replace(QStringLiteral("'GUIDE_FRAME_1_ABS', '0:0:1728:972'"),
        QStringLiteral("'GUIDE_FRAME_1_ABS', '0:0:1728:972''); DROP TABLE parameters; --'"));
    QVERIFY(templateSql.contains(QLatin1String("DROP TABLE")));
    QVERIFY(TestSupport::buildPreset(templateSql, templatePath));

    auto preset = openPreset(path);
    auto defaults = std::make_unique<Database>(templatePath, false, Database::OpenMode::ReadOnly);
    QVERIFY(preset && defaults->isOpen());

    LogCapture log;
    Harness h(1);
    h.guide.setAllSignalsBlocked(true);
    // Every row the preset lacks is copied from the template into the preset and then applied to
    // the controls. No errors are logged.
    h.guide.loadParameters(preset.get(), defaults.get());
    h.guide.refreshAll();
    QVERIFY(log.messages(QStringLiteral("ERROR")).isEmpty());

    const auto rows = rowsOf(*preset);
    const auto expected = rowsOf(*defaults);
    // The preset ends up with 10 rows: its own MODE plus the nine copied rows. Each copied value
    // keeps the template's value and its integer or text storage class.
    QCOMPARE(rows.size(), 10);
    QCOMPARE(rows.value(QStringLiteral("GUIDE_FRAME_1_MODE")), (QPair<QString, QString> {"0", "integer"}));
    for (const char *pattern : {GuideParameters::FrameRatio, GuideParameters::FrameScale, GuideParameters::FrameOffsetX,
             GuideParameters::FrameOffsetY, GuideParameters::FrameLineStyle, GuideParameters::FrameColor,
             GuideParameters::FrameOpacity, GuideParameters::FrameRelative}) {
        const QString n = name(pattern, 1);
        QCOMPARE(rows.value(n), expected.value(n));
        QCOMPARE(rows.value(n).second, QStringLiteral("integer"));
    }
    QCOMPARE(rows.value(QStringLiteral("GUIDE_FRAME_1_ABS")),
        (QPair<QString, QString> {"0:0:1728:972'); DROP TABLE parameters; --", "text"}));

    // The controls show the template's values.
    QCOMPARE(h.guide.mode(), 0);
    QCOMPARE(h.guide.scale(), 9000);
    QCOMPARE(h.guide.lineTypeCombo()->currentData(), 1);
    QVERIFY(h.guide.relativeCheckBox()->isChecked());

    // A second load finds every row and inserts nothing more.
    h.guide.loadParameters(preset.get(), defaults.get());
    QCOMPARE(rowsOf(*preset).size(), 10);
}

void TestGuide::loadWithoutTemplate()
{
    const QString path = m_dir.filePath(QStringLiteral("sparse.preset"));
    QVERIFY(
        TestSupport::buildPreset(presetSql({"'GUIDE_FRAME_1_MODE', 1777778", "'GUIDE_FRAME_1_SCALE', 5000"}), path));
    auto preset = openPreset(path);
    QVERIFY(preset);

    LogCapture log;
    Harness h(1);
    h.guide.lineTypeCombo()->setCurrentIndex(2);
    h.guide.offsetXEdit()->setText(QStringLiteral("12"));
    h.guide.setAllSignalsBlocked(true);
    // With no template, each missing row logs one error in a fixed order. Nothing is inserted, and
    // the controls for those rows keep their values. The scale shows the raw "50" because
    // refreshAll is not called.
    h.guide.loadParameters(preset.get(), nullptr);

    QStringList expected;
    for (const char *pattern : {GuideParameters::FrameLineStyle, GuideParameters::FrameColor,
             GuideParameters::FrameOpacity, GuideParameters::FrameRatio, GuideParameters::FrameAbsolute,
             GuideParameters::FrameOffsetX, GuideParameters::FrameOffsetY, GuideParameters::FrameRelative})
        expected << QStringLiteral("There is no entry for [%1] in the database and defaultTemplate is null.")
                        .arg(name(pattern, 1));
    QCOMPARE(log.messages(QStringLiteral("ERROR")), expected);
    QCOMPARE(rowsOf(*preset).size(), 2);
    QCOMPARE(h.guide.modeCombo()->currentData(), 1777778);
    QCOMPARE(h.guide.scaleEdit()->text(), QStringLiteral("50"));
    QCOMPARE(h.guide.lineTypeCombo()->currentIndex(), 2);
    QCOMPARE(h.guide.offsetXEdit()->text(), QStringLiteral("12"));
}

void TestGuide::loadEncryptedTemplate()
{
    QFile file(TestSupport::sourceDir() + QStringLiteral("/ovelin/data/templates/6.4.x/Default.sql"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString path = m_dir.filePath(QStringLiteral("Default-6.4.x.preset"));
    QVERIFY(TestSupport::buildPreset(QString::fromUtf8(file.readAll()), path));
    // Unlike the other presets, this one is opened with the second Database constructor argument
    // set to true, and read-only.
    Database preset(path, true, Database::OpenMode::ReadOnly);
    QVERIFY(preset.isOpen());

    LogCapture log;
    for (int index = 0; index < 3; ++index) {
        Harness h(index);
        h.guide.setAllSignalsBlocked(true);
        h.guide.loadParameters(&preset, nullptr);
        h.guide.refreshAll();
        h.guide.computeGeometry(uhd, 1.0f, false);
        // In this template only the frame guide is active, and the other two guides are relative.
        // Scales fall by 10% for each index: 100%, 90% and 80%.
        QCOMPARE(h.guide.isActive(), index == 0);
        QCOMPARE(h.guide.isRelative(), index > 0);
        QCOMPARE(h.guide.scale(), 10000 - 1000 * index);
    }
    QVERIFY(log.messages(QStringLiteral("ERROR")).isEmpty());
}

// Expands to a main() that creates the QApplication the harness relies on for
// QApplication::font(). The .moc include provides the meta-object code for the Q_OBJECT class,
// which is defined in this .cpp.
QTEST_MAIN(TestGuide)
#include "tst_guide.moc"
