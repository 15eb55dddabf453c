// Undo and redo in the guide window: sequences of edits, undos, redos and saves,
// with the pending changes, the tab stars, the title mark, every control and
// guide and the saved file checked after each.
#include "common/app/CustomComboBox.h"
#include "ovelin/app/MainWindow.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/guide/CustomLineEdit.h"
#include "ovelin/guide/Guide.h"

#include "tests/ovelin/PanelTestUtil.h"
#include "tests/ovelin/WindowFixture.h"
#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <functional>
#include <memory>

using namespace PanelTest;

namespace {

// Window fixture with two readers of the panel that sequences uses to compare states: tabs marked
// as changed, and the whole visible state of controls and guides.
struct Window : WindowFixture {
    // Tab titles that begin with '*', returned without the star and in tab order, so an expected
    // list joined with ',' must follow that order.
    QStringList starredTabs() const
    {
        QStringList starred;
        QTabWidget *tabs = window.panel()->tabWidget();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).startsWith('*'))
                starred << tabs->tabText(i).mid(1);
        return starred;
    }

    // Every control and every guide's rectangle, as the user sees them.
    QStringList shown() const
    {
        QStringList state;
        for (CustomComboBox *combo : window.panel()->settingCombos())
            state << combo->name() + '=' + combo->currentText();
        for (Guide *guide : window.panel()->guides()) {
            const TRect r = guide->rect();
            QStringList fields;
            // A disabled field shows as (off) instead of its text, so whatever text a field keeps
            // while a mode turns it off is not compared.
            for (CustomLineEdit *edit : {guide->ratioEdit(), guide->scaleEdit(), guide->widthEdit(),
                     guide->heightEdit(), guide->offsetXEdit(), guide->offsetYEdit()})
                fields << (edit->isEnabled() ? edit->text() : "(off)");
            // One line per guide: title, mode, the six fields, line type, color and opacity, then
            // the rectangle as x,y wxh. The six-argument arg fills %1 to %6, and each chained arg
            // fills the lowest marker left, %7 to %10.
            state << QString("%1: %2 [%3] %4 %5 %6 rect %7,%8 %9x%10")
                         .arg(guide->title(), guide->modeCombo()->currentText(), fields.join(' '),
                             guide->lineTypeCombo()->currentText(), guide->colorCombo()->currentText(),
                             guide->opacityCombo()->currentText())
                         .arg(r.x)
                         .arg(r.y)
                         .arg(r.w)
                         .arg(r.h);
        }
        return state;
    }
};

// "GUIDE_FRAME_0_SCALE=5000 GUIDE_FRAME_0_ABS=0:0:960:540"
QMap<QString, QString> parseRows(const QString &text)
{
    // Splits on spaces and drops empty pieces, so a blank cell gives an empty map. Each key is the
    // text before the first '=' and its value everything after it; a repeated key keeps the later
    // value.
    QMap<QString, QString> rows;
    for (const QString &entry : text.split(' ', Qt::SkipEmptyParts))
        rows.insert(entry.section('=', 0, 0), entry.section('=', 1));
    return rows;
}

} // namespace

class TestUndo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sequences_data();
    void sequences();
    void texts();
    void noQuestionAfterUndoingToSaved();
    void keysUndoTheDocumentFromAValueField();

private:
    // One user action, in its own turn of the event loop.
    static bool perform(Window &w, const QString &action);

    // Holds the templates and the test presets, and is the working directory while the tests run.
    QTemporaryDir m_dir;
    // Working directory before initTestCase, restored by cleanupTestCase.
    QString m_previous;
};

void TestUndo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The default template completes every opened preset.
    for (const QString firmware : {"4.0.x", "6.4.x"}) {
        QVERIFY(QDir(m_dir.path()).mkpath("templates/" + firmware));
        QVERIFY(TestSupport::buildPreset(
            templateSql(firmware), m_dir.filePath(QString("templates/%1/Default.preset").arg(firmware))));
    }
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestUndo::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

