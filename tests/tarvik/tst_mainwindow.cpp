/*
 * Drives the editor's main window end to end against preset files built from SQL. The tests open
 * files, edit through panels and dialogs, save, and then read the file back with storedRows and
 * metaRows to compare its rows. Each test makes its own Window. Its prompts object answers message
 * boxes, start prompts and file dialogs from queued buttons and names, and it records what was
 * asked. The tests can therefore check both the text shown and that nothing else popped up.
 * build() writes a fresh file into one temporary folder per name.
 */
#include "common/app/QtUtil.h"
#include "tests/support/FaultVfs.h"
#include "tests/tarvik/WindowFixture.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QTemporaryDir>
#include <QUndoStack>

using namespace WindowFixture;

namespace {

// Title of the window when no document is open. A document adds its camera text in brackets, and
// an edited file adds an asterisk, its path and a dash in front.
const QString appTitle = QStringLiteral("VEK Test (Local Engineering Build)");
// Family texts as stored in the meta table. metaRows reports a row as "1|" followed by one of
// them.
const QString tano = QStringLiteral("TARVIK_CAMERA_TANO_BRISOLA");
const QString duroma = QStringLiteral("TARVIK_CAMERA_DUROMA");

// The summary beside a key group of a panel, each part as "text | tool tip".
QStringList summary(ModulePanel *panel, int group)
{
    QStringList parts;
    QHBoxLayout *layout = panel ? panel->form().groups.at(group).actionsLayout : nullptr;
    for (int i = 0; layout && i < layout->count(); ++i)
        if (auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget()))
            parts << label->text() + " | " + label->toolTip();
    return parts;
}

// Separators become "-" and disabled actions get " (off)" appended, so one list comparison checks
// order, text and enabled state together.
QStringList menu(QMenu *m)
{
    QStringList state;
    for (QAction *action : m->actions())
        state << (action->isSeparator()
                ? QStringLiteral("-")
                : action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
    return state;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void construction();
    void tabsPerFamilyAndVersion_data();
    void tabsPerFamilyAndVersion();
    void pagesScrollOnlyOnShortScreens();
    void factoryKeptForSameFamilyAndVersion();
    void familyOfPresetWithoutMetaTable_data();
    void familyOfPresetWithoutMetaTable();
    void cancelledFamilyAsksForAnotherFile();
    void refusedOpens_data();
    void refusedOpens();
    void actionList();
    void openLeavesNothingPending_data();
    void openLeavesNothingPending();
    void storedMappingsShown_data();
    void storedMappingsShown();
    void savedRows_data();
    void savedRows();
    void twoChangesOfOneKeyLeaveOneRow();
    void focusControlSurvivesSaveAndReopen();
    void everyPanelShowingTheEventAgrees();
    void panelsBuiltWhenFirstShown();
    void dialogsBuiltWhenFirstOpened();
    void keysReachTheTabsAfterOpen();
    void unknownKeyCodes();
    void unknownDialogIsRefused();
    void closeWithPendingChanges();
    void craftedTextsRoundTrip();
    void readOnlyPreset();

private:
    QString build(const QString &name, const QString &sql);

    QTemporaryDir m_dir;
    QString m_previous;
};

void TestMainWindow::initTestCase()
{
    // Under the codec, so that the read-only case can refuse every write.
    QVERIFY(FaultVfs::install());
    QVERIFY(m_dir.isValid());
    m_previous = QDir::currentPath();
    // The program directory is created if needed before it becomes the current directory for the
    // whole run.
    QVERIFY(QDir().mkpath(programDirectory()));
    QVERIFY(QDir::setCurrent(programDirectory()));
}

void TestMainWindow::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

QString TestMainWindow::build(const QString &name, const QString &sql)
{
    // Any file with the same name from an earlier test or data row is removed first, so the preset
    // holds only this SQL. An empty string is returned when building fails.
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    return TestSupport::buildPreset(sql, path) ? path : QString();
}

void TestMainWindow::construction()
{
    Window w;
    QStringList titles;
    for (QAction *action : w.window.menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles, (QStringList {"&File", "&Edit", "&Help"}));
    QMenu *file = w.window.menuBar()->actions().at(0)->menu();
    QCOMPARE(menu(file),
        (QStringList {"&New", "&Open", "Save &As... (off)", "&Save (off)", "Export Mapping &Sheet... (off)",
            "C&heck Preset... (off)", "Save for &Firmware... (off)", "-", "&Exit"}));
    // File menu shortcuts in order, with separators skipped, so the eight entries line up with its
    // eight non-separator actions. The sheet export carries the standard Print keys, and the two
    // entries after it have none.
    QList<QKeySequence> shortcuts;
    for (QAction *action : file->actions())
        if (!action->isSeparator())
            shortcuts << action->shortcut();
    QCOMPARE(shortcuts,
        (QList<QKeySequence> {QKeySequence(QKeySequence::New), QKeySequence(QKeySequence::Open),
            QKeySequence(QKeySequence::SaveAs), QKeySequence(QKeySequence::Save), QKeySequence(QKeySequence::Print),
            QKeySequence(), QKeySequence(), QKeySequence(QKeySequence::Quit)}));
    QCOMPARE(menu(w.window.menuBar()->actions().at(1)->menu()), (QStringList {"&Undo (off)", "&Redo (off)"}));
    QCOMPARE(w.window.undoAction()->shortcut(), QKeySequence(QKeySequence::Undo));
    // Redo is compared against every binding the platform lists for it, not only the first.
    QCOMPARE(w.window.redoAction()->shortcuts(), QKeySequence::keyBindings(QKeySequence::Redo));
    QCOMPARE(menu(w.window.menuBar()->actions().at(2)->menu()), (QStringList {"&About", "&Instructions"}));

    // Fixed at the full size wherever the screen has room.
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    const int titleBar = w.window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &w.window);
    // For example, with a 30 px title bar the fixed 1280x854 size is required only where at least
    // 1280x884 is available. On smaller screens only fitting on the screen is checked.
    if (available.height() >= 854 + titleBar && available.width() >= 1280)
        QCOMPARE(w.window.size(), QSize(1280, 854));
    QVERIFY(w.window.width() <= available.width() && w.window.height() + titleBar <= available.height());
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(w.window.minimumSize(), w.window.maximumSize());
    QVERIFY(!w.window.windowIcon().isNull());
    QCOMPARE(w.window.windowTitle(), appTitle);
    QCOMPARE(w.window.buildType(), 0);
    // Before any document is open there is no tab widget, factory or action model, only a central
    // widget.
    QVERIFY(!w.window.tabWidget());
    QVERIFY(w.window.centralWidget());
    QVERIFY(!w.window.factory());
    QVERIFY(!w.window.actionsModel());

    // The start prompt is answered with Cancel, so initialStart only records the text it showed.
    w.prompts->starts << Prompts::StartCancel;
    w.window.initialStart();
    QCOMPARE(w.prompts->texts("start"),
        QStringList {"Use the VEK Test to create preset files with key mapping information.\n\nNew - create a new "
                     "preset file\nOpen - modify an existing preset file"});
}

