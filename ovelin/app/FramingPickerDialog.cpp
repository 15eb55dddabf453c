/*
 * Fills a tree from a framing document in which contexts hold canvases and canvases hold
 * decisions. Only decision rows carry their (context, canvas, decision) indexes under choiceRole,
 * so only they can be chosen. Selecting a row runs updateSelection, which asks FramingExchange
 * where the decision lands and fills the format box; the box is enabled only when a format must be
 * chosen by hand. Each refill then runs updatePlan, which plans the import with that choice, draws
 * it in the preview, states it in the plan label and enables Apply only when planning succeeds.
 * The document, formats, current format and sensor given to setDocument are kept, and each later
 * selection is planned against them.
 */
#include "ovelin/app/FramingPickerDialog.h"

#include "ovelin/app/FramingPreview.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds a decision's three indexes as a QVariantList. Context and canvas rows leave it unset,
// which is how choice and the double-click tell decisions apart from other rows.
constexpr int choiceRole = Qt::UserRole;

QString sizeText(const Fdl::Size &size)
{
    return FramingPickerDialog::tr("%1 x %2").arg(size.width).arg(size.height);
}

// Returns the label when it has one, else the id, else the numbered fallback. Context rows pass an
// empty id, so they fall straight to the fallback.
QString named(const QString &label, const QString &id, const QString &fallback)
{
    if (!label.isEmpty())
        return label;
    return id.isEmpty() ? fallback : id;
}

QString formatName(const FramingExchange::Format &format)
{
    return QStringLiteral("%1 %2").arg(format.sensor, format.name);
}

QString rectText(const TRect &r)
{
    return FramingPickerDialog::tr("%1 x %2 at (%3, %4)").arg(r.w).arg(r.h).arg(r.x).arg(r.y);
}

} // namespace

FramingPickerDialog::FramingPickerDialog(QWidget *parent)
    : QDialog(parent)
    , m_label(new QLabel(this))
    , m_tree(new QTreeWidget(this))
    , m_formatLabel(new QLabel(tr("&Recording format:"), this))
    , m_formatBox(new QComboBox(this))
    , m_preview(new FramingPreview(this))
    , m_planLabel(new QLabel(this))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this))
{
    setWindowTitle(tr("Import Framing"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    m_label->setWordWrap(true);
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({tr("Framing"), tr("Size"), tr("Recording Format")});
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setAccessibleName(tr("Framing decisions"));
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_tree->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);
    m_formatLabel->setBuddy(m_formatBox);
    m_formatBox->setAccessibleName(tr("Recording format"));
    m_formatBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_planLabel->setWordWrap(true);
    m_buttonBox->button(QDialogButtonBox::Ok)->setText(tr("&Apply"));

    auto *formatRow = new QHBoxLayout;
    formatRow->addWidget(m_formatLabel);
    formatRow->addWidget(m_formatBox, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    // The tree gets 3 parts of the spare height to the preview's 2.
    layout->addWidget(m_tree, 3);
    layout->addLayout(formatRow);
    layout->addWidget(m_preview, 2);
    layout->addWidget(m_planLabel);
    layout->addWidget(m_buttonBox);
    resize(720, 600);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &FramingPickerDialog::updateSelection);
    // Choosing a format by hand replans without touching the selection. updateSelection blocks
    // this signal while it refills the box.
    connect(m_formatBox, &QComboBox::currentIndexChanged, this, &FramingPickerDialog::updatePlan);
    // A double-click applies a decision row, but only while Apply is enabled, that is while the
    // last plan succeeded. Double-clicks on context and canvas rows are ignored.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (item->data(0, choiceRole).isValid() && m_buttonBox->button(QDialogButtonBox::Ok)->isEnabled())
            accept();
    });
}

