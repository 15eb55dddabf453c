/*
 * Builds the File > New choice of camera family, firmware version and template, and keeps the
 * three combo boxes in step. populateData fills one camera model, one version model per family and
 * one template model per family and firmware text, all owned by the dialog. After that, the combo
 * boxes only swap between these models. Each camera item keeps its family under Qt::UserRole and
 * the row of its last chosen version under versionRowRole, so going back to a family brings back
 * its version. The signals are connected last, so the constructor runs each update step itself.
 */
#include "tarvik/app/NewFileDialog.h"

#include "common/app/ComboBox.h"
#include "common/app/Logger.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStandardItemModel>

namespace {
// The family under Qt::UserRole; on a camera item the next role keeps the row of the
// version last chosen for that family.
constexpr int versionRowRole = Qt::UserRole + 1;
// Matched exactly against the version texts, both for the row each family starts on and for the
// constructor's first choice.
const QString defaultFirmware = QStringLiteral("6.4.x");
const QSize designedSize(320, 165);

} // namespace

// expandedTo keeps the larger of each side: a layout that needs at least 300 by 190 gives a fixed
// 320 by 190.
void NewFileDialog::showEvent(QShowEvent *e)
{
    // The styled widgets may need more room than the unstyled layout was sized for;
    // the dialog never cuts them off.
    setFixedSize(designedSize.expandedTo(layout()->totalMinimumSize()));
    QDialog::showEvent(e);
}

// The combo boxes are made without a parent and take the dialog as parent when constructUI
// installs the layout. Until the connects at the end, changing a combo box runs no slot.
NewFileDialog::NewFileDialog(const std::map<tarvik_camera_t, Camera *> &cameras, QWidget *parent)
    : QDialog(parent)
    , m_descriptionLabel(new QLabel(tr("Select the properties for this preset:"), this))
    , m_cameraLabel(new QLabel(tr("Camera:"), this))
    , m_versionLabel(new QLabel(tr("Version:"), this))
    , m_templateLabel(new QLabel(tr("Template:"), this))
    , m_cameraCombo(new ComboBox)
    , m_versionCombo(new ComboBox)
    , m_templateCombo(new ComboBox)
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this))
    , m_layout(new QGridLayout)
{
    const QString function
        = QStringLiteral("NewFileDialog::NewFileDialog(const std::map<tarvik_camera_t, Camera*>&, QWidget*)");
    m_descriptionLabel->setWordWrap(true);

    populateData(cameras);

    // Looks for the first camera row whose Qt::UserRole holds the default family. When no row
    // does, only the warning is logged and the camera combo box stays on the row setModel made
    // current.
    const QModelIndexList families = m_cameraModel->match(
        m_cameraModel->index(0, 0), Qt::UserRole, int(TARVIK_CAMERA_TANO_BRISOLA), 1, Qt::MatchExactly);
    if (families.isEmpty())
        Logger::logWarning(
            QStringLiteral("Unable to set the default camera type to %1").arg(int(TARVIK_CAMERA_TANO_BRISOLA)),
            function);
    else
        m_cameraCombo->setCurrentIndex(families.first().row());

    // Called by hand: the camera combo box is not connected yet, so the version combo box would
    // otherwise have no model at all.
    updateVersionList(currentCameraType());

    // The match is exact and case sensitive, so a family without a version named exactly 6.4.x
    // keeps the row updateVersionList left and only logs the warning.
    const int defaultRow = m_versionCombo->findText(defaultFirmware, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (defaultRow < 0) {
        Logger::logWarning(QStringLiteral("Unable to set the default firmware version to %1 for camera type %2")
                               .arg(defaultFirmware)
                               .arg(int(currentCameraType())),
            function);
    } else {
        m_versionCombo->setCurrentIndex(defaultRow);
        versionComboIndexChanged(m_versionCombo->currentText());
    }

    constructUI();

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &NewFileDialog::dialogAccepted);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &NewFileDialog::reject);
    connect(m_cameraCombo, &QComboBox::currentIndexChanged, this, &NewFileDialog::cameraComboIndexChanged);
    // The version slot takes the firmware text, which is the key of the template models, so the
    // lambda drops the row that the signal passes.
    connect(m_versionCombo, &QComboBox::currentIndexChanged, this,
        [this] { versionComboIndexChanged(m_versionCombo->currentText()); });
}

