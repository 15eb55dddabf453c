/*
 * Tests Database: which files its key attempts open, the exact messages it logs, and how it runs
 * queries, keeps results and binds values. Each test function gets a new temporary directory from
 * init(). Presets come from presetSql through TestSupport::buildPreset; files with other keys,
 * reserved counts or tables come from makeRawDatabase, which talks to the page codec through raw
 * SQLite. LogCapture collects the messages of each test so they can be compared by level and exact
 * text, and results are read back through rowCount, colCount and itemAt. Later tests damage file
 * bytes and require each open either to read correctly or to fail with a logged error, leaving the
 * file unchanged and no journal behind.
 */
#include "common/storage/Database.h"
#include "common/storage/PageCodec.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <cstring>

namespace {

using TestSupport::readFile;
using TestSupport::writeFile;

// Each logged message starts with the signature of the function that wrote it; these prefixes
// rebuild the expected texts.
const QString ctor = QStringLiteral("Database::Database(const QString&, bool, int): ");
const QString query = QStringLiteral("Database::executeQuery(const QString&): ");
const QString itemAt = QStringLiteral("Database::itemAt(int, int): ");

// Three parameter rows, one of them NULL, plus any extra SQL. The tests expect version 10 to give
// an encrypted preset and version 5 a plain one; pageSizes checks the reserved count as version >
// 8.
QString presetSql(int version, const QString &extra = QString())
{
    return QStringLiteral("CREATE TABLE info(version INTEGER);"
                          "INSERT INTO info VALUES(%1);"
                          "CREATE TABLE parameters(name TEXT, value);"
                          "INSERT INTO parameters VALUES('GAIN', 12), ('LOOK', 'Look_01'), ('EMPTY', NULL);%2")
        .arg(version)
        .arg(extra);
}

// Creates a database through the codec directly, with any key and reserved count.
bool makeRawDatabase(const QString &path, const QByteArray &key, int reserved, const QString &sql)
{
    // Registration is repeated on every call and its result ignored; the opens that follow depend
    // on it.
    PageCodec::registerPageCodec();
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        == SQLITE_OK;
    // An empty key skips sqlite3_key and gives a plain file.
    if (ok && !key.isEmpty())
        ok = sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK;
    int reserve = reserved; // the call hands back the previous value in place
    // A negative count leaves SQLite's own reserve unchanged.
    if (ok && reserved >= 0)
        ok = sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve) == SQLITE_OK;
    if (ok)
        ok = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // The connection is closed on every path; ok tells whether every step succeeded.
    sqlite3_close(db);
    return ok;
}

// Reads one column of the stored result set, row by row, through itemAt.
QStringList column(Database &db, int col)
{
    QStringList values;
    for (int row = 0; row < db.rowCount(); ++row)
        values << db.itemAt(row, col);
    return values;
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    // init runs before each test function, so every test starts in an empty directory.
    void init();

    void keyAttempts_data();
    void keyAttempts();
    void missingFile();
    void createdFileUsesPresetKey();
    void failedOpenLeavesNoConnection();

    void selectPrefix_data();
    void selectPrefix();
    void cellTexts();
    void emptyResultAndItemWarnings();
    void updateKeepsResults();
    void failuresAreLogged();
    void closedObjectFailsCleanly();
    void copyAndClearResults();
    void boundParameters();
    void boundParameterCountMismatch();
    void selectStoppedByDamagedPage();

    void pageSizes_data();
    void pageSizes();
    void otherReservedCounts_data();
    void otherReservedCounts();
    void badInput_data();
    void badInput();
    void directoryNamedPreset();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    QString preset(int version, const QString &name = QStringLiteral("p.preset"), const QString &extra = QString());

    // Held through a pointer so that init can replace it; the old directory is deleted along with
    // the old object.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDatabase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Returns an empty path when building fails, and opening an empty path then fails the test's open
// check.
QString TestDatabase::preset(int version, const QString &name, const QString &extra)
{
    const QString file = path(name);
    if (!TestSupport::buildPreset(presetSql(version, extra), file))
        return QString();
    return file;
}

void TestDatabase::keyAttempts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("encrypted");
    QTest::addColumn<bool>("opens");
    // closesBeforeOpen counts "closed" messages during construction, one for each rejected
    // attempt.
    QTest::addColumn<int>("closesBeforeOpen");

    // An encrypted file opens on the first attempt, a plain one on the second.
    QTest::newRow("encrypted preset") << "enc"
                                      << "a.preset" << true << true << 0;
    // The key attempt is rejected and closed once, then the attempt without a key opens the plain
    // file.
    QTest::newRow("plain preset, key table") << "plain"
                                             << "a.preset" << true << true << 1;
    QTest::newRow("plain preset, no key") << "plain"
                                          << "a.preset" << false << true << 0;
    // Without the key table an encrypted file has nothing that can read it, so both attempts are
    // rejected.
    QTest::newRow("encrypted preset, no key") << "enc"
                                              << "a.preset" << false << false << 2;
    QTest::newRow("text file") << "text"
                               << "a.preset" << true << false << 2;
    // Only the .preset and .db suffixes are accepted; a plain file with any other suffix is
    // rejected after two attempts.
    QTest::newRow("neither .db nor .preset") << "plain"
                                             << "a.sqlite" << true << false << 2;
    // A .db file is accepted when it has a key_actions or a parameters table; with only info it is
    // rejected.
    QTest::newRow(".db with key_actions") << "keyActions"
                                          << "f.db" << true << true << 1;
    QTest::newRow(".db with parameters") << "plain"
                                         << "f.db" << true << true << 1;
    QTest::newRow(".db with neither table") << "infoOnly"
                                            << "f.db" << true << false << 2;
    QTest::newRow("suffix is case-sensitive") << "plain"
                                              << "a.PRESET" << true << false << 2;
}

