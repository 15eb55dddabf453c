/*
 * Qt Test suite for the module base, run on a TestPanel that ModuleFixture builds from a factory
 * database, an actions model and a Receiver. init builds all of these, fresh prompts and a loaded
 * panel for each test, and cleanup fails the test if ScriptedPrompts logged an unexpected prompt.
 * Tests set rows through trySetData or the dialogs' widgets, apply them with updateMappings, and
 * check the Receiver's reports (key code, action, panel title) and the summary label texts. Some
 * tests set the receiver's offer and reapply callbacks so that a change is routed back into
 * panels, as the main window does.
 */
#include "common/app/ComboBox.h"
#include "tarvik/modules/UIGroup.h"

#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"
#include "tests/tarvik/ModuleFixture.h"

#include <QAccessible>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace ModuleFixture;
using Report = Receiver::Report;

namespace {

// The chord row that the linked userA and userD dialogs share; construction checks that it is the
// second dialog's copy event.
const QString chordEvent = QStringLiteral("GR User A+D Press");

// Collects the label texts of a group's summary layout in layout order and skips items that are
// not labels, so "-----" alone means nothing is mapped.
QStringList summaryTexts(QHBoxLayout *layout)
{
    QStringList texts;
    for (int i = 0; i < layout->count(); ++i)
        if (auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget()))
            texts << label->text();
    return texts;
}

// Depth-first through the accessibility tree, as an outside driver would look.
QAccessibleInterface *findByName(QAccessibleInterface *parent, const QString &name)
{
    // A null child ends that branch of the search, and a null root gives null.
    if (!parent)
        return nullptr;
    // The node's own name is checked before its children, so the root itself can be the match.
    if (parent->text(QAccessible::Name) == name)
        return parent;
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface *found = findByName(parent->child(i), name))
            return found;
    return nullptr;
}

} // namespace

// The module base on a throw-away panel of two linked key groups and a rocker group.
class TestBaseModule : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addEvent_data();
    void addEvent();
    void groupsWithoutEvents();
    void construction();
    void clearQuestion_data();
    void clearQuestion();
    void clearWithoutDialog();
    void platformBoxes();
    void browseMovesEveryRowOfThePanel();
    void trySetDataToFirstTaker();
    void changeComesBackOnce();
    void resetAndClearData();
    void accessibleNames();
    void handDriven();

private:
    // Loads and connects the panel as the main window does.
    std::unique_ptr<TestPanel> makePanel(const QString &title = QStringLiteral("Grip 1"));
    // The first index picks the panel's group and the second picks the row within that group's
    // dialog; QList::at asserts the index is in range.
    UIGroup *row(int group, int index) { return m_panel->group(group).dialog->uiGroups().at(index); }
    // Selects the combo entry whose text matches exactly.
    void choose(UIGroup *row, const QString &itemText);

    std::unique_ptr<Database> m_factory;
    std::unique_ptr<QStandardItemModel> m_actions;
    std::unique_ptr<Receiver> m_receiver;
    // Declared after the receiver, so the panel is destroyed first and never outlives the receiver
    // it reports to.
    std::unique_ptr<TestPanel> m_panel;
    // Owned by the test and lent to panels by pointer, so it must outlive every panel made from
    // it.
    ScriptedPrompts m_prompts;
};

void TestBaseModule::init()
{
    m_factory = makeFactory();
    m_actions = makeActionsModel(*m_factory);
    m_receiver = std::make_unique<Receiver>(m_factory.get());
    // A fresh object drops the queued answers and records of the previous test.
    m_prompts = ScriptedPrompts();
    // Built last, because it needs the factory, the actions model, the receiver and the prompts.
    m_panel = makePanel();
}

void TestBaseModule::cleanup()
{
    QVERIFY2(m_prompts.unexpected.isEmpty(), qPrintable(m_prompts.unexpected.join(", ")));
    m_panel.reset();
    m_receiver.reset();
}

