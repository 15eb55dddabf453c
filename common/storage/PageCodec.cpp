#include "common/storage/PageCodec.h"

#include "common/app/Logger.h"
#include "common/storage/CodecFile.h"
#include "common/storage/ForwardingVfs.h"
#include "common/storage/PageCipher.h"

#include <openssl/crypto.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

const char PageCodec::presetKey[] = "aes256:Qm7tYvLe2pNs8hXwKd4rJf6gBz1cTu9a";
const int PageCodec::szKey[3] = {256, 16, 32};
const int PageCodec::nNonce[3] = {4, 12, 12};

PageCodec::KeyContext PageCodec::loadKeyAny(const void *key, int nKey)
{
    KeyContext context;
    if (!key || nKey <= 0)
        return context;
    const auto *text = static_cast<const unsigned char *>(key);
    // A scheme word counts only when at least one key byte follows it.
    const auto startsWith = [&](const char *word, int length) {
        return nKey > length && std::memcmp(text, word, static_cast<size_t>(length)) == 0;
    };
    if (startsWith("rc4:", 4)) {
        context.algorithm = Rc4;
        context.schemeLength = 4;
    } else if (startsWith("aes128:", 7)) {
        context.algorithm = Aes128;
        context.schemeLength = 7;
    } else if (startsWith("aes256:", 7)) {
        context.algorithm = Aes256;
        context.schemeLength = 7;
    } else {
        context.algorithm = Aes128;
        context.schemeLength = 0;
    }
    const unsigned char *keyBytes = text + context.schemeLength;
    const int size = szKey[context.algorithm];
    const int taken = std::min(nKey - context.schemeLength, size);
    std::memcpy(context.keyText, text, context.schemeLength);
    for (int i = 0; i < size; ++i)
        context.keyText[context.schemeLength + i] = keyBytes[i % taken];
    context.keyLength = static_cast<uint16_t>(context.schemeLength + taken);
    context.noKey = 0;
    return context;
}

