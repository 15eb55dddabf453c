// Crash safety of presets: a writer killed at any file operation (encrypted and
// plain files alike, reopened the way the editors open them), and read and write
// failures injected under the page codec.

#include "common/storage/Database.h"
#include "common/storage/PageCodec.h"
#include "tests/core/codec/SqliteProbe.h"
#include "tests/core/codec/Workload.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

namespace {

using TestSupport::readFile;

// Built from a NUL-terminated string, so the key's length excludes the terminator.
const QByteArray kKey(PageCodec::presetKey);
// The 16-byte header of a plain SQLite file, including its trailing NUL; an encrypted file must
// not begin with it.
const QByteArray kMagic("SQLite format 3\0", 16);

// Encrypted files use the preset key; PlainReserved is plain but keeps 12 reserved bytes per page,
// and Plain keeps none.
enum class FileKind { Encrypted, Plain, PlainReserved };

// Removing the old journal first keeps a hot journal from an earlier run from being played back
// into the new copy; QFile::copy also refuses to overwrite an existing file.
bool copyFresh(const QString &from, const QString &to)
{
    QFile::remove(to);
    QFile::remove(to + "-journal");
    return QFile::copy(from, to);
}

// The create flag lets the same helper make new files; on any failure the connection is closed and
// nullptr is returned.
sqlite3 *openDb(const QString &path, bool withKey = true)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK
        || (withKey && sqlite3_key(db, kKey.constData(), static_cast<int>(kKey.size())) != SQLITE_OK)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Opens the file as a fresh reader would (rolling back a hot journal) and checks it.
bool checkFile(const QString &path, QByteArray *digest, QString *why)
{
    sqlite3 *db = openDb(path);
    if (!db) {
        *why = QStringLiteral("cannot open");
        return false;
    }
    // Opening alone does not roll back a hot journal; the first read does, so the integrity check
    // and the digest see the file as a fresh reader would.
    const QString check = firstText(db, "PRAGMA integrity_check");
    *digest = contentDigest(db);
    sqlite3_close(db);
    if (check != QLatin1String("ok")) {
        *why = QStringLiteral("integrity check: ") + check;
        return false;
    }
    return true;
}

// The same through Database, which tries the preset key before no key: whatever
// the file is, the key attempt must not play its journal back.
bool checkAsEditor(const QString &path, QByteArray *digest, QString *why)
{
    // Database is given the same flags the editors use, so it goes through its key attempts in
    // their normal order.
    Database db(path, true, Database::OpenMode::ReadWrite);
    if (!db.isOpen()) {
        *why = QStringLiteral("Database did not open it");
        return false;
    }
    const QString check = firstText(db.handle(), "PRAGMA integrity_check");
    *digest = contentDigest(db.handle());
    if (check != QLatin1String("ok")) {
        *why = QStringLiteral("integrity check: ") + check;
        return false;
    }
    return true;
}

} // namespace

class TestCrashSafety : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void killedMidTransaction_data();
    void killedMidTransaction();
    void failedReadsSurface();
    void failedWritesLeaveFileIntact_data();
    void failedWritesLeaveFileIntact();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    bool createBase(const QString &file, FileKind kind, QByteArray *digest);

    // m_base is the encrypted preset built once in initTestCase, and m_oldDigest is its content
    // digest before any transaction.
    QTemporaryDir m_dir;
    QString m_base;
    QByteArray m_oldDigest;
};

void TestCrashSafety::initTestCase()
{
    QVERIFY(FaultVfs::install());
    // Both layers are registered before any file is opened; every connection in this test then
    // goes through them.
    QVERIFY(PageCodec::registerPageCodec());
    QVERIFY(m_dir.isValid());

    m_base = path("base.preset");
    QVERIFY(createBase(m_base, FileKind::Encrypted, &m_oldDigest));
    // The marker names written by the fill must not appear as plain text in an encrypted file.
    QVERIFY(!readFile(m_base).contains("marker-"));
}

bool TestCrashSafety::createBase(const QString &file, FileKind kind, QByteArray *digest)
{
    QFile::remove(file);
    sqlite3 *db = openDb(file, kind == FileKind::Encrypted);
    if (!db)
        return false;
    // What `vekpreset decrypt` writes: a plain file that keeps the nonce space.
    int reserve = 12;
    // The reserve count is set before the fill, so the first page written already carries it in
    // byte 20.
    if (kind == FileKind::PlainReserved)
        sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve);
    const bool filled = sqlite3_exec(db, Workload::fill, nullptr, nullptr, nullptr) == SQLITE_OK;
    *digest = contentDigest(db);
    sqlite3_close(db);
    const QByteArray bytes = readFile(file);
    // A plain file must start with the SQLite magic and an encrypted one must not; byte 20 must
    // read 0 for Plain and 12 for the other two kinds.
    return filled && !digest->isEmpty() && bytes.startsWith(kMagic) == (kind != FileKind::Encrypted)
        && int(bytes.at(20)) == (kind == FileKind::Plain ? 0 : 12);
}

