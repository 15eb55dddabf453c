/*
 * Builds the guide editor's panel and keeps its preview canvas in step with the sensor and format
 * boxes, the three guide tabs and the nine centre, grid and shading boxes. A preset arrives
 * through presentPreset or showValues: values are loaded and every handler replayed with signals
 * blocked, then the guides are placed and the canvas repainted once. A format change runs
 * updateSensor, then updateFormat, then fitCanvas and guideUpdated; once connectSignals has run,
 * guideUpdated reaches placeGuides. placeGuides sizes every guide from the current format, or from
 * the first (frame) guide, and then places the three records. Each user edit of a stored setting
 * ends in changeMade(name, value) and, for guide settings, a "*" on the guide's tab.
 */
#include "ovelin/app/Ovelin.h"

#include "common/app/CustomComboBox.h"
#include "common/app/Logger.h"
#include "ovelin/app/GuideManipulator.h"
#include "ovelin/guide/Canvas.h"
#include "ovelin/guide/CanvasContainer.h"
#include "ovelin/guide/CanvasStyle.h"
#include "ovelin/guide/ColorItemDelegate.h"
#include "ovelin/guide/CustomLineEdit.h"
#include "ovelin/guide/FormatCatalogue.h"
#include "ovelin/guide/Guide.h"
#include "ovelin/guide/GuideGeometry.h"
#include "ovelin/guide/GuideParameters.h"
#include "ovelin/guide/SensorFormats.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabWidget>

#include <algorithm>
#include <iterator>
#include <utility>

namespace P = GuideParameters;

namespace {

// "Relative To" of the centre, grid and shading: guide list positions 0 to 2.
constexpr int relativeOff = -1;
// The "Relative To" value after the three guides. updateCenterPoint reads it as the current
// format, placeRelative as the whole canvas; relativeOff hides the record instead.
constexpr int relativeRecordingArea = 3;

} // namespace

