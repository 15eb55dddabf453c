/*
 * Drives MappingDialog through Qt Test, one fresh set of fixtures per test function. Each dialog
 * gets rows (UIGroup) built from key codes whose event names come from the fixture database. The
 * tests change combos, file-name edits and check boxes, then finish with OK, Cancel, Escape or
 * close. They check what the Receiver recorded, each row's state and the summary labels the dialog
 * puts into its own layout. makeDialog wires the actions model, the receiver and the scripted
 * prompts into each dialog before any test touches it. reapplyLikeMainWindow optionally routes the
 * receiver's traffic back into all dialogs, which the copy-partner and cleared-row tests depend
 * on.
 */
#include "common/app/ComboBox.h"
#include "tarvik/modules/MappingDialog.h"
#include "tarvik/modules/UIGroup.h"

#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"
#include "tests/tarvik/ModuleFixture.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ModuleFixture;
using Report = Receiver::Report;

namespace {
// Key codes shared by the tests. The assertions show that with prefix GR, press gives the event
// "GR User A Press" and release gives "GR User A Release". Added as a copy event, chord gives "GR
// User A+D Press".
const QString press = QStringLiteral("65793");
const QString release = QStringLiteral("66049");
const QString chord = QStringLiteral("65804");
} // namespace

// Mapping dialogs on a stand-in panel: a widget with one summary container per dialog,
// and a receiver that re-applies like the main window while the reports arrive.
class TestMappingDialog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls these before and after every test function. Each test therefore starts with
    // its own database, model, panel, receiver and prompt script.
    void init();
    void cleanup();

    void construction();
    void okWithoutChanges();
    void tabGoesFromCheckBoxToItsAction();
    // Each _data slot declares columns and rows, and Qt Test runs the matching test once per row
    // with QFETCH reading that row's values.
    void changedRowsReportedOnceInRowOrder_data();
    void changedRowsReportedOnceInRowOrder();
    void clearedRow_data();
    void clearedRow();
    void blankFileNameRefused_data();
    void blankFileNameRefused();
    void storedFileActionWithoutName();
    void typedExtension();
    void typedNameMustSuitTheCamera_data();
    void typedNameMustSuitTheCamera();
    void cancelRestores_data();
    void cancelRestores();
    void returnDoesNothing();
    void chordMirrored();
    void summary_data();
    void summary();
    void copyEventSetUp();

private:
    // A dialog on the stand-in panel with the rows of these key codes.
    MappingDialog *makeDialog(const QStringList &keyCodes, const QString &prefix = QStringLiteral("GR"));
    // Rows are in the same order as the key codes passed to makeDialog. at() expects a valid
    // index.
    UIGroup *row(MappingDialog *dialog, int index) { return dialog->uiGroups().at(index); }
    // Matches the combo entry by its displayed text. When no entry matches, the failure is
    // recorded and the helper returns without changing the row.
    void choose(UIGroup *row, const QString &itemText);
    // A real mouse click, so the dialog handles OK exactly as it would from a user rather than
    // through a direct accept() call.
    void clickOk(MappingDialog *dialog);
    // Yields nullptr for a dialog that makeDialog did not create, since QHash::value falls back to
    // a default-constructed value.
    QHBoxLayout *summaryOf(MappingDialog *dialog) { return m_summaries.value(dialog); }
    // Only QLabel items count, so spacers or other widgets in the layout never show up in the
    // compared lists.
    QStringList summaryTexts(MappingDialog *dialog);
    // Makes the receiver hand every change to the dialogs, first taker applied again.
    void reapplyLikeMainWindow();

    // Recreated in init; the actions model, the receiver and every dialog's rows are built from
    // this database.
    std::unique_ptr<Database> m_factory;
    std::unique_ptr<QStandardItemModel> m_actions;
    std::unique_ptr<QWidget> m_panel;
    std::unique_ptr<Receiver> m_receiver;
    // Dialogs are parented to the panel but also tracked here, so cleanup can delete them
    // explicitly before the panel goes away.
    QList<MappingDialog *> m_dialogs;
    // The layout each dialog was given for its summary labels, looked up by summaryOf and
    // summaryTexts.
    QHash<MappingDialog *, QHBoxLayout *> m_summaries;
    // Holds the buttons a test scripts in advance plus a record of every prompt the dialogs
    // raised; cleanup inspects its unexpected list.
    ScriptedPrompts m_prompts;
};

