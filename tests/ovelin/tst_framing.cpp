// Framing lists and preview pictures in the real window and from the command line:
// an import is a set of pending changes that Save writes, a bad list changes
// nothing, export then import gives the same guides, and an exported picture is
// pixel for pixel what the canvas paints.
#include "common/app/CustomComboBox.h"
#include "ovelin/app/FramingChart.h"
#include "ovelin/app/FramingPickerDialog.h"
#include "ovelin/app/FramingPreview.h"
#include "ovelin/app/MainWindow.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/app/PreviewExportDialog.h"
#include "ovelin/guide/Canvas.h"
#include "ovelin/guide/CanvasContainer.h"
#include "ovelin/guide/Guide.h"
#include "ovelin/guide/GuideGeometry.h"

#include "tests/ovelin/GuideTestUtil.h"
#include "tests/ovelin/PanelTestUtil.h"
#include "tests/ovelin/WindowFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace PanelTest;

using Rows = QMap<QString, QString>;

namespace {

// Adds two readers to the window fixture. tabs() gives the guide tab titles, where the
// expectations below mark a changed guide's title with a leading '*'. format() joins the sensor
// and format combo texts, for example "Qel 4K (4096 x 2160)".
struct Window : WindowFixture {
    QStringList tabs() const
    {
        QStringList texts;
        for (int i = 0; i < panel()->tabWidget()->count(); ++i)
            texts << panel()->tabWidget()->tabText(i);
        return texts;
    }
    QString format() const
    {
        return panel()->sensorCombo()->currentText() + " " + panel()->formatCombo()->currentText();
    }
};

// Builds a version 2.0 framing list with intents FI1 (239:100) and FI2 (16:9) and one context
// whose canvases are the raw JSON given. Both placeholders are filled in one arg call, so a '%'
// inside the canvas text is not substituted again.
QByteArray framingList(const QString &canvases, const QString &defaultIntent = "FI1")
{
    return QStringLiteral(R"({"uuid": "0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9", "version": {"major": 2, "minor": 0},
        "fdl_creator": "Post tool", "default_framing_intent": "%2",
        "framing_intents": [{"id": "FI1", "label": "Scope", "aspect_ratio": {"width": 239, "height": 100}},
                            {"id": "FI2", "label": "TV", "aspect_ratio": {"width": 16, "height": 9}}],
        "contexts": [{"label": "A camera", "canvases": [%1]}]})")
        .arg(canvases, defaultIntent)
        .toUtf8();
}

// A canvas with decisions given as "w h x y [pw ph px py]".
QString canvasJson(const QString &id, int w, int h, double squeeze, const QStringList &decisions)
{
    // Decision i gets the id "<canvas>-FI<i+1>" and the intent FI<i+1>, so the first decision
    // belongs to FI1 and the second to FI2, the two intents framingList declares.
    QStringList items;
    for (int i = 0; i < decisions.size(); ++i) {
        const QStringList n = decisions[i].split(' ');
        QString item = QStringLiteral(R"({"id": "%1-FI%2", "label": "Decision %2", "framing_intent_id": "FI%2",
            "dimensions": {"width": %3, "height": %4}, "anchor_point": {"x": %5, "y": %6})")
                           .arg(id)
                           .arg(i + 1)
                           .arg(n[0], n[1], n[2], n[3]);
        // Eight numbers add a protection area with its own anchor; four give the decision alone.
        if (n.size() == 8)
            item += QStringLiteral(R"(, "protection_dimensions": {"width": %1, "height": %2},
                "protection_anchor_point": {"x": %3, "y": %4})")
                        .arg(n[4], n[5], n[6], n[7]);
        items << item + "}";
    }
    return QStringLiteral(R"({"id": "%1", "source_canvas_id": "%1", "dimensions": {"width": %2, "height": %3},
        "anamorphic_squeeze": %4, "framing_decisions": [%5]})")
        .arg(id)
        .arg(w)
        .arg(h)
        .arg(squeeze)
        .arg(items.join(','));
}

// Open-gate lists as post tools write them: a canvas no recording format has, with
// or without an effective area (anchors from the canvas's top left corner).
QByteArray openGateList(const QString &canvases)
{
    // Like framingList, but with a single intent UHD (16:9, protection 0.1), a context creator and
    // an empty canvas_templates list.
    return QStringLiteral(R"({"uuid": "6B1D3E52-8F0A-4C7B-9E21-3D5A7C9B1F04", "version": {"major": 2, "minor": 0},
        "fdl_creator": "Post tool", "default_framing_intent": "UHD",
        "framing_intents": [{"id": "UHD", "label": "16:9", "aspect_ratio": {"width": 16, "height": 9},
                             "protection": 0.1}],
        "contexts": [{"label": "A camera", "context_creator": "Post tool", "canvases": [%1]}],
        "canvas_templates": []})")
        .arg(canvases)
        .toUtf8();
}

// 6560 x 3100, squeeze 0.9, with a 16:9 effective area of 4960 x 2790 at (400, 150):
// a 16:9 decision of 90 % inside it, the effective area its protection.
const char squeezedOpenGate[] = R"({"label": "Open Gate", "id": "OG_0_9", "source_canvas_id": "OG_0_9",
    "dimensions": {"width": 6560, "height": 3100},
    "effective_dimensions": {"width": 4960, "height": 2790}, "effective_anchor_point": {"x": 400.0, "y": 150.0},
    "anamorphic_squeeze": 0.9,
    "framing_decisions": [{"label": "16:9", "id": "OG_0_9-UHD", "framing_intent_id": "UHD",
        "dimensions": {"width": 4464.0, "height": 2511.0}, "anchor_point": {"x": 648.0, "y": 289.5},
        "protection_dimensions": {"width": 4960.0, "height": 2790.0},
        "protection_anchor_point": {"x": 400.0, "y": 150.0}}]})";

// 6560 x 3102 spherical, no effective area, a 16:9 decision inside.
const char sphericalOpenGate[] = R"({"label": "Open Gate", "id": "OG_1_0", "source_canvas_id": "OG_1_0",
    "dimensions": {"width": 6560, "height": 3102}, "anamorphic_squeeze": 1.0,
    "framing_decisions": [{"label": "16:9", "id": "OG_1_0-UHD", "framing_intent_id": "UHD",
        "dimensions": {"width": 5514.0, "height": 3102.0}, "anchor_point": {"x": 523.0, "y": 0.0}}]})";

// A canvas a format has, beside the open gates.
const char uhdCanvas[] = R"({"label": "UHD", "id": "UHD_1_0", "source_canvas_id": "UHD_1_0",
    "dimensions": {"width": 3840, "height": 2160}, "anamorphic_squeeze": 1.0,
    "framing_decisions": [{"label": "16:9", "id": "UHD_1_0-UHD", "framing_intent_id": "UHD",
        "dimensions": {"width": 3456.0, "height": 1944.0}, "anchor_point": {"x": 192.0, "y": 108.0}}]})";

// Linear search for a format by sensor and display name; returns -1 when there is no match.
int formatIndex(const QList<FramingExchange::Format> &formats, const QString &sensor, const QString &name)
{
    for (int i = 0; i < formats.size(); ++i)
        if (formats[i].sensor == sensor && formats[i].name == name)
            return i;
    return -1;
}