tarvik_camera_t NewFileDialog::currentCameraType() const
{
    return cameraType(m_cameraCombo->currentIndex());
}

QString NewFileDialog::currentFirmwareVersion(int *presetVersion) const
{
    if (presetVersion) {
        const int row = m_versionCombo->currentIndex();
        // A version item's Qt::UserRole holds the preset version that populateData stored. With no
        // current row (index -1) the data is invalid, so the caller gets 0 and an error is logged.
        const QVariant data = m_versionCombo->itemData(row, Qt::UserRole);
        bool ok = false;
        const int version = data.toInt(&ok);
        if (data.isValid() && ok) {
            *presetVersion = version;
        } else {
            *presetVersion = 0;
            Logger::logError(QStringLiteral("The preset version for index %1 is invalid.").arg(row),
                QStringLiteral("NewFileDialog::currentFirmwareVersion(int*)"));
        }
    }
    return m_versionCombo->currentText();
}

QString NewFileDialog::currentTemplate() const
{
    return m_templateCombo->currentText();
}

void NewFileDialog::cameraComboIndexChanged(int index)
{
    // Read before the version list changes: replacing its model reports a new row.
    const QVariant remembered = m_cameraCombo->itemData(index, versionRowRole);
    // Swapping the version model reports a row through versionComboIndexChanged, which stores it
    // on this camera item and so would overwrite the row read above.
    updateVersionList(cameraType(index));

    bool ok = false;
    const int row = remembered.toInt(&ok);
    // A remembered row outside the new list, say 3 for a family with two versions, is ignored, and
    // the list stays where setModel put it.
    if (remembered.isValid() && ok && row >= 0 && row < m_versionCombo->count()) {
        m_versionCombo->setCurrentIndex(row);
        // Called directly because setCurrentIndex emits nothing when the remembered row is already
        // the current one.
        versionComboIndexChanged(m_versionCombo->currentText());
    }
}

void NewFileDialog::versionComboIndexChanged(const QString &version)
{
    m_cameraCombo->setItemData(m_cameraCombo->currentIndex(), m_versionCombo->currentIndex(), versionRowRole);
    updateTemplateList(currentCameraType(), version);
}

tarvik_camera_t NewFileDialog::cameraType(int index) const
{
    return cameraTypeFromItemData(
        m_cameraCombo->itemData(index, Qt::UserRole), index, QStringLiteral("NewFileDialog::cameraType(int)"));
}

void NewFileDialog::updateVersionList(tarvik_camera_t type)
{
    auto it = m_versionModels.find(type);
    // An unknown family is only logged; the version and template combo boxes keep the lists of the
    // previous family.
    if (it == m_versionModels.end()) {
        Logger::logError(QStringLiteral("There is no firmware version data for camera type %1").arg(int(type)),
            QStringLiteral("NewFileDialog::updateVersionList(tarvik_camera_t)"));
        return;
    }
    m_versionCombo->setModel(it->second);
    updateTemplateList(type, currentFirmwareVersion(nullptr));
}

void NewFileDialog::updateTemplateList(tarvik_camera_t type, const QString &version)
{
    const QString function = QStringLiteral("NewFileDialog::updateTemplateList(tarvik_camera_t, const QString&)");
    auto family = m_templateModels.find(type);
    if (family == m_templateModels.end()) {
        Logger::logError(QStringLiteral("There is no template data for camera type %1").arg(int(type)), function);
        return;
    }
    auto templates = family->second.find(version);
    // A version whose template subdirectory could not be entered has no entry here, so the
    // template combo box keeps its previous list.
    if (templates == family->second.end()) {
        Logger::logError(QStringLiteral("There is no template data for firmware version %1 on camera type %2")
                             .arg(version)
                             .arg(int(type)),
            function);
        return;
    }
    m_templateCombo->setModel(templates->second);
}