std::unique_ptr<TestPanel> TestBaseModule::makePanel(const QString &title)
{
    auto panel = std::make_unique<TestPanel>(QStringLiteral("GR"), title);
    panel->setPrompts(&m_prompts);
    // Starts from an empty panel; loadData then builds the dialogs and rows from the factory's key
    // events.
    panel->clearData();
    panel->loadData(m_factory.get(), m_actions.get(), 16);
    // Once connected, rows whose mapping changes are reported to the receiver, which records them
    // in reports.
    panel->setConnections(m_receiver.get());
    return panel;
}

void TestBaseModule::choose(UIGroup *row, const QString &itemText)
{
    const int index = row->actionsCombo()->findText(itemText);
    // A failed lookup records the failure and returns from choose only, so the calling test keeps
    // running.
    QVERIFY2(index >= 0, qPrintable(itemText));
    row->actionsCombo()->setCurrentIndex(index);
}

void TestBaseModule::addEvent_data()
{
    QTest::addColumn<QString>("keyCode");
    QTest::addColumn<QString>("eventName"); // empty: no row
    // 65834 is the rocker press in the factory data, so it gains a row.
    QTest::newRow("known") << "65834"
                           << "GR Rocker + Press";
    // A number the factory lacks and a text that is no number both end without a row and with a
    // logged error.
    QTest::newRow("not in this data set") << "327943"
                                          << "";
    QTest::newRow("not a number") << "abc"
                                  << "";
    // Bound as a value, crafted text matches nothing and runs nothing.
    QTest::newRow("crafted condition") << "0 OR 1=1"
                                       << "";
    QTest::newRow("crafted statement") << "1; DROP TABLE key_events"
                                       << "";
    QTest::newRow("crafted quote") << "1') OR ('1'='1"
                                   << "";
}

void TestBaseModule::addEvent()
{
    QFETCH(QString, keyCode);
    QFETCH(QString, eventName);
    TestPanel panel(QStringLiteral("GR"), QStringLiteral("Grip 1"));
    // One event is already in the list, so a success shows as an append to a size of 2, not a
    // replacement.
    KeyEventList events {{QStringLiteral("earlier"), QStringLiteral("1")}};
    LogCapture log;
    panel.add(m_factory.get(), &events, keyCode);
    if (eventName.isEmpty()) {
        QCOMPARE(events.size(), 1);
        QVERIFY(!panel.hasKeyCode(keyCode));
        QVERIFY(log.contains(QStringLiteral("ERROR"),
            QStringLiteral("There is no event with key code %1. Not adding event.").arg(keyCode)));
    } else {
        QCOMPARE(events.size(), 2);
        QCOMPARE(events.at(1), KeyEvent(eventName, keyCode));
        QVERIFY(panel.hasKeyCode(keyCode));
        QCOMPARE(panel.keyCodes(), QStringList {keyCode});
        QVERIFY(log.messages(QStringLiteral("ERROR")).isEmpty());
    }
    // A prefix of a known code (6583 of 65834) does not match, so hasKeyCode compares whole codes.
    QVERIFY(!panel.hasKeyCode(QStringLiteral("6583")));
    // The table survived whatever the code said.
    QCOMPARE(ModuleFixture::eventName(*m_factory, QStringLiteral("65793")), QStringLiteral("GR User A Press"));
}

