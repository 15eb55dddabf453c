/*
 * A panel of controls for one guide rectangle: mode, aspect ratio, scale or absolute width and
 * height, offsets, and line style, colour and opacity. It keeps their values as integers and
 * copies the appearance into its own CanvasStyle record. Each edit or button goes through an
 * update method. That method reads the field's normalised number, stores it scaled (the ratio
 * times 10000, scale and percent offsets times 100), emits guideUpdated and styleUpdated, and
 * reports the parameter name and stored text through report(). Between beginGesture and
 * endGesture, reports are held back and only values that end up different from the start are
 * emitted. computeGeometry and then mapToCanvas turn the settings into the record's canvas
 * rectangle. Absolute mode puts the width/height row in the scale row's place and switches the
 * offset fields from percent to pixels.
 */
#include "ovelin/guide/Guide.h"

#include "common/app/CustomComboBox.h"
#include "common/app/Logger.h"
#include "ovelin/guide/CanvasStyle.h"
#include "ovelin/guide/ColorItemDelegate.h"
#include "ovelin/guide/CustomLineEdit.h"
#include "ovelin/guide/GuideParameters.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItemModel>

#include <algorithm>

using GuideGeometry::roundHalfAway;
using GuideGeometry::truncateToInt;
namespace P = GuideParameters;

namespace {

// Loaded values are shown in the general numeric format with six significant digits.
QString general(double value)
{
    // For example, a stored ratio of 17778 / 10000 shows as "1.7778", and a scale of 5000 / 100
    // shows as "50".
    return QString::number(value, 'g', 6);
}

} // namespace

Guide::Guide(int index, const QString &title, bool canBeRelative, QWidget *parent)
    : QWidget(parent)
    , m_index(index)
    , m_titleLabel(new QLabel(title, this))
    , m_canBeRelative(canBeRelative)
    , m_style(new CanvasStyle(CanvasStyle::GuideRect))
{
    m_titleLabel->setObjectName(QStringLiteral("title"));

    m_modeLabel = new QLabel(this);
    m_modeCombo = new CustomComboBox(P::forGuide(P::FrameMode, index), this);
    m_modeCombo->setModel(P::createModeModel(m_modeCombo));
    m_ratioMinus = makeButton(false);
    m_ratioEdit = new CustomLineEdit(P::forGuide(P::FrameRatio, index), CustomLineEdit::Ratio, this);
    m_ratioPlus = makeButton(true);

    m_scaleLabel = new QLabel(this);
    m_scaleMinus = makeButton(false);
    m_scaleEdit = new CustomLineEdit(P::forGuide(P::FrameScale, index), CustomLineEdit::Percent, this);
    m_scalePlus = makeButton(true);

    const QString absoluteName = P::forGuide(P::FrameAbsolute, index);
    m_absoluteLabel = new QLabel(this);
    m_widthMinus = makeButton(false);
    // The width and height fields share the FrameAbsolute name. Every absolute value, the pixel
    // offsets included, is reported under it as the single text from absoluteText().
    m_widthEdit = new CustomLineEdit(absoluteName, CustomLineEdit::Pixels, this);
    m_widthPlus = makeButton(true);
    m_heightMinus = makeButton(false);
    m_heightEdit = new CustomLineEdit(absoluteName, CustomLineEdit::Pixels, this);
    m_heightPlus = makeButton(true);
    // A rectangle of no or negative size would invert the guide's shading.
    m_widthEdit->setPixelMinimum(1);
    m_heightEdit->setPixelMinimum(1);

    m_offsetLabel = new QLabel(this);
    m_offsetXMinus = makeButton(false);
    m_offsetXEdit = new CustomLineEdit(P::forGuide(P::FrameOffsetX, index), CustomLineEdit::SignedPercent, this);
    m_offsetXPlus = makeButton(true);
    m_offsetYMinus = makeButton(false);
    m_offsetYEdit = new CustomLineEdit(P::forGuide(P::FrameOffsetY, index), CustomLineEdit::SignedPercent, this);
    m_offsetYPlus = makeButton(true);

    m_appearanceLabel = new QLabel(this);
    m_lineTypeCombo = new CustomComboBox(P::forGuide(P::FrameLineStyle, index), this);
    m_lineTypeCombo->setModel(P::createLineTypeModel(m_lineTypeCombo));
    m_colorCombo = new CustomComboBox(P::forGuide(P::FrameColor, index), this);
    m_colorCombo->setModel(P::createColorModel(m_colorCombo));
    m_colorCombo->setItemDelegate(new ColorItemDelegate(m_colorCombo));
    m_opacityCombo = new CustomComboBox(P::forGuide(P::FrameOpacity, index), this);
    m_opacityCombo->setModel(P::createOpacityModel(m_opacityCombo));

    if (m_canBeRelative) {
        m_relativeCheck = new QCheckBox(this);
        m_relativeLabel = new QLabel(this);
    }
    m_infoLabel = new QLabel(this);
    m_layout = new QGridLayout(this);

    // These lists drive loadParameters, setAllSignalsBlocked and the font and height setup in
    // applyFonts.
    m_comboBoxes = {m_modeCombo, m_lineTypeCombo, m_colorCombo, m_opacityCombo};
    m_lineEdits = {m_ratioEdit, m_scaleEdit, m_widthEdit, m_heightEdit, m_offsetXEdit, m_offsetYEdit};
    for (CustomLineEdit *edit : std::as_const(m_lineEdits))
        edit->setAttribute(Qt::WA_MacShowFocusRect, false);

    // Ratio controls appear in User mode only; the absolute row joins the layout
    // when absolute mode is entered.
    for (QWidget *w : {static_cast<QWidget *>(m_ratioMinus), static_cast<QWidget *>(m_ratioEdit),
             static_cast<QWidget *>(m_ratioPlus), static_cast<QWidget *>(m_absoluteLabel),
             static_cast<QWidget *>(m_widthMinus), static_cast<QWidget *>(m_widthEdit),
             static_cast<QWidget *>(m_widthPlus), static_cast<QWidget *>(m_heightMinus),
             static_cast<QWidget *>(m_heightEdit), static_cast<QWidget *>(m_heightPlus)})
        w->hide();
}