bool sameImage(const QImage &a, const QImage &b, QString *where)
{
    // Both images are converted to RGB32 first, so a difference in pixel format or alpha channel
    // alone is not a mismatch.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    if (x.size() != y.size()) {
        *where = QString("sizes %1x%2 and %3x%4").arg(x.width()).arg(x.height()).arg(y.width()).arg(y.height());
        return false;
    }
    // Scans row by row, so the first differing pixel reported is the topmost one, then the
    // leftmost.
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column)
            if (x.pixel(column, row) != y.pixel(column, row)) {
                *where = QString("pixel (%1, %2)").arg(column).arg(row);
                return false;
            }
    return true;
}

struct Run {
    // Stays -1 when the process times out or does not exit normally, so it never equals an
    // expected exit code.
    int code = -1;
    QString err;
    QString out;
};

Run runOvelin(const QStringList &arguments)
{
    QProcess process;
    // OVELIN_PATH is the program's path, fixed at build time. The child starts in the test's
    // working directory, which initTestCase sets to m_dir.
    process.start(QStringLiteral(OVELIN_PATH), arguments);
    Run run;
    // Waits up to 60 s; on a timeout the returned Run has code -1 and no output.
    if (!process.waitForFinished(60000))
        return run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    return run;
}

// The preview as the window paints it, less the selected guide's handles and the
// focus frame: they are there for editing, not part of the picture.
QImage shownPreview(Canvas *canvas)
{
    canvas->setSelectedStyle(nullptr);
    canvas->clearFocus();
    return canvas->grab().toImage();
}

} // namespace

// QtTest runs these slots in order and calls each _data slot to feed rows to its test.
// initTestCase and cleanupTestCase run once around all of them, and init runs before every test.
class TestFraming : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void menuItemsFollowTheDocument();
    void importIsPendingChanges_data();
    void importIsPendingChanges();
    void pickerChoosesAmongSeveral_data();
    void pickerChoosesAmongSeveral();
    void badListChangesNothing_data();
    void badListChangesNothing();
    void openGateByItsEffectiveArea();
    void pickerAsksForTheFormat();
    void applyFdlFromTheCommandLine_data();
    void applyFdlFromTheCommandLine();
    void exportThenImportGivesTheSameGuides();
    void exportWithoutShownGuides();
    void previewFromTheMenu_data();
    void previewFromTheMenu();
    void commandLineMatchesTheCanvas_data();
    void commandLineMatchesTheCanvas();
    void commandLineUsesTheRecordedFormat();
    void commandLineTransparentOverlay();
    void chartFromTheMenu_data();
    void chartFromTheMenu();
    void chartLabelsNeverOverlap_data();
    void chartLabelsNeverOverlap();
    void chartFromTheCommandLine();
    void commandLineRejects_data();
    void commandLineRejects();

private:
    QString write(const QString &name, const QByteArray &bytes);
    // Holds the template presets, the preset under test and every file the tests write;
    // QTemporaryDir removes it with the test object.
    QTemporaryDir m_dir;
    QString m_previous;
    QString m_preset; // an existing preset: frame guide Full, the others off
};

void TestFraming::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Builds Default.preset for both firmware versions under templates/ in m_dir. The working
    // directory then moves to m_dir, so relative paths resolve there, both in this process and in
    // the programs that runOvelin starts.
    for (const QString firmware : {"4.0.x", "6.4.x"}) {
        QVERIFY(QDir(m_dir.path()).mkpath("templates/" + firmware));
        QVERIFY(TestSupport::buildPreset(
            templateSql(firmware), m_dir.filePath(QString("templates/%1/Default.preset").arg(firmware))));
    }
    m_preset = m_dir.filePath("a.preset");
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestFraming::cleanupTestCase()
{
    // Restores the working directory saved in initTestCase.
    QDir::setCurrent(m_previous);
}

void TestFraming::init()
{
    // The preset is rebuilt before every test, so guides saved by one test never reach the next.
    QVERIFY(TestSupport::buildPreset(templateSql("6.4.x"), m_preset));
}

QString TestFraming::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    // Returns an empty path when the file could not be written.
    return TestSupport::writeFile(path, bytes) ? path : QString();
}

void TestFraming::menuItemsFollowTheDocument()
{
    // Without a document all four framing actions are disabled; opening one enables each of them.
    Window w;
    const QList<QAction *> actions {w.window.importFramingAction(), w.window.exportFramingAction(),
        w.window.exportPreviewAction(), w.window.exportChartAction()};
    for (QAction *action : actions)
        QVERIFY(!action->isEnabled());
    w.window.openFileExternally(m_preset);
    for (QAction *action : actions)
        QVERIFY(action->isEnabled());
}

// Each row imports a single-decision list into the preset, which opens on Qel 5K 2:1; that is why
// a list on that canvas brings no message. Stored ABS values are the offset from the centred
// position plus the size. In the second row, the 3840 x 1600 decision at (100, 50) on 5120 x 2560
// would be centred at (640, 480), which gives '-540:-430:3840:1600'.
void TestFraming::importIsPendingChanges_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("format"); // shown afterwards
    QTest::addColumn<Rows>("stored"); // rows after Save
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("message"); // the information after applying; empty for none

    // 3840 x 2160 at (128, 0) on a 4096 x 2160 canvas is centred, since (4096 - 3840) / 2 = 128,
    // so it is stored at 0:0. Without protection the action guide's mode becomes -1 and its tab
    // gets no '*'.
    QTest::newRow("spherical, centred, the shown sensor")
        << framingList(canvasJson("C1", 4096, 2160, 1, {"3840 2160 128 0"})) << "Qel 4K (4096 x 2160)"
        << Rows {{"GUIDE_FRAME_0_MODE", "-3"}, {"GUIDE_FRAME_0_ABS", "'0:0:3840:2160'"}, {"GUIDE_FRAME_1_MODE", "-1"}}
        << QStringList {"*Frame Guide", "Action Guide", "Title Guide"} << "preview now shows";
    // The protection 4608 x 2304 at (256, 128) is centred on the canvas, so the action guide is
    // stored at 0:0.
    QTest::newRow("off centre with protection: frame and action")
        << framingList(canvasJson("C1", 5120, 2560, 1, {"3840 1600 100 50 4608 2304 256 128"}))
        << "Qel 5K 2:1 (5120 x 2560)"
        << Rows {{"GUIDE_FRAME_0_MODE", "-3"}, {"GUIDE_FRAME_0_ABS", "'-540:-430:3840:1600'"},
               {"GUIDE_FRAME_1_MODE", "-3"}, {"GUIDE_FRAME_1_ABS", "'0:0:4608:2304'"}}
        << QStringList {"*Frame Guide", "*Action Guide", "Title Guide"} << "";
    // The sizes round to 2880 x 2400. Centred on 5120 x 2700, the anchor would be (1120, 150), so
    // the offsets 0.25 and -0.5 both come out as 0.
    QTest::newRow("anamorphic 2x, fractional")
        << framingList(canvasJson("C1", 5120, 2700, 2, {"2879.5 2400.4 1120.25 149.5"})) << "Qel 5K 2x (5120 x 2700)"
        << Rows {{"GUIDE_FRAME_0_MODE", "-3"}, {"GUIDE_FRAME_0_ABS", "'0:0:2880:2400'"}}
        << QStringList {"*Frame Guide", "Action Guide", "Title Guide"} << "preview now shows";
}

