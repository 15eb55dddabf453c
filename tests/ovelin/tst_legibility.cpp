/*
 * Opens the guide editor once under the Windows style sheets with a new document, then checks its
 * windows, dialogs, combo-box popups, menus and a save file dialog for legible text. Each test
 * passes a shown widget to the Legibility helpers and fails with their summary when any problem
 * comes back. initTestCase must run first: it changes the working directory, builds the shared
 * WindowFixture, accepts the new-file dialog and picks Yellow in the first guide's colour list.
 * Later tests reuse that window through show(), which prepares a widget and waits until it is
 * exposed so that real pixels are read.
 */
#include "common/app/CustomComboBox.h"
#include "common/app/QtUtil.h"
#include "ovelin/app/FramingPickerDialog.h"
#include "ovelin/app/NewFileDialog.h"
#include "ovelin/app/PreviewExportDialog.h"
#include "ovelin/fdl/FramingExchange.h"
#include "tests/ovelin/WindowFixture.h"
#include "tests/support/Legibility.h"
#include "tests/support/TestSupport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace PanelTest;

// Everything the guide editor shows, read from its pixels under its own style
// sheets: texts at a contrast of at least 4.5:1 and a visible highlight in lists.
class TestLegibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void windows_data();
    void windows();
    void popups();
    void colorListsShowTheirColors();
    void formatListShowsTwentyRows();
    void menus();
    void fileDialog_data();
    void fileDialog();

private:
    QWidget *show(const QString &name);

    // Shared by every test: built in initTestCase and reset in cleanupTestCase, so the open
    // document and the Yellow colour carry from one test to the next.
    std::unique_ptr<WindowFixture> m_window;
    // Working directory before initTestCase changed it, restored in cleanupTestCase.
    QString m_previous;
};

void TestLegibility::initTestCase()
{
    // Set on the application before any widget is built, so the window and every dialog are drawn,
    // and judged, under these sheets.
    qApp->setStyleSheet(QtUtil::generateStyleSheet({":/stylesheets/base-win", ":/stylesheets/win"}));
    m_previous = QDir::currentPath();
    // The rest runs with the binary's ovelin folder as the working directory; the test stops here
    // if it cannot be entered.
    QVERIFY(QDir::setCurrent(TestSupport::binaryDir() + "/ovelin"));
    m_window = std::make_unique<WindowFixture>();
    m_window->window.show();
    m_window->window.tryNewFile();
    QVERIFY(m_window->window.newFileDialog()->isVisible());
    // Ok accepts the dialog's default choices; the panel and guides read below come from the
    // document this creates.
    m_window->window.newFileDialog()->buttonBox()->button(QDialogButtonBox::Ok)->click();
    QVERIFY(m_window->window.isInitialized());
    // The colour the user reported: every name was drawn on it.
    CustomComboBox *color = m_window->guide(0)->colorCombo();
    // findText gives -1 when no item is named Yellow, and setCurrentIndex(-1) clears the selection
    // instead of failing.
    color->setCurrentIndex(color->findText("Yellow"));
}

void TestLegibility::cleanupTestCase()
{
    // The window is destroyed first, while the folder it ran in is still current.
    m_window.reset();
    QDir::setCurrent(m_previous);
}

// Returns the widget for a row name, filled with content and exposed, or nullptr for an unknown
// name or a window that never appears.
QWidget *TestLegibility::show(const QString &name)
{
    MainWindow &w = m_window->window;
    QWidget *shown = nullptr;
    if (name.startsWith("main window")) {
        // The name's last character is the tab index, so "main window, guide 2" selects tab 2; the
        // main window itself is the widget checked.
        w.panel()->findChild<QTabWidget *>()->setCurrentIndex(name.back().digitValue());
        shown = &w;
    } else if (name == "new file dialog") {
        shown = w.newFileDialog();
    } else if (name == "preview export dialog") {
        // Fixed sizes give the dialog the same content on each run.
        w.previewExportDialog()->setSizes(QSize(620, 290), QSize(4096, 2160));
        shown = w.previewExportDialog();
    } else if (name == "framing picker") {
        QStringList notes;
        // A framing document built from the current format and guide rectangles gives the picker
        // real rows to show; the collected notes are not checked.
        const Fdl::Document document = FramingExchange::exportDocument(
            w.panel()->formats().at(w.panel()->currentFormatIndex()), w.panel()->guideRects(), "Test", "Card", &notes);
        w.framingPicker()->setDocument(document, "card.fdl", w.panel()->formats(), w.panel()->currentFormatIndex(),
            w.panel()->sensorCombo()->currentText());
        shown = w.framingPicker();
    } else if (name == "message box") {
        QMessageBox *box = w.messageBox();
        box->setIcon(QMessageBox::Information);
        box->setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        // The instructions, cut to 400 characters, give the box a long body of text to read.
        box->setText(w.instructions().left(400));
        shown = box;
    }
    // An unknown name leaves shown null, so nothing is shown and nullptr is returned.
    if (shown) {
        shown->show();
        // Waiting for exposure means the widget has been laid out and painted before its pixels
        // are grabbed.
        if (!QTest::qWaitForWindowExposed(shown))
            return nullptr;
    }
    return shown;
}

