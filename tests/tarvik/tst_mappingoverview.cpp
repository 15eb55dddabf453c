// "All Mappings": the tab that lists every key event of the document, found by its
// filter, opening the mapping dialog at an event, and following every edit, undo,
// redo and save while it shows.
#include "common/app/QtUtil.h"
#include "tarvik/app/MappingOverview.h"
#include "tarvik/app/MappingTableModel.h"
#include "tests/support/Legibility.h"
#include "tests/tarvik/WindowFixture.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>

using namespace WindowFixture;

// Each private slot is a Qt Test case, run in declared order. initTestCase builds one preset that
// most cases open in their own fixture Window. The Grip 2 User A Press row and the Grip 1 Nav
// Enter Press row are the two mapped events that the later checks look for.
class TestMappingOverview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void builtWhenFirstShown();
    void filter_data();
    void filter();
    void opensTheDialogAtTheEvent();
    void followsEditsUndoRedoAndSave();

private:
    // Removes any earlier file of that name in the temporary directory before building it. It
    // returns an empty string when TestSupport::buildPreset fails, and callers test for that with
    // isEmpty.
    QString build(const QString &name, const QString &sql);
    // Opens the preset with the window shown and the overview as the current tab.
    static MappingOverview *showOverview(Window &w);
    // The rows the view shows, as "module|event|action|file or dialog|change".
    static QStringList shownRows(MappingOverview *overview);
    // Looks in the view's model, which is what the filter lets through, so the result is a view
    // row. It returns -1 when no shown row has that module and event, for example when the filter
    // hides it.
    static int viewRow(MappingOverview *overview, const QString &module, const QString &event);

    // Holds every preset built during the run and is removed together with the test object.
    QTemporaryDir m_dir;
    // The working directory from before initTestCase, put back by cleanupTestCase.
    QString m_previous;
    // The shared preset's path, left empty when building it failed.
    QString m_preset;
};

namespace {

// Relies on the overview being the last tab. The result is null when there is no tab widget or
// when the last tab is not a MappingOverview, because qobject_cast yields null on a mismatch.
MappingOverview *overviewOf(Window &w)
{
    QTabWidget *tabs = w.window.tabWidget();
    return tabs ? qobject_cast<MappingOverview *>(tabs->widget(tabs->count() - 1)) : nullptr;
}

} // namespace

void TestMappingOverview::initTestCase()
{
    // Loads the program's style sheets so that the legibility check in builtWhenFirstShown
    // measures text in the colours the program really uses.
    qApp->setStyleSheet(QtUtil::generateStyleSheet({":/stylesheets/base-mac", ":/stylesheets/mac"}));
    QVERIFY(m_dir.isValid());
    m_previous = QDir::currentPath();
    // Every case runs from programDirectory(), and cleanupTestCase restores m_previous afterwards.
    QVERIFY(QDir::setCurrent(programDirectory()));
    // Grip 2's User A Press applies a look, Grip 1's Nav Enter Press records.
    m_preset = build("A-Camera Day 1.preset",
        presetSql(16, "TARVIK_CAMERA_DUROMA", {"'KEY_MAPPING_983297', '65:Look_01'", "'KEY_MAPPING_983331', 2"}));
    // A failed check in initTestCase stops the whole run, so no case can open a preset that was
    // never built.
    QVERIFY(!m_preset.isEmpty());
}

void TestMappingOverview::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

QString TestMappingOverview::build(const QString &name, const QString &sql)
{
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    return TestSupport::buildPreset(sql, path) ? path : QString();
}

MappingOverview *TestMappingOverview::showOverview(Window &w)
{
    // The order matters: the window is shown and exposed, then the overview becomes the current
    // tab, and only then is isBuilt awaited. The overview stays empty until it is shown, as
    // builtWhenFirstShown checks. Any wait that fails returns null, and callers QVERIFY the
    // result.
    w.window.show();
    if (!QTest::qWaitForWindowExposed(&w.window))
        return nullptr;
    MappingOverview *overview = overviewOf(w);
    if (!overview)
        return nullptr;
    w.window.tabWidget()->setCurrentWidget(overview);
    return QTest::qWaitFor([overview] { return overview->isBuilt(); }) ? overview : nullptr;
}

