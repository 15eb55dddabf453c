/*
 * Exercises one UIGroup row over the test factory's actions, placed in a grid as a mapping dialog
 * places it. init builds a fresh factory, actions model, host widget and row for the event "GR
 * User A Press" with key code 65793, then hands the row its data model, connections and scripted
 * prompts in that order. The tests drive the row through its actions combo, check box, file edit
 * and browse button, and read back the encoded action, validity, change tracking and label text.
 * ScriptedPrompts answers each file dialog from a queue and records it, and cleanup fails any test
 * that met a prompt it did not script.
 */
#include "common/app/ComboBox.h"
#include "tarvik/modules/UIGroup.h"

#include "tests/support/ScriptedPrompts.h"
#include "tests/tarvik/ModuleFixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace ModuleFixture;

// One row placed in a grid, as a mapping dialog places it, over the test factory's actions.
class TestUIGroup : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void construction();
    void chosenActionShowsFileWidgets_data();
    void chosenActionShowsFileWidgets();
    void checkBoxAlone();
    void action_data();
    void action();
    void validity_data();
    void validity();
    void changesAndPreviousValues();
    void trySetData_data();
    void trySetData();
    void browse_data();
    void browse();
    void browseCancelled();
    void extensionStripped_data();
    void extensionStripped();
    void actionLabel_data();
    void actionLabel();
    void rowsDoNotJump();
    void typedSearchPicksAnAction();

private:
    void choose(const QString &itemText);

    // Test factory database; m_actions is the actions model built from it that fills the row's
    // combo.
    std::unique_ptr<Database> m_factory;
    std::unique_ptr<QStandardItemModel> m_actions;
    // Parent of the grid layout the row places its widgets in; shown only by tests that check
    // visibility or layout.
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<UIGroup> m_row;
    // Replaced in each init so no queued answer or recorded prompt carries over between tests.
    ScriptedPrompts m_prompts;
};

void TestUIGroup::init()
{
    m_factory = makeFactory();
    m_actions = makeActionsModel(*m_factory);
    m_host = std::make_unique<QWidget>();
    auto *layout = new QGridLayout(m_host.get());
    layout->setSpacing(0);
    m_row = std::make_unique<UIGroup>(QStringLiteral("GR User A Press"), QStringLiteral("65793"));
    int row = 0;
    m_row->addToLayout(layout, &row);
    // addToLayout advances the grid row counter it is given; the row takes six grid rows.
    QCOMPARE(row, 6);
    m_row->setDataModel(m_actions.get());
    m_row->setConnections();
    m_prompts = ScriptedPrompts();
    m_row->setPrompts(&m_prompts);
}

void TestUIGroup::cleanup()
{
    // Any prompt the test did not queue an answer for fails the test here, with the prompts
    // listed.
    QVERIFY2(m_prompts.unexpected.isEmpty(), qPrintable(m_prompts.unexpected.join(", ")));
    // The row is released before the host that holds the widgets of its layout.
    m_row.reset();
    m_host.reset();
}

void TestUIGroup::choose(const QString &itemText)
{
    // Selects by item text; a missing text fails with that text, so a renamed action shows up
    // clearly.
    const int index = m_row->actionsCombo()->findText(itemText);
    QVERIFY2(index >= 0, qPrintable(itemText));
    m_row->actionsCombo()->setCurrentIndex(index);
}

