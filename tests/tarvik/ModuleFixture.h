/*
 * In-memory fixtures for key-mapping panel tests: makeFactory builds a small factory from
 * factorySql, makeActionsModel and eventName read it the way the main window does, Receiver stands
 * in for the window that gets a panel's changes, and TestPanel is a BaseModule with three key
 * groups. TestPanel::loadData needs both the factory and the actions model. Receiver looks event
 * names up in the factory through a pointer it does not own, so the factory must outlive it.
 */
#pragma once

#include "common/app/QtUtil.h"
#include "common/storage/Database.h"
#include "tarvik/modules/BaseModule.h"
#include "tarvik/modules/ChangeReceiver.h"
#include "tarvik/modules/MappingDialog.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringList>

#include <functional>
#include <memory>

// A factory of a few rows in the data sets' format, made in memory from SQL text.
namespace ModuleFixture {

inline const char *factorySql()
{
    return "CREATE TABLE key_events(key_code UNIQUE DEFAULT NULL, key_event DEFAULT NULL);"
           "INSERT INTO \"key_events\" VALUES(65793,'GR User A Press');"
           "INSERT INTO \"key_events\" VALUES(66049,'GR User A Release');"
           "INSERT INTO \"key_events\" VALUES(65796,'GR User D Press');"
           "INSERT INTO \"key_events\" VALUES(66052,'GR User D Release');"
           "INSERT INTO \"key_events\" VALUES(65804,'GR User A+D Press');"
           "INSERT INTO \"key_events\" VALUES(65834,'GR Rocker + Press');"
           "CREATE TABLE key_actions(id UNIQUE DEFAULT NULL, key_action DEFAULT NULL);"
           "INSERT INTO \"key_actions\" VALUES(1,'-Key Disabled-');"
           "INSERT INTO \"key_actions\" VALUES(6,'Record Start/Stop');"
           "INSERT INTO \"key_actions\" VALUES(15,'Show Dialog');"
           "INSERT INTO \"key_actions\" VALUES(65,'Apply Look');"
           "INSERT INTO \"key_actions\" VALUES(69,'Apply Preset');"
           "INSERT INTO \"key_actions\" VALUES(146,'Run Script');"
           "INSERT INTO \"key_actions\" VALUES(201,'Toggle Magnify With A Rather Long Name');"
           "CREATE TABLE dialogs (id UNIQUE, name);"
           "INSERT INTO \"dialogs\" VALUES(20481,'Audio Control');"
           "INSERT INTO \"dialogs\" VALUES(20482,'Look Setup');";
}

inline std::unique_ptr<Database> makeFactory()
{
    // A :memory: database is private to its connection and vanishes with the Database object, so
    // each call starts from the same rows.
    auto factory = std::make_unique<Database>(QStringLiteral(":memory:"), true, Database::OpenMode::ReadWriteCreate);
    factory->executeQueries(QString::fromLatin1(factorySql()));
    return factory;
}

// The main window's action list: "Key not mapped" first, then the actions by name,
// "Show Dialog" spread into one item per dialog.
inline std::unique_ptr<QStandardItemModel> makeActionsModel(Database &factory)
{
    auto model = std::make_unique<QStandardItemModel>();
    auto *notMapped = new QStandardItem(QStringLiteral("Key not mapped"));
    // 0xFFFF is the user data the not-mapped entry carries in place of an action id.
    notMapped->setData(0xFFFF, Qt::UserRole);
    model->appendRow(notMapped);
    // Dialog names are copied out before the actions query runs, so the Show Dialog expansion
    // below reads them from the dialogs set.
    factory.executeQuery(QStringLiteral("SELECT name FROM dialogs ORDER BY name"));
    ResultSet dialogs;
    factory.copyResults(dialogs);
    // With the fixture rows the model reads: Key not mapped, -Key Disabled-, Apply Look, Apply
    // Preset, Record Start/Stop, Run Script, Show Dialog: Audio Control, Show Dialog: Look Setup,
    // Toggle Magnify With A Rather Long Name, since '-' sorts before letters.
    factory.executeQuery(QStringLiteral("SELECT id, key_action FROM key_actions ORDER BY key_action"));
    ResultSet actions;
    factory.copyResults(actions);
    for (const auto &[row, cells] : actions) {
        // Every dialog item keeps the Show Dialog id 15 as its user data; only the text tells the
        // dialogs apart.
        const QStringList names = cells.at(1) == QLatin1String("Show Dialog")
            ? [&dialogs] {
                  QStringList list;
                  for (const auto &[r, d] : dialogs)
                      list << QStringLiteral("Show Dialog: %1").arg(d.at(0));
                  return list;
              }()
            : QStringList{cells.at(1)};
        for (const QString &name : names) {
            auto *item = new QStandardItem(name);
            item->setData(cells.at(0), Qt::UserRole);
            model->appendRow(item);
        }
    }
    return model;
}

// The event name of a key code, as the main window looks it up.
inline QString eventName(Database &factory, const QString &keyCode)
{
    // The code is bound as an integer; a text that is not a number becomes 0, which matches no
    // fixture row and so gives an empty name.
    factory.executeQuery(QStringLiteral("SELECT key_event FROM key_events WHERE key_code = ?"), {keyCode.toLongLong()});
    return factory.rowCount() > 0 ? factory.itemAt(0, 0) : QString();
}

// Records every report and, like the key-mapping main window, offers each change back
// and applies the taker again without reports while the dialog is still applying.
class Receiver : public QMainWindow, public ChangeReceiver {
public:
    struct Report {
        QString keyCode;
        QString action;
        QString title;
        bool operator==(const Report &o) const
        {
            return keyCode == o.keyCode && action == o.action && title == o.title;
        }
        // For QCOMPARE's failure messages.
        friend char *toString(const Report &report)
        {
            const QStringList parts {report.keyCode, report.action, report.title};
            // QTest frees the returned string with delete[], hence qstrdup; a report prints as
            // keyCode|action|title.
            return qstrdup(qPrintable(parts.join(QLatin1Char('|'))));
        }
    };

