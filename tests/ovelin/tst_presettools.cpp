/*
 * Tests the preset tools on a preset built from the 6.4.x default template, with two rows altered
 * and one unknown row appended. Opening it puts a count of flagged rows in the status bar, and the
 * check dialog lists them. Saving for firmware 5.1.x writes a new file that opens with no pending
 * changes and leaves the source file byte for byte unchanged. initTestCase writes a 4.0.x default
 * template into a temporary directory and makes that directory current for the whole run;
 * cleanupTestCase restores the previous one.
 */
#include "tests/ovelin/WindowFixture.h"
#include "tests/support/StatusBar.h"

#include "presets/PresetTools.h"

#include "tests/support/TestSupport.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

// Reads the firmware's Default.sql from the source tree and rewrites, for each key in replaced,
// the whole one-line VALUES('key', ...); statement to carry the given value, then appends extra.
// For example, {"GUIDE_GRID_COLOR", "12"} turns VALUES('GUIDE_GRID_COLOR', <anything>); into
// VALUES('GUIDE_GRID_COLOR', 12);. An unreadable file yields an empty string.
QString guideSql(const QString &firmware, const QMap<QString, QString> &replaced = {}, const QString &extra = {})
{
    QFile file(TestSupport::sourceDir() + QStringLiteral("/ovelin/data/templates/%1/Default.sql").arg(firmware));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString sql = QString::fromUtf8(file.readAll());
    for (auto it = replaced.begin(); it != replaced.end(); ++it)
        sql.replace(QRegularExpression(QStringLiteral("VALUES\\('%1', [^\\n]*\\);").arg(it.key())),
            QStringLiteral("VALUES('%1', %2);").arg(it.key(), it.value()));
    return sql + extra;
}

} // namespace

class TestPresetTools : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { QDir::setCurrent(m_previous); }
    void checkAndSaveForFirmware();

private:
    // Holds the templates and the test's presets, and is the working directory while the tests
    // run.
    QTemporaryDir m_dir;
    // Working directory before initTestCase, restored by cleanupTestCase.
    QString m_previous;
};

void TestPresetTools::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The default template that completes older presets, where the program finds it.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("templates/4.0.x")));
    QVERIFY(
        TestSupport::buildPreset(guideSql(QStringLiteral("4.0.x")), m_dir.filePath("templates/4.0.x/Default.preset")));
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestPresetTools::checkAndSaveForFirmware()
{
    const QString path = m_dir.filePath(QStringLiteral("scope.preset"));
    // GUIDE_GRID_COLOR 12 lies outside the accepted 0 to 8, and NOTE is a row neither editor
    // knows: these are the two rows the status bar counts. Mode -2 on frame 1 is kept to check
    // that it is carried over.
    QVERIFY(TestSupport::buildPreset(
        guideSql(QStringLiteral("6.4.x"), {{"GUIDE_GRID_COLOR", "12"}, {"GUIDE_FRAME_1_MODE", "-2"}},
            QStringLiteral("INSERT INTO parameters VALUES('NOTE', 1);\n")),
        path));
    PanelTest::WindowFixture w;
    w.window.openFileExternally(path);
    QCOMPARE(w.window.fileName(), path);
    // Opening raised no prompt of any kind.
    QCOMPARE(w.prompts->kinds(), QStringList());
    QCOMPARE(TestSupport::statusBarText(&w.window),
        QStringLiteral("2 row(s) of this preset will be ignored or rejected by the camera: File > Check Preset... "
                       "lists them."));

    PresetTools *tools = w.window.presetTools();
    tools->checkAction()->trigger();
    QVERIFY(tools->checkDialog()->isVisible());
    QCOMPARE(tools->checkList()->toPlainText(),
        QStringLiteral("info: NOTE: neither editor knows this row\n"
                       "problem: GUIDE_GRID_COLOR: value \"12\" is not one of 0, 1, 2, 3, 4, 5, 6, 7, 8"));

    const QString target = m_dir.filePath(QStringLiteral("scope-5.1.x.preset"));
    // Bytes of the source preset, compared at the end to show that saving for another firmware
    // leaves it untouched.
    QByteArray before;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        before = file.readAll();
    }
    // Replaces the interactive firmware choice: it picks 5.1.x when offered and otherwise returns
    // an empty string.
    tools->setFirmwareChooser([](const QStringList &firmwares) {
        return firmwares.contains(QLatin1String("5.1.x")) ? QStringLiteral("5.1.x") : QString();
    });
    // Scripted answers, used in order: the save dialog returns target, and the following question
    // is answered Open.
    w.prompts->fileNames << target;
    w.prompts->buttons << QMessageBox::Open;
    tools->saveForFirmwareAction()->trigger();
    QCOMPARE(w.prompts->asked.last().text,
        QStringLiteral("scope-5.1.x.preset is saved for guides 5.1.x: 37 row(s) carried over, 2 not. Open it?"));
    // The result opens clean, encrypted as version 9 is, with the user mode carried.
    QCOMPARE(w.window.fileName(), target);
    QCOMPARE(w.window.presetVersion(), 9);
    QVERIFY(!w.window.unsavedChanges());
    QCOMPARE(TestSupport::statusBarText(&w.window), QString());
    // The user mode -2 on frame 1 survives in the stored rows of the new file.
    QCOMPARE(TestSupport::storedRows(target).value(QStringLiteral("GUIDE_FRAME_1_MODE")), QStringLiteral("-2"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(w.prompts->unexpected, QStringList());
}

QTEST_MAIN(TestPresetTools)
#include "tst_presettools.moc"
