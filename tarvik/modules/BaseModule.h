#pragma once

#include "tarvik/modules/KeyEvent.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class Database;
class MappingDialog;
class Prompts;
class QMainWindow;
class QMessageBox;
class QStandardItemModel;

// The common base of every module panel: the module's event-name prefix and title,
// the mapping dialogs of its key groups, the key codes it shows and the Clear question.
class BaseModule : public QWidget {
    Q_OBJECT

public:
    explicit BaseModule(QWidget *parent = nullptr);
    ~BaseModule() override;

    virtual void setTitle(const QString &title) = 0;
    // Builds the panel's key groups (dialogs appended to m_mappingDialogs) from the factory.
    virtual void loadData(Database *factory, QStandardItemModel *actionsModel, int presetVersion) = 0;

    QString dbPrefix() const { return m_dbPrefix; }
    void setDBPrefix(const QString &dbPrefix) { m_dbPrefix = dbPrefix; }
    QString title() const { return m_title; }
    bool hasKeyCode(const QString &keyCode) const { return m_keyCodes.contains(keyCode); }

    // Deletes every mapping dialog; the key codes stay.
    void clearData();
    // Offers a stored or changed mapping to the dialogs; true at the first that takes it.
    bool trySetData(
        const QString &eventName, const QString &actionId, const QString &additionalText, const QString &dialogName);
    // Applies every key group; with ignoreSignal the dialogs report nothing.
    void updateMappings(bool ignoreSignal);
    // Every row back to "not mapped", nothing reported.
    void resetData();
    // Wires the dialogs to the main window (a ChangeReceiver) and to this panel; called
    // after every loadData. Also names every button after its tool tip for accessibility.
    void setConnections(QMainWindow *mainWindow);
    // Where the Clear question and the dialogs' boxes and file dialogs go; not owned.
    // Null returns to the panel's own message box and the platform dialogs.
    void setPrompts(Prompts *prompts);

    const QList<MappingDialog *> &mappingDialogs() const { return m_mappingDialogs; }
    const QStringList &keyCodes() const { return m_keyCodes; }

protected:
    // Looks the key code up in the factory and appends (event name, key code) to events.
    void addEvent(Database *factory, KeyEventList *events, const QString &keyCode);

protected slots:
    // Connected by each panel to the clicked() signal of every delete button ("<group>_delete").
    void showDeleteConfirmation();

private slots:
    // A file was chosen with Browse: every row of the panel starts there next time.
    void setPrevDirs(QString fileName);

protected:
    QString m_dbPrefix;
    QString m_title;
    QList<MappingDialog *> m_mappingDialogs;
    QMessageBox *m_deleteConfirmation;
    QStringList m_keyCodes;

private:
    Prompts &prompts();

    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts *m_prompts = nullptr;
};