void TestDatabase::keyAttempts()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(bool, encrypted);
    QFETCH(bool, opens);
    QFETCH(int, closesBeforeOpen);

    const QString file = path(name);
    if (kind == QLatin1String("enc"))
        QVERIFY(TestSupport::buildPreset(presetSql(10), file));
    else if (kind == QLatin1String("plain"))
        QVERIFY(TestSupport::buildPreset(presetSql(5), file));
    else if (kind == QLatin1String("text"))
        QVERIFY(writeFile(file, "This is not a database, although its name says so.\n"));
    else if (kind == QLatin1String("keyActions"))
        QVERIFY(makeRawDatabase(file, QByteArray(), -1, QStringLiteral("CREATE TABLE key_actions(id);")));
    else if (kind == QLatin1String("infoOnly"))
        QVERIFY(makeRawDatabase(file, QByteArray(), -1, QStringLiteral("CREATE TABLE info(version);")));
    // The bytes before opening are kept to prove that key attempts, failed or not, never change
    // the file.
    const QByteArray before = readFile(file);

    LogCapture log;
    {
        Database db(file, encrypted, Database::OpenMode::ReadWrite);
        QCOMPARE(db.isOpen(), opens);
        const QString closed = QStringLiteral("Database::close(): Database %1 closed.").arg(file);
        QCOMPARE(log.messages(QStringLiteral("INFO")).count(closed), closesBeforeOpen);
        const QString rejected
            = ctor + QStringLiteral("Database %1 was not opened. No encryption keys were valid.").arg(file);
        QCOMPARE(log.messages(QStringLiteral("ERROR")), opens ? QStringList() : QStringList {rejected});
        // Opening an existing file logs no "opened." message; only a newly created file gets one.
        QVERIFY(!log.contains(QStringLiteral("INFO"), QStringLiteral("opened.")));
        // The version is read back only for .preset rows; 10 shows the encrypted preset and 5 the
        // plain one.
        if (opens && name.endsWith(QLatin1String(".preset"))) {
            QVERIFY(db.executeQuery(QStringLiteral("SELECT version FROM info")));
            QCOMPARE(db.itemAt(0, 0), kind == QLatin1String("enc") ? QStringLiteral("10") : QStringLiteral("5"));
        }
        QCOMPARE(db.handle() != nullptr, opens);
    }
    QCOMPARE(readFile(file), before);
}

void TestDatabase::missingFile()
{
    const QString file = path(QStringLiteral("missing.preset"));
    LogCapture log;
    Database db(file, true, Database::OpenMode::ReadWrite);
    QVERIFY(!db.isOpen());
    QVERIFY(!db.handle());
    const QStringList errors = log.messages(QStringLiteral("ERROR"));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().startsWith(
        ctor + QStringLiteral("Unable to open database %1 correctly. SQLite error: ").arg(file)));
    // ReadWrite without the create flag must not make the missing file.
    QVERIFY(!QFile::exists(file));
}

