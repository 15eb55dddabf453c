/*
 * Shows a list of MappingList entries as a flat table of six columns for Qt views. setEntries
 * decides between a full reset and per-row updates by comparing the identity fields of old and new
 * entries position by position. data() and headerData() map each Column value to its text, and
 * rows not saved yet are drawn in bold.
 */
#include "tarvik/app/MappingTableModel.h"

#include <QFont>

MappingTableModel::MappingTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void MappingTableModel::setEntries(const QList<MappingList::Entry> &entries)
{
    // Two lists count as the same only when they have equal length and, at each index, equal
    // panel, group, row, module and event.
    bool same = entries.size() == m_entries.size();
    for (int i = 0; same && i < entries.size(); ++i) {
        const MappingList::Entry &a = entries.at(i);
        const MappingList::Entry &b = m_entries.at(i);
        same = a.panel == b.panel && a.group == b.group && a.row == b.row && a.module == b.module && a.event == b.event;
    }
    // A different list replaces everything, so views drop their selection and scroll position.
    if (!same) {
        beginResetModel();
        m_entries = entries;
        endResetModel();
        return;
    }
    for (int i = 0; i < entries.size(); ++i) {
        const MappingList::Entry &a = entries.at(i);
        const MappingList::Entry &b = m_entries.at(i);
        // Only these four fields are compared for an in-place update; a row whose four fields are
        // unchanged keeps its old copy and sends no signal.
        if (a.action == b.action && a.detail == b.detail && a.unsaved == b.unsaved && a.key == b.key)
            continue;
        m_entries[i] = a;
        // The signal covers the whole row, columns 0 to ColumnCount - 1 (0 to 5).
        emit dataChanged(index(i, 0), index(i, ColumnCount - 1));
    }
}

int MappingTableModel::rowCount(const QModelIndex &parent) const
{
    // Entries have no children, so any valid parent reports zero rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int MappingTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString MappingTableModel::text(const MappingList::Entry &entry, int column) const
{
    switch (column) {
    case Module:
        return entry.module;
    case Key:
        return entry.key;
    case Event:
        return entry.event;
    case Action:
        return entry.action;
    case Detail:
        return entry.detail;
    case Unsaved:
        return entry.unsaved ? tr("unsaved") : QString();
    default:
        return QString();
    }
}

QVariant MappingTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return QVariant();
    const MappingList::Entry &entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip returns the same text as the cell.
    case Qt::ToolTipRole:
        return text(entry, index.column());
    case Qt::FontRole:
        // A default font with bold set marks unsaved rows; saved rows return no font, so the
        // view's own font applies.
        if (entry.unsaved) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant MappingTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case Module:
        return tr("Module");
    case Key:
        return tr("Key");
    case Event:
        return tr("Event");
    case Action:
        return tr("Action");
    case Detail:
        return tr("File or Dialog");
    case Unsaved:
        return tr("Change");
    default:
        return QVariant();
    }
}