Guide::~Guide()
{
    delete m_style;
}

QPushButton *Guide::makeButton(bool plus)
{
    auto *button = new QPushButton(this);
    // setupTexts labels the buttons by finding them through these object names.
    button->setObjectName(plus ? QStringLiteral("plusButton") : QStringLiteral("minusButton"));
    return button;
}

void Guide::setupTexts()
{
    m_modeLabel->setText(tr("&Mode:"));
    m_scaleLabel->setText(tr("&Scale:"));
    m_absoluteLabel->setText(tr("&Width/Height:"));
    m_offsetLabel->setText(tr("&Offset X/Y:"));
    m_appearanceLabel->setText(tr("&Appearance:"));
    for (QPushButton *b : findChildren<QPushButton *>(QStringLiteral("minusButton")))
        b->setText(tr("-"));
    for (QPushButton *b : findChildren<QPushButton *>(QStringLiteral("plusButton")))
        b->setText(tr("+"));
    m_modeLabel->setBuddy(m_modeCombo);
    m_scaleLabel->setBuddy(m_scaleEdit);
    m_absoluteLabel->setBuddy(m_widthEdit);
    m_offsetLabel->setBuddy(m_offsetXEdit);
    m_appearanceLabel->setBuddy(m_lineTypeCombo);
    m_colorCombo->setObjectName(QStringLiteral("colorCombo"));
    if (m_canBeRelative) {
        m_relativeLabel->setText(tr("&Relative to Frame Guide"));
        m_relativeLabel->setBuddy(m_relativeCheck);
    }
}

void Guide::applyFonts(const QFont &font)
{
    // Only direct children get the base font; the title is then set 4 points larger.
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->setFont(font);
    QFont titleFont(font.family(), font.pointSize() + 4);
    m_titleLabel->setFont(titleFont);

    // Every button is sized from the scale minus button's hint, 40 pixels narrower but at least 1.
    // For example, a hint of 75 gives 35-pixel buttons. Rows are 2 pixels taller than the mode
    // combo's hint.
    const int buttonWidth = std::max(m_scaleMinus->sizeHint().width() - 40, 1);
    const int rowHeight = m_modeCombo->sizeHint().height() + 2;
    const int labelWidth = m_absoluteLabel->sizeHint().width() + 3;

    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setFixedWidth(buttonWidth);
        b->setFixedHeight(rowHeight);
    }
    for (CustomLineEdit *edit : std::as_const(m_lineEdits))
        edit->setFixedHeight(rowHeight - 4);
    for (QLabel *label : {m_modeLabel, m_scaleLabel, m_absoluteLabel, m_offsetLabel, m_appearanceLabel}) {
        label->setFixedHeight(rowHeight);
        label->setFixedWidth(labelWidth);
    }
    m_infoLabel->setFixedHeight(rowHeight);
    if (m_canBeRelative) {
        m_relativeRowHeight = m_relativeLabel->sizeHint().height() + 10;
        m_relativeCheck->setFixedHeight(m_relativeRowHeight);
        m_relativeLabel->setFixedHeight(m_relativeRowHeight);
    } else {
        // A guide without the relative row measures a temporary label with the same text and font.
        // buildLayout then reserves the height that row would take.
        QLabel probe(tr("&Relative to Frame Guide"), this);
        probe.setFont(font);
        m_relativeRowHeight = probe.sizeHint().height() + 10;
    }
}