void TestDatabase::createdFileUsesPresetKey()
{
    const QString file = path(QStringLiteral("new.preset"));
    LogCapture log;
    {
        Database db(file, true, Database::OpenMode::ReadWriteCreate);
        QVERIFY(db.isOpen());
        QVERIFY(log.contains(QStringLiteral("INFO"), ctor + QStringLiteral("Database %1 opened.").arg(file)));
        QVERIFY(db.executeQueries(presetSql(10)));
    }
    const QByteArray bytes = readFile(file);
    // The new file holds at least one 4096-byte page, lacks the plain magic and reserves 12 bytes
    // per page.
    QVERIFY(bytes.size() >= 4096);
    QVERIFY(!bytes.startsWith("SQLite format 3"));
    QCOMPARE(int(quint8(bytes.at(20))), 12);

    // Read back with the key table: the first attempt succeeds.
    log.clear();
    Database reopened(file, true, Database::OpenMode::ReadOnly);
    QVERIFY(reopened.isOpen());
    // No "closed." message means that no attempt was rejected: the preset key opened the file
    // first time.
    QVERIFY(!log.contains(QStringLiteral("INFO"), QStringLiteral("closed.")));
    QVERIFY(reopened.executeQuery(QStringLiteral("SELECT value FROM parameters WHERE name = 'LOOK'")));
    QCOMPARE(reopened.itemAt(0, 0), QStringLiteral("Look_01"));
}

void TestDatabase::failedOpenLeavesNoConnection()
{
    // Every rejected attempt closes its connection: no descriptor stays open.
    const QString junk = path(QStringLiteral("junk.preset"));
    // 8192 identical bytes that neither attempt can read as a database.
    QVERIFY(writeFile(junk, QByteArray(8192, '\x5a')));
    // A valid plain preset rejected only for its suffix, so attempts that get past the header must
    // be closed too.
    const QString plain = path(QStringLiteral("plain.other"));
    QVERIFY(TestSupport::buildPreset(presetSql(5), plain));
    // Counts this process's open descriptors through /proc, so the test depends on a Linux procfs.
    const auto openDescriptors
        = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size(); };
    const int before = openDescriptors();
    for (const QString &file : {junk, plain, path(QStringLiteral("missing.preset"))}) {
        Database db(file, true, Database::OpenMode::ReadWrite);
        QVERIFY(!db.isOpen());
        QVERIFY(!db.handle());
        // The count must return to its starting value after every failed construction.
        QCOMPARE(openDescriptors(), before);
    }
}

void TestDatabase::selectPrefix_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("rows");

    QTest::newRow("upper case") << "SELECT name FROM parameters" << true << 3;
    QTest::newRow("lower case") << "select name from parameters" << true << 3;
    QTest::newRow("mixed case") << "SeLeCt name FROM parameters" << true << 3;
    // Not recognised as a SELECT: stepped once, it stops at a row instead of done.
    QTest::newRow("leading blank") << " SELECT name FROM parameters" << false << 0;
    // Only the first statement runs: the DELETE is never executed, and the count below still reads
    // 3.
    QTest::newRow("only the first statement") << "SELECT name FROM parameters; DELETE FROM parameters" << true << 3;
}

void TestDatabase::selectPrefix()
{
    QFETCH(QString, sql);
    QFETCH(bool, result);
    QFETCH(int, rows);

    Database db(preset(5), false, Database::OpenMode::ReadWrite);
    QVERIFY(db.isOpen());
    LogCapture log;
    QCOMPARE(db.executeQuery(sql), result);
    QCOMPARE(db.rowCount(), rows);
    // Every query is logged with its text and the file name before it runs.
    QVERIFY(log.contains(
        QStringLiteral("INFO"), query + QStringLiteral("Executing query \"%1\" against %2").arg(sql, db.fileName())));
    QVERIFY(db.executeQuery(QStringLiteral("SELECT count(*) FROM parameters")));
    QCOMPARE(db.itemAt(0, 0), QStringLiteral("3"));
}

void TestDatabase::cellTexts()
{
    Database db(preset(10), true, Database::OpenMode::ReadWrite);
    QVERIFY(db.isOpen());
    // Texts reach SQLite as UTF-8 and come back as the same text, bound or not.
    QVERIFY(db.executeQuery(QStringLiteral("INSERT INTO parameters VALUES('UTF', 'caf\u00e9')")));
    QVERIFY(db.executeQuery(
        QStringLiteral("INSERT INTO parameters VALUES('BOUND', ?)"), {QStringLiteral("\u00c9t\u00e9")}));
    QVERIFY(db.executeQuery(QStringLiteral("SELECT name, value, 3.5 FROM parameters ORDER BY rowid")));
    QCOMPARE(db.rowCount(), 5);
    QCOMPARE(db.colCount(), 3);
    QCOMPARE(column(db, 0), (QStringList {"GAIN", "LOOK", "EMPTY", "UTF", "BOUND"}));
    // A NULL cell comes back as an empty string.
    QCOMPARE(column(db, 1), (QStringList {"12", "Look_01", "", "caf\u00e9", "\u00c9t\u00e9"}));
    // A real value comes back in SQLite's text form, here "3.5".
    QCOMPARE(db.itemAt(3, 2), QStringLiteral("3.5"));
}

