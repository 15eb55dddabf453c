#pragma once

#include "common/document/ChangeState.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Database;
class QUndoStack;

// One open preset: the file (or the template a new document starts from), its
// parameters as stored, the changes waiting for Save and their undo history.
// Windows show it and ask it; it knows nothing of widgets.
//
// Undo rules: every change is one step on undoStack(), and the changes of one turn
// of the event loop merge into one. Undo and redo set the pending changes back and
// report the names they touched through valuesChanged(). A step made before the
// last save brings its value back as a pending change only where it differs from
// the stored value, so undoing past a save writes the old value back.
class Document : public QObject {
    Q_OBJECT

public:
    // The statements of one change in the database being written; false on failure.
    using ChangeWriter = std::function<bool(Database &, const QString &name, const QString &value)>;
    // A step in the save's transaction after the changes; false fails the save.
    using SaveStep = std::function<bool(Database &)>;

    explicit Document(QObject *parent = nullptr);
    ~Document() override;

    // Binds an open file; a template is bound by name only (it stays unopened).
    void bindFile(const QString &fileName, std::unique_ptr<Database> database, int presetVersion);
    void bindTemplate(const QString &templateName, int presetVersion);
    // After Save As: the document lives on in the new file, changes and history kept.
    void moveTo(const QString &fileName, std::unique_ptr<Database> database);
    // Forgets file, template, values, changes and history.
    void close();
    // Takes the file's connection away and gives it back (Save As writes a copy
    // while the bound file must not be reachable).
    std::unique_ptr<Database> takeDatabase();
    void restoreDatabase(std::unique_ptr<Database> database);

    Database *database() const { return m_database.get(); }
    QString fileName() const { return m_fileName; }
    QString templateName() const { return m_templateName; }
    int presetVersion() const { return m_presetVersion; }

    // The parameters as the bound file (or the template) holds them. A name
    // without a row reads as the absent value.
    void setStoredValues(const QMap<QString, QString> &values);
    const QMap<QString, QString> &storedValues() const { return m_storedValues; }
    QString storedValue(const QString &name) const { return m_storedValues.value(name, m_absentValue); }
    // The value a save turns into no row (the editor deletes it).
    void setAbsentValue(const QString &value) { m_absentValue = value; }
    // A parameter's value as the user sees it: pending, else stored.
    QString value(const QString &name) const;

    bool hasChanges() const { return !m_changes.isEmpty(); }
    const QMap<QString, QString> &changes() const { return m_changes; }
    // The owners (panels) a pending change belongs to.
    QStringList changeOwners(const QString &name) const { return m_changeOwners.value(name); }
    // Records a pending change as an undoable step, merged with the other changes
    // of this turn of the event loop.
    void setChange(const QString &name, const QString &value, const QString &owner, const QString &description);

    QUndoStack *undoStack() const { return m_undoStack; }

    // Writes every pending change in name order, drops the backup tables and runs
    // the after step, all in one transaction on target; nothing lands on failure.
    bool writeChanges(Database &target, const ChangeWriter &writeChange, const SaveStep &afterSave) const;
    // The changes are in the file now: they become stored values, nothing is
    // pending, and the history is clean (its steps stay undoable).
    void markSaved();

signals:
    // Undo or redo set these parameters' changes back.
    void valuesChanged(const QStringList &names);
    // The pending changes differ from before.
    void changesChanged();

private:
    friend class ChangeCommand;

    ChangeState changeState(const QString &name) const;
    void applyChangeStates(const QStringList &names, const QMap<QString, ChangeState> &states,
        const QMap<QString, QStringList> &stepOwners, int saveCount);
    void clearChanges();

    std::unique_ptr<Database> m_database;
    QString m_fileName;
    QString m_templateName;
    int m_presetVersion = 0;
    QMap<QString, QString> m_storedValues;
    QString m_absentValue;
    QMap<QString, QString> m_changes;
    QMap<QString, QStringList> m_changeOwners;
    QUndoStack *m_undoStack;
    int m_saveCount = 0;
    // Changes within one turn of the event loop belong to one step.
    quint64 m_turn = 0;
    bool m_turnOpen = false;
};