void TestMappingDialog::init()
{
    // The factory comes first because the actions model is filled from it and the receiver keeps a
    // pointer to it.
    m_factory = makeFactory();
    m_actions = makeActionsModel(*m_factory);
    m_panel = std::make_unique<QWidget>();
    // Leaves room for several summary containers, which makeDialog stacks 40 pixels apart.
    m_panel->resize(800, 400);
    m_receiver = std::make_unique<Receiver>(m_factory.get());
    m_dialogs.clear();
    m_summaries.clear();
    // Replacing the object drops any buttons or recorded prompts left over from the previous test.
    m_prompts = ScriptedPrompts();
}

void TestMappingDialog::cleanup()
{
    // Fails the test when any prompt landed in the unexpected list, naming them all in the failure
    // message.
    QVERIFY2(m_prompts.unexpected.isEmpty(), qPrintable(m_prompts.unexpected.join(", ")));
    // Deleting the dialogs first removes them from the panel's children, so resetting the panel
    // afterwards does not delete them a second time.
    qDeleteAll(m_dialogs);
    m_panel.reset();
    // The receiver goes last because the dialogs hold a pointer to it until they are deleted.
    m_receiver.reset();
}

MappingDialog *TestMappingDialog::makeDialog(const QStringList &keyCodes, const QString &prefix)
{
    // Each event pairs the database name for a code with the code itself; row order follows the
    // order of keyCodes.
    KeyEventList events;
    for (const QString &code : keyCodes)
        events.append({eventName(*m_factory, code), code});
    auto *container = new QWidget(m_panel.get());
    // The n-th dialog's container sits at y = 10 + 40·n, so the third one (n = 2) lands at (10,
    // 90).
    container->move(10, 10 + 40 * int(m_dialogs.size()));
    auto *layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    // With zero margins and this constraint, the container sizes itself to exactly the labels the
    // dialog places in it.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // The name uses the count before appending, so the first dialog in a test is "group0", as
    // construction checks. "Grip 1" is the value that comes back as the third field of every
    // report.
    auto *dialog = new MappingDialog(QStringLiteral("group%1").arg(m_dialogs.size()), prefix, QStringLiteral("Grip 1"),
        events, layout, m_panel.get());
    // Model, receiver and prompts are all set before the dialog is returned, so every test starts
    // with a fully wired dialog.
    dialog->setDataModel(m_actions.get());
    dialog->setConnections(m_receiver.get());
    dialog->setPrompts(&m_prompts);
    m_dialogs.append(dialog);
    m_summaries.insert(dialog, layout);
    return dialog;
}

void TestMappingDialog::choose(UIGroup *row, const QString &itemText)
{
    const int index = row->actionsCombo()->findText(itemText);
    QVERIFY2(index >= 0, qPrintable(itemText));
    row->actionsCombo()->setCurrentIndex(index);
}

void TestMappingDialog::clickOk(MappingDialog *dialog)
{
    QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

QStringList TestMappingDialog::summaryTexts(MappingDialog *dialog)
{
    QStringList texts;
    QHBoxLayout *layout = summaryOf(dialog);
    for (int i = 0; i < layout->count(); ++i)
        if (auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget()))
            texts << label->text();
    return texts;
}

void TestMappingDialog::reapplyLikeMainWindow()
{
    // Offers a change to the dialogs in creation order and stops at the first whose trySetData
    // accepts it. It returns false when none does, which is how a copy partner picks up a chord
    // mapping.
    m_receiver->offer = [this](const QString &eventName, const QString &id, const QString &text, const QString &name) {
        for (MappingDialog *dialog : std::as_const(m_dialogs))
            if (dialog->trySetData(eventName, id, text, name))
                return true;
        return false;
    };
    // Re-applies every dialog with updateMapping(true) while reports are still arriving, mimicking
    // the main window refreshing after each change.
    m_receiver->reapply = [this] {
        for (MappingDialog *dialog : std::as_const(m_dialogs))
            dialog->updateMapping(true);
    };
}

