/*
 * Adds Check Preset and Save for Firmware to a document window's menu. Both work on the saved
 * file, not on unsaved edits. findings reads the open database's rows and runs SemanticCheck on
 * them. saveForFirmware asks for a firmware and a target path and hands them to
 * FirmwareConversion. The actions start disabled. noteIgnoredRows enables them and keeps a
 * status-bar label counting rows the camera would ignore or reject. m_family, when set, supplies
 * the key-mapping family to both tools.
 */
#include "presets/PresetTools.h"

#include "presets/FirmwareConversion.h"
#include "presets/PresetRows.h"

#include "common/app/QtUtil.h"
#include "common/document/DocumentWindow.h"
#include "common/storage/Database.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

PresetTools::PresetTools(DocumentWindow *window, int kinds)
    : QObject(window)
    , m_window(window)
    , m_kinds(kinds)
    , m_checkAction(new QAction(tr("C&heck Preset..."), this))
    , m_saveForFirmwareAction(new QAction(tr("Save for &Firmware..."), this))
{
    // The catalogue is filled once here and reused by every check and conversion.
    m_cameras.addSupportedCameras();
    // The actions stay disabled until noteIgnoredRows first runs.
    for (QAction *action : {m_checkAction, m_saveForFirmwareAction})
        action->setEnabled(false);
    connect(m_checkAction, &QAction::triggered, this, &PresetTools::checkPreset);
    connect(m_saveForFirmwareAction, &QAction::triggered, this, &PresetTools::saveForFirmware);
    // The default chooser shows a non-editable list with the last entry preselected, or none for
    // an empty list. Cancel gives an empty string, which saveForFirmware treats as no choice.
    m_chooseFirmware = [this](const QStringList &firmwares) {
        QInputDialog dialog(m_window);
        dialog.setWindowTitle(tr("Save for Firmware"));
        dialog.setLabelText(tr("Firmware the new preset is for:"));
        dialog.setComboBoxItems(firmwares);
        dialog.setComboBoxEditable(false);
        dialog.setTextValue(firmwares.value(firmwares.size() - 1));
        // The dialog sizes itself to its contents, which would cut its title short.
        if (auto *label = dialog.findChild<QLabel *>())
            label->setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) * 2 + 80);
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
    };
}

void PresetTools::addToMenu(QMenu *menu, QAction *before)
{
    menu->insertAction(before, m_checkAction);
    menu->insertAction(before, m_saveForFirmwareAction);
}

QList<SemanticCheck::Finding> PresetTools::findings() const
{
    // A window with no open preset, or a file without a parameters table, gives no findings.
    Database *preset = m_window->preset();
    PresetRows rows;
    QString error;
    if (!preset || !PresetRows::read(preset->handle(), &rows, &error))
        return {};
    SemanticCheck check(m_cameras);
    check.setOpenFactory(m_openFactory);
    // Without a family function, the check receives TARVIK_CAMERA_INVALID as the family.
    return check.run(rows, m_kinds, m_family ? m_family() : TARVIK_CAMERA_INVALID);
}

void PresetTools::noteIgnoredRows()
{
    // The actions are enabled on every call, whatever the count turns out to be.
    for (QAction *action : {m_checkAction, m_saveForFirmwareAction})
        action->setEnabled(true);
    // Each call reads and checks the whole saved file again.
    const int count = int(findings().size());
    // A label of its own: a message of the bar itself is gone with the first menu
    // entry the pointer passes. The bar appears with the first note.
    if (count == 0) {
        // The label is cleared rather than removed, so the same widget carries the next note.
        if (m_note)
            m_note->clear();
        return;
    }
    if (!m_note) {
        m_note = new QLabel(m_window);
        m_window->statusBar()->addWidget(m_note, 1);
    }
    // %n picks the singular or plural form from count, so 1 gives "1 row".
    m_note->setText(
        tr("%n row(s) of this preset will be ignored or rejected by the camera: File > Check Preset... lists them.",
            nullptr, count));
}

QString PresetTools::note() const
{
    return m_note ? m_note->text() : QString();
}