    explicit Receiver(Database *factory)
        : m_factory(factory)
    {
    }

    // Where a change is offered back; empty for a receiver that only records.
    std::function<bool(const QString &, const QString &, const QString &, const QString &)> offer;
    // Called only after offer accepted a change, to apply it again.
    std::function<void()> reapply;
    QList<Report> reports;

    void updateChanges(const QString &keyCode, const QString &action, const QString &moduleTitle) override
    {
        // The report is stored before anything else, so reports fill even when no offer is set.
        reports.append({keyCode, action, moduleTitle});
        if (!offer)
            return;
        // An action is an id, optionally followed by ':' and an extra value. Example: "69:Studio"
        // gives id 69 and additional "Studio"; "15:Audio Control" moves the value into dialog, 15
        // being the Show Dialog id; "6" gives id 6 alone.
        const int colon = action.indexOf(QLatin1Char(':'));
        const QString id = colon < 0 ? action : action.left(colon);
        QString additional = colon < 0 ? QString() : action.mid(colon + 1);
        QString dialog;
        if (additional.size() && id == QLatin1String("15")) {
            dialog = additional;
            additional.clear();
        }
        // The offer receives the event's name, not its code, looked up in the factory as the main
        // window does.
        if (offer(eventName(*m_factory, keyCode), id, additional, dialog) && reapply)
            reapply();
    }

private:
    Database *m_factory;
};

// A throw-away panel of two linked key groups, userA and userD, sharing the chord
// "GR User A+D Press", and a rocker group. Each group has its region, Clear and Edit
// buttons and its actions layout, as the real panels do.
class TestPanel : public BaseModule {
public:
    struct Group {
        QString name;
        QString clearToolTip;
        QStringList keyCodes;
        QPushButton *deleteButton = nullptr;
        QPushButton *editButton = nullptr;
        QPushButton *region = nullptr;
        QWidget *summary = nullptr;
        QHBoxLayout *layout = nullptr;
        MappingDialog *dialog = nullptr;
    };

