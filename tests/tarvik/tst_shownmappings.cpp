// The readers of the document's mappings other than the panels (the All Mappings
// tab and the mapping sheet) read the key-mapping model: they build no panel, and
// they read what a built panel shows.
#include "tarvik/app/KeyMappingModel.h"
#include "tarvik/app/MappingList.h"
#include "tarvik/app/MappingOverview.h"
#include "tarvik/app/MappingSheet.h"
#include "tarvik/app/ShownMappings.h"
#include "tests/tarvik/WindowFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

using namespace WindowFixture;

// Each data row builds its own Window, so a panel built by one row is never seen by another;
// presets and the sheet go into m_dir.
class TestShownMappings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { QDir::setCurrent(m_previous); }
    void readersBuildNoPanel_data();
    void readersBuildNoPanel();
    void sameAsTheBuiltPanels_data();
    void sameAsTheBuiltPanels();

private:
    // QTemporaryDir removes this directory, with every preset and sheet written into it, when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    QString m_previous;
};

namespace {

const QString duroma = QStringLiteral("TARVIK_CAMERA_DUROMA");
const QString tano = QStringLiteral("TARVIK_CAMERA_TANO_BRISOLA");

// The All Mappings tab is taken to be the last tab; with no tab widget or no tabs, or a last tab
// of another class, the result is null.
MappingOverview *overviewOf(Window &w)
{
    QTabWidget *tabs = w.window.tabWidget();
    return tabs ? qobject_cast<MappingOverview *>(tabs->widget(tabs->count() - 1)) : nullptr;
}

// Titles of the module tabs whose panel exists, indexing moduleTabs and builtModule alike; an
// empty list shows no reader built a panel.
QStringList builtTabs(const MainWindow &window)
{
    QStringList built;
    for (int i = 0; i < window.moduleTabs().size(); ++i)
        if (window.builtModule(i))
            built << window.moduleTabs().at(i).title;
    return built;
}

// Every row as the built panels show it: "title|group|event|item|file|ticked".
QStringList panelRows(const MainWindow &window)
{
    QStringList rows;
    // Group g is the dialog's index in its module, paired with the group index of the model's
    // panel so both lists line up row for row; the file column is trimmed as in modelRows.
    for (BaseModule *module : window.modules()) {
        const QList<MappingDialog *> &dialogs = module->mappingDialogs();
        for (int g = 0; g < dialogs.size(); ++g)
            for (const UIGroup *row : dialogs.at(g)->uiGroups())
                rows << QStringList {module->title(), QString::number(g), row->event(), row->shownAction(),
                    row->hasAdditionalInfo() ? row->additionalInfo().trimmed() : QString(),
                    row->isEnabled() ? "ticked" : ""}
                            .join('|');
    }
    return rows;
}

QStringList modelRows(const MainWindow &window)
{
    QStringList rows;
    // Same six-field strings from ShownMappings::of, so comparing the two lists checks the order
    // of panels, groups and rows as well as their content.
    for (const ShownMappings::Panel &panel : ShownMappings::of(window))
        for (int g = 0; g < panel.groups.size(); ++g)
            for (const ShownMappings::Row &row : panel.groups.at(g))
                rows << QStringList {panel.title, QString::number(g), row.event, row.action,
                    row.takesFile ? row.file.trimmed() : QString(), row.mapped ? "ticked" : ""}
                            .join('|');
    return rows;
}

// A mapping for most key events of the factory: no row, "not mapped", plain
// actions, actions with a file and dialogs in the form the data set stores them.
QStringList mappedRows(Database *factory)
{
    // Ids are sorted by action name: the Show Dialog id, the ids of the three actions that take a
    // file, and every other id.
    QStringList actions;
    QString showDialog;
    QStringList fileActions;
    factory->executeQuery(QStringLiteral("SELECT id, key_action FROM key_actions ORDER BY id"));
    for (int r = 0; r < factory->rowCount(); ++r) {
        const QString name = factory->itemAt(r, 1);
        if (name == QLatin1String("Show Dialog"))
            showDialog = factory->itemAt(r, 0);
        else if (name == QLatin1String("Apply Look") || name == QLatin1String("Apply Preset")
            || name == QLatin1String("Run Script"))
            fileActions << factory->itemAt(r, 0);
        else
            actions << factory->itemAt(r, 0);
    }
    factory->executeQuery(QStringLiteral("SELECT * FROM dialogs"));
    QStringList dialogs;
    for (int r = 0; r < factory->rowCount(); ++r)
        dialogs << factory->itemAt(r, 0).replace('\'', "''");
    factory->executeQuery(QStringLiteral("SELECT key_code FROM key_events ORDER BY key_code"));
    QStringList codes;
    for (int r = 0; r < factory->rowCount(); ++r)
        codes << factory->itemAt(r, 0);

    // Each entry is a "name, value" pair for presetSql: the focus setting first, then one per key
    // code except every sixth.
    QStringList rows {"'GR_FOCUS_ENABLED', 0"};
    for (int i = 0; i < codes.size(); ++i) {
        const QString name = QStringLiteral("'KEY_MAPPING_%1', ").arg(codes.at(i));
        // Key code i picks its kind by i % 6: 0 leaves the key out, 1 stores 65535, 2 a plain id,
        // 3 a file action with Look_<i>, 4 Show Dialog with a dialog name, 5 a padded file name.
        // For example i = 9 gives case 3 with fileActions.at(9 % fileActions.size()) and file
        // Look_9.
        switch (i % 6) {
        case 0:
            break;
        case 1:
            rows << name + "65535";
            break;
        case 2:
            rows << name + actions.at(i % actions.size());
            break;
        case 3:
            rows << name + QStringLiteral("'%1:Look_%2'").arg(fileActions.at(i % fileActions.size())).arg(i);
            break;
        case 4:
            rows << name + QStringLiteral("'%1:%2'").arg(showDialog, dialogs.at(i % dialogs.size()));
            break;
        default:
            // The file " spaced " has spaces on both sides, so both readers must trim it for the
            // rows to match.
            rows << name + QStringLiteral("'%1: spaced '").arg(fileActions.first());
        }
    }
    return rows;
}

} // namespace