void TestFraming::importIsPendingChanges()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, format);
    QFETCH(Rows, stored);
    QFETCH(QStringList, tabs);
    QFETCH(QString, message);

    Window w;
    w.window.openFileExternally(m_preset);
    const QByteArray before = TestSupport::readFile(m_preset);
    // Prompts are queued before the call: the file name answers the open dialog, and Ok answers
    // the message that follows a format change. allAnswered and unexpected then show that no other
    // dialog came up.
    w.prompts->fileNames << write("one.fdl", list);
    if (!message.isEmpty())
        w.prompts->buttons << QMessageBox::Ok;
    w.window.importFraming();
    QVERIFY(w.prompts->allAnswered());
    QCOMPARE(w.prompts->unexpected, QStringList());
    if (!message.isEmpty())
        QVERIFY2(
            w.prompts->texts("message").join(' ').contains(message), qPrintable(w.prompts->texts("message").join(' ')));
    QCOMPARE(w.format(), format);
    QCOMPARE(w.tabs(), tabs);
    // A leading '*' in the window title marks unsaved changes.
    QVERIFY(w.window.windowTitle().startsWith('*'));
    QCOMPARE(w.guide(0)->mode(), int(GuideGeometry::ModeAbsolute));
    // Nothing reaches the file before Save.
    QCOMPARE(TestSupport::readFile(m_preset), before);

    // Only Save writes the pending rows; each expected row is then read back from the file.
    QVERIFY(w.window.saveFile());
    const QMap<QString, QString> rows = storedRows(m_preset);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        QCOMPARE(rows.value(it.key()), it.value());
}

void TestFraming::pickerChoosesAmongSeveral_data()
{
    QTest::addColumn<QString>("finish"); // how the picker ends
    QTest::addColumn<TRect>("frame"); // afterwards

    // Canvas B's second decision, 2880 x 2160 at (480, 0), is the one of intent FI2, the list's
    // default. The guide rect is in canvas coordinates from the top left corner, unlike the centre
    // offsets that are stored.
    QTest::newRow("Ok: the second canvas's decision") << "ok" << TRect {480, 0, 2880, 2160};
    // Cancel keeps the frame the preset opened with, the full 5120 x 2560.
    QTest::newRow("cancelled") << "cancel" << TRect {0, 0, 5120, 2560};
    // A file handed over by the desktop while the picker is open.
    QTest::newRow("another document opened") << "open" << TRect {0, 0, 5120, 2560};
}

void TestFraming::pickerChoosesAmongSeveral()
{
    QFETCH(QString, finish);
    QFETCH(TRect, frame);
    Window w;
    w.window.openFileExternally(m_preset);
    // Canvas A has one decision of FI1, canvas B has one of FI1 and one of FI2, and the list's
    // default intent is FI2; with several candidates the picker opens instead of applying one.
    const QByteArray list = framingList(canvasJson("A", 4096, 2160, 1, {"4096 1716 0 222"}) + ","
            + canvasJson("B", 3840, 2160, 1, {"3840 1600 0 280", "2880 2160 480 0"}),
        "FI2");
    w.prompts->fileNames << write("several.fdl", list);
    // Only Ok applies B's 3840 x 2160 canvas, which differs from the shown format, so only then
    // does the format-change message need an answer.
    if (finish == "ok")
        w.prompts->buttons << QMessageBox::Ok; // the format changes
    w.window.importFraming();

    FramingPickerDialog *picker = w.window.framingPicker();
    QVERIFY(picker->isVisible());
    // The single context is the single top-level item; choices are addressed as (context, canvas,
    // decision).
    QCOMPARE(picker->tree()->topLevelItemCount(), 1);
    // The list's default intent is offered first: the first decision of intent FI2.
    FramingExchange::Choice choice;
    QVERIFY(picker->choice(&choice));
    QCOMPARE(QList<int>({choice.context, choice.canvas, choice.decision}), QList<int>({0, 1, 1}));
    // Moving the selection away and back only changes what is offered; nothing becomes a pending
    // change before Ok.
    QVERIFY(picker->selectChoice({0, 0, 0}));
    QVERIFY(picker->selectChoice({0, 1, 1}));
    QVERIFY(w.window.changes().isEmpty());
    // Opening a document while the picker is up must close the picker without applying anything,
    // just as Cancel does.
    if (finish == "open")
        w.window.openFileExternally(m_preset);
    else
        picker->buttonBox()->button(finish == "ok" ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();

    QVERIFY(!picker->isVisible());
    QVERIFY(w.prompts->allAnswered());
    QCOMPARE(w.guide(0)->rect(), frame);
    QCOMPARE(w.window.changes().isEmpty(), finish != "ok");
}

void TestFraming::badListChangesNothing_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QString>("message");

    // Each list fails a different check: broken JSON, major version 7 where the lists above use 2,
    // a decision one pixel taller than its 2160 canvas, and a file of 100 MiB.
    QTest::newRow("malformed JSON") << QByteArray("{\"version\": ") << "not valid JSON";
    QTest::newRow("wrong version") << framingList("").replace("\"major\": 2", "\"major\": 7") << "version 7";
    QTest::newRow("decision larger than its canvas")
        << framingList(canvasJson("C1", 4096, 2160, 1, {"4096 2161 0 0"})) << "larger than its canvas";
    // The empty list only marks this row; the test body grows the file to 100 MiB with resize.
    QTest::newRow("100 MB") << QByteArray() << "too large";
}

void TestFraming::badListChangesNothing()
{
    QFETCH(QByteArray, list);
    QFETCH(QString, message);
    Window w;
    w.window.openFileExternally(m_preset);
    const QString format = w.format();
    const TRect frame = w.guide(0)->rect();
    QString path = write("bad.fdl", list);
    if (list.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(100 * 1024 * 1024));
    }
    w.prompts->fileNames << path;
    w.prompts->buttons << QMessageBox::Ok;
    w.window.importFraming();
    // Exactly two prompts come up, the open dialog and an Error message, with no picker and no
    // format question.
    QCOMPARE(w.prompts->kinds(), (QStringList {"open", "message"}));
    QCOMPARE(w.prompts->asked.last().title, QString("Error"));
    QVERIFY2(w.prompts->texts("message").first().contains(message), qPrintable(w.prompts->texts("message").first()));
    // No pending change: format, frame guide and tab titles are all as before, and no tab carries
    // the '*' of a change.
    QVERIFY(w.window.changes().isEmpty());
    QCOMPARE(w.format(), format);
    QCOMPARE(w.guide(0)->rect(), frame);
    QCOMPARE(w.tabs(), (QStringList {"Frame Guide", "Action Guide", "Title Guide"}));
}