void TestUIGroup::construction()
{
    QCOMPARE(m_row->event(), QStringLiteral("GR User A Press"));
    QCOMPARE(m_row->eventLabel()->text(), QStringLiteral("GR User A Press:"));
    QCOMPARE(m_row->keyCode(), QStringLiteral("65793"));
    // The starting browse directory is the Desktop folder under the home directory.
    QCOMPARE(m_row->prevDir(), QDir::homePath() + QStringLiteral("/Desktop"));
    // The event label is four points larger than a default QLabel's font.
    QCOMPARE(m_row->eventLabel()->font().pointSize(), QLabel().font().pointSize() + 4);
    // Before any file action is chosen the label reads "Preset Name:", a capital N unlike the
    // texts the file actions set.
    QCOMPARE(m_row->fileLabel()->text(), QStringLiteral("Preset Name:"));
    QCOMPARE(m_row->browseButton()->text(), QStringLiteral("Browse..."));
    QCOMPARE(m_row->fileLabel()->height(), m_row->fileEdit()->height());
    // The browse button is ten pixels taller than the file edit, while the label matches the
    // edit's height.
    QCOMPARE(m_row->browseButton()->height(), m_row->fileEdit()->height() + 10);
    // Equal minimum and maximum widths give the file label a fixed width.
    QCOMPARE(m_row->fileLabel()->minimumWidth(), m_row->fileLabel()->maximumWidth());
    QCOMPARE(m_row->actionComboIndex(), 0);
    // Index 0 is "Key not mapped", encoded as 65535, and the row starts unticked with no pending
    // change.
    QCOMPARE(m_row->action(), QStringLiteral("65535"));
    QVERIFY(!m_row->isEnabled());
    QVERIFY(!m_row->changesOccurred());
    QVERIFY(m_row->actionLabel()->text().isEmpty());
    // The host is shown first because isVisible is false for every widget of a hidden window.
    m_host->show();
    QVERIFY(!m_row->fileEdit()->isVisible());
    QVERIFY(!m_row->browseButton()->isVisible());
}

void TestUIGroup::chosenActionShowsFileWidgets_data()
{
    QTest::addColumn<QString>("item");
    // The three file actions each set their own label text; plain actions and dialogs leave the
    // file widgets hidden.
    QTest::addColumn<QString>("fileLabel"); // empty: the file widgets stay hidden
    QTest::newRow("look") << "Apply Look"
                          << "Look name:";
    QTest::newRow("preset") << "Apply Preset"
                            << "Preset name:";
    QTest::newRow("script") << "Run Script"
                            << "Script name:";
    QTest::newRow("plain action") << "Record Start/Stop"
                                  << "";
    QTest::newRow("dialog") << "Show Dialog: Audio Control"
                            << "";
}

void TestUIGroup::chosenActionShowsFileWidgets()
{
    QFETCH(QString, item);
    QFETCH(QString, fileLabel);
    m_host->show();
    choose(item);
    // Choosing any action other than index 0 ticks the box and counts the row as enabled.
    QVERIFY(m_row->enabledCheck()->isChecked());
    QVERIFY(m_row->isEnabled());
    QCOMPARE(m_row->fileEdit()->isVisible(), !fileLabel.isEmpty());
    QCOMPARE(m_row->fileLabel()->isVisible(), !fileLabel.isEmpty());
    QCOMPARE(m_row->browseButton()->isVisible(), !fileLabel.isEmpty());
    QCOMPARE(m_row->hasAdditionalInfo(), !fileLabel.isEmpty());
    if (!fileLabel.isEmpty())
        QCOMPARE(m_row->fileLabel()->text(), fileLabel);

    // Going back to "Key not mapped" unticks the row and hides the file widgets again.
    choose(QStringLiteral("Key not mapped"));
    QVERIFY(!m_row->enabledCheck()->isChecked());
    QVERIFY(!m_row->isEnabled());
    QVERIFY(!m_row->fileEdit()->isVisible());
    QVERIFY(!m_row->browseButton()->isVisible());
}

void TestUIGroup::checkBoxAlone()
{
    m_host->show();
    // Ticking the box with "Key not mapped" still chosen leaves isEnabled false, so it follows the
    // chosen action and not the box alone.
    QTest::mouseClick(m_row->enabledCheck(), Qt::LeftButton);
    QVERIFY(m_row->enabledCheck()->isChecked());
    QVERIFY(!m_row->isEnabled());
    QCOMPARE(m_row->actionComboIndex(), 0);

    // Unticking selects "Key not mapped" without the item-change handling: the file
    // widgets keep their visibility, the text goes.
    choose(QStringLiteral("Apply Look"));
    m_row->fileEdit()->setText(QStringLiteral("Look_01"));
    // Unticking by mouse clears the file text and moves the combo to index 0, but the widgets and
    // label from Apply Look stay.
    QTest::mouseClick(m_row->enabledCheck(), Qt::LeftButton);
    QVERIFY(!m_row->enabledCheck()->isChecked());
    QCOMPARE(m_row->actionComboIndex(), 0);
    QVERIFY(m_row->fileEdit()->text().isEmpty());
    QVERIFY(m_row->fileEdit()->isVisible());
    QCOMPARE(m_row->fileLabel()->text(), QStringLiteral("Look name:"));
}

