/*
 * Checks a preset's parameter rows against what the camera of its family and preset version will
 * take, and returns the results as findings. run settles which kinds of check apply, either from
 * its caller or from the rows through kindsOf. For key mappings it then settles the family and
 * builds a FactoryLookup, lending it the window's open factory data when m_openFactory answers
 * one. Next it walks every row once to check the focus row, exact mapping names, near-miss mapping
 * names and rows neither editor knows. Last, checkGuides checks the collected values against every
 * GuideParameters parameter. The static helpers need no instance and need no factory data.
 */
#include "presets/SemanticCheck.h"

#include "presets/FactoryLookup.h"
#include "presets/PresetRows.h"

#include "ovelin/guide/GuideParameters.h"
#include "tarvik/app/CameraCatalogue.h"
#include "tarvik/app/MappingValue.h"

#include <QHash>
#include <QRegularExpression>

const char SemanticCheck::keyMappingPrefix[] = "KEY_MAPPING_";
const char SemanticCheck::focusRowName[] = "GR_FOCUS_ENABLED";

namespace {

using Finding = SemanticCheck::Finding;

// Every finding built through here is a Problem; run builds its one Information finding inline, so
// hasProblems ignores only that one.
Finding problem(const QString &row, const QString &names, const QString &text)
{
    return {Finding::Problem, row, names, text};
}

// Any action other than Apply Look or Apply Preset is called a script in messages, including
// actions the factory may name otherwise.
QString fileKind(const QString &actionName)
{
    if (actionName == QLatin1String("Apply Look"))
        return QStringLiteral("look");
    if (actionName == QLatin1String("Apply Preset"))
        return QStringLiteral("preset");
    return QStringLiteral("script");
}

// The mapping rows of one preset against the factory data of its family and version.
void checkMapping(const QString &name, const QString &stored, const FactoryLookup &factory, QList<Finding> *out)
{
    // Strips the prefix by its length, so "KEY_MAPPING_65793" gives "65793"; run calls this only
    // after isMappingName has matched the whole name.
    const QString keyCode = name.mid(int(qstrlen(SemanticCheck::keyMappingPrefix)));
    // An unknown code is reported below, but the value is still checked so that both findings
    // appear.
    const QString event = factory.eventName(keyCode);
    const MappingValue value = MappingValue::fromStored(stored, factory.factory());
    QString action = value.actionName();
    // Falls back to raw numbers when the factory names nothing: unknown code 12 with unnamed
    // action 7 gives "key code 12, action 7".
    const QString names = QStringList {event.isEmpty() ? QStringLiteral("key code %1").arg(keyCode) : event,
        action.isEmpty() ? QStringLiteral("action %1").arg(value.actionId()) : action}
                              .join(QStringLiteral(", "));
    if (event.isEmpty())
        out->append(problem(
            name, names, QStringLiteral("key code %1 is not a key event of %2").arg(keyCode, factory.description())));

    switch (value.form()) {
    case MappingValue::Form::Empty:
        // With no action there is nothing to name but the event, which is itself empty when the
        // code is unknown.
        out->append(problem(name, event, QStringLiteral("the value names no action")));
        return;
    case MappingValue::Form::UnknownAction:
        out->append(problem(name, names,
            QStringLiteral("action id \"%1\" is not an action of %2").arg(value.actionId(), factory.description())));
        return;
    case MappingValue::Form::Action:
        // A bare action id is a problem only for actions that need a file name after it.
        if (MappingValue::takesFileName(action))
            out->append(problem(name, names, QStringLiteral("the %1 name is empty").arg(fileKind(action))));
        return;
    case MappingValue::Form::ActionText: {
        // Text after an action that takes none is reported, and the file-name check is then
        // skipped.
        if (!MappingValue::takesFileName(action)) {
            out->append(problem(name, names,
                QStringLiteral("%1 takes no text, but \"%2\" follows the action id")
                    .arg(action, value.additionalText())));
            return;
        }
        const QString why = SemanticCheck::fileNameProblem(action, value.additionalText());
        if (!why.isEmpty())
            out->append(problem(name, names, why));
        return;
    }
    case MappingValue::Form::Dialog: {
        // The dialog text is whatever follows the first colon; for "abc:Name" it is "Name", and
        // with no colon indexOf gives -1, so the whole value is used.
        const QString dialogText = stored.mid(int(stored.indexOf(QLatin1Char(':'))) + 1);
        // A dialog the factory finds as stored is fine and yields no finding.
        if (!factory.dialogOf(dialogText).isEmpty())
            return;
        // A name where the camera reads ids: the dialog exists, under an id.
        const QString id = factory.hasDialogIds() ? factory.storedDialog(dialogText) : QString();
        // A non-empty id means the name is known but this family reads ids, so the message names
        // the id to store instead of calling the dialog unknown.
        if (!id.isEmpty())
            out->append(problem(name, names,
                QStringLiteral("dialog \"%1\" is stored by name; %2 reads its id %3")
                    .arg(dialogText, factory.description(), id)));
        else
            out->append(problem(name, names,
                QStringLiteral("dialog \"%1\" is not a dialog of %2").arg(dialogText, factory.description())));
        return;
    }
    }
}

void checkGuides(const QHash<QString, QString> &values, QList<Finding> *out)
{
    // Walks the parameter list rather than the rows, so a guide row absent from the preset is
    // reported as missing.
    for (const GuideParameters::Parameter &parameter : GuideParameters::parameters()) {
        const auto it = values.constFind(parameter.name);
        if (it == values.constEnd()) {
            out->append(problem(parameter.name, QString(), QStringLiteral("the row is missing")));
            continue;
        }
        if (GuideParameters::isValidValue(parameter.name, *it))
            continue;
        // Builds the description of the accepted values only for a value that failed isValidValue.
        QString expected;
        if (parameter.encoding == GuideParameters::Encoding::Rectangle) {
            expected = QStringLiteral("four integers x:y:w:h");
        } else if (!parameter.choices.isEmpty()) {
            QStringList choices;
            for (const int choice : parameter.choices)
                choices.append(QString::number(choice));
            expected = QStringLiteral("one of %1").arg(choices.join(QStringLiteral(", ")));
        } else if (parameter.maximum == std::numeric_limits<int>::max()) {
            expected = QStringLiteral("an integer of at least %1").arg(parameter.minimum);
        } else {
            expected = QStringLiteral("an integer from %1 to %2").arg(parameter.minimum).arg(parameter.maximum);
        }
        out->append(problem(parameter.name, QString(), QStringLiteral("value \"%1\" is not %2").arg(*it, expected)));
    }
}

} // namespace

