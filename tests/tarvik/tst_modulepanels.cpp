/*
 * Checks the module panels made by PanelFactory against their PanelTables entries: the widgets
 * each panel builds, the sense of the table geometry, the rows each mapping dialog loads from each
 * family's factory data sets, the photographs and their shadows, the refusals of the artwork
 * checker, and the tabs and prefixes each family and firmware version gets. Several data functions
 * reuse form_data, so those tests run once per panel class listed by PanelTables::all().
 * initTestCase runs first. It installs the application stylesheet, whose red hover tint
 * photographs() computes with, and sets the logger's test switches before any panel loads data.
 */
#include "common/app/ComboBox.h"
#include "common/app/Logger.h"
#include "common/app/QtUtil.h"
#include "common/storage/Database.h"
#include "tarvik/modules/MappingDialog.h"
#include "tarvik/modules/UIGroup.h"
#include "tarvik/modules/panels/ModuleLooks.h"
#include "tarvik/modules/panels/ModulePanel.h"
#include "tarvik/modules/panels/PanelFactory.h"

#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QtTest>

#include <memory>
#include <set>
#include <utility>

// The panels are built from their tables. These tests check that the widgets
// are what the tables say and that the tables fit what they describe: every
// region on the part of its photograph the panel shows, no two rows of buttons
// and summaries on each other, and every key code of a panel in the factory
// data of each family and version that shows the panel, save the gaps listed
// below.
class TestModulePanels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void form_data();
    void form();
    void layout_data();
    void layout();
    void rows_data();
    void rows();
    void photographs_data();
    void photographs();
    void shadows_data();
    void shadows();
    void artworkRefusals_data();
    void artworkRefusals();
    void focusWheel();
    void factory();
    void setTitle();
    void familyTabs_data();
    void familyTabs();
    void renamedPrefix_data();
    void renamedPrefix();
};

namespace {

// Copies a table rectangle into a QRect field by field; every comparison of table geometry with a
// widget geometry goes through it or qPoint.
QRect qRect(const PanelTables::Rect &r)
{
    return QRect(r.x, r.y, r.w, r.h);
}

QPoint qPoint(const PanelTables::Point &p)
{
    return QPoint(p.x, p.y);
}

// The codes a data set lacks although a panel of its family shows them: the
// oldest firmware has no monitor chord.
std::set<QString> knownGaps(int family, int version)
{
    // Only family 0 at version 5 has gaps; in every other data set each code its tabs show must be
    // present.
    if (family == 0 && version == 5)
        return {QStringLiteral("327943"), QStringLiteral("459015")};
    return {};
}

// A tab's prefix and title once its firmware generation has renamed them.
std::pair<QString, QString> renamedTab(const PanelTables::FamilyTab &tab, int version)
{
    // Worked example: a tab whose prefix and title are both "Monitor (Nucla)" becomes "Monitor"
    // and "Monitor" at version 16, while a tab with a different title keeps that title and only
    // its prefix changes.
    QString prefix = QString::fromUtf8(tab.prefix);
    QString title = QString::fromUtf8(tab.title);
    const QString renamed = PanelTables::renamedPrefix(prefix, version);
    // A null result from renamedPrefix means the prefix stays as it is.
    if (!renamed.isNull()) {
        if (prefix == title)
            title = renamed;
        prefix = renamed;
    }
    return {prefix, title};
}

// Builds the factory data set of a family and version from a SQL script in the resources. Family 0
// reads the tano scripts and any other family the duroma ones; family 1 at version 16, for
// example, reads ":/duroma-databases/factory16".
std::unique_ptr<Database> loadFactory(int family, int version)
{
    const QString script
        = QStringLiteral(":/%1-databases/factory%2").arg(QLatin1String(family == 0 ? "tano" : "duroma")).arg(version);
    QFile file(script);
    // A missing script or a failed query gives null, which rows() reports through
    // QVERIFY(factory).
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return nullptr;
    auto factory = std::make_unique<Database>(QStringLiteral(":memory:"), true, Database::OpenMode::ReadWriteCreate);
    if (!factory->executeQueries(QString::fromLatin1(file.readAll())))
        return nullptr;
    return factory;
}

QString eventOf(Database &factory, const QString &code)
{
    // The code is bound as an integer, so a code that is not a number looks up key code 0.
    if (!factory.executeQuery(QStringLiteral("SELECT key_event FROM key_events WHERE key_code = ?"), {code.toInt()}))
        return QString();
    ResultSet rows;
    factory.copyResults(rows);
    // Returns the first column of the first result row. A failed query and an unknown code both
    // give an empty string, which callers take as the code missing from the data set.
    return rows.empty() ? QString() : rows.begin()->second.value(0);
}

} // namespace

void TestModulePanels::initTestCase()
{
    qApp->setStyleSheet(
        QtUtil::generateStyleSheet({QStringLiteral(":/stylesheets/base-mac"), QStringLiteral(":/stylesheets/mac")}));
    // Guards photographs(): the hover tint it expects, red 176 at alpha 100 out of 255, comes from
    // this rule being in the sheet.
    QVERIFY(qApp->styleSheet().contains(QLatin1String("rgba(176, 0, 0, 100)")));
    Logger::setSwitchesForTesting(true, true);
}

void TestModulePanels::form_data()
{
    QTest::addColumn<QString>("name");
    // One row per panel class, named after the class; layout and photographs reuse these rows.
    for (const PanelTables::Panel &panel : PanelTables::all())
        QTest::newRow(panel.className) << QString::fromLatin1(panel.className);
}

