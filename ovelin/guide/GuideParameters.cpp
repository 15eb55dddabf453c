/*
 * Defines the choice tables behind the guide controls, builds the preset's GUIDE_ rows once with
 * either a list of allowed numbers or an inclusive range, checks stored text against them, and
 * reads values from a preset. parameters() builds its list on first use; parameter() and
 * isValidValue() search it. lookUp() reads the preset first, falls back to the default template,
 * and copies a value found only in the template into the preset; fromPreset() and fromValues()
 * wrap the two sources as the same Lookup callable.
 */
#include "ovelin/guide/GuideParameters.h"

#include "common/app/Logger.h"
#include "common/document/PresetValue.h"
#include "common/storage/Database.h"

#include <QStringList>

#include <limits>

namespace GuideParameters {

// Each text colour reads at a contrast of at least 4.5:1 on its colour, which takes
// white text on blue and on dark grey.
const ColorEntry colors[9] = {
    {QT_TRANSLATE_NOOP("GuideParameters", "Black"), "#000000", "#FFFFFF"},
    {QT_TRANSLATE_NOOP("GuideParameters", "Red"), "#FF0000", "#000000"},
    {QT_TRANSLATE_NOOP("GuideParameters", "Blue"), "#0000FF", "#FFFFFF"},
    {QT_TRANSLATE_NOOP("GuideParameters", "Green"), "#00FF00", "#000000"},
    {QT_TRANSLATE_NOOP("GuideParameters", "Yellow"), "#FFFF00", "#000000"},
    {QT_TRANSLATE_NOOP("GuideParameters", "Magenta"), "#FF00FF", "#000000"},
    {QT_TRANSLATE_NOOP("GuideParameters", "Cyan"), "#00FFFF", "#000000"},
    {QT_TRANSLATE_NOOP("GuideParameters", "Dark Gray"), "#606060", "#FFFFFF"},
    {QT_TRANSLATE_NOOP("GuideParameters", "White"), "#FFFFFF", "#000000"},
};

// The stored numbers match GuideGeometry: -1 off, 0 full, -2 user, -3 absolute, and a positive
// value is the ratio x 1 000 000 that computeRect divides back out.
const Choice modes[9] = {
    {QT_TRANSLATE_NOOP("GuideParameters", "Off"), -1},
    {QT_TRANSLATE_NOOP("GuideParameters", "Full"), 0},
    {QT_TRANSLATE_NOOP("GuideParameters", "4:3"), 1333333},
    {QT_TRANSLATE_NOOP("GuideParameters", "16:9"), 1777778},
    {QT_TRANSLATE_NOOP("GuideParameters", "1.85:1"), 1850000},
    {QT_TRANSLATE_NOOP("GuideParameters", "1.9:1"), 1896296},
    {QT_TRANSLATE_NOOP("GuideParameters", "2.4:1"), 2400000},
    {QT_TRANSLATE_NOOP("GuideParameters", "User"), -2},
    {QT_TRANSLATE_NOOP("GuideParameters", "Absolute"), -3},
};

const Choice lineTypes[3] = {
    {QT_TRANSLATE_NOOP("GuideParameters", "Solid"), 0},
    {QT_TRANSLATE_NOOP("GuideParameters", "Dashed"), 1},
    {QT_TRANSLATE_NOOP("GuideParameters", "Bracket"), 2},
};

// Opacities are stored as plain percentages.
const Choice opacities[4] = {
    {QT_TRANSLATE_NOOP("GuideParameters", "25%"), 25},
    {QT_TRANSLATE_NOOP("GuideParameters", "50%"), 50},
    {QT_TRANSLATE_NOOP("GuideParameters", "75%"), 75},
    {QT_TRANSLATE_NOOP("GuideParameters", "100%"), 100},
};

// The lookaround row uses these from index 1, so it has no "Off" value -1.
const Choice relatives[5] = {
    {QT_TRANSLATE_NOOP("GuideParameters", "Off"), -1},
    {QT_TRANSLATE_NOOP("GuideParameters", "Frame Guide"), 0},
    {QT_TRANSLATE_NOOP("GuideParameters", "Action Guide"), 1},
    {QT_TRANSLATE_NOOP("GuideParameters", "Title Guide"), 2},
    {QT_TRANSLATE_NOOP("GuideParameters", "Recording Area"), 3},
};

namespace {

// Collects the stored numbers from index `first` onward, in table order; a `first` at or past N
// gives an empty list.
template <std::size_t N> QList<int> valuesOf(const Choice (&choices)[N], std::size_t first = 0)
{
    QList<int> values;
    for (std::size_t i = first; i < N; ++i)
        values.append(choices[i].value);
    return values;
}

// Builds the rows in the order the header lists: 9 general rows, 9 per guide for the 3 guides,
// then the 2 relative flags, 38 in all.
QList<Parameter> buildParameters()
{
    // Colour numbers are indexes into colors, 0 to 8.
    const QList<int> colorValues {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const QList<int> opacityValues = valuesOf(opacities);
    // Choice rows carry zero bounds; isValidValue never reads them while the choice list is
    // non-empty.
    const int none = 0;
    const int anyInt = std::numeric_limits<int>::max();
    auto choice = [&](const QString &name, const QList<int> &values) {
        return Parameter {name, Encoding::Number, values, none, none};
    };
    auto range = [&](const QString &name, int minimum, int maximum) {
        return Parameter {name, Encoding::Number, {}, minimum, maximum};
    };

    QList<Parameter> list {
        choice(QLatin1String(CenterGuide), valuesOf(relatives)),
        choice(QLatin1String(CenterColor), colorValues),
        choice(QLatin1String(CenterOpacity), opacityValues),
        choice(QLatin1String(GridGuide), valuesOf(relatives)),
        choice(QLatin1String(GridColor), colorValues),
        choice(QLatin1String(GridOpacity), opacityValues),
        choice(QLatin1String(LookaroundGuide), valuesOf(relatives, 1)),
        choice(QLatin1String(LookaroundColor), colorValues),
        choice(QLatin1String(LookaroundOpacity), opacityValues),
    };
    for (int index = 0; index < guideCount; ++index) {
        list.append(choice(forGuide(FrameMode, index), valuesOf(modes)));
        // A ratio has no upper limit but must be at least 1, so a stored user ratio is never zero
        // or negative.
        list.append(range(forGuide(FrameRatio, index), 1, anyInt));
        list.append(range(forGuide(FrameScale, index), 0, 10000));
        // The absolute rectangle has neither choices nor range; only its x:y:w:h shape is checked.
        list.append(Parameter {forGuide(FrameAbsolute, index), Encoding::Rectangle, {}, none, none});
        list.append(range(forGuide(FrameOffsetX, index), -10000, 10000));
        list.append(range(forGuide(FrameOffsetY, index), -10000, 10000));
        list.append(choice(forGuide(FrameLineStyle, index), valuesOf(lineTypes)));
        list.append(choice(forGuide(FrameColor, index), colorValues));
        list.append(choice(forGuide(FrameOpacity, index), opacityValues));
    }
    // Only guides 1 and 2 get a relative flag, and it is 0 or 1.
    for (int index = 1; index < guideCount; ++index)
        list.append(choice(forGuide(FrameRelative, index), {0, 1}));
    return list;
}

// Parses base-10 text; `value` is written only on success and may be null when only the check is
// wanted. Empty or non-numeric text fails.
bool isInteger(const QString &text, int *value)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (ok && value)
        *value = number;
    return ok;
}

} // namespace

// Fills %1 with the guide number: FrameMode and 2 give "GUIDE_FRAME_2_MODE".
QString forGuide(const char *pattern, int index)
{
    return QString::fromLatin1(pattern).arg(index);
}

const QList<Parameter> &parameters()
{
    // Built on the first call and kept for the program's life, so the pointers parameter() returns
    // stay valid.
    static const QList<Parameter> list = buildParameters();
    return list;
}

const Parameter *parameter(const QString &name)
{
    // A linear search over the 38 rows; an unknown name gives nullptr.
    for (const Parameter &p : parameters())
        if (p.name == name)
            return &p;
    return nullptr;
}

bool isValidValue(const QString &name, const QString &value)
{
    const Parameter *p = parameter(name);
    if (!p)
        return false;
    if (p->encoding == Encoding::Rectangle) {
        // A rectangle needs exactly four integer parts: "0:0:1920:1080" passes, "0:0:1920" and
        // "0:0::1080" fail; negative parts are accepted.
        const QStringList parts = value.split(QLatin1Char(':'));
        if (parts.size() != 4)
            return false;
        for (const QString &part : parts)
            if (!isInteger(part, nullptr))
                return false;
        return true;
    }
    int number = 0;
    if (!isInteger(value, &number))
        return false;
    // A choice row accepts only listed numbers, whatever its bounds say.
    if (!p->choices.isEmpty())
        return p->choices.contains(number);
    // Range rows are inclusive at both ends: a scale of 10000 passes, 10001 fails.
    return number >= p->minimum && number <= p->maximum;
}

bool lookUp(Database *preset, Database *defaultTemplate, const QString &name, QString *value)
{
    const QString select = QStringLiteral("SELECT value FROM parameters WHERE name = ?");
    // A null preset, a failed query or no row all fall through to the template; the first column
    // of the first row is the value.
    if (preset && preset->executeQuery(select, {name}) && preset->rowCount() > 0) {
        *value = preset->itemAt(0, 0);
        return true;
    }
    // Without a template the error is logged, false is returned and `value` is left as it was.
    if (!defaultTemplate) {
        Logger::logError(
            QStringLiteral("There is no entry for [%1] in the database and defaultTemplate is null.").arg(name),
            QString());
        return false;
    }
    if (!defaultTemplate->executeQuery(select, {name}) || defaultTemplate->rowCount() == 0) {
        Logger::logError(
            QStringLiteral("There is no entry for [%1] in the database or in the default template.").arg(name),
            QString());
        return false;
    }
    *value = defaultTemplate->itemAt(0, 0);
    // Rectangle values are bound as text so they keep their x:y:w:h form; other rows go through
    // PresetValue::bound.
    const Parameter *p = parameter(name);
    const QVariant stored = p && p->encoding == Encoding::Rectangle ? QVariant(*value) : PresetValue::bound(*value);
    // The lookup above goes through the name's index; the insert checks the table
    // itself, so a row that an index misses is never added twice.
    if (!preset
        || !preset->executeQuery(QStringLiteral("INSERT INTO parameters SELECT ?, ? WHERE NOT EXISTS "
                                                "(SELECT 1 FROM parameters NOT INDEXED WHERE name = ?)"),
            {name, stored, name}))
        Logger::logError(
            QStringLiteral("Unable to add [%1] from the default template to the database.").arg(name), QString());
    // The template's value is returned even when copying it into the preset failed; that failure
    // is only logged.
    return true;
}

// Captures the two pointers, not the databases, so both must outlive the returned Lookup.
Lookup fromPreset(Database *preset, Database *defaultTemplate)
{
    return [preset, defaultTemplate](
               const QString &name, QString *value) { return lookUp(preset, defaultTemplate, name, value); };
}

Lookup fromValues(const QMap<QString, QString> &values)
{
    // Captures the map by value, so later changes to the caller's map are not seen.
    return [values](const QString &name, QString *value) {
        const auto it = values.constFind(name);
        if (it == values.cend()) {
            // A missing name is logged and gives false with `value` untouched.
            Logger::logError(QStringLiteral("There is no value for [%1].").arg(name), QString());
            return false;
        }
        *value = it.value();
        return true;
    };
}

} // namespace GuideParameters