void TestMainWindow::tabsPerFamilyAndVersion_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("camera");

    // Tabs that follow the six body-specific tabs in every row of that family.
    const QStringList tanoTail {
        "Bezel Keys", "Grip 1", "Grip 2", "Grip 3", "FARWAND\u00AE 1", "FARWAND\u00AE 2", "Portex"};
    const QStringList old {
        "Nucla", "Recorder", "Monitor (Nucla)", "Monitor (Rear)", "Eyepiece (Nucla)", "Eyepiece (Rear)"};
    QTest::newRow("Tano/Brisola 4.0.x") << "Tano/Brisola"
                                        << "4.0.x" << old + tanoTail << "Tano/Brisola 4.0.x";
    QTest::newRow("Tano/Brisola 5.1.x, no Pivora") << "Tano/Brisola"
                                                   << "5.1.x" << old + tanoTail << "Tano/Brisola 5.1.x";
    QTest::newRow("Tano/Brisola 5.3.x") << "Tano/Brisola"
                                        << "5.3.x" << old + tanoTail + QStringList {"Pivora"}
                                        << "Tano/Brisola 5.2.x, 5.3.x";
    QTest::newRow("Tano/Brisola 6.0.x") << "Tano/Brisola"
                                        << "6.0.x"
                                        << QStringList {"NUCLA", "Recorder", "Monitor (NUCLA)", "Monitor (Rear)",
                                               "Eyepiece (NUCLA)", "Eyepiece (Rear)"}
            + tanoTail + QStringList {"Pivora"}
                                        << "Tano/Brisola 6.0.x";
    QTest::newRow("Tano/Brisola 6.4.x") << "Tano/Brisola"
                                        << "6.4.x"
                                        << QStringList {"NUCLA", "Recorder", "Monitor", "Monitor 2", "Eyepiece",
                                               "Eyepiece 2"}
            + tanoTail + QStringList {"Pivora"}
                                        << "Tano/Brisola 6.1.x, 6.2.x, 6.3.x, 6.4.x";
    QTest::newRow("DUROMA 6.1.x") << "DUROMA"
                                  << "6.1.x"
                                  << QStringList {"NUCLA", "Caddy", "Monitor", "Monitor 2", "Eyepiece", "Eyepiece 2",
                                         "Bezel Keys", "Keel Pack", "Dorsel Pack", "ZENTRIX Pack", "Crown", "Latero 1",
                                         "Latero 2", "Grip 1", "Grip 2", "Grip 3"}
                                  << "DUROMA 6.1.x, 6.2.x, 6.3.x, 6.4.x";
}

