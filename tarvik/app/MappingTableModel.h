#pragma once

#include "tarvik/app/MappingList.h"

#include <QAbstractTableModel>

// The entries of a MappingList as a table: module, key, event, action, file or
// dialog, and a mark for what is not saved yet.
class MappingTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Module, Key, Event, Action, Detail, Unsaved, ColumnCount };

    explicit MappingTableModel(QObject *parent = nullptr);

    // Takes the entries; a list of the same events changes only the cells that
    // differ, so selection and scrolling stay where they are.
    void setEntries(const QList<MappingList::Entry> &entries);
    const MappingList::Entry &entry(int row) const { return m_entries.at(row); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString text(const MappingList::Entry &entry, int column) const;

    QList<MappingList::Entry> m_entries;
};