// m_formats and the three CanvasStyle records get no parent, so the destructor deletes them. Each
// setting box is built with its parameter name, which loadParameters looks up and changeMade
// reports.
Ovelin::Ovelin(QWidget *parent)
    : QWidget(parent)
    , m_formats(new FormatCatalogue)
    , m_canvasContainer(new CanvasContainer(this))
    , m_centerStyle(new CanvasStyle(CanvasStyle::CenterMark))
    , m_gridStyle(new CanvasStyle(CanvasStyle::Grid))
    , m_shadingStyle(new CanvasStyle(CanvasStyle::Shading))
    , m_formatLabel(new QLabel(this))
    , m_formatCombo(new CustomComboBox(this))
    , m_sensorLabel(new QLabel(this))
    , m_sensorCombo(new CustomComboBox(this))
    , m_titleLabel(new QLabel(this))
    , m_centerLabel(new QLabel(this))
    , m_gridLabel(new QLabel(this))
    , m_shadingLabel(new QLabel(this))
    , m_relativeHeadLabel(new QLabel(this))
    , m_colorHeadLabel(new QLabel(this))
    , m_opacityHeadLabel(new QLabel(this))
    , m_centerRelativeCombo(new CustomComboBox(QLatin1String(P::CenterGuide), this))
    , m_centerColorCombo(new CustomComboBox(QLatin1String(P::CenterColor), this))
    , m_centerOpacityCombo(new CustomComboBox(QLatin1String(P::CenterOpacity), this))
    , m_gridRelativeCombo(new CustomComboBox(QLatin1String(P::GridGuide), this))
    , m_gridColorCombo(new CustomComboBox(QLatin1String(P::GridColor), this))
    , m_gridOpacityCombo(new CustomComboBox(QLatin1String(P::GridOpacity), this))
    , m_shadingRelativeCombo(new CustomComboBox(QLatin1String(P::LookaroundGuide), this))
    , m_shadingColorCombo(new CustomComboBox(QLatin1String(P::LookaroundColor), this))
    , m_shadingOpacityCombo(new CustomComboBox(QLatin1String(P::LookaroundOpacity), this))
    , m_tabWidget(new QTabWidget(this))
    , m_layout(new QGridLayout(this))
{
    // The order is relied on. placeGuides treats the first guide as the frame that relative guides
    // are computed from. The tab index equals the list index, which clearModifiedMarks,
    // markModified and the currentChanged handler depend on.
    m_guides = {new Guide(0, tr("Frame Guide"), false), new Guide(1, tr("Action Guide"), true),
        new Guide(2, tr("Title Guide"), true)};
    // buildLayout reads this list as m_settingCombos[row * 3 + column]: rows centre, grid,
    // shading; columns relative, colour, opacity.
    m_settingCombos = {m_centerRelativeCombo, m_centerColorCombo, m_centerOpacityCombo, m_gridRelativeCombo,
        m_gridColorCombo, m_gridOpacityCombo, m_shadingRelativeCombo, m_shadingColorCombo, m_shadingOpacityCombo};

    // Drawing order: the shading goes over everything else.
    m_canvasContainer->addStyle(m_gridStyle);
    // Tabs are added in list order, so tab i shows m_guides[i]. The guide styles are drawn after
    // the grid and before the centre mark.
    for (Guide *guide : std::as_const(m_guides)) {
        m_tabWidget->addTab(guide, guide->title());
        m_canvasContainer->addStyle(guide->style());
    }
    m_canvasContainer->addStyle(m_centerStyle);
    m_canvasContainer->addStyle(m_shadingStyle);

    // The centre and grid boxes share one relative model and the three colour and three opacity
    // boxes share one each. Each box still keeps its own current row. The shading box gets a model
    // of its own, built with false.
    QStandardItemModel *relatives = P::createRelativeModel(true, this);
    QStandardItemModel *colors = P::createColorModel(this);
    QStandardItemModel *opacities = P::createOpacityModel(this);
    m_centerRelativeCombo->setModel(relatives);
    m_gridRelativeCombo->setModel(relatives);
    m_shadingRelativeCombo->setModel(P::createRelativeModel(false, this));
    // ColorItemDelegate is parented to its box, so it is deleted along with it.
    for (CustomComboBox *combo : {m_centerColorCombo, m_gridColorCombo, m_shadingColorCombo}) {
        combo->setModel(colors);
        combo->setObjectName(QStringLiteral("colorCombo"));
        combo->setItemDelegate(new ColorItemDelegate(combo));
    }
    for (CustomComboBox *combo : {m_centerOpacityCombo, m_gridOpacityCombo, m_shadingOpacityCombo})
        combo->setModel(opacities);

    // The catalogue must be loaded before its sensor model is read. Signals are not connected yet,
    // so selecting the default sensor runs no handler; the explicit updateSensor call below does
    // that work.
    m_formats->load();
    m_sensorCombo->setModel(m_formats->sensorModel());
    m_sensorCombo->setCurrentIndex(m_formats->defaultSensorRow());
    m_formatCombo->setMaxVisibleItems(20);

    // With a buddy set, the "&" makes Alt+E and Alt+T move focus to the sensor and format boxes.
    m_sensorLabel->setText(tr("S&ensor:"));
    m_formatLabel->setText(tr("Forma&t:"));
    m_sensorLabel->setBuddy(m_sensorCombo);
    m_formatLabel->setBuddy(m_formatCombo);
    m_titleLabel->setText(tr("General Settings"));
    m_titleLabel->setObjectName(QStringLiteral("title"));
    m_centerLabel->setText(tr("Center:"));
    m_gridLabel->setText(tr("Grid:"));
    m_shadingLabel->setText(tr("Shading:"));
    m_relativeHeadLabel->setText(tr("Relative To"));
    m_colorHeadLabel->setText(tr("Color"));
    m_opacityHeadLabel->setText(tr("Opacity"));
    // Texts come before applyFonts and the layouts because applyFonts measures size hints that
    // depend on them.
    for (Guide *guide : std::as_const(m_guides))
        guide->setupTexts();
    m_canvasContainer->resetImage();

    applyFonts();
    for (Guide *guide : std::as_const(m_guides))
        guide->buildLayout();
    buildLayout();

    // This fills the format box from the default sensor and fits the canvas. connectSignals has
    // not run yet, so the guideUpdated emitted by updateFormat does not reach updateGuides from
    // here.
    updateSensor(m_sensorCombo->currentText());
    for (Guide *guide : std::as_const(m_guides))
        updateUserRatio(guide);

    // The guides are also edited on the preview; the current tab's guide shows its handles.
    Canvas *canvas = m_canvasContainer->canvas();
    canvas->setAccessibleName(tr("Preview"));
    canvas->setAccessibleDescription(tr("Drag a guide to move it and its handles to resize it; hold Alt not to "
                                        "snap. Arrow keys move the guide of the current tab by one pixel, with "
                                        "Shift by ten."));
    // Tab 0 is current after the first addTab, so the frame guide starts out selected.
    canvas->setSelectedStyle(m_guides.first()->style());
    // QList::value gives nullptr for -1 (no tab), which clears the selection on the canvas.
    connect(m_tabWidget, &QTabWidget::currentChanged, canvas, [this, canvas](int index) {
        Guide *guide = m_guides.value(index);
        canvas->setSelectedStyle(guide ? guide->style() : nullptr);
    });
    new GuideManipulator(this, canvas);
}

