/*
 * Tests the main window's preset tools against preset files built in a temporary directory. It
 * covers the status note shown after opening a preset with rows the camera ignores, the Check
 * Preset dialog and its Copy button, that findings are read from the window's open factory data,
 * and saving a copy for another firmware. Each test builds its files with build() and opens them
 * in a Window fixture whose prompts object queues answers for dialogs and records what was asked.
 * The tests then compare status text, prompt kinds, dialog texts and stored rows.
 */
#include "tests/support/StatusBar.h"
#include "tests/tarvik/WindowFixture.h"

#include "presets/PresetTools.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace WindowFixture;

class TestPresetTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { QDir::setCurrent(m_previous); }
    void openSaysWhatTheCameraIgnores();
    void checkListsEveryFinding();
    void checkReadsTheWindowsFactory();
    void saveForFirmwareKeepsTheDocument();

private:
    // Writes a preset with the given rows into m_dir; see the definition below.
    QString build(const QString &name, const QStringList &rows);

    QTemporaryDir m_dir;
    QString m_previous;
};

void TestPresetTools::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Kept so cleanupTestCase can return to it once the run from the program directory ends.
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(programDirectory()));
}

// Builds the preset SQL for a Tano/Brisola camera from the quoted row pairs and writes it under
// m_dir. It returns the file's path, or an empty string if building failed, so a later fileName()
// comparison against the path fails.
QString TestPresetTools::build(const QString &name, const QStringList &rows)
{
    const QString path = m_dir.filePath(name);
    return TestSupport::buildPreset(presetSql(10, QStringLiteral("TARVIK_CAMERA_TANO_BRISOLA"), rows), path)
        ? path
        : QString();
}

void TestPresetTools::openSaysWhatTheCameraIgnores()
{
    const QString clean = build(QStringLiteral("clean.preset"), {"'KEY_MAPPING_65793', 6"});
    // The odd file repeats the clean file's row and adds two more, 'KEY_MAPPING_999' and 'NOTE';
    // those two are the "2 row(s)" in the expected note.
    const QString odd
        = build(QStringLiteral("odd.preset"), {"'KEY_MAPPING_65793', 6", "'KEY_MAPPING_999', 6", "'NOTE', 1"});
    Window w;
    w.window.openFileExternally(odd);
    QCOMPARE(w.window.fileName(), odd);
    // Said without a box: nothing was asked.
    QCOMPARE(w.prompts->kinds(), QStringList());
    const QString note = QStringLiteral(
        "2 row(s) of this preset will be ignored or rejected by the camera: File > Check Preset... lists them.");
    QCOMPARE(TestSupport::statusBarText(&w.window), note);
    // The pointer passing over a menu entry leaves it there.
    QStatusTipEvent tip {QString()};
    // An empty status tip is what a menu entry sends when the pointer leaves it; the note must
    // survive it rather than be blanked.
    QCoreApplication::sendEvent(&w.window, &tip);
    QCOMPARE(TestSupport::statusBarText(&w.window), note);
    // Opening a preset with no odd rows clears the note left by the previous file.
    w.window.openFileExternally(clean);
    QCOMPARE(w.window.fileName(), clean);
    QCOMPARE(TestSupport::statusBarText(&w.window), QString());
}

void TestPresetTools::checkListsEveryFinding()
{
    // Two findings are expected: the look name "Day/1" holds a slash, which is a problem, and the
    // NOTE row is known to neither editor, which is info. They are listed problem first.
    const QString path = build(QStringLiteral("checked.preset"), {"'KEY_MAPPING_65793', '65:Day/1'", "'NOTE', 1"});
    Window w;
    w.window.openFileExternally(path);
    QVERIFY(w.window.presetTools()->checkAction()->isEnabled());
    w.window.presetTools()->checkAction()->trigger();
    QDialog *dialog = w.window.presetTools()->checkDialog();
    QVERIFY(dialog && dialog->isVisible());
    const QString lines = QStringLiteral(
        "problem: KEY_MAPPING_65793 (GR User A Press, Apply Look): the look name \"Day/1\" holds \"/\", which a "
        "file name on the camera cannot hold\n"
        "info: NOTE: neither editor knows this row");
    QCOMPARE(w.window.presetTools()->checkList()->toPlainText(), lines);
    QVERIFY(w.window.presetTools()->checkList()->isReadOnly());
    // The Copy button is found by its accessible name, so its visible text or icon may change
    // without breaking the test.
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->accessibleName() == QLatin1String("Copy"))
            button->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), lines);
    // Neither the check nor the copy raises a prompt.
    QCOMPARE(w.prompts->kinds(), QStringList());
}