void TestFraming::openGateByItsEffectiveArea()
{
    Window w;
    w.window.openFileExternally(m_preset);
    // The effective area 4960 x 2790 maps onto Qel 5K HD at 4800 x 2700, a scale of 4800 / 4960 =
    // 2700 / 2790 ≈ 0.9677. The decision, 4464 x 2511 at (648, 289.5), lies at (248, 139.5) inside
    // the area, so it lands as 4320 x 2430 at (240, 135). Its protection equals the area and fills
    // the format for the action guide.
    w.prompts->fileNames << write("open-gate.fdl", openGateList(squeezedOpenGate));
    w.prompts->buttons << QMessageBox::Ok;
    w.window.importFraming();
    // One decision that lands by itself: applied without the picker.
    QVERIFY(!w.window.framingPicker()->isVisible());
    QVERIFY(w.prompts->allAnswered());
    const QString told = w.prompts->texts("message").join(' ');
    QVERIFY2(told.contains("effective area of the canvas, 4960 x 2790 at (400, 150), is shown as Qel 5K HD")
            && told.contains("squeeze of 0.9"),
        qPrintable(told));
    QCOMPARE(w.format(), QString("Qel 5K HD (4800 x 2700)"));
    QCOMPARE(w.guide(0)->rect(), (TRect {240, 135, 4320, 2430}));
    QCOMPARE(w.guide(1)->rect(), (TRect {0, 0, 4800, 2700}));
    QVERIFY(w.window.saveFile());
    const Rows rows = storedRows(m_preset);
    // 4320 x 2430 at (240, 135) is centred in 4800 x 2700, so the stored offset is 0:0.
    QCOMPARE(rows.value("GUIDE_FRAME_0_ABS"), QString("'0:0:4320:2430'"));
    QCOMPARE(rows.value("GUIDE_FRAME_1_ABS"), QString("'0:0:4800:2700'"));
}

void TestFraming::pickerAsksForTheFormat()
{
    Window w;
    w.window.openFileExternally(m_preset);
    const QString format = w.format();
    const TRect before = w.guide(0)->rect();
    // The UHD canvas has a matching format and the open gate's 6560 x 3102 has none; the two
    // decisions together make the picker open.
    w.prompts->fileNames << write("mixed.fdl", openGateList(QString(uhdCanvas) + "," + sphericalOpenGate));
    w.prompts->buttons << QMessageBox::Ok;
    w.window.importFraming();
    FramingPickerDialog *picker = w.window.framingPicker();
    QVERIFY(picker->isVisible());

    // Only the open gate's decision is marked as needing a choice.
    QStringList marked;
    // Walks every tree item and keeps the decisions flagged with NeedsChoiceRole, each labelled by
    // its canvas and its third column.
    for (QTreeWidgetItemIterator it(picker->tree()); *it; ++it)
        if ((*it)->data(0, FramingPickerDialog::NeedsChoiceRole).toBool())
            marked << (*it)->parent()->text(0) + ": " + (*it)->text(2);
    QCOMPARE(marked, QStringList {"Open Gate: Choose a format"});
    QVERIFY(picker->selectChoice({0, 0, 0}));
    // A decision whose canvas has a format of its own needs no choice: the format box is disabled
    // and no format is chosen, yet the preview already shows the decision.
    QVERIFY(!picker->formatBox()->isEnabled());
    QCOMPARE(picker->chosenFormat(), -1);
    QVERIFY(picker->preview()->hasFraming());

    QVERIFY(picker->selectChoice({0, 1, 0}));
    // The open gate's decision enables the box, which offers as many entries as the panel has
    // formats.
    QVERIFY(picker->formatBox()->isEnabled());
    // Every format is offered with its size and aspect.
    QCOMPARE(picker->formatBox()->count(), w.panel()->formats().size());
    // The first entry must end in "(W x H), R.RR:1"; for 6144 x 3072, for example, that is 2.00:1.
    QVERIFY2(picker->formatBox()->itemText(0).contains(QRegularExpression(R"(\(\d+ x \d+\), \d\.\d\d:1$)")),
        qPrintable(picker->formatBox()->itemText(0)));
    const int chosen = formatIndex(w.panel()->formats(), "Pelvane", "6K 2:1 (6144 x 3072)");
    QVERIFY(picker->chooseFormat(chosen));
    QVERIFY(picker->formatBox()->currentText().startsWith("Pelvane 6K 2:1 (6144 x 3072), 2.00:1"));
    // Shown before Apply, and nothing applied yet.
    QVERIFY(picker->preview()->hasFraming());
    // Fitting the 6560 x 3102 canvas into 6144 x 3072 scales it by 6144 / 6560 ≈ 0.9366, the width
    // being the tighter side. Its height becomes about 2905.3, centred with (3072 - 2905.3) / 2 ≈
    // 83 above it, so the 5514 x 3102 decision at (523, 0) becomes 5164 x 2905 at (490, 83).
    QCOMPARE(picker->preview()->frame(), (TRect {490, 83, 5164, 2905}));
    QVERIFY2(picker->planLabel()->text().contains("Frame Guide 5164 x 2905 at (490, 83)"),
        qPrintable(picker->planLabel()->text()));
    // Choosing a format only previews: there is no pending change, and the window's format and
    // frame guide stay untouched until Ok.
    QVERIFY(w.window.changes().isEmpty());
    QCOMPARE(w.format(), format);
    QCOMPARE(w.guide(0)->rect(), before);

    picker->buttonBox()->button(QDialogButtonBox::Ok)->click();
    QVERIFY(w.prompts->allAnswered());
    QVERIFY2(w.prompts->texts("message").join(' ').contains("is fitted into Pelvane 6K 2:1"),
        qPrintable(w.prompts->texts("message").join(' ')));
    QCOMPARE(w.format(), QString("Pelvane 6K 2:1 (6144 x 3072)"));
    QCOMPARE(w.guide(0)->rect(), (TRect {490, 83, 5164, 2905}));
    QVERIFY(!w.window.changes().isEmpty());
}