void TestDatabase::emptyResultAndItemWarnings()
{
    Database db(preset(5), true, Database::OpenMode::ReadWrite);
    QVERIFY(db.isOpen());
    LogCapture log;
    QVERIFY(db.executeQuery(QStringLiteral("SELECT name, value FROM parameters WHERE name = 'NONE'")));
    QCOMPARE(db.rowCount(), 0);
    QCOMPARE(db.colCount(), 2);
    // An empty result gives its own warning, naming the empty result set instead of the sizes.
    QCOMPARE(db.itemAt(0, 0), QString());
    QCOMPARE(log.messages(QStringLiteral("WARNING")),
        QStringList {itemAt + QStringLiteral("Item at (R:0, C:0) does not exist. The result set is empty.")});

    QVERIFY(db.executeQuery(QStringLiteral("SELECT name, value FROM parameters")));
    log.clear();
    QCOMPARE(db.itemAt(3, 0), QString());
    QCOMPARE(db.itemAt(0, 2), QString());
    // A negative row is outside the result as well, and warns with the same message.
    QCOMPARE(db.itemAt(-1, 0), QString());
    const QString outside
        = itemAt + QStringLiteral("Item at (R:%1, C:%2) does not exist. Row count: 3 | Column count: 2");
    QCOMPARE(log.messages(QStringLiteral("WARNING")),
        (QStringList {outside.arg(3).arg(0), outside.arg(0).arg(2), outside.arg(-1).arg(0)}));
}

void TestDatabase::updateKeepsResults()
{
    Database db(preset(10), true, Database::OpenMode::ReadWrite);
    QVERIFY(db.executeQuery(QStringLiteral("SELECT name FROM parameters ORDER BY name")));
    QVERIFY(db.executeQuery(QStringLiteral("UPDATE parameters SET value = 13 WHERE name = 'GAIN'")));
    QVERIFY(db.executeQuery(QStringLiteral("DELETE FROM parameters WHERE name = 'EMPTY'")));
    // UPDATE and DELETE do not replace the stored result: it still holds the first SELECT's rows,
    // EMPTY included.
    QCOMPARE(db.rowCount(), 3);
    QCOMPARE(column(db, 0), (QStringList {"EMPTY", "GAIN", "LOOK"}));
    QVERIFY(db.executeQuery(QStringLiteral("SELECT value FROM parameters WHERE name = 'GAIN'")));
    QCOMPARE(db.itemAt(0, 0), QStringLiteral("13"));
}

void TestDatabase::failuresAreLogged()
{
    // The unique index on name makes the duplicate insert below fail when it is stepped, not when
    // it is prepared.
    Database db(preset(5, QStringLiteral("p.preset"), QStringLiteral("CREATE UNIQUE INDEX n ON parameters(name);")),
        true, Database::OpenMode::ReadWrite);
    QVERIFY(db.isOpen());
    LogCapture log;

    // A missing table fails at prepare, and the logged message carries SQLite's own error text.
    QVERIFY(!db.executeQuery(QStringLiteral("SELECT x FROM nowhere")));
    QCOMPARE(log.messages(QStringLiteral("ERROR")),
        QStringList {query
            + QStringLiteral("Unable to prepare query \"SELECT x FROM nowhere\" correctly. "
                             "SQLite error: no such table: nowhere")});
    log.clear();

    // 'GAIN' already exists, so this insert fails on the unique index at execution.
    const QString duplicate = QStringLiteral("INSERT INTO parameters VALUES('GAIN', 1)");
    QVERIFY(!db.executeQuery(duplicate));
    QCOMPARE(log.messages(QStringLiteral("ERROR")),
        QStringList {query
            + QStringLiteral("An issue occurred while executing the query \"%1\". SQLite error: "
                             "UNIQUE constraint failed: parameters.name")
                  .arg(duplicate)});
    log.clear();

    // Statements before the failing one stay executed.
    const QString script
        = QStringLiteral("INSERT INTO parameters VALUES('NEW', 1); INSERT INTO parameters VALUES('NEW', 2);");
    // The first NEW row is inserted and stays; the second violates the index and fails the whole
    // call.
    QVERIFY(!db.executeQueries(script));
    QCOMPARE(log.messages(QStringLiteral("ERROR")),
        QStringList {QStringLiteral("Database::executeQueries(const QString&): An error occurred while executing the "
                                    "queries \"%1\". SQLite error: UNIQUE constraint failed: parameters.name")
                         .arg(script)});
    QVERIFY(db.executeQuery(QStringLiteral("SELECT value FROM parameters WHERE name = 'NEW'")));
    QCOMPARE(column(db, 0), QStringList {"1"});
    // Changes every value and removes the NEW row again, showing that the connection works after
    // the failure.
    QVERIFY(db.executeQueries(
        QStringLiteral("UPDATE parameters SET value = 5; DELETE FROM parameters WHERE name = 'NEW'")));
}

