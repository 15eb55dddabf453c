/*
 * Implements the vekpreset subcommands over SQLite preset files: build, dump, encrypt, decrypt,
 * check and convert. Each command that writes a file prepares an OutputFile, writes into its
 * temporary path, reopens that result with verifyOutput and only then commits it. This means a
 * failure never replaces an existing output. Encryption follows the version: a build script whose
 * info table gives version 9 or more yields an encrypted preset with 12 reserved bytes per page.
 * Every failure prints one vekpreset: line to standard error and returns 1.
 */
#include "tools/vekpreset/Commands.h"

#include "common/storage/OutputFile.h"
#include "tools/vekpreset/PresetFile.h"
#include "tools/vekpreset/SqlDump.h"

#include "common/app/QtUtil.h"
#include "presets/FirmwareConversion.h"
#include "presets/PresetRows.h"
#include "presets/SemanticCheck.h"
#include "tarvik/app/CameraCatalogue.h"

#include <QFile>
#include <QUtf8StringView>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Presets from this version on are encrypted.
constexpr int firstEncryptedVersion = 9;
// The space reserved on every page of an encrypted preset. verifyOutput demands exactly this many
// bytes, and encrypt refuses a source that reserves more.
constexpr int presetReservedBytes = 12;

// Returns 1 so callers can write return fail(...) as their exit status.
int fail(const QString &message)
{
    std::fprintf(stderr, "vekpreset: %s\n", message.toLocal8Bit().constData());
    return 1;
}

void warn(const QString &message)
{
    std::fprintf(stderr, "vekpreset: warning: %s\n", message.toLocal8Bit().constData());
}

// Closes its handle when it leaves scope, on every return path; sqlite3_close accepts a null
// handle.
struct Connection {
    sqlite3 *db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

// Copies the whole main database in one step (-1 means all pages). The backup is finished even
// after a failed step so it is always released. Only SQLITE_DONE counts as success.
bool copyDatabase(sqlite3 *from, sqlite3 *to, QString *error)
{
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        *error = sqliteError(to);
        return false;
    }
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        *error = QString::fromUtf8(sqlite3_errstr(rc));
        return false;
    }
    return true;
}

// Reopens a finished output from disk and checks that it reads back as intended.
bool verifyOutput(const QString &path, bool encrypted, QString *error)
{
    PresetFile output;
    if (!output.open(path, true, error))
        return false;
    if (output.isEncrypted() != encrypted) {
        *error = encrypted ? QStringLiteral("the output did not come out encrypted")
                           : QStringLiteral("the output did not come out plain");
        return false;
    }
    // The reserve and journal checks apply only to encrypted output; a plain output need only pass
    // the integrity check.
    if (encrypted && output.reservedBytes() != presetReservedBytes) {
        *error = QStringLiteral("the output reserves %1 bytes per page instead of %2")
                     .arg(output.reservedBytes())
                     .arg(presetReservedBytes);
        return false;
    }
    if (encrypted && output.asksForWal()) {
        *error = QStringLiteral("an encrypted preset cannot use a write-ahead log");
        return false;
    }
    QStringList report;
    // Integrity report lines are appended to the error, so the caller's single message carries
    // them.
    if (!integrityOk(output.handle(), &report, error)) {
        if (!report.isEmpty())
            *error += QStringLiteral(": ") + report.join(QStringLiteral("; "));
        return false;
    }
    return true;
}

// What a build script may not do: reach files other than the preset or load code.
struct ScriptGuard {
    QString refused;

    // SQLite's authorizer callback, with context being the ScriptGuard that runScript installs.
    // For ATTACH, first is the file name; for a function call, second is the function's name.
    // Denying makes the statement fail, and refused tells runScript why.
    static int authorize(void *context, int action, const char *first, const char *second, const char *, const char *)
    {
        auto *guard = static_cast<ScriptGuard *>(context);
        switch (action) {
        case SQLITE_ATTACH:
            // A plain VACUUM attaches its private scratch database, which has no name.
            if (!first || !*first)
                return SQLITE_OK;
            guard->refused = QStringLiteral("ATTACH (or VACUUM INTO)");
            return SQLITE_DENY;
        case SQLITE_DETACH:
            guard->refused = QStringLiteral("DETACH");
            return SQLITE_DENY;
        case SQLITE_FUNCTION:
            // The comparison ignores case, so LOAD_EXTENSION is refused too.
            if (!second || sqlite3_stricmp(second, "load_extension") != 0)
                return SQLITE_OK;
            guard->refused = QStringLiteral("load_extension");
            return SQLITE_DENY;
        default:
            return SQLITE_OK;
        }
    }
};