// The widgets are what the table says.
void TestModulePanels::form()
{
    QFETCH(QString, name);
    const PanelTables::Panel &table = PanelTables::table(name.toLatin1().constData());
    std::unique_ptr<BaseModule> module(
        PanelFactory::create(name, QStringLiteral("PX"), QStringLiteral("Some Module"), 16, nullptr));
    auto *p = qobject_cast<ModulePanel *>(module.get());
    QVERIFY(p);
    // The panel must hold the very table entry, not a copy of it.
    QCOMPARE(&p->table(), &table);
    QCOMPARE(QLatin1String(p->metaObject()->className()), name);
    QCOMPARE(p->objectName(), name);
    QCOMPARE(p->dbPrefix(), QStringLiteral("PX"));
    QCOMPARE(p->title(), QStringLiteral("Some Module"));
    QCOMPARE(p->size(), QSize(table.formSize.w, table.formSize.h));
    QCOMPARE(p->windowTitle(), QStringLiteral("Form"));

    const PanelForm &ui = p->form();
    QCOMPARE(ui.title->objectName(), QStringLiteral("title"));
    // The title label has the same fixed geometry on every panel, whatever the table says.
    QCOMPARE(ui.title->geometry(), QRect(10, 10, 1261, 52));
    QCOMPARE(ui.title->maximumHeight(), 52);
    QCOMPARE(ui.title->font().pointSize(), 32);
    QCOMPARE(ui.title->alignment(), Qt::AlignCenter);
    QCOMPARE(ui.title->text(), QStringLiteral("Some Module"));

    QCOMPARE(ui.photo->objectName(), QLatin1String(table.photoLabel));
    QCOMPARE(ui.photo->geometry(), qRect(table.labelGeometry));
    QCOMPARE(ui.photo->alignment(), table.alignment);
    const QPixmap resource(QLatin1String(table.resource));
    // The table's image size must match the resource's real size, and the label shows the pixmap
    // at that size, unscaled.
    QCOMPARE(resource.size(), QSize(table.imageSize.w, table.imageSize.h));
    QCOMPARE(ui.photo->pixmap().size(), resource.size());
    QVERIFY(!ui.photo->hasScaledContents());

    // Stacking: the photograph at the bottom, lowered rings below the other
    // regions.
    QList<QWidget *> stack;
    // Sibling widgets appear in children() in stacking order, bottom first, since raising or
    // lowering a widget moves it in that list; windows are left out.
    for (QObject *child : p->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow())
            stack.append(w);
    }
    QCOMPARE(stack.first(), static_cast<QWidget *>(ui.photo));

    QCOMPARE(ui.groups.size(), table.groups.size());
    const QString deleteStyle = QStringLiteral("QPushButton { image: url(:/images/delete_idle); } "
                                               "QPushButton:pressed { image: url(:/images/delete_press); }");
    const QString editStyle = QStringLiteral("QPushButton { image: url(:/images/edit_idle); } "
                                             "QPushButton:pressed { image: url(:/images/edit_press); }");
    for (std::size_t i = 0; i < table.groups.size(); ++i) {
        const PanelTables::KeyGroup &g = table.groups[i];
        const QString group = QLatin1String(g.name);
        const PanelForm::Group &w = ui.groups[i];
        const QString clear = QLatin1String(g.clearToolTip);
        QVERIFY2(clear.startsWith(QLatin1String("Clear the ")) && clear.contains(QLatin1String(" key mapping")),
            qPrintable(clear));
        // "Clear the X key mapping".mid(5) is " the X key mapping", so the Edit text becomes "Edit
        // the X key mapping".
        const QString edit = QLatin1String("Edit") + clear.mid(5);

        // The Clear and Edit buttons sit in an 81 by 36 container at the table's buttonsAt, laid
        // out Clear first, then Edit.
        QCOMPARE(w.buttons->geometry(), QRect(qPoint(g.buttonsAt), QSize(81, 36)));
        QCOMPARE(w.buttons->layout(), w.buttonsLayout);
        QCOMPARE(w.buttonsLayout->objectName(), group + QLatin1String("ButtonsLayout"));
        QCOMPARE(w.buttonsLayout->spacing(), 6);
        QCOMPARE(w.buttonsLayout->contentsMargins(), QMargins());
        QCOMPARE(w.buttonsLayout->count(), 2);
        QCOMPARE(w.buttonsLayout->itemAt(0)->widget(), static_cast<QWidget *>(w.deleteButton));
        QCOMPARE(w.buttonsLayout->itemAt(1)->widget(), static_cast<QWidget *>(w.editButton));
        for (QPushButton *b : {w.deleteButton, w.editButton}) {
            QCOMPARE(b->minimumSize(), QSize(26, 26));
            QCOMPARE(b->maximumSize(), QSize(26, 26));
            QCOMPARE(b->iconSize(), QSize(26, 26));
            QVERIFY(!b->isFlat());
        }
        QCOMPARE(w.deleteButton->objectName(), group + QLatin1String("_delete"));
        QCOMPARE(w.deleteButton->styleSheet(), deleteStyle);
        QCOMPARE(w.deleteButton->toolTip(), clear);
        QCOMPARE(w.deleteButton->accessibleName(), clear);
        QCOMPARE(w.editButton->objectName(), group + QLatin1String("_edit"));
        QCOMPARE(w.editButton->styleSheet(), editStyle);
        QCOMPARE(w.editButton->toolTip(), edit);
        QCOMPARE(w.editButton->accessibleName(), edit);

        // The summary starts 16 pixels wide; layout() separately checks the room its labels may
        // grow into.
        QCOMPARE(w.summary->geometry(), QRect(qPoint(g.summaryAt), QSize(16, 36)));
        QCOMPARE(w.summary->layout(), w.actionsLayout);
        QCOMPARE(w.actionsLayout->objectName(), group + QLatin1String("Layout"));
        QCOMPARE(w.actionsLayout->spacing(), 6);
        QCOMPARE(w.actionsLayout->contentsMargins(), QMargins());
        // SetMinAndMaxSize makes the summary widget follow the size of the labels added to it.
        QCOMPARE(w.actionsLayout->sizeConstraint(), QLayout::SetMinAndMaxSize);

        QCOMPARE(w.region->objectName(), group + QLatin1String("_region"));
        QCOMPARE(w.region->parentWidget(), static_cast<QWidget *>(p));
        QCOMPARE(w.region->geometry(), qRect(g.region));
        QVERIFY(w.region->isFlat());
        QCOMPARE(w.region->toolTip(), edit);
        QCOMPARE(w.region->accessibleName(), edit);
        // A negative radius means the region gets no stylesheet at all.
        QCOMPARE(
            w.region->styleSheet(), g.radius < 0 ? QString() : QStringLiteral("border-radius: %1px;").arg(g.radius));
    }

    // Lowered rings, bottom first, lie under every region not lowered before
    // them.
    QStringList lowered;
    for (const char *ring : table.loweredRegions)
        lowered << QLatin1String(ring);
    QStringList names;
    for (const PanelTables::KeyGroup &g : table.groups)
        names << QLatin1String(g.name);
    // For each ring k, its region must lie below every region that is not among rings 0 to k. With
    // rings A then B, A lies under every region but A, and B under every region but A and B.
    for (int k = 0; k < lowered.size(); ++k) {
        const int index = names.indexOf(lowered[k]);
        QVERIFY(index >= 0);
        const int z = stack.indexOf(ui.groups[index].region);
        for (int i = 0; i < names.size(); ++i) {
            if (!lowered.mid(0, k + 1).contains(names[i]))
                QVERIFY2(stack.indexOf(ui.groups[i].region) > z, qPrintable(names[i]));
        }
    }

    // Clear and Edit of every group in order, then the regions in order.
    QList<QWidget *> chain;
    for (const PanelForm::Group &w : ui.groups)
        chain << w.deleteButton << w.editButton;
    for (const PanelForm::Group &w : ui.groups)
        chain << w.region;
    // Walks the focus chain until it reaches a widget that takes tab focus, skipping labels and
    // the photograph. The chain is circular, so for the buttons and regions here it finds one.
    auto nextTabStop = [](QWidget *w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    // Tab order must run through the chain exactly: every group's Clear and Edit in table order,
    // then every region.
    for (int i = 0; i + 1 < chain.size(); ++i)
        QCOMPARE(nextTabStop(chain[i]), chain[i + 1]);
}

