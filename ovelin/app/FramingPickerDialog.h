#pragma once

#include "ovelin/fdl/FramingExchange.h"

#include <QDialog>

class FramingPreview;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// Lets the user pick one framing decision of a list: contexts, their canvases and
// the canvases' decisions as a tree, each with its label, size and the recording
// format it lands on, or a mark where no format fits and the user has to choose
// one. The selected decision is drawn on its format before it is applied.
class FramingPickerDialog : public QDialog {
    Q_OBJECT

public:
    // The role of a decision's item that is true when it needs a format chosen by hand.
    static constexpr int NeedsChoiceRole = Qt::UserRole + 1;

    explicit FramingPickerDialog(QWidget *parent = nullptr);

    // Fills the tree and selects the first decision (the default intent's, when
    // the list names one). formats: every format the decisions may land on, the
    // one shown at currentFormat.
    void setDocument(const Fdl::Document &document, const QString &fileName,
        const QList<FramingExchange::Format> &formats, int currentFormat, const QString &currentSensor);
    // The decision selected; false when none is.
    bool choice(FramingExchange::Choice *choice) const;
    bool selectChoice(const FramingExchange::Choice &choice);
    // The format chosen by hand for the selected decision (an index into the
    // formats given); -1 when the decision lands on a format of its own.
    int chosenFormat() const;
    // Chooses a format by hand (an index into the formats given); false when the
    // selected decision needs no choice or the format is not offered.
    bool chooseFormat(int format);
    // What applying the selected decision does, as the preview shows it.
    bool plan(FramingExchange::ImportPlan *plan, QString *error) const;

    QTreeWidget *tree() const { return m_tree; }
    QComboBox *formatBox() const { return m_formatBox; }
    QLabel *planLabel() const { return m_planLabel; }
    FramingPreview *preview() const { return m_preview; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    // The format row, the preview and the buttons for the selected decision.
    void updateSelection();
    void updatePlan();

    QLabel *m_label;
    QTreeWidget *m_tree;
    QLabel *m_formatLabel;
    QComboBox *m_formatBox;
    FramingPreview *m_preview;
    QLabel *m_planLabel;
    QDialogButtonBox *m_buttonBox;
    Fdl::Document m_document;
    QList<FramingExchange::Format> m_formats;
    int m_currentFormat = -1;
    QString m_currentSensor;
};