QStringList TestMappingOverview::shownRows(MappingOverview *overview)
{
    QStringList rows;
    // Reads the view's model rather than overview->model(), so filtered-out events are absent. The
    // filter case compares the two row counts.
    const QAbstractItemModel *model = overview->view()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        // The Key column is left out here and checked on its own. A saved event has an empty
        // Unsaved cell, which gives the trailing "|" in the expected strings.
        for (int c : {MappingTableModel::Module, MappingTableModel::Event, MappingTableModel::Action,
                 MappingTableModel::Detail, MappingTableModel::Unsaved})
            cells << model->index(r, c).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

int TestMappingOverview::viewRow(MappingOverview *overview, const QString &module, const QString &event)
{
    const QAbstractItemModel *model = overview->view()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, MappingTableModel::Module).data() == module
            && model->index(r, MappingTableModel::Event).data() == event)
            return r;
    return -1;
}

void TestMappingOverview::builtWhenFirstShown()
{
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.window.openFileExternally(m_preset);
    QCOMPARE(w.window.fileName(), m_preset);
    // The tab after the modules', nothing in it until the user goes there.
    QCOMPARE(w.tabTitles().constLast(), QString("All Mappings"));
    // One tab per module plus the overview.
    QCOMPARE(w.tabTitles().size(), w.window.modules().size() + 1);
    MappingOverview *overview = overviewOf(w);
    QVERIFY(overview);
    // Nothing is built before the tab is first selected.
    QVERIFY(!overview->isBuilt());

    w.window.tabWidget()->setCurrentWidget(overview);
    // QTRY_VERIFY spins the event loop, since the build may finish only after the tab change has
    // been processed.
    QTRY_VERIFY(overview->isBuilt());
    const QStringList rows = shownRows(overview);
    QVERIFY(rows.contains("Grip 2|User A Press|Apply Look|Look_01|"));
    QVERIFY(rows.contains("Grip 2|User A Release|Key not mapped||"));
    QVERIFY(rows.contains("Grip 1|Nav Enter Press|Record Start/Stop||"));
    QVERIFY(rows.contains("Grip 3|Focus Control|Key not mapped||"));
    // In the order of the tabs and rows.
    QCOMPARE(rows.first(), QString("NUCLA|Record Half Press|Key not mapped||"));
    QVERIFY(rows.indexOf("Grip 1|Nav Enter Press|Record Start/Stop||")
        < rows.indexOf("Grip 2|User A Press|Apply Look|Look_01|"));
    const QAbstractItemModel *model = overview->view()->model();
    const int row = viewRow(overview, "Grip 2", "User A Press");
    QCOMPARE(model->index(row, MappingTableModel::Key).data().toString(), QString("User A"));
    QCOMPARE(model->headerData(MappingTableModel::Detail, Qt::Horizontal).toString(), QString("File or Dialog"));
    // Readable under the program's style sheet, the pending change's row too.
    overview->view()->scrollTo(model->index(row, 0), QAbstractItemView::PositionAtCenter);
    // This makes a pending change, which the Unsaved column should mark as "unsaved".
    QVERIFY(w.map("Grip 2", "GR User A Release", "Take Still"));
    // The overview is selected again before its rows are read, because a change made elsewhere is
    // picked up when the overview shows again.
    w.window.tabWidget()->setCurrentWidget(overview);
    QTRY_VERIFY(shownRows(overview).contains("Grip 2|User A Release|Take Still||unsaved"));
    const QStringList problems = Legibility::illegibleTexts(overview);
    QVERIFY2(problems.isEmpty(), Legibility::summary(problems));

    // Another document of the family shows its own mappings the next time.
    w.window.tabWidget()->setCurrentIndex(0);
    // A change is pending, so an answer is queued for the prompt that newFrom is expected to
    // raise. The fixture pops queued buttons in order.
    w.prompts->buttons << QMessageBox::No;
    QVERIFY(w.newFrom("DUROMA", "6.4.x"));
    overview = overviewOf(w);
    w.window.tabWidget()->setCurrentWidget(overview);
    QTRY_VERIFY(overview->isBuilt());
    // The new document has nothing on User A Press, so Apply Look here would mean the overview
    // kept the previous document's rows.
    QVERIFY(shownRows(overview).contains("Grip 2|User A Press|Key not mapped||"));
}

