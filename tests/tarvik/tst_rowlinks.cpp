// The rows of the module panels as a user reads them: every row names its key, a
// summary of several events says which event each part is, and hovering or focusing
// a row lights its key on the photograph and the other way round.
#include "common/app/QtUtil.h"
#include "tarvik/modules/panels/PanelForm.h"
#include "tarvik/modules/panels/RowLinks.h"
#include "tests/support/Legibility.h"
#include "tests/tarvik/WindowFixture.h"

#include <QEnterEvent>
#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>

using namespace WindowFixture;

// Each test opens a new document for a camera family and firmware through the Window fixture and
// inspects one ModulePanel's RowLinks: its name labels, its summary labels, and which row or
// region it reports as lit.
class TestRowLinks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void names_data();
    void names();
    void namesStayOffTheOtherWidgets_data();
    void namesStayOffTheOtherWidgets();
    void summaryNamesEachEvent();
    void rowAndRegionLightEachOther();

private:
    static QStringList nameTexts(ModulePanel *panel);
    static void hover(QWidget *widget, bool enter);

    QTemporaryDir m_dir;
    QString m_previous;
};

void TestRowLinks::initTestCase()
{
    // Applied before any window is built, so every widget created later is laid out and elided
    // with these stylesheets. The geometry checks and the elided summary text depend on that.
    qApp->setStyleSheet(QtUtil::generateStyleSheet({":/stylesheets/base-mac", ":/stylesheets/mac"}));
    QVERIFY(m_dir.isValid());
    m_previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(programDirectory()));
}

void TestRowLinks::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

// Name labels are indexed like panel->form().groups, so the list follows row order on the panel.
QStringList TestRowLinks::nameTexts(ModulePanel *panel)
{
    QStringList names;
    for (int i = 0; i < int(panel->form().groups.size()); ++i)
        names << panel->rowLinks()->nameLabel(i)->text();
    return names;
}

// Sends a synthetic Enter at the widget's local point (1, 1), mapped to window and global
// coordinates, or a plain Leave. sendEvent delivers synchronously, so the lit state can be
// compared on the next line.
void TestRowLinks::hover(QWidget *widget, bool enter)
{
    if (enter) {
        QEnterEvent event(
            QPointF(1, 1), widget->mapTo(widget->window(), QPointF(1, 1)), widget->mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(widget, &event);
    } else {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &event);
    }
}

// Each row gives a family, a firmware, a panel title and the expected name of every row of that
// panel, top to bottom.
void TestRowLinks::names_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("names");
    // The switches of the body are named after themselves, not after a module.
    QTest::newRow("ZENTRIX Pack") << "DUROMA"
                                  << "6.4.x"
                                  << "ZENTRIX Pack" << QStringList {"SW", "SW 2"};
    QTest::newRow("Dorsel Pack") << "DUROMA"
                                 << "6.4.x"
                                 << "Dorsel Pack" << QStringList {"SW"};
    // The chord with the other key is named where the key is.
    QTest::newRow("Latero 1") << "DUROMA"
                              << "6.4.x"
                              << "Latero 1" << QStringList {"User A", "User B", "User C", "User D"};
    QTest::newRow("Grip 3 (DUROMA)") << "DUROMA"
                                     << "6.4.x"
                                     << "Grip 3" << QStringList {"Record", "User 1", "Focus Control"};
    // The data set names these modules by their place ("Monitor Top", "Monitor Left").
    QTest::newRow("Monitor (DUROMA)") << "DUROMA"
                                      << "6.4.x"
                                      << "Monitor" << QStringList {"User 1", "User 2", "Up", "Down"};
    QTest::newRow("Eyepiece 2 (DUROMA)") << "DUROMA"
                                         << "6.4.x"
                                         << "Eyepiece 2" << QStringList {"User 1", "User 2"};
    QTest::newRow("Keel Pack") << "DUROMA"
                               << "6.4.x"
                               << "Keel Pack" << QStringList {"GPI"};
    QTest::newRow("Latero 2") << "DUROMA"
                              << "6.4.x"
                              << "Latero 2"
                              << QStringList {"Nav Menu", "Rotary", "Nav North", "Nav East", "Nav Enter", "Nav South",
                                     "Nav West"};
    // Several keys sharing one row on the panel are named together, joined by " / ".
    QTest::newRow("Portex") << "Tano/Brisola"
                            << "6.4.x"
                            << "Portex" << QStringList {"SW 1 / SW 2 / GPI B", "GPI A"};
    QTest::newRow("FARWAND 1") << "Tano/Brisola"
                               << "6.4.x"
                               << "FARWAND\u00AE 1"
                               << QStringList {
                                      "Movie / Still", "Rocker +/-", "User A", "User B", "User C", "User D", "Record"};
    QTest::newRow("FARWAND 2") << "Tano/Brisola"
                               << "6.4.x"
                               << "FARWAND\u00AE 2"
                               << QStringList {"Nav North/East/South/West", "Nav Enter", "Rotary", "Nav Menu"};
    QTest::newRow("Grip 3") << "Tano/Brisola"
                            << "6.4.x"
                            << "Grip 3"
                            << QStringList {"Still / Movie", "Record", "Rotary Front", "Backlight", "User 4", "User 3",
                                   "User 2", "User 1"};
    QTest::newRow("Bezel Keys") << "Tano/Brisola"
                                << "6.4.x"
                                << "Bezel Keys" << QStringList {"A", "B", "C", "D", "1", "2", "3", "4"};
    QTest::newRow("Monitor (Rear), 5.1.x") << "Tano/Brisola"
                                           << "5.1.x"
                                           << "Monitor (Rear)" << QStringList {"User 1", "User 2", "Up", "Down"};
    QTest::newRow("Nucla, 5.1.x") << "Tano/Brisola"
                                  << "5.1.x"
                                  << "Nucla" << QStringList {"Record", "GPI"};
}