void TestCrashSafety::killedMidTransaction_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("encrypted") << int(FileKind::Encrypted);
    QTest::newRow("plain") << int(FileKind::Plain);
    QTest::newRow("plain, 12 bytes reserved") << int(FileKind::PlainReserved);
}

void TestCrashSafety::killedMidTransaction()
{
    QFETCH(int, kind);
    const bool encrypted = FileKind(kind) == FileKind::Encrypted;
    const QString base = path("kill-base.preset");
    QByteArray oldDigest;
    QVERIFY(createBase(base, FileKind(kind), &oldDigest));
    const QString work = path("work.preset");
    const QString journal = work + "-journal";
    const QByteArray baseBytes = readFile(base);
    // The second argument is the kill point and is filled in before each start; "plain" tells the
    // child not to set a key.
    QStringList childArguments {work, QString()};
    if (!encrypted)
        childArguments << QStringLiteral("plain");

    // A run without a kill gives the new content and the number of operations.
    QVERIFY(copyFresh(base, work));
    QProcess child;
    // Kill point 0 means no kill; the child then commits, closes and prints how many file
    // operations it made.
    childArguments[1] = QStringLiteral("0");
    child.start(QStringLiteral(CODEC_CRASH_CHILD), childArguments);
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const int operations = child.readAllStandardOutput().trimmed().toInt();
    // More than 50 operations give the sampled kill points room to land inside the journal writes,
    // the page writes and the commit.
    QVERIFY(operations > 50);
    QByteArray newDigest;
    QString why;
    QVERIFY2(checkAsEditor(work, &newDigest, &why), qPrintable(why));
    QVERIFY(newDigest != oldDigest);

    int oldOutcomes = 0;
    int newOutcomes = 0;
    int hotJournals = 0;
    int rolledBackWrites = 0;
    // Kill points: before each operation (sampled when there are many), before the
    // last one (the journal's deletion commits), and after the commit.
    QList<int> killPoints;
    // The step is operations / 150 and at least 1; with 600 operations the kills fall before
    // operations 1, 5, 9 and so on, about 150 runs.
    for (int killAt = 1; killAt < operations; killAt += qMax(1, operations / 150))
        killPoints << killAt;
    // Before the last operation the journal deletion has not happened yet; with operations + 1 the
    // child makes fewer operations than the kill point and kills itself after the commit.
    killPoints << operations << operations + 1;
    for (int killAt : std::as_const(killPoints)) {
        const QByteArray where = "kill before operation " + QByteArray::number(killAt);
        QVERIFY(copyFresh(base, work));
        childArguments[1] = QString::number(killAt);
        child.start(QStringLiteral(CODEC_CRASH_CHILD), childArguments);
        QVERIFY(child.waitForFinished(60000));
        // Every run must end by the signal; a normal exit would mean the kill point was never
        // reached.
        QVERIFY2(child.exitStatus() == QProcess::CrashExit, where.constData());

        const QByteArray leftJournal = readFile(journal);
        // SQLite rolls a journal back only when its first byte is set (the header
        // is complete and synced); an unfinished one is ignored and overwritten.
        const bool hot = leftJournal.size() > 0 && leftJournal[0] != 0;
        // Counts runs that left a journal SQLite would roll back, so the test can prove such
        // states were produced.
        hotJournals += hot;
        // In an encrypted preset the journal's copies of the original pages must be encrypted as
        // well.
        QVERIFY2(!encrypted || !leftJournal.contains("marker-"), where.constData());
        const bool databaseTouched = readFile(work) != baseBytes;

        QByteArray digest;
        // Reopening through Database rolls back any hot journal, as the editors would on their
        // next open.
        QVERIFY2(checkAsEditor(work, &digest, &why), (where + ": " + why.toUtf8()).constData());
        QVERIFY2(readFile(work).startsWith(kMagic) != encrypted, where.constData());
        // The transaction is atomic: after any kill the content is either all old or all new.
        QVERIFY2(digest == oldDigest || digest == newDigest, where.constData());
        const QByteArray journalAfter = readFile(journal);
        // After the reopen no hot journal may remain next to the file.
        QVERIFY2(journalAfter.isEmpty() || journalAfter[0] == 0, where.constData()); // no hot journal left
        if (digest == oldDigest) {
            ++oldOutcomes;
            // An old result with a hot journal and a changed database file means pages written
            // before the kill were really put back.
            rolledBackWrites += hot && databaseTouched;
        } else {
            ++newOutcomes;
        }
    }
    QVERIFY(oldOutcomes > 0);
    QVERIFY(newOutcomes > 0);
    QVERIFY(hotJournals > 0);
    QVERIFY(rolledBackWrites > 0); // pages written before the kill were restored
}

