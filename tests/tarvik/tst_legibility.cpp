/*
 * Checks that the key-mapping editor stays readable under its own style sheets. It shows each
 * window, dialog, popup and menu, then either hands it to the Legibility helpers or measures its
 * pixels directly. One main window serves every test: initTestCase builds it once from a new
 * document, and it stays shown. show() turns a name into one of its windows, fills that window
 * with sample content and waits until it is exposed. fileRowDialog() both finds and prepares the
 * row whose file field and Browse button several tests measure.
 */
#include "common/app/QtUtil.h"
#include "tests/support/Legibility.h"
#include "tests/tarvik/WindowFixture.h"

#include <QFileDialog>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTreeView>

using namespace WindowFixture;

// Everything the key-mapping editor shows, read from its pixels under its own style
// sheets: texts at a contrast of at least 4.5:1 and a visible highlight in lists.
class TestLegibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windows_data();
    void windows();
    void popups_data();
    void popups();
    void actionListFits();
    void dialogsHoldTheirWidgets_data();
    void dialogsHoldTheirWidgets();
    void browseButtonLinesUpWithItsField();
    void focusIsVisible_data();
    void focusIsVisible();
    void menus();
    void fileDialog_data();
    void fileDialog();

private:
    QWidget *show(const QString &name);
    MappingDialog *fileRowDialog(UIGroup **row = nullptr);

    // Created once in initTestCase and shared by every test. Resetting it in cleanupTestCase
    // destroys the window before the working directory is switched back.
    std::unique_ptr<Window> m_window;
    QTemporaryDir m_dir;
    // Working directory at start, restored by cleanupTestCase once the window is gone.
    QString m_previous;
};

void TestLegibility::initTestCase()
{
    // Set on the application before the window exists, so every widget it later creates, dialogs
    // and popups included, is drawn under these sheets.
    qApp->setStyleSheet(QtUtil::generateStyleSheet({":/stylesheets/base-mac", ":/stylesheets/mac"}));
    QVERIFY(m_dir.isValid());
    m_previous = QDir::currentPath();
    // The window is built and run with the program directory as the current directory;
    // cleanupTestCase switches back to the saved one.
    QVERIFY(QDir::setCurrent(programDirectory()));
    m_window = std::make_unique<Window>();
    m_window->window.show();
    // A new document gives the window its tabs, panels and mapping dialogs, which show() and the
    // later tests reach through it.
    QVERIFY(m_window->newFrom("DUROMA", "6.4.x"));
}

void TestLegibility::cleanupTestCase()
{
    m_window.reset();
    QDir::setCurrent(m_previous);
}

// The dialog of the first panel whose row takes a file name, with that row showing it.
MappingDialog *TestLegibility::fileRowDialog(UIGroup **row)
{
    // Searches modules, then their dialogs, then their rows, and stops at the first row whose
    // actions list holds "Apply Look". The order is fixed, so each call finds the same row. A test
    // may therefore call this again after show() to get the row of the dialog already shown. If no
    // row offers that action, it returns nullptr and changes nothing.
    for (BaseModule *module : m_window->window.modules()) {
        for (MappingDialog *dialog : module->mappingDialogs()) {
            for (UIGroup *group : dialog->uiGroups()) {
                const int look = group->actionsCombo()->findText("Apply Look");
                if (look < 0)
                    continue;
                // Choosing the file action and filling the name makes the row show its file field
                // and Browse button, which the layout and alignment tests measure.
                group->actionsCombo()->setCurrentIndex(look);
                group->fileEdit()->setText("Day_Exterior");
                if (row)
                    *row = group;
                return dialog;
            }
        }
    }
    return nullptr;
}

QWidget *TestLegibility::show(const QString &name)
{
    MainWindow &w = m_window->window;
    QWidget *shown = nullptr;
    // A name not listed here leaves shown null, and null is returned without showing anything.
    if (name == "main window") {
        shown = &w;
    } else if (name == "new file dialog") {
        shown = w.newFileDialog();
    } else if (name == "open file dialog") {
        // A file name is set first so the dialog is measured with text in its field.
        w.openFileDialog()->setFileName("A-Camera Day 1.preset");
        shown = w.openFileDialog();
    } else if (name == "mapping dialog") {
        shown = fileRowDialog();
    } else if (name == "message box") {
        QMessageBox *box = w.messageBox();
        box->setIcon(QMessageBox::Warning);
        box->setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // Only the first 400 characters of the instructions are used, so the box shows a long
        // multi-line text of bounded length.
        box->setText(w.instructions().left(400));
        shown = box;
    }
    if (shown) {
        shown->show();
        // A window that is never exposed is reported as null, which the caller's QVERIFY then
        // fails on.
        if (!QTest::qWaitForWindowExposed(shown))
            return nullptr;
    }
    return shown;
}

void TestLegibility::windows_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"main window", "new file dialog", "open file dialog", "mapping dialog", "message box"})
        QTest::newRow(name) << QString(name);
}

