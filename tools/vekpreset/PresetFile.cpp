/*
 * Opens preset files, plain or encrypted with the preset key, as raw SQLite connections, and
 * offers small query helpers used across the tool. openConnection makes a connection with or
 * without the key; PresetFile::open tries both in turn, keeps the first that can read the schema
 * and records which one worked. queryRows, queryText and integrityOk run statements on any
 * connection and report failures through an error string. The header accessors reread the file's
 * first 24 bytes from disk on each call, so they work whether or not a connection is open.
 */
#include "tools/vekpreset/PresetFile.h"

#include "common/storage/OutputFile.h"
#include "common/storage/PageCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>

#include <cstring>

QString sqliteError(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

sqlite3 *openConnection(const QString &path, int flags, bool withKey, QString *error)
{
    // registerPageCodec runs before every open, so no caller has to register it first.
    PageCodec::registerPageCodec();
    sqlite3 *db = nullptr;
    // SQLite can hand back a connection even when opening fails, and that connection must still be
    // closed; a null one means none could be allocated, and closing null does nothing.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, db ? sqliteError(db) : QStringLiteral("out of memory"));
        sqlite3_close(db);
        return nullptr;
    }
    // The key is set right after opening, before any statement reads a page.
    if (withKey && sqlite3_key(db, PageCodec::presetKey, int(std::strlen(PageCodec::presetKey))) != SQLITE_OK) {
        *error = QStringLiteral("cannot set the preset key on %1: %2").arg(path, sqliteError(db));
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

bool queryRows(sqlite3 *db, const QString &sql, const QStringList &parameters, QList<QStringList> *rows, QString *error)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        *error = sqliteError(db);
        return false;
    }
    // Parameters bind from 1, as SQLite counts them. SQLITE_TRANSIENT makes SQLite copy each
    // value, because the buffer from toUtf8 is a temporary that is gone at the end of the
    // statement.
    for (int i = 0; i < parameters.size(); ++i)
        sqlite3_bind_text(statement, i + 1, parameters.at(i).toUtf8().constData(), -1, SQLITE_TRANSIENT);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
            // A NULL column gives a null QString; passing the byte count keeps text with embedded
            // NULs whole.
            row.append(text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, c)) : QString());
        }
        rows->append(row);
    }
    sqlite3_finalize(statement);
    // Rows read before a failing step stay in *rows even though false is returned.
    if (rc != SQLITE_DONE) {
        *error = sqliteError(db);
        return false;
    }
    return true;
}

bool queryText(sqlite3 *db, const char *sql, QByteArray *result, QString *error)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        *error = sqliteError(db);
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        *result = text ? QByteArray(text, sqlite3_column_bytes(statement, 0)) : QByteArray();
    } else if (rc == SQLITE_DONE) {
        *result = QByteArray();
    } else {
        *error = sqliteError(db);
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_finalize(statement);
    return true;
}

bool integrityOk(sqlite3 *db, QStringList *report, QString *error)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK) {
        *error = sqliteError(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        report->append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
    if (rc != SQLITE_DONE) {
        *error = sqliteError(db);
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_finalize(statement);
    // Success means exactly one line reading ok; on any other report the lines stay in *report for
    // the caller. Lines are appended, so callers pass an empty list.
    if (report->size() == 1 && report->first() == QLatin1String("ok"))
        return true;
    *error = QStringLiteral("the integrity check failed");
    return false;
}

PresetFile::~PresetFile()
{
    close();
}

bool PresetFile::open(const QString &path, bool readOnly, QString *error)
{
    // Closing first means reopening drops any earlier connection, and a failed open leaves none
    // behind.
    close();
    if (!OutputFile::isRegularFile(path, false, error))
        return false;
    m_path = path;

    // A reader of a plain file in WAL mode would leave an empty -wal and a -shm
    // beside it. With no log there, the file on disk is the whole database.
    QString name = path;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // Only a read-only open of a plain file that asks for WAL and has no -wal beside it is made
    // immutable. The URI needs the absolute path, with everything except slashes percent-encoded.
    if (readOnly && header().startsWith(QByteArray("SQLite format 3\0", 16)) && asksForWal()
        && !QFileInfo::exists(path + QLatin1String("-wal"))) {
        name = QStringLiteral("file:%1?immutable=1")
                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(path).absoluteFilePath(), "/")));
        flags |= SQLITE_OPEN_URI;
    }

    // Without a key first: an encrypted file never reads as plain, while a
    // plain one read with the key only looks damaged.
    QString plainError, lastError;
    for (const bool withKey : {false, true}) {
        sqlite3 *db = openConnection(name, flags, withKey, error);
        // A failure to open at all, as opposed to failing to read, ends the attempt with
        // openConnection's error.
        if (!db)
            return false;
        // Counting sqlite_schema forces page 1 to be read and decoded, which is what shows whether
        // this key choice fits the file.
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) == SQLITE_OK) {
            // The connection now belongs to this object and is closed by close() or the
            // destructor.
            m_db = db;
            m_encrypted = withKey;
            return true;
        }
        lastError = sqliteError(db);
        // The error from the attempt without the key is kept for the plain-file message; lastError
        // ends up holding the keyed attempt's error.
        if (!withKey)
            plainError = lastError;
        sqlite3_close(db);
    }
    // Say what is wrong where the header tells: bytes 16 to 23 are plain either way.
    const QByteArray bytes = header();
    // A plain header with an unreadable schema means damage, not a wrong key.
    if (bytes.startsWith(QByteArray("SQLite format 3\0", 16)))
        *error = QStringLiteral("%1 is a plain SQLite database, but it is damaged (%2)").arg(path, plainError);
    else if (bytes.size() == 24 && (bytes.at(18) == 2 || bytes.at(19) == 2))
        *error = QStringLiteral("%1 is flagged for a write-ahead log, which an encrypted preset never uses (%2)")
                     .arg(path, lastError);
    else
        *error = QStringLiteral("%1 is neither a plain SQLite database nor a preset encrypted with the preset key (%2)")
                     .arg(path, lastError);
    // Only noted on read-only opens, since this open never touches the journal itself.
    if (readOnly && QFileInfo::exists(path + QLatin1String("-journal")))
        *error += QStringLiteral("; the rollback journal of an interrupted write lies beside it, and the first "
                                 "read-write open (an editor opening the preset) rolls it back");
    return false;
}

void PresetFile::close()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
    m_encrypted = false;
}

int PresetFile::pageSize() const
{
    QByteArray text;
    QString ignored;
    return queryText(m_db, "PRAGMA page_size", &text, &ignored) ? text.toInt() : 0;
}

// Bytes 16 to 23 of the header are plain in both kinds of file.
QByteArray PresetFile::header() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Up to 24 bytes: fewer when the file is shorter, and empty when it cannot be opened, so
    // callers check for 24 before indexing.
    return file.read(24);
}

int PresetFile::reservedBytes() const
{
    const QByteArray bytes = header();
    // Byte 20 is read unsigned, so values up to 255 come back intact; 0 when the header is short.
    return bytes.size() == 24 ? quint8(bytes.at(20)) : 0;
}

bool PresetFile::asksForWal() const
{
    const QByteArray bytes = header();
    // A short or unreadable header counts as not asking for WAL.
    return bytes.size() == 24 && (bytes.at(18) == 2 || bytes.at(19) == 2);
}