void TestMappingDialog::construction()
{
    MappingDialog *dialog = makeDialog({press, release});
    // Checks the state right after construction, before the dialog has ever been shown.
    QCOMPARE(dialog->objectName(), QStringLiteral("group0"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Set Key Mapping"));
    QVERIFY(dialog->isModal());
    // The title bar must not carry the context-help button.
    QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(dialog->uiGroups().size(), 2);
    QCOMPARE(row(dialog, 0)->event(), QStringLiteral("GR User A Press"));
    QCOMPARE(row(dialog, 1)->keyCode(), release);
    QVERIFY(!dialog->isVisible());
    // Before any mapping exists, the dash label stands for "no keys" and explains itself through
    // its tooltip.
    QCOMPARE(dialog->noKeysLabel()->text(), QStringLiteral("-----"));
    QCOMPARE(dialog->noKeysLabel()->toolTip(), QStringLiteral("No keys mapped"));
}

void TestMappingDialog::okWithoutChanges()
{
    MappingDialog *dialog = makeDialog({press, release});
    m_panel->show();
    dialog->show();
    clickOk(dialog);
    QVERIFY(m_receiver->reports.isEmpty());
    QVERIFY(!dialog->isVisible());
    // A first OK with nothing changed still fills the summary, with just the dash label.
    QCOMPARE(summaryTexts(dialog), QStringList {QStringLiteral("-----")});
    QVERIFY(dialog->noKeysLabel()->isVisible());

    // A stored mapping counts as applied: OK reports nothing and shows it.
    QVERIFY(dialog->trySetData(QStringLiteral("GR User A Release"), QStringLiteral("6"), QString(), QString()));
    dialog->show();
    clickOk(dialog);
    QVERIFY(m_receiver->reports.isEmpty());
    QCOMPARE(summaryTexts(dialog), QStringList {QStringLiteral("Record Start/Stop")});
    QVERIFY(!dialog->noKeysLabel()->isVisible());
}

void TestMappingDialog::tabGoesFromCheckBoxToItsAction()
{
    MappingDialog *dialog = makeDialog({press, release});
    m_panel->show();
    dialog->show();
    // Keyboard focus only moves once the window is active; without this wait the Tab key could go
    // to another window.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    for (int index = 0; index < 2; ++index) {
        row(dialog, index)->enabledCheck()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // For every row, Tab from the check box must land on that same row's action combo, not on
        // a control in another row.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(row(dialog, index)->actionsCombo()));
    }
    dialog->reject();
}

void TestMappingDialog::changedRowsReportedOnceInRowOrder_data()
{
    QTest::addColumn<bool>("reapply");
    QTest::newRow("receiver only records") << false;
    QTest::newRow("receiver re-applies while reports arrive") << true;
}

void TestMappingDialog::changedRowsReportedOnceInRowOrder()
{
    // With reapply true, the receiver calls back into the dialog in the middle of reporting, and
    // each row must still be reported exactly once.
    QFETCH(bool, reapply);
    MappingDialog *dialog = makeDialog({press, release, QStringLiteral("65834")});
    if (reapply)
        reapplyLikeMainWindow();
    dialog->show();
    // Edited release first; the reports still come in row order.
    choose(row(dialog, 1), QStringLiteral("Apply Look"));
    // The surrounding blanks are trimmed before reporting, so " Look_01 " comes back as Look_01 in
    // the expected list.
    row(dialog, 1)->fileEdit()->setText(QStringLiteral(" Look_01 "));
    choose(row(dialog, 0), QStringLiteral("Show Dialog: Audio Control"));
    choose(row(dialog, 2), QStringLiteral("Record Start/Stop"));
    clickOk(dialog);

    const QList<Report> expected {{press, QStringLiteral("15:Audio Control"), QStringLiteral("Grip 1")},
        {release, QStringLiteral("65:Look_01"), QStringLiteral("Grip 1")},
        {QStringLiteral("65834"), QStringLiteral("6"), QStringLiteral("Grip 1")}};
    QCOMPARE(m_receiver->reports, expected);
    QVERIFY(!dialog->isVisible());
    // Three changed rows give three summary labels, one per mapped row.
    QCOMPARE(summaryTexts(dialog).size(), 3);

    // Applied: another OK has nothing to report.
    m_receiver->reports.clear();
    dialog->show();
    clickOk(dialog);
    QVERIFY(m_receiver->reports.isEmpty());
}

void TestMappingDialog::clearedRow_data()
{
    QTest::addColumn<bool>("mappedBefore");
    // "tick" clicks the check box of a row still at Key not mapped; the item stays as it is and
    // only the box changes.
    QTest::addColumn<QString>("how"); // "combo": choose Key not mapped; "untick"; "tick": box ticked, item kept
    QTest::newRow("mapped, Key not mapped chosen") << true << "combo";
    QTest::newRow("mapped, unticked") << true << "untick";
    QTest::newRow("unmapped, ticked at Key not mapped") << false << "tick";
}

void TestMappingDialog::clearedRow()
{
    QFETCH(bool, mappedBefore);
    QFETCH(QString, how);
    MappingDialog *dialog = makeDialog({press, release});
    reapplyLikeMainWindow();
    if (mappedBefore) {
        // Stores a file action with name L and applies it without reporting, so the row starts out
        // mapped and applied.
        QVERIFY(dialog->trySetData(
            QStringLiteral("GR User A Press"), QStringLiteral("65"), QStringLiteral("L"), QString()));
        dialog->updateMapping(false);
        QVERIFY(m_receiver->reports.isEmpty());
    }
    m_panel->show();
    dialog->show();
    UIGroup *first = row(dialog, 0);
    if (how == QLatin1String("combo"))
        choose(first, QStringLiteral("Key not mapped"));
    else
        QTest::mouseClick(first->enabledCheck(), Qt::LeftButton);
    // Choosing Key not mapped and clicking a ticked box both leave the box unticked. Only ticking
    // an unmapped row leaves it checked until OK.
    QCOMPARE(first->enabledCheck()->isChecked(), how == QLatin1String("tick"));
    clickOk(dialog);

    // Only a row that had a mapping before reports its clearing. A row ticked while still at Key
    // not mapped sends nothing.
    if (mappedBefore)
        QCOMPARE(m_receiver->reports, QList<Report>({{press, QStringLiteral("65535"), QStringLiteral("Grip 1")}}));
    else
        QVERIFY(m_receiver->reports.isEmpty());
    // After OK every case ends the same way: box unticked, combo at index 0, file name empty and
    // the summary back to the dash.
    QVERIFY(!first->enabledCheck()->isChecked());
    QCOMPARE(first->actionComboIndex(), 0);
    QVERIFY(first->fileEdit()->text().isEmpty());
    QCOMPARE(summaryTexts(dialog), QStringList {QStringLiteral("-----")});
}

void TestMappingDialog::blankFileNameRefused_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("fileText");
    QTest::newRow("look, empty") << "Apply Look"
                                 << "";
    QTest::newRow("preset, blanks") << "Apply Preset"
                                    << "   ";
    QTest::newRow("script, empty") << "Run Script"
                                   << "";
}