// Rows run the program as --apply-fdl LIST IN OUT plus options. Exit code 0 means success, 1 a
// list, preset or name that does not work, and 2 a malformed command. "OUT=IN" and "OUT=" are
// markers that the test body turns into the input as output or into a missing output.
void TestFraming::applyFdlFromTheCommandLine_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("told"); // on standard output when 0, else on standard error
    QTest::addColumn<Rows>("stored"); // rows of the written copy

    // These are the same effective-area numbers as in openGateByItsEffectiveArea, with both guides
    // stored as centred.
    QTest::newRow("effective area") << openGateList(squeezedOpenGate) << QStringList {} << 0
                                    << QStringList {"Framing decision: OG_0_9-UHD of canvas OG_0_9",
                                           "Recording format: Qel 5K HD (4800 x 2700)",
                                           "Frame Guide: 4320 x 2430 px at (240, 135)",
                                           "Action Guide: 4800 x 2700 px at (0, 0)", "Note: The effective area"}
                                    << Rows {{"GUIDE_FRAME_0_MODE", "-3"}, {"GUIDE_FRAME_0_ABS", "'0:0:4320:2430'"},
                                           {"GUIDE_FRAME_1_MODE", "-3"}, {"GUIDE_FRAME_1_ABS", "'0:0:4800:2700'"}};
    // The lowercase sensor name is accepted, and "6K 2:1" selects "6K 2:1 (6144 x 3072)" without
    // its size; the frame matches the one fitted in the picker.
    QTest::newRow("chosen by hand") << openGateList(sphericalOpenGate)
                                    << QStringList {"--sensor", "pelvane", "--format", "6K 2:1"} << 0
                                    << QStringList {"Recording format: Pelvane 6K 2:1 (6144 x 3072)",
                                           "Frame Guide: 5164 x 2905 px at (490, 83)", "is fitted into Pelvane 6K 2:1"}
                                    << Rows {{"GUIDE_FRAME_0_MODE", "-3"}, {"GUIDE_FRAME_1_MODE", "-1"}};
    // --decision picks a decision by its id. UHD_1_0's 3456 x 1944 at (192, 108) is centred on
    // 3840 x 2160, hence the 0:0.
    QTest::newRow("by its ID among several")
        << openGateList(QString(uhdCanvas) + "," + squeezedOpenGate) << QStringList {"--decision", "UHD_1_0-UHD"} << 0
        << QStringList {"Recording format: Qel 4K HD (3840 x 2160)", "Frame Guide: 3456 x 1944 px at (192, 108)"}
        << Rows {{"GUIDE_FRAME_0_ABS", "'0:0:3456:1944'"}};
    // With no fitting format and none given, the run fails and names the options that would choose
    // one.
    QTest::newRow("nothing fits and no format given")
        << openGateList(sphericalOpenGate) << QStringList {} << 1
        << QStringList {"No recording format has the size or the aspect of the canvas (6560 x 3102)",
               "--sensor NAME --format NAME", ":1"}
        << Rows {};
    // Both canvases have a decision of the default intent UHD; the first one in the list,
    // UHD_1_0-UHD, is used.
    QTest::newRow("several and the default intent's twice")
        << openGateList(QString(uhdCanvas) + "," + squeezedOpenGate) << QStringList {} << 0
        << QStringList {"Framing decision: UHD_1_0-UHD"} << Rows {};
    QTest::newRow("unknown decision") << openGateList(squeezedOpenGate) << QStringList {"--decision", "OG-X"} << 1
                                      << QStringList {"has no framing decision \"OG-X\"; its decisions are OG_0_9-UHD"}
                                      << Rows {};
    QTest::newRow("unknown format") << openGateList(sphericalOpenGate)
                                    << QStringList {"--sensor", "Qel", "--format", "9K"} << 1
                                    << QStringList {"sensor Qel has no recording format \"9K\""} << Rows {};
    QTest::newRow("bad list") << QByteArray("{") << QStringList {} << 1 << QStringList {"not valid JSON"} << Rows {};
    QTest::newRow("sensor without format") << openGateList(sphericalOpenGate) << QStringList {"--sensor", "Qel"} << 2
                                           << QStringList {"takes --sensor and --format together"} << Rows {};
    QTest::newRow("output is the input") << openGateList(squeezedOpenGate) << QStringList {"OUT=IN"} << 2
                                         << QStringList {"must not be the input preset"} << Rows {};
    QTest::newRow("no output") << openGateList(squeezedOpenGate) << QStringList {"OUT="} << 2
                               << QStringList {"needs a framing list, an input preset and an output preset"} << Rows {};
}

void TestFraming::applyFdlFromTheCommandLine()
{
    QFETCH(QByteArray, list);
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(QStringList, told);
    QFETCH(Rows, stored);

    const QString fdl = write("apply.fdl", list);
    const QString out = m_dir.filePath("applied.preset");
    // Removing the output first lets QFile::exists show whether this run wrote it.
    QFile::remove(out);
    const QByteArray before = TestSupport::readFile(m_preset);
    QStringList arguments {"--apply-fdl", fdl, m_preset, out};
    // A marker replaces the option list: "OUT=IN" makes the input preset the output, and "OUT="
    // drops the output argument.
    if (options.value(0) == "OUT=IN")
        arguments.last() = m_preset;
    else if (options.value(0) == "OUT=")
        arguments.removeLast();
    else
        arguments << options;
    const Run run = runOvelin(arguments);
    QVERIFY2(run.code == code, qPrintable(run.err));
    // Messages are looked for on standard output after success and on standard error after
    // failure.
    for (const QString &text : told)
        QVERIFY2((code == 0 ? run.out : run.err).contains(text), qPrintable(run.out + run.err));
    // The input is never written; a failure writes nothing.
    QCOMPARE(TestSupport::readFile(m_preset), before);
    QCOMPARE(QFile::exists(out), code == 0);
    if (code != 0)
        return;
    const Rows rows = storedRows(out);
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        QCOMPARE(rows.value(it.key()), it.value());
    // The copy differs from the input only in the rows the decision set.
    const Rows original = storedRows(m_preset);
    // Every row outside GUIDE_FRAME_0_ and GUIDE_FRAME_1_ must be copied unchanged; a row missing
    // from the copy reads as empty and fails.
    for (auto it = original.cbegin(); it != original.cend(); ++it)
        if (!it.key().startsWith("GUIDE_FRAME_0_") && !it.key().startsWith("GUIDE_FRAME_1_"))
            QVERIFY2(rows.value(it.key()) == it.value(), qPrintable(it.key()));
    // It opens on the format the guides were placed on.
    Window w;
    // The window opened on the copy must land on the format the program reported, so the copy
    // carries the chosen format.
    w.window.openFileExternally(out);
    QVERIFY2(run.out.contains("Recording format: " + w.format()), qPrintable(w.format()));
}

void TestFraming::exportThenImportGivesTheSameGuides()
{
    // The name is given without an extension; the export adds ".fdl".
    const QString exported = m_dir.filePath("round");
    QList<TRect> guides;
    {
        Window w;
        w.window.openFileExternally(m_preset);
        // Three guides are set on Pelvane 4.5K 2x, so the export holds one decision per shown
        // guide.
        QVERIFY(chooseText(w.panel()->sensorCombo(), "Pelvane"));
        QVERIFY(chooseText(w.panel()->formatCombo(), "4.5K 2x (4608 x 2412)"));
        QVERIFY(choose(w.guide(0)->modeCombo(), 2400000));
        enter(w.guide(0)->scaleEdit(), "90");
        enter(w.guide(0)->offsetXEdit(), "-30");
        QVERIFY(choose(w.guide(1)->modeCombo(), 0)); // Full, relative to the frame: inside it
        QVERIFY(choose(w.guide(2)->modeCombo(), 1777778));
        enter(w.guide(2)->scaleEdit(), "50");
        // The rects are recorded while the window still lives; the block then closes this window
        // before the file is read back.
        for (int i = 0; i < 3; ++i)
            guides << w.guide(i)->rect();
        w.prompts->fileNames << exported; // no extension typed
        w.window.exportFraming();
        QCOMPARE(w.prompts->unexpected, QStringList());
    }
    QVERIFY(QFile::exists(exported + ".fdl"));
    Fdl::Document document;
    QString error;
    QVERIFY2(Fdl::readFile(exported + ".fdl", &document, &error), qPrintable(error));
    // The list names this program as its creator and has one decision per shown guide.
    QCOMPARE(document.fdlCreator, MainWindow::fdlCreator());
    QCOMPARE(document.decisionCount(), 3);

    // Into a preset whose guides differ, shown on another format.
    Window w;
    // m_preset has not been saved since init, so it still shows its own guides and format, and the
    // import must change both.
    w.window.openFileExternally(m_preset);
    w.prompts->fileNames << exported + ".fdl";
    // One Ok answers the format-change message of the first import; the second import stays on the
    // same format and asks nothing.
    w.prompts->buttons << QMessageBox::Ok;
    w.window.importFraming();
    FramingPickerDialog *picker = w.window.framingPicker();
    QVERIFY(picker->isVisible());
    picker->buttonBox()->button(QDialogButtonBox::Ok)->click(); // the frame's decision is offered first
    QCOMPARE(w.format(), QString("Pelvane 4.5K 2x (4608 x 2412)"));
    QCOMPARE(w.guide(0)->rect(), guides[0]);
    QCOMPARE(w.guide(1)->rect(), guides[1]);

    // The title guide is one decision of its own.
    w.prompts->fileNames << exported + ".fdl";
    w.window.importFraming();
    QVERIFY(picker->selectChoice({0, 0, 2}));
    picker->buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(w.guide(0)->rect(), guides[2]);
    QVERIFY(w.prompts->allAnswered());
}