void TestDatabase::closedObjectFailsCleanly()
{
    const QString file = preset(5);
    LogCapture log;
    Database db(file, true, Database::OpenMode::ReadWrite);
    QVERIFY(db.executeQuery(QStringLiteral("SELECT name FROM parameters")));
    db.close();
    QVERIFY(!db.isOpen());
    // Two closes: the rejected key attempt during construction and this explicit close.
    QCOMPARE(
        log.messages(QStringLiteral("INFO")).count(QStringLiteral("Database::close(): Database %1 closed.").arg(file)),
        2);
    // Closing an already closed object logs nothing more.
    db.close();
    QCOMPARE(
        log.messages(QStringLiteral("INFO")).count(QStringLiteral("Database::close(): Database %1 closed.").arg(file)),
        2);

    log.clear();
    QVERIFY(!db.executeQuery(QStringLiteral("SELECT 1")));
    QVERIFY(!db.executeQuery(QStringLiteral("SELECT ?"), {1}));
    QVERIFY(!db.executeQueries(QStringLiteral("SELECT 1")));
    // Each of the three calls logs exactly one error on the closed object.
    QCOMPARE(log.messages(QStringLiteral("ERROR")).size(), 3);
    QVERIFY(log.messages(QStringLiteral("ERROR"))
                .first()
                .startsWith(query + QStringLiteral("Unable to prepare query \"SELECT 1\"")));
    // The result set stays readable after close.
    QCOMPARE(db.rowCount(), 3);
    QCOMPARE(db.itemAt(1, 0), QStringLiteral("LOOK"));
}

void TestDatabase::copyAndClearResults()
{
    Database db(preset(5), true, Database::OpenMode::ReadWrite);
    QVERIFY(db.executeQuery(QStringLiteral("SELECT name, value FROM parameters ORDER BY rowid")));

    ResultSet out;
    // Rows already in the target must survive: row 0 gets the copied cells appended and key 7
    // stays untouched.
    out[0] = QStringList {"kept"};
    out[7] = QStringList {"other"};
    db.copyResults(out);
    // Keys 0, 1 and 2 from the result plus the existing key 7 make four entries.
    QCOMPARE(out.size(), size_t(4));
    QCOMPARE(out[0], (QStringList {"kept", "GAIN", "12"}));
    QCOMPARE(out[1], (QStringList {"LOOK", "Look_01"}));
    QCOMPARE(out[2], (QStringList {"EMPTY", ""}));
    QCOMPARE(out[7], QStringList {"other"});

    LogCapture log;
    // Clearing empties both counts without logging any warnings.
    db.clearResults();
    QCOMPARE(db.rowCount(), 0);
    QCOMPARE(db.colCount(), 0);
    QVERIFY(log.messages(QStringLiteral("WARNING")).isEmpty());
    ResultSet none;
    // Copying an empty result adds no entries.
    db.copyResults(none);
    QVERIFY(none.empty());
}

void TestDatabase::boundParameters()
{
    Database db(preset(10), true, Database::OpenMode::ReadWrite);
    QVERIFY(db.isOpen());
    const QString hostile = QStringLiteral("it's'); DROP TABLE parameters; --");
    // A bound value is stored as data, so the quotes and the DROP in it are never run as SQL.
    QVERIFY(db.executeQuery(QStringLiteral("INSERT INTO parameters VALUES(?, ?)"), {QStringLiteral("T"), hostile}));
    QVERIFY(db.executeQuery(QStringLiteral("INSERT INTO parameters VALUES(?, ?)"), {QStringLiteral("I"), 42}));
    // An invalid QVariant is bound as NULL.
    QVERIFY(db.executeQuery(QStringLiteral("INSERT INTO parameters VALUES(?, ?)"), {QStringLiteral("N"), QVariant()}));
    QVERIFY(db.executeQuery(
        QStringLiteral("INSERT INTO parameters VALUES(?, ?)"), {QStringLiteral("U"), QStringLiteral("\u00e9")}));

    // A lower-case SELECT with four bound texts must still fill the result set.
    QVERIFY(db.executeQuery(QStringLiteral("select name, typeof(value), value, hex(value) FROM parameters "
                                           "WHERE name IN (?, ?, ?, ?) ORDER BY rowid"),
        {"T", "I", "N", "U"}));
    QCOMPARE(db.rowCount(), 4);
    QCOMPARE(column(db, 1), (QStringList {"text", "integer", "null", "text"}));
    QCOMPARE(db.itemAt(0, 2), hostile);
    QCOMPARE(db.itemAt(1, 2), QStringLiteral("42"));
    // "é" is stored as its two UTF-8 bytes, which hex() shows as C3A9.
    QCOMPARE(db.itemAt(3, 3), QStringLiteral("C3A9"));
}

