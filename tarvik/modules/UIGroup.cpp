#include "tarvik/modules/UIGroup.h"

#include "common/app/ComboBox.h"
#include "common/app/QtUtil.h"
#include "common/app/QtUtilWidgets.h"
#include "common/document/Prompts.h"
#include "tarvik/app/MappingValue.h"

#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStandardItemModel>

#include <algorithm>

namespace {

const QString notMappedId = QString::number(0xFFFF);
const QString showDialogText = QStringLiteral("Show Dialog");

// The extension a typed file name of this action may carry, or empty.
QString fileExtension(const QString &itemText)
{
    if (itemText == QLatin1String("Apply Look"))
        return QStringLiteral(".look");
    if (itemText == QLatin1String("Apply Preset"))
        return QStringLiteral(".preset");
    if (itemText == QLatin1String("Run Script"))
        return QStringLiteral(".script");
    return QString();
}

} // namespace

bool UIGroup::isFileAction(const QString &itemText)
{
    return itemText == QLatin1String("Apply Look") || itemText == QLatin1String("Apply Preset")
        || itemText == QLatin1String("Run Script");
}

int UIGroup::itemIndex(const QAbstractItemModel *model, const QString &actionId, const QString &dialogName)
{
    if (!model || model->rowCount() == 0)
        return -1;
    // As a combo box finds its items, so a row and a summary never disagree.
    const QModelIndexList found = dialogName.isEmpty()
        ? model->match(model->index(0, 0), Qt::UserRole, actionId, 1, Qt::MatchExactly | Qt::MatchCaseSensitive)
        : model->match(model->index(0, 0), Qt::DisplayRole, QStringLiteral("%1: %2").arg(showDialogText, dialogName), 1,
            Qt::MatchExactly | Qt::MatchCaseSensitive);
    return found.isEmpty() ? -1 : found.first().row();
}

QString UIGroup::unknownActionText(const QString &actionId, const QString &dialogName)
{
    return !dialogName.isEmpty() ? tr("Unknown dialog %1 (kept)").arg(dialogName)
        : actionId.isEmpty()     ? tr("Unknown action (kept)")
                                 : tr("Unknown action %1 (kept)").arg(actionId);
}

QString UIGroup::summaryItem(const QString &tag, const QString &shownItem, const QString &fileName)
{
    QString item = shownItem;
    if (isFileAction(shownItem))
        item = tr("%1: %2").arg(item, fileName);
    if (!tag.isEmpty())
        item = tr("%1: %2").arg(tag, item);
    return item;
}

void UIGroup::showSummary(QLabel *label, bool first, int width, const QString &item)
{
    const QString separator = first ? QString() : QStringLiteral("/ ");
    label->setText(tr("%1%2").arg(separator, item));
    label->setToolTip(tr("%1").arg(item));
    label->adjustSize();
    label->setText(label->fontMetrics().elidedText(label->text(), Qt::ElideRight, width));
}

UIGroup::UIGroup(const QString &event, const QString &keyCode, QWidget *dialog)
    : QWidget(dialog)
    , m_keyCode(keyCode)
    , m_prevDir(QStringLiteral("%1/Desktop").arg(QDir::homePath()))
    , m_eventLabel(new QLabel(tr("%1:").arg(event), widgetParent(dialog)))
    , m_actionsCombo(new ComboBox(widgetParent(dialog)))
    , m_enabledCheck(new QCheckBox(widgetParent(dialog)))
    , m_fileLabel(new QLabel(tr("%1").arg(QStringLiteral("Preset Name:")), widgetParent(dialog)))
    , m_fileEdit(new QLineEdit(widgetParent(dialog)))
    , m_browseButton(new QPushButton(tr("Browse..."), widgetParent(dialog)))
    , m_actionLabel(new QLabel(widgetParent(dialog)))
{
    // Only a holder of the row's widgets, never shown itself.
    if (dialog)
        hide();

    const QFont labelFont = m_eventLabel->font();
    m_eventLabel->setFont(QFont(labelFont.family(), labelFont.pointSize() + 4));

    m_fileLabel->adjustSize();
    m_fileEdit->adjustSize();
    m_browseButton->adjustSize();
    const int editHeight = m_fileEdit->height();
    m_fileLabel->setFixedSize(m_fileLabel->width() + 3, editHeight);
    m_fileEdit->setFixedHeight(editHeight);
    m_browseButton->setFixedSize(m_browseButton->width() + 10, editHeight + 10);
    // Enter in the dialog must not press a focused button (the dialog swallows it).
    m_browseButton->setAutoDefault(false);

    m_fileEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    // About 300 actions: typing narrows the list to the ones that contain the text.
    m_actionsCombo->setTypeToFilter(true);
    // Tab goes from the check box to the action beside it, as the row reads.
    QWidget::setTabOrder(m_enabledCheck, m_actionsCombo);

    m_fileLabel->hide();
    m_fileEdit->hide();
    m_browseButton->hide();
}

QWidget *UIGroup::widgetParent(QWidget *dialog)
{
    // In the dialog from the start: moving a row's styled widgets into the dialog
    // later repolishes each of them, and a panel has hundreds.
    return dialog ? dialog : this;
}