void TestShownMappings::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_previous = QDir::currentPath();
    // The working directory stays at the program directory for every row until cleanupTestCase
    // restores it.
    QVERIFY(QDir::setCurrent(programDirectory()));
}

void TestShownMappings::readersBuildNoPanel_data()
{
    QTest::addColumn<QString>("reader");
    QTest::newRow("All Mappings shown") << "overview";
    QTest::newRow("All Mappings filtered") << "filter";
    QTest::newRow("sheet exported") << "sheet";
}

void TestShownMappings::readersBuildNoPanel()
{
    QFETCH(QString, reader);
    const QString path = m_dir.filePath(reader + ".preset");
    // A version 16 preset with two mapped keys: one to id 65 with file Look_01, the other to id 2.
    QVERIFY(TestSupport::buildPreset(
        presetSql(16, duroma, {"'KEY_MAPPING_983297', '65:Look_01'", "'KEY_MAPPING_983331', 2"}), path));
    Window w;
    w.window.openFileExternally(path);
    QCOMPARE(w.window.fileName(), path);
    MappingOverview *overview = overviewOf(w);
    QVERIFY(overview);
    if (reader != "sheet") {
        // Shown on the All Mappings tab: no module's page is shown at all.
        w.window.tabWidget()->setCurrentWidget(overview);
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // isBuilt need not hold right after exposure, so the check polls.
        QTRY_VERIFY(overview->isBuilt());
        QVERIFY(overview->view()->model()->rowCount() > 0);
    }
    // Reading the model, whether or not the overview was shown, built no module panel.
    QCOMPARE(builtTabs(w.window), QStringList());

    if (reader == "filter") {
        QTest::keyClicks(overview->filterEdit(), "look_01");
        // Only the Look_01 mapping matches, though the filter was typed in lower case.
        QCOMPARE(overview->view()->model()->rowCount(), 1);
        // Opening the event builds its panel, and only that one.
        overview->view()->setCurrentIndex(overview->view()->model()->index(0, 0));
        QTest::keyClick(overview->view(), Qt::Key_Return);
        QCOMPARE(builtTabs(w.window), QStringList {"Grip 2"});
        MappingDialog *dialog = nullptr;
        UIGroup *row = w.row("Grip 2", "GR User A Press", &dialog);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(row->shownAction(), QString("Apply Look"));
        dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
    } else if (reader == "sheet") {
        w.prompts->fileNames << m_dir.filePath("sheet.pdf");
        w.window.exportSheetAction()->trigger();
        QVERIFY(QFileInfo::exists(m_dir.filePath("sheet.pdf")));
        // Two sheet pages for this preset, and exporting still leaves every panel unbuilt.
        QCOMPARE(w.window.mappingSheet().pages().size(), 2);
        QCOMPARE(builtTabs(w.window), QStringList());
    }
    QVERIFY(w.prompts->unexpected.isEmpty());
}