void TestDatabase::boundParameterCountMismatch()
{
    Database db(preset(5), true, Database::OpenMode::ReadWrite);
    LogCapture log;
    // Too few or too many bound values each fail the call with one logged error.
    QVERIFY(!db.executeQuery(QStringLiteral("UPDATE parameters SET value = ? WHERE name = ?"), {1}));
    QVERIFY(!db.executeQuery(QStringLiteral("SELECT ?"), {1, 2}));
    QCOMPARE(log.messages(QStringLiteral("ERROR")).size(), 2);
    // An empty bound list with no placeholders runs like an unbound query.
    QVERIFY(db.executeQuery(QStringLiteral("SELECT value FROM parameters WHERE name = 'GAIN'"), {}));
    QCOMPARE(db.itemAt(0, 0), QStringLiteral("12"));
}

void TestDatabase::selectStoppedByDamagedPage()
{
    // Enough rows to fill many leaf pages; the last page of the file is a leaf.
    const QString file = preset(5, QStringLiteral("p.preset"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                       "INSERT INTO parameters SELECT 'P' || i, hex(randomblob(60)) FROM n;"));
    QByteArray bytes = readFile(file);
    // More than eight 4096-byte pages, so replacing the last page leaves the schema and the first
    // pages intact.
    QVERIFY(bytes.size() > 8 * 4096);
    // Filling the last page with 0xff leaves it unreadable, so the full scan fails partway.
    bytes.replace(bytes.size() - 4096, 4096, QByteArray(4096, '\xff'));
    QVERIFY(writeFile(file, bytes));

    Database db(file, true, Database::OpenMode::ReadWrite);
    QVERIFY(db.isOpen());
    // This earlier SELECT fills the result set, so the check below shows that a failed SELECT
    // leaves it empty.
    QVERIFY(db.executeQuery(QStringLiteral("SELECT 1, 2")));
    LogCapture log;
    const QString sql = QStringLiteral("SELECT name, value FROM parameters");
    QVERIFY(!db.executeQuery(sql));
    QCOMPARE(db.rowCount(), 0);
    const QStringList errors = log.messages(QStringLiteral("ERROR"));
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith(
                 query + QStringLiteral("An issue occurred while executing the query \"%1\". SQLite error: ").arg(sql)),
        qPrintable(errors.first()));
}

void TestDatabase::pageSizes_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("version");
    // Eight sizes from 512 to 65536, each plain and encrypted: sixteen rows.
    for (int size = 512; size <= 65536; size *= 2) {
        QTest::addRow("%d plain", size) << size << 5;
        QTest::addRow("%d encrypted", size) << size << 10;
    }
}

void TestDatabase::pageSizes()
{
    QFETCH(int, pageSize);
    QFETCH(int, version);

    const QString file = path(QStringLiteral("p.preset"));
    QVERIFY(TestSupport::buildPreset(QStringLiteral("PRAGMA page_size=%1;").arg(pageSize)
            + presetSql(version,
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                               "WHERE i < 300) INSERT INTO parameters SELECT 'P' || i, "
                               "printf('%.*c', 200, 'v') FROM n;")),
        file));
    const QByteArray header = readFile(file).left(24);
    QCOMPARE(header.size(), 24);
    // Bytes 16 and 17 hold the page size big-endian; 65536 does not fit and is stored as 1.
    QCOMPARE((quint8(header.at(16)) << 8 | quint8(header.at(17))), pageSize == 65536 ? 1 : pageSize);
    // Encrypted presets reserve 12 bytes per page, plain ones none.
    QCOMPARE(int(quint8(header.at(20))), version > 8 ? 12 : 0);

    {
        Database db(file, true, Database::OpenMode::ReadWrite);
        QVERIFY(db.isOpen());
        QVERIFY(db.executeQuery(QStringLiteral("UPDATE parameters SET value = 'changed' WHERE name = 'P150'")));
        QVERIFY(db.executeQuery(QStringLiteral("DELETE FROM parameters WHERE name = 'P7'")));
    }
    Database db(file, true, Database::OpenMode::ReadOnly);
    QVERIFY(db.isOpen());
    QVERIFY(db.executeQuery(QStringLiteral("SELECT count(*), sum(value = 'changed') FROM parameters")));
    // Three base rows plus 300 added, less the deleted P7: 302.
    QCOMPARE(db.itemAt(0, 0), QStringLiteral("302"));
    QCOMPARE(db.itemAt(0, 1), QStringLiteral("1"));
    QVERIFY(db.executeQuery(QStringLiteral("SELECT * FROM pragma_integrity_check")));
    QCOMPARE(column(db, 0), QStringList {"ok"});
}