void TestMainWindow::tabsPerFamilyAndVersion()
{
    QFETCH(QString, family);
    QFETCH(QString, firmware);
    QFETCH(QStringList, tabs);
    QFETCH(QString, camera);
    Window w;
    QVERIFY(w.newFrom(family, firmware));
    // The modules, then the overview of all their mappings.
    QCOMPARE(w.tabTitles(), tabs + QStringList {"All Mappings"});
    QCOMPARE(w.window.modules().size(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        QCOMPARE(w.window.modules().at(i)->title(), tabs.at(i));
    QCOMPARE(w.window.centralWidget(), static_cast<QWidget *>(w.window.tabWidget()));
    QCOMPARE(w.window.windowTitle(), appTitle + " (" + camera + ")");
    QCOMPARE(menu(w.window.menuBar()->actions().at(0)->menu()),
        (QStringList {"&New", "&Open", "Save &As...", "&Save", "Export Mapping &Sheet...", "C&heck Preset...",
            "Save for &Firmware...", "-", "&Exit"}));
    QCOMPARE(w.window.styleSheet(), QString());
    QVERIFY(w.window.fileName().isEmpty());
    // A new document has no file name yet, but it keeps the path of the template for the chosen
    // firmware folder.
    QVERIFY(w.window.templateName().endsWith("/" + firmware + "/Default.preset"));
    QVERIFY(w.prompts->asked.isEmpty());

    // The body word and the rear monitor follow the generation, whatever the title.
    const int version = w.window.presetVersion();
    // For example, presetVersion 16 expects the upper-case word as the first module's database
    // prefix, and 10 expects the mixed-case one.
    const QString body = version >= 15 ? "NUCLA" : "Nucla";
    QCOMPARE(w.window.modules().at(0)->dbPrefix(), body);
    if (family == "DUROMA")
        QCOMPARE(w.panel("Keel Pack")->dbPrefix(), body);
    // Data set 5 has no User 1+2 event.
    if (version > 5) {
        const QString rearMonitor = version >= 16 ? "Monitor 2" : "Monitor (Rear)";
        // The key code must belong only to the rear monitor panel, not to the module at index 2,
        // which is the other monitor in every data row.
        QVERIFY(w.panel(rearMonitor)->hasKeyCode("459015"));
        QVERIFY(!w.window.modules().at(2)->hasKeyCode("459015"));
    }

    // On a short screen the pages scroll instead of cutting the panel off; a page
    // takes its panel when first shown.
    auto *page = qobject_cast<QScrollArea *>(w.window.tabWidget()->widget(0));
    QVERIFY(page);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QCOMPARE(page->widget(), static_cast<QWidget *>(w.window.modules().at(0)));
    w.window.tabWidget()->setCurrentIndex(w.window.modules().size() - 1);
    QCOMPARE(qobject_cast<QScrollArea *>(w.window.tabWidget()->currentWidget())->widget(),
        static_cast<QWidget *>(w.window.modules().constLast()));
    w.window.hide();
}

void TestMainWindow::pagesScrollOnlyOnShortScreens()
{
    Window w;
    QVERIFY(w.newFrom("DUROMA", "6.4.x"));
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *page = qobject_cast<QScrollArea *>(w.window.tabWidget()->currentWidget());
    QVERIFY(page);
    // For example, a 1280x800 window leaves 54 px missing in height and none in width.
    const QSize missing = QSize(1280, 854) - w.window.size();
    // The panel keeps the height it has in a window of full size; where nothing is
    // missing it fills the page exactly and nothing scrolls.
    if (missing.height() > 0)
        QCOMPARE(page->verticalScrollBar()->maximum(), page->widget()->height() - page->viewport()->height());
    // For example, with 54 px missing and a 700 px page, the panel is 754 px tall and the scroll
    // range is 754 less the viewport height. With nothing missing, the panel is exactly the
    // viewport height.
    QCOMPARE(page->widget()->height(), std::max(page->viewport()->height(), page->height() + missing.height()));
    QCOMPARE(page->verticalScrollBar()->maximum() > 0, missing.height() > 0);
    // Horizontal scrolling likewise appears only when the window is narrower than 1280.
    QCOMPARE(page->horizontalScrollBar()->maximum() > 0, missing.width() > 0);
    w.window.hide();
}

void TestMainWindow::factoryKeptForSameFamilyAndVersion()
{
    // a and b differ only in which key is mapped, so opening b must drop a's rows. c has the other
    // family at the same version.
    const QString a = build("same-a.preset", presetSql(16, tano, {"'KEY_MAPPING_65793', 6"}));
    const QString b = build("same-b.preset", presetSql(16, tano, {"'KEY_MAPPING_66049', 6"}));
    const QString c = build("same-c.preset", presetSql(16, duroma));
    Window w;
    w.window.openFileExternally(a);
    QCOMPARE(w.window.fileName(), a);
    Database *factory = w.window.factory();
    QTabWidget *tabs = w.window.tabWidget();
    QStandardItemModel *actions = w.window.actionsModel();
    QCOMPARE(w.shown("Grip 1", "GR User A Press"), QString("Take Still"));

    w.window.openFileExternally(b);
    QCOMPARE(w.window.fileName(), b);
    // For the same family and version, the factory, tab widget and action model are the same
    // objects as before.
    QCOMPARE(w.window.factory(), factory);
    QCOMPARE(w.window.tabWidget(), tabs);
    QCOMPARE(w.window.actionsModel(), actions);
    // The previous document's mappings are gone.
    QCOMPARE(w.shown("Grip 1", "GR User A Press"), QString("Key not mapped"));
    QCOMPARE(w.shown("Grip 1", "GR User A Release"), QString("Take Still"));

    w.window.openFileExternally(c);
    QCOMPARE(w.window.cameraType(), TARVIK_CAMERA_DUROMA);
    // A different family gets a new factory and its own tab list.
    QVERIFY(w.window.factory() != factory);
    QCOMPARE(w.tabTitles().at(1), QString("Caddy"));
    QVERIFY(w.prompts->asked.isEmpty());
}

void TestMainWindow::familyOfPresetWithoutMetaTable_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("answer"); // the family chosen; empty: not asked
    QTest::addColumn<QString>("family");
    QTest::newRow("version 9: only Tano/Brisola") << 9 << ""
                                                  << "TARVIK_CAMERA_TANO_BRISOLA";
    QTest::newRow("version 5: only Tano/Brisola") << 5 << ""
                                                  << "TARVIK_CAMERA_TANO_BRISOLA";
    QTest::newRow("version 16, DUROMA chosen") << 16 << "DUROMA"
                                               << "TARVIK_CAMERA_DUROMA";
    QTest::newRow("version 16, Tano/Brisola chosen") << 16 << "Tano/Brisola"
                                                     << "TARVIK_CAMERA_TANO_BRISOLA";
}

void TestMainWindow::familyOfPresetWithoutMetaTable()
{
    QFETCH(int, version);
    QFETCH(QString, answer);
    QFETCH(QString, family);
    // No family text is given, so the file has no meta table, as the next check confirms.
    const QString path = build("nometa.preset", presetSql(version, QString(), {"'KEY_MAPPING_65793', 6"}));
    QVERIFY(metaRows(path).isEmpty());
    Window w;
    // A family answer is queued only for the rows where the version alone does not decide it;
    // versions 5 and 9 must open without one.
    if (!answer.isEmpty())
        w.answerFamily(answer);
    w.window.openFileExternally(path);
    QCOMPARE(w.window.fileName(), path);
    // The open dialog gets the file's name only when the family had to be asked.
    QCOMPARE(w.window.openFileDialog()->fileName(), answer.isEmpty() ? QString() : QString("nometa.preset"));
    QVERIFY(w.prompts->asked.isEmpty());
    // Written at the open, before any save, with nothing pending.
    QCOMPARE(metaRows(path), QStringList {"1|" + family});
    QVERIFY(w.window.changes().isEmpty());
    QCOMPARE(w.window.windowTitle().startsWith("*"), false);
    QCOMPARE(storedRows(path), (QMap<QString, QString> {{"KEY_MAPPING_65793", "6"}}));

    // The next open reads the family from the file.
    Window again;
    again.window.openFileExternally(path);
    // The family written at the first open is read back, so no answer is queued here.
    QCOMPARE(again.window.cameraType(), w.window.cameraType());
}

void TestMainWindow::cancelledFamilyAsksForAnotherFile()
{
    const QString path = build("shared.preset", presetSql(16, QString(), {"'KEY_MAPPING_65793', 6"}));
    // Raw bytes taken before, so any write by either path shows up as a difference.
    const QByteArray before = TestSupport::readFile(path);

    // From the desktop: Cancel fails the open.
    Window w;
    w.answerFamily(QString());
    w.prompts->buttons << QMessageBox::Ok;
    w.window.openFileExternally(path);
    // Only the error box is recorded among the prompt kinds.
    QCOMPARE(w.prompts->kinds(), QStringList {"message"});
    QVERIFY(w.prompts->texts("message").at(0).startsWith("An error occurred while opening the file."));
    QVERIFY(w.window.fileName().isEmpty());
    QVERIFY(!w.window.isInitialized());
    QCOMPARE(TestSupport::readFile(path), before);

    // File > Open: Cancel asks for another file, without an error.
    w.prompts->asked.clear();
    // The open dialog returns the file first and then an empty name. After the family question is
    // cancelled, the dialog therefore opens a second time, and the empty answer ends the loop.
    w.prompts->fileNames << path << QString();
    w.answerFamily(QString());
    w.window.showOpenFileDialog();
    QCOMPARE(w.prompts->kinds(), (QStringList {"open", "open"}));
    QVERIFY(w.window.fileName().isEmpty());
    QCOMPARE(TestSupport::readFile(path), before);
}

void TestMainWindow::refusedOpens_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("isTemplate");
    QTest::addColumn<QString>("logged");
    // Each refused case logs an ERROR with its own text: a template without a meta table, a
    // version the named family lacks, a family text in the wrong case, and a version no family
    // lists.
    QTest::newRow("template without meta table")
        << presetSql(16, QString()) << true << "The tarvik meta table does not exist";
    QTest::newRow("version the family lacks") << presetSql(15, duroma) << false << "Preset version 15 is not valid";
    QTest::newRow("unknown family text") << presetSql(16, "TARVIK_CAMERA_duroma") << false
                                         << "Preset version 16 is not valid";
    QTest::newRow("version no family lists") << presetSql(11, QString()) << false << "Preset version 11 is not valid";
}