void TestBaseModule::groupsWithoutEvents()
{
    // A data set that knows only the rocker: the user groups get dialogs without rows.
    Database factory(QStringLiteral(":memory:"), true, Database::OpenMode::ReadWriteCreate);
    QVERIFY(factory.executeQueries(QStringLiteral("CREATE TABLE key_events(key_code UNIQUE, key_event);"
                                                  "INSERT INTO key_events VALUES(65834,'GR Rocker + Press');")));
    LogCapture log;
    TestPanel panel(QStringLiteral("GR"), QStringLiteral("Grip 1"));
    panel.setPrompts(&m_prompts);
    panel.loadData(&factory, m_actions.get(), 5);
    panel.setConnections(m_receiver.get());
    // Every group still gets its dialog, even with no rows in it.
    QCOMPARE(panel.mappingDialogs().size(), 3);
    QVERIFY(panel.group(0).dialog->uiGroups().isEmpty());
    QVERIFY(panel.group(1).dialog->uiGroups().isEmpty());
    QCOMPARE(panel.group(2).dialog->uiGroups().size(), 1);
    QCOMPARE(panel.keyCodes(), QStringList {QStringLiteral("65834")});
    // The linked user groups look up their shared copy event, and an empty result is logged rather
    // than fatal.
    QVERIFY(log.contains(QStringLiteral("ERROR"), QStringLiteral("Unable to add copy event. Query returned 0 rows.")));
    // Applying with nothing mapped resets every summary to "-----" and reports nothing.
    panel.updateMappings(false);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(summaryTexts(panel.group(i).layout), QStringList {QStringLiteral("-----")});
    QVERIFY(m_receiver->reports.isEmpty());
}

void TestBaseModule::construction()
{
    QCOMPARE(m_panel->dbPrefix(), QStringLiteral("GR"));
    QCOMPARE(m_panel->title(), QStringLiteral("Grip 1"));
    // The prefix can change after loadData, as the next comparison shows.
    m_panel->setDBPrefix(QStringLiteral("FW"));
    QCOMPARE(m_panel->dbPrefix(), QStringLiteral("FW"));
    QStringList names;
    for (MappingDialog *dialog : m_panel->mappingDialogs())
        names << dialog->objectName();
    QCOMPARE(names, QStringList({"userA", "userD", "rocker"}));
    // Load order: userA press, release and chord, then userD press, release and chord, then the
    // rocker. The chord key 65804 appears twice because both user groups hold it.
    QCOMPARE(m_panel->keyCodes(), QStringList({"65793", "66049", "65804", "65796", "66052", "65804", "65834"}));
    // The dialogs took the prefix and title as they were at loadData.
    QCOMPARE(m_panel->group(0).dialog->moduleTitle(), QStringLiteral("Grip 1"));
    QCOMPARE(m_panel->group(0).dialog->copy(), m_panel->group(1).dialog);
    QCOMPARE(m_panel->group(1).dialog->copyEvents(), QStringList {chordEvent});
}

void TestBaseModule::clearQuestion_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<bool>("mapped");
    // Stored as int so the column holds any QMessageBox::StandardButton value.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");
    const QString userA = QStringLiteral("Are you sure you want to clear the user A key mappings?");
    const QString rocker = QStringLiteral("Are you sure you want to clear the rocker key mappings?");
    QTest::newRow("yes") << 0 << true << int(QMessageBox::Yes) << userA;
    QTest::newRow("no") << 0 << true << int(QMessageBox::No) << userA;
    QTest::newRow("cancel") << 0 << true << int(QMessageBox::Cancel) << userA;
    // Yes on a group with nothing mapped still clears it, but produces no reports.
    QTest::newRow("yes, nothing mapped") << 0 << false << int(QMessageBox::Yes) << userA;
    QTest::newRow("yes, other group") << 2 << true << int(QMessageBox::Yes) << rocker;
}