namespace {

constexpr const char kVfsName[] = "vekcodec";

// Main databases and their rollback journals are opened behind a CodecFile.
// Temporary files, statement and super-journals are never transformed: they are
// opened as the underlying VFS's own files.
class CodecVfs : public ForwardingVfs {
public:
    CodecVfs()
        : ForwardingVfs(kVfsName)
    {
    }

protected:
    int open(const char *name, sqlite3_file *file, int flags, int *outFlags) override
    {
        CodecFile::Kind kind;
        CodecFile *database = nullptr;
        if (flags & SQLITE_OPEN_MAIN_DB) {
            kind = CodecFile::Kind::Database;
        } else if (flags & SQLITE_OPEN_MAIN_JOURNAL) {
            kind = CodecFile::Kind::Journal;
            database = CodecFile::databaseOf(name);
            // A hot journal of a plain file played back through the cipher would
            // garble every page it restores; the open without a key rolls it back.
            if (database && database->isPlainUnderKey()) {
                file->pMethods = nullptr;
                return SQLITE_CANTOPEN;
            }
        } else {
            const CodecFile *owner = (flags & SQLITE_OPEN_WAL) ? CodecFile::databaseOf(name) : nullptr;
            if (owner && owner->cipher()) {
                Logger::logError(QStringLiteral("Encrypted database %1 cannot be opened in WAL journal mode.")
                                     .arg(QString::fromUtf8(sqlite3_filename_database(name))),
                    QStringLiteral("PageCodec::vfsOpen"));
                file->pMethods = nullptr;
                return SQLITE_CANTOPEN;
            }
            return openUnwrapped(name, file, flags, outFlags);
        }
        auto *codec = new (std::nothrow) CodecFile(kind, name, database);
        const int rc = openWrapped(name, file, flags, outFlags, std::unique_ptr<ForwardingVfs::File>(codec));
        if (rc == SQLITE_OK && kind == CodecFile::Kind::Database)
            codec->registerDatabase();
        return rc;
    }
};

bool isInMemory(sqlite3 *db, const char *schema, const sqlite3_file *file)
{
    if (!file->pMethods)
        return true; // an in-memory pager never opens its file
    const char *fileName = sqlite3_db_filename(db, schema);
    if (!fileName || !*fileName)
        return true;
    sqlite3_vfs *vfs = nullptr;
    return sqlite3_file_control(db, schema, SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK && vfs
        && std::strcmp(vfs->zName, "memdb") == 0;
}

int installKey(sqlite3 *db, const char *schema, sqlite3_file *file, const PageCodec::KeyContext &context)
{
    CodecFile *codec = CodecFile::of(file);
    if (!codec) {
        if (!context.noKey && !isInMemory(db, schema, file)) {
            Logger::logError(QStringLiteral("Database %1 was not opened through the page codec; it cannot "
                                            "be encrypted.")
                                 .arg(QString::fromUtf8(sqlite3_db_filename(db, schema))),
                QStringLiteral("sqlite3_key_v2"));
            return SQLITE_ERROR;
        }
    } else {
        // A connection that already reads the file in WAL mode writes frames the
        // shim never sees: it cannot take a key any more.
        sqlite3_file *journal = nullptr;
        if (!context.noKey && sqlite3_file_control(db, schema, SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK
            && journal && journal->pMethods && !CodecFile::of(journal) && journal->pMethods->iVersion >= 2) {
            Logger::logError(QStringLiteral("Database %1 is open in WAL journal mode; it cannot be encrypted.")
                                 .arg(QString::fromUtf8(sqlite3_db_filename(db, schema))),
                QStringLiteral("sqlite3_key_v2"));
            return SQLITE_ERROR;
        }
        std::unique_ptr<PageCipher> cipher;
        if (!context.noKey) {
            cipher.reset(new (std::nothrow) PageCipher(context));
            if (!cipher || !cipher->isActive())
                return SQLITE_NOMEM;
        }
        const bool keyed = cipher != nullptr;
        codec->setCipher(std::move(cipher));
        // Statement journals and the copy VACUUM makes are temporary files the shim
        // does not encrypt: keep them in memory instead.
        if (keyed)
            sqlite3_exec(db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
        if (!codec->readHeader() && keyed) {
            // A new file: SQLite may spill other pages before page 1 carries the
            // reserved count, and every one of them needs its nonce.
            int reserve = PageCodec::nNonce[context.algorithm];
            sqlite3_file_control(db, schema, SQLITE_FCNTL_RESERVE_BYTES, &reserve);
            reserve = -1;
            sqlite3_file_control(db, schema, SQLITE_FCNTL_RESERVE_BYTES, &reserve);
            codec->setReserved(reserve);
        }
    }
    if (!context.noKey) {
        // Takes effect only while the page size is not fixed: a new or in-memory database.
        int reserve = PageCodec::nNonce[context.algorithm];
        sqlite3_file_control(db, schema, SQLITE_FCNTL_RESERVE_BYTES, &reserve);
    }
    return SQLITE_OK;
}

int attachKey(sqlite3 *db, const char *name, const void *key, int nKey)
{
    const char *schema = nullptr;
    for (int i = 0; const char *candidate = sqlite3_db_name(db, i); ++i) {
        if (sqlite3_stricmp(candidate, name) == 0) {
            schema = candidate;
            break;
        }
    }
    if (!schema)
        return SQLITE_ERROR;
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, schema, SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file)
        return SQLITE_OK; // no b-tree yet: nothing to attach to

    PageCodec::KeyContext context = PageCodec::loadKeyAny(key, nKey);
    const int rc = installKey(db, schema, file, context);
    OPENSSL_cleanse(&context, sizeof context);
    return rc;
}

} // namespace

bool PageCodec::registerPageCodec()
{
    // SQLite keeps the VFS until the process ends.
    static auto *vfs = new CodecVfs;
    static const bool registered = vfs->install();
    return registered;
}

extern "C" int sqlite3_key(sqlite3 *db, const void *key, int nKey)
{
    return sqlite3_key_v2(db, nullptr, key, nKey);
}

extern "C" int sqlite3_key_v2(sqlite3 *db, const char *dbName, const void *key, int nKey)
{
    if (!db)
        return SQLITE_MISUSE;
    sqlite3_mutex *mutex = sqlite3_db_mutex(db);
    sqlite3_mutex_enter(mutex);
    const int rc = attachKey(db, dbName ? dbName : "main", key, nKey);
    sqlite3_mutex_leave(mutex);
    return rc;
}