// Parses the action into verb, target and value. For "enter 0/scale=50" the verb is enter, the
// target 0/scale and the value 50; for "undo" the target and value are empty. A false result is
// reported by the caller together with the action text.
bool TestUndo::perform(Window &w, const QString &action)
{
    const QString verb = action.section(' ', 0, 0);
    const QString target = action.section(' ', 1).section('=', 0, 0);
    const QString value = action.section('=', 1);
    bool done = true;
    if (verb == "undo" || verb == "redo") {
        QAction *undoRedo = verb == "undo" ? w.window.undoAction() : w.window.redoAction();
        // A disabled undo or redo is still triggered, but the step fails, so a sequence that steps
        // past either end of the stack is caught.
        done = undoRedo->isEnabled();
        undoRedo->trigger();
    } else if (verb == "save") {
        done = w.window.saveFile();
    } else if (verb == "setting") {
        // A setting's target is its index into settingCombos, and its value goes to choose as an
        // integer.
        done = choose(w.window.panel()->settingCombos().at(target.toInt()), value.toInt());
    } else {
        // The number before '/' selects the guide. mode and color are matched by verb, and every
        // other verb is matched by the field after '/'. An unknown field fails the step instead of
        // being ignored.
        Guide *guide = w.guide(target.section('/', 0, 0).toInt());
        const QString field = target.section('/', 1);
        if (verb == "mode")
            done = choose(guide->modeCombo(), value.toInt());
        else if (verb == "color")
            done = choose(guide->colorCombo(), value.toInt());
        else if (field == "scale")
            enter(guide->scaleEdit(), value);
        else if (field == "ratio")
            enter(guide->ratioEdit(), value);
        else if (field == "width")
            enter(guide->widthEdit(), value);
        else if (field == "offsetX")
            enter(guide->offsetXEdit(), value);
        else
            done = false;
    }
    // Runs the events the action queued before the caller inspects the window.
    QCoreApplication::processEvents();
    return done;
}