Ovelin::~Ovelin()
{
    // The boxes show models of the catalogue; let go of them before it goes.
    for (CustomComboBox *combo : {m_formatCombo, m_sensorCombo}) {
        // Blocked so that swapping the model emits no currentIndexChanged into handlers that read
        // the catalogue while it is being deleted. The empty replacement model is parented to the
        // box.
        combo->blockSignals(true);
        combo->setModel(new QStandardItemModel(combo));
    }
    delete m_formats;
    // The canvas paints these records; it is gone before they are (children go first).
    delete m_canvasContainer;
    m_canvasContainer = nullptr;
    // The styles go only after the container, so the canvas never paints a deleted record.
    delete m_centerStyle;
    delete m_gridStyle;
    delete m_shadingStyle;
}

void Ovelin::applyFonts()
{
    // Sizes come from a default QLabel's font: other labels and boxes get two points more, the
    // title six more. With a 9 pt default that is 11 pt and 15 pt. Only direct children are
    // covered here; the guides set their own widgets from `base`.
    const QFont plain = QLabel().font();
    const QFont base(plain.family(), plain.pointSize() + 2);
    for (QLabel *label : findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        label->setFont(base);
    for (CustomComboBox *combo : findChildren<CustomComboBox *>(QString(), Qt::FindDirectChildrenOnly))
        combo->setFont(base);
    m_titleLabel->setFont(QFont(plain.family(), plain.pointSize() + 6));
    for (Guide *guide : std::as_const(m_guides))
        guide->applyFonts(base);

    // Both choice labels take the sensor label's width so the two pairs line up.
    const int labelWidth = m_sensorLabel->sizeHint().width();
    m_sensorLabel->setFixedWidth(labelWidth);
    m_formatLabel->setFixedWidth(labelWidth);
    // Each box gets half of the tab widget's hinted width minus both labels, less 12 px. For
    // example, a 600 px hint with 60 px labels gives (600 - 120) / 2 - 12 = 228.
    const int comboWidth = (m_tabWidget->sizeHint().width() - labelWidth - labelWidth) / 2 - 12;
    m_sensorCombo->setFixedWidth(comboWidth);
    m_formatCombo->setFixedWidth(comboWidth);
}

void Ovelin::buildLayout()
{
    // The grid has eight columns. The canvas takes rows 0 to 9, and the sensor and format row, the
    // tabs and the settings take rows 10, 11 and 12.
    m_layout->addWidget(m_canvasContainer, 0, 0, 10, 8);

    auto *choice = new QHBoxLayout;
    choice->addWidget(m_sensorLabel);
    choice->addWidget(m_sensorCombo);
    choice->addWidget(m_formatLabel);
    choice->addWidget(m_formatCombo);
    m_layout->addLayout(choice, 10, 0, 1, 8, Qt::AlignHCenter);

    m_layout->addWidget(m_tabWidget, 11, 0, 1, 8, Qt::AlignHCenter | Qt::AlignBottom);

    auto *settings = new QGridLayout;
    settings->setHorizontalSpacing(0);
    settings->setVerticalSpacing(2);
    settings->addWidget(m_titleLabel, 0, 0, 1, 4, Qt::AlignHCenter | Qt::AlignBottom);
    settings->addWidget(m_relativeHeadLabel, 1, 1, Qt::AlignHCenter | Qt::AlignBottom);
    settings->addWidget(m_colorHeadLabel, 1, 2, Qt::AlignHCenter | Qt::AlignBottom);
    settings->addWidget(m_opacityHeadLabel, 1, 3, Qt::AlignHCenter | Qt::AlignBottom);
    // Setting rows start at grid row 2, under the title (row 0) and the column heads (row 1).
    const QList<QLabel *> rowLabels {m_centerLabel, m_gridLabel, m_shadingLabel};
    for (int row = 0; row < rowLabels.size(); ++row) {
        settings->addWidget(rowLabels[row], row + 2, 0);
        for (int column = 0; column < 3; ++column)
            settings->addWidget(m_settingCombos[row * 3 + column], row + 2, column + 1);
    }
    m_layout->addLayout(settings, 12, 0, 1, 8, Qt::AlignHCenter | Qt::AlignBottom);
    setLayout(m_layout);
}

QSize Ovelin::sizeHint() const
{
    // The panel asks for the size it already has rather than one computed from its layout.
    return size();
}

void Ovelin::presentPreset(Database *preset, Database *defaultTemplate)
{
    // Order matters. connectSignals is a no-op after the first call, showPreset loads with signals
    // blocked, and the "*" tab marks are cleared last so that loading leaves none.
    connectSignals();
    showPreset(preset, defaultTemplate);
    clearModifiedMarks();
}

void Ovelin::showPreset(Database *preset, Database *defaultTemplate)
{
    showValues(GuideParameters::fromPreset(preset, defaultTemplate));
}

void Ovelin::showValues(const QMap<QString, QString> &values)
{
    showValues(GuideParameters::fromValues(values));
}

void Ovelin::showValues(const GuideParameters::Lookup &lookUp)
{
    // While blocked, the handlers replayed by refreshAll emit no changeMade, guideUpdated or
    // styleUpdated. After unblocking, updateGuides and updateCanvas are called directly to place
    // and paint once. reapplyAbsoluteModes comes last because it needs the format that refreshAll
    // selected.
    setAllSignalsBlocked(true);
    loadParameters(lookUp);
    refreshAll();
    setAllSignalsBlocked(false);
    updateGuides();
    updateCanvas();
    reapplyAbsoluteModes();
}

void Ovelin::loadParameters(Database *preset, Database *defaultTemplate)
{
    loadParameters(GuideParameters::fromPreset(preset, defaultTemplate));
}

void Ovelin::loadParameters(const GuideParameters::Lookup &lookUp)
{
    // lookUp returns false for a name it lacks; that box keeps its current choice. A found value
    // is matched against item data, not text.
    QString value;
    for (CustomComboBox *combo : std::as_const(m_settingCombos))
        if (lookUp(combo->name(), &value))
            combo->setCurrentData(value);
    for (Guide *guide : std::as_const(m_guides))
        guide->loadParameters(lookUp);
}

void Ovelin::setAllSignalsBlocked(bool blocked)
{
    // Blocking the panel itself silences its own guideUpdated, styleUpdated and changeMade.
    blockSignals(blocked);
    m_formatCombo->blockSignals(blocked);
    for (CustomComboBox *combo : std::as_const(m_settingCombos))
        combo->blockSignals(blocked);
    for (Guide *guide : std::as_const(m_guides))
        guide->setAllSignalsBlocked(blocked);
}

void Ovelin::connectSignals()
{
    // The flag prevents duplicate connections, which would run every handler, and report every
    // change, once per call.
    if (m_connected)
        return;
    m_connected = true;
    connect(this, &Ovelin::guideUpdated, this, &Ovelin::updateGuides);
    connect(this, &Ovelin::styleUpdated, this, &Ovelin::updateCanvas);
    connect(
        m_sensorCombo, &QComboBox::currentIndexChanged, this, [this] { updateSensor(m_sensorCombo->currentText()); });
    connect(
        m_formatCombo, &QComboBox::currentIndexChanged, this, [this] { updateFormat(m_formatCombo->currentText()); });
    connect(m_centerRelativeCombo, &QComboBox::currentIndexChanged, this, &Ovelin::updateCenterRelative);
    connect(m_centerColorCombo, &QComboBox::currentIndexChanged, this, &Ovelin::updateCenterColor);
    connect(m_centerOpacityCombo, &QComboBox::currentIndexChanged, this, &Ovelin::updateCenterOpacity);
    connect(m_gridRelativeCombo, &QComboBox::currentIndexChanged, this, &Ovelin::updateGridRelative);
    connect(m_gridColorCombo, &QComboBox::currentIndexChanged, this, &Ovelin::updateGridColor);
    connect(m_gridOpacityCombo, &QComboBox::currentIndexChanged, this, &Ovelin::updateGridOpacity);
    connect(m_shadingRelativeCombo, &QComboBox::currentIndexChanged, this, &Ovelin::updateShadingRelative);
    connect(m_shadingColorCombo, &QComboBox::currentIndexChanged, this, &Ovelin::updateShadingColor);
    connect(m_shadingOpacityCombo, &QComboBox::currentIndexChanged, this, &Ovelin::updateShadingOpacity);
    for (Guide *guide : std::as_const(m_guides)) {
        guide->connectSignals();
        connect(guide, &Guide::guideUpdated, this, &Ovelin::updateGuides);
        connect(guide, &Guide::styleUpdated, this, &Ovelin::updateCanvas);
        connect(guide, &Guide::absoluteModeEnabled, this, &Ovelin::enableAbsoluteMode);
        connect(guide, &Guide::userRatioUpdated, this, &Ovelin::updateUserRatio);
        connect(guide, &Guide::changeMade, this, &Ovelin::updateChanges);
    }
}

void Ovelin::refreshAll()
{
    // Guides are refreshed first, each with its user ratio for the current format. updateSensor
    // then rebuilds the format box and runs updateFormat, and the nine setting handlers replay the
    // boxes' values. Outside showValues, each of those handlers emits changeMade.
    for (Guide *guide : std::as_const(m_guides)) {
        guide->refreshAll();
        updateUserRatio(guide);
    }
    updateSensor(m_sensorCombo->currentText());
    updateFormat(m_formatCombo->currentText());
    updateCenterRelative(m_centerRelativeCombo->currentIndex());
    updateCenterColor(m_centerColorCombo->currentIndex());
    updateCenterOpacity(m_centerOpacityCombo->currentIndex());
    updateGridRelative(m_gridRelativeCombo->currentIndex());
    updateGridColor(m_gridColorCombo->currentIndex());
    updateGridOpacity(m_gridOpacityCombo->currentIndex());
    updateShadingRelative(m_shadingRelativeCombo->currentIndex());
    updateShadingColor(m_shadingColorCombo->currentIndex());
    updateShadingOpacity(m_shadingOpacityCombo->currentIndex());
}

void Ovelin::clearModifiedMarks()
{
    for (int i = 0; i < m_guides.size(); ++i)
        m_tabWidget->setTabText(i, m_guides[i]->title());
}

void Ovelin::markModified(const QStringList &names)
{
    for (int i = 0; i < m_guides.size(); ++i) {
        // A tab gets a leading "*" when any name starts with the prefix P::forGuide builds from
        // the guide's index; every other tab loses its mark.
        const QString prefix = P::forGuide("GUIDE_FRAME_%1_", m_guides[i]->index());
        const bool modified
            = std::any_of(names.cbegin(), names.cend(), [&](const QString &name) { return name.startsWith(prefix); });
        m_tabWidget->setTabText(i, modified ? tr("*%1").arg(m_guides[i]->title()) : m_guides[i]->title());
    }
}

QString Ovelin::settingDescription(const QString &name) const
{
    // The nine general names are checked first, then every per-guide pattern for each guide. For
    // example, P::FrameScale for guide 0 gives "Frame Guide scale". An unknown name is returned
    // unchanged.
    const std::pair<const char *, QString> general[] = {{P::CenterGuide, tr("Center relative to")},
        {P::CenterColor, tr("Center color")}, {P::CenterOpacity, tr("Center opacity")},
        {P::GridGuide, tr("Grid relative to")}, {P::GridColor, tr("Grid color")}, {P::GridOpacity, tr("Grid opacity")},
        {P::LookaroundGuide, tr("Shading relative to")}, {P::LookaroundColor, tr("Shading color")},
        {P::LookaroundOpacity, tr("Shading opacity")}};
    for (const auto &[row, text] : general)
        if (name == QLatin1String(row))
            return text;
    const std::pair<const char *, QString> perGuide[]
        = {{P::FrameMode, tr("mode")}, {P::FrameRatio, tr("aspect ratio")}, {P::FrameScale, tr("scale")},
            {P::FrameAbsolute, tr("size")}, {P::FrameOffsetX, tr("offset X")}, {P::FrameOffsetY, tr("offset Y")},
            {P::FrameLineStyle, tr("line type")}, {P::FrameColor, tr("color")}, {P::FrameOpacity, tr("opacity")},
            {P::FrameRelative, tr("relative to Frame Guide")}};
    for (const Guide *guide : m_guides)
        for (const auto &[pattern, text] : perGuide)
            if (name == P::forGuide(pattern, guide->index()))
                return tr("%1 %2").arg(guide->title(), text);
    return name;
}

void Ovelin::reapplyAbsoluteModes()
{
    // The loaded rectangles are already stored; nothing to report.
    for (Guide *guide : std::as_const(m_guides))
        guide->enableAbsoluteMode(guide->isAbsolute(), currentFormatRect());
}

void Ovelin::setCanvasImage(const QString &path)
{
    m_canvasContainer->canvas()->loadImage(path);
}

void Ovelin::resetCanvasImage()
{
    m_canvasContainer->resetImage();
}

QList<FramingExchange::Format> Ovelin::formats() const
{
    return FramingExchange::formatsOf(*m_formats);
}

int Ovelin::currentFormatIndex() const
{
    const QList<FramingExchange::Format> list = formats();
    // Both the sensor and the format text must match; the first match wins, and -1 means none.
    for (int i = 0; i < list.size(); ++i)
        if (list[i].sensor == m_sensorCombo->currentText() && list[i].name == m_formatCombo->currentText())
            return i;
    return -1;
}

bool Ovelin::selectFormat(const QString &sensor, const QString &format)
{
    // MatchFixedString compares without regard to case. For row -1, itemText gives an empty name,
    // and the sensorRow test below rejects that case either way.
    const int sensorRow = m_sensorCombo->findText(sensor, Qt::MatchFixedString);
    SensorFormats *formats = m_formats->formats(m_sensorCombo->itemText(sensorRow));
    if (sensorRow < 0 || !formats)
        return false;
    QStandardItemModel *model = formats->model();
    const QString wanted = format.isEmpty() ? formats->selectedFormat() : format;
    int formatRow = -1;
    for (int row = 0; row < model->rowCount() && formatRow < 0; ++row) {
        const QString text = model->item(row)->text();
        // The display name with its last " (...)" part removed. "UHD (3840x2160)" becomes "UHD",
        // and a text without " (" stays whole because left(-1) returns the entire string. The
        // first row matching either form, ignoring case, is taken.
        const QString bare = text.left(text.lastIndexOf(QLatin1String(" (")));
        if (text.compare(wanted, Qt::CaseInsensitive) == 0 || bare.compare(wanted, Qt::CaseInsensitive) == 0)
            formatRow = row;
    }
    if (formatRow < 0)
        return false;
    // Run the panel's own handlers whether or not the boxes' signals are connected.
    const bool sensorBlocked = m_sensorCombo->blockSignals(true);
    m_sensorCombo->setCurrentIndex(sensorRow);
    m_sensorCombo->blockSignals(sensorBlocked);
    // The sensor box changes quietly, and the found format is remembered for that sensor.
    // updateSensor then selects the remembered format and runs updateFormat.
    m_formats->rememberFormat(m_sensorCombo->currentText(), model->item(formatRow)->text());
    updateSensor(m_sensorCombo->currentText());
    return true;
}

QList<FramingExchange::GuideRect> Ovelin::guideRects() const
{
    QList<FramingExchange::GuideRect> list;
    for (Guide *guide : m_guides)
        list.append({guide->title(), guide->style()->isVisible(), guide->rect()});
    return list;
}

void Ovelin::applyAbsoluteGuide(int index, const TRect &rect)
{
    // An index outside 0 to 2 is ignored.
    Guide *guide = m_guides.value(index);
    if (!guide)
        return;
    const int absoluteRow = guide->modeCombo()->findData(int(GuideGeometry::ModeAbsolute));
    // Switching the guide's own mode box runs the guide's handlers when they are connected, so the
    // mode and size are reported like user edits.
    guide->modeCombo()->setCurrentIndex(absoluteRow);
    guide->setAbsoluteRect(rect, currentFormatRect());
}

QImage Ovelin::renderPreview(const QSize &size, Canvas::Background background)
{
    // The guides are placed for a canvas of the requested size at the origin, rendered, and then
    // placed back for the on-screen canvas so the preview is left as it was.
    placeGuides(TRect {0, 0, size.width(), size.height()});
    const QImage image = m_canvasContainer->canvas()->render(size, background);
    placeGuides(canvasRect());
    return image;
}

QSize Ovelin::canvasSize() const
{
    return m_canvasContainer->canvasRect().size();
}

QSize Ovelin::fullFormatSize() const
{
    const TRect format = currentFormatRect();
    // The width is multiplied by the squeeze and rounded half away from zero; the height is
    // unchanged. For example, 1920 x 1080 with squeeze 2.0 gives 3840 x 1080.
    return QSize(GuideGeometry::roundHalfAway(float(format.w) * currentSqueeze()), format.h);
}

TRect Ovelin::currentFormatRect() const
{
    return FormatCatalogue::currentFormatRect(m_formatCombo);
}

float Ovelin::currentSqueeze() const
{
    return FormatCatalogue::currentSqueeze(m_formatCombo);
}

void Ovelin::rememberFormat(const QString &sensor, const QString &format)
{
    m_formats->rememberFormat(sensor, format);
}

TRect Ovelin::canvasRect() const
{
    return QtUtil::tRectFromQRect(m_canvasContainer->canvasRect());
}

void Ovelin::updateGuides()
{
    placeGuides(canvasRect());
}

void Ovelin::placeGuides(const TRect &canvas)
{
    if (m_guides.isEmpty()) {
        Logger::logWarning(QStringLiteral("m_guides is empty. Unable to update guides."), QString());
        return;
    }
    const TRect format = currentFormatRect();
    const float squeeze = currentSqueeze();

    // The frame is first in the list, so its rect is computed before any relative guide reads it.
    // A relative guide is computed from the frame's rect and, when both are active, mapped into
    // the frame's canvas rectangle. When the frame is inactive, the guide is computed with true
    // and hidden. The frame and non-relative guides are computed from the format and mapped into
    // `canvas`.
    for (Guide *guide : std::as_const(m_guides)) {
        Guide *frame = m_guides.first();
        if (guide != frame && guide->isRelative()) {
            if (frame->isActive()) {
                guide->computeGeometry(frame->rect(), squeeze, false);
                if (guide->isActive())
                    guide->mapToCanvas(frame->style()->rect(), frame->rect());
                guide->style()->setVisible(guide->isActive());
            } else {
                guide->computeGeometry(frame->rect(), squeeze, true);
                guide->style()->setVisible(false);
            }
        } else {
            guide->computeGeometry(format, squeeze, false);
            if (guide->isActive())
                guide->mapToCanvas(canvas, format);
            guide->style()->setVisible(guide->isActive());
        }
    }

    // The three records follow the new guide rectangles; that is no change of a setting.
    updateCenterPoint();
    // placeRelative, unlike updateRelative, emits nothing.
    placeRelative(m_centerStyle, m_centerRelativeCombo, canvas);
    placeRelative(m_gridStyle, m_gridRelativeCombo, canvas);
    placeRelative(m_shadingStyle, m_shadingRelativeCombo, canvas);
}

void Ovelin::updateCenterPoint()
{
    Canvas *canvas = m_canvasContainer->canvas();
    // Values 0 to 2 take the guide's rect(), with the centre on its middle pixel: x = 100 and w =
    // 200 give 100 + 99 = 199. Value 3 takes the format, centred at half its width and height
    // without its offset. Off (-1) leaves area and centre as they were.
    const int relative = m_centerRelativeCombo->currentData();
    if (relative >= 0 && relative < m_guides.size()) {
        const TRect r = m_guides[relative]->rect();
        canvas->setArea(r.x, r.y, r.w, r.h);
        canvas->setCenter(r.x + (r.w - 1) / 2, r.y + (r.h - 1) / 2);
    } else if (relative == relativeRecordingArea) {
        const TRect f = currentFormatRect();
        canvas->setArea(f.x, f.y, f.w, f.h);
        canvas->setCenter(f.w / 2, f.h / 2);
    }
}

void Ovelin::updateCanvas()
{
    m_canvasContainer->canvas()->updateChanges();
}

void Ovelin::enableAbsoluteMode(bool enable, Guide *guide)
{
    // Computed before the call, since the call changes what showsAbsoluteRow reports.
    const bool entering = enable && !guide->showsAbsoluteRow();
    guide->enableAbsoluteMode(enable, currentFormatRect());
    // The guide enters absolute mode quietly, keeping its rectangle in place. The user
    // sees that rectangle, so store it: otherwise the camera would show the stored one.
    if (entering && guide->showsAbsoluteRow()) {
        const int index = m_guides.indexOf(guide);
        if (index >= 0)
            m_tabWidget->setTabText(index, tr("*%1").arg(guide->title()));
        emit changeMade(guide->widthEdit()->name(), guide->absoluteText());
    }
}

void Ovelin::updateUserRatio(Guide *guide)
{
    guide->updateUserRatio(currentFormatRect());
}

void Ovelin::updateChanges(const QString &name, const QString &value)
{
    // qobject_cast yields nullptr when the sender is not a Guide. indexOf then gives -1, so no tab
    // is marked, but the change is still forwarded.
    const int index = m_guides.indexOf(qobject_cast<Guide *>(sender()));
    if (index >= 0)
        m_tabWidget->setTabText(index, tr("*%1").arg(m_guides[index]->title()));
    emit changeMade(name, value);
}

void Ovelin::updateSensor(const QString &sensor)
{
    // An unknown sensor logs an error and leaves the format box as it is.
    SensorFormats *formats = m_formats->formats(sensor);
    if (!formats) {
        Logger::logError(QStringLiteral("%1. There is no set of formats that correspond to the sensor [%2]. No "
                                        "changes were made.")
                             .arg(QStringLiteral("map::at"), sensor),
            QString());
        return;
    }
    // Blocked so that swapping the model does not also run updateFormat through the signal; it is
    // called explicitly below. blockSignals returns the earlier state, and that state is restored
    // at the end. When the remembered format is not in the model, only a warning is logged and
    // updateFormat is not run.
    const bool wasBlocked = m_formatCombo->blockSignals(true);
    m_formatCombo->setModel(formats->model());
    const int row = m_formatCombo->findText(formats->selectedFormat(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        Logger::logWarning(QStringLiteral("Format text [%1] belonging to sensor [%2] not found. No changes were made.")
                               .arg(formats->selectedFormat(), sensor),
            QString());
    } else {
        m_formatCombo->setCurrentIndex(row);
        updateFormat(m_formatCombo->itemText(row));
    }
    m_formatCombo->blockSignals(wasBlocked);
}

void Ovelin::updateFormat(const QString &format)
{
    // The format is remembered for the sensor, so updateSensor and selectFormat with an empty name
    // come back to it. The canvas is refitted to the format and its squeeze, and guideUpdated
    // re-places the guides.
    rememberFormat(m_sensorCombo->currentText(), format);
    m_canvasContainer->fitCanvas(currentFormatRect(), currentSqueeze());
    emit guideUpdated();
}

void Ovelin::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Every resize refits the canvas and re-places the guides.
    m_canvasContainer->fitCanvas(currentFormatRect(), currentSqueeze());
    emit guideUpdated();
}

void Ovelin::updateRelative(CanvasStyle *style, CustomComboBox *combo)
{
    placeRelative(style, combo, canvasRect());
    emit styleUpdated();
    // The reported value is the box's item data, for example "3" for the recording area.
    emit changeMade(combo->name(), QString::number(combo->currentData()));
}

void Ovelin::placeRelative(CanvasStyle *style, CustomComboBox *combo, const TRect &canvas)
{
    // With the recording area, the record covers the canvas from (0, 0), ignoring the canvas
    // rectangle's offset. Otherwise it copies the matching guide record's rectangle and
    // visibility; when no guide has that index, the record is left unchanged.
    const int relative = combo->currentData();
    if (relative == relativeOff) {
        style->setVisible(false);
    } else if (relative == relativeRecordingArea) {
        style->setRect(0, 0, canvas.w, canvas.h);
        style->setVisible(true);
    } else {
        for (Guide *guide : std::as_const(m_guides)) {
            if (guide->index() != relative)
                continue;
            const TRect r = guide->style()->rect();
            style->setRect(r.x, r.y, r.w, r.h);
            style->setVisible(guide->style()->isVisible());
        }
    }
}

void Ovelin::updateColor(CanvasStyle *style, CustomComboBox *combo, int index)
{
    // An index outside P::colors leaves the box and the record's colour unchanged, but repaints
    // and reports anyway.
    if (index >= 0 && index < int(std::size(P::colors))) {
        combo->setStyleSheet(P::colorStyleSheet(index));
        style->setColorName(P::colors[index].color);
    }
    emit styleUpdated();
    emit changeMade(combo->name(), QString::number(combo->currentData()));
}

void Ovelin::updateOpacity(CanvasStyle *style, CustomComboBox *combo)
{
    // The data is a percentage: 50 becomes 0.5.
    style->setOpacity(float(combo->currentData()) / 100.0f);
    emit styleUpdated();
    emit changeMade(combo->name(), QString::number(combo->currentData()));
}

void Ovelin::updateCenterRelative(int)
{
    // The centre point is moved first, so the repaint requested by updateRelative already shows
    // it.
    updateCenterPoint();
    updateRelative(m_centerStyle, m_centerRelativeCombo);
}

void Ovelin::updateCenterColor(int centerColorComboIndex)
{
    updateColor(m_centerStyle, m_centerColorCombo, centerColorComboIndex);
}

void Ovelin::updateCenterOpacity(int)
{
    updateOpacity(m_centerStyle, m_centerOpacityCombo);
}

void Ovelin::updateGridRelative(int)
{
    updateRelative(m_gridStyle, m_gridRelativeCombo);
}

void Ovelin::updateGridColor(int gridColorComboIndex)
{
    updateColor(m_gridStyle, m_gridColorCombo, gridColorComboIndex);
}

void Ovelin::updateGridOpacity(int)
{
    updateOpacity(m_gridStyle, m_gridOpacityCombo);
}

void Ovelin::updateShadingRelative(int)
{
    updateRelative(m_shadingStyle, m_shadingRelativeCombo);
}

void Ovelin::updateShadingColor(int shadingColorComboIndex)
{
    updateColor(m_shadingStyle, m_shadingColorCombo, shadingColorComboIndex);
}

void Ovelin::updateShadingOpacity(int)
{
    updateOpacity(m_shadingStyle, m_shadingOpacityCombo);
}
