#include "Diff.h"

#include "PresetFile.h"

#include "app/CameraCatalogue.h"
#include "app/QtUtil.h"
#include "storage/Database.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

using Row = QStringList; // SQL literals, as quote() writes them

struct Table {
    QStringList columns;
    QString keyColumn; // a column whose values identify the rows; empty when none does
    QList<Row> rows;
};

using Snapshot = QMap<QString, Table>;

const char keyMappingPrefix[] = "KEY_MAPPING_";
const char focusRowName[] = "GR_FOCUS_ENABLED";

QString identifier(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Runs a statement with text parameters and collects every row's columns as text.
bool query(sqlite3 *db, const QString &sql, const QStringList &parameters, QList<QStringList> *rows, QString *error)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        *error = sqliteError(db);
        return false;
    }
    for (int i = 0; i < parameters.size(); ++i)
        sqlite3_bind_text(statement, i + 1, parameters.at(i).toUtf8().constData(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
            row.append(text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, c)) : QString());
        }
        rows->append(row);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        *error = sqliteError(db);
        return false;
    }
    return true;
}

// The single column of the primary key or of a unique index, present in every row.
QString keyColumnOf(sqlite3 *db, const QString &table, QString *error)
{
    QList<QStringList> columns;
    if (!query(db, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0"), {table}, &columns, error))
        return QString();
    if (columns.size() == 1)
        return columns.first().value(0);
    QList<QStringList> indexes;
    if (!query(db, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1 ORDER BY seq DESC"),
            {table}, &indexes, error))
        return QString();
    for (const QStringList &index : std::as_const(indexes)) {
        QList<QStringList> indexed;
        if (!query(db, QStringLiteral("SELECT name FROM pragma_index_info(?)"), {index.value(0)}, &indexed, error))
            return QString();
        if (indexed.size() == 1 && !indexed.first().value(0).isEmpty())
            return indexed.first().value(0);
    }
    return QString();
}

bool readSnapshot(sqlite3 *db, Snapshot *snapshot, QString *error)
{
    QList<QStringList> names;
    if (!query(db,
            QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                           "ESCAPE '\\' ORDER BY name"),
            {}, &names, error))
        return false;
    for (const QStringList &name : std::as_const(names)) {
        Table table;
        const QString tableName = name.value(0);
        QList<QStringList> columns;
        if (!query(db, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tableName}, &columns,
                error))
            return false;
        QStringList selected;
        for (const QStringList &column : std::as_const(columns)) {
            table.columns.append(column.value(0));
            selected.append(QStringLiteral("quote(%1)").arg(identifier(column.value(0))));
        }
        table.keyColumn = keyColumnOf(db, tableName, error);
        if (!error->isEmpty())
            return false;
        if (!selected.isEmpty()
            && !query(db,
                QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QStringLiteral(", ")), identifier(tableName)),
                {}, &table.rows, error))
            return false;
        snapshot->insert(tableName, table);
    }
    return true;
}

// A literal on one line: control characters leave the quotes as char() calls.
QString oneLine(const QString &literal)
{
    QString out;
    for (const QChar c : literal) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("'||char(%1)||'").arg(c.unicode());
        else
            out += c;
    }
    return out;
}

QString unquoted(const QString &literal)
{
    if (literal.size() >= 2 && literal.startsWith(QLatin1Char('\'')) && literal.endsWith(QLatin1Char('\'')))
        return literal.mid(1, literal.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    return literal;
}

// A plain name reads better bare; anything else stays a literal, so no name can
// pass for part of the line.
QString keyText(const QString &literal)
{
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("'[A-Za-z0-9_.-]+'")));
    return plain.match(literal).hasMatch() ? unquoted(literal) : oneLine(literal);
}

