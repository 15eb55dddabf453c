#pragma once

#include "common/document/ChangeState.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUndoCommand>

class Document;

// One undoable step: the parameters one user action changed, each before and after.
// The reports of one action arrive one by one within one turn of the event loop
// and merge into one step.
class ChangeCommand : public QUndoCommand {
public:
    ChangeCommand(Document *document, quint64 turn, int saveCount, const QString &name, const ChangeState &before,
        const ChangeState &after, const QString &description);

    void undo() override;
    void redo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand *other) override;

private:
    void apply(const QMap<QString, ChangeState> &states);
    void updateText();

    Document *m_document;
    quint64 m_turn;
    // How often the document had been saved when the step was made.
    int m_saveCount;
    // The edit was already made when the step was pushed.
    bool m_firstRedo = true;
    QStringList m_names; // in the order reported
    QStringList m_descriptions;
    QMap<QString, ChangeState> m_before;
    QMap<QString, ChangeState> m_after;
};