// Runs the script once, in memory, and reads the version it writes into its
// info table (0 without one).
bool runScript(sqlite3 *db, const QString &sql, const QString &sqlPath, int *version)
{
    ScriptGuard guard;
    // The guard is installed only for the script and removed right after. Without that, the later
    // VACUUM INTO, which attaches a named file, would be denied.
    sqlite3_set_authorizer(db, &ScriptGuard::authorize, &guard);
    char *message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    // Read before freeing: SQLite's message wins, and the generic text for rc stands in when there
    // is none.
    const QString text = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    if (rc != SQLITE_OK) {
        // When the guard denied something, the refused action is named instead of SQLite's generic
        // authorization error.
        if (!guard.refused.isEmpty())
            fail(QStringLiteral("%1: %2 is not allowed in a build script").arg(sqlPath, guard.refused));
        else
            fail(QStringLiteral("%1: %2").arg(sqlPath, text));
        return false;
    }
    *version = 0;
    QByteArray value;
    QString ignored;
    // A missing table and a NULL version both count as no version. A version that is not a number
    // reads as 0, so both give a plain preset.
    if (!queryText(db, "SELECT version FROM info", &value, &ignored) || value.isNull()) {
        warn(QStringLiteral("%1 writes no version into an info table; the preset is written plain").arg(sqlPath));
        return true;
    }
    *version = value.toInt();
    return true;
}