void TestLegibility::windows()
{
    QFETCH(QString, name);
    QWidget *window = show(name);
    QVERIFY(window);
    const QStringList problems = Legibility::illegibleTexts(window);
    // The main window stays up for the other tests. Every other window is hidden before the check,
    // because a failing QVERIFY2 returns at once and would leave it open.
    if (window != &m_window->window)
        window->hide();
    QVERIFY2(problems.isEmpty(), Legibility::summary(problems));
}

void TestLegibility::popups_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("box");
    QTest::newRow("new file: camera") << "new file dialog" << 0;
    QTest::newRow("new file: version") << "new file dialog" << 1;
    QTest::newRow("new file: template") << "new file dialog" << 2;
    QTest::newRow("open file: camera") << "open file dialog" << 0;
    QTest::newRow("mapping row: actions") << "mapping dialog" << 0;
}

void TestLegibility::popups()
{
    QFETCH(QString, window);
    QFETCH(int, box);
    MainWindow &w = m_window->window;
    QComboBox *combo = nullptr;
    QWidget *shown = show(window);
    QVERIFY(shown);
    // The box column indexes this list: 0 for camera, 1 for version, 2 for template.
    if (window == "new file dialog")
        combo = QList<QComboBox *> {w.newFileDialog()->cameraCombo(), w.newFileDialog()->versionCombo(),
            w.newFileDialog()->templateCombo()}
                    .at(box);
    else if (window == "open file dialog")
        combo = w.openFileDialog()->cameraCombo();
    else {
        UIGroup *row = nullptr;
        // show() already prepared the row. Calling again returns that same row, so its combo
        // belongs to the dialog now on screen.
        fileRowDialog(&row);
        combo = row->actionsCombo();
    }
    const QStringList problems = Legibility::popupProblems(combo);
    shown->hide();
    QVERIFY2(problems.isEmpty(), Legibility::summary(problems));
}

// About 300 actions: twenty rows at a time, each as wide as it needs.
void TestLegibility::actionListFits()
{
    QWidget *dialog = show("mapping dialog");
    QVERIFY(dialog);
    UIGroup *row = nullptr;
    fileRowDialog(&row);
    ComboBox *combo = row->actionsCombo();
    // Makes sure the list is long enough for the twenty-row limit to matter.
    QVERIFY(combo->count() > 200);
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    // Height of the first item, taken for all items. For example, a 400 px viewport with 20 px
    // items gives rows = 20.
    const int rowHeight = view->visualRect(combo->model()->index(0, 0)).height();
    QVERIFY(rowHeight > 0);
    const int rows = view->viewport()->height() / rowHeight;
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = std::max(widest, view->fontMetrics().horizontalAdvance(combo->itemText(i)));
    const int width = view->viewport()->width();
    combo->hidePopup();
    dialog->hide();
    QCOMPARE(rows, 20);
    // For example, a widest text of 250 px needs a viewport of at least 254 px.
    QVERIFY2(width >= widest + 4, qPrintable(QStringLiteral("%1 px for %2 px of text").arg(width).arg(widest)));
}

void TestLegibility::dialogsHoldTheirWidgets_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"new file dialog", "open file dialog", "mapping dialog"})
        QTest::newRow(name) << QString(name);
}

// Under the style sheets every widget of a dialog lies wholly inside it.
void TestLegibility::dialogsHoldTheirWidgets()
{
    QFETCH(QString, name);
    QWidget *dialog = show(name);
    QVERIFY(dialog);
    QStringList cut;
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        // Hidden widgets, widgets living in another top-level window and nested dialogs are
        // skipped, as none of them is drawn inside this dialog's frame.
        if (!w->isVisible() || w->window() != dialog || qobject_cast<QDialog *>(w))
            continue;
        // Each widget's rectangle in dialog coordinates. For example, a 10 px wide widget at x 395
        // in a 400 px dialog reaches x 404 and is reported.
        const QRect r(w->mapTo(dialog, QPoint(0, 0)), w->size());
        if (!dialog->rect().contains(r))
            cut << QStringLiteral("%1 at %2,%3 %4x%5")
                       .arg(QLatin1String(w->metaObject()->className()))
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }
    const QSize size = dialog->size();
    // The layout's minimum size must fit as well, which catches a dialog sized smaller than its
    // content even where no visible widget sticks out.
    if (!QRect(QPoint(), size).contains(QRect(QPoint(), dialog->layout()->minimumSize())))
        cut << QStringLiteral("the layout needs %1x%2")
                   .arg(dialog->layout()->minimumSize().width())
                   .arg(dialog->layout()->minimumSize().height());
    dialog->hide();
    QVERIFY2(
        cut.isEmpty(), qPrintable(QStringLiteral("%1x%2: ").arg(size.width()).arg(size.height()) + cut.join(", ")));
}

