/*
 * Holds one preset's bound connection, stored values, pending changes with their owners, and an
 * undo stack. setChange records a pending change and pushes a ChangeCommand tagged with the
 * current turn and save count; the commands call back into applyChangeStates on undo and redo.
 * writeChanges runs the save in one transaction on a given database, and markSaved must follow a
 * successful write to fold the changes into the stored values and advance the save count.
 */
#include "common/document/Document.h"

#include "common/document/ChangeCommand.h"
#include "common/storage/Database.h"

#include <QTimer>
#include <QUndoStack>

Document::Document(QObject *parent)
    : QObject(parent)
    , m_undoStack(new QUndoStack(this))
{
}

Document::~Document() = default;

void Document::bindFile(const QString &fileName, std::unique_ptr<Database> database, int presetVersion)
{
    // The earlier file, values, changes and history go first, so nothing of the previous preset
    // carries into this one.
    close();
    m_fileName = fileName;
    m_database = std::move(database);
    m_presetVersion = presetVersion;
}

void Document::bindTemplate(const QString &templateName, int presetVersion)
{
    close();
    m_templateName = templateName;
    m_presetVersion = presetVersion;
}

void Document::moveTo(const QString &fileName, std::unique_ptr<Database> database)
{
    m_templateName.clear();
    m_fileName = fileName;
    m_database = std::move(database);
}

void Document::close()
{
    m_database.reset();
    m_fileName.clear();
    m_templateName.clear();
    m_presetVersion = 0;
    m_storedValues.clear();
    m_undoStack->clear();
    clearChanges();
}

std::unique_ptr<Database> Document::takeDatabase()
{
    return std::move(m_database);
}

void Document::restoreDatabase(std::unique_ptr<Database> database)
{
    m_database = std::move(database);
}

void Document::setStoredValues(const QMap<QString, QString> &values)
{
    m_storedValues = values;
}

QString Document::value(const QString &name) const
{
    const auto it = m_changes.constFind(name);
    return it == m_changes.cend() ? storedValue(name) : it.value();
}

void Document::clearChanges()
{
    // changesChanged is emitted only when something was pending, so closing an unchanged document
    // stays silent.
    const bool had = hasChanges();
    m_changes.clear();
    m_changeOwners.clear();
    if (had)
        emit changesChanged();
}

ChangeState Document::changeState(const QString &name) const
{
    ChangeState state;
    const auto it = m_changes.constFind(name);
    if (it == m_changes.cend()) {
        state.effective = storedValue(name);
        return state;
    }
    state.pending = ChangeState::Pending {it.value(), m_changeOwners.value(name)};
    state.effective = it.value();
    return state;
}

void Document::setChange(const QString &name, const QString &value, const QString &owner, const QString &description)
{
    const ChangeState before = changeState(name);
    m_changes[name] = value;
    QStringList &owners = m_changeOwners[name];
    // Owners accumulate and never repeat: panel A, then panel B, then A again leaves [A, B]; an
    // empty owner is not recorded.
    if (!owner.isEmpty() && !owners.contains(owner))
        owners << owner;

    // The first change of a turn bumps the turn number; a zero timer closes the turn once control
    // returns to the event loop, so every change made before then merges into one step.
    if (!m_turnOpen) {
        ++m_turn;
        m_turnOpen = true;
        QTimer::singleShot(0, this, [this] { m_turnOpen = false; });
    }
    m_undoStack->push(new ChangeCommand(this, m_turn, m_saveCount, name, before, changeState(name), description));
    emit changesChanged();
}

void Document::applyChangeStates(const QStringList &names, const QMap<QString, ChangeState> &states,
    const QMap<QString, QStringList> &stepOwners, int saveCount)
{
    for (const QString &name : names) {
        const ChangeState state = states.value(name);
        // A step made since the last save restores its state exactly: a pending change, or none.
        if (saveCount == m_saveCount) {
            if (state.pending) {
                m_changes[name] = state.pending->value;
                m_changeOwners[name] = state.pending->owners;
                continue;
            }
        } else if (state.effective != storedValue(name)) {
            m_changes[name] = state.effective;
            m_changeOwners[name] = state.pending ? state.pending->owners : stepOwners.value(name);
            continue;
        }
        m_changes.remove(name);
        m_changeOwners.remove(name);
    }
    emit valuesChanged(names);
    emit changesChanged();
}

bool Document::writeChanges(Database &target, const ChangeWriter &writeChange, const SaveStep &afterSave) const
{
    return target.transaction([&] {
        // QMap iterates in key order, so changes are written in name order.
        for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it)
            if (!writeChange(target, it.key(), it.value()))
                return false;
        return target.executeQueries(
                   QStringLiteral("DROP TABLE IF EXISTS info_backup; DROP TABLE IF EXISTS parameters_backup;"))
            && (!afterSave || afterSave(target));
    });
}

void Document::markSaved()
{
    for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it) {
        // A change to the absent value means the row was deleted, so the stored value goes too.
        if (it.value() == m_absentValue)
            m_storedValues.remove(it.key());
        else
            m_storedValues.insert(it.key(), it.value());
    }
    clearChanges();
    // The steps stay: values saved since a step was made are handled on undo.
    ++m_saveCount;
    m_undoStack->setClean();
}