void TestMainWindow::refusedOpens()
{
    QFETCH(QString, sql);
    QFETCH(bool, isTemplate);
    QFETCH(QString, logged);
    // A valid document is opened first, so the test can check that a refused open leaves it in
    // place.
    const QString good = build("good.preset", presetSql(10, tano, {"'KEY_MAPPING_65793', 6"}));
    const QString bad = build("refused.preset", sql);
    const QByteArray before = TestSupport::readFile(bad);
    Window w;
    w.window.openFileExternally(good);
    Database *factory = w.window.factory();
    const QStringList tabs = w.tabTitles();

    LogCapture log;
    w.prompts->buttons << QMessageBox::Ok;
    // A template goes through newFile, which reports failure. Other files go through the external
    // open.
    if (isTemplate)
        QVERIFY(!w.window.newFile(bad));
    else
        w.window.openFileExternally(bad);
    // On failure the captured log lines are printed to show what was logged instead.
    QVERIFY2(log.contains("ERROR", logged), qPrintable(log.lines().join('\n')));
    QCOMPARE(w.prompts->kinds(), QStringList {"message"});
    // Nothing asked, nothing written, the previous document intact.
    QCOMPARE(TestSupport::readFile(bad), before);
    QCOMPARE(w.window.fileName(), good);
    QCOMPARE(w.window.factory(), factory);
    QCOMPARE(w.tabTitles(), tabs);
    QCOMPARE(w.shown("Grip 1", "GR User A Press"), QString("Take Still"));
}

void TestMainWindow::actionList()
{
    Window w;
    QVERIFY(w.newFrom("Tano/Brisola", "6.4.x"));
    QStandardItemModel *model = w.window.actionsModel();
    QVERIFY(model);
    // Row 0 is the unmapped entry. Its value 65535 is also the value a cleared key gets in
    // dialogsBuiltWhenFirstOpened.
    QCOMPARE(model->item(0)->text(), QString("Key not mapped"));
    QCOMPARE(model->item(0)->data(Qt::UserRole), QVariant(65535));

    Database *factory = w.window.factory();
    QVERIFY(factory->executeQuery("SELECT count(*) FROM dialogs"));
    const int dialogs = factory->itemAt(0, 0).toInt();
    QVERIFY(factory->executeQuery("SELECT count(*) FROM key_actions"));
    // One leading row, every key action but one, and one row per dialog. For example, 250 actions
    // and 30 dialogs give 1 + 249 + 30 = 280 rows.
    QCOMPARE(model->rowCount(), 1 + factory->itemAt(0, 0).toInt() - 1 + dialogs);

    QStringList texts;
    QStringList dialogTexts;
    for (int r = 1; r < model->rowCount(); ++r) {
        const QString text = model->item(r)->text();
        QVERIFY2(!text.contains('&'), qPrintable(text)); // entities decoded
        if (text.startsWith("Show Dialog: ")) {
            // Every dialog row carries "15" as text, the same number that stands before the colon
            // in stored dialog mappings such as '15:4098'.
            QCOMPARE(model->item(r)->data(Qt::UserRole).toString(), QString("15"));
            dialogTexts << text;
        }
        texts << text;
    }
    QCOMPARE(dialogTexts.size(), dialogs);
    QVERIFY(texts.contains("Show Dialog: FARWAND\u00AE Setup"));
    // In the byte order of the names as stored (entities, upper before lower case).
    QVERIFY(factory->executeQuery("SELECT name FROM dialogs"));
    QList<QByteArray> stored;
    for (int r = 0; r < factory->rowCount(); ++r)
        stored << factory->itemAt(r, 0).toLatin1();
    // For example, a name starting with "Z" sorts before one starting with "a" here, and an
    // encoded entity sorts by its stored bytes rather than by the decoded character.
    std::sort(stored.begin(), stored.end());
    QStringList expected;
    for (const QByteArray &name : stored)
        expected << "Show Dialog: " + QtUtil::decodedStringFromString(QString::fromLatin1(name));
    QCOMPARE(dialogTexts, expected);
    // Index 0 of texts is model row 1, so the disable entry comes right after the unmapped entry.
    QCOMPARE(texts.indexOf("-Key Disabled-"), 0);
}

void TestMainWindow::openLeavesNothingPending_data()
{
    QTest::addColumn<QString>("value"); // of GR User A Press, as SQL
    QTest::addColumn<QString>("shown");
    // Every form of stored value is shown without marking the document changed. This covers ids
    // written as text, text the action ignores, a file name kept with its blanks, dialogs by id or
    // by name, and unknown ids or dialogs, which are shown as kept.
    QTest::newRow("plain id") << "6"
                              << "Take Still";
    QTest::newRow("id as text") << "'6'"
                                << "Take Still";
    QTest::newRow("id with a text its action does not take") << "'6:foo'"
                                                             << "Take Still";
    QTest::newRow("id with file name") << "'65:Look_01'"
                                       << "Apply Look: Look_01";
    QTest::newRow("file name with extension and blanks") << "'65: Day.look '"
                                                         << "Apply Look:  Day.look ";
    QTest::newRow("dialog id") << "'15:4098'"
                               << "Show Dialog: System Settings";
    QTest::newRow("dialog name") << "'15:System Settings'"
                                 << "Show Dialog: System Settings";
    QTest::newRow("unknown dialog") << "'15:99999'"
                                    << "Unknown dialog 99999 (kept)";
    QTest::newRow("unknown id") << "9999"
                                << "Unknown action 9999 (kept)";
    QTest::newRow("unknown id with text") << "'9999:Look_X'"
                                          << "Unknown action 9999 (kept)";
    QTest::newRow("empty") << "''"
                           << "Unknown action (kept)";
    QTest::newRow("quotes") << "'65:It''s \"x\"'"
                            << "Apply Look: It's \"x\"";
    QTest::newRow("non-ASCII") << "'65:\u00c9t\u00e9_Look'"
                               << "Apply Look: \u00c9t\u00e9_Look";
    // SQL char(0) puts a NUL inside the text, and the NUL must survive into the shown string.
    QTest::newRow("NUL") << "'65:a' || char(0) || 'b'" << QString("Apply Look: a") + QChar(0) + "b";
}

