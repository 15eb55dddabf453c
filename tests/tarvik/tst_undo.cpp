// Undo and redo in the key-mapping window: sequences of edits, undos, redos and
// saves, with the pending changes, the tab stars, the title mark, every panel's
// rows and the saved file checked after each.
#include "tests/tarvik/WindowFixture.h"

#include <QAction>
#include <QLabel>
#include <QTemporaryDir>
#include <QUndoStack>

using namespace WindowFixture;

namespace {

// "65793=6 GR_FOCUS_ENABLED=0": names starting with a digit are key codes.
QMap<QString, QString> parseRows(const QString &text)
{
    QMap<QString, QString> rows;
    for (const QString &entry : text.split(' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf('=');
        const QString name = entry.left(equals);
        rows.insert(name.at(0).isDigit() ? "KEY_MAPPING_" + name : name, entry.mid(equals + 1));
    }
    return rows;
}

QStringList starredTabs(const Window &w)
{
    QStringList starred;
    for (const QString &title : w.tabTitles())
        if (title.startsWith('*'))
            starred << title.mid(1);
    return starred;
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
    void openAndNewEmptyTheStack();

private:
    QString build(const QString &name, const QString &sql);
    // The user's action in one turn of the event loop, so each makes its own step.
    static void act(const std::function<bool()> &action);
    // "Grip 1/GR User A Press=Take Still;GR User A Release=Apply Look:Day": rows of
    // one dialog set, then OK.
    static bool mapRows(Window &w, const QString &panelTitle, const QString &rows);
    // Clear of the group that holds the event, answered Yes.
    static bool clearGroup(Window &w, const QString &panelTitle, const QString &eventName);
    // What every panel shows for the events.
    static QStringList shownRows(const Window &w, const QStringList &events);

    QTemporaryDir m_dir;
    QString m_previous;
};

void TestUndo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_previous = QDir::currentPath();
    QVERIFY(QDir().mkpath(programDirectory()));
    QVERIFY(QDir::setCurrent(programDirectory()));
}

void TestUndo::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

QString TestUndo::build(const QString &name, const QString &sql)
{
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    return TestSupport::buildPreset(sql, path) ? path : QString();
}

void TestUndo::act(const std::function<bool()> &action)
{
    QVERIFY(action());
    QCoreApplication::processEvents();
}

bool TestUndo::mapRows(Window &w, const QString &panelTitle, const QString &rows)
{
    MappingDialog *dialog = nullptr;
    ModulePanel *module = w.panel(panelTitle);
    const QStringList entries = rows.split(';');
    // The first entry's event picks the dialog: w.row fills it in, and the click below must open
    // that same dialog before any row is set.
    if (!module || !w.row(panelTitle, entries.first().section('=', 0, 0), &dialog))
        return false;
    w.window.tabWidget()->setCurrentIndex(w.window.modules().indexOf(module));
    // The dialog's position in mappingDialogs() is used as the index into form().groups, so the
    // two lists have to stay parallel; clicking that group's region opens the dialog.
    module->form().groups.at(module->mappingDialogs().indexOf(dialog)).region->click();
    if (!dialog->isVisible())
        return false;
    // Each entry is "event=item" or "event=item:file". For "GR User A Release=Apply Look:Dusk",
    // the event is "GR User A Release", the combo text is "Apply Look" and the file edit gets
    // "Dusk". findText needs an exact match, and -1 fails the whole call.
    for (const QString &entry : entries) {
        UIGroup *group = w.row(panelTitle, entry.section('=', 0, 0));
        const QString item = entry.section('=', 1).section(':', 0, 0);
        const int index = group ? group->actionsCombo()->findText(item) : -1;
        if (index < 0)
            return false;
        group->actionsCombo()->setCurrentIndex(index);
        if (entry.contains(':'))
            group->fileEdit()->setText(entry.section(':', 1));
    }
    // OK is clicked once for all the entries. The call succeeds only if the dialog has closed
    // afterwards.
    dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    return !dialog->isVisible();
}

bool TestUndo::clearGroup(Window &w, const QString &panelTitle, const QString &eventName)
{
    MappingDialog *dialog = nullptr;
    ModulePanel *module = w.panel(panelTitle);
    if (!module || !w.row(panelTitle, eventName, &dialog))
        return false;
    // The Yes answer is queued before the delete button is clicked, so it is ready for the
    // confirmation. allAnswered() makes the call succeed only when the queued answer was used up.
    w.prompts->buttons << QMessageBox::Yes;
    module->form().groups.at(module->mappingDialogs().indexOf(dialog)).deleteButton->click();
    return w.prompts->allAnswered();
}

QStringList TestUndo::shownRows(const Window &w, const QStringList &events)
{
    QStringList shown;
    // The walk goes through modules, then dialogs, then groups, so two windows on the same file
    // list their rows in the same order. An event shown by two panels gives two lines, one for
    // each panel.
    for (BaseModule *module : w.window.modules()) {
        const QList<MappingDialog *> &dialogs = module->mappingDialogs();
        for (int d = 0; d < dialogs.size(); ++d) {
            for (int r = 0; r < dialogs.at(d)->uiGroups().size(); ++r) {
                const UIGroup *group = dialogs.at(d)->uiGroups().at(r);
                const QLabel *summary = module->summaryLabel(d, r);
                if (events.contains(group->event()))
                    shown << module->title() + '/' + dialogs.at(d)->objectName() + '/' + group->event() + ": "
                            + group->actionsCombo()->currentText() + ' ' + group->fileEdit()->text() + " | "
                            + (summary->isHidden() ? QString("(no summary)") : summary->text());
            }
        }
    }
    return shown;
}

void TestUndo::sequences_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("stored"); // the preset's rows, as SQL value lists
    // Each step: "action | pending changes after it | starred tabs | file rows after
    // a save". Actions: "map <panel>/<rows>", "clear <panel>/<event>", "undo",
    // "redo", "save".
    QTest::addColumn<QStringList>("steps");