void FramingPickerDialog::setDocument(const Fdl::Document &document, const QString &fileName,
    const QList<FramingExchange::Format> &formats, int currentFormat, const QString &currentSensor)
{
    m_document = document;
    m_formats = formats;
    m_currentFormat = currentFormat;
    m_currentSensor = currentSensor;
    m_label->setText(tr("Choose the framing decision of %1 to apply: its frame goes to the Frame Guide and its "
                        "protection, if any, to the Action Guide. Where no recording format fits a canvas, choose "
                        "the format below.")
                         .arg(fileName));
    // Selection changes while the tree is rebuilt are not the user's.
    const QSignalBlocker blocker(m_tree);
    m_tree->clear();
    QTreeWidgetItem *first = nullptr;
    QTreeWidgetItem *preferred = nullptr;
    const QIcon choiceIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (int i = 0; i < document.contexts.size(); ++i) {
        const Fdl::Context &context = document.contexts[i];
        auto *contextItem = new QTreeWidgetItem(m_tree, {named(context.label, QString(), tr("Context %1").arg(i + 1))});
        // Context and canvas rows are enabled but not selectable, so the single selection can only
        // ever be a decision.
        contextItem->setFlags(Qt::ItemIsEnabled);
        for (int j = 0; j < context.canvases.size(); ++j) {
            const Fdl::Canvas &canvas = context.canvases[j];
            QString size = sizeText(canvas.dimensions);
            // Only a squeeze other than 1.0 is shown; e.g. 4096 x 3432 with squeeze 2 reads "4096
            // x 3432, squeeze 2".
            if (canvas.anamorphicSqueeze != 1.0)
                size = tr("%1, squeeze %2").arg(size).arg(canvas.anamorphicSqueeze);
            // The effective size is added only when the canvas has one and it differs from the
            // full dimensions in width or height.
            if (canvas.hasEffective
                && !(canvas.effectiveDimensions.width == canvas.dimensions.width
                    && canvas.effectiveDimensions.height == canvas.dimensions.height))
                size = tr("%1, effective %2").arg(size, sizeText(canvas.effectiveDimensions));
            auto *canvasItem
                = new QTreeWidgetItem(contextItem, {named(canvas.label, canvas.id, tr("Canvas %1").arg(j + 1)), size});
            canvasItem->setFlags(Qt::ItemIsEnabled);
            for (int k = 0; k < canvas.framingDecisions.size(); ++k) {
                const Fdl::FramingDecision &fd = canvas.framingDecisions[k];
                const Fdl::FramingIntent *intent = document.intent(fd.framingIntentId);
                QString name = named(fd.label, fd.id, tr("Decision %1").arg(k + 1));
                // The intent's label is added in brackets unless it is empty or already the name;
                // e.g. label Main with intent Wide gives "Main (Wide)", never "Main (Main)".
                if (intent && !intent->label.isEmpty() && intent->label != name)
                    name = tr("%1 (%2)").arg(name, intent->label);
                QString decisionSize = sizeText(fd.dimensions);
                if (fd.hasProtection)
                    decisionSize = tr("%1, protection %2").arg(decisionSize, sizeText(fd.protectionDimensions));
                // Placed against the shown format and its sensor, so each row can say where the
                // decision lands without planning the whole import.
                const FramingExchange::Placement where
                    = FramingExchange::placement(formats, canvas, fd, currentFormat, currentSensor);
                QString lands;
                // When a choice is needed, where.format is not read; the row only asks for a
                // format.
                if (where.needsChoice())
                    lands = tr("Choose a format");
                else if (where.fit == FramingExchange::Fit::EffectiveArea)
                    lands = tr("%1 (effective area)").arg(formatName(formats[where.format]));
                else
                    lands = formatName(formats[where.format]);
                auto *item = new QTreeWidgetItem(canvasItem, {name, decisionSize, lands});
                // The indexes let choice and selectChoice map a row back to the document without
                // keeping pointers into it.
                item->setData(0, choiceRole, QVariantList {i, j, k});
                item->setData(0, NeedsChoiceRole, where.needsChoice());
                if (where.needsChoice()) {
                    item->setIcon(2, choiceIcon);
                    item->setToolTip(2,
                        tr("No recording format has the size or the aspect of this canvas or of its effective "
                           "area: choose the format below."));
                }
                if (!first)
                    first = item;
                // The first decision whose intent is the document's default wins. An empty default
                // matches nothing, so the first decision overall is selected instead.
                if (!preferred && !document.defaultFramingIntent.isEmpty()
                    && fd.framingIntentId == document.defaultFramingIntent)
                    preferred = item;
            }
        }
    }
    m_tree->expandAll();
    // Signals are still blocked here, so updateSelection is called by hand. With no decisions the
    // current item is null, the format box ends empty and the plan label shows the error.
    m_tree->setCurrentItem(preferred ? preferred : first);
    updateSelection();
}