// Without names the parentheses are left out, as in "info: ROW: neither editor knows this row".
QString SemanticCheck::Finding::line() const
{
    QString text = severity == Problem ? QStringLiteral("problem: ") : QStringLiteral("info: ");
    text += row;
    if (!names.isEmpty())
        text += QStringLiteral(" (%1)").arg(names);
    return text + QStringLiteral(": ") + this->text;
}

// Keeps only a reference, so the catalogue must outlive this check.
SemanticCheck::SemanticCheck(const CameraCatalogue &cameras)
    : m_cameras(cameras)
{
}

// Accepts "0" or a code without leading zeros of at most 18 digits, so every accepted code fits a
// signed 64-bit integer; "KEY_MAPPING_065793" and "key_mapping_65793" do not match.
bool SemanticCheck::isMappingName(const QString &name)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("KEY_MAPPING_(0|[1-9][0-9]{0,17})")));
    return pattern.match(name).hasMatch();
}

// Keeps letters and digits only, upper-cased: "key_mapping_65793" becomes "KEYMAPPING65793". Exact
// names are excluded, so no name is both a mapping and a near miss.
bool SemanticCheck::looksLikeMappingName(const QString &name)
{
    QString letters;
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            letters += c.toUpper();
    return letters.startsWith(QLatin1String("KEYMAPPING")) && !isMappingName(name);
}

// The checks run in this order, so a name of spaces only is reported as empty rather than as
// starting with a space.
QString SemanticCheck::fileNameProblem(const QString &actionName, const QString &fileName)
{
    const QString kind = fileKind(actionName);
    if (fileName.trimmed().isEmpty())
        return QStringLiteral("the %1 name is empty").arg(kind);
    const QChar unusable = MappingValue::unusableFileNameCharacter(fileName);
    if (!unusable.isNull())
        return QStringLiteral("the %1 name \"%2\" holds %3, which a file name on the camera cannot hold")
            .arg(kind, fileName,
                unusable.unicode() < 0x20 || unusable.unicode() > 0x7e
                    ? QStringLiteral("U+%1").arg(unusable.unicode(), 4, 16, QLatin1Char('0')).toUpper()
                    : QStringLiteral("\"%1\"").arg(unusable));
    if (fileName.trimmed() != fileName)
        return QStringLiteral("the %1 name \"%2\" begins or ends with a space").arg(kind, fileName);
    return QString();
}

bool SemanticCheck::hasProblems(const QList<Finding> &findings)
{
    for (const Finding &finding : findings)
        if (finding.severity == Finding::Problem)
            return true;
    return false;
}

