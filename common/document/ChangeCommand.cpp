/*
 * An undo step storing, per parameter name, the ChangeState before and after, plus the document's
 * save count when the step was made. Undo and redo hand one set of states to
 * Document::applyChangeStates; steps pushed in the same turn for the same document merge into the
 * earlier one.
 */
#include "common/document/ChangeCommand.h"

#include "common/document/Document.h"

#include <QCoreApplication>

ChangeCommand::ChangeCommand(Document *document, quint64 turn, int saveCount, const QString &name,
    const ChangeState &before, const ChangeState &after, const QString &description)
    : m_document(document)
    , m_turn(turn)
    , m_saveCount(saveCount)
    , m_names {name}
    , m_descriptions {description}
{
    m_before.insert(name, before);
    m_after.insert(name, after);
    updateText();
}

void ChangeCommand::undo()
{
    apply(m_before);
}

void ChangeCommand::redo()
{
    // QUndoStack::push calls redo at once, but the document already holds the edit, so that first
    // call is skipped.
    if (std::exchange(m_firstRedo, false))
        return;
    apply(m_after);
}

void ChangeCommand::apply(const QMap<QString, ChangeState> &states)
{
    QMap<QString, QStringList> owners;
    for (const QString &name : std::as_const(m_names))
        if (const auto &pending = m_after.value(name).pending)
            owners.insert(name, pending->owners);
    m_document->applyChangeStates(m_names, states, owners, m_saveCount);
}

bool ChangeCommand::mergeWith(const QUndoCommand *other)
{
    const auto *next = static_cast<const ChangeCommand *>(other);
    if (next->m_turn != m_turn || next->m_document != m_document)
        return false;
    for (const QString &name : next->m_names) {
        // A name already in the step keeps its earliest before state and takes only the new after:
        // 5 to 6 then 6 to 7 in one turn undoes straight back to 5.
        if (!m_before.contains(name)) {
            m_names << name;
            m_descriptions << next->m_descriptions.value(next->m_names.indexOf(name));
            m_before.insert(name, next->m_before.value(name));
        }
        m_after.insert(name, next->m_after.value(name));
    }
    updateText();
    return true;
}

void ChangeCommand::updateText()
{
    const QString first = m_descriptions.value(0);
    const int more = int(m_names.size()) - 1;
    // Three names give "<first description> and 2 more".
    setText(
        more == 0 ? first : QCoreApplication::translate("ChangeCommand", "%1 and %n more", nullptr, more).arg(first));
}
