#include "tools/vekpreset/SqlDump.h"

#include "tools/vekpreset/PresetFile.h"

#include <QUtf8StringView>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement prepare(sqlite3 *db, const QByteArray &sql, QString *error)
{
    sqlite3_stmt *statement = nullptr;
    // On failure SQLite leaves the statement null, so the returned pointer tests false and *error
    // holds the message; the deleter finalizes the statement on every return path.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        *error = sqliteError(db);
    return Statement(statement, &sqlite3_finalize);
}

// Inner quotes are doubled: my"t becomes "my""t".
QByteArray quoteIdentifier(const QByteArray &name)
{
    QByteArray quoted = name;
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

// Upper-case hex blob literal, such as X'00FF' for the bytes 0 and 255.
QByteArray hex(const char *data, int size)
{
    return "X'" + QByteArray(data, size).toHex().toUpper() + "'";
}

QByteArray realLiteral(double value)
{
    // SQLite reads 1e999 as an overflow to infinity, which printf formats could not spell as a
    // number.
    if (std::isinf(value))
        return value > 0 ? QByteArray("1e999") : QByteArray("-1e999");
    // The shortest of the usual precisions that reads back as the same double.
    char buffer[40];
    // 0.1 prints as 0.1 at 15 digits and reads back equal. 0.1+0.2 prints as 0.3 at 15 digits,
    // which reads back as a different double, so the 17-digit 0.30000000000000004 is kept. When
    // neither format round-trips, the %.17g text stays.
    for (const char *format : {"%.15g", "%.17g"}) {
        std::snprintf(buffer, sizeof buffer, format, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    QByteArray text(buffer);
    // Whole values get .0 so they read back as REAL rather than INTEGER: 3.0 prints as 3 and
    // becomes 3.0, while 1e+20 already has an e and stays as it is.
    if (!text.contains('.') && !text.contains('e'))
        text += ".0";
    return text;
}

QByteArray valueLiteral(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        // Integers are written in full, so all 64 bits survive.
        return QByteArray::number(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return realLiteral(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
        const QByteArray text(data, sqlite3_column_bytes(statement, column));
        // The script is read back as UTF-8 and run as C text: anything else goes as hex.
        if (text.contains('\0') || !QUtf8StringView(text).isValidUtf8())
            return "CAST(" + hex(text.constData(), int(text.size())) + " AS TEXT)";
        QByteArray quoted = text;
        quoted.replace('\'', "''");
        return '\'' + quoted + '\'';
    }
    case SQLITE_BLOB:
        return hex(
            static_cast<const char *>(sqlite3_column_blob(statement, column)), sqlite3_column_bytes(statement, column));
    // SQLITE_NULL lands here.
    default:
        return "NULL";
    }
}

bool dumpRows(sqlite3 *db, const QByteArray &table, QByteArray *out, QString *error)
{
    // SELECT * returns the columns in table order, which is the order a VALUES list without column
    // names fills them.
    Statement rows = prepare(db, "SELECT * FROM " + quoteIdentifier(table), error);
    if (!rows)
        return false;
    const int columns = sqlite3_column_count(rows.get());
    const QByteArray insert = "INSERT INTO " + quoteIdentifier(table) + " VALUES(";
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        out->append(insert);
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                out->append(',');
            out->append(valueLiteral(rows.get(), column));
        }
        out->append(");\n");
    }
    if (rc != SQLITE_DONE) {
        *error = QStringLiteral("reading table %1: %2").arg(QString::fromUtf8(table), sqliteError(db));
        return false;
    }
    return true;
}

bool pragmaValue(sqlite3 *db, const char *pragma, QByteArray *value, QString *error)
{
    return queryText(db, pragma, value, error);
}

// The CREATE statement of one schema entry (a row of name and sql), alone and
// terminated. SQLite reads only the first statement of the stored text; anything
// after it must not reach a script that build runs.
bool schemaStatement(sqlite3 *db, sqlite3_stmt *row, QByteArray *statement, QString *error)
{
    // The name is read as a C string and ends at its first NUL; the SQL text keeps its full byte
    // count, so an embedded NUL can be caught below.
    const QByteArray name(reinterpret_cast<const char *>(sqlite3_column_text(row, 0)));
    const QByteArray stored(reinterpret_cast<const char *>(sqlite3_column_text(row, 1)), sqlite3_column_bytes(row, 1));
    const QString what = QString::fromUtf8(name);
    // Text containing a NUL, or not beginning with CREATE once surrounding whitespace is trimmed,
    // is refused outright.
    if (stored.contains('\0') || stored.trimmed().left(6).toUpper() != "CREATE") {
        *error = QStringLiteral("the schema text of %1 is not a CREATE statement").arg(what);
        return false;
    }
    statement->clear();
    // Each semicolon is tried in turn, and the first prefix that sqlite3_complete accepts as a
    // full statement is kept, so semicolons inside strings or comments don't end it early.
    // Example: in CREATE TABLE t(a DEFAULT ';'); the first semicolon sits inside the string, so
    // the cut falls at the second.
    for (qsizetype end = stored.indexOf(';'); end >= 0 && statement->isEmpty(); end = stored.indexOf(';', end + 1)) {
        if (sqlite3_complete(stored.left(end + 1).constData()))
            *statement = stored.left(end + 1);
    }
    QByteArray rest;
    if (statement->isEmpty()) {
        // A trailing comment would swallow a plain semicolon.
        for (const char *terminator : {";", "\n;"}) {
            if (statement->isEmpty() && sqlite3_complete((stored + terminator).constData()))
                *statement = stored + terminator;
        }
    } else {
        // Everything after the chosen statement is checked below but never written.
        rest = stored.mid(statement->size());
    }
    if (statement->isEmpty()) {
        *error = QStringLiteral("the schema text of %1 is not a complete statement").arg(what);
        return false;
    }
    // Blanks and comments compile to no statement at all; preparing runs nothing.
    sqlite3_stmt *extra = nullptr;
    const int rc = sqlite3_prepare_v2(db, rest.constData(), int(rest.size()), &extra, nullptr);
    // The rest is clean only when it prepares without error and yields no statement; any extra
    // statement is finalized without being run.
    const bool clean = rc == SQLITE_OK && !extra;
    sqlite3_finalize(extra);
    if (!clean)
        std::fprintf(stderr,
            "vekpreset: warning: the schema text of %s carries more than its CREATE statement; only the statement "
            "is dumped\n",
            name.constData());
    // A surplus tail only produces a warning; the trimmed statement is still returned.
    return true;
}

} // namespace

