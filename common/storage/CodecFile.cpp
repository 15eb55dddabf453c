/*
 * Wraps each SQLite database and rollback journal file opened through the codec, decrypting pages
 * as they are read and encrypting them as they are written, and passes every other call to the
 * file underneath. A database file takes its page size and reserved byte count from page 1's plain
 * header and registers itself, so that its journal, found by name through databaseOf, can use that
 * database's cipher and counts. Journal traffic is followed 4 bytes at a time: a page-number field
 * followed at the right offset by a page-sized transfer marks a page image, and the 4-byte
 * checksum right after it is shifted by the change the cipher made to the sampled bytes. For keyed
 * databases the codec also refuses WAL mode and page-size changes, turns off memory mapping and
 * atomic-write device flags, and keeps process-wide counters of the pages it transforms.
 */
#include "common/storage/CodecFile.h"

#include "common/app/Logger.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

constexpr char kWalRefused[] = "WAL journal mode is not available for an encrypted database";
constexpr char kPageSizeRefused[] = "the page size of an existing encrypted database cannot be changed";
// SQLite's lock-byte offset; the page that holds it marks a super-journal record.
constexpr sqlite3_int64 kPendingByte = 0x40000000;
// The first 16 bytes of every plain SQLite file, terminator included; readHeader compares page 1
// with them to spot a plain file opened under a key.
constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

// Every open database file, guarded by g_registryMutex: registerDatabase adds, the destructor
// removes, databaseOf searches.
std::mutex g_registryMutex;
std::vector<CodecFile *> g_databases;

// Totals across all files and threads, read by PageCodec::statistics; relaxed order is enough for
// counters that order no other memory.
std::atomic<uint64_t> g_pages {0};
std::atomic<uint64_t> g_bytes {0};

// Counts one transformed page and its usable bytes, the page size less its reserved tail.
void countPage(int usable)
{
    g_pages.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(static_cast<uint64_t>(usable), std::memory_order_relaxed);
}

// SQLite's legal page sizes, a power of two from 512 to 65536; n & (n - 1) clears the lowest set
// bit, so 4096 (0x1000) passes and 3000 does not.
bool isPageSize(sqlite3_int64 n)
{
    return n >= 512 && n <= 65536 && (n & (n - 1)) == 0;
}

// Big-endian 32-bit read, the byte order of journal fields.
uint32_t get32(const unsigned char *p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void put32(unsigned char *p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// The bytes SQLite's journal checksum adds up (its starting value aside).
uint32_t checksumSample(const unsigned char *page, int pageSize)
{
    uint32_t sum = 0;
    // For 4096-byte pages the samples are bytes 3896, 3696 and so on down to 96, twenty in all;
    // the sum wraps modulo 2^32 like the journal checksum.
    for (int i = pageSize - 200; i > 0; i -= 200)
        sum += page[i];
    return sum;
}

// Reads bytes 16 and 17 as SQLite's big-endian page size, with the second byte shifted by 16 so
// that the stored 1 meaning 65536 comes out right: 0x10 0x00 gives 4096, 0x00 0x01 gives 65536.
// Only powers of two come out as SQLite means them, which is all isPageSize accepts.
int headerPageSize(const unsigned char *page)
{
    return (page[16] << 8) | (page[17] << 16);
}

// Page 1 carries the page size and the reserved count in its plain header bytes;
// a page 1 without a valid header (a zero page SQLite writes to extend the file)
// leaves the counts as they are.
bool hasHeader(const unsigned char *page, int pageSize)
{
    return headerPageSize(page) == pageSize;
}

} // namespace

// The two loads are separate, so pages and bytes may come from slightly different moments.
PageCodec::Statistics PageCodec::statistics()
{
    Statistics result;
    result.pages = g_pages.load(std::memory_order_relaxed);
    result.bytes = g_bytes.load(std::memory_order_relaxed);
    return result;
}

// A page image must be page-sized, start exactly where the tracked page-number field ended, and
// follow a real page number, neither 0 nor the lock-byte page. The journal header fills a whole
// sector and every record is 4 + pageSize + 4 bytes, so an image always starts 4 bytes past a
// multiple of 8.
bool CodecFile::JournalTrack::isImage(int amount, sqlite3_int64 offset) const
{
    return isPageSize(amount) && offset % 8 == 4 && offset == fieldEnd && fieldValue != 0
        && fieldValue != uint32_t(kPendingByte / amount + 1);
}

// The name pointer is kept, not copied, so it must outlive this file; databaseOf compares against
// it.
CodecFile::CodecFile(Kind kind, const char *name, CodecFile *database)
    : m_kind(kind)
    , m_name(name)
    , m_database(database)
{
}

// Only database files are in the registry; removing under the lock keeps databaseOf from handing
// out a file being destroyed. sqlite3_free accepts the null buffer of a file that never needed
// one.
CodecFile::~CodecFile()
{
    if (m_kind == Kind::Database) {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        g_databases.erase(std::remove(g_databases.begin(), g_databases.end(), this), g_databases.end());
    }
    sqlite3_free(m_work);
}

// Null when the forwarding layer's file is some other File type.
CodecFile *CodecFile::of(const sqlite3_file *file)
{
    return dynamic_cast<CodecFile *>(ForwardingVfs::fileOf(file));
}

// Journal and WAL names are built by SQLite behind the database name of the same
// pager, so sqlite3_filename_database() gives that pager's very pointer.
CodecFile *CodecFile::databaseOf(const char *fileName)
{
    if (!fileName)
        return nullptr;
    const char *databaseName = sqlite3_filename_database(fileName);
    if (!databaseName)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_registryMutex);
    // Pointer identity first, the case described above; the string comparison then matches a
    // database whose name pointer differs but whose text is equal.
    for (CodecFile *file : g_databases)
        if (file->m_name == databaseName)
            return file;
    for (CodecFile *file : g_databases)
        if (file->m_name && std::strcmp(file->m_name, databaseName) == 0)
            return file;
    return nullptr;
}

