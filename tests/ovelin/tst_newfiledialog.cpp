/*
 * Checks the new-file dialog against a fixture tree of per-version template directories, built in
 * a temporary directory that is made the current directory for the whole run. Every test
 * constructs a fresh dialog, so the warnings its constructor logs are produced anew each time. The
 * cases cover the version list and its preset numbers, which files count as templates and in what
 * order, when the template row shows, which missing directories are logged, and how the OK and
 * Cancel buttons behave.
 */
#include "common/app/CustomComboBox.h"
#include "ovelin/app/NewFileDialog.h"

#include "tests/support/TestSupport.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The temporary tree and the saved working directory live for the whole test case, not for each
// test function.
class TestNewFileDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startsOnLatestFirmware();
    void versions_data();
    void versions();
    void templateRowFollowsTemplateCount_data();
    void templateRowFollowsTemplateCount();
    void missingDirectoriesAreLogged();
    void presetVersionIsValid_data();
    void presetVersionIsValid();
    void okEmitsWithoutClosing();
    void cancelCloses();

private:
    QTemporaryDir m_dir;
    // Working directory from before initTestCase switched it, restored in cleanupTestCase so the
    // process does not stay inside the temporary directory once it is removed.
    QString m_previous;
    QStringList m_warnings;
};

void TestNewFileDialog::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir root(m_dir.path());
    // 4.0.x: one template; 6.4.x: two templates and a stray file; 6.2.x: names of
    // mixed case; 6.0.x: no template; 5.1.x and the others: no directory.
    const QStringList files = {"templates/4.0.x/Default.preset", "templates/6.4.x/Wide.preset",
        "templates/6.4.x/Default.preset", "templates/6.4.x/notes.txt", "templates/6.4.x/Old.PRESET",
        "templates/6.2.x/Default.preset", "templates/6.2.x/Beta.preset", "templates/6.2.x/alpha.preset"};
    // mkpath creates each file's version directory first; the content "x" plays no part, since the
    // tests compare only names.
    for (const QString &file : files) {
        QVERIFY(root.mkpath(QFileInfo(root.filePath(file)).path()));
        QVERIFY(TestSupport::writeFile(root.filePath(file), "x"));
    }
    QVERIFY(root.mkpath("templates/6.0.x"));
    // Sub.preset here is a directory, so the listing must not take a directory carrying the suffix
    // for a template.
    QVERIFY(root.mkpath("templates/6.3.x/Sub.preset"));
    m_previous = QDir::currentPath();
    // Switched only once the tree is complete; every expectation below depends on the dialog
    // resolving templates/<version> against this directory.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void TestNewFileDialog::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

void TestNewFileDialog::startsOnLatestFirmware()
{
    NewFileDialog dialog;
    int version = -1;
    // Opens on the last of the nine versions, whose preset version is 16, with its alphabetically
    // first template selected.
    QCOMPARE(dialog.currentFirmwareVersion(&version), QString("6.4.x"));
    QCOMPARE(version, 16);
    QCOMPARE(dialog.currentTemplate(), QString("Default"));
    QCOMPARE(dialog.windowTitle(), QString("New File"));
    QCOMPARE(dialog.size(), QSize(320, 130));
    QVERIFY(dialog.isModal());
    QVERIFY(dialog.hasChoice());
}

void TestNewFileDialog::versions_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("presetVersion");
    // Rows in combo order; several firmware versions share a preset version, e.g. 6.1.x through
    // 6.4.x all map to 16.
    const QList<QPair<QString, int>> versions = {{"4.0.x", 5}, {"5.1.x", 9}, {"5.2.x", 10}, {"5.3.x", 10},
        {"6.0.x", 15}, {"6.1.x", 16}, {"6.2.x", 16}, {"6.3.x", 16}, {"6.4.x", 16}};
    for (int row = 0; row < versions.size(); ++row)
        QTest::newRow(qPrintable(versions[row].first)) << row << versions[row].first << versions[row].second;
}

void TestNewFileDialog::versions()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, presetVersion);
    NewFileDialog dialog;
    QCOMPARE(dialog.versionCombo()->count(), 9);
    dialog.versionCombo()->setCurrentIndex(row);
    int version = -1;
    QCOMPARE(dialog.currentFirmwareVersion(&version), text);
    QCOMPARE(version, presetVersion);
    // A null out-pointer is accepted and the version name is still returned.
    QCOMPARE(dialog.currentFirmwareVersion(nullptr), text);
}

