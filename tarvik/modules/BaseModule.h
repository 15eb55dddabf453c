#pragma once

#include "tarvik/modules/KeyEvent.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class ChangeReceiver;
class Database;
class KeyMappingModel;
class MappingDialog;
class Prompts;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QMessageBox;
class QStandardItemModel;

// The common base of every module panel: the module's event-name prefix and title,
// the key groups with their mapping dialogs, the key codes it shows and the Clear
// question. With the document's key mappings set (setMappings, before loadData), a
// group's dialog is built when it is first opened and the summaries beside the keys
// show the mappings as the model has them; without, every dialog is built at once
// and draws its own group's summary.
class BaseModule : public QWidget {
    Q_OBJECT

public:
    explicit BaseModule(QWidget *parent = nullptr);
    ~BaseModule() override;

    virtual void setTitle(const QString &title) = 0;
    // Declares the panel's key groups (addGroup) from the factory.
    virtual void loadData(Database *factory, QStandardItemModel *actionsModel, int presetVersion) = 0;

    QString dbPrefix() const { return m_dbPrefix; }
    void setDBPrefix(const QString &dbPrefix) { m_dbPrefix = dbPrefix; }
    QString title() const { return m_title; }
    bool hasKeyCode(const QString &keyCode) const { return m_keyCodes.contains(keyCode); }

    // Not owned; set before loadData.
    void setMappings(KeyMappingModel *mappings);
    KeyMappingModel *mappings() const { return m_mappings; }

    // Deletes every key group and its dialog; the key codes stay.
    void clearData();
    // Offers a stored or changed mapping to the dialogs built; true at the first that
    // takes it, or when a group not built yet shows the event.
    bool trySetData(
        const QString &eventName, const QString &actionId, const QString &additionalText, const QString &dialogName);
    // Applies every dialog built and shows the summaries again; with ignoreSignal
    // the dialogs report nothing.
    void updateMappings(bool ignoreSignal);
    // Every row back to "not mapped", nothing reported.
    void resetData();
    // Wires the dialogs to the main window (a ChangeReceiver) and to this panel; called
    // after every loadData. Also names every button after its tool tip for accessibility.
    void setConnections(QMainWindow *mainWindow);
    // Where the Clear question and the dialogs' boxes and file dialogs go; not owned.
    // Null returns to the panel's own message box and the platform dialogs.
    void setPrompts(Prompts *prompts);

    int groupCount() const { return int(m_groups.size()); }
    // The dialog of a group (loadData order), built now where it was not yet; null
    // for a group the panel does not have.
    MappingDialog *dialog(int group) const;
    // The dialog of a group if it is built.
    MappingDialog *builtDialog(int group) const;
    // Every group's dialog, built now where it was not yet.
    const QList<MappingDialog *> &mappingDialogs() const;
    // Builds the group's dialog where needed and shows it.
    void openDialog(int group);
    // The summary label of a row of a group, and the group's "-----".
    QLabel *summaryLabel(int group, int row) const;
    QLabel *noKeysLabel(int group) const;
    const QStringList &keyCodes() const { return m_keyCodes; }

protected:
    // Looks the key code up in the factory and appends (event name, key code) to events.
    void addEvent(Database *factory, KeyEventList *events, const QString &keyCode);
    // A key group: its rows, the layout beside the key that shows its summary and the
    // actions its rows offer. Returns its index.
    int addGroup(
        const QString &name, const KeyEventList &events, QHBoxLayout *actionsLayout, QStandardItemModel *actions);
    // Links two groups that share events; then addCopyEvent declares each.
    void linkGroups(int first, int second);
    void addCopyEvent(Database *factory, int first, const QString &keyCode);
    // What tells the rows of a group apart in its summary ("High", "Release").
    void setSummaryTags(int group, const QStringList &tags);

protected slots:
    // Connected by each panel to the clicked() signal of every delete button ("<group>_delete").
    void showDeleteConfirmation();

private slots:
    // A file was chosen with Browse: every row of the panel starts there next time.
    void setPrevDirs(QString fileName);
    void showMapping(const QString &eventName);

private:
    struct Group;

    Prompts &prompts();
    bool lazy() const { return m_mappings != nullptr; }
    MappingDialog *buildDialog(int group) const;
    void wireDialog(MappingDialog *dialog) const;
    // The mapping of an event as the model has it; its item, -1 for none listed.
    int shownIndex(const Group &group, const QString &eventName, QString *shown, QString *fileName) const;
    void showSummary(int group);
    void clearWithoutDialog(int group);

protected:
    QString m_dbPrefix;
    QString m_title;
    QMessageBox *m_deleteConfirmation;
    QStringList m_keyCodes;

private:
    std::vector<std::unique_ptr<Group>> m_groups;
    // The dialogs built, in group order.
    mutable QList<MappingDialog *> m_mappingDialogs;
    KeyMappingModel *m_mappings = nullptr;
    QMainWindow *m_window = nullptr;
    QString m_prevDir;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts *m_prompts = nullptr;
};
