#pragma once

#include <QWidget>

class MappingList;
class MappingTableModel;
class QLabel;
class QLineEdit;
class QModelIndex;
class QSortFilterProxyModel;
class QTableView;

// "All Mappings": every key event of every module of the document in one table,
// with a filter that matches any column. Double-click or Enter opens the mapping
// dialog at that event. Built when first shown, so an open costs nothing; follows
// every change, undo and redo while it shows and catches up when shown again.
class MappingOverview : public QWidget {
    Q_OBJECT

public:
    // Takes the list.
    explicit MappingOverview(MappingList *list, QWidget *parent = nullptr);

    bool isBuilt() const { return m_view != nullptr; }
    QLineEdit *filterEdit() const { return m_filter; }
    QTableView *view() const { return m_view; }
    QSortFilterProxyModel *proxy() const { return m_proxy; }
    MappingTableModel *model() const { return m_model; }
    MappingList *list() const { return m_list; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void refresh();
    void edit(const QModelIndex &index);

    MappingList *m_list;
    MappingTableModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    QLineEdit *m_filter = nullptr;
    QTableView *m_view = nullptr;
    bool m_stale = true;
};