bool vacuumInto(sqlite3 *db, const QString &path, QString *error)
{
    sqlite3_stmt *vacuum = nullptr;
    const QByteArray target = path.toUtf8();
    // The path is bound as a parameter rather than pasted into the SQL, so quotes in it need no
    // escaping.
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &vacuum, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(vacuum, 1, target.constData(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(vacuum);
    }
    // Finalizing also runs when prepare failed, and any failure is reported from the connection's
    // last error.
    sqlite3_finalize(vacuum);
    if (rc != SQLITE_DONE) {
        *error = sqliteError(db);
        return false;
    }
    return true;
}

// Writes an encrypted copy of a plain database into the output's temporary file.
bool writeEncrypted(sqlite3 *source, const OutputFile &out, QString *error)
{
    // A plain copy with the nonce space reserved on every page: the source may
    // reserve nothing, and page copies cannot change the layout of a page.
    int reserve = presetReservedBytes;
    // Setting the reserve on the source before VACUUM INTO makes the stage file reserve 12 bytes
    // on every page.
    sqlite3_file_control(source, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve);
    if (!vacuumInto(source, out.stagePath(), error))
        return false;
    // Both handles close on any return, keyed first since it was declared last.
    Connection plain, keyed;
    plain.db = openConnection(out.stagePath(), SQLITE_OPEN_READWRITE, false, error);
    if (!plain.db)
        return false;
    // The encrypted copy must use a rollback journal.
    if (sqlite3_exec(plain.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        *error = sqliteError(plain.db);
        return false;
    }
    // The backup copies the stage file's pages, reserve included, into the output's temporary file
    // through a connection opened with the third argument true.
    keyed.db = openConnection(out.temporaryPath(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, true, error);
    return keyed.db && copyDatabase(plain.db, keyed.db, error);
}

// Standard output that could not be written is a failure like any other.
int finishOutput()
{
    // ferror also catches a failure from an earlier printf even when the final flush succeeds.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        return fail(QStringLiteral("cannot write to standard output"));
    return 0;
}

} // namespace

namespace Commands {

int build(const QString &sqlPath, const QString &outPath, bool force)
{
    QString error;
    if (!OutputFile::isRegularFile(sqlPath, false, &error))
        return fail(error);
    QFile file(sqlPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(sqlPath, file.errorString()));
    const QByteArray bytes = file.readAll();
    // Bytes that are not valid UTF-8 are refused before SQLite ever sees them.
    if (!QUtf8StringView(bytes).isValidUtf8())
        return fail(QStringLiteral("%1 is not UTF-8 text").arg(sqlPath));
    const QString sql = QString::fromUtf8(bytes);

    // The version decides the key, which a file must have before its first
    // page: the script runs in memory, and the result is copied out.
    Connection memory;
    memory.db = openConnection(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, &error);
    if (!memory.db)
        return fail(error);
    int version = 0;
    if (!runScript(memory.db, sql, sqlPath, &version))
        return 1;
    // e.g. a script writing version 8 gives a plain preset, and 9 gives an encrypted one.
    const bool encrypted = version >= firstEncryptedVersion;

    OutputFile out(outPath, force);
    out.keep(sqlPath);
    if (!out.prepare(&error))
        return fail(error);
    // A plain preset is vacuumed straight into the temporary file; an encrypted one goes through
    // the stage file first.
    const bool written
        = encrypted ? writeEncrypted(memory.db, out, &error) : vacuumInto(memory.db, out.temporaryPath(), &error);
    if (!written)
        return fail(QStringLiteral("cannot write %1: %2").arg(out.temporaryPath(), error));
    // Checked before commit, so a bad build never replaces the file already at outPath.
    if (!verifyOutput(out.temporaryPath(), encrypted, &error))
        return fail(QStringLiteral("building %1: %2").arg(outPath, error));
    if (!out.commit(&error))
        return fail(error);
    std::printf("%s: version %d, %s\n", outPath.toLocal8Bit().constData(), version, encrypted ? "encrypted" : "plain");
    return finishOutput();
}

int dump(const QString &path)
{
    QString error;
    PresetFile preset;
    if (!preset.open(path, true, &error))
        return fail(error);
    // Rows of a damaged file may read back partly or not at all.
    QStringList report;
    // Checked first so a damaged preset is reported rather than dumped partially.
    if (!integrityOk(preset.handle(), &report, &error))
        return fail(QStringLiteral("%1 is damaged: %2")
                        .arg(path, report.isEmpty() ? error : report.join(QStringLiteral("; "))));
    QByteArray sql;
    if (!dumpSql(preset.handle(), &sql, &error))
        return fail(QStringLiteral("%1: %2").arg(path, error));
    // A short write or failed flush is a failure, so a truncated dump never exits 0.
    if (std::fwrite(sql.constData(), 1, size_t(sql.size()), stdout) != size_t(sql.size()) || std::fflush(stdout) != 0)
        return fail(QStringLiteral("cannot write the dump"));
    return 0;
}

int encrypt(const QString &inPath, const QString &outPath, bool force)
{
    QString error;
    PresetFile in;
    if (!in.open(inPath, true, &error))
        return fail(error);
    if (in.isEncrypted())
        return fail(QStringLiteral("%1 is already encrypted").arg(inPath));
    QStringList report;
    if (!integrityOk(in.handle(), &report, &error))
        return fail(QStringLiteral("%1 is damaged: %2")
                        .arg(inPath, report.isEmpty() ? error : report.join(QStringLiteral("; "))));
    // Refused before OutputFile prepares anything at the output path.
    if (QtUtil::isSameFile(inPath, outPath))
        return fail(QStringLiteral("the input and the output are the same file"));
    // SQLite can grow the reserved space of a copy but never shrink it.
    if (in.reservedBytes() > presetReservedBytes)
        return fail(QStringLiteral("%1 reserves %2 bytes per page, more than the %3 of a preset")
                        .arg(inPath)
                        .arg(in.reservedBytes())
                        .arg(presetReservedBytes));

    OutputFile out(outPath, force);
    out.keep(inPath);
    if (!out.prepare(&error))
        return fail(error);
    if (!writeEncrypted(in.handle(), out, &error))
        return fail(QStringLiteral("cannot encrypt %1: %2").arg(inPath, error));
    in.close();

    if (!verifyOutput(out.temporaryPath(), true, &error))
        return fail(QStringLiteral("encrypting %1: %2").arg(inPath, error));
    if (!out.commit(&error))
        return fail(error);
    return 0;
}

int decrypt(const QString &inPath, const QString &outPath, bool force)
{
    QString error;
    PresetFile in;
    if (!in.open(inPath, true, &error))
        return fail(error);
    if (!in.isEncrypted())
        return fail(QStringLiteral("%1 is not encrypted").arg(inPath));
    if (QtUtil::isSameFile(inPath, outPath))
        return fail(QStringLiteral("the input and the output are the same file"));

    OutputFile out(outPath, force);
    out.keep(inPath);
    if (!out.prepare(&error))
        return fail(error);
    {
        Connection plain;
        plain.db = openConnection(out.temporaryPath(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false, &error);
        if (!plain.db)
            return fail(error);
        // Reading through the input's open handle and writing into a connection opened with false
        // as its third argument yields the plain copy.
        if (!copyDatabase(in.handle(), plain.db, &error))
            return fail(QStringLiteral("cannot decrypt %1: %2").arg(inPath, error));
    }
    in.close();
    if (!verifyOutput(out.temporaryPath(), false, &error))
        return fail(QStringLiteral("decrypting %1: %2").arg(inPath, error));
    if (!out.commit(&error))
        return fail(error);
    return 0;
}

int check(const QString &path, tarvik_camera_t family)
{
    QString error;
    PresetFile preset;
    if (!preset.open(path, true, &error))
        return fail(error);

    // Check keeps going after each problem so one run reports all of them; good collects whether
    // any failed.
    bool good = true;
    std::printf("file: %s\n", path.toLocal8Bit().constData());
    std::printf("encryption: %s\n", preset.isEncrypted() ? "encrypted with the preset key" : "plain");
    std::printf("page size: %d\n", preset.pageSize());
    std::printf("reserved bytes per page: %d\n", preset.reservedBytes());

    QByteArray version;
    QString versionError;
    if (!queryText(preset.handle(), "SELECT version FROM info", &version, &versionError)) {
        std::printf("version: none (%s)\n", versionError.toLocal8Bit().constData());
        good = false;
    } else if (version.isNull()) {
        std::printf("version: none (no version in the info table)\n");
        good = false;
    } else {
        std::printf("version: %s\n", version.constData());
        // A version that does not match the encryption is only a note and does not make the check
        // fail.
        if ((version.toInt() >= firstEncryptedVersion) != preset.isEncrypted())
            std::printf("note: presets of version %s are normally %s\n", version.constData(),
                preset.isEncrypted() ? "plain" : "encrypted");
    }

    QStringList report;
    if (integrityOk(preset.handle(), &report, &error)) {
        std::printf("integrity check: ok\n");
    } else {
        good = false;
        std::printf("integrity check: failed%s\n",
            report.isEmpty() ? QStringLiteral(" (%1)").arg(error).toLocal8Bit().constData() : "");
        for (const QString &line : report)
            std::printf("  %s\n", line.toLocal8Bit().constData());
    }

    // What the camera of the preset's family and firmware would not take.
    PresetRows rows;
    QString rowsError;
    if (!PresetRows::read(preset.handle(), &rows, &rowsError)) {
        good = false;
        std::printf("problem: parameters: the table cannot be read (%s)\n", rowsError.toLocal8Bit().constData());
    } else {
        CameraCatalogue cameras;
        cameras.addSupportedCameras();
        const QList<SemanticCheck::Finding> findings = SemanticCheck(cameras).run(rows, 0, family);
        for (const SemanticCheck::Finding &finding : findings)
            std::printf("%s\n", finding.line().toLocal8Bit().constData());
        // Every finding is printed, but only those hasProblems counts make the check fail.
        good = good && !SemanticCheck::hasProblems(findings);
    }
    const int written = finishOutput();
    // A failed standard output makes written 1; otherwise any problem found also gives 1.
    return good ? written : 1;
}

int convert(const QString &inPath, const QString &outPath, const QString &firmware, tarvik_camera_t family, bool force)
{
    CameraCatalogue cameras;
    cameras.addSupportedCameras();
    const FirmwareConversion::Result result
        = FirmwareConversion(cameras).convert({inPath, outPath, firmware, family, force});
    if (!result.ok)
        return fail(result.error);
    std::printf("%s: version %d, %s, for %s: %d rows carried, %d not\n", outPath.toLocal8Bit().constData(),
        result.version, result.encrypted ? "encrypted" : "plain", result.target.toLocal8Bit().constData(),
        result.carried, int(result.notCarried.size()));
    for (const QString &line : result.notCarried)
        std::printf("not carried: %s\n", line.toLocal8Bit().constData());
    for (const QString &row : result.fromTemplate)
        std::printf(
            "from the template: %s (missing in %s)\n", row.toLocal8Bit().constData(), inPath.toLocal8Bit().constData());
    return finishOutput();
}

} // namespace Commands
