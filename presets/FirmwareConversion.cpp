/*
 * Converts a preset to another firmware: it reads the input's parameter rows, judges which rows
 * the target can take, and writes those into a fresh database built from the target firmware's
 * Default template. Key-mapping rows are checked one by one against source and target factory data
 * through FactoryLookup in carryMapping. For guide presets, only known guide rows with valid
 * values are kept, and guide rows the input lacks keep the template's values. convert collects
 * (name, value) pairs in written, then reads and version-checks the template, and writes through
 * OutputFile's temporary file, committed only after an integrity check. Each row left out is
 * reported with its reason in Result.notCarried.
 */
#include "presets/FirmwareConversion.h"

#include "presets/FactoryLookup.h"
#include "presets/PresetRows.h"
#include "presets/SemanticCheck.h"

#include "common/app/QtUtil.h"
#include "common/document/PresetValue.h"
#include "common/storage/Database.h"
#include "common/storage/OutputFile.h"
#include "ovelin/guide/GuideParameters.h"
#include "tarvik/app/CameraCatalogue.h"
#include "tarvik/app/MappingValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

// Outside any namespace, as the resource system requires.
static void initFirmwareTemplates()
{
    // Registers the embedded template resources; guideFirmwares and convert both call this before
    // using the resource paths.
    Q_INIT_RESOURCE(firmware_templates);
}

namespace {

using Result = FirmwareConversion::Result;

// Templates of this version or later are written as encrypted databases.
constexpr int firstEncryptedVersion = 9;

const QString tarvikTemplates = QStringLiteral(":/firmware-templates/tarvik");
const QString ovelinTemplates = QStringLiteral(":/firmware-templates/ovelin");

struct Row {
    QString name;
    QString value;
};

// Formats one notCarried entry: ("A", "B, C", "why") gives "A (B, C): why", and empty names drop
// the parentheses, giving "A: why".
QString notCarried(const QString &row, const QString &names, const QString &why)
{
    return names.isEmpty() ? QStringLiteral("%1: %2").arg(row, why)
                           : QStringLiteral("%1 (%2): %3").arg(row, names, why);
}

// Loads a template's SQL text and finds its version by running the SQL in a throwaway in-memory
// database and reading info.version. The SQL text itself is kept for the real write later.
bool readTemplate(const QString &path, QString *sql, int *version, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("there is no Default template at %1").arg(path);
        return false;
    }
    *sql = QString::fromUtf8(file.readAll());
    Database memory(QStringLiteral(":memory:"), false, Database::OpenMode::ReadWriteCreate);
    if (!memory.executeQueries(*sql) || !memory.executeQuery(QStringLiteral("SELECT version FROM info"))
        || memory.rowCount() == 0) {
        *error = QStringLiteral("the Default template %1 records no version").arg(path);
        return false;
    }
    *version = memory.itemAt(0, 0).toInt();
    return true;
}