void TestModulePanels::layout_data()
{
    form_data();
}

// The table's geometry makes sense: a region the user cannot see or click, or a
// row of buttons and summaries running into another, is a typing slip.
void TestModulePanels::layout()
{
    QFETCH(QString, name);
    const PanelTables::Panel &table = PanelTables::table(name.toLatin1().constData());
    // The whole form in its own coordinates; the table's label and all button rows must fit in it.
    const QRect form(QPoint(0, 0), QSize(table.formSize.w, table.formSize.h));
    // Only the part of the photograph the panel shows counts; a region outside it could be neither
    // seen nor clicked.
    const QRect visible = qRect(PanelTables::visiblePhotoRect(table));
    const QRect title = qRect(PanelTables::titleGeometry);
    QVERIFY(form.contains(qRect(table.labelGeometry)));
    // Bezel's summaries get the narrower room; every other panel gets the standard width.
    const int summaryRoom
        = name == QLatin1String("Bezel") ? PanelTables::narrowSummaryWidth : PanelTables::summaryWidth;

    QStringList names;
    QList<QRect> rowRects;
    for (const PanelTables::KeyGroup &g : table.groups) {
        const QString group = QLatin1String(g.name);
        // Group names must be unique, since widget and dialog object names are built from them.
        QVERIFY2(!names.contains(group), qPrintable(group));
        names << group;
        const QRect region = qRect(g.region);
        QVERIFY2(region.isValid() && visible.contains(region), qPrintable(group));
        // The radius may be at most half the shorter side plus one: a 40 by 30 region allows a
        // radius up to 16.
        QVERIFY2(g.radius <= std::min(region.width(), region.height()) / 2 + 1, qPrintable(group));
        // The Clear and Edit buttons, then the summary labels with the room they
        // share.
        const QRect buttons(qPoint(g.buttonsAt), QSize(81, 36));
        const QRect summary(qPoint(g.summaryAt), QSize(summaryRoom, 36));
        // The buttons lie left of the summary, with their tops at most one pixel apart.
        QVERIFY2(buttons.right() < summary.left() && qAbs(buttons.top() - summary.top()) <= 1, qPrintable(group));
        const QRect row = buttons.united(summary);
        // Each row lies inside the form, clear of the title and of its own region, and below it
        // clear of every earlier row, so every pair of rows is checked once.
        QVERIFY2(form.contains(row) && !row.intersects(title), qPrintable(group));
        QVERIFY2(!row.intersects(region), qPrintable(group));
        for (int i = 0; i < rowRects.size(); ++i)
            QVERIFY2(!row.intersects(rowRects[i]), qPrintable(group + QLatin1String(" on ") + names[i]));
        rowRects << row;
        // A group has a pseudo row exactly when the table gives it no key rows.
        QCOMPARE(g.pseudo != nullptr, g.rows.empty());
    }
    for (const char *ring : table.loweredRegions)
        QVERIFY2(PanelTables::groupIndex(table, ring) >= 0, ring);
    for (const PanelTables::CopyLink &link : table.copyLinks) {
        const int first = PanelTables::groupIndex(table, link.first);
        const int second = PanelTables::groupIndex(table, link.second);
        // A copy link joins two different existing groups.
        QVERIFY(first >= 0 && second >= 0 && first != second);
        // A chord shows in both groups it links.
        for (const PanelTables::KeyRow &event : link.events) {
            // Each chord of the link, both its code and its rear code, must appear among the rows
            // of both groups.
            for (int index : {first, second}) {
                const std::vector<PanelTables::KeyRow> &rows = table.groups[std::size_t(index)].rows;
                QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [&](const PanelTables::KeyRow &row) {
                    return row.code == event.code && row.rearCode == event.rearCode;
                }));
            }
        }
    }
}

