// The whole guide editor flow: New from each firmware's Default, one change of every
// kind of control, Save As, reopen in a fresh window, and every value is back in the
// controls and in the file.
#include "common/app/CustomComboBox.h"
#include "ovelin/app/MainWindow.h"
#include "ovelin/app/NewFileDialog.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/guide/CustomLineEdit.h"
#include "ovelin/guide/Guide.h"
#include "ovelin/guide/GuideGeometry.h"

#include "tests/ovelin/PanelTestUtil.h"
#include "tests/ovelin/WindowFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace PanelTest;

namespace {

// Adds a lookup of the panel's combo for a Setting key, so the centre, grid and shading settings
// can be driven the same way as the per-guide combos.
struct Window : WindowFixture {
    CustomComboBox *setting(Setting s) const { return window.panel()->settingCombos().at(s); }
};

} // namespace

// Runs one full New, edit, Save As and reopen cycle for each firmware row. initTestCase prepares
// the templates once for all rows.
class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newEditSaveReopen_data();
    void newEditSaveReopen();

private:
    // Holds templates/<firmware>/Default.preset for every firmware and each saved preset. It is
    // the working directory while the rows run.
    QTemporaryDir m_dir;
    // The working directory from before initTestCase, put back by cleanupTestCase.
    QString m_previous;
};

// Each firmware folder in the source tree gets a Default.preset, built from templateSql, in the
// same layout under the temporary directory. The working directory moves there only after every
// template is built, and any failed step stops the whole test case.
void TestEndToEnd::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QDir source(TestSupport::sourceDir() + "/ovelin/data/templates");
    for (const QString &firmware : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QVERIFY(QDir(m_dir.path()).mkpath("templates/" + firmware));
        QVERIFY(TestSupport::buildPreset(
            templateSql(firmware), m_dir.filePath(QString("templates/%1/Default.preset").arg(firmware))));
    }
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestEndToEnd::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

void TestEndToEnd::newEditSaveReopen_data()
{
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<int>("version");
    // The preset version that New must report for each firmware. Several firmwares share one, such
    // as 16 for 6.1.x to 6.4.x.
    const QList<QPair<QString, int>> firmwares {{"4.0.x", 5}, {"5.1.x", 9}, {"5.2.x", 10}, {"5.3.x", 10}, {"6.0.x", 15},
        {"6.1.x", 16}, {"6.2.x", 16}, {"6.3.x", 16}, {"6.4.x", 16}};
    for (const auto &[firmware, version] : firmwares)
        QTest::newRow(qPrintable(firmware)) << firmware << version;
}