void TestMappingDialog::blankFileNameRefused()
{
    QFETCH(QString, item);
    QFETCH(QString, fileText);
    MappingDialog *dialog = makeDialog({press, release});
    m_panel->show();
    dialog->show();
    choose(row(dialog, 0), QStringLiteral("Record Start/Stop"));
    choose(row(dialog, 1), item);
    row(dialog, 1)->fileEdit()->setText(fileText);
    // Scripts the answer for the error box before OK is clicked, so the message is answered
    // instead of landing in the unexpected list.
    m_prompts.buttons << QMessageBox::Ok;
    clickOk(dialog);

    QCOMPARE(m_prompts.kinds(), QStringList {QStringLiteral("message")});
    QCOMPARE(m_prompts.asked.at(0).title, QStringLiteral("Error"));
    // The message names the row that lacks the name.
    QCOMPARE(m_prompts.asked.at(0).text, QStringLiteral("GR User A Release\n\nA file name must be specified."));
    // The error offers an Ok button only.
    QCOMPARE(m_prompts.asked.at(0).buttons, int(QMessageBox::Ok));
    QVERIFY(m_receiver->reports.isEmpty());
    // A refused OK keeps the dialog open and every entry as typed, ticked box included.
    QVERIFY(dialog->isVisible());
    QCOMPARE(row(dialog, 0)->actionsCombo()->currentText(), QStringLiteral("Record Start/Stop"));
    QCOMPARE(row(dialog, 1)->actionsCombo()->currentText(), item);
    QCOMPARE(row(dialog, 1)->fileEdit()->text(), fileText);
    QVERIFY(row(dialog, 1)->enabledCheck()->isChecked());
    // Nothing at all was applied, so the summary layout has no items, not even the dash label.
    QVERIFY(summaryOf(dialog)->isEmpty());

    // With a name the same entries go through.
    row(dialog, 1)->fileEdit()->setText(QStringLiteral("F1"));
    clickOk(dialog);
    // Once the name is filled in, both rows go out in a single OK.
    QCOMPARE(m_receiver->reports.size(), 2);
    QVERIFY(!dialog->isVisible());
}