void TestRowLinks::names()
{
    QFETCH(QString, family);
    QFETCH(QString, firmware);
    QFETCH(QString, panel);
    QFETCH(QStringList, names);
    Window w;
    // newFrom starts a fresh document for the family and firmware; it fails if that combination is
    // unknown.
    QVERIFY(w.newFrom(family, firmware));
    ModulePanel *module = w.panel(panel);
    QVERIFY(module);
    QCOMPARE(nameTexts(module), names);
}

void TestRowLinks::namesStayOffTheOtherWidgets_data()
{
    QTest::addColumn<QString>("family");
    // Both families are checked at firmware 6.4.x.
    QTest::newRow("Tano/Brisola") << "Tano/Brisola";
    QTest::newRow("DUROMA") << "DUROMA";
}

// Added above the buttons of every panel, the names move nothing and cover nothing:
// no region, no other row's buttons or summary, and they are legible.
void TestRowLinks::namesStayOffTheOtherWidgets()
{
    QFETCH(QString, family);
    Window w;
    w.window.show();
    // The window must be shown and exposed before the document is created, so the geometry read
    // below comes from a real layout.
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QVERIFY(w.newFrom(family, "6.4.x"));
    for (BaseModule *module : w.window.modules()) {
        auto *panel = qobject_cast<ModulePanel *>(module);
        QVERIFY(panel);
        // Only the current tab's panel is laid out and visible, so each panel is brought forward
        // and awaited before its geometry is read.
        w.window.tabWidget()->setCurrentIndex(w.window.modules().indexOf(panel));
        QVERIFY(QTest::qWaitFor([panel] { return panel->isVisible(); }));
        const PanelTables::Panel &table = panel->table();
        for (int i = 0; i < int(table.groups.size()); ++i) {
            const PanelTables::KeyGroup &key = table.groups[i];
            const QString where = panel->title() + "/" + key.name;
            QLabel *name = panel->rowLinks()->nameLabel(i);
            QVERIFY2(name->isVisibleTo(panel) && !name->text().isEmpty(), qPrintable(where));
            // The buttons, the summary and the region are where the table puts them.
            const PanelForm::Group &group = panel->form().groups.at(i);
            // The buttons, summary and region sit exactly at the table's coordinates, which proves
            // the name labels pushed nothing aside.
            QCOMPARE(group.buttons->pos(), QPoint(key.buttonsAt.x, key.buttonsAt.y));
            QCOMPARE(group.summary->pos(), QPoint(key.summaryAt.x, key.summaryAt.y));
            QCOMPARE(group.region->geometry(), QRect(key.region.x, key.region.y, key.region.w, key.region.h));

            const QRect label = name->geometry();
            QVERIFY2(panel->rect().contains(label), qPrintable(where));
            // The Delete button is mapped into panel coordinates, as it may sit inside another
            // widget. The name must end above it and start at the same x as the row's buttons.
            QVERIFY2(label.bottom() < group.deleteButton->mapTo(panel, QPoint(0, 0)).y(), qPrintable(where));
            QVERIFY2(label.left() == group.buttons->x(), qPrintable(where));
            for (int j = 0; j < int(table.groups.size()); ++j) {
                const PanelForm::Group &other = panel->form().groups.at(j);
                const QString against = where + " against " + table.groups[j].name;
                // A row's own region is checked too, before the j == i skip, because no name may
                // cover any region.
                QVERIFY2(!label.intersects(other.region->geometry()), qPrintable(against));
                if (j == i)
                    continue;
                QVERIFY2(!label.intersects(other.buttons->geometry()), qPrintable(against));
                QVERIFY2(!label.intersects(other.summary->geometry()), qPrintable(against));
                QVERIFY2(!label.intersects(panel->rowLinks()->nameLabel(j)->geometry()), qPrintable(against));
            }
        }
        QStringList problems;
        // Only legibility problems whose text contains "#keyName" count here; other texts on the
        // panel are left to their own tests.
        for (const QString &problem : Legibility::illegibleTexts(panel))
            if (problem.contains("#keyName"))
                problems << panel->title() + ": " + problem;
        QVERIFY2(problems.isEmpty(), Legibility::summary(problems));
    }
}