bool dumpSql(sqlite3 *db, QByteArray *out, QString *error)
{
    QByteArray pageSize, userVersion, applicationId;
    if (!pragmaValue(db, "PRAGMA page_size", &pageSize, error)
        || !pragmaValue(db, "PRAGMA user_version", &userVersion, error)
        || !pragmaValue(db, "PRAGMA application_id", &applicationId, error))
        return false;

    // page_size is written first, because SQLite applies it only before the new database's first
    // page is written.
    out->append("PRAGMA page_size=" + pageSize + ";\n");
    out->append("BEGIN TRANSACTION;\n");

    // Tables are replayed in the schema's rowid order.
    Statement tables = prepare(
        db, "SELECT name, sql FROM sqlite_schema WHERE type = 'table' AND sql IS NOT NULL ORDER BY rowid", error);
    if (!tables)
        return false;
    QByteArray statement;
    bool hasSequence = false;
    int rc;
    while ((rc = sqlite3_step(tables.get())) == SQLITE_ROW) {
        const QByteArray name(reinterpret_cast<const char *>(sqlite3_column_text(tables.get(), 0)));
        // SQLite creates sqlite_sequence itself along with the first AUTOINCREMENT table, so its
        // CREATE is skipped and its rows are held back until the end.
        if (name == "sqlite_sequence") {
            hasSequence = true;
            continue;
        }
        if (name.startsWith("sqlite_"))
            continue; // statistics: rebuilt by ANALYZE, not data
        if (!schemaStatement(db, tables.get(), &statement, error))
            return false;
        // A virtual table's contents come from its module, so they cannot be replayed as INSERTs,
        // and the dump stops.
        if (statement.simplified().left(20).toUpper().startsWith("CREATE VIRTUAL TABLE")) {
            *error = QStringLiteral("table %1 is a virtual table, which cannot be dumped").arg(QString::fromUtf8(name));
            return false;
        }
        out->append(statement + '\n');
        if (!dumpRows(db, name, out, error))
            return false;
    }
    if (rc != SQLITE_DONE) {
        *error = sqliteError(db);
        return false;
    }

    // Indexes, triggers and views after the rows, so no trigger fires on the copy.
    Statement others = prepare(db,
        "SELECT name, sql FROM sqlite_schema WHERE type IN ('index', 'trigger', 'view') AND sql IS NOT NULL "
        "ORDER BY rowid",
        error);
    if (!others)
        return false;
    while ((rc = sqlite3_step(others.get())) == SQLITE_ROW) {
        if (!schemaStatement(db, others.get(), &statement, error))
            return false;
        out->append(statement + '\n');
    }
    if (rc != SQLITE_DONE) {
        *error = sqliteError(db);
        return false;
    }

    if (hasSequence) {
        // Replaying INSERTs into AUTOINCREMENT tables fills sqlite_sequence on its own; clearing
        // it first lets the saved counters replace those values exactly.
        out->append("DELETE FROM sqlite_sequence;\n");
        if (!dumpRows(db, "sqlite_sequence", out, error))
            return false;
    }
    if (userVersion != "0")
        out->append("PRAGMA user_version=" + userVersion + ";\n");
    if (applicationId != "0")
        out->append("PRAGMA application_id=" + applicationId + ";\n");
    out->append("COMMIT;\n");
    return true;
}