// A meta table alone, the focus row or any name with the prefix, even an inexact one, marks key
// mappings; known guide names mark guides. Rows of neither kind leave the result at 0.
int SemanticCheck::kindsOf(const PresetRows &rows)
{
    int kinds = rows.hasMetaTable ? KeyMappings : 0;
    for (const auto &[name, value] : rows.parameters) {
        if (name == QLatin1String(focusRowName) || name.startsWith(QLatin1String(keyMappingPrefix)))
            kinds |= KeyMappings;
        else if (GuideParameters::parameter(name))
            kinds |= Guides;
    }
    return kinds;
}

// A recorded family text must match exactly. Without one, the version must belong to one family
// only: with the catalogue from addSupportedCameras, version 10 gives Tano/Brisola, but version 16
// belongs to both families and gives TARVIK_CAMERA_INVALID.
tarvik_camera_t SemanticCheck::familyOf(const PresetRows &rows, const CameraCatalogue &cameras)
{
    if (rows.hasMetaTable)
        return cameras.tarvikCameraType(rows.familyText.toUtf8().constData());
    const QList<tarvik_camera_t> families = cameras.camerasWithPresetVersion(rows.version);
    return families.size() == 1 ? families.first() : TARVIK_CAMERA_INVALID;
}

QList<SemanticCheck::Finding> SemanticCheck::run(const PresetRows &rows, int kinds, tarvik_camera_t family) const
{
    // When the rows show neither kind, kinds stays 0, and only the per-row checks below still run.
    if (kinds == 0)
        kinds = kindsOf(rows);
    QList<Finding> out;

    std::unique_ptr<FactoryLookup> factory;
    if (kinds & KeyMappings) {
        // A family passed by the caller wins over the one the preset records; the rows are asked
        // only when none was passed.
        if (family == TARVIK_CAMERA_INVALID)
            family = familyOf(rows, m_cameras);
        if (family == TARVIK_CAMERA_INVALID) {
            out.append(rows.hasMetaTable
                    ? problem(QStringLiteral("vek_tarvik"), QString(),
                        QStringLiteral("\"%1\" is not a camera family").arg(rows.familyText))
                    : problem(QStringLiteral("vek_tarvik"), QString(),
                        QStringLiteral("the preset does not record its camera family, and version %1 belongs to "
                                       "more than one or none (name the family)")
                            .arg(rows.version)));
        } else if (!m_cameras.presetVersionIsValid(family, rows.version)) {
            // A version the family does not list leaves factory null, so the mapping rows below go
            // unchecked after this single finding.
            out.append(problem(QStringLiteral("info"), QString(),
                QStringLiteral("version %1 is not a preset version of %2")
                    .arg(rows.version)
                    .arg(m_cameras.camera(family)->displayName())));
        } else {
            // The lent database may be null; then the lookup works without lent data. An empty
            // factory() is dropped, so mapping rows are again skipped instead of all being
            // reported as unknown.
            factory = std::make_unique<FactoryLookup>(
                m_cameras, family, rows.version, m_openFactory ? m_openFactory(family, rows.version) : nullptr);
            if (!factory->factory())
                factory.reset();
        }
    }

    // With duplicate names the hash keeps the last value for checkGuides, while the per-row checks
    // below run once for each duplicate.
    QHash<QString, QString> values;
    for (const auto &[name, value] : rows.parameters) {
        values.insert(name, value);
        if (name == QLatin1String(focusRowName)) {
            // The focus row takes this branch even when key mappings are not checked, so it is
            // then neither checked nor reported as unknown.
            if ((kinds & KeyMappings) && value != QLatin1String("0") && value != QLatin1String("1"))
                out.append(problem(name, QStringLiteral("Focus Control"),
                    QStringLiteral("value \"%1\" is neither 1 (wheel on) nor 0 (wheel off)").arg(value)));
        } else if (isMappingName(name)) {
            if (factory)
                checkMapping(name, value, *factory, &out);
        } else if (looksLikeMappingName(name)) {
            out.append(problem(name, QString(),
                QStringLiteral("the name reads as a key mapping's, but the camera reads only %1 followed by "
                               "a key code")
                    .arg(QLatin1String(keyMappingPrefix))));
        } else if (!GuideParameters::parameter(name)) {
            // Only Information, so an unknown row alone never makes hasProblems true.
            out.append({Finding::Information, name, QString(), QStringLiteral("neither editor knows this row")});
        }
    }
    // The guide findings follow all the per-row findings, in GuideParameters order.
    if (kinds & Guides)
        checkGuides(values, &out);
    return out;
}