void TestMainWindow::openLeavesNothingPending()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    const QString path = build("pending.preset",
        presetSql(16, tano, {"'KEY_MAPPING_65793', " + value, "'KEY_MAPPING_65834', 6", "'GUIDE_FRAME_0_MODE', 3"}));
    // A byte copy serves the no-write check, and a row copy serves the save check.
    const QByteArray bytes = TestSupport::readFile(path);
    const QMap<QString, QString> before = storedRows(path);
    Window w;
    w.window.openFileExternally(path);
    QCOMPARE(w.window.fileName(), path);
    QCOMPARE(w.shown("Grip 1", "GR User A Press"), shown);
    // The sheet names it as the dialog does, the file name trimmed.
    const QString look = "Apply Look: ";
    QStringList printed;
    const MappingSheet sheet = w.window.mappingSheet();
    for (const MappingSheet::Page &page : sheet.pages())
        for (const MappingSheet::Key &key : page.keys)
            for (const MappingSheet::Entry &entry : key.entries)
                if (entry.event == "GR User A Press")
                    printed << (entry.fileName.isEmpty() ? entry.action : entry.action + ": " + entry.fileName);
    // For example, a stored '65: Day.look ' shows as "Apply Look:  Day.look " in the panel but
    // prints as "Apply Look: Day.look".
    QCOMPARE(printed, QStringList {shown.startsWith(look) ? look + shown.mid(look.size()).trimmed() : shown});

    QVERIFY(w.window.changes().isEmpty());
    QVERIFY(!w.window.windowTitle().startsWith("*"));
    for (const QString &tab : w.tabTitles())
        QVERIFY2(!tab.startsWith("*"), qPrintable(tab));
    // Opening pushes nothing onto the undo stack.
    QCOMPARE(w.window.undoStack()->count(), 0);
    QVERIFY(w.prompts->asked.isEmpty());
    // Nothing is written at open either.
    QCOMPARE(TestSupport::readFile(path), bytes);

    // One edit in the same dialog, then Save: exactly that row changes.
    QVERIFY(w.map("Grip 1", "GR User A Release", "Take Still"));
    // Only the edited key is pending; the value under test is not turned into a change just by
    // being read.
    QCOMPARE(w.window.changes(), (QMap<QString, QString> {{"KEY_MAPPING_66049", "6"}}));
    QVERIFY(w.window.saveFile());
    QMap<QString, QString> expected = before;
    expected.insert("KEY_MAPPING_66049", "6");
    // The saved file holds the original rows plus that one, so the value under test is written
    // back exactly as it was read.
    QCOMPARE(storedRows(path), expected);
}

void TestMainWindow::storedMappingsShown_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("bare action id") << 16 << "6"
                                    << "Take Still";
    QTest::newRow("action with file") << 16 << "'65:Look_01'"
                                      << "Apply Look: Look_01";
    QTest::newRow("dialog by id") << 16 << "'15:4098'"
                                  << "Show Dialog: System Settings";
    QTest::newRow("dialog by name where ids exist") << 16 << "'15:System Settings'"
                                                    << "Show Dialog: System Settings";
    // The two older data sets show both forms of dialog mapping with the same name.
    QTest::newRow("dialog by name, data set 5") << 5 << "'15:System Settings'"
                                                << "Show Dialog: System Settings";
    QTest::newRow("dialog by id, data set 9") << 9 << "'15:4098'"
                                              << "Show Dialog: System Settings";
}

void TestMainWindow::storedMappingsShown()
{
    QFETCH(int, version);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    const QString path = build(
        "stored.preset", presetSql(version, tano, {"'KEY_MAPPING_65793', " + value, "'GUIDE_FRAME_0_MODE', 3"}));
    const QMap<QString, QString> before = storedRows(path);
    Window w;
    w.window.openFileExternally(path);
    QCOMPARE(w.window.fileName(), path);
    QCOMPARE(w.shown("Grip 1", "GR User A Press"), shown);
    QCOMPARE(w.shown("Grip 1", "GR User A Release"), QString("Key not mapped"));
    // A stored mapping also ticks the row's enabled box.
    QVERIFY(w.row("Grip 1", "GR User A Press")->enabledCheck()->isChecked());
    // Showing reports nothing.
    QVERIFY(w.window.changes().isEmpty());
    // Grip 1 is tab 7 in this tab list, and after opening its title has no asterisk.
    QCOMPARE(w.tabTitles().at(7), QString("Grip 1"));
    QVERIFY(w.window.saveFile());
    // Saving with nothing pending leaves every row as it was.
    QCOMPARE(storedRows(path), before);
}

void TestMainWindow::savedRows_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("stored"); // empty: no row
    // storedRows gives text values in single quotes and integers bare. An action alone saves as an
    // integer, and a file saves as '65:name' with the extension dropped. A dialog saves by id, or
    // by name in data set 5.
    QTest::newRow("action: bare integer") << 16 << "Take Still" << QString() << "6";
    QTest::newRow("file: quoted text") << 16 << "Apply Look"
                                       << "Look_01"
                                       << "'65:Look_01'";
    QTest::newRow("file typed with extension") << 16 << "Apply Look"
                                               << "Look_01.look"
                                               << "'65:Look_01'";
    QTest::newRow("dialog: id where ids exist") << 16 << "Show Dialog: System Settings" << QString() << "'15:4098'";
    QTest::newRow("dialog: name in data set 5")
        << 5 << "Show Dialog: System Settings" << QString() << "'15:System Settings'";
    QTest::newRow("key not mapped deletes the row") << 16 << "Key not mapped" << QString() << QString();
}

void TestMainWindow::savedRows()
{
    QFETCH(int, version);
    QFETCH(QString, item);
    QFETCH(QString, file);
    QFETCH(QString, stored);
    const QString path = build(
        "saved.preset", presetSql(version, tano, {"'KEY_MAPPING_65793', '15:Not Read'", "'KEY_MAPPING_65834', 6"}));
    Window w;
    w.window.openFileExternally(path);
    QVERIFY(w.map("Grip 1", "GR User A Press", item, file));
    QCOMPARE(w.tabTitles().at(7), QString("*Grip 1"));
    // The edit marks both the tab and the window title with an asterisk. The camera text in
    // brackets depends on whether the version is 5 or 16.
    QCOMPARE(w.window.windowTitle(),
        "*" + path + " - " + appTitle + " ("
            + (version == 5 ? "Tano/Brisola 4.0.x" : "Tano/Brisola 6.1.x, 6.2.x, 6.3.x, 6.4.x") + ")");
    QVERIFY(w.window.saveFile());
    QCOMPARE(w.tabTitles().at(7), QString("Grip 1"));
    QVERIFY(w.window.changes().isEmpty());

    QMap<QString, QString> expected {{"KEY_MAPPING_65834", "6"}};
    if (!stored.isEmpty())
        expected.insert("KEY_MAPPING_65793", stored);
    QCOMPARE(storedRows(path), expected);
    // Saving keeps the single meta row of the file's family.
    QCOMPARE(metaRows(path), QStringList {"1|" + tano});
    QVERIFY(w.prompts->asked.isEmpty());

    // Reopened, the panel shows what was saved.
    Window again;
    again.window.openFileExternally(path);
    // A second window reading the saved file shows the same text as the window that saved it.
    QCOMPARE(again.shown("Grip 1", "GR User A Press"), w.shown("Grip 1", "GR User A Press"));
}