QString rowText(const Row &row)
{
    QStringList values;
    for (const QString &value : row)
        values.append(oneLine(value));
    return QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The factory data of one preset's camera family and version, loaded when first needed.
class Names {
public:
    Names(sqlite3 *db, const CameraCatalogue &cameras)
        : m_db(db)
        , m_cameras(cameras)
    {
    }

    QString event(const QString &rowName)
    {
        if (rowName == QLatin1String(focusRowName))
            return QStringLiteral("Focus Control");
        if (!rowName.startsWith(QLatin1String(keyMappingPrefix)) || !factory())
            return QString();
        return lookUp(QStringLiteral("SELECT key_event FROM key_events WHERE key_code = ?"),
            rowName.mid(int(qstrlen(keyMappingPrefix))));
    }

    QString value(const QString &rowName, const QString &value)
    {
        if (value == QLatin1String("65535"))
            return QStringLiteral("Key not mapped");
        if (rowName == QLatin1String(focusRowName)) {
            if (value == QLatin1String("1"))
                return QStringLiteral("Enable Focus Control Wheel");
            if (value == QLatin1String("0"))
                return QStringLiteral("Disable Focus Control Wheel");
            return QString();
        }
        if (!rowName.startsWith(QLatin1String(keyMappingPrefix)) || !factory())
            return QString();
        const int colon = value.indexOf(QLatin1Char(':'));
        const QString id = colon < 0 ? value : value.left(colon);
        const QString action = lookUp(QStringLiteral("SELECT key_action FROM key_actions WHERE id = ?"), id);
        if (action.isEmpty() || colon < 0)
            return action;
        const QString rest = value.mid(colon + 1);
        if (action == QLatin1String("Show Dialog")) {
            // By id; data set 5 stores the dialog's name instead.
            const QString dialog = lookUp(QStringLiteral("SELECT name FROM dialogs WHERE id = ?"), rest);
            return QStringLiteral("%1: %2").arg(action, dialog.isEmpty() ? rest : dialog);
        }
        return QStringLiteral("%1 %2").arg(action, rest);
    }

private:
    Database *factory()
    {
        if (m_tried)
            return m_factory.get();
        m_tried = true;
        QList<QStringList> rows;
        QString error;
        int version = 0;
        if (query(m_db, QStringLiteral("SELECT version FROM info"), {}, &rows, &error) && !rows.isEmpty())
            version = rows.first().value(0).toInt();
        tarvik_camera_t family = TARVIK_CAMERA_INVALID;
        rows.clear();
        if (query(m_db, QStringLiteral("SELECT camera_type FROM vek_tarvik"), {}, &rows, &error) && !rows.isEmpty()) {
            family = m_cameras.tarvikCameraType(rows.first().value(0).toUtf8().constData());
        } else {
            const QList<tarvik_camera_t> families = m_cameras.camerasWithPresetVersion(version);
            if (families.size() == 1)
                family = families.first();
        }
        if (family == TARVIK_CAMERA_INVALID || !m_cameras.presetVersionIsValid(family, version))
            return nullptr;
        m_factory.reset(
            m_cameras.createFactory(family, version, CameraCatalogue::FactorySource::CompiledScripts));
        if (!m_factory->isOpen())
            m_factory.reset();
        return m_factory.get();
    }

    QString lookUp(const QString &sql, const QString &code)
    {
        bool isNumber = false;
        const qlonglong number = code.toLongLong(&isNumber);
        if (!isNumber || !m_factory->executeQuery(sql, {number}) || m_factory->rowCount() == 0)
            return QString();
        return QtUtil::decodedStringFromString(m_factory->itemAt(0, 0));
    }

    sqlite3 *m_db;
    const CameraCatalogue &m_cameras;
    std::unique_ptr<Database> m_factory;
    bool m_tried = false;
};

class Printer {
public:
    Printer(Names &a, Names &b)
        : m_a(a)
        , m_b(b)
    {
    }

    int lines() const { return m_lines; }

    void line(const QString &text)
    {
        std::printf("%s\n", text.toUtf8().constData());
        ++m_lines;
    }

    // One keyed row; old or new is empty for an added or removed one.
    void keyedRow(const QString &table, const QString &key, const QString &oldValue, const QString &newValue,
        const QString &oldRaw, const QString &newRaw)
    {
        const QString mark = oldValue.isNull() ? QStringLiteral("+") : newValue.isNull() ? QStringLiteral("-")
                                                                                         : QStringLiteral("~");
        QString text = QStringLiteral("%1 %2 %3 = ").arg(mark, table, keyText(key));
        if (mark == QLatin1String("~"))
            text += QStringLiteral("%1 -> %2").arg(oldValue, newValue);
        else
            text += oldValue.isNull() ? newValue : oldValue;
        if (table == QLatin1String("parameters"))
            text += named(unquoted(key), oldRaw, newRaw, mark);
        line(text);
    }

private:
    QString named(const QString &rowName, const QString &oldRaw, const QString &newRaw, const QString &mark)
    {
        Names &newer = mark == QLatin1String("-") ? m_a : m_b;
        QString event = newer.event(rowName);
        if (event.isEmpty() && mark == QLatin1String("~"))
            event = m_a.event(rowName);
        const QString oldName = oldRaw.isNull() ? QString() : m_a.value(rowName, oldRaw);
        const QString newName = newRaw.isNull() ? QString() : m_b.value(rowName, newRaw);
        if (event.isEmpty() && oldName.isEmpty() && newName.isEmpty())
            return QString();
        if (event.isEmpty())
            event = rowName.startsWith(QLatin1String(keyMappingPrefix))
                ? rowName.mid(int(qstrlen(keyMappingPrefix)))
                : rowName;
        const auto shown = [](const QString &name, const QString &raw) { return name.isEmpty() ? raw : name; };
        QString values;
        if (mark == QLatin1String("~"))
            values = QStringLiteral("%1 -> %2").arg(shown(oldName, oldRaw), shown(newName, newRaw));
        else
            values = mark == QLatin1String("+") ? shown(newName, newRaw) : shown(oldName, oldRaw);
        return QStringLiteral("  # %1: %2").arg(oneLine(event), oneLine(values));
    }

    Names &m_a;
    Names &m_b;
    int m_lines = 0;
};

// The value of a two-column table is its other column; that is what gets named.
QString rawValue(const Table &table, const Row &row)
{
    if (table.columns.size() != 2)
        return QString();
    return unquoted(row.value(1 - int(table.columns.indexOf(table.keyColumn))));
}

QString valueText(const Table &table, const Row &row)
{
    Row rest;
    for (int c = 0; c < row.size(); ++c)
        if (table.columns.value(c) != table.keyColumn)
            rest.append(row.at(c));
    return rest.size() == 1 ? oneLine(rest.first()) : rowText(rest);
}

// Rows by their key value; false when a key repeats (NULLs may) and the table
// must be compared row by row.
bool keyed(const Table &table, QMap<QString, Row> *rows)
{
    const int column = int(table.columns.indexOf(table.keyColumn));
    if (column < 0)
        return false;
    for (const Row &row : table.rows) {
        if (rows->contains(row.value(column)))
            return false;
        rows->insert(row.value(column), row);
    }
    return true;
}

void compareTable(Printer &printer, const QString &name, const Table *a, const Table *b)
{
    if (!a || !b) {
        const Table &only = a ? *a : *b;
        const QString mark = a ? QStringLiteral("-") : QStringLiteral("+");
        printer.line(QStringLiteral("%1 table %2 (%3)").arg(mark, name, only.columns.join(QStringLiteral(", "))));
        QMap<QString, Row> rows;
        if (keyed(only, &rows)) {
            for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
                const QString value = valueText(only, it.value());
                const QString raw = rawValue(only, it.value());
                if (a)
                    printer.keyedRow(name, it.key(), value, QString(), raw, QString());
                else
                    printer.keyedRow(name, it.key(), QString(), value, QString(), raw);
            }
            return;
        }
        QStringList texts;
        for (const Row &row : only.rows)
            texts.append(rowText(row));
        texts.sort();
        for (const QString &text : std::as_const(texts))
            printer.line(QStringLiteral("%1 %2 %3").arg(mark, name, text));
        return;
    }

    if (a->columns != b->columns)
        printer.line(QStringLiteral("~ table %1 (%2) -> (%3)")
                         .arg(name, a->columns.join(QStringLiteral(", ")), b->columns.join(QStringLiteral(", "))));

    QMap<QString, Row> rowsA, rowsB;
    if (!a->keyColumn.isEmpty() && a->keyColumn == b->keyColumn && keyed(*a, &rowsA) && keyed(*b, &rowsB)) {
        QStringList keys = rowsA.keys() + rowsB.keys();
        keys.removeDuplicates();
        keys.sort();
        for (const QString &key : std::as_const(keys)) {
            const bool inA = rowsA.contains(key);
            const bool inB = rowsB.contains(key);
            const QString valueA = inA ? valueText(*a, rowsA.value(key)) : QString();
            const QString valueB = inB ? valueText(*b, rowsB.value(key)) : QString();
            if (inA && inB && valueA == valueB)
                continue;
            printer.keyedRow(name, key, valueA, valueB, inA ? rawValue(*a, rowsA.value(key)) : QString(),
                inB ? rawValue(*b, rowsB.value(key)) : QString());
        }
        return;
    }

    if (a->rows.size() == 1 && b->rows.size() == 1) {
        if (a->rows.first() != b->rows.first())
            printer.line(QStringLiteral("~ %1 %2 -> %3").arg(name, rowText(a->rows.first()), rowText(b->rows.first())));
        return;
    }
    // Without a key, rows only differ by being there: compare as multisets.
    QMap<QString, int> count;
    for (const Row &row : a->rows)
        --count[rowText(row)];
    for (const Row &row : b->rows)
        ++count[rowText(row)];
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        for (int n = 0; n < std::abs(it.value()); ++n)
            printer.line(QStringLiteral("%1 %2 %3").arg(it.value() < 0 ? QStringLiteral("-") : QStringLiteral("+"),
                name, it.key()));
}