// Must follow the open for a journal opened later to find this file; a second call adds the
// pointer twice, though the destructor removes every copy.
void CodecFile::registerDatabase()
{
    std::lock_guard<std::mutex> lock(g_registryMutex);
    g_databases.push_back(this);
}

// Replaces any previous key; a null cipher turns the file back into a pass-through.
void CodecFile::setCipher(std::unique_ptr<PageCipher> cipher)
{
    m_cipher = std::move(cipher);
}

bool CodecFile::readHeader()
{
    // Bytes 16 to 23 are plain in every preset, so the header can be read as is;
    // a plain file shows its magic text, which no encrypted page 1 does.
    unsigned char header[24];
    sqlite3_int64 size = 0;
    // Cleared first, so a failed read never leaves the flag from an earlier call.
    m_plainUnderKey = false;
    // Fewer than 24 bytes means no header yet: false, with the page size and reserved count left
    // as they were.
    if (File::fileSize(&size) != SQLITE_OK || size < sqlite3_int64(sizeof header)
        || readReal(header, sizeof header, 0) != SQLITE_OK)
        return false;
    const int pageSize = headerPageSize(header);
    // hasHeader holds by construction here, so this stores the header's page size and byte 20, the
    // reserved count.
    if (isPageSize(pageSize))
        reservedFor(header, pageSize, 1);
    // Only a keyed file can be plain under its key; the comparison includes the magic's
    // terminating zero.
    m_plainUnderKey = m_cipher && std::memcmp(header, kMagic, sizeof kMagic) == 0;
    return true;
}

// Bypass the codec and touch the bytes as they are on disk.
int CodecFile::readReal(void *buffer, int amount, sqlite3_int64 offset)
{
    return File::read(buffer, amount, offset);
}

int CodecFile::writeReal(const void *buffer, int amount, sqlite3_int64 offset)
{
    return File::write(buffer, amount, offset);
}

// Grows only, never shrinks; on failure the old buffer and size stay valid.
bool CodecFile::ensureWork(int size)
{
    if (m_workSize >= size)
        return true;
    auto *grown = static_cast<unsigned char *>(sqlite3_realloc64(m_work, static_cast<sqlite3_uint64>(size)));
    if (!grown)
        return false;
    m_work = grown;
    m_workSize = size;
    return true;
}

// Page 1 with a matching header refreshes both counts; every other page uses the last counts seen,
// so page 1 must pass through here, or setReserved be called, before other pages get the right
// reserved count.
int CodecFile::reservedFor(const unsigned char *page, int pageSize, uint32_t pageNumber)
{
    if (pageNumber == 1 && hasHeader(page, pageSize)) {
        m_pageSize = pageSize;
        m_reserved = page[20];
    }
    return m_reserved;
}