void TestDatabase::otherReservedCounts_data()
{
    QTest::addColumn<bool>("withKey");
    QTest::addColumn<int>("reserved");
    // A new encrypted file reserves at least 12: SQLite can grow the count, not shrink it.
    for (int reserved : {13, 32, 200})
        QTest::addRow("encrypted, %d", reserved) << true << reserved;
    // Plain files may keep any reserve, including counts just either side of 12.
    for (int reserved : {0, 4, 11, 13, 32})
        QTest::addRow("plain, %d", reserved) << false << reserved;
}

// Files written elsewhere may reserve another count per page: they are read
// with that count, and opening them changes nothing.
void TestDatabase::otherReservedCounts()
{
    QFETCH(bool, withKey);
    QFETCH(int, reserved);

    const QString file = path(QStringLiteral("r.preset"));
    QVERIFY(makeRawDatabase(file, withKey ? QByteArray(PageCodec::presetKey) : QByteArray(), reserved, presetSql(10)));
    const QByteArray before = readFile(file);
    // Byte 20 of the header must hold the requested count, read from the file as written.
    QCOMPARE(int(quint8(before.at(20))), reserved);
    QCOMPARE(before.startsWith("SQLite format 3"), !withKey);

    Database db(file, true, Database::OpenMode::ReadWrite);
    QVERIFY(db.isOpen());
    QVERIFY(db.executeQuery(QStringLiteral("SELECT value FROM parameters WHERE name = 'LOOK'")));
    QCOMPARE(db.itemAt(0, 0), QStringLiteral("Look_01"));
    db.close();
    // Opening, reading and closing must not rewrite the header or any page.
    QCOMPARE(readFile(file), before);
}

void TestDatabase::badInput_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("opens"); // 0 never, 1 always, 2 either (then it must read or fail cleanly)

    // The "none" source leaves the bytes empty, so the file is written with no bytes at all.
    QTest::newRow("zero-length") << "none"
                                 << "empty" << 0;
    QTest::newRow("plain with the key table") << "plain"
                                              << "" << 1;
    QTest::newRow("wrong key") << "otherKey"
                               << "" << 0;
    // Lengths cut in the magic, inside the header, around the 100-byte header end and around page
    // boundaries.
    for (int length : {1, 15, 16, 24, 99, 100, 101, 4095, 4096, 4097, 8191})
        QTest::addRow("encrypted truncated to %d", length) << "enc" << QStringLiteral("truncate:%1").arg(length) << 0;
    for (int length : {16, 99, 100, 4095})
        QTest::addRow("plain truncated to %d", length) << "plain" << QStringLiteral("truncate:%1").arg(length) << 0;
    // A negative length cuts that many bytes from the end: the last page loses its final 100
    // bytes.
    QTest::newRow("encrypted, last page cut") << "enc"
                                              << "truncate:-100" << 2;
    for (int reserved : {0, 4, 11, 13, 32, 255})
        QTest::addRow("encrypted, header says reserved %d", reserved)
            << "enc" << QStringLiteral("byte:20:%1").arg(reserved) << 0;
    // A plain file whose header claims 12 reserved bytes may open; it must then either read or log
    // a failure.
    QTest::newRow("plain, header says reserved 12") << "plain"
                                                    << "byte:20:12" << 2;
    QTest::newRow("encrypted, header asks for WAL") << "enc"
                                                    << "wal" << 2;
    QTest::newRow("plain, header asks for WAL") << "plain"
                                                << "wal" << 1;
    QTest::newRow("encrypted, page size 1000") << "enc"
                                               << "pagesize:1000" << 0;
    QTest::newRow("encrypted, page size 65536 in a small file") << "enc"
                                                                << "pagesize:1" << 0;
    QTest::newRow("encrypted, page size 512") << "enc"
                                              << "pagesize:512" << 0;
    QTest::newRow("encrypted, nonce of page 2 flipped") << "enc"
                                                        << "byte:8190:0" << 2;
    QTest::newRow("random bytes") << "none"
                                  << "random" << 0;
}

