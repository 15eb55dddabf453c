#include "app/FramingPickerDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int choiceRole = Qt::UserRole;

QString sizeText(const Fdl::Size &size)
{
    return FramingPickerDialog::tr("%1 x %2").arg(size.width).arg(size.height);
}

QString named(const QString &label, const QString &id, const QString &fallback)
{
    if (!label.isEmpty())
        return label;
    return id.isEmpty() ? fallback : id;
}

} // namespace

FramingPickerDialog::FramingPickerDialog(QWidget *parent)
    : QDialog(parent)
    , m_label(new QLabel(this))
    , m_tree(new QTreeWidget(this))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this))
{
    setWindowTitle(tr("Import Framing"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    m_label->setWordWrap(true);
    m_tree->setColumnCount(2);
    m_tree->setHeaderLabels({tr("Framing"), tr("Size")});
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setAccessibleName(tr("Framing decisions"));
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_tree);
    layout->addWidget(m_buttonBox);
    resize(640, 360);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &FramingPickerDialog::updateButtons);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item->data(0, choiceRole).isValid())
            accept();
    });
}

void FramingPickerDialog::setDocument(const Fdl::Document &document, const QString &fileName)
{
    m_label->setText(tr("%1 holds several framing decisions. Choose the one to apply: its frame goes to the Frame "
                        "Guide and its protection, if any, to the Action Guide.")
                         .arg(fileName));
    m_tree->clear();
    QTreeWidgetItem *first = nullptr;
    QTreeWidgetItem *preferred = nullptr;
    for (int i = 0; i < document.contexts.size(); ++i) {
        const Fdl::Context &context = document.contexts[i];
        auto *contextItem = new QTreeWidgetItem(m_tree, {named(context.label, QString(), tr("Context %1").arg(i + 1))});
        contextItem->setFlags(Qt::ItemIsEnabled);
        for (int j = 0; j < context.canvases.size(); ++j) {
            const Fdl::Canvas &canvas = context.canvases[j];
            QString size = sizeText(canvas.dimensions);
            if (canvas.anamorphicSqueeze != 1.0)
                size = tr("%1, squeeze %2").arg(size).arg(canvas.anamorphicSqueeze);
            auto *canvasItem
                = new QTreeWidgetItem(contextItem, {named(canvas.label, canvas.id, tr("Canvas %1").arg(j + 1)), size});
            canvasItem->setFlags(Qt::ItemIsEnabled);
            for (int k = 0; k < canvas.framingDecisions.size(); ++k) {
                const Fdl::FramingDecision &fd = canvas.framingDecisions[k];
                const Fdl::FramingIntent *intent = document.intent(fd.framingIntentId);
                QString name = named(fd.label, fd.id, tr("Decision %1").arg(k + 1));
                if (intent && !intent->label.isEmpty() && intent->label != name)
                    name = tr("%1 (%2)").arg(name, intent->label);
                QString decisionSize = sizeText(fd.dimensions);
                if (fd.hasProtection)
                    decisionSize = tr("%1, protection %2").arg(decisionSize, sizeText(fd.protectionDimensions));
                auto *item = new QTreeWidgetItem(canvasItem, {name, decisionSize});
                item->setData(0, choiceRole, QVariantList {i, j, k});
                if (!first)
                    first = item;
                if (!preferred && !document.defaultFramingIntent.isEmpty()
                    && fd.framingIntentId == document.defaultFramingIntent)
                    preferred = item;
            }
        }
    }
    m_tree->expandAll();
    m_tree->setCurrentItem(preferred ? preferred : first);
    updateButtons();
}

bool FramingPickerDialog::choice(FramingExchange::Choice *choice) const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->isSelected())
        return false;
    const QVariantList indexes = item->data(0, choiceRole).toList();
    if (indexes.size() != 3)
        return false;
    *choice = {indexes[0].toInt(), indexes[1].toInt(), indexes[2].toInt()};
    return true;
}

bool FramingPickerDialog::selectChoice(const FramingExchange::Choice &choice)
{
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->data(0, choiceRole).toList() == QVariantList {choice.context, choice.canvas, choice.decision}) {
            m_tree->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

void FramingPickerDialog::updateButtons()
{
    FramingExchange::Choice unused;
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(choice(&unused));
}