// One key mapping of the input, judged against the target's factory data: the
// value to store there, or empty with *why set.
QString carryMapping(
    const Row &row, const FactoryLookup &source, const FactoryLookup &target, QString *names, QString *why)
{
    // The key code is whatever follows the mapping prefix in the row name.
    const QString keyCode = row.name.mid(int(qstrlen(SemanticCheck::keyMappingPrefix)));
    const QString event = source.eventName(keyCode);
    // The value is parsed against the source data, because its action id belongs to the input's
    // firmware. The names built next fall back to "key code N" and "action N", so a report always
    // names something.
    const MappingValue value = MappingValue::fromStored(row.value, source.factory());
    *names = QStringList {event.isEmpty() ? QStringLiteral("key code %1").arg(keyCode) : event,
        value.actionName().isEmpty() ? QStringLiteral("action %1").arg(value.actionId()) : value.actionName()}
                 .join(QStringLiteral(", "));
    // The target must know the same key code; otherwise the mapping is dropped whatever its
    // action.
    if (target.eventName(keyCode).isEmpty()) {
        *why = QStringLiteral("%1 has no key event %2").arg(target.description(), keyCode);
        return QString();
    }
    // Empty values and actions unknown to the source are rejected here; every other form goes on
    // to the target checks.
    switch (value.form()) {
    case MappingValue::Form::Empty:
        *why = QStringLiteral("the value names no action");
        return QString();
    case MappingValue::Form::UnknownAction:
        *why = QStringLiteral("action id \"%1\" is not an action of %2").arg(value.actionId(), source.description());
        return QString();
    default:
        break;
    }
    // An action is carried by id only when the target gives that id the same name; an id that
    // means another action in the target is rejected.
    if (target.actionName(value.actionId()) != value.actionName()) {
        *why = QStringLiteral("%1 has no action \"%2\"").arg(target.description(), value.actionName());
        return QString();
    }
    if (value.form() == MappingValue::Form::Dialog) {
        // The dialog part is the text after the first colon. It is turned into a name through the
        // source data, then into the target's stored form, either an id or the name.
        const QString dialogText = row.value.mid(int(row.value.indexOf(QLatin1Char(':'))) + 1);
        const QString dialog = source.dialogOf(dialogText);
        if (dialog.isEmpty()) {
            *why = QStringLiteral("dialog \"%1\" is not a dialog of %2").arg(dialogText, source.description());
            return QString();
        }
        *names += QStringLiteral(": ") + dialog;
        const QString stored = target.storedDialog(dialog);
        if (stored.isEmpty()) {
            *why = QStringLiteral("%1 has no dialog \"%2\"").arg(target.description(), dialog);
            return QString();
        }
        // The action id is kept, and the dialog part is replaced by the target's stored form.
        return QStringLiteral("%1:%2").arg(value.actionId(), stored);
    }
    // Additional text is allowed only for actions that take a file name.
    if (value.form() == MappingValue::Form::ActionText && !MappingValue::takesFileName(value.actionName())) {
        *why = QStringLiteral("%1 takes no text").arg(value.actionName());
        return QString();
    }
    // File-name actions also have their text checked, and an empty problem text lets the row
    // through.
    if (MappingValue::takesFileName(value.actionName())) {
        *why = SemanticCheck::fileNameProblem(value.actionName(), value.additionalText());
        if (!why->isEmpty())
            return QString();
    }
    // A row that passes every check is carried with its original value.
    return row.value;
}

} // namespace

FirmwareConversion::FirmwareConversion(const CameraCatalogue &cameras)
    : m_cameras(cameras)
{
}