void TestFraming::exportWithoutShownGuides()
{
    Window w;
    w.window.openFileExternally(m_preset);
    // The preset's other guides are off, so turning the frame guide off leaves nothing shown;
    // export then shows only a message, with no save dialog.
    QVERIFY(choose(w.guide(0)->modeCombo(), -1));
    w.prompts->buttons << QMessageBox::Ok;
    w.window.exportFraming();
    QCOMPARE(w.prompts->kinds(), QStringList {"message"});
    QVERIFY(w.prompts->texts("message").first().contains("no framing to export"));
}

void TestFraming::previewFromTheMenu_data()
{
    QTest::addColumn<bool>("fullSize");
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("transparent");
    // Three exports of one scene: at the canvas's size with the picture, at the format's full 2048
    // x 1080 on black, and at full size with a transparent background.
    QTest::newRow("as on screen, with the picture") << false << true << false;
    QTest::newRow("full size, on black") << true << false << false;
    QTest::newRow("full size, transparent") << true << true << true;
}

void TestFraming::previewFromTheMenu()
{
    QFETCH(bool, fullSize);
    QFETCH(bool, background);
    QFETCH(bool, transparent);
    Window w;
    w.window.openFileExternally(m_preset);
    // 2K gives the full-size export a known 2048 x 1080, and the action guide's new mode is a
    // pending change that the export must keep.
    QVERIFY(chooseText(w.panel()->formatCombo(), "2K (2048 x 1080)"));
    QVERIFY(choose(w.guide(1)->modeCombo(), 1333333));
    // The window must be shown and exposed so that the canvas has a real size to offer and to
    // grab.
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    Canvas *canvas = w.panel()->canvasContainer()->canvas();

    w.window.exportPreview();
    PreviewExportDialog *dialog = w.window.previewExportDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->canvasSizeButton()->text().contains(QString("%1 x %2").arg(canvas->width()).arg(canvas->height())));
    QVERIFY(dialog->fullSizeButton()->text().contains("2048 x 1080"));
    (fullSize ? dialog->fullSizeButton() : dialog->canvasSizeButton())->click();
    (background ? dialog->backgroundButton() : dialog->blackButton())->click();
    if (transparent) {
        // Transparency disables the background choice, since the picture is left out.
        dialog->transparentCheckBox()->click();
        QVERIFY(!dialog->backgroundButton()->isEnabled());
    }
    const QString path = m_dir.filePath("preview.png");
    QFile::remove(path);
    // The name is typed without an extension; the file lands as preview.png.
    w.prompts->fileNames << m_dir.filePath("preview");
    dialog->buttonBox()->buttons().first()->click();
    QVERIFY(w.prompts->allAnswered());
    QCOMPARE(w.prompts->unexpected, QStringList());

    const QImage written(path);
    QString where;
    if (transparent) {
        QCOMPARE(written.size(), QSize(2048, 1080));
        QVERIFY(written.hasAlphaChannel());
        // The middle lies inside the frame guide and is fully transparent, while x = 1 is on the
        // frame guide's left edge and is opaque.
        QCOMPARE(written.pixel(1000, 540), qRgba(0, 0, 0, 0));
        QCOMPARE(qAlpha(written.pixel(1, 540)), 255);
    } else if (fullSize) {
        QCOMPARE(written.size(), QSize(2048, 1080));
        // On black: the guide's lines and nothing of the picture.
        QCOMPARE(written.pixel(1000, 540), qRgb(0, 0, 0));
        QVERIFY(written.pixel(1, 540) != qRgb(0, 0, 0)); // the frame guide's left edge
    } else {
        // At canvas size the file must equal the window's own rendering pixel for pixel.
        QVERIFY2(sameImage(written, shownPreview(canvas), &where), qPrintable(where));
    }
    // Exporting leaves the preview as it was.
    QCOMPARE(w.panel()->canvasSize(), canvas->size());
    QVERIFY(w.window.changes().value("GUIDE_FRAME_1_MODE") == "1333333");
}

void TestFraming::commandLineMatchesTheCanvas_data()
{
    QTest::addColumn<QString>("sensor");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("rows"); // replaced rows of the 6.4.x default template
    QTest::addColumn<bool>("older"); // the preset lacks rows the default template adds

    // Each row replaces template rows through the regular expression in the test body; "older"
    // also leaves out two rows the 6.4.x template has.
    QTest::newRow("spherical, absolute action, brackets")
        << "Qel"
        << "4K"
        << QStringList {"'GUIDE_FRAME_1_MODE', -3", "'GUIDE_FRAME_1_ABS', '40:-20:3000:1500'",
               "'GUIDE_FRAME_0_LINE_STYLE', 2", "'GUIDE_GRID_GUIDE', 0", "'GUIDE_LOOKAROUND_OPACITY', 75"}
        << false;
    QTest::newRow("anamorphic, centre mark, an older preset")
        << "Duroma"
        << "6K 2x (6144 x 3240)" << QStringList {"'GUIDE_FRAME_0_MODE', 2400000", "'GUIDE_CENTER_GUIDE', 0"} << true;
}

