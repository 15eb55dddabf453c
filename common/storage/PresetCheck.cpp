/*
 * Decides whether a preset file can be read and whether changes to it can be kept. It starts with
 * plain file-system tests on a path and goes on to SQLite queries on an open Database. checkPath
 * and checkJournal work on a path before opening. checkContents, checkPreset and checkWritable
 * query an open connection, and writeFailure turns the last SQLite error of a failed write into a
 * Problem. checkJournal opens a throwaway copy of the file and its journal and runs checkPreset on
 * it. Each check returns an empty Finding when nothing is wrong; otherwise the first failing test
 * decides the problem.
 */
#include "common/storage/PresetCheck.h"

#include "common/storage/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Finding = PresetCheck::Finding;

// sizeof minus one gives the suffix's length without its terminator: 8 bytes.
const char journalSuffix[] = "-journal";

// SQLite's lock bytes: a writer of the file holds the reserved byte.
constexpr off_t reservedByte = 0x40000001;

QString systemError()
{
    // Reads errno, so it must be called right after the failing system call, as every caller does.
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The rows of a PRAGMA, each reduced to its first column.
bool pragmaRows(sqlite3 *db, const char *sql, QStringList *rows, int *code)
{
    sqlite3_stmt *statement = nullptr;
    *code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    // The prepare error is replaced with the extended code, so isDamageCode sees corruption
    // variants too.
    if (*code != SQLITE_OK) {
        *code = sqlite3_extended_errcode(db);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        rows->append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))));
    *code = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
    sqlite3_finalize(statement);
    // True only when every row was stepped through; *code then holds SQLITE_OK.
    return rc == SQLITE_DONE;
}

bool isDamageCode(int code)
{
    // An extended code carries its primary code in the low byte. For example, SQLITE_CORRUPT_VTAB
    // (267) & 0xff gives 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Another connection is writing the file: its journal is live, not hot.
bool writerHoldsLock(const QString &path)
{
#ifndef _WIN32
    // A file that cannot be opened is treated as having no writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = reservedByte;
    lock.l_len = 1;
    // F_GETLK leaves l_type as F_UNLCK when no other process holds a lock that would conflict with
    // a write lock on the reserved byte.
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
#else
    // On Windows a writer is never detected, so every hot journal goes through the trial.
    Q_UNUSED(path)
    return false;
#endif
}

// SQLite plays back a journal whose first byte is not zero.
bool looksHot(const QString &journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(1);
    // An unreadable or empty journal counts as not hot.
    return !head.isEmpty() && head.at(0) != '\0';
}

} // namespace

Finding PresetCheck::checkPath(const QString &path)
{
#ifndef _WIN32
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // Any other stat failure, such as ENOENT or ENOTDIR, is reported as Missing.
        switch (errno) {
        case EACCES:
            return {NoPermission, systemError()};
        case ENAMETOOLONG:
            return {NameTooLong, systemError()};
        default:
            return {Missing, systemError()};
        }
    }
    // stat follows symbolic links, so a link to a regular file passes.
    if (!S_ISREG(status.st_mode))
        return {NotRegularFile, S_ISDIR(status.st_mode) ? QStringLiteral("a folder") : QStringLiteral("not a file")};
    if (::access(QFile::encodeName(path).constData(), R_OK) != 0)
        return {NoPermission, systemError()};
#else
    // Windows has no stat branch: existence, type and readability come from QFileInfo.
    const QFileInfo info(path);
    if (!info.exists())
        return {Missing, QStringLiteral("no such file")};
    if (!info.isFile())
        return {NotRegularFile, QStringLiteral("not a file")};
    if (!info.isReadable())
        return {NoPermission, QStringLiteral("not readable")};
#endif
    // A default Finding has the problem None, which tests false.
    return {};
}

bool PresetCheck::nameLeavesRoomForJournal(const QString &path)
{
    const QFileInfo info(path);
    // Used when pathconf reports no limit or fails.
    long limit = 255;
#ifndef _WIN32
    const long folderLimit = ::pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    if (folderLimit > 0)
        limit = folderLimit;
#endif
    // Counts bytes of the encoded name. A 250-byte name plus 8 gives 258, which is over 255, so
    // the check fails.
    return QFile::encodeName(info.fileName()).size() + long(sizeof journalSuffix - 1) <= limit;
}

Finding PresetCheck::checkJournal(const QString &path)
{
    const QString journal = path + QLatin1String(journalSuffix);
    // No journal, a journal whose first byte is zero, or a live writer all mean there is nothing
    // to check.
    if (!QFileInfo(journal).isFile() || !looksHot(journal) || writerHoldsLock(path))
        return {};

    // The trial runs on copies, so the file and its journal stay as found until
    // the trial shows what the playback would make of them.
    QTemporaryDir aside;
    // The copy keeps the file's name so that SQLite finds the copied journal under the name it
    // expects beside it.
    const QString copy = aside.filePath(QFileInfo(path).fileName());
    // The new folder is empty, so neither copy meets an existing file. QTemporaryDir removes the
    // folder and both copies when it goes out of scope.
    if (!aside.isValid() || !QFile::copy(path, copy) || !QFile::copy(journal, copy + QLatin1String(journalSuffix)))
        return {WriteFailed, QStringLiteral("cannot set %1 and its journal aside to check them").arg(path)};
    Finding found;
    {
        // The inner scope closes the trial connection before the folder is removed. Opening it
        // read-write lets SQLite roll the journal back into the copy on the first read.
        Database trial(copy, true, Database::OpenMode::ReadWrite);
        found = trial.isOpen() ? checkPreset(trial) : Finding {NotPreset, QStringLiteral("unreadable after playback")};
    }
    // The playback gives a sound preset, so the journal stays where it is for the real open to
    // play back.
    if (!found)
        return {};

    // The first free name wins: .unused, then .unused2, .unused3 and so on.
    QString keptAs = journal + QLatin1String(".unused");
    for (int n = 2; QFileInfo::exists(keptAs); ++n)
        keptAs = journal + QStringLiteral(".unused%1").arg(n);
    if (!QFile::rename(journal, keptAs))
        return {WriteFailed, QStringLiteral("cannot move the journal %1 out of the way").arg(journal)};
    return {ForeignJournal, keptAs};
}

