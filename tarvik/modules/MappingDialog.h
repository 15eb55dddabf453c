#pragma once

#include "tarvik/modules/KeyEvent.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Database;
class Prompts;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QMessageBox;
class QStandardItemModel;
class UIGroup;

// "Set Key Mapping": the rows of one key group with OK and Cancel. OK validates,
// reports every changed row once as (key code, action text, module title) and rebuilds
// the group's summary in the panel; Cancel, Escape and closing restore the rows.
class MappingDialog : public QDialog {
    Q_OBJECT

public:
    // Without an actions layout the dialog leaves the summary to its panel.
    MappingDialog(const QString &name, const QString &dbPrefix, const QString &moduleTitle, KeyEventList events,
        QHBoxLayout *actionsLayout, QWidget *parent);
    ~MappingDialog() override;

    void setDataModel(QStandardItemModel *model);
    // changeMade to the main window (a ChangeReceiver), the buttons and the rows.
    void setConnections(QMainWindow *mainWindow);
    bool trySetData(
        const QString &eventName, const QString &actionId, const QString &additionalText, const QString &dialogName);
    void clearValues();
    void resetData();
    void updateActionsLayout();
    // Links both dialogs as each other's copy.
    void setCopy(MappingDialog *copy);
    // Declares an event shared with the partner; call setCopy() first.
    void addCopyEvent(Database *factory, const QString &keyCode);
    // The event of a copy event's key code; empty, with the reason logged, when the
    // factory has none.
    static QString copyEventName(Database *factory, const QString &keyCode);
    // The events shared with the partner, as declared on either side.
    void setCopyEvents(const QStringList &events) { m_copyEvents = events; }
    // Mirrors a partner's row into the rows of this event; they count as applied.
    void setCopyData(const QString &eventName, int index, const QString &additionalInfo);
    // Where the error box and the rows' Browse dialogs go; not owned, null for the own ones.
    void setPrompts(Prompts *prompts);

    // The room of one summary label of a group with this many enabled rows.
    static int summaryWidth(const QString &dbPrefix, int enabledRows);

    const QList<UIGroup *> &uiGroups() const { return m_uiGroups; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    QLabel *noKeysLabel() const { return m_noKeysLabel; }
    MappingDialog *copy() const { return m_copy; }
    const QStringList &copyEvents() const { return m_copyEvents; }
    QString moduleTitle() const { return m_moduleTitle; }

signals:
    void dialogAccepted();
    void dialogRejected();
    void changeMade(QString keyCode, QString action, QString moduleTitle);
    void fileSelected(QString file);

public slots:
    void updateMapping(bool ignoreSignal = false);
    void setPrevDirs(QString directory);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void resetValues();

private:
    Prompts &prompts();

    QString m_dbPrefix;
    QString m_moduleTitle;
    QDialogButtonBox *m_buttonBox;
    QHBoxLayout *m_actionsLayout;
    QGridLayout *m_layout;
    std::unique_ptr<QMessageBox> m_errorMessage;
    QLabel *m_noKeysLabel;
    QList<UIGroup *> m_uiGroups;
    MappingDialog *m_copy = nullptr;
    QStringList m_copyEvents;
    std::unique_ptr<Prompts> m_ownPrompts;
    Prompts *m_prompts = nullptr;
};