void TestFraming::commandLineMatchesTheCanvas()
{
    QFETCH(QString, sensor);
    QFETCH(QString, format);
    QFETCH(QStringList, rows);
    QFETCH(bool, older);

    QString sql = templateSql(
        "6.4.x", "Default", older ? QStringList {"GUIDE_FRAME_2_ABS", "GUIDE_GRID_COLOR"} : QStringList {});
    for (const QString &row : rows)
        sql.replace(QRegularExpression(QRegularExpression::escape(row.section(',', 0, 0)) + ", [^)]*\\)"), row + ")");
    const QString preset = m_dir.filePath("cli.preset");
    QVERIFY(TestSupport::buildPreset(sql, preset));
    const QByteArray before = TestSupport::readFile(preset);

    // The canvas as the window shows it, for the same preset and format. The window
    // completes an older preset on opening, so it gets a copy.
    const QString copy = m_dir.filePath("cli-window.preset");
    QFile::remove(copy);
    QVERIFY(QFile::copy(preset, copy));
    Window w;
    w.window.openFileExternally(copy);
    QVERIFY(w.panel()->selectFormat(sensor, format));
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    Canvas *canvas = w.panel()->canvasContainer()->canvas();
    const QImage shown = shownPreview(canvas);

    const QString out = m_dir.filePath("cli.png");
    QFile::remove(out);
    // --size is set to the canvas's own size, so the command line must render exactly the picture
    // the window shows.
    const Run run = runOvelin({"--export-preview", preset, out, "--sensor", sensor, "--format", format, "--size",
        QString("%1x%2").arg(canvas->width()).arg(canvas->height())});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QString where;
    QVERIFY2(sameImage(QImage(out), shown, &where), qPrintable(where));

    // Without --size: the whole format, squeeze undone.
    const Run full = runOvelin({"--export-preview", preset, out, "--sensor", sensor, "--format", format, "--black"});
    QVERIFY2(full.code == 0, qPrintable(full.err));
    // Without --size, the output must have the panel's full format size, which is the format with
    // its squeeze undone.
    QCOMPARE(QImage(out).size(), w.panel()->fullFormatSize());
    // The command works on a copy: an older preset is not completed on disk.
    QCOMPARE(TestSupport::readFile(preset), before);
}

void TestFraming::commandLineUsesTheRecordedFormat()
{
    const QString preset = m_dir.filePath("recorded.preset");
    // The extra table records a sensor and a format in the preset, and with no --sensor or
    // --format the export uses them. Squeeze 1.3 stands for 4/3, so the 5568 x 3132 format widens
    // to 5568 × 4/3 = 7424.
    QVERIFY(TestSupport::buildPreset(templateSql("6.4.x")
            + "\nCREATE TABLE vek_ovelin(version, sensor, format);"
              "\nINSERT INTO vek_ovelin VALUES(1, 'Pelvane', '6K HD 1.3x (5568 x 3132)');",
        preset));
    const QString out = m_dir.filePath("recorded.png");
    const Run run = runOvelin({"--export-preview", preset, out});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QCOMPARE(QImage(out).size(), QSize(7424, 3132));
}

void TestFraming::commandLineTransparentOverlay()
{
    // A 2.40 frame guide at half opacity over a 16:9 format, shaded at 25 % outside it.
    QString sql = templateSql("6.4.x");
    sql.replace("'GUIDE_FRAME_0_MODE', 0)", "'GUIDE_FRAME_0_MODE', 2400000)");
    sql.replace("'GUIDE_FRAME_0_OPACITY', 100)", "'GUIDE_FRAME_0_OPACITY', 50)");
    const QString preset = m_dir.filePath("overlay.preset");
    QVERIFY(TestSupport::buildPreset(sql, preset));
    const QString black = m_dir.filePath("overlay-black.png");
    const QString overlay = m_dir.filePath("overlay.png");
    // Both runs use the same sensor, format and 400 x 225 size, so the two images align pixel for
    // pixel.
    const QStringList common {"--sensor", "Qel", "--format", "4K HD", "--size", "400x225"};
    Run run = runOvelin(QStringList {"--export-preview", preset, black, "--black"} + common);
    QVERIFY2(run.code == 0, qPrintable(run.err));
    run = runOvelin(QStringList {"--export-preview", preset, overlay, "--transparent"} + common);
    QVERIFY2(run.code == 0, qPrintable(run.err));

    const QImage onBlack = QImage(black).convertToFormat(QImage::Format_RGB32);
    const QImage image = QImage(overlay).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(400, 225));
    // At 400 x 225, a 2.40 guide over 16:9 spans the full width and about 167 rows starting near
    // row 29, so (60, 112) is inside it, (200, 5) is in the shading above it, and x = 0 is on its
    // left line.
    QCOMPARE(image.pixel(60, 112), qRgba(0, 0, 0, 0)); // inside the frame guide
    // 25 % of 255 is 63.75, hence 64 within one; the line at half opacity gives about 128.
    QVERIFY(qAbs(qAlpha(image.pixel(200, 5)) - 64) <= 1); // the shading's own opacity
    QVERIFY(qAbs(qAlpha(image.pixel(0, 112)) - 128) <= 1); // the guide's line
    // Laid over black, the overlay is the picture exported on black.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb o = image.pixel(x, y);
            const QRgb b = onBlack.pixel(x, y);
            const int a = qAlpha(o);
            // Each colour channel of the overlay, scaled by its alpha as when composited on black,
            // must be within 2 of the black export.
            const bool same = qAbs(qRed(o) * a / 255 - qRed(b)) <= 2 && qAbs(qGreen(o) * a / 255 - qGreen(b)) <= 2
                && qAbs(qBlue(o) * a / 255 - qBlue(b)) <= 2;
            QVERIFY2(same, qPrintable(QString("pixel (%1, %2)").arg(x).arg(y)));
        }
}

void TestFraming::chartFromTheMenu_data()
{
    QTest::addColumn<QString>("name"); // as typed in the file dialog
    QTest::addColumn<QString>("written");
    // With no extension typed the chart is written as PDF; a typed .png is kept.
    QTest::newRow("PDF by default") << "chart"
                                    << "chart.pdf";
    QTest::newRow("PNG") << "chart.png"
                         << "chart.png";
}

void TestFraming::chartFromTheMenu()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    Window w;
    w.window.openFileExternally(m_preset);
    // Anamorphic: the label gives the ratio with the squeeze undone.
    QVERIFY(w.panel()->selectFormat("Qel", "5K 1.22 2x"));
    // Mode 1333333 gives the action guide the 1.33:1 ratio that its label must show.
    QVERIFY(choose(w.guide(1)->modeCombo(), 1333333));
    const QString path = m_dir.filePath(written);
    QFile::remove(path);
    w.prompts->fileNames << m_dir.filePath(name);
    w.window.exportChartAction()->trigger();
    QVERIFY(w.prompts->allAnswered());
    QCOMPARE(w.prompts->unexpected, QStringList());

    // The chart texts are built from the panel, with "framing" passed as the preset name the
    // header shows.
    const QStringList texts = FramingChart::texts(*w.panel(), "framing");
    QVERIFY2(texts.value(0).contains("Sensor: Qel") && texts.value(0).contains("Format: 5K 1.22 2x (3296 x 2700)")
            && texts.value(0).contains("Squeeze: 2.00x") && texts.value(0).contains("Preset: framing"),
        qPrintable(texts.value(0)));
    const TRect action = w.guide(1)->rect();
    const QString label = QString("Action Guide: %1 x %2 px, 1.33:1, origin (%3, %4)")
                              .arg(action.w)
                              .arg(action.h)
                              .arg(action.x)
                              .arg(action.y);
    QVERIFY2(texts.contains(label), qPrintable(texts.join('\n')));

    const QByteArray bytes = TestSupport::readFile(path);
    if (written.endsWith(".pdf")) {
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.contains("/MediaBox [0 0 842")); // A4 landscape
    } else {
        const QImage chart = QImage::fromData(bytes, "png");
        QCOMPARE(chart.size(), QSize(6592, 2700));
        // The labels are drawn over the guides, so the chart is not the bare preview.
        QVERIFY(chart.convertToFormat(QImage::Format_RGB32)
            != w.panel()->renderPreview(chart.size(), Canvas::Background::Black));
    }
    // Chart export leaves the pending mode change in place.
    QVERIFY(w.window.changes().value("GUIDE_FRAME_1_MODE") == "1333333");
}