// Pending changes are compared as a whole map, so the second cell must name every pending key. A
// save step's fourth cell is checked only key by key against the file.
void TestUndo::sequences_data()
{
    // Each step: "action | pending changes after it | starred tabs | file rows after
    // a save (only those named)". Actions: "enter <guide>/<field>=<text>",
    // "mode <guide>=<value>", "color <guide>=<value>", "setting <index>=<value>",
    // "undo", "redo", "save".
    QTest::addColumn<QStringList>("steps");

    // Entering 50 in the scale field is stored as 5000, the percentage times 100. Undoing back to
    // the opened state leaves nothing pending and no starred tab.
    QTest::newRow("scale") << QStringList {"enter 0/scale=50 | GUIDE_FRAME_0_SCALE=5000 | Frame Guide", "undo |  | ",
        "redo | GUIDE_FRAME_0_SCALE=5000 | Frame Guide", "undo |  | "};
    // After two entries and one undo, 5000 is pending, and saving makes it the clean state. Redo
    // then makes 6000 pending against the file. Undoing twice more goes back past the save to the
    // opened 10000, which is now a pending change because the file holds 5000.
    QTest::newRow("two changes of one setting, then saved") << QStringList {
        "enter 0/scale=50 | GUIDE_FRAME_0_SCALE=5000 | Frame Guide",
        "enter 0/scale=60 | GUIDE_FRAME_0_SCALE=6000 | Frame Guide", "undo | GUIDE_FRAME_0_SCALE=5000 | Frame Guide",
        "save |  |  | GUIDE_FRAME_0_SCALE=5000", "redo | GUIDE_FRAME_0_SCALE=6000 | Frame Guide", "undo |  | ",
        "undo | GUIDE_FRAME_0_SCALE=10000 | Frame Guide", "save |  |  | GUIDE_FRAME_0_SCALE=10000",
        "redo | GUIDE_FRAME_0_SCALE=5000 | Frame Guide"};
    // Guide 1 is the Action Guide and guide 2 the Title Guide. General setting 1 writes
    // GUIDE_CENTER_COLOR and stars no tab. The final save checks that the undone setting still
    // holds its value from the file.
    QTest::newRow("guides and general settings") << QStringList {"color 1=2 | GUIDE_FRAME_1_COLOR=2 | Action Guide",
        "setting 1=3 | GUIDE_CENTER_COLOR=3 GUIDE_FRAME_1_COLOR=2 | Action Guide",
        "color 2=4 | GUIDE_CENTER_COLOR=3 GUIDE_FRAME_1_COLOR=2 GUIDE_FRAME_2_COLOR=4 | "
        "Action Guide,Title Guide",
        "undo | GUIDE_CENTER_COLOR=3 GUIDE_FRAME_1_COLOR=2 | Action Guide",
        "undo | GUIDE_FRAME_1_COLOR=2 | "
        "Action Guide",
        "undo |  | ", "redo | GUIDE_FRAME_1_COLOR=2 | Action Guide",
        "save |  |  | GUIDE_FRAME_1_COLOR=2 GUIDE_CENTER_COLOR=8"};
    // Switching guide 0 to mode -2 also writes an aspect numerator, and 2.39 entered is stored as
    // 23900. After a save at mode -2, redo leaves only the numerator pending. Undoing past the
    // save brings back mode 0 and 17778 as changes against the saved file.
    QTest::newRow("user ratio") << QStringList {
        "mode 0=-2 | GUIDE_FRAME_0_AR_NUM=20000 GUIDE_FRAME_0_MODE=-2 | Frame Guide",
        "enter 0/ratio=2.39 | GUIDE_FRAME_0_AR_NUM=23900 GUIDE_FRAME_0_MODE=-2 | Frame Guide",
        "undo | GUIDE_FRAME_0_AR_NUM=20000 GUIDE_FRAME_0_MODE=-2 | Frame Guide", "undo |  | ",
        "redo | GUIDE_FRAME_0_AR_NUM=20000 GUIDE_FRAME_0_MODE=-2 | Frame Guide",
        "save |  |  | GUIDE_FRAME_0_MODE=-2 GUIDE_FRAME_0_AR_NUM=20000",
        "redo | GUIDE_FRAME_0_AR_NUM=23900 | Frame Guide", "undo |  | ",
        "undo | GUIDE_FRAME_0_AR_NUM=17778 GUIDE_FRAME_0_MODE=0 | Frame Guide",
        "save |  |  | GUIDE_FRAME_0_MODE=0 GUIDE_FRAME_0_AR_NUM=17778"};
    // Absolute rectangles are written '*' while pending because their coordinates are not checked
    // there. The saves do check them: width 800 stores '0:0:800:2304', and undoing back to mode -1
    // stores '0:0:1728:972'.
    QTest::newRow("absolute mode") << QStringList {
        "mode 1=-3 | GUIDE_FRAME_1_ABS=* GUIDE_FRAME_1_MODE=-3 | Action Guide",
        "enter 1/width=800 | GUIDE_FRAME_1_ABS=* GUIDE_FRAME_1_AR_NUM=* GUIDE_FRAME_1_MODE=-3 | Action Guide",
        "undo | GUIDE_FRAME_1_ABS=* GUIDE_FRAME_1_MODE=-3 | Action Guide", "undo |  | ",
        "redo | GUIDE_FRAME_1_ABS=* GUIDE_FRAME_1_MODE=-3 | Action Guide",
        "redo | GUIDE_FRAME_1_ABS=* GUIDE_FRAME_1_AR_NUM=* GUIDE_FRAME_1_MODE=-3 | Action Guide",
        "save |  |  | GUIDE_FRAME_1_MODE=-3 GUIDE_FRAME_1_ABS='0:0:800:2304'",
        "undo | GUIDE_FRAME_1_ABS=* GUIDE_FRAME_1_AR_NUM=* | Action Guide",
        "undo | GUIDE_FRAME_1_ABS=* GUIDE_FRAME_1_AR_NUM=* GUIDE_FRAME_1_MODE=-1 | Action Guide",
        "save |  |  | GUIDE_FRAME_1_MODE=-1 GUIDE_FRAME_1_ABS='0:0:1728:972' GUIDE_FRAME_1_AR_NUM=17778"};
}