void TestMainWindow::twoChangesOfOneKeyLeaveOneRow()
{
    const QString path = build("twice.preset", presetSql(16, tano, {"'KEY_MAPPING_65834', 1"}));
    Window w;
    w.window.openFileExternally(path);
    // Two edits per key, and only the last of each stays pending. The second key ends on the
    // disable entry, which is still recorded as a change of value 1, equal to what the file held.
    QVERIFY(w.map("Grip 1", "GR User A Press", "Take Still"));
    QVERIFY(w.map("Grip 1", "GR User A Press", "Apply Look", "Day"));
    QVERIFY(w.map("Grip 1", "GR Rocker + Press", "Take Still"));
    QVERIFY(w.map("Grip 1", "GR Rocker + Press", "-Key Disabled-"));
    QCOMPARE(
        w.window.changes(), (QMap<QString, QString> {{"KEY_MAPPING_65793", "65:Day"}, {"KEY_MAPPING_65834", "1"}}));
    QVERIFY(w.window.saveFile());
    QCOMPARE(
        storedRows(path), (QMap<QString, QString> {{"KEY_MAPPING_65793", "'65:Day'"}, {"KEY_MAPPING_65834", "1"}}));
}

void TestMainWindow::focusControlSurvivesSaveAndReopen()
{
    const QString path = build("focus.preset", presetSql(16, duroma));
    {
        Window w;
        w.window.openFileExternally(path);
        QCOMPARE(w.shown("Grip 3", "Focus Control"), QString("Key not mapped"));
        QVERIFY(w.map("Grip 3", "Focus Control", "Disable Focus Control Wheel"));
        // Focus Control is stored as its own parameter rather than as a key mapping, with 0 for
        // the disable choice.
        QCOMPARE(w.window.changes(), (QMap<QString, QString> {{"GR_FOCUS_ENABLED", "0"}}));
        // Grip 3 is tab 15 in this family's list.
        QCOMPARE(w.tabTitles().at(15), QString("*Grip 3"));
        QVERIFY(w.window.saveFile());
    }
    QCOMPARE(storedRows(path), (QMap<QString, QString> {{"GR_FOCUS_ENABLED", "0"}}));
    Window w;
    w.window.openFileExternally(path);
    QCOMPARE(w.shown("Grip 3", "Focus Control"), QString("Disable Focus Control Wheel"));
    QVERIFY(w.window.changes().isEmpty());
    // Choosing Key not mapped removes that parameter, which leaves the file with no rows at all.
    QVERIFY(w.map("Grip 3", "Focus Control", "Key not mapped"));
    QVERIFY(w.window.saveFile());
    QVERIFY(storedRows(path).isEmpty());
}

void TestMainWindow::everyPanelShowingTheEventAgrees()
{
    // "SW In Low" is on the Dorsel Pack and on the ZENTRIX Pack.
    const QString path = build("shared-event.preset", presetSql(16, duroma, {"'KEY_MAPPING_262', 6"}));
    Window w;
    w.window.openFileExternally(path);
    QCOMPARE(w.shown("Dorsel Pack", "SW In Low"), QString("Take Still"));
    QCOMPARE(w.shown("ZENTRIX Pack", "SW In Low"), QString("Take Still"));
    // Editing on one panel updates the other panel showing the same event, but only the edited
    // panel's tab gets an asterisk.
    QVERIFY(w.map("Dorsel Pack", "SW In Low", "Apply Look", "Night"));
    QCOMPARE(w.shown("ZENTRIX Pack", "SW In Low"), QString("Apply Look: Night"));
    QCOMPARE(w.tabTitles().at(8), QString("*Dorsel Pack"));
    QCOMPARE(w.tabTitles().at(9), QString("ZENTRIX Pack"));
    // The panel that only followed reports nothing of its own.
    QCOMPARE(w.window.changes(), (QMap<QString, QString> {{"KEY_MAPPING_262", "65:Night"}}));
    QVERIFY(w.window.saveFile());
    QCOMPARE(w.tabTitles().at(8), QString("Dorsel Pack"));
}

void TestMainWindow::panelsBuiltWhenFirstShown()
{
    // "SW In Low" is on the Dorsel Pack (tab 8) and on the ZENTRIX Pack (tab 9).
    const QString path = build("lazy.preset", presetSql(16, duroma, {"'KEY_MAPPING_262', 6"}));
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.window.openFileExternally(path);
    QTabWidget *tabs = w.window.tabWidget();
    // QTRY_VERIFY waits because the first panel is built only once the event loop has run after
    // the open.
    QTRY_VERIFY(tabs->widget(0)->findChild<BaseModule *>());
    // Every other tab stays empty until it is shown.
    for (int i = 1; i < tabs->count(); ++i)
        QVERIFY2(!tabs->widget(i)->findChild<BaseModule *>(), qPrintable(tabs->tabText(i)));

    // An edit on a shown panel reaches a panel built afterwards, undone or not.
    tabs->setCurrentIndex(8);
    auto *dorsel = tabs->widget(8)->findChild<ModulePanel *>();
    QVERIFY(dorsel);
    MappingDialog *dialog = nullptr;
    UIGroup *row = nullptr;
    // Every dialog of the panel is searched; if several rows show the event, the last one found is
    // used.
    for (MappingDialog *candidate : dorsel->mappingDialogs())
        for (UIGroup *group : candidate->uiGroups())
            if (group->event() == "SW In Low") {
                dialog = candidate;
                row = group;
            }
    QVERIFY(row);
    QCOMPARE(row->shownAction(), QString("Take Still"));
    dialog->show();
    row->actionsCombo()->setCurrentIndex(row->actionsCombo()->findText("Apply Look"));
    row->fileEdit()->setText("Night");
    // Ok applies the edit while the other panel is still unbuilt.
    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(w.window.changes(), (QMap<QString, QString> {{"KEY_MAPPING_262", "65:Night"}}));
    QVERIFY(!tabs->widget(9)->findChild<BaseModule *>());
    // Undo followed by redo leaves the edit applied, and the panel built afterwards must show that
    // state.
    w.window.undoStack()->undo();
    w.window.undoStack()->redo();
    QCOMPARE(w.tabTitles().at(8), QString("*Dorsel Pack"));
    tabs->setCurrentIndex(9);
    QVERIFY(tabs->widget(9)->findChild<BaseModule *>());
    QCOMPARE(w.shown("ZENTRIX Pack", "SW In Low"), QString("Apply Look: Night"));
    QCOMPARE(w.tabTitles().at(9), QString("ZENTRIX Pack"));
    // Built, it reported nothing of its own.
    QCOMPARE(w.window.changes(), (QMap<QString, QString> {{"KEY_MAPPING_262", "65:Night"}}));
    // Building the second panel pushed no step of its own.
    QCOMPARE(w.window.undoStack()->count(), 1);
    w.window.hide();
}

