// The forwarding VFS: two layers stacked the way the page codec sits on the fault
// VFS, each seeing the calls meant for it, and SQLite working through both in
// every journal mode, with and without memory-mapped reads.

#include "common/storage/ForwardingVfs.h"

#include "tests/core/codec/SqliteProbe.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <atomic>
#include <memory>

namespace {

// A layer that notes which calls reached it and changes nothing.
class NotingVfs : public ForwardingVfs {
public:
    struct Seen {
        std::atomic<bool> read {false};
        std::atomic<bool> write {false};
        std::atomic<bool> shm {false};
        std::atomic<bool> fetch {false};
        std::atomic<bool> remove {false};
    };

    // Each layer is registered under its own name, and the test later finds it by that name
    // through sqlite3_vfs_find.
    explicit NotingVfs(const char *name)
        : ForwardingVfs(name)
    {
    }

    // These flags belong to the layer, not to a file, so one test run collects calls from every
    // file SQLite opens through this layer. The main database, its journal and its WAL all count.
    Seen seen;

protected:
    // Each method sets its flag and then passes the call down unchanged, so the layer below sees
    // exactly the same arguments.
    class NotingFile : public File {
    public:
        explicit NotingFile(Seen &seen)
            : m_seen(seen)
        {
        }
        int read(void *buffer, int amount, sqlite3_int64 offset) override
        {
            m_seen.read = true;
            return File::read(buffer, amount, offset);
        }
        int write(const void *buffer, int amount, sqlite3_int64 offset) override
        {
            m_seen.write = true;
            return File::write(buffer, amount, offset);
        }
        int shmMap(int region, int regionSize, int extend, void volatile **mapped) override
        {
            m_seen.shm = true;
            return File::shmMap(region, regionSize, extend, mapped);
        }
        int fetch(sqlite3_int64 offset, int amount, void **mapped) override
        {
            m_seen.fetch = true;
            return File::fetch(offset, amount, mapped);
        }

    private:
        // This is a reference into the owning layer's flags, and this file never deletes a layer.
        // The reference therefore stays valid for as long as any wrapped file is open.
        Seen &m_seen;
    };

    int open(const char *name, sqlite3_file *file, int flags, int *outFlags) override
    {
        // Every open builds a fresh NotingFile tied to this layer's flags and moves its ownership
        // into openWrapped.
        return openWrapped(name, file, flags, outFlags, std::make_unique<NotingFile>(seen));
    }
    int remove(const char *name, int syncDir) override
    {
        // Removal is a VFS call rather than a file call, so it is noted here instead of in
        // NotingFile.
        seen.remove = true;
        return ForwardingVfs::remove(name, syncDir);
    }
};

NotingVfs *g_lower = nullptr;
NotingVfs *g_upper = nullptr;

// Only the result code comes back, and any error message SQLite produces is discarded.
int exec(sqlite3 *db, const QByteArray &sql)
{
    return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
}

sqlite3_file *mainFile(sqlite3 *db)
{
    // The pointer stays null if the file control fails.
    sqlite3_file *file = nullptr;
    // SQLITE_FCNTL_FILE_POINTER yields the main database's sqlite3_file exactly as the top VFS
    // handed it to SQLite.
    sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    return file;
}

} // namespace

class TestForwardingVfs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void everyJournalMode_data();
    void everyJournalMode();
    void offersWhatTheFileUnderneathOffers();
    void failedOpenLeavesNothingOpen();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestForwardingVfs::initTestCase()
{
    // The install order matters. Installing the upper layer second makes it the default and puts
    // the lower layer underneath it, which the next two checks confirm.
    g_lower = new NotingVfs("vektestlower");
    QVERIFY(g_lower->install());
    g_upper = new NotingVfs("vektestupper");
    QVERIFY(g_upper->install());
    QCOMPARE(sqlite3_vfs_find(nullptr), sqlite3_vfs_find("vektestupper"));
    QCOMPARE(g_upper->base(), sqlite3_vfs_find("vektestlower"));
}

void TestForwardingVfs::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // init runs before every test row, so the flags are cleared and each row's expectations see
    // only its own calls.
    for (NotingVfs *vfs : {g_lower, g_upper}) {
        vfs->seen.read = false;
        vfs->seen.write = false;
        vfs->seen.shm = false;
        vfs->seen.fetch = false;
        vfs->seen.remove = false;
    }
}

void TestForwardingVfs::everyJournalMode_data()
{
    QTest::addColumn<QByteArray>("journalMode");
    QTest::addColumn<int>("mmapSize");
    QTest::addColumn<bool>("usesShm");
    QTest::addColumn<bool>("deletesFiles");

    QTest::newRow("delete") << QByteArray("delete") << 0 << false << true;
    QTest::newRow("truncate") << QByteArray("truncate") << 0 << false << false;
    QTest::newRow("persist") << QByteArray("persist") << 0 << false << false;
    QTest::newRow("wal") << QByteArray("wal") << 0 << true << true;
    // 4 << 20 is 4194304 bytes, which turns on memory-mapped reads; the zero rows leave them off.
    QTest::newRow("delete, mapped") << QByteArray("delete") << (4 << 20) << false << true;
    QTest::newRow("wal, mapped") << QByteArray("wal") << (4 << 20) << true << true;
}