void TestLegibility::windows_data()
{
    QTest::addColumn<QString>("name");
    // Each name must match a branch of show(); the first three differ only in the tab digit.
    for (const char *name : {"main window, guide 0", "main window, guide 1", "main window, guide 2", "new file dialog",
             "preview export dialog", "framing picker", "message box"})
        QTest::newRow(name) << QString(name);
}

void TestLegibility::windows()
{
    QFETCH(QString, name);
    QWidget *window = show(name);
    QVERIFY(window);
    const QStringList problems = Legibility::illegibleTexts(window);
    // Dialogs are hidden before the verdict, because a failing QVERIFY2 returns at once and would
    // leave them open for the next row; the main window stays shown.
    if (window != &m_window->window)
        window->hide();
    QVERIFY2(problems.isEmpty(), Legibility::summary(problems));
}

// Every list of the window and of the new-file dialog, the colour lists on
// Yellow among them.
void TestLegibility::popups()
{
    // Problems from every list are gathered first and judged once, so one run reports all failing
    // combos.
    QStringList problems;
    // Only combos on the first guide tab that are visible and enabled are opened.
    show("main window, guide 0");
    for (QComboBox *combo : m_window->window.findChildren<QComboBox *>())
        if (combo->isVisible() && combo->isEnabled())
            problems << Legibility::popupProblems(combo);
    QWidget *dialog = show("new file dialog");
    // If the dialog never appears the test stops here, before any of its combos is read.
    QVERIFY(dialog);
    for (QComboBox *combo : dialog->findChildren<QComboBox *>())
        if (combo->isVisible() && combo->isEnabled())
            problems << Legibility::popupProblems(combo);
    dialog->hide();
    QVERIFY2(problems.isEmpty(), Legibility::summary(problems));
}

// Every name on its own colour, in the open list and in the closed box with and
// without focus.
void TestLegibility::colorListsShowTheirColors()
{
    show("main window, guide 0");
    QList<QComboBox *> boxes;
    for (QComboBox *combo : m_window->window.findChildren<QComboBox *>("colorCombo"))
        if (combo->isVisible())
            boxes << combo;
    // At least four colour lists are expected on the first tab.
    QVERIFY(boxes.size() >= 4);
    // A row's own colour is the brush stored under BackgroundRole; an item without one yields a
    // default QBrush, whose colour is black.
    const auto ownColor
        = [](QComboBox *combo, int row) { return combo->itemData(row, Qt::BackgroundRole).value<QBrush>().color(); };
    // The most frequent colour of a rectangle of a grab.
    const auto shown = [](const QImage &image, const QRect &rect) {
        // Every pixel of rect is counted, edges included, so rect must lie inside the image.
        QHash<QRgb, int> counts;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                ++counts[image.pixel(x, y)];
        // Starting from 0 is harmless: counts.value(0) is 0 unless that colour was counted, so any
        // counted colour replaces it. A 10x10 rectangle of 90 yellow and 10 black text pixels
        // returns yellow.
        QRgb most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > counts.value(most))
                most = it.key();
        return QColor(most);
    };
    for (QComboBox *combo : boxes) {
        // Names the combo by its parent's class and current text, for the failure messages of the
        // row checks.
        const QString what = QStringLiteral("%1 box on %2")
                                 .arg(combo->parentWidget()->metaObject()->className(), combo->currentText());
        // The closed box is read twice, first without focus and then with it.
        for (bool focused : {false, true}) {
            if (focused)
                combo->setFocus();
            // Lets the focus change repaint the box before it is grabbed.
            QApplication::processEvents();
            const QImage box = combo->grab().toImage();
            // Trimming 4 pixels on three sides and 30 on the right keeps the frame and the
            // right-hand strip out of the count.
            QCOMPARE(shown(box, box.rect().adjusted(4, 4, -30, -4)), ownColor(combo, combo->currentIndex()));
        }
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        // The list is grabbed once after opening; every row is then cut from that single image.
        const QImage list = view->viewport()->grab().toImage();
        for (int row = 0; row < combo->count(); ++row) {
            // Shrunk 3 pixels on each side so the row's edges do not enter the count.
            const QRect rect = view->visualRect(combo->model()->index(row, 0)).adjusted(3, 3, -3, -3);
            QVERIFY2(shown(list, rect) == ownColor(combo, row), qPrintable(what + ", row " + combo->itemText(row)));
            // 4.5:1 is the contrast the class comment requires of every text.
            QVERIFY2(Legibility::textContrast(list, rect) >= 4.5, qPrintable(what + ", row " + combo->itemText(row)));
        }
        combo->hidePopup();
    }
}

