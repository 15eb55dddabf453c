#include "tarvik/modules/panels/RowLinks.h"

#include "tarvik/modules/KeyNames.h"
#include "tarvik/modules/panels/PanelForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The face buttons are centred in their container: the name sits just above them,
// in the container's empty top margin and the gap to the row above.
const int nameOverlap = (PanelTables::buttonsContainerSize.h - PanelTables::faceButtonSize) / 2 - 1;
const int markPadding = 3;
// The red a region shows under the mouse.
const QColor markColor(176, 0, 0, 100);
// The ring of a focused region.
const QColor ringColor(240, 240, 240);
const int ringWidth = 2;

} // namespace

// A lit region or row: painted above the photograph and below everything else,
// never in the way of the mouse.
class RowLinks::Mark : public QWidget {
public:
    explicit Mark(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

    void light(const QRect &rect, int radius, bool ring)
    {
        m_radius = radius;
        m_ring = ring;
        setGeometry(rect);
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A small key needs a ring to be seen on the photograph.
        if (m_ring)
            painter.setPen(QPen(ringColor, ringWidth));
        else
            painter.setPen(Qt::NoPen);
        painter.setBrush(markColor);
        const QRectF area
            = QRectF(rect()).adjusted(ringWidth / 2.0, ringWidth / 2.0, -ringWidth / 2.0, -ringWidth / 2.0);
        const qreal radius = m_radius < 0 ? 0 : qMin<qreal>(m_radius, qMin(area.width(), area.height()) / 2.0);
        painter.drawRoundedRect(area, radius, radius);
    }

private:
    int m_radius = -1;
    bool m_ring = false;
};

RowLinks::RowLinks(QWidget *form, const PanelTables::Panel &table, PanelForm &ui)
    : QObject(form)
    , m_form(form)
    , m_table(table)
    , m_ui(ui)
    , m_regionMark(new Mark(form))
    , m_rowMark(new Mark(form))
{
    for (std::size_t i = 0; i < m_ui.groups.size(); ++i) {
        const PanelForm::Group &group = m_ui.groups[i];
        auto *label = new QLabel(form);
        label->setObjectName(QStringLiteral("keyName"));
        m_names.push_back(label);
        const int index = int(i);
        watch(label, index, Part::Row);
        watch(group.buttons, index, Part::Row);
        watch(group.summary, index, Part::Row);
        watch(group.deleteButton, index, Part::Row);
        watch(group.editButton, index, Part::Row);
        watch(group.region, index, Part::Region);
        placeLabel(index);
    }
    // Just above the photograph: the region's own hover and the row's texts stay on top.
    m_rowMark->lower();
    m_regionMark->lower();
    m_ui.photo->lower();
}

RowLinks::~RowLinks() = default;

void RowLinks::watch(QWidget *widget, int group, Part part)
{
    widget->setProperty("rowLinkGroup", group);
    widget->setProperty("rowLinkRegion", part == Part::Region);
    widget->installEventFilter(this);
}

QList<QStringList> RowLinks::setNames(const QList<KeyEventList> &groups, const QString &prefix)
{
    QList<QStringList> tags;
    for (int i = 0; i < int(m_names.size()); ++i) {
        QStringList events;
        for (const KeyEvent &event : groups.value(i))
            events.append(KeyNames::withoutPrefix(event.first, prefix));
        QStringList groupTags;
        for (const QString &event : std::as_const(events))
            groupTags.append(KeyNames::eventTag(event, events));
        tags.append(groupTags);
        const QString name = KeyNames::groupName(events);
        m_names[i]->setText(tr("%1").arg(name));
        m_names[i]->setAccessibleName(m_names[i]->text());
        placeLabel(i);
    }
    return tags;
}

void RowLinks::placeLabel(int group)
{
    QLabel *label = m_names[group];
    const QRect buttons = m_ui.groups[group].buttons->geometry();
    label->adjustSize();
    label->move(buttons.left(), buttons.top() + nameOverlap - label->height());
}

QLabel *RowLinks::nameLabel(int group) const
{
    return group >= 0 && group < int(m_names.size()) ? m_names[group] : nullptr;
}

QRect RowLinks::regionMark() const
{
    return m_regionMark->isVisibleTo(m_form) ? m_regionMark->geometry() : QRect();
}

QRect RowLinks::rowMark() const
{
    return m_rowMark->isVisibleTo(m_form) ? m_rowMark->geometry() : QRect();
}

bool RowLinks::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The mouse over a Clear or Edit button is over its row's buttons already.
    const bool faceButton = watched->parent() != m_form;
    if (type == QEvent::Enter && !faceButton)
        m_hovered = watched;
    else if (type == QEvent::Leave && !faceButton && m_hovered == watched)
        m_hovered = nullptr;
    else if (type == QEvent::FocusIn)
        m_focused = watched;
    else if (type == QEvent::FocusOut && m_focused == watched)
        m_focused = nullptr;
    else
        return QObject::eventFilter(watched, event);
    update();
    return QObject::eventFilter(watched, event);
}

void RowLinks::update()
{
    // The mouse wins over the keyboard focus, as the region's own hover does.
    QObject *active = m_hovered ? m_hovered : m_focused;
    const int group = active ? active->property("rowLinkGroup").toInt() : -1;
    const bool region = active && active->property("rowLinkRegion").toBool();
    m_litRegion = active && !region ? group : -1;
    m_litRow = active && region ? group : -1;

    if (m_litRegion >= 0) {
        const PanelTables::KeyGroup &key = m_table.groups[m_litRegion];
        m_regionMark->light(m_ui.groups[m_litRegion].region->geometry(), key.radius, true);
    } else {
        m_regionMark->hide();
    }

    if (m_litRow >= 0) {
        const PanelForm::Group &row = m_ui.groups[m_litRow];
        QRect band = row.buttons->geometry();
        if (!m_names[m_litRow]->text().isEmpty())
            band |= m_names[m_litRow]->geometry();
        // The summary grows with its labels; an empty one adds nothing.
        if (row.summary->layout() && row.summary->layout()->count() > 0)
            band |= row.summary->geometry();
        band.adjust(-markPadding, -markPadding / 2, markPadding, markPadding / 2);
        m_rowMark->light(band, markPadding * 2, false);
    } else {
        m_rowMark->hide();
    }
}
