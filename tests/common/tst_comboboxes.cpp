/*
 * Tests the two combo box classes: the text colours they set for focus and enabled state, the
 * exception for a box named colorCombo, matching the current item by data, the pressed signal on a
 * click, and filtering the list by typing. Focus changes are made by sending QFocusEvents straight
 * to the widget, so most cases need no shown window. Colours are read from the Text role of the
 * widget's palette and compared with three fixed expected colours.
 */
#include "common/app/ComboBox.h"
#include "common/app/CustomComboBox.h"

#include <QAbstractItemView>
#include <QListView>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Only the Active group is read here; paletteCoversAllGroups checks the others.
QColor textColor(const QWidget &w)
{
    return w.palette().color(QPalette::Active, QPalette::Text);
}

// The event goes straight to the widget, so it need not be shown or hold real keyboard focus.
void focus(QWidget &w, QEvent::Type type)
{
    QFocusEvent e(type, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&w, &e);
}

// Expected Text colours: near-white while focused, black when idle, and dark grey when disabled.
const QColor focusedText(0xF0, 0xF0, 0xF0);
const QColor idleText(0x00, 0x00, 0x00);
const QColor disabledText(0x40, 0x40, 0x40);
} // namespace

class TestComboBoxes : public QObject {
    Q_OBJECT

private slots:
    void focusAndEnabledColours_data();
    void focusAndEnabledColours();
    void colorComboKeepsPaletteOnFocus();
    void paletteCoversAllGroups();
    void setCurrentData_data();
    void setCurrentData();
    void clickOpensListAndEmitsPressed();
    void typingFiltersTheList_data();
    void typingFiltersTheList();
};

void TestComboBoxes::focusAndEnabledColours_data()
{
    QTest::addColumn<bool>("custom");
    QTest::newRow("ComboBox") << false;
    QTest::newRow("CustomComboBox") << true;
}

// The order matters. Disabling while focused must show the disabled colour, and enabling again
// must give the idle colour, not the focused one, even though no FocusOut was sent.
void TestComboBoxes::focusAndEnabledColours()
{
    QFETCH(bool, custom);
    QScopedPointer<QComboBox> box(
        custom ? static_cast<QComboBox *>(new CustomComboBox("GUIDE_X")) : static_cast<QComboBox *>(new ComboBox));
    focus(*box, QEvent::FocusIn);
    QCOMPARE(textColor(*box), focusedText);
    focus(*box, QEvent::FocusOut);
    QCOMPARE(textColor(*box), idleText);

    focus(*box, QEvent::FocusIn);
    box->setEnabled(false);
    QCOMPARE(textColor(*box), disabledText);
    box->setEnabled(true); // enabling wins over focus
    QCOMPARE(textColor(*box), idleText);
}

void TestComboBoxes::colorComboKeepsPaletteOnFocus()
{
    // A box named colorCombo keeps its own Text colour through focus in and out, but disabling it
    // still applies the disabled colour.
    CustomComboBox box;
    box.setObjectName("colorCombo");
    QPalette own = box.palette();
    own.setColor(QPalette::Text, Qt::red);
    box.setPalette(own);
    focus(box, QEvent::FocusIn);
    QCOMPARE(textColor(box), QColor(Qt::red));
    focus(box, QEvent::FocusOut);
    QCOMPARE(textColor(box), QColor(Qt::red));
    box.setEnabled(false);
    QCOMPARE(textColor(box), disabledText);
}

void TestComboBoxes::paletteCoversAllGroups()
{
    // The focused colour must be set in all three colour groups, so that it also holds while the
    // window is inactive.
    ComboBox box;
    focus(box, QEvent::FocusIn);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(box.palette().color(g, QPalette::Text), focusedText);
}

void TestComboBoxes::setCurrentData_data()
{
    // The items carry the data 3, 0, 7 and -1 at indices 0 to 3, and the current index starts at
    // 3. The value is read as a number: "abc" gives 0 and so index 1, and "99" matches no item, so
    // index 0 is chosen rather than keeping 3.
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("data");
    QTest::newRow("exact match") << "7" << 2 << 7;
    QTest::newRow("no match selects first") << "99" << 0 << 3;
    QTest::newRow("not a number looks for 0") << "abc" << 1 << 0;
    QTest::newRow("negative") << "-1" << 3 << -1;
}

