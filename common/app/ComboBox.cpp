/*
 * Implements the key-mapping combo box: focus and enabled changes recolour its text through
 * ComboPalette, and each mouse press emits pressed(). With type-to-filter on, typed keys build a
 * filter string that hides the rows of the popup list that do not contain it. Keys reach
 * editFilter through keyPressEvent while the list is closed, which then opens it, or through the
 * event filter on the list view while it is open. hidePopup clears the filter and unhides every
 * row, so each opening starts from the full list.
 */
#include "common/app/ComboBox.h"

#include "common/app/ComboPalette.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>

ComboBox::ComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void ComboBox::showPopup()
{
    if (m_typeToFilter) {
        // Removing before installing keeps a single installation, so a key typed into the open
        // list is handled once however often the popup opens.
        view()->removeEventFilter(this);
        view()->installEventFilter(this);
        // The label is made once per combo box and reused; if the popup container has no box
        // layout, no label exists and applyFilter skips it.
        if (!m_filterLabel) {
            // Above the list, inside its frame, so the typed text is seen where the list is.
            auto *layout = qobject_cast<QBoxLayout *>(view()->parentWidget()->layout());
            if (layout) {
                m_filterLabel = new QLabel(view()->parentWidget());
                m_filterLabel->setObjectName(QStringLiteral("comboFilter"));
                m_filterLabel->setContentsMargins(4, 2, 4, 2);
                m_filterLabel->setFixedHeight(m_filterLabel->sizeHint().height());
                m_filterLabel->hide();
                layout->insertWidget(0, m_filterLabel);
            }
        }
    }
    QComboBox::showPopup();
}

void ComboBox::hidePopup()
{
    QComboBox::hidePopup();
    // An empty filter matches every row, because every string contains the empty string, so
    // applyFilter here unhides all rows.
    if (!m_filter.isEmpty()) {
        m_filter.clear();
        applyFilter();
    }
}

void ComboBox::mousePressEvent(QMouseEvent *e)
{
    QComboBox::mousePressEvent(e);
    emit pressed();
}

void ComboBox::focusInEvent(QFocusEvent *e)
{
    ComboPalette::applyText(this, ComboPalette::focused);
    QWidget::focusInEvent(e);
}

void ComboBox::focusOutEvent(QFocusEvent *e)
{
    ComboPalette::applyText(this, ComboPalette::idle);
    QWidget::focusOutEvent(e);
}

void ComboBox::changeEvent(QEvent *e)
{
    ComboPalette::followEnabledState(this, e);
    // The toolkit's own handling keeps style and font changes working.
    QComboBox::changeEvent(e);
}

void ComboBox::keyPressEvent(QKeyEvent *e)
{
    // Instead of jumping to the first item that starts with the letter, which
    // would change the mapping while the user is still looking.
    if (m_typeToFilter && editFilter(e)) {
        // The popup opens before filtering so that the list and its label are in place when rows
        // are hidden.
        showPopup();
        applyFilter();
        return;
    }
    QComboBox::keyPressEvent(e);
}

bool ComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (m_typeToFilter && watched == view() && event->type() == QEvent::KeyPress
        && editFilter(static_cast<QKeyEvent *>(event))) {
        applyFilter();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

bool ComboBox::editFilter(const QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Backspace on an empty filter returns false, so the key falls through to the toolkit's own
    // handling.
    if (e->key() == Qt::Key_Backspace) {
        if (m_filter.isEmpty())
            return false;
        m_filter.chop(1);
        return true;
    }
    const QString text = e->text();
    // Text that is not printable, such as that of Enter, is left to the list, and a space counts
    // only after some text; typing "z", "o" gives the filter "zo".
    if (text.isEmpty() || !text.at(0).isPrint() || (m_filter.isEmpty() && text.at(0).isSpace()))
        return false;
    m_filter += text;
    return true;
}

void ComboBox::applyFilter()
{
    auto *list = qobject_cast<QListView *>(view());
    if (!list)
        return;
    int first = -1;
    for (int row = 0; row < count(); ++row) {
        const bool matches = itemText(row).contains(m_filter, Qt::CaseInsensitive);
        list->setRowHidden(row, !matches);
        if (matches && first < 0)
            first = row;
    }
    if (m_filterLabel) {
        m_filterLabel->setText(
            first < 0 ? tr("No item contains \"%1\"").arg(m_filter) : tr("Contains: %1").arg(m_filter));
        m_filterLabel->setVisible(!m_filter.isEmpty());
    }
    const QModelIndex current = list->currentIndex();
    // The current row moves only when it is missing or hidden: with items "Look" and "Zoom", the
    // filter "zo" hides row 0, so row 1 becomes current.
    if (first >= 0 && (!current.isValid() || list->isRowHidden(current.row())))
        list->setCurrentIndex(model()->index(first, modelColumn(), rootModelIndex()));
    // The rows that are left start at the top of the open list.
    list->scrollToTop();
    // After scrolling to the top, the current row is scrolled into view if it lies further down.
    list->scrollTo(list->currentIndex());
}
