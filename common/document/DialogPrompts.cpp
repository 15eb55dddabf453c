/*
 * Asks the user questions through one shared QMessageBox and through file dialogs built per call.
 * message and start reconfigure the same box each time, so whatever one call sets must be set
 * again by the next. While a file dialog runs its address is kept, so that dismiss can reject it
 * from outside; dismiss also cancels a visible message box.
 */
#include "common/document/Prompts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// A folder that does not exist (no Desktop on this machine, a card since
// removed) would show as a file name in the dialog; start in the nearest
// folder above it that does.
QString existingFolder(const QString &directory)
{
    // An empty directory passes through, so the dialog chooses its own start.
    if (directory.isEmpty())
        return directory;
    // The absolute, cleaned path lets the climb below end at a root.
    QString path = QDir::cleanPath(QFileInfo(directory).absoluteFilePath());
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).path();
        // At a root the parent is the path itself: with no existing folder above, start at home.
        // "/media/card/p" with the card gone climbs to "/media".
        if (parent == path)
            return QDir::homePath();
        path = parent;
    }
    return path;
}

} // namespace

DialogPrompts::DialogPrompts(QWidget *window, QMessageBox *messageBox)
    : m_window(window)
    , m_messageBox(messageBox)
{
}

int DialogPrompts::message(const Message &message)
{
    m_messageBox->setWindowTitle(message.title);
    if (message.iconPixmap.isNull())
        m_messageBox->setIcon(message.icon);
    else
        m_messageBox->setIconPixmap(message.iconPixmap);
    // The box is shared, so each message sets its buttons anew.
    m_messageBox->setStandardButtons(message.buttons);
    m_messageBox->setText(message.text);
    m_messageBox->setInformativeText(message.informativeText);
    // Returns the standard button chosen, or Cancel when dismiss closed the box.
    return m_messageBox->exec();
}

Prompts::StartChoice DialogPrompts::start(const QString &title, const QString &text)
{
    // Clears the standard buttons so that only New, Open and Cancel show.
    m_messageBox->setStandardButtons(QMessageBox::NoButton);
    QPushButton *newButton = m_messageBox->addButton(QMessageBox::tr("New"), QMessageBox::YesRole);
    QPushButton *openButton = m_messageBox->addButton(QMessageBox::tr("Open"), QMessageBox::NoRole);
    QPushButton *cancelButton = m_messageBox->addButton(QMessageBox::tr("Cancel"), QMessageBox::RejectRole);
    m_messageBox->setWindowTitle(title);
    m_messageBox->setIcon(QMessageBox::Information);
    m_messageBox->setText(text);
    m_messageBox->setInformativeText(QString());
    m_messageBox->setDefaultButton(newButton);
    m_messageBox->exec();
    // Anything but New or Open, including no click at all after dismiss, becomes StartCancel.
    QAbstractButton *clicked = m_messageBox->clickedButton();
    for (QPushButton *button : {newButton, openButton, cancelButton}) {
        // The buttons are removed so that later messages on the shared box do not show them, and
        // deleted once control is back in the event loop.
        m_messageBox->removeButton(button);
        button->deleteLater();
    }
    if (clicked == newButton)
        return StartNew;
    if (clicked == openButton)
        return StartOpen;
    return StartCancel;
}

QString DialogPrompts::openFileName(const QString &caption, const QString &directory, const QString &filter)
{
    return fileName(QFileDialog::AcceptOpen, caption, directory, filter, QString());
}

QString DialogPrompts::saveFileName(
    const QString &caption, const QString &directory, const QString &filter, const QString &fileName)
{
    return this->fileName(QFileDialog::AcceptSave, caption, directory, filter, fileName);
}

QString DialogPrompts::fileName(QFileDialog::AcceptMode mode, const QString &caption, const QString &directory,
    const QString &filter, const QString &name)
{
    // What QFileDialog's static functions do, on a dialog that dismiss() can reach.
    QFileDialog dialog(m_window, caption, existingFolder(directory), filter);
    dialog.setAcceptMode(mode);
    // Opening demands an existing file; saving accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave) {
        // "Day 1" becomes "Day 1.preset": a name without extension is the common case.
        const auto useSuffixOf = [&dialog](const QString &selected) {
            static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
            // "Presets (*.preset)" yields the suffix "preset"; a filter with no "*.ext" yields an
            // empty suffix, so no extension is added.
            dialog.setDefaultSuffix(pattern.match(selected).captured(1));
        };
        useSuffixOf(dialog.selectedNameFilter());
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useSuffixOf);
        if (!name.isEmpty())
            dialog.selectFile(name);
    }
    // The pointer is valid only during exec and is cleared before the dialog leaves scope.
    m_fileDialog = &dialog;
    const bool accepted = dialog.exec() == QDialog::Accepted;
    m_fileDialog = nullptr;
    // An empty string means the dialog was cancelled or dismissed.
    return accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().constFirst() : QString();
}

void DialogPrompts::dismiss()
{
    if (m_messageBox->isVisible())
        m_messageBox->done(QMessageBox::Cancel);
    if (m_fileDialog)
        m_fileDialog->reject();
}
