/*
 * Builds the New File dialog, which lists the firmware versions from a fixed table and, for each
 * one, the preset templates found in its own folder under ./templates. Each version stores its
 * preset version as item data. Choosing a version swaps in that version's template list and hides
 * the template row when there is only one. showOrAccept either shows the dialog or accepts at once
 * when there is nothing to choose, and it signals dialogAccepted instead of closing; the window
 * closes the dialog once the file exists. isKnownPresetVersion checks the table directly, so it
 * works without a dialog.
 */
#include "ovelin/app/NewFileDialog.h"

#include "common/app/CustomComboBox.h"
#include "common/app/Logger.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QStandardItemModel>

namespace {

struct FirmwareVersion {
    const char *text;
    int presetVersion;
};

// Each entry pairs the version text shown in the combo, which is also the name of its template
// folder, with its preset version; several firmware versions can share one preset version.
const FirmwareVersion firmwareVersions[] = {
    {"4.0.x", 5},
    {"5.1.x", 9},
    {"5.2.x", 10},
    {"5.3.x", 10},
    {"6.0.x", 15},
    {"6.1.x", 16},
    {"6.2.x", 16},
    {"6.3.x", 16},
    {"6.4.x", 16},
};

} // namespace

NewFileDialog::NewFileDialog(QWidget *parent)
    : QDialog(parent)
    , m_descriptionLabel(new QLabel(tr("Select the camera version and template you'd like to use."), this))
    , m_versionLabel(new QLabel(tr("Version:"), this))
    , m_templateLabel(new QLabel(tr("Template:"), this))
    , m_versionCombo(new CustomComboBox(this))
    , m_templateCombo(new CustomComboBox(this))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this))
    , m_layout(new QGridLayout)
{
    auto *versions = new QStandardItemModel(this);
    for (const FirmwareVersion &version : firmwareVersions) {
        auto *item = new QStandardItem(QLatin1String(version.text));
        item->setData(version.presetVersion, Qt::UserRole);
        versions->appendRow(item);
    }
    m_versionCombo->setModel(versions);
    // Selects the last row; no handler is connected yet, so the template list is filled explicitly
    // further down.
    m_versionCombo->setCurrentIndex(versions->rowCount() - 1);
    // These are the distinct preset versions of the table, so presetVersionIsValid and
    // isKnownPresetVersion agree on every value.
    m_validVersions = {5, 9, 10, 15, 16};

    // Needs the version model set first, since it walks the combo's rows.
    const bool lastHeldSeveral = scanTemplates();
    // With several versions in the table this is already true, so the dialog is shown.
    m_hasChoice = versions->rowCount() > 1 || lastHeldSeveral;

    m_descriptionLabel->setWordWrap(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(tr("New File"));
    setFixedSize(320, 130);
    setModal(true);

    m_templateLabel->adjustSize();
    m_templateCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_templateCombo->adjustSize();
    // Both labels get the same width, so the two combos line up.
    m_versionLabel->setFixedWidth(m_templateLabel->width());

    m_layout->setVerticalSpacing(0);
    m_layout->addWidget(m_descriptionLabel, 0, 0, 1, 2, Qt::AlignTop);
    m_layout->addWidget(m_versionLabel, 1, 0);
    // The spacer sets a minimum height of 30 for the version row.
    m_layout->addItem(new QSpacerItem(0, 30, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 0);
    m_layout->addWidget(m_versionCombo, 1, 1);
    m_layout->addWidget(m_templateLabel, 2, 0);
    m_layout->addWidget(m_templateCombo, 2, 1);
    // Keeps the template row's height while the row is hidden.
    m_layout->addItem(
        new QSpacerItem(0, m_templateCombo->sizeHint().height(), QSizePolicy::Fixed, QSizePolicy::Fixed), 2, 2);
    m_layout->addItem(new QSpacerItem(0, 30, QSizePolicy::Fixed, QSizePolicy::Fixed), 3, 0);
    m_layout->addWidget(m_buttonBox, 3, 1, Qt::AlignBottom);
    setLayout(m_layout);

    updateTemplateList(m_versionCombo->currentText());

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &NewFileDialog::dialogAccepted);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &NewFileDialog::reject);
    connect(m_versionCombo, &QComboBox::currentIndexChanged, this,
        [this] { updateTemplateList(m_versionCombo->currentText()); });

    m_buttonBox->setFocus();
    // The version combo is focused last, so it holds the focus when the dialog opens.
    m_versionCombo->setFocus();
}

bool NewFileDialog::scanTemplates()
{
    // The log names the constructor, which is where the scan runs.
    const QString function = QStringLiteral("NewFileDialog::NewFileDialog(QWidget*)");
    QDir dir(QStringLiteral("./templates"));
    dir.setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    bool lastHeldSeveral = false;
    for (int row = 0; row < m_versionCombo->count(); ++row) {
        const QString version = m_versionCombo->itemText(row);
        // A missing or unreadable folder is logged and skipped, so that version has no template
        // model.
        if (!dir.cd(version)) {
            Logger::logWarning(QStringLiteral("Unable to cd into [%1]. Either the directory does not exist or it is "
                                              "not readable.")
                                   .arg(version),
                function);
            continue;
        }
        // Case-sensitive, so that every listed name leads back to its file.
        const QStringList files = dir.entryList(
            {QStringLiteral("*.preset")}, QDir::Files | QDir::CaseSensitive, QDir::Name | QDir::IgnoreCase);
        auto *model = new QStandardItemModel(this);
        for (QString file : files)
            model->appendRow(new QStandardItem(file.remove(QStringLiteral(".preset"))));
        m_templateModels.insert(version, model);
        // Overwritten for every folder that opens, so the result reflects only the last version
        // whose folder could be read.
        lastHeldSeveral = files.size() > 1;
        // Returns to ./templates before the next version's folder is entered.
        dir.cdUp();
    }
    return lastHeldSeveral;
}

void NewFileDialog::updateTemplateList(const QString &version)
{
    const auto found = m_templateModels.constFind(version);
    if (found != m_templateModels.constEnd())
        m_templateCombo->setModel(found.value());

    // Counted after any model swap; with no list found, the combo keeps the list it had before.
    const bool choice = m_templateCombo->count() > 1;
    m_descriptionLabel->setText(choice ? tr("Select the camera version and template you'd like to use.")
                                       : tr("Select the camera version you'd like to use."));
    m_templateLabel->setVisible(choice);
    m_templateCombo->setVisible(choice);
}

void NewFileDialog::showOrAccept()
{
    if (m_hasChoice)
        show();
    else
        emit dialogAccepted();
}

bool NewFileDialog::presetVersionIsValid(int version) const
{
    return m_validVersions.contains(version);
}

bool NewFileDialog::isKnownPresetVersion(int version)
{
    for (const FirmwareVersion &known : firmwareVersions)
        if (known.presetVersion == version)
            return true;
    return false;
}

QString NewFileDialog::currentFirmwareVersion(int *presetVersion) const
{
    if (presetVersion) {
        bool ok = false;
        // The preset version comes from the selected item's data; when it is not a number, 0 is
        // reported.
        const int version = m_versionCombo->itemData(m_versionCombo->currentIndex(), Qt::UserRole).toInt(&ok);
        *presetVersion = ok ? version : 0;
    }
    return m_versionCombo->currentText();
}

QString NewFileDialog::currentTemplate() const
{
    return m_templateCombo->currentText();
}