void Guide::buildLayout()
{
    // Column 0 holds labels, columns 1 to 3 and 4 to 6 hold minus/field/plus triples or combos,
    // and column 7 holds opacity or the ratio spacer.
    m_layout->setHorizontalSpacing(0);
    m_layout->setVerticalSpacing(2);
    m_layout->addWidget(m_titleLabel, 0, 0, 1, 8, Qt::AlignCenter);

    m_layout->addWidget(m_modeLabel, 1, 0);
    m_layout->addWidget(m_modeCombo, 1, 1, 1, 3);
    m_layout->addWidget(m_ratioMinus, 1, 4);
    m_layout->addWidget(m_ratioEdit, 1, 5);
    m_layout->addWidget(m_ratioPlus, 1, 6);
    // Keeps the mode row as high as it is with the ratio controls shown.
    m_ratioSpacer = new QSpacerItem(0, m_modeCombo->sizeHint().height() + 2, QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_layout->addItem(m_ratioSpacer, 1, 7);

    // enableAbsoluteMode swaps widgets in this row. Until this line has run, that method only logs
    // a warning.
    m_scaleRow = 2;
    m_layout->addWidget(m_scaleLabel, m_scaleRow, 0);
    m_layout->addWidget(m_scaleMinus, m_scaleRow, 1);
    m_layout->addWidget(m_scaleEdit, m_scaleRow, 2);
    m_layout->addWidget(m_scalePlus, m_scaleRow, 3);

    m_layout->addWidget(m_offsetLabel, 3, 0);
    m_layout->addWidget(m_offsetXMinus, 3, 1);
    m_layout->addWidget(m_offsetXEdit, 3, 2);
    m_layout->addWidget(m_offsetXPlus, 3, 3);
    m_layout->addWidget(m_offsetYMinus, 3, 4);
    m_layout->addWidget(m_offsetYEdit, 3, 5);
    m_layout->addWidget(m_offsetYPlus, 3, 6);

    m_layout->addWidget(m_appearanceLabel, 4, 0);
    m_layout->addWidget(m_lineTypeCombo, 4, 1, 1, 3);
    m_layout->addWidget(m_colorCombo, 4, 4, 1, 3);
    m_layout->addWidget(m_opacityCombo, 4, 7);

    if (m_canBeRelative) {
        m_layout->addWidget(m_relativeCheck, 5, 0, Qt::AlignCenter);
        m_layout->addWidget(m_relativeLabel, 5, 1, 1, 3);
    } else {
        // A layout adds no spacing after a row holding only a spacer; this one does.
        const int height = m_relativeRowHeight + m_layout->verticalSpacing();
        m_layout->addItem(new QSpacerItem(0, height, QSizePolicy::Minimum, QSizePolicy::Fixed), 5, 0);
    }
    m_layout->addWidget(m_infoLabel, 6, 0, 1, 4);
}

void Guide::connectSignals()
{
    // Repeated calls would otherwise connect every slot again and run each update several times.
    if (m_connected)
        return;
    m_connected = true;
    connect(m_modeCombo, &QComboBox::currentIndexChanged, this, &Guide::updateMode);
    connect(m_ratioMinus, &QPushButton::clicked, this, &Guide::decrementAspectRatio);
    connect(m_ratioPlus, &QPushButton::clicked, this, &Guide::incrementAspectRatio);
    connect(m_ratioEdit, &CustomLineEdit::valueUpdated, this, &Guide::updateAspectRatio);
    connect(m_scaleMinus, &QPushButton::clicked, this, &Guide::decrementScale);
    connect(m_scalePlus, &QPushButton::clicked, this, &Guide::incrementScale);
    connect(m_scaleEdit, &CustomLineEdit::valueUpdated, this, &Guide::updateScale);
    connect(m_widthMinus, &QPushButton::clicked, this, &Guide::decrementAbsoluteWidth);
    connect(m_widthPlus, &QPushButton::clicked, this, &Guide::incrementAbsoluteWidth);
    connect(m_widthEdit, &CustomLineEdit::valueUpdated, this, &Guide::updateAbsoluteWidth);
    connect(m_heightMinus, &QPushButton::clicked, this, &Guide::decrementAbsoluteHeight);
    connect(m_heightPlus, &QPushButton::clicked, this, &Guide::incrementAbsoluteHeight);
    connect(m_heightEdit, &CustomLineEdit::valueUpdated, this, &Guide::updateAbsoluteHeight);
    connect(m_offsetXMinus, &QPushButton::clicked, this, &Guide::decrementOffsetX);
    connect(m_offsetXPlus, &QPushButton::clicked, this, &Guide::incrementOffsetX);
    connect(m_offsetXEdit, &CustomLineEdit::valueUpdated, this, &Guide::updateOffsetX);
    connect(m_offsetYMinus, &QPushButton::clicked, this, &Guide::decrementOffsetY);
    connect(m_offsetYPlus, &QPushButton::clicked, this, &Guide::incrementOffsetY);
    connect(m_offsetYEdit, &CustomLineEdit::valueUpdated, this, &Guide::updateOffsetY);
    connect(m_lineTypeCombo, &QComboBox::currentIndexChanged, this, &Guide::updateLineType);
    connect(m_colorCombo, &QComboBox::currentIndexChanged, this, &Guide::updateLineColor);
    connect(m_opacityCombo, &QComboBox::currentIndexChanged, this, &Guide::updateLineOpacity);
    if (m_canBeRelative)
        connect(m_relativeCheck, &QCheckBox::clicked, this, &Guide::updateRelative);
}

bool Guide::isRelative() const
{
    // In absolute mode a guide is never relative, whatever the check box shows.
    return m_canBeRelative && m_relativeCheck->isChecked() && !m_absoluteMode;
}

QString Guide::title() const
{
    return m_titleLabel->text();
}

QString Guide::absoluteText() const
{
    // The order is offset X, offset Y, width, height. loadParameters reads parts 0 to 3 in the
    // same order.
    return QStringLiteral("%1:%2:%3:%4")
        .arg(m_absoluteOffsetX)
        .arg(m_absoluteOffsetY)
        .arg(m_absoluteWidth)
        .arg(m_absoluteHeight);
}

QSize Guide::sizeHint() const
{
    return QSize(612, 200);
}

GuideGeometry::GuideSettings Guide::settings() const
{
    GuideGeometry::GuideSettings s;
    s.mode = m_mode;
    s.userRatio = m_userRatio;
    s.scale = m_scale;
    s.offsetX = m_offsetX;
    s.offsetY = m_offsetY;
    s.absoluteWidth = m_absoluteWidth;
    s.absoluteHeight = m_absoluteHeight;
    s.absoluteOffsetX = m_absoluteOffsetX;
    s.absoluteOffsetY = m_absoluteOffsetY;
    return s;
}

void Guide::beginGesture()
{
    m_gesture = true;
    // The snapshot holds the ratio, scale, absolute text and percent offsets as they are before
    // the gesture.
    m_gestureStart = gestureValues();
    m_gestureNames.clear();
    m_gestureValues.clear();
}

void Guide::endGesture()
{
    // Ending without a begun gesture does nothing.
    if (!m_gesture)
        return;
    m_gesture = false;
    // Names come out in the order they were first reported. A value back at its start, such as a
    // width dragged from 100 to 120 and back to 100, emits nothing. Names missing from the
    // snapshot, such as the mode and line combos, are emitted whenever they were reported.
    for (const QString &name : std::as_const(m_gestureNames)) {
        const QString value = m_gestureValues.value(name);
        if (!m_gestureStart.contains(name) || m_gestureStart.value(name) != value)
            emit changeMade(name, value);
    }
    m_gestureNames.clear();
    m_gestureValues.clear();
}

QMap<QString, QString> Guide::gestureValues() const
{
    return {{m_ratioEdit->name(), QString::number(m_userRatio)}, {m_scaleEdit->name(), QString::number(m_scale)},
        {m_widthEdit->name(), absoluteText()}, {m_offsetXEdit->name(), QString::number(m_offsetX)},
        {m_offsetYEdit->name(), QString::number(m_offsetY)}};
}

void Guide::report(const QString &name, const QString &value)
{
    // Outside a gesture the change goes out at once. While signals are blocked, the emit reaches
    // no one and the change is not kept for later either.
    if (!m_gesture || signalsBlocked()) {
        emit changeMade(name, value);
        return;
    }
    // A name reported twice keeps its first place and its last value.
    if (!m_gestureValues.contains(name))
        m_gestureNames << name;
    m_gestureValues.insert(name, value);
}

void Guide::setInfo(const TRect &r)
{
    m_infoLabel->setText(tr("%1 x %2, Origin: (%3, %4)").arg(r.w).arg(r.h).arg(r.x).arg(r.y));
}

void Guide::computeGeometry(const TRect &area, float squeeze, bool frameDisabled)
{
    // When the frame is disabled, m_rect keeps its previous value and only the label changes.
    if (frameDisabled) {
        m_infoLabel->setText(tr("Frame Guide disabled"));
        return;
    }
    m_rect = GuideGeometry::computeRect(settings(), area, squeeze);
    setInfo(m_rect);
}

void Guide::mapToCanvas(const TRect &target, const TRect &source)
{
    // An inactive guide gets an empty rectangle. styleUpdated goes out in either case so the
    // canvas repaints.
    if (!isActive()) {
        m_style->setRect(0, 0, 0, 0);
    } else {
        const TRect r = GuideGeometry::mapToCanvas(m_rect, target, source);
        m_style->setRect(r.x, r.y, r.w, r.h);
    }
    emit styleUpdated();
}

void Guide::updateUserRatio(const TRect &area)
{
    // User mode keeps the ratio that was typed. Every other mode writes the ratio it implies into
    // the field and commits it, so m_userRatio follows.
    if (m_mode == GuideGeometry::ModeUser)
        return;
    float ratio;
    // Off and Full take the area's shape, for example 4096 x 2160, which gives 1.8963. A zero
    // height gives 100.
    if (m_mode == GuideGeometry::ModeOff || m_mode == GuideGeometry::ModeFull)
        ratio = area.h == 0 ? 100.0f : float(area.w) / float(area.h);
    else if (m_mode == GuideGeometry::ModeAbsolute)
        ratio = m_absoluteHeight == 0 ? 100.0f : float(m_absoluteWidth) / float(m_absoluteHeight);
    else
        ratio = float(m_mode) / 1000000.0f;
    m_ratioEdit->setText(QString::number(ratio, 'f', 4));
    updateAspectRatio(Operations::Commit);
}

void Guide::enableAbsoluteMode(bool enable, const TRect &area)
{
    // A guide whose layout was never built has no row to swap, so nothing changes.
    if (m_scaleRow == -1) {
        Logger::logWarning(
            QStringLiteral("scaleRow for [%1] is -1. [%1] was not added to the UI correctly.").arg(title()), QString());
        return;
    }
    m_absoluteMode = enable;
    // The load flag counts only for the first call after loadParameters, whichever way that call
    // goes.
    const bool offsetsFromLoad = m_savedOffsetsFromLoad;
    m_savedOffsetsFromLoad = false;

    const QList<QWidget *> scaleRow {m_scaleLabel, m_scaleMinus, m_scaleEdit, m_scalePlus};
    const QList<QWidget *> absoluteRow {
        m_absoluteLabel, m_widthMinus, m_widthEdit, m_widthPlus, m_heightMinus, m_heightEdit, m_heightPlus};
    const bool wasBlocked = signalsBlocked();

    if (enable) {
        // The row is already shown. m_absoluteMode is still updated and the load flag cleared
        // above.
        if (m_absoluteRowShown)
            return;
        // The percent texts are kept for the way back. After a load, loadParameters has already
        // stored the preset's percent texts and filled these fields with pixels, so they are not
        // overwritten.
        if (!offsetsFromLoad) {
            m_savedOffsetXText = m_offsetXEdit->text();
            m_savedOffsetYText = m_offsetYEdit->text();
        }
        m_offsetXEdit->setType(CustomLineEdit::Pixels);
        m_offsetYEdit->setType(CustomLineEdit::Pixels);
        // Width and height start from the last computed rectangle.
        m_widthEdit->setText(QString::number(m_rect.w));
        m_heightEdit->setText(QString::number(m_rect.h));
        // Offsets from the centred position, so the rectangle stays where it is.
        const QPoint offset = GuideGeometry::absoluteOffset(m_rect, area);
        m_offsetXEdit->setText(QString::number(offset.x()));
        m_offsetYEdit->setText(QString::number(offset.y()));
        // With this guide's signals blocked, the commits store the new absolute values. They
        // report nothing and trigger no recomputation. wasBlocked restores the caller's blocking
        // state afterwards.
        blockSignals(true);
        updateAbsoluteWidth(Operations::Commit);
        updateAbsoluteHeight(Operations::Commit);
        updateOffsetX(Operations::Commit);
        updateOffsetY(Operations::Commit);
        blockSignals(wasBlocked);

        // The absolute row takes the scale row's grid row and columns.
        for (QWidget *w : scaleRow) {
            m_layout->removeWidget(w);
            w->hide();
        }
        for (int column = 0; column < absoluteRow.size(); ++column) {
            m_layout->addWidget(absoluteRow[column], m_scaleRow, column);
            absoluteRow[column]->show();
        }
        // Tab moves from the mode combo through the new row, left to right.
        QWidget::setTabOrder(m_modeCombo, m_widthMinus);
        QWidget::setTabOrder(m_widthMinus, m_widthEdit);
        QWidget::setTabOrder(m_widthEdit, m_widthPlus);
        QWidget::setTabOrder(m_widthPlus, m_heightMinus);
        QWidget::setTabOrder(m_heightMinus, m_heightEdit);
        QWidget::setTabOrder(m_heightEdit, m_heightPlus);
        m_absoluteRowShown = true;
        return;
    }

    if (!m_absoluteRowShown)
        return;
    // Leaving absolute mode restores the saved percent texts and commits them, again with signals
    // blocked.
    m_offsetXEdit->setType(CustomLineEdit::SignedPercent);
    m_offsetYEdit->setType(CustomLineEdit::SignedPercent);
    m_offsetXEdit->setText(m_savedOffsetXText);
    m_offsetYEdit->setText(m_savedOffsetYText);
    blockSignals(true);
    updateOffsetX(Operations::Commit);
    updateOffsetY(Operations::Commit);
    blockSignals(wasBlocked);

    for (QWidget *w : absoluteRow) {
        m_layout->removeWidget(w);
        w->hide();
    }
    for (int column = 0; column < scaleRow.size(); ++column) {
        m_layout->addWidget(scaleRow[column], m_scaleRow, column);
        scaleRow[column]->show();
    }
    m_absoluteRowShown = false;
}

void Guide::setAbsoluteRect(const TRect &rect, const TRect &area)
{
    // Typed and committed field by field, as the user would: each one is a change.
    const QPoint offset = GuideGeometry::absoluteOffset(rect, area);
    // Unlike enableAbsoluteMode, signals are not blocked here. Each step emits its updates and
    // reports, or is collected by a running gesture.
    m_widthEdit->setText(QString::number(rect.w));
    updateAbsoluteWidth(Operations::Commit);
    m_heightEdit->setText(QString::number(rect.h));
    updateAbsoluteHeight(Operations::Commit);
    m_offsetXEdit->setText(QString::number(offset.x()));
    updateOffsetX(Operations::Commit);
    m_offsetYEdit->setText(QString::number(offset.y()));
    updateOffsetY(Operations::Commit);
}

void Guide::refreshAll()
{
    // Re-runs every update from the current field and combo contents. The numeric updates store
    // values and, apart from the offsets' guide and style signals, emit only on a change. The mode
    // and combo updates emit and report every time.
    updateMode(m_modeCombo->currentIndex());
    updateAspectRatio(Operations::Commit);
    updateScale(Operations::Commit);
    updateAbsoluteWidth(Operations::Commit);
    updateAbsoluteHeight(Operations::Commit);
    updateOffsetX(Operations::Commit);
    updateOffsetY(Operations::Commit);
    updateLineType(m_lineTypeCombo->currentIndex());
    updateLineColor(m_colorCombo->currentIndex());
    updateLineOpacity(m_opacityCombo->currentIndex());
}

void Guide::setAllSignalsBlocked(bool blocked)
{
    // This blocks the guide and every field and combo it owns, so a load that sets texts and
    // indexes fires nothing.
    blockSignals(blocked);
    // The check box exists only for guides that can be relative.
    if (m_relativeCheck)
        m_relativeCheck->blockSignals(blocked);
    for (CustomComboBox *combo : std::as_const(m_comboBoxes))
        combo->blockSignals(blocked);
    for (CustomLineEdit *edit : std::as_const(m_lineEdits))
        edit->blockSignals(blocked);
}

void Guide::loadParameters(Database *preset, Database *defaultTemplate)
{
    loadParameters(P::fromPreset(preset, defaultTemplate));
}

void Guide::loadParameters(const GuideParameters::Lookup &lookUp)
{
    QString value;
    for (CustomComboBox *combo : std::as_const(m_comboBoxes)) {
        // A name missing from the preset leaves its control as it was.
        if (lookUp(combo->name(), &value))
            combo->setCurrentData(value);
    }
    // The mode is read before the fields so that the offsets below are put into the unit of the
    // loaded mode.
    m_absoluteMode = m_modeCombo->currentData() == GuideGeometry::ModeAbsolute;

    // The ratio is stored times 10000, so "17778" shows as "1.7778". It is loaded only in User
    // mode; other modes get their ratio from updateUserRatio.
    if (lookUp(m_ratioEdit->name(), &value) && m_modeCombo->currentData() == GuideGeometry::ModeUser)
        m_ratioEdit->setText(general(value.toDouble() / 10000.0));

    // The scale is stored times 100, so "5000" shows as "50".
    if (lookUp(m_scaleEdit->name(), &value))
        m_scaleEdit->setText(general(value.toDouble() / 100.0));

    if (lookUp(m_widthEdit->name(), &value)) {
        const QStringList parts = value.split(QLatin1Char(':'));
        // For example, "10:-20:1920:1080" sets width 1920 and height 1080. The pixel offsets 10
        // and -20 are used only when the loaded mode is absolute.
        if (parts.size() == 4) {
            m_widthEdit->setText(parts[2]);
            m_heightEdit->setText(parts[3]);
            if (m_absoluteMode) {
                m_offsetXEdit->setText(parts[0]);
                m_offsetYEdit->setText(parts[1]);
            }
        } else {
            Logger::logError(QStringLiteral("The value [%1] of [%2] is not an absolute rectangle. It was ignored.")
                                 .arg(value, m_widthEdit->name()),
                QString());
        }
    }

    if (lookUp(m_offsetXEdit->name(), &value)) {
        // Percent offsets are stored times 100, so "-250" becomes "-2.5". They are always kept for
        // leaving absolute mode, and shown only outside it.
        m_savedOffsetXText = general(value.toDouble() / 100.0);
        if (!m_absoluteMode)
            m_offsetXEdit->setText(m_savedOffsetXText);
    }
    if (lookUp(m_offsetYEdit->name(), &value)) {
        m_savedOffsetYText = general(value.toDouble() / 100.0);
        if (!m_absoluteMode)
            m_offsetYEdit->setText(m_savedOffsetYText);
    }

    if (m_canBeRelative && lookUp(P::forGuide(P::FrameRelative, m_index), &value)) {
        bool ok = false;
        // Any non-zero integer checks the box; text that is not an integer unchecks it.
        const int checked = value.toInt(&ok);
        m_relativeCheck->setChecked(ok && checked != 0);
    }

    // The fields must read the loaded texts in the unit they were written in, also
    // when the previous preset left them in the other one.
    const int offsetType = m_absoluteMode ? CustomLineEdit::Pixels : CustomLineEdit::SignedPercent;
    m_offsetXEdit->setType(offsetType);
    m_offsetYEdit->setType(offsetType);
    // This tells the next enableAbsoluteMode to keep the percent texts just loaded rather than
    // read the pixel fields.
    m_savedOffsetsFromLoad = m_absoluteMode;
}

void Guide::updateControlStates()
{
    const bool active = isActive();
    // The mode controls stay enabled whatever isActive returns.
    m_modeLabel->setEnabled(true);
    m_modeCombo->setEnabled(true);
    // The ratio minus button and the scale and offset buttons are left out here; the helpers below
    // set them.
    const QList<QWidget *> followActive {m_ratioEdit, m_ratioPlus, m_scaleLabel, m_scaleEdit, m_absoluteLabel,
        m_widthMinus, m_widthEdit, m_widthPlus, m_heightMinus, m_heightEdit, m_heightPlus, m_offsetLabel, m_offsetXEdit,
        m_offsetYEdit, m_appearanceLabel, m_lineTypeCombo, m_colorCombo, m_opacityCombo, m_infoLabel};
    for (QWidget *w : followActive)
        w->setEnabled(active);
    updateRatioButtons();
    updateScaleButtons();
    updateOffsetXButtons();
    updateOffsetYButtons();
    if (m_canBeRelative) {
        const bool relativeAllowed = active && m_mode != GuideGeometry::ModeAbsolute;
        m_relativeCheck->setEnabled(relativeAllowed);
        m_relativeLabel->setEnabled(relativeAllowed);
    }
}

void Guide::updateRatioButtons()
{
    // value(Commit) also rewrites the field's text in normal form. Minus turns off at the 0.0001
    // floor.
    m_ratioMinus->setEnabled(isActive() && m_ratioEdit->value(Operations::Commit) > 0.0001f);
}

void Guide::updateScaleButtons()
{
    if (!isActive()) {
        m_scaleMinus->setEnabled(false);
        m_scalePlus->setEnabled(false);
        return;
    }
    // Minus turns off at 0 % and plus at 100 %, the ends of the Percent clamp.
    const float value = m_scaleEdit->value(Operations::Commit);
    m_scaleMinus->setEnabled(value > 0.0f);
    m_scalePlus->setEnabled(value < 100.0f);
}

void Guide::updateOffsetButtons(CustomLineEdit *edit, QPushButton *minus, QPushButton *plus)
{
    if (!isActive()) {
        minus->setEnabled(false);
        plus->setEnabled(false);
        return;
    }
    // Absolute offsets are pixels, with the pixel range's limits instead of 100 %.
    const float limit = edit->type() == CustomLineEdit::Pixels ? CustomLineEdit::pixelLimit : 100.0f;
    const float value = edit->value(Operations::Commit);
    minus->setEnabled(value > -limit);
    plus->setEnabled(value < limit);
}

void Guide::updateOffsetXButtons()
{
    updateOffsetButtons(m_offsetXEdit, m_offsetXMinus, m_offsetXPlus);
}

void Guide::updateOffsetYButtons()
{
    updateOffsetButtons(m_offsetYEdit, m_offsetYMinus, m_offsetYPlus);
}

void Guide::updateMode(int)
{
    // This is worked out before m_mode is overwritten, since it compares the old mode with the new
    // one.
    const bool enteringUser
        = m_mode != GuideGeometry::ModeUser && m_modeCombo->currentData() == GuideGeometry::ModeUser;
    m_mode = m_modeCombo->currentData();
    updateControlStates();
    const bool user = m_mode == GuideGeometry::ModeUser;
    m_ratioMinus->setVisible(user);
    m_ratioEdit->setVisible(user);
    m_ratioPlus->setVisible(user);
    const bool absolute = m_mode == GuideGeometry::ModeAbsolute;
    // The comparison is with m_absoluteMode, not the old mode, so the signal goes out only when
    // the absolute state has to change.
    if (absolute && !m_absoluteMode)
        emit absoluteModeEnabled(true, this);
    if (!absolute && m_absoluteMode)
        emit absoluteModeEnabled(false, this);
    emit guideUpdated();
    emit styleUpdated();
    emit userRatioUpdated(this);
    // The ratio field keeps the ratio of the previous mode, which the file need not
    // hold: store it, or the camera would show another one.
    if (enteringUser)
        report(m_ratioEdit->name(), QString::number(m_userRatio));
    // The mode is reported after the ratio it depends on.
    report(m_modeCombo->name(), QString::number(m_mode));
}

void Guide::decrementAspectRatio()
{
    updateAspectRatio(Operations::Decrement);
}

void Guide::incrementAspectRatio()
{
    updateAspectRatio(Operations::Increment);
}

void Guide::updateAspectRatio(Operations::Operation operation)
{
    const int previous = m_userRatio;
    // For example, "1.7778:1" is stored as 17778. The buttons are refreshed even when the value
    // did not change.
    m_userRatio = roundHalfAway(m_ratioEdit->value(operation) * 10000.0f);
    updateRatioButtons();
    if (m_userRatio == previous)
        return;
    emit guideUpdated();
    emit styleUpdated();
    report(m_ratioEdit->name(), QString::number(m_userRatio));
}

void Guide::decrementScale()
{
    updateScale(Operations::Decrement);
}

void Guide::incrementScale()
{
    updateScale(Operations::Increment);
}

void Guide::updateScale(Operations::Operation operation)
{
    const int previous = m_scale;
    // For example, "50.00%" is stored as 5000.
    m_scale = roundHalfAway(m_scaleEdit->value(operation) * 100.0f);
    updateScaleButtons();
    if (m_scale == previous)
        return;
    emit guideUpdated();
    emit styleUpdated();
    report(m_scaleEdit->name(), QString::number(m_scale));
}

void Guide::decrementAbsoluteWidth()
{
    updateAbsoluteWidth(Operations::Decrement);
}

void Guide::incrementAbsoluteWidth()
{
    updateAbsoluteWidth(Operations::Increment);
}

void Guide::updateAbsoluteWidth(Operations::Operation operation)
{
    // A change to width emits userRatioUpdated and a report, but no guideUpdated or styleUpdated.
    const int width = truncateToInt(m_widthEdit->value(operation));
    if (width == m_absoluteWidth)
        return;
    m_absoluteWidth = width;
    emit userRatioUpdated(this);
    report(m_widthEdit->name(), absoluteText());
}

void Guide::decrementAbsoluteHeight()
{
    updateAbsoluteHeight(Operations::Decrement);
}

void Guide::incrementAbsoluteHeight()
{
    updateAbsoluteHeight(Operations::Increment);
}

void Guide::updateAbsoluteHeight(Operations::Operation operation)
{
    const int height = truncateToInt(m_heightEdit->value(operation));
    if (height == m_absoluteHeight)
        return;
    m_absoluteHeight = height;
    emit userRatioUpdated(this);
    report(m_heightEdit->name(), absoluteText());
}

void Guide::decrementOffsetX()
{
    updateOffsetX(Operations::Decrement);
}

void Guide::incrementOffsetX()
{
    updateOffsetX(Operations::Increment);
}

void Guide::updateOffsetX(Operations::Operation operation)
{
    // Pixel offsets are reported under the shared absolute name, as the whole rectangle text.
    if (m_absoluteMode) {
        const int offset = truncateToInt(m_offsetXEdit->value(operation));
        updateOffsetXButtons();
        if (offset != m_absoluteOffsetX) {
            m_absoluteOffsetX = offset;
            report(m_widthEdit->name(), absoluteText());
        }
    } else {
        const int previous = m_offsetX;
        m_offsetX = roundHalfAway(m_offsetXEdit->value(operation) * 100.0f);
        updateOffsetXButtons();
        if (m_offsetX != previous)
            report(m_offsetXEdit->name(), QString::number(m_offsetX));
    }
    // The guide and style signals go out even when the offset did not change.
    emit guideUpdated();
    emit styleUpdated();
}

void Guide::decrementOffsetY()
{
    updateOffsetY(Operations::Decrement);
}

void Guide::incrementOffsetY()
{
    updateOffsetY(Operations::Increment);
}

void Guide::updateOffsetY(Operations::Operation operation)
{
    if (m_absoluteMode) {
        const int offset = truncateToInt(m_offsetYEdit->value(operation));
        updateOffsetYButtons();
        if (offset != m_absoluteOffsetY) {
            m_absoluteOffsetY = offset;
            report(m_heightEdit->name(), absoluteText());
        }
    } else {
        const int previous = m_offsetY;
        m_offsetY = roundHalfAway(m_offsetYEdit->value(operation) * 100.0f);
        updateOffsetYButtons();
        if (m_offsetY != previous)
            report(m_offsetYEdit->name(), QString::number(m_offsetY));
    }
    emit guideUpdated();
    emit styleUpdated();
}

void Guide::updateRelative(bool checked)
{
    emit guideUpdated();
    emit styleUpdated();
    // The flag is stored as "1" or "0".
    report(P::forGuide(P::FrameRelative, m_index), checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void Guide::updateLineType(int)
{
    // The combo's stored value is turned into a Qt pen style for the canvas.
    m_style->setPenStyle(QtUtil::qtPenStyle(m_lineTypeCombo->currentData()));
    emit styleUpdated();
    report(m_lineTypeCombo->name(), QString::number(m_lineTypeCombo->currentData()));
}

void Guide::updateLineColor(int lineColorComboIndex)
{
    // An index outside the colour table, such as -1 for no selection, leaves the colour and style
    // sheet as they were. The current data is still reported.
    if (lineColorComboIndex >= 0 && lineColorComboIndex < int(std::size(P::colors))) {
        m_colorCombo->setStyleSheet(P::colorStyleSheet(lineColorComboIndex));
        m_style->setColorName(P::colors[lineColorComboIndex].color);
    }
    emit styleUpdated();
    report(m_colorCombo->name(), QString::number(m_colorCombo->currentData()));
}

void Guide::updateLineOpacity(int)
{
    // The combo holds a percentage, so 50 becomes an opacity of 0.5.
    m_style->setOpacity(float(m_opacityCombo->currentData()) / 100.0f);
    emit styleUpdated();
    report(m_opacityCombo->name(), QString::number(m_opacityCombo->currentData()));
}