    TestPanel(const QString &prefix, const QString &title, QWidget *parent = nullptr)
        : BaseModule(parent)
    {
        m_dbPrefix = prefix;
        m_title = title;
        resize(900, 400);
        // Code 65804, the A+D chord, belongs to both userA and userD.
        m_groups = {
            {QStringLiteral("userA"), QStringLiteral("Clear the user A key mappings"),
                {QStringLiteral("65793"), QStringLiteral("66049"), QStringLiteral("65804")}},
            {QStringLiteral("userD"), QStringLiteral("Clear the user D key mappings"),
                {QStringLiteral("65796"), QStringLiteral("66052"), QStringLiteral("65804")}},
            {QStringLiteral("rocker"), QStringLiteral("Clear the rocker key mappings"), {QStringLiteral("65834")}},
        };
        // Each group's buttons are named after it, such as userA_delete, userA_edit and
        // userA_region, and its row sits 80 pixels below the previous one, starting at y 60.
        int y = 60;
        for (int index = 0; index < m_groups.size(); ++index) {
            Group &group = m_groups[index];
            // The edit tooltip comes from the clear one: "Clear the user A key mappings" becomes
            // "Edit the user A key mappings".
            const QString editToolTip
                = QString(group.clearToolTip).replace(QStringLiteral("Clear"), QStringLiteral("Edit"));
            group.deleteButton = new QPushButton(QStringLiteral("x"), this);
            group.deleteButton->setObjectName(group.name + QStringLiteral("_delete"));
            group.deleteButton->setToolTip(group.clearToolTip);
            group.deleteButton->setGeometry(10, y, 26, 26);
            group.editButton = new QPushButton(QStringLiteral("e"), this);
            group.editButton->setObjectName(group.name + QStringLiteral("_edit"));
            group.editButton->setToolTip(editToolTip);
            group.editButton->setGeometry(42, y, 26, 26);
            group.region = new QPushButton(this);
            group.region->setObjectName(group.name + QStringLiteral("_region"));
            group.region->setFlat(true);
            group.region->setToolTip(editToolTip);
            group.region->setGeometry(800, y, 28, 28);
            group.summary = new QWidget(this);
            group.summary->setGeometry(80, y - 4, 16, 36);
            group.layout = new QHBoxLayout(group.summary);
            group.layout->setSpacing(6);
            group.layout->setContentsMargins(0, 0, 0, 0);
            // SetMinAndMaxSize resizes the summary widget to whatever addGroup later puts into the
            // layout; its 16-pixel width is only a start.
            group.layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
            connect(group.deleteButton, &QPushButton::clicked, this, &TestPanel::showDeleteConfirmation);
            // The edit button and the flat region open the same dialog; index is captured by value
            // because the loop variable moves on.
            connect(group.editButton, &QPushButton::clicked, this, [this, index] { openDialog(index); });
            connect(group.region, &QPushButton::clicked, this, [this, index] { openDialog(index); });
            y += 80;
        }
    }

    void setTitle(const QString &title) override { m_title = title; }

    // The third argument is ignored. events is reused across groups and cleared after each
    // addGroup, so each group gets only its own codes.
    void loadData(Database *factory, QStandardItemModel *actionsModel, int) override
    {
        KeyEventList events;
        for (Group &group : m_groups) {
            for (const QString &code : std::as_const(group.keyCodes))
                addEvent(factory, &events, code);
            addGroup(group.name, events, group.layout, actionsModel);
            events.clear();
        }
        // Linking and the copy event come after every group is added; both refer to groups by
        // index, userA being 0 and userD 1.
        linkGroups(0, 1);
        addCopyEvent(factory, 0, QStringLiteral("65804"));
    }

    // A delete button whose group the panel may not have.
    QPushButton *addDeleteButton(const QString &objectName, const QString &toolTip)
    {
        // The button gets no geometry and belongs to no entry of m_groups.
        auto *button = new QPushButton(this);
        button->setObjectName(objectName);
        button->setToolTip(toolTip);
        connect(button, &QPushButton::clicked, this, &TestPanel::showDeleteConfirmation);
        return button;
    }

    // For the tests of addEvent itself.
    void add(Database *factory, KeyEventList *events, const QString &keyCode) { addEvent(factory, events, keyCode); }

    // The group with its dialog, built now where the panel builds dialogs when opened.
    Group &group(int index)
    {
        // Calling group() again replaces the stored dialog pointer with whatever dialog(index)
        // returns at that time.
        m_groups[index].dialog = dialog(index);
        return m_groups[index];
    }

private:
    QList<Group> m_groups;
};

} // namespace ModuleFixture