void TestModulePanels::rows_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("title");
    // The family and version pairs that have factory scripts. The tabs of each are renamed as
    // their version renames them, so the panel is built with the prefix and title the application
    // would use.
    const std::pair<int, int> dataSets[] = {{0, 5}, {0, 9}, {0, 10}, {0, 15}, {0, 16}, {1, 16}};
    for (const auto &[family, version] : dataSets) {
        for (const PanelTables::FamilyTab &tab : PanelTables::familyTabs(family, version)) {
            const auto [prefix, title] = renamedTab(tab, version);
            // The row name carries the title as well as the class, since Monitor and Eyepiece each
            // appear twice in a family.
            QTest::addRow("family %d v%d %s %s", family, version, tab.className, qPrintable(title))
                << family << version << QString::fromLatin1(tab.className) << prefix << title;
        }
    }
}

// Every group of every tab, loaded from the data set of its family and version,
// has the rows of its table whose codes the data set knows; the codes it lacks
// are only the known gaps; the rear Monitor and Eyepiece show the rear module's
// events.
void TestModulePanels::rows()
{
    QFETCH(int, family);
    QFETCH(int, version);
    QFETCH(QString, panel);
    QFETCH(QString, prefix);
    QFETCH(QString, title);
    std::unique_ptr<Database> factory = loadFactory(family, version);
    QVERIFY(factory);
    QStandardItemModel actions;
    // A one-entry actions list stands in for the main window's list; rows() only reads which rows
    // and events are loaded.
    actions.appendRow(new QStandardItem(QStringLiteral("Key not mapped")));

    std::unique_ptr<BaseModule> module(PanelFactory::create(panel, prefix, title, version, nullptr));
    auto *p = qobject_cast<ModulePanel *>(module.get());
    QVERIFY(p);
    const PanelTables::Panel &table = p->table();
    // Capturing starts before loadData so that the errors it logs for missing codes can be counted
    // afterwards.
    LogCapture log;
    p->loadData(factory.get(), &actions, version);

    // A rear tab is one whose title has "Rear" or ends in " 2", the name the rear tabs take from
    // version 16.
    const bool rearTitle = title.contains(QLatin1String("Rear")) || title.endsWith(QLatin1String(" 2"));
    const bool rear = table.rearByTitle && rearTitle;
    const auto codeOf = [rear](const PanelTables::KeyRow &row) {
        // On a rear tab a row uses its rear code when it has one, otherwise its ordinary code.
        return QString::number(rear && row.rearCode ? row.rearCode : row.code);
    };
    const std::set<QString> gaps = knownGaps(family, version);
    QStringList missing;
    QCOMPARE(p->mappingDialogs().size(), int(table.groups.size()));
    for (std::size_t i = 0; i < table.groups.size(); ++i) {
        const PanelTables::KeyGroup &g = table.groups[i];
        MappingDialog *dialog = p->dialog(int(i));
        QCOMPARE(dialog->objectName(), QLatin1String(g.name));
        QCOMPARE(dialog->parent(), p);
        QStringList expectedCodes;
        QStringList expectedEvents;
        for (const PanelTables::KeyRow &row : g.rows) {
            // Rows newer than the firmware are skipped; they are neither expected in the dialog
            // nor counted as missing.
            if (version < row.sinceVersion)
                continue;
            const QString code = codeOf(row);
            const QString event = eventOf(*factory, code);
            if (event.isEmpty()) {
                // A code absent from the data set must be a known gap; it is kept so the log can
                // be checked for its error below.
                QVERIFY2(gaps.count(code), qPrintable(code + QLatin1String(" is not in the data set")));
                missing << code;
                continue;
            }
            // On tables that switch by title, the event's name, judged by "Rear" or "Left", must
            // agree with the tab being a rear one.
            if (table.rearByTitle) {
                const bool rearEvent = event.contains(QLatin1String("Rear")) || event.contains(QLatin1String("Left"));
                QVERIFY2(rearEvent == rearTitle, qPrintable(event));
            }
            expectedCodes << code;
            expectedEvents << event;
        }
        // The pseudo row, when present, comes after every table row.
        if (g.pseudo) {
            expectedCodes << QLatin1String(g.pseudo->keyCode);
            expectedEvents << QLatin1String(g.pseudo->eventName);
        }
        QStringList codes;
        QStringList events;
        for (UIGroup *row : dialog->uiGroups()) {
            codes << row->keyCode();
            events << row->event();
        }
        QCOMPARE(codes, expectedCodes);
        QCOMPARE(events, expectedEvents);
        // Only positive numeric codes count as key codes; a pseudo row's named code gives 0 from
        // toInt and must not.
        for (const QString &code : std::as_const(codes))
            QCOMPARE(p->hasKeyCode(code), code.toInt() > 0);

        // The region and the Edit button open the same dialog.
        for (QPushButton *opener : {p->form().groups[i].editButton, p->form().groups[i].region}) {
            QVERIFY(!dialog->isVisible());
            opener->click();
            QVERIFY(dialog->isVisible());
            dialog->hide();
        }
    }

    // Clear asks about its own group; answered No, nothing changes.
    ScriptedPrompts prompts;
    // Each click gets one scripted No, queued just before it, so each message can be matched to
    // its own group.
    p->setPrompts(&prompts);
    for (std::size_t i = 0; i < table.groups.size(); ++i) {
        QString clear = QLatin1String(table.groups[i].clearToolTip);
        // With the first letter lowered, "Clear the X key mapping" gives the message "Are you sure
        // you want to clear the X key mapping?".
        clear[0] = clear.at(0).toLower();
        prompts.buttons << QMessageBox::No;
        p->form().groups[i].deleteButton->click();
        QCOMPARE(prompts.texts(QStringLiteral("message")).value(int(i)),
            QStringLiteral("Are you sure you want to %1?").arg(clear));
    }
    // No prompt beyond the scripted ones may appear.
    QVERIFY(prompts.unexpected.isEmpty());
    QVERIFY(!log.contains(QStringLiteral("ERROR"), QStringLiteral("was not found")));
    // prompts is destroyed before the panel at the end of the function, so the panel must stop
    // pointing at it first.
    p->setPrompts(nullptr);

    QStringList notAdded;
    for (const QString &m : log.messages(QStringLiteral("ERROR"))) {
        if (m.contains(QLatin1String("Not adding event")))
            notAdded << m;
    }
    // Exactly one "Not adding event" error per missing code; no other row may be refused.
    QCOMPARE(notAdded.size(), missing.size());
    for (const QString &code : std::as_const(missing)) {
        QVERIFY(log.contains(QStringLiteral("ERROR"),
            QStringLiteral("There is no event with key code %1. Not adding event.").arg(code)));
        QVERIFY(!p->hasKeyCode(code));
    }

    // The two dialogs of a link point at each other, and both list the link's events found in the
    // data set, in link order.
    for (const PanelTables::CopyLink &link : table.copyLinks) {
        MappingDialog *first = p->dialog(PanelTables::groupIndex(table, link.first));
        MappingDialog *second = p->dialog(PanelTables::groupIndex(table, link.second));
        QVERIFY(first && second);
        QCOMPARE(first->copy(), second);
        QCOMPARE(second->copy(), first);
        QStringList events;
        bool lacking = false;
        for (const PanelTables::KeyRow &row : link.events) {
            const QString event = eventOf(*factory, codeOf(row));
            if (event.isEmpty())
                lacking = true;
            else
                events << event;
        }
        QCOMPARE(first->copyEvents(), events);
        QCOMPARE(second->copyEvents(), events);
        // A chord code the data set lacks must leave its own error in the log.
        if (lacking)
            QVERIFY(log.contains(
                QStringLiteral("ERROR"), QStringLiteral("Unable to add copy event. Query returned 0 rows.")));
    }
    // Without copy links no dialog may have a copy partner.
    if (table.copyLinks.empty()) {
        for (MappingDialog *d : p->mappingDialogs())
            QVERIFY(!d->copy());
    }
}

