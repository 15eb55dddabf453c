#pragma once

#include "fdl/FramingExchange.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// Lets the user pick one framing decision of a list: contexts, their canvases and
// the canvases' decisions as a tree, each with its label and size.
class FramingPickerDialog : public QDialog {
    Q_OBJECT

public:
    explicit FramingPickerDialog(QWidget *parent = nullptr);

    // Fills the tree and selects the first decision (the default intent's, when
    // the list names one).
    void setDocument(const Fdl::Document &document, const QString &fileName);
    // The decision selected; false when none is.
    bool choice(FramingExchange::Choice *choice) const;
    bool selectChoice(const FramingExchange::Choice &choice);

    QTreeWidget *tree() const { return m_tree; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    void updateButtons();

    QLabel *m_label;
    QTreeWidget *m_tree;
    QDialogButtonBox *m_buttonBox;
};