QStringList FirmwareConversion::guideFirmwares()
{
    initFirmwareTemplates();
    return QDir(ovelinTemplates).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

FirmwareConversion::Result FirmwareConversion::convert(const Request &request) const
{
    initFirmwareTemplates();
    Result result;
    // fail sets the error and returns a copy of result, keeping anything already gathered, such as
    // notCarried.
    auto fail = [&result](const QString &error) {
        result.error = error;
        return result;
    };

    // On failure, result.error is left as this helper sets it.
    if (!OutputFile::isRegularFile(request.input, false, &result.error))
        return result;
    // The same-file comparison runs only when the output exists, since a file that does not exist
    // yet cannot be the input.
    if (QFileInfo::exists(request.output) && QtUtil::isSameFile(request.input, request.output))
        return fail(QStringLiteral("the input and the output are the same file"));
    PresetRows rows;
    {
        // The input is opened read-only inside its own block, so it is closed before anything is
        // written.
        Database input(request.input, true, Database::OpenMode::ReadOnly);
        if (!input.isOpen())
            return fail(QStringLiteral("%1 cannot be read as a preset").arg(request.input));
        QString error;
        if (!PresetRows::read(input.handle(), &rows, &error))
            return fail(QStringLiteral("%1 has no parameters to carry: %2").arg(request.input, error));
    }

    // Kinds given by the caller win; otherwise they are told from the rows. When both kinds are
    // present, the key-mapping branch is the one taken.
    const int kinds = request.kinds != 0 ? request.kinds : SemanticCheck::kindsOf(rows);
    QList<QPair<QString, QVariant>> written;
    QString templatePath;
    int expectedVersion = 0;
    if (kinds & SemanticCheck::KeyMappings) {
        // A family given in the request overrides whatever the rows record.
        const tarvik_camera_t family
            = request.family != TARVIK_CAMERA_INVALID ? request.family : SemanticCheck::familyOf(rows, m_cameras);
        const Camera *camera = m_cameras.camera(family);
        if (!camera)
            return fail(QStringLiteral("%1 does not record its camera family (name it)").arg(request.input));
        QStringList firmwares;
        // Every firmware name is collected for the error message, and the version whose name
        // matches the request is picked; 0 means no match.
        for (unsigned i = 0; i < camera->supportedVersionCount(); ++i) {
            firmwares.append(camera->version(i).second);
            if (camera->version(i).second == request.firmware)
                expectedVersion = camera->version(i).first;
        }
        if (expectedVersion == 0)
            return fail(QStringLiteral("%1 has no firmware %2 (it has %3)")
                            .arg(camera->displayName(), request.firmware, firmwares.join(QStringLiteral(", "))));
        // Source data is for the input's own preset version, and target data for the version of
        // the chosen firmware.
        const FactoryLookup source(m_cameras, family, rows.version);
        if (!source.factory())
            return fail(QStringLiteral("%1 is of version %2, which is not a preset version of %3")
                            .arg(request.input)
                            .arg(rows.version)
                            .arg(camera->displayName()));
        const FactoryLookup target(m_cameras, family, expectedVersion);
        if (!target.factory())
            return fail(QStringLiteral("there is no factory data for %1").arg(target.description()));
        // Key-mapping templates are kept per camera directory and firmware.
        templatePath
            = QStringLiteral("%1/%2/%3/Default.sql").arg(tarvikTemplates, camera->directoryName(), request.firmware);
        result.target = QStringLiteral("%1 %2").arg(camera->displayName(), request.firmware);

        // Each input row ends up either in written or in notCarried, never in both.
        for (const auto &[name, value] : rows.parameters) {
            QString names, why;
            // The focus row is carried as it stands, without any checks.
            if (name == QLatin1String(SemanticCheck::focusRowName)) {
                written.append({name, PresetValue::bound(value)});
                continue;
            }
            // Only real mappings fill names, so every other row is reported without parentheses.
            if (SemanticCheck::isMappingName(name)) {
                const QString carried = carryMapping({name, value}, source, target, &names, &why);
                if (!carried.isEmpty()) {
                    written.append({name, PresetValue::bound(carried)});
                    continue;
                }
            } else if (SemanticCheck::looksLikeMappingName(name)) {
                why = QStringLiteral("not the exact name of a key mapping");
            } else if (GuideParameters::parameter(name)) {
                why = QStringLiteral("a guide row, which a key-mapping preset does not carry");
            } else {
                why = QStringLiteral("neither editor knows this row");
            }
            result.notCarried.append(notCarried(name, names, why));
        }
    } else if (kinds & SemanticCheck::Guides) {
        // Guide presets have their own firmware list, taken from the template directories.
        const QStringList firmwares = guideFirmwares();
        if (!firmwares.contains(request.firmware))
            return fail(QStringLiteral("guide presets have no firmware %1 (they have %2)")
                            .arg(request.firmware, firmwares.join(QStringLiteral(", "))));
        templatePath = QStringLiteral("%1/%2/Default.sql").arg(ovelinTemplates, request.firmware);
        result.target = QStringLiteral("guides %1").arg(request.firmware);
        // Values are gathered by name first, so they can be walked in GuideParameters' order
        // below; a repeated name keeps its last value.
        QHash<QString, QString> values;
        for (const auto &[name, value] : rows.parameters) {
            if (GuideParameters::parameter(name))
                values.insert(name, value);
            else if (name == QLatin1String(SemanticCheck::focusRowName)
                || name.startsWith(QLatin1String(SemanticCheck::keyMappingPrefix)))
                result.notCarried.append(
                    notCarried(name, QString(), QStringLiteral("a key mapping, which a guide preset does not carry")));
            else
                result.notCarried.append(notCarried(name, QString(), QStringLiteral("neither editor knows this row")));
        }
        // Every known guide parameter lands in exactly one list: fromTemplate when the input lacks
        // it, notCarried when its value is invalid, and written otherwise.
        for (const GuideParameters::Parameter &parameter : GuideParameters::parameters()) {
            const auto it = values.constFind(parameter.name);
            if (it == values.constEnd()) {
                result.fromTemplate.append(parameter.name);
            } else if (!GuideParameters::isValidValue(parameter.name, *it)) {
                result.notCarried.append(notCarried(parameter.name, QString(),
                    QStringLiteral("value \"%1\" is out of its range; the template's value is kept").arg(*it)));
            } else {
                // The rectangle is text even where it could read as a number.
                written.append({parameter.name,
                    parameter.encoding == GuideParameters::Encoding::Rectangle ? QVariant(*it)
                                                                               : PresetValue::bound(*it)});
            }
        }
    } else {
        // An input holding neither kind fails before any template is read.
        return fail(QStringLiteral("%1 holds neither key mappings nor guide rows").arg(request.input));
    }

    QString sql;
    // The template is read only after the rows are judged; a missing template fails before any
    // output is prepared.
    if (!readTemplate(templatePath, &sql, &result.version, &result.error))
        return result;
    // Only key-mapping conversions know which version to expect, so guide templates are taken at
    // whatever version they record.
    if (expectedVersion != 0 && result.version != expectedVersion)
        return fail(QStringLiteral("the Default template of %1 is of version %2 instead of %3")
                        .arg(result.target)
                        .arg(result.version)
                        .arg(expectedVersion));
    // Encryption follows the template's version: version 8 is written plain and version 9
    // encrypted.
    result.encrypted = result.version >= firstEncryptedVersion;

    // The output is built at a temporary path and takes the output's place only on commit; force
    // permits replacing an existing file.
    OutputFile output(request.output, request.force);
    output.keep(request.input);
    if (!output.prepare(&result.error))
        return result;
    {
        Database db(output.temporaryPath(), result.encrypted, Database::OpenMode::ReadWriteCreate);
        // The template's SQL builds the new file first, and the carried rows then go in within a
        // single transaction.
        bool writtenOk = db.isOpen() && db.executeQueries(sql) && db.executeQuery(QStringLiteral("BEGIN"));
        // The loop stops at the first failed insert. INSERT OR REPLACE overwrites any template row
        // with the same name.
        for (const auto &[name, value] : written) {
            if (!writtenOk)
                break;
            writtenOk = db.executeQuery(
                QStringLiteral("INSERT OR REPLACE INTO parameters(name, value) VALUES(?, ?)"), {name, value});
        }
        writtenOk = writtenOk && db.executeQuery(QStringLiteral("COMMIT"));
        // The write counts as good only if integrity_check returns a single row reading "ok".
        writtenOk = writtenOk && db.executeQuery(QStringLiteral("SELECT * FROM pragma_integrity_check"))
            && db.rowCount() == 1 && db.itemAt(0, 0) == QLatin1String("ok");
        // A failed write discards the temporary file, so no partial output is left behind.
        if (!writtenOk) {
            output.discard();
            return fail(QStringLiteral("cannot write %1").arg(output.temporaryPath()));
        }
    }
    if (!output.commit(&result.error))
        return result;
    // carried counts every written row, including the focus row and, for guides, every valid guide
    // row.
    result.carried = int(written.size());
    result.ok = true;
    return result;
}