void TestNewFileDialog::templateRowFollowsTemplateCount_data()
{
    QTest::addColumn<QStringList>("path"); // versions chosen in turn
    QTest::addColumn<QStringList>("templates");
    QTest::addColumn<bool>("shown");
    const QString both = "Select the camera version and template you'd like to use.";
    // 6.4.x holds Default, Wide, notes.txt and Old.PRESET; only the two with the exact lower-case
    // suffix are listed, sorted.
    QTest::newRow("two templates, other files not listed")
        << QStringList {"6.4.x"} << QStringList {"Default", "Wide"} << true;
    QTest::newRow("one template") << QStringList {"4.0.x"} << QStringList {"Default"} << false;
    // Beta lands between alpha and Default, so the sort ignores case.
    QTest::newRow("in alphabetical order, whatever the case")
        << QStringList {"6.2.x"} << QStringList {"alpha", "Beta", "Default"} << true;
    QTest::newRow("one, then two again") << QStringList {"4.0.x", "6.4.x"} << QStringList {"Default", "Wide"} << true;
    QTest::newRow("empty directory") << QStringList {"6.0.x"} << QStringList {} << false;
    QTest::newRow("a directory named like a template") << QStringList {"6.3.x"} << QStringList {} << false;
    // A version whose directory was never entered keeps the list it had.
    QTest::newRow("missing directory keeps list") << QStringList {"4.0.x", "5.1.x"} << QStringList {"Default"} << false;
    // The dialog opens on 6.4.x, so the list kept on the missing 5.2.x is the one from 6.4.x.
    QTest::newRow("missing directory after two") << QStringList {"5.2.x"} << QStringList {"Default", "Wide"} << true;
}

void TestNewFileDialog::templateRowFollowsTemplateCount()
{
    QFETCH(QStringList, path);
    QFETCH(QStringList, templates);
    QFETCH(bool, shown);
    NewFileDialog dialog;
    // Shown so that isVisible reflects whether the template row is hidden, not merely whether the
    // window is.
    dialog.show();
    for (const QString &version : path) {
        const int row = dialog.versionCombo()->findText(version);
        QVERIFY(row >= 0);
        dialog.versionCombo()->setCurrentIndex(row);
    }
    QStringList listed;
    for (int i = 0; i < dialog.templateCombo()->count(); ++i)
        listed << dialog.templateCombo()->itemText(i);
    QCOMPARE(listed, templates);
    // The template combo and its label show only when there are two or more templates.
    QCOMPARE(dialog.templateCombo()->isVisible(), shown);
    QCOMPARE(dialog.templateLabel()->isVisible(), shown);
    QCOMPARE(dialog.descriptionLabel()->text(),
        shown ? QString("Select the camera version and template you'd like to use.")
              : QString("Select the camera version you'd like to use."));
    // templates.value(0) is an empty string for the empty rows, so an empty list must leave the
    // current template empty.
    QCOMPARE(dialog.currentTemplate(), templates.value(0));
}

void TestNewFileDialog::missingDirectoriesAreLogged()
{
    LogCapture log;
    NewFileDialog dialog;
    QStringList missing;
    // Extracts the bracketed version: "Unable to cd into [5.1.x]. Either..." keeps the text after
    // the first '[' and cuts it at the first ']', giving "5.1.x".
    for (const QString &line : log.messages("WARNING"))
        if (line.contains("Unable to cd into"))
            missing << line.section('[', 1).section(']', 0, 0);
    // 6.0.x (empty) and 6.3.x (holding only a subdirectory) exist, so neither is logged; the order
    // follows the combo.
    QCOMPARE(missing, (QStringList {"5.1.x", "5.2.x", "5.3.x", "6.1.x"}));
    QVERIFY(log.contains(
        "WARNING", "Unable to cd into [5.1.x]. Either the directory does not exist or it is not readable."));
}

void TestNewFileDialog::presetVersionIsValid_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("valid");
    // The valid values are exactly the preset versions listed in versions_data; the invalid ones
    // sit just around them.
    for (int v : {5, 9, 10, 15, 16})
        QTest::addRow("%d", v) << v << true;
    for (int v : {-1, 0, 4, 6, 8, 11, 14, 17})
        QTest::addRow("%d", v) << v << false;
}

void TestNewFileDialog::presetVersionIsValid()
{
    QFETCH(int, version);
    QFETCH(bool, valid);
    NewFileDialog dialog;
    QCOMPARE(dialog.presetVersionIsValid(version), valid);
}

void TestNewFileDialog::okEmitsWithoutClosing()
{
    NewFileDialog dialog;
    QSignalSpy accepted(&dialog, &NewFileDialog::dialogAccepted);
    // With a choice available (hasChoice is true for this tree), showOrAccept shows the dialog and
    // emits nothing yet.
    dialog.showOrAccept();
    QVERIFY(dialog.isVisible());
    QCOMPARE(accepted.count(), 0);
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(accepted.count(), 1);
    QVERIFY(dialog.isVisible());
    // OK neither closes the dialog nor gives it an accepted result; result stays 0,
    // QDialog::Rejected.
    QCOMPARE(dialog.result(), 0);
}

void TestNewFileDialog::cancelCloses()
{
    NewFileDialog dialog;
    QSignalSpy accepted(&dialog, &NewFileDialog::dialogAccepted);
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.showOrAccept();
    dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
    // Cancel takes the normal reject path: hidden, rejected emitted once, dialogAccepted never.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(accepted.count(), 0);
}

QTEST_MAIN(TestNewFileDialog)
#include "tst_newfiledialog.moc"