void TestMappingDialog::storedFileActionWithoutName()
{
    MappingDialog *dialog = makeDialog({press, release});
    // Applies the empty dialog first so there is a summary to compare against afterwards.
    dialog->updateMapping(false);
    const QStringList before = summaryTexts(dialog);
    // A stored file action with empty text has no file name.
    QVERIFY(dialog->trySetData(QStringLiteral("GR User A Release"), QStringLiteral("65"), QString(), QString()));
    m_prompts.buttons << QMessageBox::Ok;
    // Applying while the dialog is hidden still checks file names and raises the same message,
    // leaving the summary untouched and reporting nothing.
    dialog->updateMapping(false);
    QCOMPARE(m_prompts.texts(QStringLiteral("message")),
        QStringList {QStringLiteral("GR User A Release\n\nA file name must be specified.")});
    QCOMPARE(summaryTexts(dialog), before);
    QVERIFY(m_receiver->reports.isEmpty());
}

void TestMappingDialog::typedNameMustSuitTheCamera_data()
{
    QTest::addColumn<QString>("typed");
    // The refused text is quoted in the message as "x" for a printable character. A control
    // character is described by words instead.
    QTest::addColumn<QString>("refused"); // the character named, empty when accepted
    QTest::newRow("accent") << QString("Nuit_\u00e9t\u00e9") << QString("\"\u00e9\"");
    QTest::newRow("colon") << "Day:1"
                           << "\":\"";
    QTest::newRow("slash") << "Day/1"
                           << "\"/\"";
    QTest::newRow("control character") << QString("Day\x01") << "a control character";
    QTest::newRow("ASCII punctuation the camera takes") << "It's (v2), #1 & more"
                                                        << "";
}

void TestMappingDialog::typedNameMustSuitTheCamera()
{
    QFETCH(QString, typed);
    QFETCH(QString, refused);
    MappingDialog *dialog = makeDialog({press, release});
    // A name already in the file is left as it is, whatever it holds.
    QVERIFY(dialog->trySetData(
        QStringLiteral("GR User A Press"), QStringLiteral("65"), QString("\u00c9t\u00e9_Look"), QString()));
    dialog->updateMapping(false);
    QVERIFY(m_prompts.asked.isEmpty());

    dialog->show();
    choose(row(dialog, 1), QStringLiteral("Run Script"));
    row(dialog, 1)->fileEdit()->setText(typed);
    if (!refused.isEmpty())
        m_prompts.buttons << QMessageBox::Ok;
    clickOk(dialog);
    if (refused.isEmpty()) {
        // Accepted names are reported exactly as typed, after the 146: prefix, with no character
        // replaced.
        QCOMPARE(m_receiver->reports, QList<Report>({{release, "146:" + typed, "Grip 1"}}));
        return;
    }
    const QString message = m_prompts.texts(QStringLiteral("message")).value(0);
    // startsWith leaves room for any further text the message carries after the sentence naming
    // the character.
    QVERIFY2(message.startsWith(QStringLiteral("GR User A Release\n\nThe name \"%1\" contains %2, which a file name "
                                               "on the camera cannot hold.")
                                    .arg(typed, refused)),
        qPrintable(message));
    QVERIFY(m_receiver->reports.isEmpty());
    QVERIFY(dialog->isVisible());
    // A refused name stays in the edit so the user can correct it.
    QCOMPARE(row(dialog, 1)->fileEdit()->text(), typed);
}