UIGroup::~UIGroup()
{
    // The layouts re-parented these; the row owns them all the same.
    delete m_eventLabel;
    delete m_actionsCombo;
    delete m_enabledCheck;
    delete m_fileLabel;
    delete m_fileEdit;
    delete m_browseButton;
    delete m_actionLabel;
}

QString UIGroup::event() const
{
    return m_eventLabel->text().chopped(1);
}

QString UIGroup::action() const
{
    if (currentIsNotMapped())
        return notMappedId;
    const QString id = m_actionsCombo->currentData(Qt::UserRole).toString();
    const QString text = m_actionsCombo->currentText();
    if (isFileAction(text)) {
        const QString fileName = m_fileEdit->text().trimmed();
        return fileName.isEmpty() ? id : QStringLiteral("%1:%2").arg(id, fileName);
    }
    if (text.contains(showDialogText))
        return QStringLiteral("%1:%2").arg(id, QString(text).remove(showDialogText + QLatin1String(": ")).trimmed());
    return id;
}

int UIGroup::actionComboIndex() const
{
    return m_actionsCombo->currentIndex();
}

QString UIGroup::additionalInfo() const
{
    return m_fileEdit->text();
}

bool UIGroup::hasAdditionalInfo() const
{
    return isFileAction(m_actionsCombo->currentText());
}

bool UIGroup::isEnabled() const
{
    return m_enabledCheck->isChecked() && !currentIsNotMapped();
}

bool UIGroup::isValid() const
{
    return !(m_enabledCheck->isChecked() && m_fileEdit->text().trimmed().isEmpty()
        && isFileAction(m_actionsCombo->currentText()));
}

QChar UIGroup::unusableCharacter() const
{
    if (!hasAdditionalInfo())
        return QChar();
    return MappingValue::unusableFileNameCharacter(m_fileEdit->text().trimmed());
}

bool UIGroup::showsUnknownAction() const
{
    return m_actionsCombo->currentIndex() < 0;
}

QString UIGroup::shownAction() const
{
    return showsUnknownAction() ? m_actionsCombo->placeholderText() : m_actionsCombo->currentText();
}

bool UIGroup::changesOccurred() const
{
    return m_actionsCombo->currentIndex() != m_prevActionIndex || m_prevAdditionalInfo != m_fileEdit->text().trimmed();
}