void TestMappingOverview::filter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    // The filter ignores case: "look_01" finds Look_01 in the File or Dialog column.
    QTest::newRow("file name, any case") << "look_01" << QStringList {"Grip 2|User A Press|Apply Look|Look_01|"};
    QTest::newRow("action") << "record start" << QStringList {"Grip 1|Nav Enter Press|Record Start/Stop||"};
    // The chord of User A and D is listed once, with User A.
    QTest::newRow("key") << "User A"
                         << QStringList {"Latero 1|User A Press|Key not mapped||",
                                "Latero 1|User A Release|Key not mapped||", "Latero 1|User A+D Press|Key not mapped||",
                                "Grip 2|User A Press|Apply Look|Look_01|", "Grip 2|User A Release|Key not mapped||"};
    // This matches the module name "ZENTRIX Pack" in lower case, so it lists all four of that
    // module's events.
    QTest::newRow("module") << "zentrix"
                            << QStringList {"ZENTRIX Pack|SW In High|Key not mapped||",
                                   "ZENTRIX Pack|SW In Low|Key not mapped||",
                                   "ZENTRIX Pack|SW 2 In High|Key not mapped||",
                                   "ZENTRIX Pack|SW 2 In Low|Key not mapped||"};
    // A filter that matches nothing leaves an empty view, not an error row.
    QTest::newRow("nothing") << "no such thing" << QStringList {};
}

void TestMappingOverview::filter()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    Window w;
    w.window.openFileExternally(m_preset);
    MappingOverview *overview = showOverview(w);
    QVERIFY(overview);
    // keyClicks types one character at a time, so the view is refiltered after each prefix. Only
    // the final text decides the rows compared next.
    QTest::keyClicks(overview->filterEdit(), text);
    QCOMPARE(shownRows(overview), rows);
    // Cleared, every event is back.
    overview->filterEdit()->clear();
    // The view's row count equals the source model's, so clearing the filter hides nothing.
    QCOMPARE(overview->view()->model()->rowCount(), overview->model()->rowCount());
}

void TestMappingOverview::opensTheDialogAtTheEvent()
{
    Window w;
    w.window.openFileExternally(m_preset);
    MappingOverview *overview = showOverview(w);
    QVERIFY(overview);
    // The window must be active for the focus checks below to pass.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    MappingDialog *dialog = nullptr;
    // Looks up the dialog row for the event and stores the MappingDialog it belongs to in dialog.
    UIGroup *release = w.row("Grip 2", "GR User A Release", &dialog);
    QVERIFY(release);

    // Typed into the filter, Enter goes to the first event found and Enter opens it.
    overview->filterEdit()->setFocus();
    QTest::keyClicks(overview->filterEdit(), "User A Release");
    QTest::keyClick(overview->filterEdit(), Qt::Key_Return);
    QTRY_VERIFY(overview->view()->hasFocus());
    // Return in the filter moves focus into the view with its first row current.
    QCOMPARE(overview->view()->currentIndex().row(), 0);
    QCOMPARE(shownRows(overview).first(), QString("Latero 1|User A Release|Key not mapped||"));
    // From the "key" data set, "User A Release" shows Latero 1's row and then Grip 2's row, so
    // Down lands on Grip 2's row, which belongs to the dialog fetched above.
    QTest::keyClick(overview->view(), Qt::Key_Down);
    QTest::keyClick(overview->view(), Qt::Key_Return);
    QVERIFY(dialog->isVisible());
    // The dialog opens with the event's action combo focused.
    QTRY_VERIFY(release->actionsCombo()->hasFocus());
    dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(!dialog->isVisible());

    // A double-click does the same, also on another module's tab.
    overview->filterEdit()->clear();
    MappingDialog *enterDialog = nullptr;
    UIGroup *enter = w.row("Grip 1", "GR Nav Enter Press", &enterDialog);
    const int row = viewRow(overview, "Grip 1", "Nav Enter Press");
    QVERIFY(row >= 0);
    QTableView *view = overview->view();
    view->scrollTo(view->model()->index(row, 0));
    const QPoint at = view->visualRect(view->model()->index(row, MappingTableModel::Event)).center();
    // The single click selects the row first, and the double-click on the same point then opens
    // its dialog.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(enterDialog->isVisible());
    QTRY_VERIFY(enter->actionsCombo()->hasFocus());
    enterDialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    // Cancelling both dialogs leaves the document without pending changes.
    QVERIFY(w.window.changes().isEmpty());
}