// The format list of a sensor with more than 200 formats opens twenty rows high.
void TestLegibility::formatListShowsTwentyRows()
{
    show("main window, guide 0");
    CustomComboBox *sensor = m_window->panel()->sensorCombo();
    CustomComboBox *format = m_window->panel()->formatCombo();
    // Remembered so the original sensor and its formats are back for later tests.
    const int previous = sensor->currentIndex();
    sensor->setCurrentIndex(sensor->findText("Pelvane"));
    // More than 200 formats make the list far longer than twenty rows, so a height of twenty can
    // only come from a cap.
    QVERIFY(format->count() > 200);
    format->showPopup();
    QAbstractItemView *view = format->view();
    // Row height is taken from the first row; rows = viewport height / row height, so a 400-pixel
    // viewport with 20-pixel rows gives 20, and a partial row is dropped by the integer division.
    const int rowHeight = view->visualRect(format->model()->index(0, 0)).height();
    QVERIFY(rowHeight > 0);
    const int rows = view->viewport()->height() / rowHeight;
    // Popup closed and sensor restored before the comparison, since a failing QCOMPARE returns at
    // once.
    format->hidePopup();
    sensor->setCurrentIndex(previous);
    QCOMPARE(rows, 20);
}

void TestLegibility::menus()
{
    const QStringList problems = Legibility::menuBarProblems(m_window->window.menuBar());
    QVERIFY2(problems.isEmpty(), Legibility::summary(problems));
}

void TestLegibility::fileDialog_data()
{
    // Stored as int and cast back to QFileDialog::ViewMode in fileDialog.
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<bool>("renaming");
    QTest::newRow("list") << int(QFileDialog::List) << false;
    QTest::newRow("details") << int(QFileDialog::Detail) << false;
    // Checks the details view while a new folder's name is being edited.
    QTest::newRow("details, new folder being named") << int(QFileDialog::Detail) << true;
}

void TestLegibility::fileDialog()
{
    QFETCH(int, viewMode);
    QFETCH(bool, renaming);
    // Two folders and three empty files so folders and files both appear; QTemporaryDir deletes
    // them all when the test returns.
    QTemporaryDir folder;
    for (const char *sub : {"Frames", "Stills"})
        QVERIFY(QDir(folder.path()).mkdir(sub));
    for (const char *file : {"Scope 4K.preset", "card.fdl", "still.png"}) {
        QFile f(folder.filePath(file));
        // Opening for writing creates the empty file; it is closed when f leaves scope at the end
        // of each pass.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QFileDialog dialog(
        &m_window->window, "Export Framing", folder.path(), "Framing Decision Lists (*.fdl);;All Files (*)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setViewMode(QFileDialog::ViewMode(viewMode));
    // All Files lists every entry, not only the .fdl one.
    dialog.selectNameFilter("All Files (*)");
    const QStringList problems = Legibility::fileDialogProblems(dialog, renaming, folder.filePath("card.fdl"));
    QVERIFY2(problems.isEmpty(), Legibility::summary(problems));
}

QTEST_MAIN(TestLegibility)
#include "tst_legibility.moc"