// Runs one list of steps on a fresh copy of the 6.4.x template. After each step it checks the
// pending changes, starred tabs, title star, clean state and panel state, and after a save also
// the named file rows.
void TestUndo::sequences()
{
    QFETCH(QStringList, steps);
    const QString path = m_dir.filePath("undo.preset");
    // Every data row uses this path, so the previous row's file is removed first.
    QFile::remove(path);
    QVERIFY(TestSupport::buildPreset(templateSql("6.4.x"), path));
    Window w;
    w.window.openFileExternally(path);
    QVERIFY(w.window.isInitialized());

    // What the panel shows at each position of the stack, the first time there.
    QMap<int, QStringList> shownAt {{0, w.shown()}};
    for (const QString &step : steps) {
        const QStringList parts = step.split(" | ");
        const QString action = parts.at(0);
        QVERIFY2(perform(w, action), qPrintable(action));

        // Text shown with any failure from this step.
        const QString context = parts.join(" | ");
        // "*" stands for a value not checked (an absolute rectangle is the
        // guide's rectangle when it entered the mode).
        QMap<QString, QString> expected = parseRows(parts.value(1));
        // A pending value becomes '*' only where the expectation says '*' for that key. An
        // unchecked key must therefore still be pending; if it is missing, the maps differ.
        QMap<QString, QString> pending = w.window.changes();
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (it.value() == "*" && pending.contains(it.key()))
                pending[it.key()] = "*";
        QVERIFY2(pending == expected,
            qPrintable(context + "\n  pending: " + QStringList(w.window.changes().keys()).join(' ') + " = "
                + QStringList(w.window.changes().values()).join(' ')));
        // The third cell may be blank, hence the trim.
        QCOMPARE(w.starredTabs().join(','), parts.value(2).trimmed());
        // The title star and the stack's clean state both follow whether any change is expected. A
        // save, or an undo back to the saved point, must clear them together with the pending
        // changes.
        QCOMPARE(w.window.windowTitle().startsWith('*'), !expected.isEmpty());
        QCOMPARE(w.window.undoStack()->isClean(), expected.isEmpty());
        // Only the rows named in the fourth cell are compared. Text values there carry their
        // single quotes, as storedRows reports them.
        if (action == "save") {
            const QMap<QString, QString> stored = storedRows(path);
            const QMap<QString, QString> file = parseRows(parts.value(3));
            for (auto it = file.cbegin(); it != file.cend(); ++it)
                QVERIFY2(stored.value(it.key()) == it.value(), qPrintable(context + ": " + stored.value(it.key())));
        }
        // Panel state is recorded the first time a stack index is reached, and recorded again
        // after a new edit, since that edit replaces what was there. Undo, redo and save must
        // reproduce the recorded state. In "scale", index 1 is recorded after entering 50, and the
        // later redo back to index 1 must show the same.
        const int index = w.window.undoStack()->index();
        if (!shownAt.contains(index) || (action != "undo" && action != "redo" && action != "save"))
            shownAt.insert(index, w.shown());
        QCOMPARE(w.shown(), shownAt.value(index));
    }
    // No step may have raised a question.
    QVERIFY(w.prompts->asked.isEmpty());

    // Saving writes exactly the pending changes, and a fresh window shows the
    // file as the panel does now.
    QMap<QString, QString> expected = storedRows(path);
    // Expected file contents: the current rows with each pending change applied, integers as they
    // are and any other value in single quotes.
    for (auto it = w.window.changes().cbegin(); it != w.window.changes().cend(); ++it) {
        bool isNumber = false;
        it.value().toInt(&isNumber);
        expected.insert(it.key(), isNumber ? it.value() : "'" + it.value() + "'");
    }
    QVERIFY(w.window.saveFile());
    QCOMPARE(storedRows(path), expected);
    // A second window opened on the saved file must show exactly what the edited window shows.
    Window again;
    again.window.openFileExternally(path);
    QCOMPARE(again.shown(), w.shown());
}