bool FramingPickerDialog::choice(FramingExchange::Choice *choice) const
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    // A current item can remain after the selection is cleared, so it counts only while it is
    // selected. Rows without three indexes are context or canvas rows.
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
        // All three indexes are compared at once. Non-decision rows give an empty list and never
        // match.
        if ((*it)->data(0, choiceRole).toList() == QVariantList {choice.context, choice.canvas, choice.decision}) {
            // Setting the current item selects it, which refills the format box through
            // updateSelection.
            m_tree->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

int FramingPickerDialog::chosenFormat() const
{
    // The box is disabled whenever the decision lands on its own format, even though it then lists
    // that format, so the enabled check is what yields -1.
    return m_formatBox->isEnabled() && m_formatBox->currentIndex() >= 0 ? m_formatBox->currentData().toInt() : -1;
}

bool FramingPickerDialog::chooseFormat(int format)
{
    // findData gives -1 for a format not among the candidates. A disabled box refuses even the one
    // format it shows.
    const int row = m_formatBox->findData(format);
    if (!m_formatBox->isEnabled() || row < 0)
        return false;
    m_formatBox->setCurrentIndex(row);
    return true;
}

bool FramingPickerDialog::plan(FramingExchange::ImportPlan *plan, QString *error) const
{
    FramingExchange::Choice selected;
    if (!choice(&selected)) {
        *error = tr("No framing decision is selected.");
        return false;
    }
    // chosenFormat is -1 unless the box is enabled, so a hand choice is passed only for decisions
    // that need one.
    return FramingExchange::planImport(
        m_document, selected, m_formats, m_currentFormat, m_currentSensor, plan, error, chosenFormat());
}

void FramingPickerDialog::updateSelection()
{
    FramingExchange::Choice selected;
    const bool chosen = choice(&selected);
    // Blocked so that clearing and refilling the box does not call updatePlan once per change; it
    // is called once at the end.
    const QSignalBlocker blocker(m_formatBox);
    m_formatBox->clear();
    const FramingExchange::Placement where = chosen
        ? FramingExchange::placement(m_document, selected, m_formats, m_currentFormat, m_currentSensor)
        : FramingExchange::Placement();
    if (chosen && where.needsChoice()) {
        const Fdl::Canvas &canvas = m_document.contexts.at(selected.context).canvases.at(selected.canvas);
        // Only the formats that candidates offers for this canvas are listed, each keeping its
        // index into m_formats as item data. The first one is preselected.
        for (int index : FramingExchange::candidates(m_formats, canvas))
            m_formatBox->addItem(FramingExchange::candidateText(m_formats[index]), index);
        m_formatBox->setCurrentIndex(0);
        m_formatBox->setEnabled(true);
    } else {
        // A decision with a format of its own shows that format in the disabled box.
        if (chosen && !where.needsChoice())
            m_formatBox->addItem(FramingExchange::candidateText(m_formats[where.format]), where.format);
        m_formatBox->setEnabled(false);
    }
    // Runs even when nothing is selected, so the preview and Apply also follow an empty selection.
    updatePlan();
}

void FramingPickerDialog::updatePlan()
{
    FramingExchange::ImportPlan planned;
    QString error;
    const bool ok = plan(&planned, &error);
    if (ok) {
        // planned.format indexes m_formats, the list that planImport was given.
        const FramingExchange::Format &format = m_formats[planned.format];
        // The format's own rect and squeeze are passed so the frame and action, both in sensor
        // pixels, are drawn where the camera shows them.
        m_preview->setFraming(format.rect, format.squeeze, planned.frame, planned.hasAction, planned.action);
        QString text = planned.hasAction
            ? tr("On %1: Frame Guide %2, Action Guide %3.")
                  .arg(formatName(format), rectText(planned.frame), rectText(planned.action))
            : tr("On %1: Frame Guide %2.").arg(formatName(format), rectText(planned.frame));
        // How the canvas meets the format, when it is not simply the format.
        if (planned.fit != FramingExchange::Fit::Canvas && !planned.notes.isEmpty())
            text += QLatin1Char(' ') + planned.notes.first();
        m_planLabel->setText(text);
    } else {
        m_preview->clear();
        m_planLabel->setText(error);
    }
    // Apply follows the plan: it is disabled whenever planning fails, with the error shown in the
    // label.
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(ok);
}