void TestModulePanels::photographs_data()
{
    form_data();
}

// The artwork cannot drift from the tables: under the centre of every region
// the rendered panel shows the photograph's key face, and hovering tints it.
void TestModulePanels::photographs()
{
    QFETCH(QString, name);
    std::unique_ptr<BaseModule> module(
        PanelFactory::create(name, QStringLiteral("PX"), QStringLiteral("Module"), 16, nullptr));
    auto *p = qobject_cast<ModulePanel *>(module.get());
    QVERIFY(p);
    // A dark, styled background, so that a region centre that misses a key face shows the
    // background instead of passing.
    p->setStyleSheet(QStringLiteral("ModulePanel { background: #404040; }"));
    p->setAttribute(Qt::WA_StyledBackground);
    const QImage photo = p->form().photo->pixmap().toImage();
    const QLabel *label = p->form().photo;
    // Where the label draws the pixmap under its alignment; subtracting it maps panel coordinates
    // to photograph coordinates.
    const QPoint origin
        = QStyle::alignedRect(Qt::LeftToRight, label->alignment(), photo.size(), label->geometry()).topLeft();
    // Grabbed before the panel is shown and before any hover, so no tint is in this shot.
    const QImage shot = p->grab().toImage();
    p->show();
    // Hovering needs a shown, exposed window.
    QVERIFY(QTest::qWaitForWindowExposed(p));

    for (std::size_t i = 0; i < p->form().groups.size(); ++i) {
        const QString group = QLatin1String(p->table().groups[i].name);
        const QRect region = p->form().groups[i].region->geometry();
        // The centre of a region at (100, 50) of size 40 by 30 is (120, 65).
        const QPoint centre(region.x() + region.width() / 2, region.y() + region.height() / 2);
        const QColor key = photo.pixelColor(centre - origin);
        // Keys are light (silver) or red faces; bodies and background are dark.
        const bool face
            = key.alpha() == 255 && (key.lightness() >= 110 || (key.red() > 140 && key.red() > 2 * key.green()));
        QVERIFY2(face, qPrintable(QStringLiteral("%1: %2 under the centre").arg(group, key.name(QColor::HexArgb))));
        const QColor seen = shot.pixelColor(centre);
        // Without hover the rendered pixel matches the photograph within 2 in each channel.
        QVERIFY2(qAbs(seen.red() - key.red()) <= 2 && qAbs(seen.green() - key.green()) <= 2
                && qAbs(seen.blue() - key.blue()) <= 2,
            qPrintable(QStringLiteral("%1: %2 shown, %3 drawn").arg(group, seen.name(), key.name())));

        // Where regions overlap, the key inside the ring is the one hovered.
        QTest::mouseMove(p, centre);
        // childAt gives the topmost widget at the centre; under overlapping regions it must still
        // be a flat region button.
        auto *top = qobject_cast<QPushButton *>(p->childAt(centre));
        QVERIFY(top && top->isFlat());
        QTRY_VERIFY(top->underMouse());
        const QColor hovered = p->grab(QRect(centre, QSize(1, 1))).toImage().pixelColor(0, 0);
        // The tint blends red 176 at alpha 100/255, about 0.39, over the key. A key with red 200
        // and green 200 should show red int(121.6 + 69.0 + 0.5) = 191 and green int(121.6 + 0.5) =
        // 122; blue is not checked.
        const double a = 100.0 / 255.0;
        const int red = int(key.red() * (1 - a) + 176 * a + 0.5);
        const int green = int(key.green() * (1 - a) + 0.5);
        QVERIFY2(qAbs(hovered.red() - red) <= 3 && qAbs(hovered.green() - green) <= 3,
            qPrintable(QStringLiteral("%1: %2 hovered over %3").arg(group, hovered.name(), key.name())));
    }
}