    const QString tano = QStringLiteral("TARVIK_CAMERA_TANO_BRISOLA");
    const QString duroma = QStringLiteral("TARVIK_CAMERA_DUROMA");
    // Most rows start from a file that already holds this one key, which every save result below
    // then lists.
    const QStringList rocker {"'KEY_MAPPING_65834', 6"};

    QTest::newRow("one mapping") << tano << rocker
                                 << QStringList {"map Grip 1/GR User A Press=Take Still | 65793=6 | Grip 1",
                                        "undo |  | ", "redo | 65793=6 | Grip 1", "undo |  | "};
    // After the two redos the save writes the text value in quotes, as '65:Day'. The untouched
    // stored row stays as it was.
    QTest::newRow("two changes of one key, then saved")
        << tano << rocker
        << QStringList {"map Grip 1/GR User A Press=Take Still | 65793=6 | Grip 1",
               "map Grip 1/GR User A Press=Apply Look:Day | 65793=65:Day | Grip 1", "undo | 65793=6 | Grip 1",
               "undo |  | ", "redo | 65793=6 | Grip 1", "redo | 65793=65:Day | Grip 1",
               "save |  |  | 65793='65:Day' 65834=6"};
    QTest::newRow("dialog OK with several rows is one step")
        << tano << rocker
        << QStringList {"map Grip 1/GR User A Press=Take Still;GR User A Release=Apply Look:Dusk | 65793=6 "
                        "66049=65:Dusk | Grip 1",
               "undo |  | ", "redo | 65793=6 66049=65:Dusk | Grip 1"};
    QTest::newRow("clear is one step") << tano
                                       << QStringList {"'KEY_MAPPING_65793', 6", "'KEY_MAPPING_66049', '65:Day'"}
                                       << QStringList {
                                              "clear Grip 1/GR User A Press | 65793=65535 66049=65535 | Grip 1",
                                              "undo |  | ", "redo | 65793=65535 66049=65535 | Grip 1", "save |  |  | "};
    // Pending changes are measured against the file as last saved, not against the start of the
    // stack. After the save, undo shows the old value 6 as a change, and saving it makes index 0
    // the clean state. A redo then followed by an undo comes back to an empty list.
    QTest::newRow("undo past a save writes the old value back")
        << tano << rocker
        << QStringList {"map Grip 1/GR Rocker + Press=Apply Look:Day | 65834=65:Day | Grip 1",
               "save |  |  | 65834='65:Day'", "undo | 65834=6 | Grip 1", "save |  |  | 65834=6",
               "redo | 65834=65:Day | Grip 1", "undo |  | ", "redo | 65834=65:Day | Grip 1",
               "save |  |  | 65834='65:Day'"};
    // Neither key is stored in this preset. Undoing past the save leaves the value 65535 pending,
    // and the next save leaves the row out of the file. Because 262 is shown by both panels, an
    // edit in the second panel stars both tabs.
    QTest::newRow("undo past a save removes a new row")
        << duroma << QStringList()
        << QStringList {"map Dorsel Pack/SW In Low=Take Still | 262=6 | Dorsel Pack",
               "map ZENTRIX Pack/SW In Low=Apply Look:Day | 262=65:Day | Dorsel Pack,ZENTRIX Pack",
               "save |  |  | 262='65:Day'", "undo | 262=6 | Dorsel Pack", "undo | 262=65535 | Dorsel Pack",
               "save |  |  | ", "redo | 262=6 | Dorsel Pack", "redo | 262=65:Day | Dorsel Pack,ZENTRIX Pack",
               "undo | 262=6 | Dorsel Pack"};
    // After the save the clean index is 1. Undoing from 2 empties the list, undoing below 1 shows
    // 65793 going back to 65535, and redo makes it clean again.
    QTest::newRow("undo back to the saved state")
        << tano << rocker
        << QStringList {"map Grip 1/GR User A Press=Take Still | 65793=6 | Grip 1", "save |  |  | 65793=6 65834=6",
               "map Grip 1/GR Rocker + Press=-Key Disabled- | 65834=1 | Grip 1", "undo |  | ",
               "redo | 65834=1 | Grip 1", "undo |  | ", "undo | 65793=65535 | Grip 1", "redo |  | "};
    // The map after the undo drops the redoable Rocker change. The two undos then go straight back
    // to the empty list without ever showing 65834.
    QTest::newRow("a new change drops what could be redone")
        << tano << rocker
        << QStringList {"map Grip 1/GR User A Press=Take Still | 65793=6 | Grip 1",
               "map Grip 1/GR Rocker + Press=Apply Look:Day | 65793=6 65834=65:Day | Grip 1", "undo | 65793=6 | Grip 1",
               "map Grip 1/GR User A Release=Take Still | 65793=6 66049=6 | Grip 1", "undo | 65793=6 | Grip 1",
               "undo |  | "};
    QTest::newRow("an event shown by two panels")
        << duroma << QStringList {"'KEY_MAPPING_262', 6"}
        << QStringList {"map Dorsel Pack/SW In Low=Apply Look:Night | 262=65:Night | Dorsel Pack",
               "map ZENTRIX Pack/SW In Low=Take Still | 262=6 | Dorsel Pack,ZENTRIX Pack",
               "undo | 262=65:Night | Dorsel Pack", "undo |  | ", "redo | 262=65:Night | Dorsel Pack"};
    QTest::newRow("a key in two groups of one panel")
        << tano << rocker
        << QStringList {"map Grip 3/GR User 1+4 Press=Apply Look:Day | 65804=65:Day | Grip 3", "undo |  | ",
               "redo | 65804=65:Day | Grip 3"};
    // The focus setting has no leading digit, so parseRows keeps its name as it is. The rest
    // follows the row-removal pattern above.
    QTest::newRow("focus control")
        << duroma << QStringList()
        << QStringList {"map Grip 3/Focus Control=Disable Focus Control Wheel | GR_FOCUS_ENABLED=0 | Grip 3",
               "undo |  | ", "redo | GR_FOCUS_ENABLED=0 | Grip 3", "save |  |  | GR_FOCUS_ENABLED=0",
               "undo | GR_FOCUS_ENABLED=65535 | Grip 3", "save |  |  | "};
}