void PresetTools::checkPreset()
{
    if (!m_window->preset()) {
        m_window->showMessage(MessageTypes::Information, tr("Save the preset first: the check reads the saved file."));
        return;
    }
    // Findings are computed on every call, so the dialog always shows the file as it is saved now.
    const QList<SemanticCheck::Finding> found = findings();
    QStringList lines;
    for (const SemanticCheck::Finding &finding : found)
        lines.append(finding.line());

    // The dialog is built once and kept; later calls only refill the summary and list, finding
    // them again by object name.
    if (!m_checkDialog) {
        m_checkDialog = new QDialog(m_window);
        m_checkDialog->setWindowTitle(tr("Check Preset"));
        auto *layout = new QVBoxLayout(m_checkDialog);
        auto *summary = new QLabel(m_checkDialog);
        summary->setObjectName(QStringLiteral("summary"));
        summary->setWordWrap(true);
        layout->addWidget(summary);
        m_checkList = new QTextEdit(m_checkDialog);
        m_checkList->setReadOnly(true);
        m_checkList->setLineWrapMode(QTextEdit::WidgetWidth);
        m_checkList->setAccessibleName(tr("Findings"));
        m_checkList->setMinimumSize(720, 240);
        layout->addWidget(m_checkList);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, m_checkDialog);
        QPushButton *copy = buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole);
        copy->setAccessibleName(copy->text().remove(QLatin1Char('&')));
        copy->setObjectName(QStringLiteral("copy"));
        // The list's plain text is copied, one finding per line.
        connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_checkList->toPlainText()); });
        connect(buttons, &QDialogButtonBox::rejected, m_checkDialog, &QDialog::reject);
        layout->addWidget(buttons);
    }
    QString summary = found.isEmpty()
        ? tr("The camera takes every row of %1.").arg(QtUtil::baseFilename(m_window->fileName(), true))
        : tr("%n finding(s) in %1: a problem is a row the camera will reject or ignore; information is a row "
             "that neither editor knows.",
            nullptr, int(found.size()))
              .arg(QtUtil::baseFilename(m_window->fileName(), true));
    // Because the check reads the file, unsaved edits get a warning in the summary.
    if (m_window->unsavedChanges())
        summary += QLatin1Char(' ') + tr("Changes not yet saved are not part of the check.");
    m_checkDialog->findChild<QLabel *>(QStringLiteral("summary"))->setText(summary);
    m_checkList->setPlainText(lines.join(QLatin1Char('\n')));
    // A clean file needs only the sentence above, not an empty list.
    m_checkList->setVisible(!found.isEmpty());
    m_checkDialog->findChild<QPushButton *>(QStringLiteral("copy"))->setVisible(!found.isEmpty());
    // Adjusting the size after hiding the list lets the dialog shrink to just the summary for a
    // clean file.
    m_checkDialog->adjustSize();
    // show rather than exec keeps the dialog open beside the window, and raise brings a reused
    // dialog to the front.
    m_checkDialog->show();
    m_checkDialog->raise();
}

QStringList PresetTools::firmwares() const
{
    // Guide-only windows offer the template firmwares. Key-mapping windows offer the family's
    // firmware names, or none when no family is known.
    if (!(m_kinds & SemanticCheck::KeyMappings))
        return FirmwareConversion::guideFirmwares();
    QStringList list;
    if (const Camera *camera = m_cameras.camera(m_family ? m_family() : TARVIK_CAMERA_INVALID))
        for (unsigned i = 0; i < camera->supportedVersionCount(); ++i)
            list.append(camera->version(i).second);
    return list;
}

void PresetTools::saveForFirmware()
{
    if (!m_window->preset()) {
        m_window->showMessage(MessageTypes::Information,
            tr("Save the preset first: a preset for another firmware is made from the saved file."));
        return;
    }
    // An empty string, from cancel or from an empty list, ends the command here.
    const QString firmware = m_chooseFirmware(firmwares());
    if (firmware.isEmpty())
        return;
    const QFileInfo current(m_window->fileName());
    // The suggested name sits next to the current file: a.preset for firmware 6.4.x gives
    // a-6.4.x.preset.
    const QString suggested
        = current.dir().filePath(QStringLiteral("%1-%2.preset").arg(current.completeBaseName(), firmware));
    const QString target = m_window->prompts().saveFileName(
        tr("Save for Firmware %1").arg(firmware), current.absolutePath(), tr("Presets (*.preset)"), suggested);
    if (target.isEmpty())
        return;

    FirmwareConversion::Request request;
    // The input is the saved file on disk, so unsaved changes are not carried over.
    request.input = m_window->fileName();
    request.output = target;
    request.firmware = firmware;
    request.kinds = m_kinds;
    request.family = m_family ? m_family() : TARVIK_CAMERA_INVALID;
    // The save dialog has asked before replacing a file.
    request.force = true;
    // A fresh converter is made for this call; it only borrows the catalogue.
    const FirmwareConversion::Result result = FirmwareConversion(m_cameras).convert(request);
    if (!result.ok) {
        m_window->showMessage(
            MessageTypes::Error, tr("Unable to save the preset for firmware %1.").arg(firmware), result.error);
        return;
    }

    QStringList details;
    if (!result.notCarried.isEmpty())
        details.append(tr("Not carried over:") + QLatin1Char('\n') + result.notCarried.join(QLatin1Char('\n')));
    if (!result.fromTemplate.isEmpty())
        details.append(tr("Taken from the template, missing here:") + QLatin1Char('\n')
            + result.fromTemplate.join(QLatin1Char('\n')));
    Prompts::Message message;
    message.title = tr("Save for Firmware");
    // The warning icon shows whenever any row was left out.
    message.icon = result.notCarried.isEmpty() ? QMessageBox::Information : QMessageBox::Warning;
    message.buttons = QMessageBox::Open | QMessageBox::Close;
    // %n takes the carried count and %3 the count not carried.
    message.text = tr("%1 is saved for %2: %n row(s) carried over, %3 not. Open it?", nullptr, result.carried)
                       .arg(QtUtil::baseFilename(target, true), result.target)
                       .arg(result.notCarried.size());
    message.informativeText = details.join(QStringLiteral("\n\n"));
    // Open hands the new file to openFileExternally, while Close just ends the command.
    if (m_window->prompts().message(message) == QMessageBox::Open)
        m_window->openFileExternally(target);
}
