/*
 * Shows the list's entries in a sortable table with a filter line, and opens the matching mapping
 * dialog when a row is activated. The widgets are built on the first showEvent; until then, and
 * while hidden, a changed signal only marks the table stale, and the next show reloads it from
 * MappingList::entries. A QSortFilterProxyModel sits between the table model and the view, doing
 * the filtering and sorting. edit maps a view row back through the proxy to the model's entry
 * before handing it to MappingList::edit.
 */
#include "tarvik/app/MappingOverview.h"

#include "tarvik/app/MappingList.h"
#include "tarvik/app/MappingTableModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Room for a look or preset name or most dialogs' names.
const int detailWidth = 220;
} // namespace

MappingOverview::MappingOverview(MappingList *list, QWidget *parent)
    : QWidget(parent)
    , m_list(list)
{
    // Reparenting makes this widget own the list, so the list is deleted together with the
    // overview.
    m_list->setParent(this);
    setObjectName(QStringLiteral("mappingOverview"));
    // Always marks stale first, so a change that arrives while hidden or unbuilt is caught up in
    // showEvent; only a visible, built table reloads at once.
    connect(m_list, &MappingList::changed, this, [this] {
        m_stale = true;
        if (isBuilt() && isVisible())
            refresh();
    });
}

void MappingOverview::showEvent(QShowEvent *event)
{
    // build runs before refresh, since refresh needs m_model, which only build creates.
    if (!isBuilt())
        build();
    if (m_stale)
        refresh();
    QWidget::showEvent(event);
}

void MappingOverview::build()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);

    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("mappingFilter"));
    m_filter->setPlaceholderText(tr("Filter by module, key, event, action or file"));
    m_filter->setAccessibleName(tr("Filter"));
    m_filter->setClearButtonEnabled(true);
    m_filter->installEventFilter(this);
    layout->addWidget(m_filter);

    m_model = new MappingTableModel(this);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSourceModel(m_model);
    // Column -1 makes the fixed-string filter match any column, so typing part of an action or a
    // file name finds the row just as a key name does.
    m_proxy->setFilterKeyColumn(-1);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_proxy->setSortCaseSensitivity(Qt::CaseInsensitive);
    connect(m_filter, &QLineEdit::textChanged, m_proxy, &QSortFilterProxyModel::setFilterFixedString);

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("mappingTable"));
    m_view->setAccessibleName(tr("All Mappings"));
    m_view->setModel(m_proxy);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    // In the order of the tabs until the user sorts by a column.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->setSortingEnabled(true);
    // Names as wide as they are; the action takes the room left, so it is cut least.
    QHeaderView *header = m_view->horizontalHeader();
    for (int column :
        {MappingTableModel::Module, MappingTableModel::Key, MappingTableModel::Event, MappingTableModel::Unsaved})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(MappingTableModel::Action, QHeaderView::Stretch);
    header->setSectionResizeMode(MappingTableModel::Detail, QHeaderView::Interactive);
    header->resizeSection(MappingTableModel::Detail, detailWidth);
    // activated comes from a double-click (or a single click where the style asks for it) and from
    // Enter on the current row.
    connect(m_view, &QAbstractItemView::activated, this, &MappingOverview::edit);
    layout->addWidget(m_view);

    auto *hint = new QLabel(tr("Double-click an event or press Enter to change its mapping."), this);
    hint->setObjectName(QStringLiteral("mappingHint"));
    layout->addWidget(hint);

    // Focus given to the overview lands in the filter, so typing starts filtering at once.
    setFocusProxy(m_filter);
}

void MappingOverview::refresh()
{
    m_stale = false;
    m_model->setEntries(m_list->entries());
}

void MappingOverview::edit(const QModelIndex &index)
{
    // An invalid index, such as activation with nothing current, does nothing.
    if (!index.isValid())
        return;
    // The view's row is a proxy row, which differs from the model row once the table is sorted or
    // filtered, so it is mapped back before the entry is looked up.
    m_list->edit(m_model->entry(m_proxy->mapToSource(index).row()));
}

bool MappingOverview::eventFilter(QObject *watched, QEvent *event)
{
    // From the filter, Down and Enter go on to the events it found.
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Only when the filter left at least one row; otherwise these keys keep their usual
        // meaning in the line edit.
        if ((key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) && m_proxy->rowCount() > 0) {
            // A row the user had already made current stays current; otherwise the first visible
            // row becomes current.
            if (!m_view->currentIndex().isValid())
                m_view->setCurrentIndex(m_proxy->index(0, 0));
            m_view->setFocus(Qt::TabFocusReason);
            // Consumed, so the same key press does not also reach the line edit.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
