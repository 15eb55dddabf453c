#pragma once

// A main database file or rollback journal opened through the page codec, and the
// transforms of its bytes: whole pages of the database, and the page images of its
// journal with the journal checksums translated to cover the encrypted image.
// Everything else passes to the file underneath.

#include "common/storage/ForwardingVfs.h"
#include "common/storage/PageCipher.h"

#include <cstdint>
#include <memory>

class CodecFile : public ForwardingVfs::File {
public:
    enum class Kind { Database, Journal };

    // `database`: the database a journal belongs to, null when it was not opened
    // through the codec.
    CodecFile(Kind kind, const char *name, CodecFile *database);
    ~CodecFile() override;

    // The codec file in front of SQLite's `file`, or null.
    static CodecFile *of(const sqlite3_file *file);
    // The open database a journal or WAL file name belongs to, or null.
    static CodecFile *databaseOf(const char *fileName);
    // Makes an opened database findable by its journal.
    void registerDatabase();

    Kind kind() const { return m_kind; }
    // The key in force; null: pages pass unchanged.
    PageCipher *cipher() const { return m_cipher.get(); }
    // Keyed, but page 1 holds the plain magic text: the file is not in this key.
    bool isPlainUnderKey() const { return m_plainUnderKey; }

    void setCipher(std::unique_ptr<PageCipher> cipher);
    // Takes the page size and reserved count from the plain header bytes; false when
    // the file has no header yet (a new database).
    bool readHeader();
    void setReserved(int reserved) { m_reserved = reserved; }

    int read(void *buffer, int amount, sqlite3_int64 offset) override;
    int write(const void *buffer, int amount, sqlite3_int64 offset) override;
    int fileControl(int op, void *argument) override;
    int deviceCharacteristics() override;
    int fetch(sqlite3_int64 offset, int amount, void **mapped) override;

private:
    // Follows the 4-byte fields of a journal, so that a page image (which always
    // comes right after its page number) and its checksum (right after the image)
    // are known.
    struct JournalTrack {
        sqlite3_int64 fieldEnd = -1;
        uint32_t fieldValue = 0;
        sqlite3_int64 checksumAt = -1;
        uint32_t checksumDelta = 0;

        bool isImage(int amount, sqlite3_int64 offset) const;
    };

    int readReal(void *buffer, int amount, sqlite3_int64 offset);
    int writeReal(const void *buffer, int amount, sqlite3_int64 offset);
    bool ensureWork(int size);
    int reservedFor(const unsigned char *page, int pageSize, uint32_t pageNumber);
    int journalReserved(const unsigned char *image, int pageSize, uint32_t pageNumber) const;

    int readPartial(unsigned char *out, int amount, sqlite3_int64 offset);
    int readDatabase(void *buffer, int amount, sqlite3_int64 offset);
    int writeDatabase(const void *buffer, int amount, sqlite3_int64 offset);
    int readJournal(void *buffer, int amount, sqlite3_int64 offset);
    int writeJournal(const void *buffer, int amount, sqlite3_int64 offset);

    const Kind m_kind;
    const char *const m_name;
    CodecFile *const m_database;
    std::unique_ptr<PageCipher> m_cipher;
    int m_pageSize = 0;
    int m_reserved = 0;
    bool m_plainUnderKey = false;
    // The one work buffer of this file.
    unsigned char *m_work = nullptr;
    int m_workSize = 0;
    JournalTrack m_reads;
    JournalTrack m_writes;
};
