/*
 * Compares two presets table by table and prints one line per difference on standard output.
 * Diff::run refuses either file when it fails the integrity check, reads each database whole into
 * a Snapshot of tables, columns and typed cell values, then passes every table name of either
 * side, sorted, to compareTable. Tables with a single key column on both sides are matched row by
 * row through that key and printed by Printer with +, - or ~. Other rows are compared as multisets
 * of their exact identities. Printer counts its lines for the exit code and names parameter rows
 * through one FactoryNames per preset.
 */
#include "tools/vekpreset/Diff.h"

#include "tools/vekpreset/FactoryNames.h"
#include "tools/vekpreset/PresetFile.h"

#include "tarvik/app/CameraCatalogue.h"
#include "tarvik/app/KeyMappingModel.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>
#include <utility>

namespace {

// Three views of one cell. The type is part of the identity, so text 'A' ("text:41") and the blob
// X'41' ("blob:41") differ though their bytes match.
struct Value {
    QString identity; // type and bytes: equal exactly when the stored values are
    QString shown; // an SQL literal on one line
    QString text; // the value as text, for naming
};

using Row = QList<Value>;

// keyColumn decides whether compareTable can pair rows of the two sides one to one.
struct Table {
    QStringList columns;
    QString keyColumn; // a column whose values identify the rows; empty when none does
    QList<Row> rows;
};

using Snapshot = QMap<QString, Table>;

// Doubles embedded quotes so any name can be spliced into generated SQL, e.g. a"b becomes "a""b".
QString identifier(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The single column of the primary key or of a unique index, present in every row.
QString keyColumnOf(sqlite3 *db, const QString &table, QString *error)
{
    QList<QStringList> columns;
    if (!queryRows(db, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0"), {table}, &columns, error))
        return QString();
    // Only a primary key of one column counts; a composite key falls through to the unique
    // indexes.
    if (columns.size() == 1)
        return columns.first().value(0);
    QList<QStringList> indexes;
    if (!queryRows(db, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1 ORDER BY seq DESC"),
            {table}, &indexes, error))
        return QString();
    for (const QStringList &index : std::as_const(indexes)) {
        QList<QStringList> indexed;
        if (!queryRows(db, QStringLiteral("SELECT name FROM pragma_index_info(?)"), {index.value(0)}, &indexed, error))
            return QString();
        // The first index covering exactly one named column wins; an entry whose name reads back
        // empty is passed over.
        if (indexed.size() == 1 && !indexed.first().value(0).isEmpty())
            return indexed.first().value(0);
    }
    // An empty result means either no key or a failed query; readSnapshot tells them apart by the
    // error text.
    return QString();
}

// Characters that would break the line or change how the rest of it reads.
bool invisible(QChar c)
{
    // Covers newlines and tabs (control) and direction marks (format) as well as the Unicode line
    // and paragraph separators.
    switch (c.category()) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// A literal on one line: such characters leave the quotes as char() calls.
QString oneLine(const QString &literal)
{
    // The input is already a quoted literal, so each such character closes the quote, is appended
    // by its code and reopens it: 'a', newline, 'b' becomes 'a'||char(10)||'b'.
    QString out;
    for (const QChar c : literal) {
        if (invisible(c))
            out += QStringLiteral("'||char(%1)||'").arg(c.unicode());
        else
            out += c;
    }
    return out;
}

// A table or column name, bare when plain, else quoted as SQL writes it.
QString nameText(const QString &name)
{
    static const QRegularExpression plain(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*")));
    if (plain.match(name).hasMatch())
        return name;
    QString out = QStringLiteral("\"");
    for (const QChar c : name) {
        if (c == QLatin1Char('"'))
            out += QLatin1String("\"\"");
        else if (invisible(c))
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString namesText(const QStringList &names)
{
    QStringList out;
    for (const QString &name : names)
        out.append(nameText(name));
    return out.join(QStringLiteral(", "));
}

// Texts are shown from their bytes: quote() stops at a NUL, and bytes that are not
// UTF-8 would all read alike.
Value valueOf(const QString &type, const QString &hex, const QString &quoted)
{
    // Non-text values show as quote() gives them. A text holding a NUL or bytes that are not UTF-8
    // shows as its hex cast back to text, so two different byte strings never print alike; other
    // texts are decoded, apostrophes doubled and the result kept on one line.
    Value value;
    value.identity = type + QLatin1Char(':') + hex;
    if (type != QLatin1String("text")) {
        value.shown = quoted;
        value.text = quoted;
        return value;
    }
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    if (bytes.contains('\0') || !QUtf8StringView(bytes).isValidUtf8()) {
        value.shown = QStringLiteral("CAST(X'%1' AS TEXT)").arg(hex);
        value.text = value.shown;
        return value;
    }
    value.text = QString::fromUtf8(bytes);
    value.shown = oneLine(
        QLatin1Char('\'') + QString(value.text).replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\''));
    return value;
}

bool readSnapshot(sqlite3 *db, Snapshot *snapshot, QString *error)
{
    QList<QStringList> names;
    // ESCAPE makes the underscore literal, so only SQLite's own sqlite_ tables are left out, not
    // every table whose fifth character follows "sqlite".
    if (!queryRows(db,
            QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                           "ESCAPE '\\' ORDER BY name"),
            {}, &names, error))
        return false;
    for (const QStringList &name : std::as_const(names)) {
        Table table;
        const QString tableName = name.value(0);
        QList<QStringList> columns;
        if (!queryRows(
                db, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {tableName}, &columns, error))
            return false;
        QStringList selected;
        for (const QStringList &column : std::as_const(columns)) {
            table.columns.append(column.value(0));
            const QString c = identifier(column.value(0));
            // Each column becomes three result columns, read back below in groups of three.
            selected.append(QStringLiteral("typeof(%1), hex(%1), quote(%1)").arg(c));
        }
        table.keyColumn = keyColumnOf(db, tableName, error);
        // keyColumnOf gives an empty name both for no key and for a failed query; only the error
        // text distinguishes them.
        if (!error->isEmpty())
            return false;
        // Presets name their settings uniquely, also where a tool declared the
        // table without saying so.
        if (table.keyColumn.isEmpty() && tableName == QLatin1String("parameters")
            && table.columns.contains(QLatin1String("name")))
            table.keyColumn = QStringLiteral("name");
        QList<QStringList> cells;
        // A table that reports no columns would give an empty select list, so it is not queried
        // and keeps no rows.
        if (!selected.isEmpty()
            && !queryRows(db,
                QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QStringLiteral(", ")), identifier(tableName)), {},
                &cells, error))
            return false;
        for (const QStringList &line : std::as_const(cells)) {
            Row row;
            // The bound drops any trailing group shorter than three cells.
            for (int c = 0; c + 2 < line.size(); c += 3)
                row.append(valueOf(line.at(c), line.at(c + 1), line.at(c + 2)));
            table.rows.append(row);
        }
        snapshot->insert(tableName, table);
    }
    return true;
}

// A plain name reads better bare; anything else stays a literal, so no name can
// pass for part of the line.
QString keyText(const Value &key)
{
    // Only a text key matching the pattern prints bare, e.g. key_f1 rather than 'key_f1'; other
    // types, and texts with spaces or quotes, print as their literal.
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.-]+")));
    return key.identity.startsWith(QLatin1String("text:")) && plain.match(key.text).hasMatch() ? key.text : key.shown;
}

QString rowText(const Row &row)
{
    QStringList values;
    for (const Value &value : row)
        values.append(value.shown);
    return QLatin1Char('(') + values.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Identities are a type name and hex digits, so joining them with commas cannot make two different
// rows compare equal.
QString rowIdentity(const Row &row)
{
    QStringList values;
    for (const Value &value : row)
        values.append(value.identity);
    return values.join(QLatin1Char(','));
}

// The rows of the key-mapping table get the names of their event and actions.
class Printer {
public:
    // m_a names values of the old preset and m_b those of the new one.
    Printer(FactoryNames &a, FactoryNames &b)
        : m_a(a)
        , m_b(b)
    {
    }

    int lines() const { return m_lines; }

    // Every output line passes through here, so m_lines is the number of differences reported.
    void line(const QString &text)
    {
        std::printf("%s\n", text.toUtf8().constData());
        ++m_lines;
    }

    // One row of a keyed table; a null old or new row is an added or removed one.
    void keyedRow(const QString &tableName, const Table &table, const Value &key, const Row *oldRow, const Row *newRow)
    {
        const QChar mark = !oldRow ? QLatin1Char('+') : !newRow ? QLatin1Char('-') : QLatin1Char('~');
        QString text = QStringLiteral("%1 %2 %3 = ").arg(mark).arg(nameText(tableName), keyText(key));
        if (oldRow && newRow)
            text += QStringLiteral("%1 -> %2").arg(valueText(table, *oldRow), valueText(table, *newRow));
        else
            text += valueText(table, oldRow ? *oldRow : *newRow);
        // Only the two-column parameters table gets the trailing "  # event: value" with factory
        // names.
        if (tableName == QLatin1String("parameters") && table.columns.size() == 2)
            text += named(
                key.text, oldRow ? valueOfRow(table, *oldRow) : nullptr, newRow ? valueOfRow(table, *newRow) : nullptr);
        line(text);
    }

    // Drops the key column; a single remaining value prints bare, several print in parentheses, so
    // a (name, value) row keyed by name shows just its value.
    static QString valueText(const Table &table, const Row &row)
    {
        Row rest;
        for (int c = 0; c < row.size(); ++c)
            if (table.columns.value(c) != table.keyColumn)
                rest.append(row.at(c));
        return rest.size() == 1 ? rest.first().shown : rowText(rest);
    }

private:
    // The other column of a two-column table.
    static const Value *valueOfRow(const Table &table, const Row &row)
    {
        // Whichever of the first two columns is not the key holds the value.
        const int index = table.columns.value(0) == table.keyColumn ? 1 : 0;
        return index < row.size() ? &row.at(index) : nullptr;
    }

    QString named(const QString &rowName, const Value *oldValue, const Value *newValue)
    {
        // The event comes from the new preset's data when there is a new value, falling back to
        // the old preset's for a changed row.
        QString event = (newValue ? m_b : m_a).event(rowName);
        if (event.isEmpty() && oldValue && newValue)
            event = m_a.event(rowName);
        const QString oldName = oldValue ? m_a.value(rowName, oldValue->text) : QString();
        const QString newName = newValue ? m_b.value(rowName, newValue->text) : QString();
        if (event.isEmpty() && oldName.isEmpty() && newName.isEmpty())
            return QString();
        // Some name was found, so an unnamed event falls back to the row name with the key-mapping
        // prefix removed.
        if (event.isEmpty())
            event = rowName.startsWith(QLatin1String(KeyMappingModel::keyMappingPrefix))
                ? rowName.mid(int(qstrlen(KeyMappingModel::keyMappingPrefix)))
                : rowName;
        // A value with no factory name shows as its literal.
        const auto shown = [](const QString &name, const Value *value) { return name.isEmpty() ? value->shown : name; };
        QString values;
        if (oldValue && newValue)
            values = QStringLiteral("%1 -> %2").arg(shown(oldName, oldValue), shown(newName, newValue));
        else
            values = oldValue ? shown(oldName, oldValue) : shown(newName, newValue);
        return QStringLiteral("  # %1: %2").arg(oneLine(event), oneLine(values));
    }

    FactoryNames &m_a;
    FactoryNames &m_b;
    int m_lines = 0;
};

// Rows by the identity of their key; rows without a key (a unique column may
// hold several NULLs) go to *unkeyed. False when the table has no key column.
bool keyed(const Table &table, QMap<QString, Row> *rows, QList<Row> *unkeyed)
{
    const int column = int(table.columns.indexOf(table.keyColumn));
    if (column < 0)
        return false;
    for (const Row &row : table.rows) {
        const QString key = row.value(column).identity;
        if (key.startsWith(QLatin1String("null:")) || rows->contains(key))
            unkeyed->append(row);
        else
            rows->insert(key, row);
    }
    return true;
}

// Expects a table whose key column is among its columns, as keyed has checked.
const Value &keyOf(const Table &table, const Row &row)
{
    return row.at(table.columns.indexOf(table.keyColumn));
}

// Without a key, rows only differ by being there: compared as multisets.
void compareRows(Printer &printer, const QString &name, const QList<Row> &a, const QList<Row> &b)
{
    // Each identity counts B occurrences minus A occurrences: a row twice in A and once in B ends
    // at -1 and prints one "-" line. Equal identities have equal text, so the last one stored is
    // fine.
    QMap<QString, QPair<int, QString>> count; // identity -> (B minus A, text)
    for (const Row &row : a) {
        auto &entry = count[rowIdentity(row)];
        --entry.first;
        entry.second = rowText(row);
    }
    for (const Row &row : b) {
        auto &entry = count[rowIdentity(row)];
        ++entry.first;
        entry.second = rowText(row);
    }
    // Removed before added, as diff shows them.
    for (const int sign : {-1, 1})
        for (const auto &[difference, text] : std::as_const(count))
            for (int n = 0; n < difference * sign; ++n)
                printer.line(QStringLiteral("%1 %2 %3")
                                 .arg(sign < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                 .arg(nameText(name), text));
}

void compareTable(Printer &printer, const QString &name, const Table *a, const Table *b)
{
    // A table on one side only prints a header with its columns, then each of its rows as removed
    // or added.
    if (!a || !b) {
        const Table &only = a ? *a : *b;
        printer.line(QStringLiteral("%1 table %2 (%3)")
                         .arg(a ? QLatin1Char('-') : QLatin1Char('+'))
                         .arg(nameText(name), namesText(only.columns)));
        QMap<QString, Row> rows;
        QList<Row> unkeyed;
        if (!keyed(only, &rows, &unkeyed))
            unkeyed = only.rows;
        for (const Row &row : std::as_const(rows))
            printer.keyedRow(name, only, keyOf(only, row), a ? &row : nullptr, a ? nullptr : &row);
        compareRows(printer, name, a ? unkeyed : QList<Row>(), a ? QList<Row>() : unkeyed);
        return;
    }

    // A change of columns is reported on its own line; its rows are then compared without key
    // pairing below.
    if (a->columns != b->columns)
        printer.line(QStringLiteral("~ table %1 (%2) -> (%3)")
                         .arg(nameText(name), namesText(a->columns), namesText(b->columns)));

    QMap<QString, Row> rowsA, rowsB;
    QList<Row> unkeyedA, unkeyedB;
    // Rows are paired by key only when both sides agree on columns and key column, so one key
    // means the same thing on both.
    if (a->columns == b->columns && a->keyColumn == b->keyColumn && keyed(*a, &rowsA, &unkeyedA)
        && keyed(*b, &rowsB, &unkeyedB)) {
        // In the order of the shown keys, which is how a reader looks for one.
        QMap<QString, QString> order; // shown key + identity -> identity
        // The sort key is the shown key, a newline, then the identity: keys that show alike stay
        // apart, and a key on both sides yields the same entry and is visited once.
        for (const QMap<QString, Row> *rows : {&rowsA, &rowsB})
            for (auto it = rows->cbegin(); it != rows->cend(); ++it)
                order.insert(keyText(keyOf(*a, it.value())) + QLatin1Char('\n') + it.key(), it.key());
        for (const QString &key : std::as_const(order)) {
            const auto inA = rowsA.constFind(key);
            const auto inB = rowsB.constFind(key);
            const Row *oldRow = inA == rowsA.cend() ? nullptr : &inA.value();
            const Row *newRow = inB == rowsB.cend() ? nullptr : &inB.value();
            // Rows whose every value is identical produce no line.
            if (oldRow && newRow && rowIdentity(*oldRow) == rowIdentity(*newRow))
                continue;
            printer.keyedRow(name, *a, keyOf(*a, oldRow ? *oldRow : *newRow), oldRow, newRow);
        }
        compareRows(printer, name, unkeyedA, unkeyedB);
        return;
    }

    // Two single-row tables without a key, such as one-row settings, print as one ~ line rather
    // than a - and a + line.
    if (a->columns == b->columns && a->rows.size() == 1 && b->rows.size() == 1) {
        if (rowIdentity(a->rows.first()) != rowIdentity(b->rows.first()))
            printer.line(QStringLiteral("~ %1 %2 -> %3")
                             .arg(nameText(name), rowText(a->rows.first()), rowText(b->rows.first())));
        return;
    }
    compareRows(printer, name, a->rows, b->rows);
}

// Exit status 2 marks trouble, apart from 0 for equal and 1 for different.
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
    // If either file fails to open, error holds the reason.
    if (!a.open(pathA, true, &error) || !b.open(pathB, true, &error))
        return fail(error);
    // Rows of a damaged file may read back partly: no difference could be trusted.
    for (const auto &[preset, path] : {std::pair<const PresetFile *, QString>(&a, pathA), {&b, pathB}}) {
        QStringList report;
        // The report lists the problems found; when it is empty the error text explains why the
        // check itself failed.
        if (!integrityOk(preset->handle(), &report, &error))
            return fail(QStringLiteral("%1 is damaged: %2")
                            .arg(path, report.isEmpty() ? error : report.join(QStringLiteral("; "))));
    }
    Snapshot snapshotA, snapshotB;
    if (!readSnapshot(a.handle(), &snapshotA, &error))
        return fail(QStringLiteral("%1: %2").arg(pathA, error));
    if (!readSnapshot(b.handle(), &snapshotB, &error))
        return fail(QStringLiteral("%1: %2").arg(pathB, error));

    CameraCatalogue cameras;
    cameras.addSupportedCameras();
    FactoryNames namesA(a.handle(), cameras);
    FactoryNames namesB(b.handle(), cameras);
    Printer printer(namesA, namesB);

    QStringList tables = snapshotA.keys() + snapshotB.keys();
    tables.removeDuplicates();
    tables.sort();
    for (const QString &table : std::as_const(tables))
        compareTable(printer, table, snapshotA.contains(table) ? &snapshotA[table] : nullptr,
            snapshotB.contains(table) ? &snapshotB[table] : nullptr);
    // A failed write to standard output must not pass for a result, so it is an error rather than
    // 0 or 1.
    if (std::fflush(stdout) != 0)
        return fail(QStringLiteral("cannot write the differences"));
    // Any printed line counts as a difference, including a change of columns with no row changes.
    return printer.lines() == 0 ? 0 : 1;
}

} // namespace Diff
