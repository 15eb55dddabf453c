#pragma once

#include <QComboBox>

class QLabel;

// Key-mapping editor combo box: text colour follows focus and enabled state,
// and every mouse press is reported. With type-to-filter on, typing opens the
// list showing only the items that contain the typed text, in their order; the
// current item changes only when one is picked.
class ComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);

    void setTypeToFilter(bool on) { m_typeToFilter = on; }
    // The text typed into the open list; empty when it shows every item.
    QString filterText() const { return m_filter; }

    void showPopup() override;
    void hidePopup() override;

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void changeEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Keys that edit the filter; false for the ones the list handles itself.
    bool editFilter(const QKeyEvent *e);
    void applyFilter();

    bool m_typeToFilter = false;
    QString m_filter;
    QLabel *m_filterLabel = nullptr;
};