void TestUIGroup::action_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<QString>("expected");
    // Plain ids are used as they stand; a file action gives "<id>:<trimmed name>", or only the id
    // when the name is empty or blank; a dialog gives "<id>:<dialog name>". For example Apply
    // Preset with " P1 " gives "69:P1".
    QTest::newRow("not mapped") << "Key not mapped"
                                << ""
                                << "65535";
    QTest::newRow("plain") << "Record Start/Stop"
                           << ""
                           << "6";
    QTest::newRow("plain ignores a file text") << "Record Start/Stop"
                                               << "stale"
                                               << "6";
    QTest::newRow("look") << "Apply Look"
                          << "Look_01"
                          << "65:Look_01";
    QTest::newRow("preset trimmed") << "Apply Preset"
                                    << " P1 "
                                    << "69:P1";
    QTest::newRow("preset without name") << "Apply Preset"
                                         << ""
                                         << "69";
    QTest::newRow("preset blank name") << "Apply Preset"
                                       << "   "
                                       << "69";
    QTest::newRow("script") << "Run Script"
                            << "s.sh"
                            << "146:s.sh";
    QTest::newRow("dialog") << "Show Dialog: Audio Control"
                            << ""
                            << "15:Audio Control";
}

void TestUIGroup::action()
{
    QFETCH(QString, item);
    QFETCH(QString, fileText);
    QFETCH(QString, expected);
    choose(item);
    m_row->fileEdit()->setText(fileText);
    QCOMPARE(m_row->action(), expected);
    // additionalInfo returns the edit's text untrimmed, " P1 " for the trimmed-preset row, and the
    // stale text even for a plain action.
    QCOMPARE(m_row->additionalInfo(), fileText);
}

void TestUIGroup::validity_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("valid");
    // A ticked file action needs a non-blank name; an unticked row, a plain action and a ticked
    // "Key not mapped" are valid with no name.
    QTest::newRow("look with name") << "Apply Look"
                                    << "L" << true << true;
    QTest::newRow("look without name") << "Apply Look"
                                       << "" << true << false;
    QTest::newRow("script with blank name") << "Run Script"
                                            << "  " << true << false;
    QTest::newRow("preset unticked") << "Apply Preset"
                                     << "" << false << true;
    QTest::newRow("plain without name") << "Record Start/Stop"
                                        << "" << true << true;
    QTest::newRow("not mapped ticked") << "Key not mapped"
                                       << "" << true << true;
}

void TestUIGroup::validity()
{
    QFETCH(QString, item);
    QFETCH(QString, fileText);
    QFETCH(bool, ticked);
    QFETCH(bool, valid);
    choose(item);
    m_row->fileEdit()->setText(fileText);
    // The box is set after choosing, since choosing a file action ticks it; this lets the unticked
    // preset row be checked.
    m_row->enabledCheck()->setChecked(ticked);
    QCOMPARE(m_row->isValid(), valid);
}

