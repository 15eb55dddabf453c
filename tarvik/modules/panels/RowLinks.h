#pragma once

#include "tarvik/modules/KeyEvent.h"
#include "tarvik/modules/panels/PanelTable.h"

#include <QList>
#include <QObject>

#include <vector>

class PanelForm;
class QLabel;
class QWidget;

// What ties a panel's rows to its keys on the photograph: every row names its key
// above its Clear and Edit buttons, a row hovered or focused lights its key's region,
// and a region hovered or focused lights its row.
class RowLinks : public QObject {
    Q_OBJECT

public:
    RowLinks(QWidget *form, const PanelTables::Panel &table, PanelForm &ui);
    ~RowLinks() override;

    // Names the rows from the events of the groups (table order); returns for each
    // group what tells its events apart in its summary.
    QList<QStringList> setNames(const QList<KeyEventList> &groups, const QString &prefix);

    QLabel *nameLabel(int group) const;
    // The group whose region, or whose row, is lit; -1 for none.
    int litRegion() const { return m_litRegion; }
    int litRow() const { return m_litRow; }
    // Where a lit mark is painted, in form coordinates; empty while none is.
    QRect regionMark() const;
    QRect rowMark() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Mark;
    enum class Part { Row, Region };
    struct Watched {
        int group;
        Part part;
    };

    void placeLabel(int group);
    void update();
    void watch(QWidget *widget, int group, Part part);

    QWidget *m_form;
    const PanelTables::Panel &m_table;
    PanelForm &m_ui;
    std::vector<QLabel *> m_names;
    Mark *m_regionMark;
    Mark *m_rowMark;
    QObject *m_hovered = nullptr;
    QObject *m_focused = nullptr;
    int m_litRegion = -1;
    int m_litRow = -1;
};