void UIGroup::addToLayout(QGridLayout *layout, int *row) const
{
    const int r = *row;
    const int labelWidth = m_fileLabel->width();
    // The zero-size spacers hold the columns at the file widgets' widths and the file
    // row at the line edit's height while those are hidden, so rows never jump.
    layout->addWidget(m_eventLabel, r, 0, 1, 3);
    layout->addItem(new QSpacerItem(0, 4, QSizePolicy::Minimum, QSizePolicy::Minimum), r + 1, 0, 1, 3);

    layout->addWidget(m_enabledCheck, r + 2, 0, Qt::AlignCenter);
    layout->addItem(new QSpacerItem(labelWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), r + 2, 0);
    layout->addWidget(m_actionsCombo, r + 2, 1, 1, 2);

    layout->addItem(new QSpacerItem(0, 4, QSizePolicy::Minimum, QSizePolicy::Minimum), r + 3, 0, 1, 3);

    layout->addWidget(m_fileLabel, r + 4, 0, Qt::AlignBottom);
    layout->addItem(new QSpacerItem(labelWidth, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), r + 4, 0);
    // As high as the Browse button, the tallest of the file widgets: the line edit's
    // height alone would let the row grow by the button's extra height.
    const int fileRowHeight = std::max(m_fileEdit->height(), m_browseButton->height());
    layout->addItem(new QSpacerItem(0, fileRowHeight, QSizePolicy::Minimum, QSizePolicy::Fixed), r + 4, 0, 1, 3);
    layout->addWidget(m_fileEdit, r + 4, 1, Qt::AlignBottom);
    layout->addItem(new QSpacerItem(m_fileEdit->width(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), r + 4, 1);
    // The button is taller than the bottom-aligned line edit; its extra height goes
    // above it as margin, so the visible button lines up with the field.
    m_browseButton->setStyleSheet(
        QStringLiteral("margin-top: %1px; margin-right: 3px; padding-left: 8px; padding-right: 8px;")
            .arg(std::max(m_browseButton->height() - m_fileEdit->height(), 0)));
    layout->addWidget(m_browseButton, r + 4, 2, Qt::AlignRight);
    layout->addItem(new QSpacerItem(m_browseButton->width(), 0, QSizePolicy::Fixed, QSizePolicy::Minimum), r + 4, 2, 1,
        1, Qt::AlignRight | Qt::AlignBottom);

    layout->addItem(new QSpacerItem(0, 15, QSizePolicy::Minimum, QSizePolicy::Minimum), r + 5, 0, 1, 3);
    *row = r + 6;
}

void UIGroup::setDataModel(QStandardItemModel *model)
{
    m_actionsCombo->setModel(model);
    // About 300 actions: a list of twenty rows, wide enough for the longest name.
    QtUtil::fitPopup(m_actionsCombo, 20);
}

void UIGroup::setConnections()
{
    connect(m_actionsCombo, &QComboBox::currentIndexChanged, this,
        [this](int index) { updateAction(m_actionsCombo->itemText(index)); });
    connect(m_enabledCheck, &QCheckBox::clicked, this, &UIGroup::setEnabled);
    connect(m_browseButton, &QPushButton::clicked, this, &UIGroup::setFileName);
}

bool UIGroup::trySetData(
    const QString &eventName, const QString &actionId, const QString &additionalText, const QString &dialogName)
{
    if (eventName != event())
        return false;
    const int index = itemIndex(m_actionsCombo->model(), actionId, dialogName);
    // A mapping of a newer firmware stays in the file as long as the user leaves it.
    if (index < 0)
        m_actionsCombo->setPlaceholderText(unknownActionText(actionId, dialogName));
    m_actionsCombo->setCurrentIndex(index);
    m_fileEdit->setText(additionalText);
    setPreviousValues();
    return true;
}

void UIGroup::setPreviousValues()
{
    m_prevActionIndex = m_actionsCombo->currentIndex();
    m_prevAdditionalInfo = m_fileEdit->text().trimmed();
}

void UIGroup::resetValues()
{
    const bool sameItem = m_actionsCombo->currentIndex() == m_prevActionIndex;
    m_actionsCombo->setCurrentIndex(m_prevActionIndex);
    m_fileEdit->setText(m_prevAdditionalInfo);
    // A box ticked or unticked by hand on the applied item goes back with the rest.
    if (sameItem)
        updateAction(m_actionsCombo->currentText());
}

void UIGroup::clearValues()
{
    m_enabledCheck->setChecked(false);
    m_actionsCombo->setCurrentIndex(0);
    m_fileEdit->clear();
}

void UIGroup::clearAdditionalInfo()
{
    m_fileEdit->clear();
}

void UIGroup::resetData()
{
    m_actionsCombo->setCurrentIndex(0);
    m_fileEdit->clear();
    m_prevActionIndex = m_actionsCombo->currentIndex();
    m_prevAdditionalInfo = m_fileEdit->text();
}

void UIGroup::setCopyData(int index, const QString &additionalInfo)
{
    m_actionsCombo->setCurrentIndex(index);
    m_fileEdit->setText(additionalInfo);
}

void UIGroup::updateLookAndPresetName()
{
    const QString extension = fileExtension(m_actionsCombo->currentText());
    const QString text = m_fileEdit->text();
    if (!extension.isEmpty() && text.endsWith(extension))
        m_fileEdit->setText(text.left(text.lastIndexOf(extension)));
}

void UIGroup::setActionLabel(bool first, int width)
{
    showSummary(m_actionLabel, first, width, summaryItem(m_summaryTag, shownAction(), m_fileEdit->text()));
}

void UIGroup::updateAction(QString actionsComboText)
{
    if (currentIsNotMapped()) {
        m_enabledCheck->setChecked(false);
        m_fileLabel->hide();
        m_fileEdit->hide();
        m_browseButton->hide();
        return;
    }
    m_enabledCheck->setChecked(true);
    if (actionsComboText == QLatin1String("Apply Look"))
        m_fileLabel->setText(tr("Look name:"));
    else if (actionsComboText == QLatin1String("Apply Preset"))
        m_fileLabel->setText(tr("Preset name:"));
    else if (actionsComboText == QLatin1String("Run Script"))
        m_fileLabel->setText(tr("Script name:"));
    const bool takesFile = isFileAction(actionsComboText);
    m_fileLabel->setVisible(takesFile);
    m_fileEdit->setVisible(takesFile);
    m_browseButton->setVisible(takesFile);
}

void UIGroup::setEnabled(bool enabled)
{
    if (enabled)
        return;
    {
        const QSignalBlocker blocker(m_actionsCombo);
        m_actionsCombo->setCurrentIndex(0);
    }
    m_fileEdit->clear();
}

void UIGroup::setFileName()
{
    const QString item = m_actionsCombo->currentText();
    QString filter;
    if (item == QLatin1String("Apply Look"))
        filter = QStringLiteral("Looks (*.look)");
    else if (item == QLatin1String("Apply Preset"))
        filter = QStringLiteral("Presets (*.preset)");
    else if (item == QLatin1String("Run Script"))
        filter = QStringLiteral("Scripts (*.script)");
    else
        return;

    // The row itself is never shown: the file dialog belongs to the window it sits in.
    DialogPrompts platform(m_browseButton->window(), nullptr);
    Prompts &prompts = m_prompts ? *m_prompts : platform;
    const QString file = prompts.openFileName(tr("Select File"), m_prevDir, filter);
    if (file.isEmpty())
        return;
    m_fileEdit->setText(QtUtil::baseFilename(file, false));
    emit fileSelected(file);
}

bool UIGroup::currentIsNotMapped() const
{
    return m_actionsCombo->currentData(Qt::UserRole).toString() == notMappedId;
}