void TestMappingDialog::typedExtension()
{
    MappingDialog *dialog = makeDialog({press});
    dialog->show();
    choose(row(dialog, 0), QStringLiteral("Apply Look"));
    row(dialog, 0)->fileEdit()->setText(QStringLiteral("Look_01.look"));
    clickOk(dialog);
    // The ".look" extension is dropped both from the report and from the edit itself.
    QCOMPARE(m_receiver->reports, QList<Report>({{press, QStringLiteral("65:Look_01"), QStringLiteral("Grip 1")}}));
    QCOMPARE(row(dialog, 0)->fileEdit()->text(), QStringLiteral("Look_01"));

    // What was applied is the name without extension: nothing to report again, and
    // Cancel keeps it.
    dialog->show();
    clickOk(dialog);
    // The applied value is the name without the extension, so a second OK finds no difference and
    // the count stays at one.
    QCOMPARE(m_receiver->reports.size(), 1);
    dialog->show();
    QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    // Cancel restores the last applied state, which is the stripped name, not what was typed.
    QCOMPARE(row(dialog, 0)->fileEdit()->text(), QStringLiteral("Look_01"));
}

void TestMappingDialog::cancelRestores_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("how");
    QTest::newRow("other action, Cancel") << "action"
                                          << "cancel";
    QTest::newRow("file name, Escape") << "file"
                                       << "escape";
    QTest::newRow("unticked, close") << "untick"
                                     << "close";
    QTest::newRow("unmapped row ticked, Cancel") << "tick"
                                                 << "cancel";
    QTest::newRow("file name, close") << "file"
                                      << "close";
}

void TestMappingDialog::cancelRestores()
{
    QFETCH(QString, edit);
    QFETCH(QString, how);
    MappingDialog *dialog = makeDialog({press, release});
    QVERIFY(
        dialog->trySetData(QStringLiteral("GR User A Press"), QStringLiteral("65"), QStringLiteral("L1"), QString()));
    // Applied once with an edit, so "last applied" is not simply what was stored.
    row(dialog, 0)->fileEdit()->setText(QStringLiteral("L2"));
    dialog->updateMapping(false);
    // That apply reported the L2 change; clearing the list lets the test prove that cancelling
    // sends nothing.
    m_receiver->reports.clear();

    m_panel->show();
    dialog->show();
    // Mouse and key events need the dialog on screen, or the clicks and Escape would not reach its
    // widgets.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    if (edit == QLatin1String("action"))
        choose(row(dialog, 0), QStringLiteral("Show Dialog: Look Setup"));
    else if (edit == QLatin1String("file"))
        row(dialog, 0)->fileEdit()->setText(QStringLiteral("Other"));
    else if (edit == QLatin1String("untick"))
        QTest::mouseClick(row(dialog, 0)->enabledCheck(), Qt::LeftButton);
    else
        QTest::mouseClick(row(dialog, 1)->enabledCheck(), Qt::LeftButton);

    // Cancel button, Escape and close() must all lead to the same restore.
    if (how == QLatin1String("cancel"))
        QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(dialog, Qt::Key_Escape);
    else
        dialog->close();

    // Whatever was edited, both rows return to the last applied values and lose their
    // pending-change flag.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(row(dialog, 0)->actionsCombo()->currentText(), QStringLiteral("Apply Look"));
    QCOMPARE(row(dialog, 0)->fileEdit()->text(), QStringLiteral("L2"));
    QVERIFY(row(dialog, 0)->enabledCheck()->isChecked());
    QCOMPARE(row(dialog, 1)->actionComboIndex(), 0);
    QVERIFY(!row(dialog, 1)->enabledCheck()->isChecked());
    QVERIFY(!row(dialog, 0)->changesOccurred());
    QVERIFY(!row(dialog, 1)->changesOccurred());
    QVERIFY(m_receiver->reports.isEmpty());
    // The summary shows the action and the file name joined by ": ".
    QCOMPARE(summaryTexts(dialog), QStringList {QStringLiteral("Apply Look: L2")});
}

