/*
 * Builds a modal dialog with two boxes of choices, the picture's size and its background, and
 * reads them back after it is accepted. The caller gives the two sizes through setSizes before
 * showing it. While checked, the transparent check box disables both background buttons but leaves
 * their check state alone, so backgroundChosen can answer true alongside transparentChosen.
 */
#include "ovelin/app/PreviewExportDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The two size buttons are created without text; setSizes gives them their texts.
PreviewExportDialog::PreviewExportDialog(QWidget *parent)
    : QDialog(parent)
    , m_canvasSize(new QRadioButton(this))
    , m_fullSize(new QRadioButton(this))
    , m_background(new QRadioButton(tr("With the &background picture"), this))
    , m_black(new QRadioButton(tr("On b&lack"), this))
    , m_transparent(new QCheckBox(tr("&Transparent (guides only, for an overlay)"), this))
    , m_buttonBox(new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, this))
{
    setWindowTitle(tr("Export Preview Image"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto *sizeBox = new QGroupBox(tr("Size"), this);
    auto *sizeLayout = new QVBoxLayout(sizeBox);
    sizeLayout->addWidget(m_canvasSize);
    sizeLayout->addWidget(m_fullSize);
    auto *backgroundBox = new QGroupBox(tr("Background"), this);
    auto *backgroundLayout = new QVBoxLayout(backgroundBox);
    backgroundLayout->addWidget(m_background);
    backgroundLayout->addWidget(m_black);
    backgroundLayout->addWidget(m_transparent);
    // Each pair is exclusive within its own box.
    m_canvasSize->setChecked(true);
    m_background->setChecked(true);

    // As the default button, Export is what Enter triggers.
    m_buttonBox->addButton(tr("&Export..."), QDialogButtonBox::AcceptRole)->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sizeBox);
    layout->addWidget(backgroundBox);
    layout->addWidget(m_buttonBox);
    // Fixes the dialog at its content's height and at least 340 pixels wide.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));

    // An overlay has no background, so the two choices do not apply to it.
    connect(m_transparent, &QCheckBox::toggled, this, [this](bool transparent) {
        m_background->setEnabled(!transparent);
        m_black->setEnabled(!transparent);
    });
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void PreviewExportDialog::setSizes(const QSize &canvasSize, const QSize &fullSize)
{
    m_canvasSize->setText(tr("As on &screen (%1 x %2)").arg(canvasSize.width()).arg(canvasSize.height()));
    m_fullSize->setText(tr("&Full format size (%1 x %2)").arg(fullSize.width()).arg(fullSize.height()));
    // The texts with the real sizes are longer, so the fixed size is worked out again.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

bool PreviewExportDialog::fullSizeChosen() const
{
    return m_fullSize->isChecked();
}

bool PreviewExportDialog::backgroundChosen() const
{
    return m_background->isChecked();
}

bool PreviewExportDialog::transparentChosen() const
{
    return m_transparent->isChecked();
}