void TestShownMappings::sameAsTheBuiltPanels_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("version");
    for (int version : {5, 9, 10, 15, 16})
        QTest::addRow("first family, version %d", version) << tano << version;
    QTest::newRow("second family, version 16") << duroma << 16;
}

// Every row of every panel, as built panels show it after the open, after an edit
// of a key two keys share, after its undo and after a Clear.
void TestShownMappings::sameAsTheBuiltPanels()
{
    QFETCH(QString, family);
    QFETCH(int, version);
    const QString empty = m_dir.filePath(QStringLiteral("empty%1.preset").arg(version));
    // The empty preset is opened first; the factory of that window supplies the ids mappedRows
    // writes into the mapped preset of the same family and version.
    QVERIFY(TestSupport::buildPreset(presetSql(version, family), empty));
    Window w;
    w.window.openFileExternally(empty);
    QCOMPARE(w.window.fileName(), empty);
    const QString path = m_dir.filePath(QStringLiteral("mapped%1.preset").arg(version));
    QVERIFY(TestSupport::buildPreset(presetSql(version, family, mappedRows(w.window.factory())), path));
    w.window.openFileExternally(path);
    QCOMPARE(w.window.fileName(), path);

    const QStringList opened = modelRows(w.window);
    QCOMPARE(builtTabs(w.window), QStringList());
    QCOMPARE(opened, panelRows(w.window));
    // At least one ticked row, so the comparison covers mapped rows and not only unmapped ones.
    QVERIFY(!opened.filter("|ticked").isEmpty());

    // The chord of the first monitor's user keys, in the dialogs of both keys.
    const QString monitor = w.window.moduleTabs().at(2).title;
    // Event name of key code 327943 in this file; when it is empty the edit and undo part is
    // skipped.
    const QString chord = w.window.mappings()->event("327943");
    if (!chord.isEmpty()) {
        QVERIFY(w.map(monitor, chord, "Apply Look", "Night"));
        const QStringList edited = modelRows(w.window);
        QCOMPARE(edited, panelRows(w.window));
        // The chord appears in the dialogs of both keys, so every row carrying its event must show
        // Apply Look Night, ticked.
        const QStringList chordRows = edited.filter("|" + chord + "|");
        QVERIFY(!chordRows.isEmpty());
        for (const QString &row : chordRows)
            QVERIFY2(row.endsWith("|Apply Look|Night|ticked"), qPrintable(row));
        w.window.undoAction()->trigger();
        // Undo brings both readers back to the rows read right after the open.
        QCOMPARE(modelRows(w.window), opened);
        QCOMPARE(panelRows(w.window), opened);
    }
    // Yes is queued for the question the delete button asks before clearing the first group of the
    // first tab.
    w.prompts->buttons << QMessageBox::Yes;
    ModulePanel *body = w.panel(w.window.moduleTabs().at(0).title);
    body->form().groups.at(0).deleteButton->click();
    QCOMPARE(modelRows(w.window), panelRows(w.window));
    QVERIFY(w.prompts->unexpected.isEmpty());
}

QTEST_MAIN(TestShownMappings)
#include "tst_shownmappings.moc"