Finding PresetCheck::checkContents(Database &db)
{
    QStringList report;
    int code = SQLITE_OK;
    // Damage codes mean Damaged. Any other failure, such as a busy or out-of-memory code, is
    // reported as NotPreset.
    if (!pragmaRows(db.handle(), "PRAGMA quick_check", &report, &code))
        return {isDamageCode(code) ? Damaged : NotPreset, QString::fromUtf8(sqlite3_errstr(code))};
    // quick_check returns the single row "ok" when it finds nothing; otherwise it returns one row
    // per problem, and these are joined for the log.
    if (report != QStringList {QStringLiteral("ok")})
        return {Damaged, report.join(QStringLiteral("; "))};

    QStringList kind;
    // An index, view or trigger named parameters also matches here. The type column tells it apart
    // from a table.
    if (!pragmaRows(db.handle(), "SELECT type FROM sqlite_schema WHERE name = 'parameters'", &kind, &code))
        return {Damaged, QString::fromUtf8(sqlite3_errstr(code))};
    if (kind.isEmpty())
        return {NoParameters, QStringLiteral("no parameters table")};
    if (kind.first() != QLatin1String("table"))
        return {NoParameters, QStringLiteral("parameters is a %1, not a table").arg(kind.first())};
    QStringList columns;
    // Column names are compared case-insensitively, as SQLite treats them.
    if (!pragmaRows(db.handle(), "SELECT name FROM pragma_table_info('parameters')", &columns, &code))
        return {Damaged, QString::fromUtf8(sqlite3_errstr(code))};
    for (const char *needed : {"name", "value"})
        if (!columns.contains(QLatin1String(needed), Qt::CaseInsensitive))
            return {NoParameters, QStringLiteral("the parameters table has no %1 column").arg(QLatin1String(needed))};
    return {};
}

Finding PresetCheck::checkPreset(Database &db)
{
    // Any problem from checkContents takes precedence over the version test.
    if (const Finding found = checkContents(db))
        return found;
    QStringList version;
    int code = SQLITE_OK;
    // A missing info table fails at prepare with a plain SQLITE_ERROR, which becomes NotPreset.
    if (!pragmaRows(db.handle(), "SELECT version FROM info", &version, &code))
        return {isDamageCode(code) ? Damaged : NotPreset, QString::fromUtf8(sqlite3_errstr(code))};
    // Exactly one row with a positive integer is required. "3" passes; "", "abc", "0" or two rows
    // fail, since toInt yields 0 for text that is not a number.
    if (version.size() != 1 || version.first().toInt() <= 0)
        return {NotPreset, QStringLiteral("the info table holds no version")};
    return {};
}

Finding PresetCheck::checkWritable(Database &db)
{
    // Byte 18 of the header is the format's write version; SQLite reads a file
    // with a higher one, but refuses every write to it.
    QFile file(db.fileName());
    // A file that cannot be opened, or is shorter than 24 bytes, skips the version test.
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(24) : QByteArray();
    // The quint8 cast keeps bytes of 128 or more from reading as negative.
    if (header.size() == 24 && quint8(header.at(18)) > 2)
        return {UnwritableFormat, QStringLiteral("write version %1 in the header").arg(quint8(header.at(18)))};
    // sqlite3_db_readonly returns 1 for read-only, 0 for writable and -1 for an unknown schema;
    // only 1 counts here.
    if (sqlite3_db_readonly(db.handle(), "main") == 1)
        return {ReadOnly, QStringLiteral("the file cannot be written to")};
    if (!nameLeavesRoomForJournal(db.fileName()))
        return {NameTooLong, QStringLiteral("no room for the journal's name")};
    return {};
}

Finding PresetCheck::writeFailure(const Database &db)
{
    // SQLITE_READONLY_DBMOVED is tested before the switch because its primary code would otherwise
    // map it to ReadOnly.
    const int code = db.lastErrorCode();
    const QString detail = QString::fromUtf8(sqlite3_errstr(code));
    if (!QFileInfo::exists(db.fileName()) || code == SQLITE_READONLY_DBMOVED)
        return {Vanished, detail};
    // Only the primary code decides, so every extended variant falls into its family.
    switch (code & 0xff) {
    case SQLITE_FULL:
        return {DiskFull, detail};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {Damaged, detail};
    case SQLITE_READONLY:
        return {ReadOnly, detail};
    case SQLITE_CANTOPEN:
        // The journal could not be created beside the file.
        if (!nameLeavesRoomForJournal(db.fileName()))
            return {NameTooLong, detail};
        // The folder cannot be written, so no journal can be created beside the file.
        if (!QFileInfo(QFileInfo(db.fileName()).absolutePath()).isWritable())
            return {ReadOnly, detail};
        return {WriteFailed, detail};
    default:
        return {WriteFailed, detail};
    }
}