// The undo and redo texts name the last command. A field gives its guide and field, a general
// setting gives its own name, and the mode change that alters several values reads "Title Guide
// size and 1 more".
void TestUndo::texts()
{
    Window w;
    QVERIFY(TestSupport::buildPreset(templateSql("6.4.x"), m_dir.filePath("texts.preset")));
    w.window.openFileExternally(m_dir.filePath("texts.preset"));
    QCOMPARE(w.window.undoAction()->text(), QString("&Undo"));
    QVERIFY(perform(w, "enter 0/scale=50"));
    QCOMPARE(w.window.undoAction()->text(), QString("&Undo Frame Guide scale"));
    QVERIFY(perform(w, "setting 7=2"));
    QCOMPARE(w.window.undoAction()->text(), QString("&Undo Shading color"));
    QVERIFY(perform(w, "mode 2=-3"));
    QCOMPARE(w.window.undoAction()->text(), QString("&Undo Title Guide size and 1 more"));
    QVERIFY(perform(w, "undo"));
    // After the undo, the same text moves to the redo action.
    QCOMPARE(w.window.redoAction()->text(), QString("&Redo Title Guide size and 1 more"));
}

// After a save, two edits are made and then undone, which returns the document to its saved state.
// Opening a file then shows only the open dialog, with no question about unsaved changes, and the
// undo stack is empty for the new file.
void TestUndo::noQuestionAfterUndoingToSaved()
{
    const QString path = m_dir.filePath("question.preset");
    QVERIFY(TestSupport::buildPreset(templateSql("6.4.x"), path));
    Window w;
    w.window.openFileExternally(path);
    QVERIFY(perform(w, "enter 0/scale=50"));
    QVERIFY(perform(w, "save"));
    QVERIFY(perform(w, "enter 0/scale=70"));
    QVERIFY(perform(w, "color 2=4"));
    QVERIFY(perform(w, "undo"));
    QVERIFY(perform(w, "undo"));
    QVERIFY(!w.window.unsavedChanges());
    // Back at the saved state, the first tab has lost its star.
    QCOMPARE(w.window.panel()->tabWidget()->tabText(0), QString("Frame Guide"));
    w.prompts->fileNames << path;
    w.window.showOpenFileDialog();
    QCOMPARE(w.prompts->kinds(), QStringList {"open"});
    QCOMPARE(w.window.undoStack()->count(), 0);
    // The file still holds the value saved before the two undone edits.
    QCOMPARE(storedRows(path).value("GUIDE_FRAME_0_SCALE"), QString("5000"));
}

// Typed into a field and committed with Return, the value is the document's to
// undo: Ctrl+Z and Ctrl+Shift+Z reach it while the field keeps the focus. Typing not
// yet committed is the field's own.
void TestUndo::keysUndoTheDocumentFromAValueField()
{
    const QString path = m_dir.filePath("keys.preset");
    QVERIFY(TestSupport::buildPreset(templateSql("6.4.x"), path));
    Window w;
    w.window.openFileExternally(path);
    w.window.show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    CustomLineEdit *scale = w.guide(0)->scaleEdit();
    // The field's text before editing, which Ctrl+Z must bring back.
    const QString before = scale->text();
    scale->setFocus();
    scale->selectAll();
    // The typed digits replace the selection and Return commits them; the field shows the value as
    // 50.00%.
    QTest::keyClicks(scale, "50");
    QTest::keyClick(scale, Qt::Key_Return);
    QCOMPARE(scale->text(), QString("50.00%"));
    QVERIFY(w.window.unsavedChanges());

    // With the field focused, Ctrl+Z undoes the committed document command, and the focus stays in
    // the field.
    QTest::keyClick(scale, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(scale->hasFocus());
    QCOMPARE(scale->text(), before);
    QVERIFY(!w.window.unsavedChanges());

    QTest::keyClick(scale, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(scale->text(), QString("50.00%"));
    QVERIFY(w.window.unsavedChanges());

    // The 7 typed without Return is not committed, so Ctrl+Z acts on the field's own typing. The
    // text returns to 50.00% and the document stack stays at index 1.
    QTest::keyClicks(scale, "7");
    QTest::keyClick(scale, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(scale->text(), QString("50.00%"));
    QCOMPARE(w.window.undoStack()->index(), 1);
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
