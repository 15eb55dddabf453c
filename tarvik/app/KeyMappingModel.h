#pragma once

#include "tarvik/app/MappingValue.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class Database;

// The key mappings of the open document: every key event the factory data of its
// family and version names, with its key code, and the mapping its preset row holds
// (the pending change, else the stored value). Panels, dialogs and the sheet read
// it; edits go through setMapping(). It holds no values itself: it reads them from
// the document and writes them as the document's changes.
class KeyMappingModel : public QObject {
    Q_OBJECT

public:
    // A parameter's value as the document has it (pending, else stored).
    using ValueSource = std::function<QString(const QString &parameter)>;
    // Records a parameter's new value as a change; false when it was not recorded.
    using ChangeSink = std::function<bool(const QString &parameter, const QString &value, const QString &owner)>;

    // The focus setting of the grips: a row of its own, not a factory key event.
    static const char focusEvent[];
    static const char focusParameter[];
    static const char focusKeyCode[];
    static const char keyMappingPrefix[];

    explicit KeyMappingModel(QObject *parent = nullptr);

    // Reads the factory's key events; the factory stays the caller's.
    void setFactory(Database *factory);
    Database *factory() const { return m_factory; }
    void setValueSource(ValueSource source) { m_source = std::move(source); }
    void setChangeSink(ChangeSink sink) { m_sink = std::move(sink); }

    // Every event in the factory's key-code order, the focus setting last.
    QStringList events() const;
    // The event of a key code; empty when the factory has none.
    QString event(const QString &keyCode) const;
    QString keyCode(const QString &event) const;
    // The preset row of an event ("KEY_MAPPING_<code>", or the focus row) and back.
    QString parameter(const QString &event) const;
    QString eventOfParameter(const QString &parameter) const;

    MappingValue mapping(const QString &event) const;
    // Records the event's new mapping with the owner (a panel title) as a change.
    bool setMapping(const QString &event, const MappingValue &mapping, const QString &owner);
    // The document shows the events' mappings differently now (undo, redo).
    void announce(const QStringList &events);

signals:
    void mappingChanged(const QString &event);

private:
    Database *m_factory = nullptr;
    QStringList m_events;
    QHash<QString, QString> m_eventOfCode;
    QHash<QString, QString> m_codeOfEvent;
    ValueSource m_source;
    ChangeSink m_sink;
};