void TestUndo::sequences()
{
    QFETCH(QString, family);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, steps);
    // Every data row rebuilds the same file name from its own family and stored rows, and a fresh
    // Window opens it with an empty stack.
    const QString path = build("undo.preset", presetSql(16, family, stored));
    Window w;
    w.window.openFileExternally(path);
    QVERIFY(w.window.undoStack()->count() == 0);

    // Every event that any map or clear step touches is gathered first. That way shownRows watches
    // the same rows from the first state onwards, including rows not yet edited. "Grip 1/A=x;B=y"
    // gives A and B, and a clear's event has no '=' and is taken whole.
    QStringList events;
    for (const QString &step : steps) {
        const QString action = step.section(" | ", 0, 0);
        if (action.startsWith("map ") || action.startsWith("clear "))
            for (const QString &row : action.section('/', 1).split(';'))
                events << row.section('=', 0, 0);
    }
    // What the panels show at each position of the stack, the first time there.
    QMap<int, QStringList> shownAt {{0, shownRows(w, events)}};

    for (const QString &step : steps) {
        // value() gives an empty field where the step has none, so "undo |  | " expects no pending
        // changes and no starred tabs.
        const QStringList parts = step.split(" | ");
        const QString action = parts.at(0);
        if (action.startsWith("map "))
            act([&] { return mapRows(w, action.section(' ', 1).section('/', 0, 0), action.section('/', 1)); });
        else if (action.startsWith("clear "))
            act([&] { return clearGroup(w, action.section(' ', 1).section('/', 0, 0), action.section('/', 1)); });
        else if (action == "undo")
            act([&] { return w.window.undoAction()->isEnabled() && (w.window.undoAction()->trigger(), true); });
        else if (action == "redo")
            act([&] { return w.window.redoAction()->isEnabled() && (w.window.redoAction()->trigger(), true); });
        else if (action == "save")
            act([&] { return w.window.saveFile(); });
        // A QVERIFY inside act only leaves act, so the recorded failure is checked here and the
        // test stops with the action named.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable("could not " + action));

        const QString context = action + " in " + parts.join(" | ");
        const QMap<QString, QString> pending = parseRows(parts.value(1));
        QVERIFY2(w.window.changes() == pending, qPrintable(context));
        QCOMPARE(starredTabs(w).join(','), parts.value(2).trimmed());
        // The title star, the clean flag of the stack and the pending list must all agree: clean
        // exactly when nothing differs from the file.
        QCOMPARE(w.window.windowTitle().startsWith('*'), !pending.isEmpty());
        QCOMPARE(w.window.undoStack()->isClean(), pending.isEmpty());
        if (action == "save") {
            QMap<QString, QString> file = parseRows(parts.value(3));
            // storedRows gives the same key/value form as parseRows, with text values carrying
            // their SQL quotes.
            QVERIFY2(storedRows(path) == file, qPrintable(context));
        }
        // The first visit to a stack index records what the panels show. A map or clear records it
        // again, because a new edit replaces what used to sit at that index. Undo, redo and save
        // must reproduce the recorded rows exactly.
        const int index = w.window.undoStack()->index();
        if (!shownAt.contains(index) || action.startsWith("map ") || action.startsWith("clear "))
            shownAt.insert(index, shownRows(w, events));
        QCOMPARE(shownRows(w, events), shownAt.value(index));
    }
    // Only the Clear question was asked.
    QVERIFY(w.prompts->unexpected.isEmpty());
    // Any question that was asked must be the delete confirmation that clearGroup answers.
    for (const ScriptedPrompts::Asked &asked : w.prompts->asked)
        QCOMPARE(asked.title, QString("Confirm Delete"));

    // Saving writes exactly the pending changes, and a fresh window shows the
    // file as the panels do now.
    QMap<QString, QString> expected = storedRows(path);
    for (auto it = w.window.changes().cbegin(); it != w.window.changes().cend(); ++it) {
        bool isNumber = false;
        const int number = it.value().toInt(&isNumber);
        if (isNumber && number == 65535)
            expected.remove(it.key());
        else
            expected.insert(it.key(), isNumber ? it.value() : "'" + it.value() + "'");
    }
    QVERIFY(w.window.saveFile());
    QCOMPARE(storedRows(path), expected);
    // Reopening the saved file in a fresh window must show the same rows as the edited one.
    Window again;
    again.window.openFileExternally(path);
    QCOMPARE(shownRows(again, events), shownRows(w, events));
}