// The first window lives only in the inner block, so it is destroyed before the saved file is read
// and reopened in a second window.
void TestEndToEnd::newEditSaveReopen()
{
    QFETCH(QString, firmware);
    QFETCH(int, version);
    // The name is copied before replace, which changes a string in place, so firmware keeps its
    // dots: 6.0.x saves as saved-6_0_x.preset.
    const QString saved = m_dir.filePath(QString("saved-%1.preset").arg(QString(firmware).replace(".", "_")));
    QMap<QString, QString> expected;
    {
        Window w;
        w.window.tryNewFile();
        NewFileDialog *dialog = w.window.newFileDialog();
        QVERIFY(dialog->isVisible());
        QVERIFY(chooseText(dialog->versionCombo(), firmware));
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(w.window.presetVersion(), version);

        Guide *frame = w.guide(0);
        Guide *action = w.guide(1);
        Guide *title = w.guide(2);
        QVERIFY(choose(action->modeCombo(), 1850000)); // mode
        // The user mode is stored as -2 and the absolute mode below as -3, as the expected rows
        // and the reopened combos show.
        QVERIFY(choose(frame->modeCombo(), GuideGeometry::ModeUser));
        // Typed values are stored as scaled integers: the ratio 2.39 as 23900, the scale 85 as
        // 8500 and the offset -10 as -1000.
        enter(frame->ratioEdit(), "2.39"); // ratio
        enter(action->scaleEdit(), "85"); // scale
        enter(action->offsetYEdit(), "-10"); // offset
        // One click turns the flag off: it is saved as 0 and is unchecked after reopening.
        action->relativeCheckBox()->click(); // relative flag
        QVERIFY(choose(title->modeCombo(), GuideGeometry::ModeAbsolute)); // absolute rectangle
        // Only x, width and height are typed. The row is saved as x:y:w:h, with y read back from
        // the title guide, so -20:y:1000:500.
        enter(title->widthEdit(), "1000");
        enter(title->heightEdit(), "500");
        enter(title->offsetXEdit(), "-20");
        QVERIFY(choose(frame->lineTypeCombo(), 2)); // line style
        QVERIFY(choose(action->colorCombo(), 5)); // colour
        QVERIFY(choose(frame->opacityCombo(), 50)); // opacity
        // CenterRelative maps to GUIDE_CENTER_GUIDE, GridRelative and GridColor to the GUIDE_GRID
        // keys, and ShadingRelative and ShadingOpacity to the GUIDE_LOOKAROUND keys.
        QVERIFY(choose(w.setting(CenterRelative), 1)); // centre, grid, shading
        QVERIFY(choose(w.setting(GridRelative), 0));
        QVERIFY(choose(w.setting(GridColor), 3));
        QVERIFY(choose(w.setting(ShadingRelative), 3));
        QVERIFY(choose(w.setting(ShadingOpacity), 100));

        expected = {{"GUIDE_FRAME_1_MODE", "1850000"}, {"GUIDE_FRAME_0_MODE", "-2"}, {"GUIDE_FRAME_0_AR_NUM", "23900"},
            {"GUIDE_FRAME_1_SCALE", "8500"}, {"GUIDE_FRAME_1_OFFSET_Y_PERCENT", "-1000"},
            {"GUIDE_FRAME_1_REL_TO_FRAME_0", "0"}, {"GUIDE_FRAME_2_MODE", "-3"},
            {"GUIDE_FRAME_2_ABS", QString("-20:%1:1000:500").arg(title->absoluteOffsetY())},
            {"GUIDE_FRAME_0_LINE_STYLE", "2"}, {"GUIDE_FRAME_1_COLOR", "5"}, {"GUIDE_FRAME_0_OPACITY", "50"},
            {"GUIDE_CENTER_GUIDE", "1"}, {"GUIDE_GRID_GUIDE", "0"}, {"GUIDE_GRID_COLOR", "3"},
            {"GUIDE_LOOKAROUND_GUIDE", "3"}, {"GUIDE_LOOKAROUND_OPACITY", "100"}};
        // A key missing from changes reads as an empty string and fails the compare.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QCOMPARE(w.window.changes().value(it.key()), it.value());
        // Whatever else the controls reported (the ratio rows following the modes) is saved too.
        for (auto it = w.window.changes().cbegin(); it != w.window.changes().cend(); ++it)
            expected.insert(it.key(), it.value());

        // The queued name answers the Save As file prompt. No other prompt may have gone
        // unscripted.
        w.prompts->fileNames << saved;
        QVERIFY(w.window.saveFileAs());
        QVERIFY(w.prompts->unexpected.isEmpty());
    }

    const QMap<QString, QString> rows = storedRows(saved);
    // Each firmware's saved preset holds exactly 38 rows.
    QCOMPARE(rows.size(), 38);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(rows.value(it.key()), it.key().endsWith("_ABS") ? "'" + it.value() + "'" : it.value());
    // Presets of version 8 or lower are SQLite databases and start with its header text. Later
    // versions must not.
    QCOMPARE(TestSupport::readFile(saved).startsWith("SQLite format 3"), version <= 8);

    Window w;
    w.window.openFileExternally(saved);
    QCOMPARE(w.window.fileName(), saved);
    // Opening by path must ask nothing and report no edits.
    QVERIFY(w.prompts->asked.isEmpty());
    QVERIFY(w.window.changes().isEmpty());
    Guide *frame = w.guide(0);
    Guide *action = w.guide(1);
    Guide *title = w.guide(2);
    QCOMPARE(frame->modeCombo()->currentData(), -2);
    QCOMPARE(frame->userRatio(), 23900);
    // The ratio is shown with four decimals and ":1", while the stored value stays 23900.
    QCOMPARE(frame->ratioEdit()->text(), QString("2.3900:1"));
    QCOMPARE(frame->lineTypeCombo()->currentData(), 2);
    QCOMPARE(frame->opacityCombo()->currentData(), 50);
    QCOMPARE(action->modeCombo()->currentData(), 1850000);
    QCOMPARE(action->scale(), 8500);
    QCOMPARE(action->scaleEdit()->text(), QString("85.00%"));
    QCOMPARE(action->offsetY(), -1000);
    QVERIFY(!action->relativeCheckBox()->isChecked());
    QCOMPARE(action->colorCombo()->currentData(), 5);
    QCOMPARE(title->modeCombo()->currentData(), -3);
    QVERIFY(title->isAbsolute());
    QVERIFY(title->showsAbsoluteRow());
    QCOMPARE(title->absoluteText(), expected.value("GUIDE_FRAME_2_ABS"));
    // Pixel fields show a "px" suffix.
    QCOMPARE(title->widthEdit()->text(), QString("1000px"));
    QCOMPARE(title->offsetXEdit()->text(), QString("-20px"));
    QCOMPARE(w.setting(CenterRelative)->currentData(), 1);
    QCOMPARE(w.setting(GridRelative)->currentData(), 0);
    QCOMPARE(w.setting(GridColor)->currentData(), 3);
    QCOMPARE(w.setting(ShadingRelative)->currentData(), 3);
    QCOMPARE(w.setting(ShadingOpacity)->currentData(), 100);
    // Nothing was reported by the open itself, so the file stays as saved.
    QCOMPARE(storedRows(saved), rows);
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