void TestModulePanels::shadows_data()
{
    QTest::addColumn<QString>("panel");
    for (const PanelTables::Panel &panel : PanelTables::all())
        QTest::newRow(panel.className) << QString::fromLatin1(panel.className);
}

// Every photograph's drop shadow fades out inside the part of it the panel
// shows, so neither the picture's edge nor the label cuts it off, and it fades
// smoothly.
void TestModulePanels::shadows()
{
    QFETCH(QString, panel);
    const PanelTables::Panel &table = PanelTables::table(panel.toLatin1().constData());
    const ModuleLooks::Look *look = ModuleLooks::find(table.className);
    QVERIFY(look);
    const QImage photo = QImage(QLatin1String(table.resource)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(photo.size(), QSize(table.imageSize.w, table.imageSize.h));
    // The shown part of the picture in photograph coordinates, shrunk by a pixel so the test never
    // reads past its edge.
    const PanelTables::Rect s = PanelTables::toPhoto(table, PanelTables::visiblePhotoRect(table));
    const QRect inside = QRect(s.x, s.y, s.w, s.h).adjusted(1, 1, -1, -1);
    // The housings with their antialiased rim; beyond them only the shadow is
    // drawn.
    QImage module(photo.size(), QImage::Format_Alpha8);
    // A mask of the housings, drawn with a 6 pixel pen so the antialiased rim counts as housing
    // and not as shadow.
    module.fill(0);
    {
        QPainter painter(&module);
        painter.setPen(QPen(Qt::black, 6));
        painter.setBrush(Qt::black);
        painter.drawPath(ModuleLooks::body(*look));
    }
    const auto alpha = [&photo](int x, int y) { return qAlpha(photo.pixel(x, y)); };
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            if (!inside.contains(x, y)) {
                // Any pixel with alpha outside the shown part means the shadow runs past what the
                // panel shows.
                if (alpha(x, y) != 0)
                    QFAIL(qPrintable(QStringLiteral("shadow cut off at %1, %2").arg(x).arg(y)));
                continue;
            }
            // Pixels of the housing, or next to it on the right or below, are not shadow and are
            // skipped.
            if (qAlpha(module.pixel(x, y)) || qAlpha(module.pixel(x + 1, y)) || qAlpha(module.pixel(x, y + 1)))
                continue;
            // Neighbouring shadow pixels may differ by at most 16 alpha levels; a bigger step is a
            // hard edge.
            if (qAbs(alpha(x, y) - alpha(x + 1, y)) > 16 || qAbs(alpha(x, y) - alpha(x, y + 1)) > 16)
                QFAIL(qPrintable(QStringLiteral("hard shadow edge at %1, %2").arg(x).arg(y)));
        }
    }
}