void TestBaseModule::clearQuestion()
{
    QFETCH(int, group);
    QFETCH(bool, mapped);
    QFETCH(int, answer);
    QFETCH(QString, question);
    // Offers go back into this same panel, and reapply re-runs updateMappings(true), wired as a
    // single panel would be in the window.
    m_receiver->offer = [this](const QString &e, const QString &id, const QString &t, const QString &d) {
        return m_panel->trySetData(e, id, t, d);
    };
    m_receiver->reapply = [this] { m_panel->updateMappings(true); };
    if (mapped) {
        QVERIFY(m_panel->trySetData(QStringLiteral("GR User A Press"), "65", "Look_01", QString()));
        QVERIFY(m_panel->trySetData(QStringLiteral("GR User A Release"), "6", QString(), QString()));
        QVERIFY(m_panel->trySetData(chordEvent, "15", QString(), QStringLiteral("Audio Control")));
        QVERIFY(m_panel->trySetData(QStringLiteral("GR Rocker + Press"), "1", QString(), QString()));
    }
    // Applying with false sets the rows and summaries but sends no reports, as the next check
    // shows.
    m_panel->updateMappings(false);
    QVERIFY(m_receiver->reports.isEmpty());
    const QStringList summaryBefore = summaryTexts(m_panel->group(group).layout);

    // The answer is queued before the click, because the question is asked during the click.
    m_prompts.buttons << answer;
    QTest::mouseClick(m_panel->group(group).deleteButton, Qt::LeftButton);

    QCOMPARE(m_prompts.kinds(), QStringList {QStringLiteral("message")});
    const ScriptedPrompts::Asked &asked = m_prompts.asked.at(0);
    QCOMPARE(asked.title, QStringLiteral("Confirm Delete"));
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.buttons, int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel));

    // Only Yes clears; No and Cancel both leave the group unchanged.
    const bool cleared = answer == QMessageBox::Yes;
    QList<Report> expected;
    if (cleared && mapped) {
        const QString title = QStringLiteral("Grip 1");
        // Clearing userA reports each of its three keys, chord included, with 65535, the action a
        // cleared row reads back as; the rocker has one key.
        if (group == 0)
            expected = {{"65793", "65535", title}, {"66049", "65535", title}, {"65804", "65535", title}};
        else
            expected = {{"65834", "65535", title}};
    }
    // Rows that were already at the default item produce no reports.
    QCOMPARE(m_receiver->reports, expected);
    if (cleared) {
        QCOMPARE(summaryTexts(m_panel->group(group).layout), QStringList {QStringLiteral("-----")});
        for (UIGroup *r : m_panel->group(group).dialog->uiGroups())
            QCOMPARE(r->actionComboIndex(), 0);
    } else {
        QCOMPARE(summaryTexts(m_panel->group(group).layout), summaryBefore);
        // Rows keep the action strings built from the id and text passed to trySetData.
        QCOMPARE(row(0, 0)->action(), QStringLiteral("65:Look_01"));
        QCOMPARE(row(0, 2)->action(), QStringLiteral("15:Audio Control"));
    }
    // The chord follows into the linked group, whichever answer.
    if (group == 0 && mapped)
        QCOMPARE(row(1, 2)->action(), cleared ? QStringLiteral("65535") : QStringLiteral("15:Audio Control"));
}

void TestBaseModule::clearWithoutDialog()
{
    // The click leads to a dialog named ghost, which the panel lacks, so an error is logged and no
    // question is asked.
    QPushButton *ghost = m_panel->addDeleteButton(QStringLiteral("ghost_delete"), QStringLiteral("Clear the ghost"));
    LogCapture log;
    QTest::mouseClick(ghost, Qt::LeftButton);
    QVERIFY(m_prompts.asked.isEmpty());
    QVERIFY(log.contains(QStringLiteral("ERROR"), QStringLiteral("A MappingDialog with name [ghost] was not found.")));
}