void TestUIGroup::changesAndPreviousValues()
{
    choose(QStringLiteral("Apply Look"));
    // Choosing an action is a change until setPreviousValues makes the current state the baseline.
    QVERIFY(m_row->changesOccurred());
    m_row->fileEdit()->setText(QStringLiteral(" Look_01 "));
    m_row->setPreviousValues();
    QVERIFY(!m_row->changesOccurred());
    // Only a change of the trimmed text counts.
    m_row->fileEdit()->setText(QStringLiteral("Look_01"));
    QVERIFY(!m_row->changesOccurred());
    m_row->fileEdit()->setText(QStringLiteral("Look_02"));
    QVERIFY(m_row->changesOccurred());

    choose(QStringLiteral("Record Start/Stop"));
    // resetValues returns to the baseline: Apply Look, ticked, and the text stored trimmed as
    // "Look_01", not " Look_01 ".
    m_row->resetValues();
    QCOMPARE(m_row->actionsCombo()->currentText(), QStringLiteral("Apply Look"));
    QCOMPARE(m_row->fileEdit()->text(), QStringLiteral("Look_01"));
    QVERIFY(m_row->enabledCheck()->isChecked());
    QVERIFY(!m_row->changesOccurred());

    // clearValues goes to "Key not mapped", unticked and empty, which differs from the baseline
    // and so counts as a change.
    m_row->clearValues();
    QCOMPARE(m_row->actionComboIndex(), 0);
    QVERIFY(!m_row->enabledCheck()->isChecked());
    QVERIFY(m_row->fileEdit()->text().isEmpty());
    QVERIFY(m_row->changesOccurred());

    choose(QStringLiteral("Apply Preset"));
    m_row->fileEdit()->setText(QStringLiteral("P"));
    // resetData also clears to index 0 and empty text but leaves no pending change, so it resets
    // the baseline as well.
    m_row->resetData();
    QCOMPARE(m_row->actionComboIndex(), 0);
    QVERIFY(m_row->fileEdit()->text().isEmpty());
    QVERIFY(!m_row->changesOccurred());

    // setCopyData sets the combo index and file text together; with Run Script and "S" the action
    // is "146:S", and it counts as a change.
    m_row->setCopyData(m_row->actionsCombo()->findText(QStringLiteral("Run Script")), QStringLiteral("S"));
    QCOMPARE(m_row->action(), QStringLiteral("146:S"));
    QVERIFY(m_row->changesOccurred());
}

void TestUIGroup::trySetData_data()
{
    QTest::addColumn<QString>("eventName");
    QTest::addColumn<QString>("actionId");
    QTest::addColumn<QString>("additional");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("taken");
    // Current combo text after the call; empty means no item is current, which happens when a
    // dialog name or id is not found.
    QTest::addColumn<QString>("item"); // current item afterwards
    QTest::addColumn<bool>("ticked");
    // Event names must match exactly, including case, or the call is refused and the row is left
    // as it was.
    QTest::newRow("other event") << "GR User A Release"
                                 << "6"
                                 << ""
                                 << "" << false << "Key not mapped" << false;
    QTest::newRow("event differs in case") << "gr user a press"
                                           << "6"
                                           << ""
                                           << "" << false << "Key not mapped" << false;
    QTest::newRow("plain") << "GR User A Press"
                           << "6"
                           << ""
                           << "" << true << "Record Start/Stop" << true;
    QTest::newRow("file") << "GR User A Press"
                          << "65"
                          << "Look_01"
                          << "" << true << "Apply Look" << true;
    QTest::newRow("dialog by name") << "GR User A Press"
                                    << "15"
                                    << ""
                                    << "Look Setup" << true << "Show Dialog: Look Setup" << true;
    // The dialog name is matched with case, so "look setup" finds no item yet the call is still
    // taken and ticks the row.
    QTest::newRow("dialog name differs in case") << "GR User A Press"
                                                 << "15"
                                                 << ""
                                                 << "look setup" << true << "" << true;
    // The model holds this id as an integer; the text form must still find it.
    QTest::newRow("not mapped") << "GR User A Press"
                                << "65535"
                                << ""
                                << "" << true << "Key not mapped" << false;
    // An unknown id is taken and ticks the row with no current item.
    QTest::newRow("unknown id") << "GR User A Press"
                                << "999"
                                << ""
                                << "" << true << "" << true;
}