void TestForwardingVfs::everyJournalMode()
{
    QFETCH(QByteArray, journalMode);
    QFETCH(int, mmapSize);
    QFETCH(bool, usesShm);
    QFETCH(bool, deletesFiles);

    const QByteArray path = m_dir->filePath(QStringLiteral("t.db")).toUtf8();
    // mmap_size is a per-connection setting, so the same prefix is applied again after reopening.
    const QByteArray setup = "PRAGMA mmap_size=" + QByteArray::number(mmapSize) + ";";
    QByteArray written;
    {
        sqlite3 *db = nullptr;
        // sqlite3_open uses the default VFS, which is the upper layer, so every call passes
        // through both layers.
        QCOMPARE(sqlite3_open(path.constData(), &db), SQLITE_OK);
        QVERIFY(ForwardingVfs::fileOf(mainFile(db)));
        QCOMPARE(exec(db, setup + "PRAGMA journal_mode=" + journalMode), SQLITE_OK);
        // Reading the mode back confirms SQLite actually switched to it, rather than keeping the
        // previous mode.
        QCOMPARE(firstText(db, "PRAGMA journal_mode").toUtf8(), journalMode);
        // Row x carries x * 7 random bytes, up to 2100 for x = 300, so the table spans many pages.
        QCOMPARE(exec(db,
                     "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, payload BLOB);"
                     "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 300)"
                     " INSERT INTO t SELECT x, printf('row-%05d', x), randomblob(x * 7) FROM c;"),
            SQLITE_OK);
        // A rollback that must restore pages from the journal (or drop WAL frames).
        QCOMPARE(exec(db, "BEGIN; UPDATE t SET name = 'gone'; DELETE FROM t WHERE id > 100; ROLLBACK;"), SQLITE_OK);
        // The rows with ids 50, 100, …, 300 get 5000-byte blobs, which is six rows. This forces
        // overflow pages to be written after the rollback.
        QCOMPARE(exec(db, "UPDATE t SET payload = randomblob(5000) WHERE id % 50 = 0"), SQLITE_OK);
        // The digest is taken before closing so it can be compared with what a fresh connection
        // reads from disk.
        written = contentDigest(db);
        QVERIFY(!written.isEmpty());
        // In delete mode each commit removes the journal, and in WAL mode closing the last
        // connection removes the WAL file; both show up as remove calls.
        QCOMPARE(sqlite3_close(db), SQLITE_OK);
    }

    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(path.constData(), &db), SQLITE_OK);
    QCOMPARE(exec(db, setup), SQLITE_OK);
    QCOMPARE(firstText(db, "PRAGMA integrity_check"), QStringLiteral("ok"));
    QCOMPARE(firstText(db, "SELECT count(*) FROM t WHERE name = 'gone'"), QStringLiteral("0"));
    QCOMPARE(contentDigest(db), written);
    QCOMPARE(sqlite3_close(db), SQLITE_OK);

    // Both layers must show each expected call, which proves that the upper layer forwarded it
    // down.
    for (NotingVfs *vfs : {g_lower, g_upper}) {
        QVERIFY(vfs->seen.read);
        QVERIFY(vfs->seen.write);
        QCOMPARE(bool(vfs->seen.shm), usesShm);
        QCOMPARE(bool(vfs->seen.fetch), mmapSize > 0);
        QCOMPARE(bool(vfs->seen.remove), deletesFiles);
    }
}

void TestForwardingVfs::offersWhatTheFileUnderneathOffers()
{
    const QByteArray path = m_dir->filePath(QStringLiteral("t.db")).toUtf8();
    sqlite3 *layered = nullptr;
    sqlite3 *plain = nullptr;
    QCOMPARE(sqlite3_open(path.constData(), &layered), SQLITE_OK);
    // Naming the lower layer's base opens the same file with no layer at all. The layered open
    // above has already created the file, which this READWRITE open without CREATE needs.
    QCOMPARE(sqlite3_open_v2(path.constData(), &plain, SQLITE_OPEN_READWRITE, g_lower->base()->zName), SQLITE_OK);
    const sqlite3_file *top = mainFile(layered);
    const sqlite3_file *bottom = mainFile(plain);
    QVERIFY(top && top->pMethods && bottom && bottom->pMethods);
    QVERIFY(!ForwardingVfs::fileOf(bottom));
    // The wrapper must report the same I/O method version as the file beneath it, so SQLite offers
    // the same features through it.
    QCOMPARE(top->pMethods->iVersion, bottom->pMethods->iVersion);
    sqlite3_close(plain);
    sqlite3_close(layered);
}

void TestForwardingVfs::failedOpenLeavesNothingOpen()
{
    // Under the sanitizers a wrapper or file left behind by the failed open shows as a leak.
    const QByteArray missing = m_dir->filePath(QStringLiteral("missing/t.db")).toUtf8();
    sqlite3 *db = nullptr;
    // The parent directory does not exist, so the open fails.
    QCOMPARE(sqlite3_open_v2(missing.constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_CANTOPEN);
    // SQLite can hand back a handle even when the open fails, and that handle still has to be
    // closed.
    sqlite3_close(db);
}

QTEST_GUILESS_MAIN(TestForwardingVfs)
#include "tst_forwardingvfs.moc"