// The drawn Browse button is centred on its name field, not above it.
void TestLegibility::browseButtonLinesUpWithItsField()
{
    UIGroup *row = nullptr;
    QWidget *dialog = show("mapping dialog");
    QVERIFY(dialog);
    fileRowDialog(&row);
    // Lets the row lay itself out again after fileRowDialog changed its action, before the dialog
    // is grabbed.
    QApplication::processEvents();
    QPushButton *browse = row->browseButton();
    QVERIFY(browse->isVisible());
    const QImage image = dialog->grab().toImage();
    const QPoint origin = browse->mapTo(dialog, QPoint(0, 0));
    const int x = origin.x() + browse->width() / 2;
    // Colour taken as background, sampled two pixels under the button on its centre column.
    const QRgb background = image.pixel(x, origin.y() + browse->height() + 2);
    int top = -1;
    int bottom = -1;
    // Along the centre column, the first and last pixels that differ from the background give the
    // top and bottom of the button as drawn, which can be smaller than the widget itself.
    for (int y = origin.y(); y < origin.y() + browse->height(); ++y) {
        if (image.pixel(x, y) == background)
            continue;
        if (top < 0)
            top = y;
        bottom = y;
    }
    const QRect field(row->fileEdit()->mapTo(dialog, QPoint(0, 0)), row->fileEdit()->size());
    dialog->hide();
    QVERIFY(top >= 0);
    // Compares sums rather than halves to stay in integers. Each sum is twice a centre, so a
    // difference of up to 2 lets the centres be 1 px apart. For example, a button drawn over
    // 10..29 (sum 39) against a field over 8..32 (sum 40) passes.
    QVERIFY2(qAbs((top + bottom) - (field.top() + field.bottom())) <= 2,
        qPrintable(
            QStringLiteral("button %1-%2, field %3-%4").arg(top).arg(bottom).arg(field.top()).arg(field.bottom())));
}

void TestLegibility::focusIsVisible_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("key region") << "region";
    QTest::newRow("face button") << "delete";
}

// Tabbing onto a key region or a face button changes how it looks.
void TestLegibility::focusIsVisible()
{
    QFETCH(QString, button);
    MainWindow &w = m_window->window;
    w.activateWindow();
    // The panel of the current tab. The cast gives null, and the test stops, if that tab holds
    // another kind of module.
    auto *panel = qobject_cast<ModulePanel *>(w.modules().at(w.tabWidget()->currentIndex()));
    QVERIFY(panel);
    const PanelForm::Group &group = panel->form().groups.at(0);
    QPushButton *target = button == "region" ? group.region : group.deleteButton;
    QVERIFY(target->isVisible());
    // Focus is cleared and events are processed so that the first grab shows the unfocused look.
    target->clearFocus();
    QApplication::processEvents();
    const QImage before = target->grab().toImage();
    target->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QVERIFY(target->hasFocus());
    const QImage after = target->grab().toImage();
    int differing = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            differing += before.pixel(x, y) != after.pixel(x, y);
    // Requires at least as many changed pixels as width plus height. For example, an 80x24 button
    // needs 104, so a change of only a few pixels does not count as visible.
    QVERIFY2(differing >= before.width() + before.height(), qPrintable(QString::number(differing)));
}

void TestLegibility::menus()
{
    const QStringList problems = Legibility::menuBarProblems(m_window->window.menuBar());
    QVERIFY2(problems.isEmpty(), Legibility::summary(problems));
}

void TestLegibility::fileDialog_data()
{
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<bool>("renaming");
    QTest::newRow("list") << int(QFileDialog::List) << false;
    QTest::newRow("details") << int(QFileDialog::Detail) << false;
    QTest::newRow("details, new folder being named") << int(QFileDialog::Detail) << true;
}

void TestLegibility::fileDialog()
{
    QFETCH(int, viewMode);
    QFETCH(bool, renaming);
    // Each data row gets its own folder with two subfolders, two preset files and one other file,
    // so the dialog lists folders, matching files and a file the preset filter hides.
    QTemporaryDir folder;
    for (const char *sub : {"Cards", "Looks"})
        QVERIFY(QDir(folder.path()).mkdir(sub));
    for (const char *file : {"A-Camera Day 1.preset", "B-Camera Night.preset", "notes.txt"}) {
        QFile f(folder.filePath(file));
        // Opening for writing creates the empty file; it is closed when f leaves scope.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog(&m_window->window, "Open", folder.path(), "Presets (*.preset);;All Files (*)");
    // The view mode travels as an int because that is the column's type; the helper receives the
    // dialog itself and decides whether to start naming a new folder.
    dialog.setViewMode(QFileDialog::ViewMode(viewMode));
    const QStringList problems
        = Legibility::fileDialogProblems(dialog, renaming, folder.filePath("A-Camera Day 1.preset"));
    QVERIFY2(problems.isEmpty(), Legibility::summary(problems));
}

QTEST_MAIN(TestLegibility)
#include "tst_legibility.moc"