void TestUIGroup::trySetData()
{
    QFETCH(QString, eventName);
    QFETCH(QString, actionId);
    QFETCH(QString, additional);
    QFETCH(QString, dialog);
    QFETCH(bool, taken);
    QFETCH(QString, item);
    QFETCH(bool, ticked);
    // Start from a mapped row so that "not mapped" has something to undo.
    if (actionId == QLatin1String("65535"))
        choose(QStringLiteral("Record Start/Stop"));
    else
        m_row->fileEdit()->setText(QStringLiteral("before"));
    // Text kept so a refused call can be shown to leave the file edit untouched.
    const QString textBefore = m_row->fileEdit()->text();

    QCOMPARE(m_row->trySetData(eventName, actionId, additional, dialog), taken);
    // A refused call leaves the row unticked, since those rows start at index 0 with only file
    // text set.
    QCOMPARE(m_row->enabledCheck()->isChecked(), taken ? ticked : false);
    if (!taken) {
        QCOMPARE(m_row->actionComboIndex(), 0);
        QCOMPARE(m_row->fileEdit()->text(), textBefore);
        return;
    }
    QCOMPARE(m_row->actionsCombo()->currentText(), item);
    // The combo index is negative exactly when the expected item is empty.
    QCOMPARE(m_row->actionComboIndex() < 0, item.isEmpty());
    // A taken call replaces the file text, even with an empty one, so "before" does not survive.
    QCOMPARE(m_row->fileEdit()->text(), additional);
    // Data set this way becomes the baseline, so the row reports no change afterwards.
    QVERIFY(!m_row->changesOccurred());
}

void TestUIGroup::browse_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("shown");
    QTest::newRow("look") << "Apply Look"
                          << "Looks (*.look)"
                          << "/a/b/Look_01.look"
                          << "Look_01";
    QTest::newRow("preset") << "Apply Preset"
                            << "Presets (*.preset)"
                            << "/x/My Preset.preset"
                            << "My Preset";
    QTest::newRow("script") << "Run Script"
                            << "Scripts (*.script)"
                            << "/s/run.v2.script"
                            << "run.v2";
}

void TestUIGroup::browse()
{
    QFETCH(QString, item);
    QFETCH(QString, filter);
    QFETCH(QString, file);
    QFETCH(QString, shown);
    m_host->show();
    choose(item);
    // The browse dialog starts in prevDir, which the recorded prompt keeps in its text field.
    m_row->setPrevDir(QStringLiteral("/start/here"));
    // The spy is attached before the click so the one fileSelected emission, with the full path,
    // is caught.
    QSignalSpy selected(m_row.get(), &UIGroup::fileSelected);
    m_prompts.fileNames << file;
    QTest::mouseClick(m_row->browseButton(), Qt::LeftButton);

    QCOMPARE(m_prompts.kinds(), QStringList {QStringLiteral("open")});
    QCOMPARE(m_prompts.asked.at(0).title, QStringLiteral("Select File"));
    QCOMPARE(m_prompts.asked.at(0).text, QStringLiteral("/start/here"));
    QCOMPARE(m_prompts.asked.at(0).filter, filter);
    QCOMPARE(m_row->fileEdit()->text(), shown);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), file);
}

void TestUIGroup::browseCancelled()
{
    m_host->show();
    choose(QStringLiteral("Apply Look"));
    m_row->fileEdit()->setText(QStringLiteral("Kept"));
    QSignalSpy selected(m_row.get(), &UIGroup::fileSelected);
    // An empty file name is the cancel answer: one prompt, the old text kept, and no fileSelected.
    m_prompts.fileNames << QString();
    QTest::mouseClick(m_row->browseButton(), Qt::LeftButton);
    QCOMPARE(m_prompts.asked.size(), 1);
    QCOMPARE(m_row->fileEdit()->text(), QStringLiteral("Kept"));
    QCOMPARE(selected.count(), 0);
}

void TestUIGroup::extensionStripped_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("look") << "Apply Look"
                          << "Look_01.look"
                          << "Look_01";
    QTest::newRow("preset") << "Apply Preset"
                            << "P.preset"
                            << "P";
    // Only one trailing extension of the chosen action is removed, and only with matching case, so
    // "a.script.script" becomes "a.script".
    QTest::newRow("script") << "Run Script"
                            << "a.script.script"
                            << "a.script";
    // Another action's extension, upper case, an extension inside the name, or a non-file action
    // leave the text as typed.
    QTest::newRow("other action's extension") << "Apply Preset"
                                              << "L.look"
                                              << "L.look";
    QTest::newRow("case-sensitive") << "Apply Look"
                                    << "L.LOOK"
                                    << "L.LOOK";
    QTest::newRow("extension inside") << "Apply Look"
                                      << "a.look.b"
                                      << "a.look.b";
    QTest::newRow("not a file action") << "Record Start/Stop"
                                       << "x.look"
                                       << "x.look";
}