int fail(const QString &message)
{
    std::fprintf(stderr, "vekpreset: %s\n", message.toLocal8Bit().constData());
    return 2;
}

} // namespace

namespace Diff {

int run(const QString &pathA, const QString &pathB)
{
    QString error;
    PresetFile a, b;
    if (!a.open(pathA, true, &error) || !b.open(pathB, true, &error))
        return fail(error);
    Snapshot snapshotA, snapshotB;
    if (!readSnapshot(a.handle(), &snapshotA, &error))
        return fail(QStringLiteral("%1: %2").arg(pathA, error));
    if (!readSnapshot(b.handle(), &snapshotB, &error))
        return fail(QStringLiteral("%1: %2").arg(pathB, error));

    CameraCatalogue cameras;
    cameras.addSupportedCameras();
    Names namesA(a.handle(), cameras);
    Names namesB(b.handle(), cameras);
    Printer printer(namesA, namesB);

    QStringList tables = snapshotA.keys() + snapshotB.keys();
    tables.removeDuplicates();
    tables.sort();
    for (const QString &table : std::as_const(tables))
        compareTable(printer, table, snapshotA.contains(table) ? &snapshotA[table] : nullptr,
            snapshotB.contains(table) ? &snapshotB[table] : nullptr);
    if (std::fflush(stdout) != 0)
        return fail(QStringLiteral("cannot write the differences"));
    return printer.lines() == 0 ? 0 : 1;
}

} // namespace Diff
