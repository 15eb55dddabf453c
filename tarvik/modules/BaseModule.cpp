#include "tarvik/modules/BaseModule.h"

#include "common/app/Logger.h"
#include "common/app/QtUtil.h"
#include "common/document/Prompts.h"
#include "common/storage/Database.h"
#include "tarvik/modules/MappingDialog.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMessageBox>

BaseModule::BaseModule(QWidget *parent)
    : QWidget(parent)
    , m_deleteConfirmation(new QMessageBox(this))
{
    m_deleteConfirmation->setWindowTitle(tr("Confirm Delete"));
    m_deleteConfirmation->setIcon(QMessageBox::Question);
    m_deleteConfirmation->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    m_ownPrompts = std::make_unique<DialogPrompts>(this, m_deleteConfirmation);
}

BaseModule::~BaseModule()
{
    clearData();
    delete m_deleteConfirmation;
}

void BaseModule::clearData()
{
    qDeleteAll(m_mappingDialogs);
    m_mappingDialogs.clear();
}

bool BaseModule::trySetData(
    const QString &eventName, const QString &actionId, const QString &additionalText, const QString &dialogName)
{
    for (MappingDialog *dialog : std::as_const(m_mappingDialogs))
        if (dialog->trySetData(eventName, actionId, additionalText, dialogName))
            return true;
    return false;
}

void BaseModule::updateMappings(bool ignoreSignal)
{
    for (MappingDialog *dialog : std::as_const(m_mappingDialogs))
        dialog->updateMapping(ignoreSignal);
}

void BaseModule::resetData()
{
    for (MappingDialog *dialog : std::as_const(m_mappingDialogs))
        dialog->resetData();
}

void BaseModule::setConnections(QMainWindow *mainWindow)
{
    for (MappingDialog *dialog : std::as_const(m_mappingDialogs)) {
        dialog->setPrompts(m_prompts);
        dialog->setConnections(mainWindow);
        connect(dialog, &MappingDialog::fileSelected, this, &BaseModule::setPrevDirs);
    }
    // Regions, Clear and Edit buttons are found by their tool tips, by readers and by tests.
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        if (!button->toolTip().isEmpty())
            button->setAccessibleName(button->toolTip());
}

void BaseModule::setPrompts(Prompts *prompts)
{
    m_prompts = prompts;
    for (MappingDialog *dialog : std::as_const(m_mappingDialogs))
        dialog->setPrompts(prompts);
}

void BaseModule::addEvent(Database *factory, KeyEventList *events, const QString &keyCode)
{
    // A failed query leaves the previous result behind, which must not name this event.
    if (!factory->executeQuery(
            QStringLiteral("SELECT key_event FROM key_events WHERE key_code = ?"), {keyCodeParameter(keyCode)})
        || factory->rowCount() <= 0) {
        Logger::logError(
            QStringLiteral("There is no event with key code %1. Not adding event.").arg(keyCode), QString());
        return;
    }
    events->append({factory->itemAt(0, 0), keyCode});
    m_keyCodes.append(keyCode);
}

void BaseModule::showDeleteConfirmation()
{
    auto *button = qobject_cast<QWidget *>(sender());
    if (!button)
        return;
    QString toolTip = button->toolTip();
    if (!toolTip.isEmpty())
        toolTip[0] = toolTip.at(0).toLower();
    const QString groupName = button->objectName().remove(QStringLiteral("_delete"));

    MappingDialog *dialog = nullptr;
    for (MappingDialog *candidate : std::as_const(m_mappingDialogs)) {
        if (candidate->objectName() == groupName) {
            dialog = candidate;
            break;
        }
    }
    if (!dialog) {
        Logger::logError(QStringLiteral("A MappingDialog with name [%1] was not found.").arg(groupName), QString());
        return;
    }

    Prompts::Message message;
    message.title = tr("Confirm Delete");
    message.icon = QMessageBox::Question;
    message.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    message.text = tr("Are you sure you want to %1?").arg(toolTip);
    if (prompts().message(message) != QMessageBox::Yes)
        return;
    dialog->clearValues();
    dialog->updateMapping(false);
}

void BaseModule::setPrevDirs(QString fileName)
{
    const QString directory = QtUtil::pathFromFile(fileName);
    for (MappingDialog *dialog : std::as_const(m_mappingDialogs))
        dialog->setPrevDirs(directory);
}

Prompts &BaseModule::prompts()
{
    return m_prompts ? *m_prompts : *m_ownPrompts;
}
