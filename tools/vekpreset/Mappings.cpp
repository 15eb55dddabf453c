/*
 * Lists a preset's key mappings as named rows. run resolves an optional family name against the
 * supported cameras, opens the preset read-only, checks its integrity and reads the mapping
 * parameters. It then builds a FactoryNames on the same connection to name each mapping.
 * readMappings collects and orders the rows, rowOf turns each one into module, key event, action
 * and file or dialog, and formatted lays them out as CSV or as an aligned table that run writes to
 * stdout. FactoryNames keeps the connection pointer and a reference to the camera catalogue, so
 * both must outlive it, as they do inside run.
 */
#include "tools/vekpreset/Mappings.h"

#include "tools/vekpreset/FactoryNames.h"
#include "tools/vekpreset/PresetFile.h"

#include "common/storage/Database.h"
#include "tarvik/app/CameraCatalogue.h"
#include "tarvik/app/KeyMappingModel.h"
#include "tarvik/app/MappingValue.h"

#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

namespace {

// One KEY_MAPPING_ parameter row or the focus parameter, with the number parsed from its name when
// there is one.
struct Mapping {
    qlonglong code = -1; // -1: the focus wheel or a name without a number
    QString name;
    QString value;
};

// Prints the message on stderr with the tool's prefix and hands back code, so a caller can return
// fail(...) as its exit code.
int fail(int code, const QString &message)
{
    std::fprintf(stderr, "vekpreset: %s\n", message.toLocal8Bit().constData());
    return code;
}

bool readMappings(sqlite3 *db, QList<Mapping> *mappings, QString *error)
{
    // LIKE treats an underscore as a one-character wildcard, so the ESCAPE clause makes the
    // underscores in KEY_MAPPING_ literal; the focus parameter is matched exactly through the
    // bound value.
    QList<QStringList> rows;
    if (!queryRows(db,
            QStringLiteral("SELECT name, value FROM parameters WHERE name LIKE 'KEY\\_MAPPING\\_%' ESCAPE '\\' "
                           "OR name = ?"),
            {QLatin1String(KeyMappingModel::focusParameter)}, &rows, error))
        return false;
    for (const QStringList &row : std::as_const(rows)) {
        Mapping mapping;
        mapping.name = row.value(0);
        mapping.value = row.value(1);
        // A name gets a code only when it starts with the key-mapping prefix and the rest parses
        // whole as a number; every other name keeps -1.
        bool isNumber = false;
        const qlonglong code = mapping.name.mid(int(qstrlen(KeyMappingModel::keyMappingPrefix))).toLongLong(&isNumber);
        if (isNumber && mapping.name.startsWith(QLatin1String(KeyMappingModel::keyMappingPrefix)))
            mapping.code = code;
        mappings->append(mapping);
    }
    // By module and key as the codes pack them; the focus wheel and odd names last.
    std::stable_sort(mappings->begin(), mappings->end(), [](const Mapping &a, const Mapping &b) {
        // Rows with a code come before rows without one; codes sort numerically and the rest sort
        // by name, with stable_sort keeping equal names in query order. Example: codes 65541, -1
        // and 3 come out as 3, 65541, then the -1 row.
        if ((a.code < 0) != (b.code < 0))
            return a.code >= 0;
        return a.code >= 0 ? a.code < b.code : a.name < b.name;
    });
    return true;
}

// Module, key event, action, file or dialog.
QStringList rowOf(const Mapping &mapping, FactoryNames &names)
{
    QString module;
    QString event;
    // The focus parameter always shows as module GR, whatever event name the factory gives it.
    if (mapping.name == QLatin1String(KeyMappingModel::focusParameter)) {
        module = QStringLiteral("GR");
        event = names.event(mapping.name);
    } else {
        const QString name = names.event(mapping.name);
        // Unknown to the factory but numbered: the bits above the low 16 give the module, so code
        // 131077 shows as module 2, key code 131077.
        if (name.isEmpty() && mapping.code >= 0) {
            module = QStringLiteral("module %1").arg(mapping.code >> 16);
            event = QStringLiteral("key code %1").arg(mapping.code);
        } else if (name.isEmpty()) {
            // Neither named nor numbered: the raw parameter name stands in as the event, with no
            // module.
            event = mapping.name;
        } else {
            std::tie(module, event) = FactoryNames::splitEvent(name);
        }
    }

    // A stored value of 65535, and every row without a code, skip MappingValue parsing; the
    // factory's name for the value is shown when it has one, otherwise the stored text as it
    // stands.
    if (mapping.value == QLatin1String("65535") || mapping.code < 0) {
        const QString action = names.value(mapping.name, mapping.value);
        return {module, event, action.isEmpty() ? mapping.value : action, QString()};
    }
    // names.factory() is not null here, because run returns before building any row when it is.
    const MappingValue value = MappingValue::fromStored(mapping.value, names.factory());
    switch (value.form()) {
    case MappingValue::Form::Empty:
        return {module, event, QString(), QString()};
    case MappingValue::Form::Action:
        return {module, event, value.actionName(), QString()};
    case MappingValue::Form::ActionText:
        return {module, event, value.actionName(), value.additionalText()};
    case MappingValue::Form::Dialog:
        return {module, event, value.actionName(), value.dialogName()};
    case MappingValue::Form::UnknownAction:
        break;
    }
    // Only the UnknownAction form falls through to here: its numeric id is shown together with any
    // additional text.
    return {module, event, QStringLiteral("unknown action %1").arg(value.actionId()), value.additionalText()};
}

// Quoted where a spreadsheet would otherwise split or misread the field.
QString csvField(const QString &field)
{
    // A field passes unchanged unless it holds a comma, a quote or a line break, or has blanks at
    // either end; otherwise it is wrapped in quotes with inner quotes doubled, so say "hi" becomes
    // "say ""hi""".
    if (!field.contains(QLatin1Char(',')) && !field.contains(QLatin1Char('"')) && !field.contains(QLatin1Char('\n'))
        && !field.contains(QLatin1Char('\r')) && field.trimmed() == field)
        return field;
    return QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// A table keeps one line per mapping: characters that would break the line or
// change how the rest of it reads are shown as escapes.
QString tableField(const QString &field)
{
    QString out;
    for (const QChar c : field) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString formatted(const QList<QStringList> &rows, bool csv)
{
    QString out;
    if (csv) {
        // Lines end in CR LF, as spreadsheets exchange them.
        for (const QStringList &row : rows) {
            QStringList fields;
            for (const QString &field : row)
                fields.append(csvField(field));
            out += fields.join(QLatin1Char(',')) + QLatin1String("\r\n");
        }
        return out;
    }
    QList<QStringList> shown;
    // Column widths are sized from the header row's field count; every row from rowOf has the same
    // four fields, and rows is never empty because run puts the header first.
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const QStringList &row : rows) {
        QStringList fields;
        for (int c = 0; c < row.size(); ++c) {
            fields.append(tableField(row.at(c)));
            // Widths are measured on the escaped text, which is the form actually printed.
            widths[c] = std::max(widths[c], fields.last().size());
        }
        shown.append(fields);
    }
    for (const QStringList &row : std::as_const(shown)) {
        QString line;
        for (int c = 0; c < row.size(); ++c)
            line += c + 1 < row.size() ? row.at(c).leftJustified(widths[c] + 2) : row.at(c);
        // An empty last column leaves the previous column's padding at the end of the line, and
        // this loop strips it.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out += line + QLatin1Char('\n');
    }
    return out;
}

} // namespace

namespace Mappings {

int run(const QString &path, bool csv, const QString &family)
{
    CameraCatalogue cameras;
    cameras.addSupportedCameras();
    tarvik_camera_t familyType = TARVIK_CAMERA_INVALID;
    // A null family means none was given. The match ignores case and compares against the
    // directory or display name; the last matching camera wins. Every directory name is collected
    // for the error message.
    if (!family.isNull()) {
        QStringList known;
        for (const auto &[type, camera] : cameras.cameras()) {
            known.append(camera->directoryName());
            if (family.compare(camera->directoryName(), Qt::CaseInsensitive) == 0
                || family.compare(camera->displayName(), Qt::CaseInsensitive) == 0)
                familyType = type;
        }
        if (familyType == TARVIK_CAMERA_INVALID)
            return fail(2,
                QStringLiteral("unknown camera family %1 (known: %2)").arg(family, known.join(QStringLiteral(", "))));
    }

    QString error;
    PresetFile preset;
    // Opened read-only, so listing never changes the file.
    if (!preset.open(path, true, &error))
        return fail(2, error);
    QStringList report;
    // A damaged file is refused before anything is read; the check's own lines are preferred in
    // the message over the SQLite error.
    if (!integrityOk(preset.handle(), &report, &error))
        return fail(2,
            QStringLiteral("%1 is damaged: %2")
                .arg(path, report.isEmpty() ? error : report.join(QStringLiteral("; "))));
    QList<Mapping> mappings;
    if (!readMappings(preset.handle(), &mappings, &error))
        return fail(2, QStringLiteral("%1 holds no key mappings: %2").arg(path, error));
    // FactoryNames reads through the preset's connection; being declared after preset, it is
    // destroyed before the connection closes.
    FactoryNames names(preset.handle(), cameras, familyType);
    // Exit code 1: the preset is readable, but its mappings cannot be named without factory data.
    if (!names.factory())
        return fail(1,
            QStringLiteral("%1: no factory data for preset version %2 of %3")
                .arg(path)
                .arg(names.presetVersion())
                .arg(family.isNull() ? QStringLiteral("its camera family (name one with --family)") : family));

    QList<QStringList> rows = {{QStringLiteral("Module"), QStringLiteral("Key event"), QStringLiteral("Action"),
        QStringLiteral("File or dialog")}};
    for (const Mapping &mapping : std::as_const(mappings))
        rows.append(rowOf(mapping, names));
    // The whole text is built before writing, so a short write or a failed flush becomes exit code
    // 1 instead of a silently cut listing.
    const QByteArray text = formatted(rows, csv).toUtf8();
    if (std::fwrite(text.constData(), 1, size_t(text.size()), stdout) != size_t(text.size())
        || std::fflush(stdout) != 0)
        return fail(1, QStringLiteral("cannot write the mappings"));
    return 0;
}

} // namespace Mappings