void TestMainWindow::dialogsBuiltWhenFirstOpened()
{
    // The "sw" keys of the Dorsel Pack (tab 8) and the ZENTRIX Pack (tab 9) share
    // "SW In High" and "SW In Low".
    const QString path
        = build("dialogs.preset", presetSql(16, duroma, {"'KEY_MAPPING_262', 6", "'KEY_MAPPING_518', '65:Day'"}));
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.window.openFileExternally(path);
    QTabWidget *tabs = w.window.tabWidget();
    QTRY_VERIFY(tabs->widget(0)->findChild<BaseModule *>());
    tabs->setCurrentIndex(8);
    tabs->setCurrentIndex(9);
    auto *dorsel = tabs->widget(8)->findChild<ModulePanel *>();
    auto *zentrix = tabs->widget(9)->findChild<ModulePanel *>();
    QVERIFY(dorsel && zentrix);
    // Showing both tabs built their panels, but no mapping dialog yet.
    QVERIFY(w.window.findChildren<MappingDialog *>().isEmpty());
    const QStringList stored {"High: Apply Look: Day | High: Apply Look: Day", "/ Low: Take Still | Low: Take Still"};
    // Both panels show the two shared events in group 0 in the same way.
    QCOMPARE(summary(dorsel, 0), stored);
    QCOMPARE(summary(zentrix, 0), stored);
    QCOMPARE(summary(zentrix, 1), QStringList {"----- | No keys mapped"});

    // An edit in one panel's dialog shows in the other panel, whose dialog stays unbuilt.
    tabs->setCurrentIndex(8);
    // Clicking the group's region opens, and so first builds, its dialog, which becomes the only
    // one built.
    dorsel->form().groups.at(0).region->click();
    const QList<MappingDialog *> built = w.window.findChildren<MappingDialog *>();
    QCOMPARE(built.size(), 1);
    QVERIFY(built.first()->isVisible());
    // Row 1 of that dialog holds the low event.
    UIGroup *low = built.first()->uiGroups().at(1);
    QCOMPARE(low->event(), QString("SW In Low"));
    QCOMPARE(low->shownAction(), QString("Take Still"));
    low->actionsCombo()->setCurrentIndex(low->actionsCombo()->findText("Apply Look"));
    low->fileEdit()->setText("Night");
    built.first()->buttonBox()->button(QDialogButtonBox::Ok)->click();
    // Each edit is its own step to undo once the event loop has run.
    QCoreApplication::processEvents();
    const QStringList edited {
        "High: Apply Look: Day | High: Apply Look: Day", "/ Low: Apply Look: Night | Low: Apply Look: Night"};
    QCOMPARE(summary(dorsel, 0), edited);
    QCOMPARE(summary(zentrix, 0), edited);
    QCOMPARE(w.tabTitles().at(8), QString("*Dorsel Pack"));

    // Clear on the panel whose dialog was never opened.
    tabs->setCurrentIndex(9);
    // Yes answers the confirmation the delete button asks for, and allAnswered proves that it was
    // asked.
    w.prompts->buttons << QMessageBox::Yes;
    zentrix->form().groups.at(0).deleteButton->click();
    QVERIFY(w.prompts->allAnswered());
    QCoreApplication::processEvents();
    // Clearing did not build the second panel's dialog.
    QCOMPARE(w.window.findChildren<MappingDialog *>().size(), 1);
    // Clearing records both keys with 65535, the unmapped entry's value. It also updates the row
    // in the first panel's open dialog.
    QCOMPARE(w.window.changes(), (QMap<QString, QString> {{"KEY_MAPPING_262", "65535"}, {"KEY_MAPPING_518", "65535"}}));
    QCOMPARE(summary(zentrix, 0), QStringList {"----- | No keys mapped"});
    QCOMPARE(summary(dorsel, 0), QStringList {"----- | No keys mapped"});
    QCOMPARE(low->shownAction(), QString("Key not mapped"));
    QCOMPARE(w.tabTitles().at(9), QString("*ZENTRIX Pack"));

    // Undo brings both keys back on both panels and in the open dialog's rows.
    w.window.undoStack()->undo();
    QCOMPARE(summary(dorsel, 0), edited);
    QCOMPARE(summary(zentrix, 0), edited);
    QCOMPARE(w.shown("Dorsel Pack", "SW In Low"), QString("Apply Look: Night"));
    // After undo the second tab loses its asterisk, since only the clear happened there.
    QCOMPARE(w.tabTitles().at(9), QString("ZENTRIX Pack"));
    w.window.hide();
}

void TestMainWindow::keysReachTheTabsAfterOpen()
{
    // The shown panel is built after the window took focus; something in it must
    // hold the focus, or Ctrl+Tab does nothing until a click.
    const QString path = build("keys.preset", presetSql(16, duroma, {}));
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.window.openFileExternally(path);
    QTabWidget *tabs = w.window.tabWidget();
    QTRY_VERIFY(tabs->widget(0)->findChild<BaseModule *>());
    QTRY_VERIFY(QApplication::focusWidget());
    QVERIFY(w.window.isAncestorOf(QApplication::focusWidget()));
    // Ctrl+Tab sent to the focused widget moves from tab 0 to tab 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    w.window.hide();
}

void TestMainWindow::unknownKeyCodes()
{
    // An unknown key code and a non-key parameter sit beside a known key.
    const QString path = build(
        "unknown.preset", presetSql(16, tano, {"'KEY_MAPPING_4242', 6", "'KEY_MAPPING_65793', 6", "'OTHER', 'kept'"}));
    Window w;
    LogCapture log;
    w.window.openFileExternally(path);
    // At open, the unknown key is only warned about. It is not shown, but it stays in the file.
    QVERIFY(log.contains("WARNING", "An event for key code [4242] does not exist in the factory."));
    QCOMPARE(w.shown("Grip 1", "GR User A Press"), QString("Take Still"));

    // updateChanges with a key code no event has logs a warning and records nothing, so the tab
    // stays unmarked.
    w.window.updateChanges("4243", "6", "Grip 1");
    QVERIFY(log.contains("WARNING", "No key event was found for key code [4243]"));
    QVERIFY(w.window.changes().isEmpty());
    QCOMPARE(w.tabTitles().at(7), QString("Grip 1"));

    QVERIFY(w.map("Grip 1", "GR User A Press", "Apply Look", "A"));
    QVERIFY(w.window.saveFile());
    // Save writes only the edited key, and the unknown key and the other parameter keep their
    // rows.
    QCOMPARE(storedRows(path),
        (QMap<QString, QString> {{"KEY_MAPPING_4242", "6"}, {"KEY_MAPPING_65793", "'65:A'"}, {"OTHER", "'kept'"}}));
}

