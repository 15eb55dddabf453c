#pragma once

#include <QString>
#include <QWidget>

class ComboBox;
class Prompts;
class QAbstractItemModel;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

// One key event of a mapping dialog: check box, action combo and, for the actions
// that take a file, the file name with Browse. Never shown itself: its widgets go into
// the dialog's grid and its summary label into the panel; the row keeps owning them.
class UIGroup : public QWidget {
    Q_OBJECT

public:
    // With a dialog, the row's widgets are made inside it, where its layout puts them.
    UIGroup(const QString &event, const QString &keyCode, QWidget *dialog = nullptr);
    ~UIGroup() override;

    QString keyCode() const { return m_keyCode; }
    // The event label's text without its colon.
    QString event() const;
    // What the main window stores: "65535", "6", "65:Look_01", "15:Audio Control".
    QString action() const;
    int actionComboIndex() const;
    // The file name as typed, not trimmed.
    QString additionalInfo() const;
    QLabel *actionLabel() const { return m_actionLabel; }
    bool hasAdditionalInfo() const;
    bool isEnabled() const;
    bool isValid() const;
    // The first character of the file name that a file name on the camera cannot
    // hold (anything outside printable ASCII, and < > : " / \ | ? *); null when none.
    QChar unusableCharacter() const;
    bool changesOccurred() const;
    // A stored action the factory data does not list: kept as it is.
    bool showsUnknownAction() const;
    // The item shown: the current item's text, or for a stored action the factory
    // data does not list, what is kept instead.
    QString shownAction() const;

    // Takes six grid rows from *row on and advances *row past them.
    void addToLayout(QGridLayout *layout, int *row) const;
    void setDataModel(QStandardItemModel *model);
    void setConnections();
    void setPrevDir(const QString &directory) { m_prevDir = directory; }
    QString prevDir() const { return m_prevDir; }
    // Where Browse asks; not owned, null for the platform dialog.
    void setPrompts(Prompts *prompts) { m_prompts = prompts; }

    bool trySetData(
        const QString &eventName, const QString &actionId, const QString &additionalText, const QString &dialogName);
    void setPreviousValues();
    void resetValues();
    void clearValues();
    void clearAdditionalInfo();
    void resetData();
    void setCopyData(int index, const QString &additionalInfo);
    // Drops a typed ".look", ".preset" or ".script" matching the action.
    void updateLookAndPresetName();
    // The summary text for the panel: "/ " before every row but the first, elided to width.
    void setActionLabel(bool first, int width);
    // What tells this row's event from the others of its key in the summary ("High",
    // "Release"); empty where the key has one event.
    void setSummaryTag(const QString &tag) { m_summaryTag = tag; }

    // The item a row selects for a mapping: by action id, or for a dialog by its
    // "Show Dialog: %1" item; -1 when the model lists none.
    static int itemIndex(const QAbstractItemModel *model, const QString &actionId, const QString &dialogName);
    // What a row shows for a mapping the model does not list.
    static QString unknownActionText(const QString &actionId, const QString &dialogName);
    static bool isFileAction(const QString &itemText);
    // The summary of one row, as its tool tip reads: "High: Apply Look: Day_Exterior".
    static QString summaryItem(const QString &tag, const QString &shownItem, const QString &fileName);
    // Shows it in a summary label: "/ " before every row but the first, elided to width.
    static void showSummary(QLabel *label, bool first, int width, const QString &item);

    QLabel *eventLabel() const { return m_eventLabel; }
    ComboBox *actionsCombo() const { return m_actionsCombo; }
    QCheckBox *enabledCheck() const { return m_enabledCheck; }
    QLabel *fileLabel() const { return m_fileLabel; }
    QLineEdit *fileEdit() const { return m_fileEdit; }
    QPushButton *browseButton() const { return m_browseButton; }

signals:
    void fileSelected(QString file);

private slots:
    void updateAction(QString actionsComboText);
    // Hides QWidget::setEnabled on purpose: the row is never shown, this is the check box.
    void setEnabled(bool enabled);
    void setFileName();

private:
    QWidget *widgetParent(QWidget *dialog);
    bool currentIsNotMapped() const;

    QString m_keyCode;
    QString m_prevDir;
    QLabel *m_eventLabel;
    ComboBox *m_actionsCombo;
    QCheckBox *m_enabledCheck;
    QLabel *m_fileLabel;
    QLineEdit *m_fileEdit;
    QPushButton *m_browseButton;
    QLabel *m_actionLabel;
    int m_prevActionIndex = 0;
    QString m_prevAdditionalInfo;
    QString m_summaryTag;
    Prompts *m_prompts = nullptr;
};