// Without scripted prompts the question and the error go to the panel's and the
// dialog's own message boxes.
void TestBaseModule::platformBoxes()
{
    // With no prompts set, the panel falls back to real QMessageBox instances.
    m_panel->setPrompts(nullptr);
    QVERIFY(m_panel->trySetData(QStringLiteral("GR Rocker + Press"), "6", QString(), QString()));
    m_panel->updateMappings(false);
    m_panel->show();

    QString seen;
    // The zero-delay timer fires inside the modal box's own event loop, records title, icon,
    // buttons and text, then clicks the given button. seen is captured by reference, which works
    // because the click does not return until the box is closed.
    auto answer = [&seen](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&seen, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // If no modal box is up when the timer fires, nothing is recorded and the comparison
            // below fails.
            if (!box)
                return;
            seen = QStringList {box->windowTitle(), QString::number(box->icon()),
                QString::number(int(box->standardButtons())), box->text()}
                       .join(QLatin1Char('|'));
            box->button(button)->click();
        });
    };
    // Queued before the click, because the click blocks until the box is answered.
    answer(QMessageBox::Yes);
    QTest::mouseClick(m_panel->group(2).deleteButton, Qt::LeftButton);
    QCOMPARE(seen,
        QStringLiteral("Confirm Delete|%1|%2|Are you sure you want to clear the rocker key mappings?")
            .arg(int(QMessageBox::Question))
            .arg(int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)));
    QCOMPARE(m_receiver->reports, QList<Report>({{"65834", "65535", "Grip 1"}}));

    MappingDialog *dialog = m_panel->group(2).dialog;
    dialog->show();
    UIGroup *rocker = row(2, 0);
    // "Apply Look" needs a file name, and the edit is left empty, so OK must raise the error.
    choose(rocker, QStringLiteral("Apply Look"));
    seen.clear();
    answer(QMessageBox::Ok);
    QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(seen,
        QStringLiteral("Error|%1|%2|GR Rocker + Press\n\nA file name must be specified.")
            .arg(int(QMessageBox::Warning))
            .arg(int(QMessageBox::Ok)));
    // After the error the dialog stays open for the user to fix the row.
    QVERIFY(dialog->isVisible());
}