void TestModulePanels::artworkRefusals_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("housing"); // replaced by the rectangle below; -1: the look as drawn
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QString>("problem"); // empty: the look is drawn

    for (const PanelTables::Panel &panel : PanelTables::all())
        QTest::newRow(panel.className) << QString::fromLatin1(panel.className) << -1 << QRectF() << QString();
    // Each case moves one housing to a rectangle that breaks one rule, and expects a problem
    // starting with the given text.
    QTest::newRow("module under the buttons") << "KeelPackDuroma" << 0 << QRectF(50, 110, 320, 310)
                                              << "KeelPackDuroma.gpi: the Clear and Edit buttons lie on the module";
    QTest::newRow("module under the summaries")
        << "Farwand1" << 0 << QRectF(600, 40, 360, 510) << "Farwand1.movie: the summary labels lie on the module";
    QTest::newRow("shadow cut off") << "Grip3" << 0 << QRectF(90, 3, 305, 70)
                                    << "Grip3: the shadow leaves the shown picture";
    QTest::newRow("legend without room") << "Portex" << 0 << QRectF(360, 345, 40, 36)
                                         << "Portex.sw: no room for the legend beside the key";
}

// The artwork generator draws no photograph its look puts wrong: a button or
// summary over the module, a shadow cut off, a legend without room.
void TestModulePanels::artworkRefusals()
{
    QFETCH(QString, panel);
    QFETCH(int, housing);
    QFETCH(QRectF, rect);
    QFETCH(QString, problem);
    const PanelTables::Panel &table = PanelTables::table(panel.toLatin1().constData());
    // A copy, so moving a housing leaves the shared look for the other tests untouched.
    ModuleLooks::Look look = *ModuleLooks::find(table.className);
    if (housing >= 0)
        look.housings[std::size_t(housing)].rect = rect;
    const QStringList problems = ModuleLooks::problems(table, look);
    // An empty problem means the list of problems must be empty, not merely lack some entry.
    if (problem.isEmpty())
        QCOMPARE(problems, QStringList());
    else
        QVERIFY2(
            std::any_of(problems.cbegin(), problems.cend(), [&](const QString &p) { return p.startsWith(problem); }),
            qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestModulePanels::focusWheel()
{
    QFile file(QStringLiteral(":/duroma-databases/factory16"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    Database factory(QStringLiteral(":memory:"), true, Database::OpenMode::ReadWriteCreate);
    QVERIFY(factory.executeQueries(QString::fromLatin1(file.readAll())));
    QStandardItemModel actions;
    std::unique_ptr<BaseModule> module(PanelFactory::create(
        QStringLiteral("GripDuroma3"), QStringLiteral("GR"), QStringLiteral("Grip 3"), 16, nullptr));
    auto *panel = qobject_cast<ModulePanel *>(module.get());
    QVERIFY(panel);
    panel->loadData(&factory, &actions, 16);

    // Group 2 of GripDuroma3 is the focus wheel, with the pseudo row as its only row.
    MappingDialog *dialog = panel->dialog(2);
    QCOMPARE(dialog->objectName(), QStringLiteral("focusWheel"));
    QCOMPARE(dialog->uiGroups().size(), 1);
    UIGroup *row = dialog->uiGroups().first();
    QCOMPARE(row->keyCode(), QStringLiteral("WGR_FOCUS_CONTROL_ENABLE"));
    QCOMPARE(row->event(), QStringLiteral("Focus Control"));
    // The pseudo row's named code is not a key code of the panel.
    QVERIFY(!panel->hasKeyCode(QStringLiteral("WGR_FOCUS_CONTROL_ENABLE")));
    // The wheel's combo uses the panel's own list for group 2 instead of the main window's.
    QCOMPARE(row->actionsCombo()->model(), panel->ownActionsModel(2));
    const QStringList texts {QStringLiteral("Key not mapped"), QStringLiteral("Enable Focus Control Wheel"),
        QStringLiteral("Disable Focus Control Wheel")};
    // The ids by combo row: not mapped is 65535, enable is 1, disable is 0, each kept as an int
    // under Qt::UserRole.
    const QList<int> ids {65535, 1, 0};
    QCOMPARE(row->actionsCombo()->count(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(row->actionsCombo()->itemText(i), texts[i]);
        const QVariant id = row->actionsCombo()->itemData(i, Qt::UserRole);
        QCOMPARE(id.typeId(), QMetaType::Int);
        QCOMPARE(id.toInt(), ids[i]);
    }
    // The other groups offer the main window's list.
    QCOMPARE(panel->dialog(0)->uiGroups().first()->actionsCombo()->model(), &actions);
}

void TestModulePanels::factory()
{
    const QStringList names {"Farwand1", "Farwand2", "Nucla", "Recorder", "Monitor", "Eyepiece", "Bezel", "Grip1",
        "Grip2", "Grip3", "Portex", "Pivora", "NuclaDuroma", "RecorderDuroma", "KeelPackDuroma", "DorselDuroma",
        "ZENTRIXPackDuroma", "CrownDuroma", "LateroDuroma1", "LateroDuroma2", "GripDuroma1", "GripDuroma2",
        "GripDuroma3"};
    // The factory's class names, in exactly this order.
    QCOMPARE(PanelFactory::classNames(), names);
    // Pivora is refused at version 9 and made at version 10, which matches the tabs familyTabs
    // gives those versions.
    QVERIFY(
        !PanelFactory::create(QStringLiteral("Pivora"), QStringLiteral("PV"), QStringLiteral("Pivora"), 9, nullptr));
    std::unique_ptr<BaseModule> pivora(
        PanelFactory::create(QStringLiteral("Pivora"), QStringLiteral("PV"), QStringLiteral("Pivora"), 10, nullptr));
    QVERIFY(pivora);
    // The base class name and an unknown name both give null.
    QVERIFY(!PanelFactory::create(QStringLiteral("ModulePanel"), QString(), QString(), 16, nullptr));
    QVERIFY(!PanelFactory::create(QStringLiteral("Grip4"), QString(), QString(), 16, nullptr));

    // Owned by the parent like every other panel.
    QWidget tabs;
    // The QPointer watches the panel without owning it; the parent widget owns it and deletes it
    // with itself.
    QPointer<BaseModule> child(PanelFactory::create(
        QStringLiteral("Bezel"), QStringLiteral("UI Bezel"), QStringLiteral("Bezel Keys"), 5, &tabs));
    QVERIFY(child);
    QCOMPARE(child->parentWidget(), &tabs);
}

void TestModulePanels::setTitle()
{
    std::unique_ptr<BaseModule> module(PanelFactory::create(
        QStringLiteral("Monitor"), QStringLiteral("Monitor (Nucla)"), QStringLiteral("Monitor (Nucla)"), 16, nullptr));
    auto *panel = qobject_cast<ModulePanel *>(module.get());
    // setTitle must update both title() and the title label.
    panel->setTitle(QStringLiteral("Monitor 2"));
    QCOMPARE(panel->title(), QStringLiteral("Monitor 2"));
    QCOMPARE(panel->form().title->text(), QStringLiteral("Monitor 2"));
}

void TestModulePanels::familyTabs_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("classes");

    // Monitor and Eyepiece appear twice in each family, once for each of their two tabs.
    const QStringList tano {"Nucla", "Recorder", "Monitor", "Monitor", "Eyepiece", "Eyepiece", "Bezel", "Grip1",
        "Grip2", "Grip3", "Farwand1", "Farwand2", "Portex"};
    const QStringList duroma {"NuclaDuroma", "RecorderDuroma", "Monitor", "Monitor", "Eyepiece", "Eyepiece", "Bezel",
        "KeelPackDuroma", "DorselDuroma", "ZENTRIXPackDuroma", "CrownDuroma", "LateroDuroma1", "LateroDuroma2",
        "GripDuroma1", "GripDuroma2", "GripDuroma3"};
    QTest::newRow("family 0 v5") << 0 << 5 << tano;
    QTest::newRow("family 0 v9, no Pivora yet") << 0 << 9 << tano;
    QTest::newRow("family 0 v10") << 0 << 10 << tano + QStringList {"Pivora"};
    QTest::newRow("family 0 v16") << 0 << 16 << tano + QStringList {"Pivora"};
    QTest::newRow("family 1 v16") << 1 << 16 << duroma;
    // An unknown family gets no tabs.
    QTest::newRow("unknown family") << 2 << 16 << QStringList();
}

void TestModulePanels::familyTabs()
{
    QFETCH(int, family);
    QFETCH(int, version);
    QFETCH(QStringList, classes);
    QStringList shown;
    for (const PanelTables::FamilyTab &tab : PanelTables::familyTabs(family, version)) {
        shown << QLatin1String(tab.className);
        // Every tab's class must exist in the factory at the version that shows it.
        QVERIFY(PanelFactory::exists(shown.last(), version));
    }
    QCOMPARE(shown, classes);
}

void TestModulePanels::renamedPrefix_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("version");
    // The renamed prefix for each prefix and version; a null result means the prefix keeps its
    // name.
    QTest::addColumn<QString>("renamed"); // null: the prefix stays

    QTest::newRow("body monitor, oldest") << "Monitor (Nucla)" << 5 << "Monitor (Nucla)";
    QTest::newRow("body monitor, 15") << "Monitor (Nucla)" << 15 << "Monitor (NUCLA)";
    QTest::newRow("body monitor, 16") << "Monitor (Nucla)" << 16 << "Monitor";
    QTest::newRow("rear monitor, 15") << "Monitor (Rear)" << 15 << "Monitor (Rear)";
    QTest::newRow("rear monitor, 16") << "Monitor (Rear)" << 16 << "Monitor 2";
    QTest::newRow("second monitor back to 14") << "Monitor 2" << 14 << "Monitor (Rear)";
    QTest::newRow("body eyepiece, 15") << "Eyepiece (Nucla)" << 15 << "Eyepiece (NUCLA)";
    QTest::newRow("rear eyepiece, 16") << "Eyepiece (Rear)" << 16 << "Eyepiece 2";
    QTest::newRow("body, 10") << "Nucla" << 10 << "Nucla";
    QTest::newRow("body, 15") << "Nucla" << 15 << "NUCLA";
    QTest::newRow("body, 16") << "Nucla" << 16 << "NUCLA";
    QTest::newRow("body back to 9") << "NUCLA" << 9 << "Nucla";
    QTest::newRow("grip keeps its prefix") << "GR" << 16 << QString();
    QTest::newRow("bezel keeps its prefix") << "UI Bezel" << 16 << QString();
}

void TestModulePanels::renamedPrefix()
{
    QFETCH(QString, prefix);
    QFETCH(int, version);
    QFETCH(QString, renamed);
    const QString result = PanelTables::renamedPrefix(prefix, version);
    QCOMPARE(result, renamed);
    // QCOMPARE counts a null and an empty QString as equal, so whether the result is null is
    // checked apart.
    QCOMPARE(result.isNull(), renamed.isNull());
}

QTEST_MAIN(TestModulePanels)
#include "tst_modulepanels.moc"