void TestFraming::chartLabelsNeverOverlap_data()
{
    // Guides in pixels of a 3840 x 2160 frame, frame guide first.
    QTest::addColumn<QList<QRect>>("guides");
    QTest::newRow("nested, one corner shared")
        << QList<QRect> {{0, 0, 3840, 2160}, {0, 0, 3456, 1944}, {0, 0, 3072, 1728}};
    QTest::newRow("2.40 frame, 90% action, 4:3 title near the top")
        << QList<QRect> {{0, 280, 3840, 1600}, {192, 360, 3456, 1440}, {1067, 440, 1706, 1280}};
}

void TestFraming::chartLabelsNeverOverlap()
{
    QFETCH(QList<QRect>, guides);
    const QRectF frame(0, 0, 3840, 2160);
    QFont font;
    font.setPixelSize(54);
    const QFontMetricsF metrics(font);
    // The header comes first, so texts and the returned boxes line up one to one, with the header
    // at index 0.
    QStringList texts {"Sensor: Qel    Format: 4K HD (3840 x 2160)    Squeeze: 1.00x    Preset: g3"};
    QList<QRectF> areas;
    for (const QRect &guide : guides) {
        // The ratio has two decimals; for example, 3840 x 1600 gives 2.40.
        texts << QString("Guide: %1 x %2 px, %3:1, origin (%4, %5)")
                     .arg(guide.width())
                     .arg(guide.height())
                     .arg(double(guide.width()) / guide.height(), 0, 'f', 2)
                     .arg(guide.x())
                     .arg(guide.y());
        // placeTags receives each guide area as fractions of the frame; for example, 3456 / 3840
        // gives 0.9 of its width.
        areas << QRectF(guide.x() / frame.width(), guide.y() / frame.height(), guide.width() / frame.width(),
            guide.height() / frame.height());
    }
    const QList<QRectF> boxes = FramingChart::placeTags(metrics, frame, areas, texts, QPointF(54, 2160 - 135));
    QCOMPARE(boxes.size(), texts.size());
    // Each box must be wider than its text's advance and disjoint from every earlier box, which
    // covers every pair once.
    for (int i = 0; i < boxes.size(); ++i) {
        QVERIFY(boxes.at(i).width() > metrics.horizontalAdvance(texts.at(i)));
        for (int j = 0; j < i; ++j)
            QVERIFY2(!boxes.at(i).intersects(boxes.at(j)), qPrintable(QString("%1 covers %2").arg(i).arg(j)));
    }
}

void TestFraming::chartFromTheCommandLine()
{
    const QString pdf = m_dir.filePath("cli-chart.pdf");
    const QString png = m_dir.filePath("cli-chart.png");
    QFile::remove(pdf);
    QFile::remove(png);
    const QByteArray before = TestSupport::readFile(m_preset);
    // With --sensor and --format the chart is written as a PDF.
    Run run = runOvelin({"--export-chart", m_preset, pdf, "--sensor", "Qel", "--format", "4K HD"});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QVERIFY(TestSupport::readFile(pdf).startsWith("%PDF-"));
    // With --format alone the PNG still takes the 2K format's 2048 x 1080.
    run = runOvelin({"--export-chart", m_preset, png, "--format", "2K"});
    QVERIFY2(run.code == 0, qPrintable(run.err));
    QCOMPARE(QImage(png).size(), QSize(2048, 1080));
    // Neither export writes to the preset.
    QCOMPARE(TestSupport::readFile(m_preset), before);

    // A .jpg output and --transparent are both usage errors for --export-chart, with exit code 2.
    run = runOvelin({"--export-chart", m_preset, m_dir.filePath("chart.jpg")});
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains("writes a .pdf or a .png file"), qPrintable(run.err));
    run = runOvelin({"--export-chart", m_preset, png, "--transparent"});
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains("--transparent is not an option of --export-chart"), qPrintable(run.err));
}

void TestFraming::commandLineRejects_data()
{
    QTest::addColumn<QStringList>("arguments"); // IN and OUT stand for a good preset and the output
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    // Usage errors exit with 2, and problems with the named files, sensors or formats exit with 1.
    QTest::newRow("no output") << QStringList {"--export-preview", "IN"} << 2 << "needs an input preset and an output";
    QTest::newRow("unknown option") << QStringList {"--export-preview", "IN", "OUT", "--colour", "red"} << 2
                                    << "Unknown option 'colour'";
    QTest::newRow("option without value")
        << QStringList {"--export-preview", "IN", "OUT", "--size"} << 2 << "Missing value after '--size'";
    QTest::newRow("black and transparent")
        << QStringList {"--export-preview", "IN", "OUT", "--black", "--transparent"} << 2 << "exclude each other";
    QTest::newRow("zero size") << QStringList {"--export-preview", "IN", "OUT", "--size", "0x100"} << 2
                               << "--size wants";
    QTest::newRow("huge size") << QStringList {"--export-preview", "IN", "OUT", "--size", "100000x100000"} << 2
                               << "--size wants";
    QTest::newRow("missing preset") << QStringList {"--export-preview", "missing.preset", "OUT"} << 1
                                    << "no such preset";
    QTest::newRow("not a preset") << QStringList {"--export-preview", "bad.fdl", "OUT"} << 1 << "not a guide preset";
    QTest::newRow("unknown sensor") << QStringList {"--export-preview", "IN", "OUT", "--sensor", "Nope"} << 1
                                    << "unknown sensor \"Nope\"; the sensors are Qel, Pelvane, Duroma";
    QTest::newRow("unknown format") << QStringList {"--export-preview", "IN", "OUT", "--format", "9K"} << 1
                                    << "no sensor has a recording format \"9K\"";
    QTest::newRow("format of another sensor") << QStringList {"--export-preview", "IN", "OUT", "--sensor", "Qel",
        "--format", "8K"} << 1 << "sensor Qel has no recording format \"8K\"";
    QTest::newRow("output folder missing")
        << QStringList {"--export-preview", "IN", "no/such/folder/x.png"} << 1 << "cannot be written";
}

void TestFraming::commandLineRejects()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, message);
    // bad.fdl exists with the content {}, so the "not a preset" row names a real file that is not
    // a preset.
    write("bad.fdl", "{}");
    const QString out = m_dir.filePath("rejected.png");
    // The anchored patterns replace only whole IN and OUT arguments, leaving paths such as
    // "no/such/folder/x.png" alone.
    arguments.replaceInStrings(QRegularExpression("^IN$"), m_preset);
    arguments.replaceInStrings(QRegularExpression("^OUT$"), out);
    // Relative names are the caller's directory's.
    QProcess process;
    // m_dir holds bad.fdl and no missing.preset, which is what the relative names in the rows
    // need.
    process.setWorkingDirectory(m_dir.path());
    process.start(QStringLiteral(OVELIN_PATH), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), code);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(err.contains(message), qPrintable(err));
    // A rejected run must not leave an output file behind.
    QVERIFY(!QFile::exists(out));
}

QTEST_MAIN(TestFraming)
#include "tst_framing.moc"