void TestMappingOverview::followsEditsUndoRedoAndSave()
{
    // A separate preset, so these edits and the save below never touch m_preset. Its stored
    // mapping is shown as Record Start/Stop.
    const QString path = build("edited.preset", presetSql(16, "TARVIK_CAMERA_DUROMA", {"'KEY_MAPPING_983297', 2"}));
    Window w;
    w.window.openFileExternally(path);
    MappingOverview *overview = showOverview(w);
    QVERIFY(overview);
    const QString stored = "Grip 2|User A Press|Record Start/Stop||";
    const QString edited = "Grip 2|User A Press|Apply Look|Day_Exterior|unsaved";
    QVERIFY(shownRows(overview).contains(stored));

    // Changed in the dialog opened from the overview, shown there at once.
    QTableView *view = overview->view();
    // Makes the Grip 2 User A Press row current so that Return opens its dialog.
    view->setCurrentIndex(view->model()->index(viewRow(overview, "Grip 2", "User A Press"), 0));
    QTest::keyClick(view, Qt::Key_Return);
    MappingDialog *dialog = nullptr;
    UIGroup *row = w.row("Grip 2", "GR User A Press", &dialog);
    QVERIFY(dialog->isVisible());
    row->actionsCombo()->setCurrentIndex(row->actionsCombo()->findText("Apply Look"));
    row->fileEdit()->setText("Day_Exterior");
    // OK applies the change, and the overview shows it right away without a tab change.
    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    QStringList rows = shownRows(overview);
    QVERIFY2(rows.contains(edited), qPrintable(rows.filter("Grip 2").join('\n')));
    const QModelIndex mark = view->model()->index(viewRow(overview, "Grip 2", "User A Press"), 0);
    // A pending change's row is drawn in bold.
    QVERIFY(mark.data(Qt::FontRole).value<QFont>().bold());

    // Undo and redo while it shows.
    w.window.undoAction()->trigger();
    QVERIFY(shownRows(overview).contains(stored));
    w.window.redoAction()->trigger();
    QVERIFY(shownRows(overview).contains(edited));

    // A Clear on the panel, seen when the overview shows again.
    QCoreApplication::processEvents();
    // Yes is queued for the confirmation that the delete button raises.
    w.prompts->buttons << QMessageBox::Yes;
    ModulePanel *grip = w.panel("Grip 2");
    w.window.tabWidget()->setCurrentIndex(w.window.modules().indexOf(grip));
    // The panel's first group is taken to be User A Press, which the next line confirms through
    // the panel.
    grip->form().groups.at(0).deleteButton->click();
    QCOMPARE(w.shown("Grip 2", "GR User A Press"), QString("Key not mapped"));
    w.window.tabWidget()->setCurrentWidget(overview);
    QVERIFY(shownRows(overview).contains("Grip 2|User A Press|Key not mapped||unsaved"));
    // Undoing the Clear brings back the edited mapping, still unsaved.
    w.window.undoAction()->trigger();
    QVERIFY(shownRows(overview).contains(edited));

    // Saved, nothing is marked any more.
    QVERIFY(w.window.saveFile());
    QVERIFY(shownRows(overview).contains("Grip 2|User A Press|Apply Look|Day_Exterior|"));
    QVERIFY(shownRows(overview).filter("unsaved").isEmpty());
}

QTEST_MAIN(TestMappingOverview)
#include "tst_mappingoverview.moc"