// A journal image of page 1 carries its own reserved count; any other image uses the database's.
// Callers reach this only after finding the database's cipher, so m_database is set.
int CodecFile::journalReserved(const unsigned char *image, int pageSize, uint32_t pageNumber) const
{
    return pageNumber == 1 && hasHeader(image, pageSize) ? image[20] : m_database->m_reserved;
}

int CodecFile::read(void *buffer, int amount, sqlite3_int64 offset)
{
    return m_kind == Kind::Database ? readDatabase(buffer, amount, offset) : readJournal(buffer, amount, offset);
}

int CodecFile::write(const void *buffer, int amount, sqlite3_int64 offset)
{
    return m_kind == Kind::Database ? writeDatabase(buffer, amount, offset) : writeJournal(buffer, amount, offset);
}

// Reads that are not whole pages (the header, the change counter) decrypt the
// pages they fall in and copy the part asked for.
int CodecFile::readPartial(unsigned char *out, int amount, sqlite3_int64 offset)
{
    // Without a known page size, bytes 16 and 17 are read raw and decoded as headerPageSize does;
    // if there is still no valid size, as in an empty file, the read passes through undecrypted.
    int pageSize = m_pageSize;
    if (!isPageSize(pageSize)) {
        unsigned char sizeBytes[2];
        if (readReal(sizeBytes, 2, 16) == SQLITE_OK)
            pageSize = (sizeBytes[0] << 8) | (sizeBytes[1] << 16);
        if (!isPageSize(pageSize))
            return readReal(out, amount, offset);
    }
    if (!ensureWork(pageSize))
        return SQLITE_IOERR_NOMEM;
    int done = 0;
    // A read spanning pages decrypts each in turn: 100 bytes at offset 4090 with 4096-byte pages
    // copy 6 bytes from page 1 and 94 from page 2.
    while (done < amount) {
        const sqlite3_int64 position = offset + done;
        const sqlite3_int64 pageStart = position / pageSize * pageSize;
        const int rc = readReal(m_work, pageSize, pageStart);
        if (rc == SQLITE_IOERR_SHORT_READ)
            return readReal(out, amount, offset); // not a whole page: nothing to decrypt
        if (rc != SQLITE_OK)
            return rc;
        // Pages are numbered from 1, so offset 0 is page 1.
        const auto pageNumber = static_cast<uint32_t>(pageStart / pageSize + 1);
        const int reserved = reservedFor(m_work, pageSize, pageNumber);
        if (!m_cipher->decryptPage(m_work, pageSize, reserved, pageNumber))
            return SQLITE_IOERR_READ;
        countPage(pageSize - reserved);
        const int inPage = static_cast<int>(position - pageStart);
        const int count = std::min(pageSize - inPage, amount - done);
        std::memcpy(out + done, m_work + inPage, static_cast<size_t>(count));
        done += count;
    }
    return SQLITE_OK;
}

int CodecFile::readDatabase(void *buffer, int amount, sqlite3_int64 offset)
{
    if (!m_cipher)
        return readReal(buffer, amount, offset);
    // Whole, aligned page reads are decrypted in place in SQLite's buffer; anything else goes
    // through readPartial.
    if (!isPageSize(amount) || offset % amount != 0)
        return readPartial(static_cast<unsigned char *>(buffer), amount, offset);
    const int rc = readReal(buffer, amount, offset);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        return rc;
    auto *page = static_cast<unsigned char *>(buffer);
    const auto pageNumber = static_cast<uint32_t>(offset / amount + 1);
    const int reserved = reservedFor(page, amount, pageNumber);
    if (!m_cipher->decryptPage(page, amount, reserved, pageNumber))
        return SQLITE_IOERR_READ;
    countPage(amount - reserved);
    return rc;
}