void TestMappingDialog::returnDoesNothing()
{
    MappingDialog *dialog = makeDialog({press});
    m_panel->show();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    choose(row(dialog, 0), QStringLiteral("Record Start/Stop"));
    QPushButton *ok = dialog->buttonBox()->button(QDialogButtonBox::Ok);
    // Return and Enter are tried with focus on the OK button and again on the combo; neither may
    // close the dialog or report.
    for (QWidget *focus : {static_cast<QWidget *>(ok), static_cast<QWidget *>(row(dialog, 0)->actionsCombo())}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::keyClick(focus, Qt::Key_Enter);
        QVERIFY(dialog->isVisible());
        QVERIFY(m_receiver->reports.isEmpty());
    }
    // The chosen item survives the key presses as a pending change that has not been applied.
    QVERIFY(row(dialog, 0)->changesOccurred());
}

void TestMappingDialog::chordMirrored()
{
    // Both dialogs contain the chord code, so a chord mapping must appear in each.
    MappingDialog *user1 = makeDialog({press, chord});
    MappingDialog *user4 = makeDialog({QStringLiteral("65796"), chord});
    // Afterwards user4 also names user1 as its copy, as the next comparison shows.
    user1->setCopy(user4);
    user1->addCopyEvent(m_factory.get(), chord);
    QCOMPARE(user4->copy(), user1);
    QCOMPARE(user4->copyEvents(), QStringList {QStringLiteral("GR User A+D Press")});
    // The mirroring below happens through the receiver's offer and reapply calls into the other
    // dialog.
    reapplyLikeMainWindow();

    m_panel->show();
    user1->show();
    choose(row(user1, 1), QStringLiteral("Apply Preset"));
    row(user1, 1)->fileEdit()->setText(QStringLiteral("Chord"));
    clickOk(user1);

    // The chord is reported once, even though both dialogs hold a row for it.
    QCOMPARE(m_receiver->reports, QList<Report>({{chord, QStringLiteral("69:Chord"), QStringLiteral("Grip 1")}}));
    UIGroup *mirrored = row(user4, 1);
    QCOMPARE(mirrored->actionsCombo()->currentText(), QStringLiteral("Apply Preset"));
    QCOMPARE(mirrored->fileEdit()->text(), QStringLiteral("Chord"));
    QVERIFY(mirrored->enabledCheck()->isChecked());
    QCOMPARE(summaryTexts(user4), QStringList {QStringLiteral("Apply Preset: Chord")});
    // Only the chord row is mirrored; user4's own first row stays unmapped.
    QCOMPARE(row(user4, 0)->actionComboIndex(), 0);

    // The partner's row counts as applied: its OK reports nothing.
    user4->show();
    clickOk(user4);
    // The mirrored row counts as applied in user4, so its OK adds no second report.
    QCOMPARE(m_receiver->reports.size(), 1);

    // Cleared in the partner, the chord goes back the other way, again once.
    m_receiver->reports.clear();
    user4->show();
    choose(row(user4, 1), QStringLiteral("Key not mapped"));
    clickOk(user4);
    // Clearing the chord in the partner reports once and clears user1's chord row and summary too.
    QCOMPARE(m_receiver->reports, QList<Report>({{chord, QStringLiteral("65535"), QStringLiteral("Grip 1")}}));
    QCOMPARE(row(user1, 1)->actionComboIndex(), 0);
    QVERIFY(!row(user1, 1)->enabledCheck()->isChecked());
    QCOMPARE(summaryTexts(user1), QStringList {QStringLiteral("-----")});
}

void TestMappingDialog::summary_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("mapped");
    QTest::addColumn<int>("width");
    // The expected widths fit an even split truncated to whole pixels: 529/2 = 264.5 gives 264,
    // 529/3 = 176.33 gives 176. The bezel prefix starts from 323, so three rows give 107.
    QTest::newRow("ordinary, three rows") << "GR" << 3 << 176;
    QTest::newRow("ordinary, two rows") << "GR" << 2 << 264;
    QTest::newRow("ordinary, one row") << "GR" << 1 << 529;
    QTest::newRow("bezel, one row") << "UI Bezel" << 1 << 323;
    QTest::newRow("bezel, three rows") << "UI Bezel" << 3 << 107;
    // A prefix with a trailing blank does not get the bezel width, so the prefix must match
    // exactly.
    QTest::newRow("prefix like bezel") << "UI Bezel " << 1 << 529;
}