void TestDatabase::badInput()
{
    QFETCH(QString, source);
    QFETCH(QString, damage);
    QFETCH(int, opens);

    const QString file = path(QStringLiteral("bad.preset"));
    const QString extra = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                                         "INSERT INTO parameters SELECT 'P' || i, hex(randomblob(40)) FROM n;");
    QByteArray bytes;
    if (source == QLatin1String("enc") || source == QLatin1String("plain")) {
        QVERIFY(TestSupport::buildPreset(presetSql(source == QLatin1String("enc") ? 10 : 5, extra), file));
        bytes = readFile(file);
        QVERIFY(bytes.size() >= 3 * 4096);
    } else if (source == QLatin1String("otherKey")) {
        // A key other than the preset key makes a file that no attempt can read.
        QVERIFY(makeRawDatabase(file, "aes256:0123456789abcdef0123456789abcdef", -1, presetSql(10)));
        bytes = readFile(file);
    }

    const QStringList parts = damage.split(QLatin1Char(':'));
    if (parts[0] == QLatin1String("truncate")) {
        const int length = parts[1].toInt();
        // Negative lengths count from the end of the file.
        bytes.truncate(length < 0 ? bytes.size() + length : length);
    } else if (parts[0] == QLatin1String("byte")) {
        // "byte:N:V" sets the byte at offset N to V; offset 8190 lies in the last 12 bytes of page
        // 2 (4096 to 8191) of a 4096-byte page file.
        bytes[parts[1].toInt()] = char(parts[2].toInt());
    } else if (parts[0] == QLatin1String("wal")) {
        // Bytes 18 and 19 are the file format's write and read versions; 2 in both asks for WAL
        // mode.
        bytes[18] = 2;
        bytes[19] = 2;
    } else if (parts[0] == QLatin1String("pagesize")) {
        const int size = parts[1].toInt();
        // Stored big-endian; "pagesize:1" writes 1, which the format reads as 65536.
        bytes[16] = char(size >> 8);
        bytes[17] = char(size & 0xff);
    } else if (parts[0] == QLatin1String("random")) {
        // A fixed seed gives the same 4096 random bytes on every run.
        QRandomGenerator generator(7);
        bytes.resize(4096);
        for (char &c : bytes)
            c = char(generator.generate());
    }
    QVERIFY(writeFile(file, bytes));

    // Both modes must honour the same expectation, and neither may change the file.
    for (Database::OpenMode mode : {Database::OpenMode::ReadOnly, Database::OpenMode::ReadWrite}) {
        LogCapture log;
        Database db(file, true, mode);
        if (opens != 2)
            QCOMPARE(db.isOpen(), opens == 1);
        if (db.isOpen()) {
            const bool read = db.executeQuery(QStringLiteral("SELECT name, value FROM parameters"));
            if (opens == 1) {
                QVERIFY(read);
                // Three base rows plus the 60 added by the extra SQL.
                QCOMPARE(db.rowCount(), 63);
            }
            // A failed read must always come with a logged error, never fail silently.
            if (!read)
                QVERIFY(!log.messages(QStringLiteral("ERROR")).isEmpty());
        } else {
            QVERIFY(!db.handle());
            QVERIFY(!log.messages(QStringLiteral("ERROR")).isEmpty());
        }
        db.close();
        // After every attempt the file keeps its exact bytes and no journal is left beside it.
        QCOMPARE(readFile(file), bytes);
        QVERIFY(!QFile::exists(file + QLatin1String("-journal")));
    }
}

void TestDatabase::directoryNamedPreset()
{
    // A directory with an accepted suffix, tried in every open mode.
    const QString dir = path(QStringLiteral("x.preset"));
    QVERIFY(QDir().mkdir(dir));
    for (Database::OpenMode mode :
        {Database::OpenMode::ReadOnly, Database::OpenMode::ReadWrite, Database::OpenMode::ReadWriteCreate}) {
        LogCapture log;
        Database db(dir, true, mode);
        if (db.isOpen()) {
            // The create flag accepts without a test; nothing can be read or written.
            QCOMPARE(mode, Database::OpenMode::ReadWriteCreate);
            QVERIFY(!db.executeQuery(QStringLiteral("SELECT * FROM info")));
            QVERIFY(!db.executeQueries(QStringLiteral("CREATE TABLE t(x)")));
        }
        // Every mode logs at least one error, whether at the open or at the failed queries.
        QVERIFY(!log.messages(QStringLiteral("ERROR")).isEmpty());
    }
    // No mode may create anything inside the directory.
    QVERIFY(QDir(dir).isEmpty());
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