void TestBaseModule::browseMovesEveryRowOfThePanel()
{
    std::unique_ptr<TestPanel> other = makePanel(QStringLiteral("Grip 2"));
    // The start directory of every row before any Browse.
    const QString desktop = QDir::homePath() + QStringLiteral("/Desktop");
    m_panel->show();
    MappingDialog *dialog = m_panel->group(1).dialog;
    QTest::mouseClick(m_panel->group(1).editButton, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    UIGroup *release = dialog->uiGroups().at(1);
    choose(release, QStringLiteral("Apply Look"));
    // The scripted file name is returned by the next file prompt, and the prompt's text is the
    // start directory.
    m_prompts.fileNames << QStringLiteral("/a/b/Look_01.look");
    QTest::mouseClick(release->browseButton(), Qt::LeftButton);

    QCOMPARE(m_prompts.asked.size(), 1);
    QCOMPARE(m_prompts.asked.at(0).text, desktop);
    // The row keeps only the base name, without directory or extension.
    QCOMPARE(release->fileEdit()->text(), QStringLiteral("Look_01"));
    // One Browse moves the start directory of every row in this panel.
    for (MappingDialog *d : m_panel->mappingDialogs())
        for (UIGroup *r : d->uiGroups())
            QCOMPARE(r->prevDir(), QStringLiteral("/a/b"));
    // Rows of another panel keep their own start directory.
    for (MappingDialog *d : other->mappingDialogs())
        for (UIGroup *r : d->uiGroups())
            QCOMPARE(r->prevDir(), desktop);

    // The next Browse of any row of the panel starts there.
    UIGroup *rocker = row(2, 0);
    choose(rocker, QStringLiteral("Run Script"));
    m_panel->group(2).dialog->show();
    // An empty name acts as a cancelled Browse, leaving the row's file edit as it was.
    m_prompts.fileNames << QString();
    QTest::mouseClick(rocker->browseButton(), Qt::LeftButton);
    QCOMPARE(m_prompts.asked.at(1).text, QStringLiteral("/a/b"));

    QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // OK on the userD dialog reports only its changed Release row, key 66052; the rocker's choice
    // belongs to another dialog and isn't sent.
    QCOMPARE(m_receiver->reports, QList<Report>({{"66052", "65:Look_01", "Grip 1"}}));
}

void TestBaseModule::trySetDataToFirstTaker()
{
    // The panel has no "User B" row, so no dialog takes the data and false is returned.
    QVERIFY(!m_panel->trySetData(QStringLiteral("GR User B Press"), "6", QString(), QString()));
    QVERIFY(m_panel->trySetData(chordEvent, "69", QStringLiteral("P"), QString()));
    QCOMPARE(row(0, 2)->action(), QStringLiteral("69:P"));
    // Only the first dialog was offered the chord; the second follows on apply.
    QCOMPARE(row(1, 2)->actionComboIndex(), 0);
    // Applying copies the chord into the linked userD row, without any reports.
    m_panel->updateMappings(false);
    QCOMPARE(row(1, 2)->action(), QStringLiteral("69:P"));
    // The userD summary shows the copied chord row as item name and file name.
    QCOMPARE(summaryTexts(m_panel->group(1).layout), QStringList {QStringLiteral("Apply Preset: P")});
    QVERIFY(m_receiver->reports.isEmpty());
}

void TestBaseModule::changeComesBackOnce()
{
    // Two panels that show the same key events, wired like the main window: a change in
    // one is offered to both and each taker is applied again without reports.
    std::unique_ptr<TestPanel> second = makePanel(QStringLiteral("Grip 2"));
    // Every panel that takes the offered change is reapplied at once.
    m_receiver->offer = [&](const QString &e, const QString &id, const QString &t, const QString &d) {
        for (TestPanel *panel : {m_panel.get(), second.get()})
            if (panel->trySetData(e, id, t, d))
                panel->updateMappings(true);
        return false;
    };
    m_panel->show();
    m_panel->group(0).dialog->show();
    choose(row(0, 0), QStringLiteral("Show Dialog: Look Setup"));
    choose(row(0, 2), QStringLiteral("Record Start/Stop"));
    QTest::mouseClick(m_panel->group(0).dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);

    // Two changed rows give two reports; the chord key 65804 is reported once, although both user
    // dialogs show it.
    QCOMPARE(m_receiver->reports, QList<Report>({{"65793", "15:Look Setup", "Grip 1"}, {"65804", "6", "Grip 1"}}));
    // The second panel took both changes through the offer, the chord included in its linked userD
    // row.
    QCOMPARE(second->group(0).dialog->uiGroups().at(0)->action(), QStringLiteral("15:Look Setup"));
    QCOMPARE(second->group(1).dialog->uiGroups().at(2)->action(), QStringLiteral("6"));
    // The chord row is summarised after a slash, behind the press row.
    QCOMPARE(summaryTexts(second->group(0).layout),
        QStringList({QStringLiteral("Show Dialog: Look Setup"), QStringLiteral("/ Record Start/Stop")}));
}

void TestBaseModule::resetAndClearData()
{
    QVERIFY(m_panel->trySetData(QStringLiteral("GR Rocker + Press"), "6", QString(), QString()));
    m_panel->updateMappings(false);
    // resetData puts each row back at its first item and clears its change flag, so the next apply
    // sends nothing.
    m_panel->resetData();
    QCOMPARE(row(2, 0)->actionComboIndex(), 0);
    QVERIFY(!row(2, 0)->changesOccurred());
    m_panel->updateMappings(false);
    QVERIFY(m_receiver->reports.isEmpty());
    QCOMPARE(summaryTexts(m_panel->group(2).layout), QStringList {QStringLiteral("-----")});

    // QPointer turns null when the object is deleted, which shows that clearData deletes the
    // dialogs and their widgets.
    QPointer<MappingDialog> dialog = m_panel->group(0).dialog;
    QPointer<QLabel> label = row(0, 0)->actionLabel();
    m_panel->clearData();
    QVERIFY(dialog.isNull());
    QVERIFY(label.isNull());
    QVERIFY(m_panel->mappingDialogs().isEmpty());
    QVERIFY(m_panel->group(2).layout->isEmpty());
    // clearData removes the dialogs but keeps the panel's key codes.
    QVERIFY(m_panel->hasKeyCode(QStringLiteral("65834")));
    // With no rows left, nothing can take the data.
    QVERIFY(!m_panel->trySetData(QStringLiteral("GR Rocker + Press"), "6", QString(), QString()));
}

void TestBaseModule::accessibleNames()
{
    for (int i = 0; i < 3; ++i) {
        const TestPanel::Group &g = m_panel->group(i);
        // Every button in every group names itself for assistive tools by its tooltip text.
        for (QPushButton *button : {g.deleteButton, g.editButton, g.region})
            QCOMPARE(button->accessibleName(), button->toolTip());
    }
    m_panel->show();
    // The search starts from the panel's accessibility interface and uses only names.
    QAccessibleInterface *edit = findByName(
        QAccessible::queryAccessibleInterface(m_panel.get()), QStringLiteral("Edit the rocker key mappings"));
    QVERIFY(edit);
    QCOMPARE(edit->role(), QAccessible::Button);
    QVERIFY(edit->actionInterface());
    edit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // QTRY_VERIFY polls, because the press may open the dialog after doAction returns.
    QTRY_VERIFY(m_panel->group(2).dialog->isVisible());
}

// The panel driven as by hand: the userA dialog open with an "Apply Look" row. With
// VEK_SCREENSHOT_DIR set, the dialog and the panel are saved there as PNG files, and
// VEK_HOLD_MS keeps them on screen for a capture of the whole display.
void TestBaseModule::handDriven()
{
    QVERIFY(m_panel->trySetData(QStringLiteral("GR Rocker + Press"), "15", QString(), QStringLiteral("Audio Control")));
    m_panel->updateMappings(false);
    m_panel->setWindowTitle(QStringLiteral("Grip 1"));
    m_panel->show();
    // Clicks are sent only once the panel is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    QTest::mouseClick(m_panel->group(0).region, Qt::LeftButton);
    MappingDialog *dialog = m_panel->group(0).dialog;
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    choose(row(0, 0), QStringLiteral("Apply Look"));
    QTest::keyClicks(row(0, 0)->fileEdit(), QStringLiteral("Look_01"));
    choose(row(0, 2), QStringLiteral("Record Start/Stop"));
    // The file edit, the Browse button and the label show only on rows whose item takes a file.
    QVERIFY(row(0, 0)->fileEdit()->isVisible());
    QVERIFY(row(0, 0)->browseButton()->isVisible());
    QCOMPARE(row(0, 0)->fileLabel()->text(), QStringLiteral("Look name:"));
    QVERIFY(!row(0, 1)->fileEdit()->isVisible());

    const QByteArray directory = qgetenv("VEK_SCREENSHOT_DIR");
    if (!directory.isEmpty()) {
        QVERIFY(dialog->grab().save(QString::fromLocal8Bit(directory) + QStringLiteral("/mapping-dialog.png")));
        // Holding is only read when a screenshot directory is given; zero or an unset variable
        // means no wait.
        const int hold = qEnvironmentVariableIntValue("VEK_HOLD_MS");
        if (hold > 0)
            QTest::qWait(hold);
    }
    QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    // Press and chord rows are reported with their keys and actions, and the untouched release row
    // is not.
    QCOMPARE(m_receiver->reports, QList<Report>({{"65793", "65:Look_01", "Grip 1"}, {"65804", "6", "Grip 1"}}));
    QCOMPARE(summaryTexts(m_panel->group(0).layout),
        QStringList({QStringLiteral("Apply Look: Look_01"), QStringLiteral("/ Record Start/Stop")}));
    // The userD summary shows the chord set in the userA dialog.
    QCOMPARE(summaryTexts(m_panel->group(1).layout), QStringList {QStringLiteral("Record Start/Stop")});
    if (!directory.isEmpty())
        QVERIFY(m_panel->grab().save(QString::fromLocal8Bit(directory) + QStringLiteral("/panel.png")));
}

// QTEST_MAIN creates a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestBaseModule)
#include "tst_basemodule.moc"
