#pragma once

#include <QString>
#include <QStringList>

// Names of keys and of their events as a user reads them beside the photograph,
// taken from the factory's event names ("GR User A Press" on a grip: the key
// "User A", the event "Press").
namespace KeyNames {

// The event without the module's prefix: "GR User A Press" -> "User A Press".
QString withoutPrefix(const QString &event, const QString &prefix);
// The key an event belongs to: "User A Press" -> "User A", "SW 2 In High" -> "SW 2",
// "Record Half Press" -> "Record", "Rotary Jog CW" -> "Rotary Jog".
QString keyOf(const QString &event);
// The name of a key group from its events (without prefix): "User 1" for its press,
// release and the chord with another key, "Rocker +/-", "SW 1 / SW 2 / GPI B".
QString groupName(const QStringList &events);
// What tells one event of a group from the others in the group's summary: "Press",
// "High", "+ Press", "SW 1 High", "User 1+2 Press"; empty for a group of one event.
QString eventTag(const QString &event, const QStringList &events);

} // namespace KeyNames