// The check after every open asks the factory data the window has open instead of
// building a second copy; a shadowing table tells whose data answered.
void TestPresetTools::checkReadsTheWindowsFactory()
{
    const QString path = build(QStringLiteral("lent.preset"), {"'KEY_MAPPING_65793', '65:Day/1'"});
    Window w;
    w.window.openFileExternally(path);
    QVERIFY(w.window.factory());
    // In SQLite an unqualified name resolves to the temp schema before main, so this table hides
    // main.key_events from later queries on the same connection. Each event name gets the prefix
    // "Lent ", so "GR User A Press" reads "Lent GR User A Press" only if the findings were
    // produced on the window's own factory connection.
    QVERIFY(w.window.factory()->executeQuery(QStringLiteral("CREATE TEMP TABLE key_events AS SELECT key_code, "
                                                            "'Lent ' || key_event AS key_event FROM main.key_events")));
    QStringList lines;
    for (const SemanticCheck::Finding &finding : w.window.presetTools()->findings())
        lines << finding.line();
    QCOMPARE(lines,
        QStringList {"problem: KEY_MAPPING_65793 (Lent GR User A Press, Apply Look): the look name \"Day/1\" holds "
                     "\"/\", which a file name on the camera cannot hold"});
}

void TestPresetTools::saveForFirmwareKeepsTheDocument()
{
    // Three rows go in. 65793 and 65794 carry over, and 66049 maps to "Run Script", which 4.0.x
    // lacks; that gives "2 row(s) carried over, 1 not".
    const QString path = build(QStringLiteral("day.preset"),
        {"'KEY_MAPPING_65793', '15:4098'", "'KEY_MAPPING_66049', '146:Start'", "'KEY_MAPPING_65794', 6"});
    const QString target = m_dir.filePath(QStringLiteral("day-4.0.x.preset"));
    const QByteArray before = TestSupport::readFile(path);
    Window w;
    w.window.openFileExternally(path);
    QStringList offered;
    // Replaces the firmware dialog. It records the list offered and always picks 4.0.x.
    w.window.presetTools()->setFirmwareChooser([&offered](const QStringList &firmwares) {
        offered = firmwares;
        return QStringLiteral("4.0.x");
    });
    // Queued answers, taken in order: the save dialog returns target, and the message box after
    // saving returns Close, so the new file is not opened.
    w.prompts->fileNames << target;
    w.prompts->buttons << QMessageBox::Close;
    w.window.presetTools()->saveForFirmwareAction()->trigger();
    // 4.0.x must head the offered list, which holds nine firmwares in all.
    QCOMPARE(offered.first(), QStringLiteral("4.0.x"));
    QCOMPARE(offered.size(), 9);
    QCOMPARE(w.prompts->kinds(), QStringList({"save", "message"}));
    QCOMPARE(w.prompts->asked.first().fileName, target);
    QCOMPARE(w.prompts->asked.last().text,
        QStringLiteral("day-4.0.x.preset is saved for Tano/Brisola 4.0.x: 2 row(s) carried over, 1 not. Open it?"));
    QCOMPARE(w.prompts->asked.last().informativeText,
        QStringLiteral("Not carried over:\nKEY_MAPPING_66049 (GR User A Release, Run Script): Tano/Brisola 4.0.x "
                       "has no action \"Run Script\""));
    // The document stays; the new file holds the dialog by name, as 4.0.x stores it.
    QCOMPARE(w.window.fileName(), path);
    // The source file is byte-for-byte unchanged.
    QCOMPARE(TestSupport::readFile(path), before);
    const QMap<QString, QString> rows {{"KEY_MAPPING_65793", "'15:System Settings'"}, {"KEY_MAPPING_65794", "6"}};
    QCOMPARE(storedRows(target), rows);

    // Opened on request: it shows with nothing pending and nothing to report.
    w.prompts->fileNames << target;
    w.prompts->buttons << QMessageBox::Open;
    // The second save answers Open, so the window switches to the new file. It reports preset
    // version 5, with no unsaved changes and an empty status bar.
    w.window.presetTools()->saveForFirmwareAction()->trigger();
    QCOMPARE(w.window.fileName(), target);
    QCOMPARE(w.window.presetVersion(), 5);
    QVERIFY(!w.window.unsavedChanges());
    QCOMPARE(TestSupport::statusBarText(&w.window), QString());
    QCOMPARE(w.prompts->unexpected, QStringList());
}

QTEST_MAIN(TestPresetTools)
#include "tst_presettools.moc"