// "High: Take Still / Low: Toggle Magnify": each part says its event, elided to the
// room of the summary with the whole text in its tool tip; a key of one event needs no
// such word.
void TestRowLinks::summaryNamesEachEvent()
{
    Window w;
    QVERIFY(w.newFrom("Tano/Brisola", "6.4.x"));
    QVERIFY(w.map("Portex", "Portex SW 1 High", "Take Still"));
    QVERIFY(w.map("Portex", "Portex GPI B Low", "Apply Look", "Day_Exterior_With_A_Long_Name"));
    QVERIFY(w.map("Portex", "Portex GPI A High", "Take Still"));
    QVERIFY(w.map("FARWAND\u00AE 2", "FW Nav Enter Press", "Take Still"));

    // The summary beside a key: its row's part.
    auto summary = [&w](const QString &title, const QString &eventName) -> QLabel * {
        MappingDialog *dialog = nullptr;
        UIGroup *row = w.row(title, eventName, &dialog);
        ModulePanel *panel = w.panel(title);
        if (!row || !panel)
            return nullptr;
        return panel->summaryLabel(int(panel->mappingDialogs().indexOf(dialog)), int(dialog->uiGroups().indexOf(row)));
    };
    const QLabel *high = summary("Portex", "Portex SW 1 High");
    const QLabel *low = summary("Portex", "Portex GPI B Low");
    QVERIFY(high && low);
    // The tool tip always carries the whole part. The label shows it whole when it fits, as for SW
    // 1 High.
    QCOMPARE(high->toolTip(), QString("SW 1 High: Take Still"));
    QCOMPARE(low->toolTip(), QString("GPI B Low: Apply Look: Day_Exterior_With_A_Long_Name"));
    QCOMPARE(high->text(), QString("SW 1 High: Take Still"));
    // GPI B Low shares a row with SW 1, so its part follows a "/ " separator and, being long, is
    // cut with an ellipsis (U+2026).
    QVERIFY2(low->text().startsWith("/ GPI B Low: Apply Look"), qPrintable(low->text()));
    QVERIFY2(low->text().endsWith(QChar(0x2026)), qPrintable(low->text()));

    // GPI A has a row of its own but more than one event, so its part keeps the event word "High"
    // and drops the key name. Nav Enter has only a Press event, so its summary has no such word.
    QCOMPARE(summary("Portex", "Portex GPI A High")->text(), QString("High: Take Still"));
    QCOMPARE(summary("FARWAND\u00AE 2", "FW Nav Enter Press")->text(), QString("Take Still"));
}

void TestRowLinks::rowAndRegionLightEachOther()
{
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QVERIFY(w.newFrom("DUROMA", "6.4.x"));
    ModulePanel *panel = w.panel("ZENTRIX Pack");
    w.window.tabWidget()->setCurrentIndex(w.window.modules().indexOf(panel));
    RowLinks *links = panel->rowLinks();
    const PanelForm::Group &sw = panel->form().groups.at(0);
    const PanelForm::Group &sw2 = panel->form().groups.at(1);
    // -1 means nothing is lit; both start that way.
    QCOMPARE(links->litRegion(), -1);
    QCOMPARE(links->litRow(), -1);

    // The mouse over any part of a row lights that key's region, and only that.
    for (QWidget *part : {static_cast<QWidget *>(links->nameLabel(1)), sw2.buttons, sw2.summary}) {
        hover(part, true);
        QCOMPARE(links->litRegion(), 1);
        QCOMPARE(links->regionMark(), sw2.region->geometry());
        QVERIFY(links->rowMark().isEmpty());
        hover(part, false);
        QCOMPARE(links->litRegion(), -1);
        QVERIFY(links->regionMark().isEmpty());
    }

    // The mouse over a region lights its row: name, buttons and summary.
    hover(sw.region, true);
    QCOMPARE(links->litRow(), 0);
    QCOMPARE(links->litRegion(), -1);
    const QRect band = links->rowMark();
    QVERIFY(band.contains(links->nameLabel(0)->geometry()));
    QVERIFY(band.contains(sw.buttons->geometry()));
    QVERIFY(!band.intersects(sw2.buttons->geometry()));
    hover(sw.region, false);
    QVERIFY(links->rowMark().isEmpty());

    // So does the keyboard: a focused Edit button lights its key, a focused region its row.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    sw.editButton->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(links->litRegion(), 0);
    // Moving focus from an Edit button to a region switches from a lit region to a lit row, and
    // the region light is cleared.
    sw2.region->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(links->litRow(), 1);
    QCOMPARE(links->litRegion(), -1);
    // The mouse goes first while it is over another key.
    hover(sw.region, true);
    QCOMPARE(links->litRow(), 0);
    hover(sw.region, false);
    QCOMPARE(links->litRow(), 1);
}

QTEST_MAIN(TestRowLinks)
#include "tst_rowlinks.moc"