// The map is ordered by family, so the camera combo box lists the families in that order. Each
// version item shows the firmware text and keeps the preset version under Qt::UserRole. A family's
// remembered row starts at the last version named like defaultFirmware, or at 0.
void NewFileDialog::populateData(const std::map<tarvik_camera_t, Camera *> &cameras)
{
    m_cameraModel = new QStandardItemModel(this);
    for (const auto &[type, camera] : cameras) {
        auto *versions = new QStandardItemModel(this);
        int defaultRow = 0;
        for (unsigned i = 0; i < camera->supportedVersionCount(); ++i) {
            const Camera::Version version = camera->version(i);
            auto *item = new QStandardItem(tr("%1").arg(version.second));
            item->setData(version.first, Qt::UserRole);
            versions->appendRow(item);
            if (version.second == defaultFirmware)
                defaultRow = int(i);
        }

        auto *cameraItem = new QStandardItem(tr("%1").arg(camera->displayName()));
        cameraItem->setData(int(type), Qt::UserRole);
        cameraItem->setData(defaultRow, versionRowRole);
        m_cameraModel->appendRow(cameraItem);
        // Stored before populateTemplates, which looks up this family's versions to name its
        // subdirectories.
        m_versionModels[type] = versions;

        populateTemplates(type, camera->templateDirectory(QString()));
    }
    m_cameraCombo->setModel(m_cameraModel);
}

// Expects one subdirectory per firmware text under the family's template directory.
void NewFileDialog::populateTemplates(tarvik_camera_t type, const QString &directory)
{
    const QString function = QStringLiteral("NewFileDialog::populateTemplates(tarvik_camera_t, const QString&)");
    QDir dir(directory);
    if (!dir.exists()) {
        Logger::logError(QStringLiteral("Directory \"%1\" does not exist.").arg(directory), function);
        return;
    }
    auto versions = m_versionModels.find(type);
    if (versions == m_versionModels.end()) {
        Logger::logError(
            QStringLiteral("There is no firmware version data for camera type %1").arg(int(type)), function);
        return;
    }

    std::map<QString, QStandardItemModel *> templates;
    QStandardItemModel *versionModel = versions->second;
    for (int row = 0; row < versionModel->rowCount(); ++row) {
        const QString version = versionModel->item(row)->text();
        // A failed cd leaves dir in the family directory, so the loop moves on without cdUp. That
        // version then gets no template list.
        if (!dir.cd(version)) {
            Logger::logError(
                QStringLiteral("Unable to enter directory \"%1/%2\"").arg(dir.dirName(), version), function);
            continue;
        }
        if (!templates.count(version)) {
            auto *model = new QStandardItemModel(this);
            const QStringList files
                = dir.entryList({QStringLiteral("*.preset")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
            for (const QString &file : files)
                model->appendRow(new QStandardItem(tr("%1").arg(QFileInfo(file).completeBaseName())));
            templates[version] = model;
        }
        dir.cdUp();
    }
    m_templateModels[type] = templates;
}

void NewFileDialog::constructUI()
{
    // Layout rows: the description across both columns, a fixed 10-pixel gap, three label and
    // combo pairs, then the buttons under the combo column.
    m_layout->setVerticalSpacing(12);
    m_layout->addWidget(m_descriptionLabel, 0, 0, 1, 2, Qt::AlignTop);
    m_layout->addItem(new QSpacerItem(0, 10, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 0, 1, 2);
    m_layout->addWidget(m_cameraLabel, 2, 0);
    m_layout->addWidget(m_cameraCombo, 2, 1);
    m_layout->addWidget(m_versionLabel, 3, 0);
    m_layout->addWidget(m_versionCombo, 3, 1);
    m_layout->addWidget(m_templateLabel, 4, 0);
    m_layout->addWidget(m_templateCombo, 4, 1);
    m_layout->addWidget(m_buttonBox, 5, 1, Qt::AlignBottom);
    setLayout(m_layout);

    setFixedSize(designedSize);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(tr("New File"));
    setModal(true);
}