int CodecFile::writeDatabase(const void *buffer, int amount, sqlite3_int64 offset)
{
    if (!m_cipher)
        return writeReal(buffer, amount, offset);
    if (!isPageSize(amount) || offset % amount != 0) {
        // SQLite writes only whole pages to a database file; anything else would land plain.
        Logger::logError(QStringLiteral("Refusing a write of %1 bytes at offset %2 of encrypted database %3.")
                             .arg(amount)
                             .arg(offset)
                             .arg(QString::fromUtf8(m_name)),
            QStringLiteral("PageCodec::writeDatabase"));
        return SQLITE_IOERR_WRITE;
    }
    // A plain file opened under a key is never written, so no encrypted page can land among its
    // plain ones.
    if (m_plainUnderKey)
        return SQLITE_IOERR_WRITE;
    const auto *page = static_cast<const unsigned char *>(buffer);
    const auto pageNumber = static_cast<uint32_t>(offset / amount + 1);
    // Catches page 1 whose header names a valid size other than the length written, for example
    // 1024 in a 4096-byte write.
    if (pageNumber == 1 && isPageSize(headerPageSize(page)) && !hasHeader(page, amount)) {
        // A copy into another page size (VACUUM, backup) writes the new layout in
        // chunks of the old size: each chunk would get a nonce in the middle of a page.
        Logger::logError(QStringLiteral("Refusing to change the page size of encrypted database %1 from %2 to %3.")
                             .arg(QString::fromUtf8(m_name))
                             .arg(amount)
                             .arg(headerPageSize(page)),
            QStringLiteral("PageCodec::writeDatabase"));
        return SQLITE_IOERR_WRITE;
    }
    // Bytes 18 and 19 are the file format's write and read versions; 2 marks WAL.
    if (pageNumber == 1 && hasHeader(page, amount) && (page[18] == 2 || page[19] == 2)) {
        // Switching to WAL (an attached database, or exclusive locking mode, gets
        // past the pragma check): the frames would be written plain.
        Logger::logError(
            QStringLiteral("Refusing WAL journal mode for encrypted database %1.").arg(QString::fromUtf8(m_name)),
            QStringLiteral("PageCodec::writeDatabase"));
        return SQLITE_IOERR_WRITE;
    }
    // Taken only after the checks, so a refused page 1 never updates the counts.
    const int reserved = reservedFor(page, amount, pageNumber);
    if (!ensureWork(amount))
        return SQLITE_IOERR_NOMEM;
    // Encrypts into m_work because SQLite's buffer is const and stays its plain cached page.
    if (!m_cipher->encryptPage(page, m_work, amount, reserved, pageNumber))
        return SQLITE_IOERR_WRITE;
    countPage(amount - reserved);
    return writeReal(m_work, amount, offset);
}

// The checksum on disk covers the encrypted image, while SQLite computes it over
// the plain one: both directions translate it by the difference of the sampled bytes.
int CodecFile::readJournal(void *buffer, int amount, sqlite3_int64 offset)
{
    const int rc = readReal(buffer, amount, offset);
    // m_database is null for a journal whose database was not opened through the codec, and then
    // nothing is translated or tracked.
    PageCipher *cipher = m_database ? m_database->cipher() : nullptr;
    if (!cipher)
        return rc;
    JournalTrack &track = m_reads;
    auto *bytes = static_cast<unsigned char *>(buffer);
    // A failed read breaks the chain of fields, so tracking starts over.
    if (rc != SQLITE_OK) {
        track = JournalTrack();
        return rc;
    }
    // Every 4-byte read is taken as a field. If it sits where the last image's checksum is due,
    // the stored checksum, which covers the encrypted image, is shifted to the plain one SQLite
    // verifies. It then becomes the field a following image must come after.
    if (amount == 4) {
        if (offset == track.checksumAt)
            put32(bytes, get32(bytes) + track.checksumDelta);
        track = JournalTrack();
        track.fieldEnd = offset + 4;
        track.fieldValue = get32(bytes);
        return rc;
    }
    if (!track.isImage(amount, offset)) {
        track = JournalTrack();
        return rc;
    }
    const uint32_t pageNumber = track.fieldValue;
    // Sampled before decryption, so the delta is plain minus encrypted. If the sampled bytes sum
    // to 1000 encrypted and 900 plain, the delta wraps to -100 and a stored 5000 reads as 4900.
    const uint32_t before = checksumSample(bytes, amount);
    const int reserved = journalReserved(bytes, amount, pageNumber);
    if (!cipher->decryptPage(bytes, amount, reserved, pageNumber))
        return SQLITE_IOERR_READ;
    countPage(amount - reserved);
    // After an image the only pending translation is its checksum, due right at its end.
    track = JournalTrack();
    track.checksumAt = offset + amount;
    track.checksumDelta = checksumSample(bytes, amount) - before;
    return rc;
}