void TestComboBoxes::setCurrentData()
{
    QFETCH(QString, value);
    QFETCH(int, index);
    QFETCH(int, data);
    CustomComboBox box("GUIDE_FRAME_1_MODE");
    QCOMPARE(box.name(), QString("GUIDE_FRAME_1_MODE"));
    box.addItem("three", 3);
    box.addItem("zero", 0);
    box.addItem("seven", 7);
    box.addItem("minus", -1);
    box.setCurrentIndex(3);
    box.setCurrentData(value);
    QCOMPARE(box.currentIndex(), index);
    QCOMPARE(box.currentData(), data);

    // A box built without a name has an empty name, and with no items its currentData is 0.
    CustomComboBox empty;
    QVERIFY(empty.name().isEmpty());
    QCOMPARE(empty.currentData(), 0);
}

void TestComboBoxes::clickOpensListAndEmitsPressed()
{
    // A single left click must emit pressed once; the popup may open after the click returns, so
    // its visibility is polled.
    ComboBox box;
    box.addItems({"a", "b"});
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QSignalSpy pressed(&box, &ComboBox::pressed);
    QTest::mouseClick(&box, Qt::LeftButton);
    QCOMPARE(pressed.count(), 1);
    QTRY_VERIFY(box.view()->isVisible());
    box.hidePopup();
}

void TestComboBoxes::typingFiltersTheList_data()
{
    // Rows: the typed text; the keys then pressed in the open list, where the last key closes it;
    // the rows left visible before that last key; and the final current index, which starts at 3.
    // "desq" matches only rows 2 and 4 (Desqueeze), so Return picks row 2 and Down then Return
    // picks row 4. "desqx" matches nothing until Backspace. Escape, or Return with no row shown,
    // keeps row 3.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys"); // pressed in the open list after typing
    QTest::addColumn<QList<int>>("shownRows");
    QTest::addColumn<int>("picked");

    const int enter = Qt::Key_Return;
    QTest::newRow("any part of a name") << "desq" << QList<int> {enter} << QList<int> {2, 4} << 2;
    QTest::newRow("case ignored, arrows skip the rest")
        << "DESQ" << QList<int> {Qt::Key_Down, enter} << QList<int> {2, 4} << 4;
    QTest::newRow("backspace widens") << "desqx" << QList<int> {Qt::Key_Backspace, Qt::Key_Down, enter}
                                      << QList<int> {2, 4} << 4;
    QTest::newRow("escape keeps the current item") << "record" << QList<int> {Qt::Key_Escape} << QList<int> {1} << 3;
    QTest::newRow("nothing matches") << "xyz" << QList<int> {enter} << QList<int> {} << 3;
}

// Typing into the closed box opens the list with the items that contain the text;
// only a pick changes the current item, and the items keep their order.
void TestComboBoxes::typingFiltersTheList()
{
    // The items end with two names that contain "Desqueeze", at rows 2 and 4.
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, shownRows);
    QFETCH(int, picked);

    const QStringList items = {"Key not mapped", "Record Start", "Show Dialog: Anamorphic Desqueeze",
        "Show Dialog: System Status", "Toggle Anamorphic Desqueeze"};
    ComboBox box;
    box.setTypeToFilter(true);
    box.addItems(items);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.setCurrentIndex(3);
    QSignalSpy changed(&box, &QComboBox::currentIndexChanged);
    const auto *list = qobject_cast<QListView *>(box.view());
    QVERIFY(list);

    // Only the first character goes to the closed box and opens the list; the rest are typed into
    // the open view.
    QTest::keyClick(&box, typed.at(0).toLatin1());
    QTRY_VERIFY(list->isVisible());
    QTest::keyClicks(box.view(), typed.mid(1));
    // Every key but the last is pressed while the list is still open, so the visible rows and the
    // unchanged index can be checked before anything is picked.
    for (const int key : keys.sliced(0, keys.size() - 1))
        QTest::keyClick(box.view(), Qt::Key(key));
    QList<int> shown;
    for (int row = 0; row < items.size(); ++row)
        if (!list->isRowHidden(row))
            shown.append(row);
    QCOMPARE(shown, shownRows);
    QCOMPARE(changed.count(), 0);
    // After the last key the list must close, the filter text must be empty, and every row must be
    // visible again with its text and order unchanged.
    QTest::keyClick(box.view(), Qt::Key(keys.last()));
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(box.currentIndex(), picked);
    QCOMPARE(box.filterText(), QString());
    for (int row = 0; row < items.size(); ++row) {
        QCOMPARE(box.itemText(row), items.at(row));
        QVERIFY(!list->isRowHidden(row));
    }
}

QTEST_MAIN(TestComboBoxes)
#include "tst_comboboxes.moc"