void TestMainWindow::unknownDialogIsRefused()
{
    const QString path = build("refused-dialog.preset", presetSql(16, tano, {"'KEY_MAPPING_65793', '15:4098'"}));
    Window w;
    w.window.openFileExternally(path);
    // One change is made pending first, so the test can show that a refused update leaves it
    // intact.
    QVERIFY(w.map("Grip 1", "GR User A Release", "Take Still"));
    const QMap<QString, QString> pending = w.window.changes();

    LogCapture log;
    w.prompts->buttons << QMessageBox::Ok;
    // The factory has no dialog of this name, so the update is refused with a message box and an
    // ERROR line naming the key code.
    w.window.updateChanges("65793", "15:Lost Dialog", "Grip 1");
    QCOMPARE(w.prompts->kinds(), QStringList {"message"});
    QVERIFY(w.prompts->texts("message").at(0).contains("Lost Dialog"));
    QVERIFY(log.contains("ERROR",
        "The dialog [Lost Dialog] does not exist in the factory. The mapping of key code [65793] was not changed."));
    QCOMPARE(w.window.changes(), pending);
    // The panel shows the mapping the file still has.
    QCOMPARE(w.shown("Grip 1", "GR User A Press"), QString("Show Dialog: System Settings"));
}

void TestMainWindow::closeWithPendingChanges()
{
    const QString path = build("close.preset", presetSql(16, tano));
    Window w;
    w.window.openFileExternally(path);
    QVERIFY(w.map("Grip 1", "GR User A Press", "Take Still"));
    w.window.show();
    // Cancel on the save question keeps the window open and the change pending.
    w.prompts->buttons << QMessageBox::Cancel;
    QVERIFY(!w.window.close());
    QVERIFY(w.window.isVisible());
    QCOMPARE(w.prompts->texts("message"),
        QStringList {"There are unsaved changes to close.preset.\n\nDo you wish to save your changes before exiting?"});
    QCOMPARE(w.window.changes().size(), 1);
    // The file was built without rows, and it still has none because nothing was saved.
    QVERIFY(storedRows(path).isEmpty());
}

void TestMainWindow::craftedTextsRoundTrip()
{
    // Stored values and one key name contain quotes, comment marks and SQL words, and each must be
    // read, shown and written back as plain text.
    const QStringList rows {
        "'KEY_MAPPING_65793', '65:Lo''ok''); DROP TABLE parameters; --'",
        "'KEY_MAPPING_66049'' OR ''1''=''1', 'x'' OR 1=1 --'",
        "'NOTE', '''; DELETE FROM info; --'",
        "'KEY_MAPPING_65834', '15:System Settings'' OR name LIKE ''%'",
    };
    const QString path = build("crafted.preset", presetSql(16, tano, rows));
    const QMap<QString, QString> before = storedRows(path);
    // All four rows are stored, including the one whose key name holds quotes.
    QCOMPARE(before.size(), 4);

    Window w;
    w.window.openFileExternally(path);
    QCOMPARE(w.window.fileName(), path);
    QCOMPARE(w.shown("Grip 1", "GR User A Press"), QString("Apply Look: Lo'ok'); DROP TABLE parameters; --"));
    // A dialog name that is not one selects nothing rather than the first dialog.
    QVERIFY(!w.shown("Grip 1", "GR Rocker + Press").startsWith("Show Dialog: System Settings"));

    // A file name containing a quote and SQL words is saved quoted, with its inner quote as typed.
    QVERIFY(w.map("Grip 1", "GR User A Release", "Apply Look", "It's'); DELETE FROM parameters; --"));
    QVERIFY(w.window.saveFile());
    QMap<QString, QString> expected = before;
    expected.insert("KEY_MAPPING_66049", "'65:It's'); DELETE FROM parameters; --'");
    // Every other row, the odd key name included, is unchanged.
    QCOMPARE(storedRows(path), expected);

    Window again;
    again.window.openFileExternally(path);
    QCOMPARE(again.shown("Grip 1", "GR User A Release"), QString("Apply Look: It's'); DELETE FROM parameters; --"));
    QCOMPARE(again.shown("Grip 1", "GR User A Press"), QString("Apply Look: Lo'ok'); DROP TABLE parameters; --"));
}

void TestMainWindow::readOnlyPreset()
{
    // Version 9 with no meta table. As familyOfPresetWithoutMetaTable shows, the open writes the
    // family row into such a file.
    const QString path = build("readonly.preset", presetSql(9, QString(), {"'KEY_MAPPING_65793', 6"}));
    const QByteArray before = TestSupport::readFile(path);
    Window w;
    FaultVfs::Plan refuseWrites;
    // This plan stays in force for the open and the first save, and it is cleared before the
    // second save.
    refuseWrites.diskFullAt = 1;
    FaultVfs::setPlan(refuseWrites);

    w.prompts->buttons << QMessageBox::Ok;
    w.window.openFileExternally(path);
    QCOMPARE(w.window.fileName(), path);
    QCOMPARE(w.prompts->kinds(), QStringList {"message"});
    QVERIFY(w.prompts->texts("message").at(0).contains("read-only"));
    // The file still opens and shows its mapping even though nothing can be written.
    QCOMPARE(w.shown("Grip 1", "GR User A Press"), QString("Take Still"));

    QVERIFY(w.map("Grip 1", "GR User A Release", "Take Still"));
    w.prompts->buttons << QMessageBox::Ok;
    // Save fails and says the changes are still pending. It keeps them, and it keeps the tab's
    // asterisk.
    QVERIFY(!w.window.saveFile());
    QCOMPARE(w.prompts->kinds(), (QStringList {"message", "message"}));
    QVERIFY(w.prompts->texts("message").at(1).contains("still pending"));
    QCOMPARE(w.window.changes().size(), 1);
    QCOMPARE(w.tabTitles().at(7), QString("*Grip 1"));
    // With the plan cleared, the unchanged bytes show that neither the open nor the failed save
    // wrote anything.
    FaultVfs::setPlan({});
    QCOMPARE(TestSupport::readFile(path), before);

    // Once the file can be written, the same Save lands everything, the table too.
    QVERIFY(w.window.saveFile());
    QCOMPARE(storedRows(path), (QMap<QString, QString> {{"KEY_MAPPING_65793", "6"}, {"KEY_MAPPING_66049", "6"}}));
    QCOMPARE(metaRows(path), QStringList {"1|" + tano});
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