int CodecFile::writeJournal(const void *buffer, int amount, sqlite3_int64 offset)
{
    PageCipher *cipher = m_database ? m_database->cipher() : nullptr;
    if (!cipher)
        return writeReal(buffer, amount, offset);
    JournalTrack &track = m_writes;
    const auto *bytes = static_cast<const unsigned char *>(buffer);
    if (amount == 4) {
        const uint32_t value = get32(bytes);
        int rc;
        // SQLite's checksum covers the plain image; adding encrypted minus plain makes it cover
        // what is on disk.
        if (offset == track.checksumAt) {
            unsigned char translated[4];
            put32(translated, value + track.checksumDelta);
            rc = writeReal(translated, 4, offset);
        } else {
            rc = writeReal(buffer, 4, offset);
        }
        track = JournalTrack();
        track.fieldEnd = offset + 4;
        track.fieldValue = value;
        return rc;
    }
    if (!track.isImage(amount, offset)) {
        track = JournalTrack();
        return writeReal(buffer, amount, offset);
    }
    const uint32_t pageNumber = track.fieldValue;
    // Reset before encrypting, so a failure below leaves no pending checksum translation.
    track = JournalTrack();
    if (!ensureWork(amount))
        return SQLITE_IOERR_NOMEM;
    const int reserved = journalReserved(bytes, amount, pageNumber);
    if (!cipher->encryptPage(bytes, m_work, amount, reserved, pageNumber))
        return SQLITE_IOERR_WRITE;
    countPage(amount - reserved);
    const int rc = writeReal(m_work, amount, offset);
    // Only once the image is written is the next 4-byte write at its end treated as its checksum;
    // this delta is encrypted minus plain, the reverse of readJournal's.
    if (rc == SQLITE_OK) {
        track.checksumAt = offset + amount;
        track.checksumDelta = checksumSample(m_work, amount) - checksumSample(bytes, amount);
    }
    return rc;
}

int CodecFile::fileControl(int op, void *argument)
{
    if (op == SQLITE_FCNTL_PRAGMA && m_kind == Kind::Database && m_cipher) {
        auto **pragma = static_cast<char **>(argument);
        if (pragma[1] && pragma[2] && sqlite3_stricmp(pragma[1], "journal_mode") == 0
            && sqlite3_stricmp(pragma[2], "wal") == 0) {
            pragma[0] = sqlite3_mprintf("%s", kWalRefused);
            return SQLITE_ERROR;
        }
        // Only a change is refused: a page_size equal to the current one, a value that is not a
        // page size, or a file whose size is not yet known goes on to the file underneath.
        if (pragma[1] && pragma[2] && sqlite3_stricmp(pragma[1], "page_size") == 0 && isPageSize(std::atoi(pragma[2]))
            && isPageSize(m_pageSize) && std::atoi(pragma[2]) != m_pageSize) {
            pragma[0] = sqlite3_mprintf("%s", kPageSizeRefused);
            return SQLITE_ERROR;
        }
    }
    return File::fileControl(op, argument);
}

int CodecFile::deviceCharacteristics()
{
    int characteristics = File::deviceCharacteristics();
    // Atomic-write devices make SQLite buffer the journal in memory and write it
    // in arbitrary pieces, which would hide where the page images are.
    if (m_kind == Kind::Database && m_cipher)
        characteristics &= ~(SQLITE_IOCAP_ATOMIC | SQLITE_IOCAP_ATOMIC512 | SQLITE_IOCAP_ATOMIC1K
            | SQLITE_IOCAP_ATOMIC2K | SQLITE_IOCAP_ATOMIC4K | SQLITE_IOCAP_ATOMIC8K | SQLITE_IOCAP_ATOMIC16K
            | SQLITE_IOCAP_ATOMIC32K | SQLITE_IOCAP_ATOMIC64K | SQLITE_IOCAP_BATCH_ATOMIC);
    return characteristics;
}

int CodecFile::fetch(sqlite3_int64 offset, int amount, void **mapped)
{
    // Mapped pages would bypass the decryption: make SQLite read them instead.
    if (m_cipher || m_kind == Kind::Journal) {
        *mapped = nullptr;
        return SQLITE_OK;
    }
    return File::fetch(offset, amount, mapped);
}
