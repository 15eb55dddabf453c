/*
 * Maps between key events, key codes and parameter row names for the key-mapping editor, reading
 * the factory's key_events table once per setFactory. Values are read and written through the
 * m_source and m_sink callbacks, and every successful write emits mappingChanged. Focus Control is
 * a pseudo event appended after the factory's events. It maps to GR_FOCUS_ENABLED instead of a
 * KEY_MAPPING_ row.
 */
#include "tarvik/app/KeyMappingModel.h"

#include "common/storage/Database.h"

#include <iterator>

const char KeyMappingModel::focusEvent[] = "Focus Control";
const char KeyMappingModel::focusParameter[] = "GR_FOCUS_ENABLED";
const char KeyMappingModel::focusKeyCode[] = "WGR_FOCUS_CONTROL_ENABLE";
const char KeyMappingModel::keyMappingPrefix[] = "KEY_MAPPING_";

KeyMappingModel::KeyMappingModel(QObject *parent)
    : QObject(parent)
{
}

void KeyMappingModel::setFactory(Database *factory)
{
    // The caches are cleared first, so a second call neither keeps stale codes nor adds Focus
    // Control twice; a null factory leaves Focus Control as the only event.
    m_factory = factory;
    m_events.clear();
    m_eventOfCode.clear();
    m_codeOfEvent.clear();
    // One read instead of a query per row and per panel on every open.
    if (factory
        && factory->executeQuery(QStringLiteral("SELECT key_code, key_event FROM key_events ORDER BY key_code"))) {
        ResultSet rows;
        factory->copyResults(rows);
        for (const auto &[row, cells] : rows) {
            const QString code = cells.value(0);
            const QString event = cells.value(1);
            // The first row of a code wins, as a lookup by code would find it.
            if (m_eventOfCode.contains(code))
                continue;
            m_eventOfCode.insert(code, event);
            // An event named by several codes keeps its first code and appears once in the list.
            if (!m_codeOfEvent.contains(event)) {
                m_codeOfEvent.insert(event, code);
                m_events.append(event);
            }
        }
    }
    // Focus Control is always last, even when the query failed.
    m_events.append(QLatin1String(focusEvent));
    // The pseudo code is not entered in m_eventOfCode; event() answers it directly instead.
    m_codeOfEvent.insert(QLatin1String(focusEvent), QLatin1String(focusKeyCode));
}

QStringList KeyMappingModel::events() const
{
    return m_events;
}

QString KeyMappingModel::event(const QString &keyCode) const
{
    if (keyCode == QLatin1String(focusKeyCode))
        return QLatin1String(focusEvent);
    // The factory's codes are integers: "0065793" names the same key as "65793".
    bool isNumber = false;
    // Non-numeric codes are looked up as they are.
    const qlonglong number = keyCode.toLongLong(&isNumber);
    return m_eventOfCode.value(isNumber ? QString::number(number) : keyCode);
}

QString KeyMappingModel::keyCode(const QString &event) const
{
    return m_codeOfEvent.value(event);
}

QString KeyMappingModel::parameter(const QString &event) const
{
    if (event == QLatin1String(focusEvent))
        return QLatin1String(focusParameter);
    const QString code = keyCode(event);
    return code.isEmpty() ? QString() : QLatin1String(keyMappingPrefix) + code;
}

QString KeyMappingModel::eventOfParameter(const QString &parameter) const
{
    if (parameter == QLatin1String(focusParameter))
        return QLatin1String(focusEvent);
    if (!parameter.startsWith(QLatin1String(keyMappingPrefix)))
        return QString();
    // std::size counts the terminating zero, so 13 - 1 = 12 characters are skipped.
    const QString code = parameter.mid(int(std::size(keyMappingPrefix)) - 1);
    // The focus setting's pseudo code names no key: a row of that name is no setting.
    return code == QLatin1String(focusKeyCode) ? QString() : event(code);
}

MappingValue KeyMappingModel::mapping(const QString &event) const
{
    const QString name = parameter(event);
    // With no source, or an event without a row name, the mapping reads as an empty stored value.
    return MappingValue::fromStored(m_source && !name.isEmpty() ? m_source(name) : QString(), m_factory);
}

bool KeyMappingModel::setMapping(const QString &event, const MappingValue &mapping, const QString &owner)
{
    const QString name = parameter(event);
    // Fails without emitting when the event has no row, no sink is set, or the sink refuses the
    // write.
    if (name.isEmpty() || !m_sink || !m_sink(name, mapping.stored(), owner))
        return false;
    emit mappingChanged(event);
    return true;
}

// Emits for each given event without changing any value.
void KeyMappingModel::announce(const QStringList &events)
{
    for (const QString &event : events)
        emit mappingChanged(event);
}