void TestUIGroup::extensionStripped()
{
    QFETCH(QString, item);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    choose(item);
    m_row->fileEdit()->setText(typed);
    m_row->updateLookAndPresetName();
    QCOMPARE(m_row->fileEdit()->text(), shown);
}

void TestUIGroup::actionLabel_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("fileText");
    QTest::addColumn<bool>("first");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("toolTip");
    // The first label shows the action alone, a second one gets a "/ " prefix, and a file action
    // adds ": <name>"; the tool tip always has the full text without the prefix.
    QTest::newRow("first plain") << "Record Start/Stop"
                                 << "" << true << 529 << "Record Start/Stop"
                                 << "Record Start/Stop";
    QTest::newRow("second plain") << "Record Start/Stop"
                                  << "" << false << 264 << "/ Record Start/Stop"
                                  << "Record Start/Stop";
    QTest::newRow("file") << "Apply Look"
                          << "Look_01" << true << 529 << "Apply Look: Look_01"
                          << "Apply Look: Look_01";
    QTest::newRow("second file") << "Apply Preset"
                                 << "P" << false << 176 << "/ Apply Preset: P"
                                 << "Apply Preset: P";
    QTest::newRow("narrow") << "Toggle Magnify With A Rather Long Name"
                            << "" << false << 60 << "/ Toggle Magnify With A Rather Long Name"
                            << "Toggle Magnify With A Rather Long Name";
}

void TestUIGroup::actionLabel()
{
    QFETCH(QString, item);
    QFETCH(QString, fileText);
    QFETCH(bool, first);
    QFETCH(int, width);
    QFETCH(QString, full);
    QFETCH(QString, toolTip);
    choose(item);
    m_row->fileEdit()->setText(fileText);
    m_row->setActionLabel(first, width);
    QLabel *label = m_row->actionLabel();
    QCOMPARE(label->toolTip(), toolTip);
    const QFontMetrics metrics(label->font());
    // The label text never exceeds the given width in this font.
    QVERIFY(metrics.horizontalAdvance(label->text()) <= width);
    if (metrics.horizontalAdvance(full) <= width) {
        QCOMPARE(label->text(), full);
    } else {
        // When the full text is too wide, the label ends with the ellipsis character and the rest
        // is a leading part of the full text.
        QVERIFY2(label->text().endsWith(QChar(0x2026)), qPrintable(label->text()));
        QVERIFY(full.startsWith(label->text().chopped(1)));
    }
}

void TestUIGroup::rowsDoNotJump()
{
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    const QSize before = m_host->sizeHint();
    const QPoint comboAt = m_row->actionsCombo()->pos();
    choose(QStringLiteral("Apply Look"));
    // activate recomputes the layout now, so the size hint reflects the file widgets that choosing
    // Apply Look shows.
    m_host->layout()->activate();
    QCOMPARE(m_host->sizeHint(), before);
    // Neither the size hint nor the combo's place may move when the file widgets appear or go
    // away.
    QCOMPARE(m_row->actionsCombo()->pos(), comboAt);
    choose(QStringLiteral("Key not mapped"));
    m_host->layout()->activate();
    QCOMPARE(m_host->sizeHint(), before);
}

// Part of a name finds the action; the mapping changes only when it is picked.
void TestUIGroup::typedSearchPicksAnAction()
{
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    ComboBox *combo = m_row->actionsCombo();
    // Typing into the closed combo opens its popup, which may appear later, so the check polls.
    QTest::keyClick(combo, 'a');
    QTRY_VERIFY(combo->view()->isVisible());
    QTest::keyClicks(combo->view(), QStringLiteral("udio con"));
    // Narrowing the list by typing does not change the mapping; it stays 65535 until Return picks
    // the item.
    QCOMPARE(m_row->action(), QStringLiteral("65535"));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QTRY_VERIFY(!combo->view()->isVisible());
    // After Return the popup closes and the row holds the Audio Control dialog as "15:Audio
    // Control", counted as a change.
    QCOMPARE(m_row->action(), QStringLiteral("15:Audio Control"));
    QVERIFY(m_row->changesOccurred());
}

QTEST_MAIN(TestUIGroup)
#include "tst_uigroup.moc"