void TestUndo::texts()
{
    // The two stored keys lie in the one group cleared below, so that clear changes two events in
    // a single step.
    const QString path = build("texts.preset",
        presetSql(16, "TARVIK_CAMERA_TANO_BRISOLA", {"'KEY_MAPPING_65793', 6", "'KEY_MAPPING_66049', 6"}));
    Window w;
    w.window.openFileExternally(path);
    QCOMPARE(w.window.undoAction()->text(), QString("&Undo"));
    QVERIFY(!w.window.undoAction()->isEnabled());
    act([&] { return mapRows(w, "Grip 1", "GR User A Press=Apply Look:Day"); });
    // The expected texts show the panel title and the event without its leading "GR ".
    QCOMPARE(w.window.undoAction()->text(), QString("&Undo Grip 1: User A Press"));
    w.window.undoAction()->trigger();
    QCOMPARE(w.window.redoAction()->text(), QString("&Redo Grip 1: User A Press"));
    QCOMPARE(w.window.undoAction()->text(), QString("&Undo"));
    // The clear is a new step after the undo, so the redo entry is dropped and redo is disabled
    // again.
    act([&] { return clearGroup(w, "Grip 1", "GR User A Press"); });
    QCOMPARE(w.window.undoAction()->text(), QString("&Undo Grip 1: User A Press and 1 more"));
    QVERIFY(!w.window.redoAction()->isEnabled());
}