void TestMappingDialog::summary()
{
    QFETCH(QString, prefix);
    QFETCH(int, mapped);
    QFETCH(int, width);
    MappingDialog *dialog = makeDialog({press, release, QStringLiteral("65796")}, prefix);
    // The panel must be shown for the labels' isVisible checks to hold.
    m_panel->show();
    const QString longName = QStringLiteral("Toggle Magnify With A Rather Long Name");
    for (int i = 0; i < mapped; ++i)
        choose(row(dialog, i), longName);
    // Applies without reporting, which is enough to rebuild the summary.
    dialog->updateMapping(false);

    QHBoxLayout *layout = summaryOf(dialog);
    QCOMPARE(layout->count(), mapped);
    for (int i = 0; i < mapped; ++i) {
        auto *label = qobject_cast<QLabel *>(layout->itemAt(i)->widget());
        // The summary reuses each row's own action label instead of creating new ones, in row
        // order.
        QCOMPARE(label, row(dialog, i)->actionLabel());
        QVERIFY(label->isVisible());
        // Every label after the first starts with "/ ", which then counts toward its width.
        const QString full = (i == 0 ? QString() : QStringLiteral("/ ")) + longName;
        QCOMPARE(label->text(), QFontMetrics(label->font()).elidedText(full, Qt::ElideRight, width));
        // The tooltip keeps the full action name without the "/ " separator, even when the text is
        // elided.
        QCOMPARE(label->toolTip(), longName);
        // A name wider than its share must end in the horizontal ellipsis.
        if (QFontMetrics(label->font()).horizontalAdvance(full) > width)
            QVERIFY(label->text().endsWith(QChar(0x2026)));
    }

    // Unmapping all rows brings the dash back and hides the old labels.
    for (int i = 0; i < mapped; ++i)
        choose(row(dialog, i), QStringLiteral("Key not mapped"));
    // After all rows are unmapped, re-applying puts the dash back and hides the labels that were
    // there before.
    dialog->updateMapping(true);
    QCOMPARE(summaryTexts(dialog), QStringList {QStringLiteral("-----")});
    QVERIFY(!row(dialog, 0)->actionLabel()->isVisible());
}

void TestMappingDialog::copyEventSetUp()
{
    MappingDialog *alone = makeDialog({press});
    // Captures log output from here to the end of the test so each message can be checked by level
    // and text.
    LogCapture log;
    // An unknown code finds no event: an error is logged and nothing is added.
    alone->addCopyEvent(m_factory.get(), QStringLiteral("327943"));
    QVERIFY(log.contains(QStringLiteral("ERROR"), QStringLiteral("Unable to add copy event. Query returned 0 rows.")));
    QVERIFY(alone->copyEvents().isEmpty());

    // Without setCopy a warning is logged, yet the chord's event is still added to the list.
    alone->addCopyEvent(m_factory.get(), chord);
    QVERIFY(log.contains(QStringLiteral("WARNING"),
        QStringLiteral("Unable to add a copy event if a copy does not exist. Be sure to call setCopy() before "
                       "calling addCopyEvent().")));
    QCOMPARE(alone->copyEvents(), QStringList {QStringLiteral("GR User A+D Press")});

    // A crafted code stays a value: it matches nothing instead of every row.
    alone->addCopyEvent(m_factory.get(), QStringLiteral("0 OR 1=1"));
    QVERIFY(log.contains(QStringLiteral("ERROR"), QStringLiteral("Unable to add copy event. Query returned 0 rows.")));
    // The crafted code finds no row, so the list still holds just the chord's event.
    QCOMPARE(alone->copyEvents().size(), 1);

    Database closed(QStringLiteral(":memory:"), true, Database::OpenMode::ReadWriteCreate);
    // Closing the database before the call makes the query fail outright, which is logged as a
    // different error from finding zero rows.
    closed.close();
    alone->addCopyEvent(&closed, chord);
    QVERIFY(log.contains(QStringLiteral("ERROR"), QStringLiteral("Unable to add copy event. Query failed.")));
}

QTEST_MAIN(TestMappingDialog)
#include "tst_mappingdialog.moc"
