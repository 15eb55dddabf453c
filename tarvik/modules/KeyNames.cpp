#include "tarvik/modules/KeyNames.h"

#include <QRegularExpression>

namespace {

// Words at the end of an event that say what the key did, not which key it is.
const QStringList eventWords = {QStringLiteral("Press"), QStringLiteral("Release"), QStringLiteral("High"),
    QStringLiteral("Low"), QStringLiteral("CW"), QStringLiteral("CCW"), QStringLiteral("Half"), QStringLiteral("Full"),
    QStringLiteral("In"), QStringLiteral("Select")};

// Where a data set says a monitor or eyepiece sits: "Monitor Top User 1 Press",
// "Eyepiece (Rear) User 1 Press".
bool isPlace(const QString &word)
{
    static const QStringList places = {QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Rear")};
    return places.contains(word) || (word.startsWith(QLatin1Char('(')) && word.endsWith(QLatin1Char(')')));
}

// Two keys pressed together ("User 1+2"), shown beside each of them.
bool isChord(const QString &key)
{
    static const QRegularExpression chord(QStringLiteral("\\S\\+\\S"));
    return chord.match(key).hasMatch();
}

// The distinct keys of a group in row order, chords only where it has nothing else.
QStringList keysOf(const QStringList &events)
{
    QStringList keys;
    QStringList chords;
    for (const QString &event : events) {
        const QString key = KeyNames::keyOf(event);
        QStringList &list = isChord(key) ? chords : keys;
        if (!list.contains(key))
            list.append(key);
    }
    return keys.isEmpty() ? chords : keys;
}

// The leading words all keys share: "Nav" of "Nav North" and "Nav East".
QString commonWords(const QStringList &keys)
{
    QStringList common = keys.value(0).split(QLatin1Char(' '));
    for (const QString &key : keys) {
        const QStringList words = key.split(QLatin1Char(' '));
        int n = 0;
        while (n < common.size() && n < words.size() && common.at(n) == words.at(n))
            ++n;
        common = common.mid(0, n);
    }
    return common.join(QLatin1Char(' '));
}

} // namespace

namespace KeyNames {

QString withoutPrefix(const QString &event, const QString &prefix)
{
    QStringList words = event.split(QLatin1Char(' '));
    const QStringList lead = prefix.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (lead.isEmpty() || words.size() <= lead.size())
        return event;
    if (words.mid(0, lead.size()) == lead) {
        words = words.mid(lead.size());
    } else if (words.first() == lead.first() && words.size() > 2 && isPlace(words.at(1))) {
        // A panel named by firmware generation ("Monitor 2") for a module the data
        // set names by its place ("Monitor Rear").
        words = words.mid(2);
    } else {
        return event;
    }
    if (words.size() > 1 && isPlace(words.first()))
        words.removeFirst();

    // The body's switch inputs are named after the switch alone ("SW In High", "SW 2
    // In High"): there the panel's prefix is the switch's name, not a module's.
    bool numbered = false;
    words.first().toInt(&numbered);
    if (words.first() == QLatin1String("In") || (numbered && words.value(1) == QLatin1String("In")))
        return event;
    return words.join(QLatin1Char(' '));
}

QString keyOf(const QString &event)
{
    QStringList words = event.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    while (words.size() > 1 && eventWords.contains(words.constLast()))
        words.removeLast();
    return words.join(QLatin1Char(' '));
}

QString groupName(const QStringList &events)
{
    const QStringList keys = keysOf(events);
    if (keys.size() <= 1)
        return keys.value(0);
    const QString common = commonWords(keys);
    if (common.isEmpty())
        return keys.join(QStringLiteral(" / "));
    QStringList rests;
    for (const QString &key : keys)
        rests.append(key.mid(common.size()).trimmed());
    return common + QLatin1Char(' ') + rests.join(QLatin1Char('/'));
}

QString eventTag(const QString &event, const QStringList &events)
{
    if (events.size() <= 1)
        return QString();
    const QStringList keys = keysOf(events);
    const QString key = keys.size() == 1 ? keys.first() : commonWords(keys);
    const QString lead = key + QLatin1Char(' ');
    if (key.isEmpty() || !event.startsWith(lead))
        return event;
    QString tag = event.mid(lead.size());
    // "In High" of an input: the key already says it is one.
    if (tag.startsWith(QLatin1String("In ")))
        tag = tag.mid(3);
    return tag;
}

} // namespace KeyNames