// Two edits after a save, then two undos, bring the stack back to its saved index. tryNewFile must
// then go straight to its dialog without a question. The file keeps only the first mapping,
// because the later ones were never saved.
void TestUndo::noQuestionAfterUndoingToSaved()
{
    const QString path = build("question.preset", presetSql(16, "TARVIK_CAMERA_TANO_BRISOLA"));
    Window w;
    w.window.openFileExternally(path);
    act([&] { return mapRows(w, "Grip 1", "GR User A Press=Take Still"); });
    QVERIFY(w.window.saveFile());
    act([&] { return mapRows(w, "Grip 1", "GR User A Press=Apply Look:Day"); });
    act([&] { return mapRows(w, "Grip 2", "GR Nav Menu Press=Take Still"); });
    w.window.undoAction()->trigger();
    w.window.undoAction()->trigger();
    QVERIFY(!w.window.unsavedChanges());
    w.window.tryNewFile();
    QVERIFY(w.window.newFileDialog()->isVisible());
    w.window.newFileDialog()->reject();
    QVERIFY(w.prompts->asked.isEmpty());
    QCOMPARE(storedRows(path), (QMap<QString, QString> {{"KEY_MAPPING_65793", "6"}}));
}

void TestUndo::openAndNewEmptyTheStack()
{
    const QString path = build("stack.preset", presetSql(16, "TARVIK_CAMERA_TANO_BRISOLA"));
    Window w;
    w.window.openFileExternally(path);
    act([&] { return mapRows(w, "Grip 1", "GR User A Press=Take Still"); });
    // The answer No is queued for the question that reopening with an unsaved edit asks.
    // Afterwards the stack is empty and the row shows no mapping, so the unsaved edit is gone.
    w.prompts->buttons << QMessageBox::No;
    w.window.openFileExternally(path);
    QCOMPARE(w.window.undoStack()->count(), 0);
    QVERIFY(!w.window.undoAction()->isEnabled());
    QCOMPARE(w.shown("Grip 1", "GR User A Press"), QString("Key not mapped"));

    act([&] { return mapRows(w, "Grip 1", "GR User A Press=Take Still"); });
    w.prompts->buttons << QMessageBox::No;
    // Starting a new file from a template also empties both the stack and the pending changes.
    QVERIFY(w.newFrom("Tano/Brisola", "6.4.x"));
    QCOMPARE(w.window.undoStack()->count(), 0);
    QVERIFY(w.window.changes().isEmpty());
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