void TestCrashSafety::failedReadsSurface()
{
    // The byte image is kept so the read faults can be shown to leave the file unchanged.
    const QByteArray baseBytes = readFile(m_base);
    sqlite3 *db = openDb(m_base);
    QVERIFY(db);
    // With an empty plan nothing fails, so this read of the whole table counts the reads the later
    // loop may fail one at a time.
    FaultVfs::setPlan({});
    QCOMPARE(contentDigest(db), m_oldDigest);
    const int reads = FaultVfs::reads();
    sqlite3_close(db);
    QVERIFY(reads > 10);

    // Each read index in turn is failed on a new connection; contentDigest must then come back
    // empty and never give a partial digest.
    for (int failAt = 1; failAt <= reads; ++failAt) {
        const QByteArray where = "failing read " + QByteArray::number(failAt);
        db = openDb(m_base);
        QVERIFY(db);
        FaultVfs::Plan plan;
        plan.failReadAt = failAt;
        FaultVfs::setPlan(plan);
        const QByteArray digest = contentDigest(db);
        // The flag is read before the plan is cleared, which proves the failing read was actually
        // reached.
        const bool injected = FaultVfs::injected();
        FaultVfs::setPlan({});
        sqlite3_close(db);
        QVERIFY2(injected, where.constData());
        QVERIFY2(digest.isEmpty(), (where + " was reported as success").constData());
    }
    QCOMPARE(readFile(m_base), baseBytes);
}

void TestCrashSafety::failedWritesLeaveFileIntact_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("write error") << false;
    QTest::newRow("disk full") << true;
}

void TestCrashSafety::failedWritesLeaveFileIntact()
{
    QFETCH(bool, diskFull);
    const QString work = path("fault.preset");

    QVERIFY(copyFresh(m_base, work));
    sqlite3 *db = openDb(work);
    QVERIFY(db);
    FaultVfs::setPlan({});
    // A clean run of the transaction counts its writes, which sets the range for the failure
    // points.
    QCOMPARE(sqlite3_exec(db, Workload::transaction, nullptr, nullptr, nullptr), SQLITE_OK);
    const int writes = FaultVfs::writes();
    sqlite3_close(db);
    QVERIFY(writes > 20);

    // As with the kills, the points are sampled to about 150 when there are many writes.
    const int step = qMax(1, writes / 150);
    for (int failAt = 1; failAt <= writes; failAt += step) {
        const QByteArray where = (diskFull ? "disk full from write " : "failing write ") + QByteArray::number(failAt);
        QVERIFY(copyFresh(m_base, work));
        db = openDb(work);
        QVERIFY(db);
        FaultVfs::Plan plan;
        (diskFull ? plan.diskFullAt : plan.failWriteAt) = failAt;
        FaultVfs::setPlan(plan);
        const int rc = sqlite3_exec(db, Workload::transaction, nullptr, nullptr, nullptr);
        const bool injected = FaultVfs::injected();
        // The connection is closed while the plan is still set, so any file work done at close
        // meets the same faults.
        sqlite3_close(db);
        FaultVfs::setPlan({});
        QVERIFY2(injected, where.constData());
        QVERIFY2(rc != SQLITE_OK, (where + " was reported as success").constData());
        QVERIFY2(
            (rc & 0xff) == (diskFull ? SQLITE_FULL : SQLITE_IOERR), (where + ": " + sqlite3_errstr(rc)).constData());

        QByteArray digest;
        QString why;
        // checkFile opens the file as a fresh reader, which rolls back any journal left by the
        // failed transaction, before checking it.
        QVERIFY2(checkFile(work, &digest, &why), (where + ": " + why.toUtf8()).constData());
        QVERIFY2(digest == m_oldDigest, where.constData());
    }
}

QTEST_GUILESS_MAIN(TestCrashSafety)
#include "tst_crashsafety.moc"
