/*
 * Drives the vekpreset command-line tool as a child process and checks its build, dump, check,
 * encrypt, decrypt and diff commands against files that each test writes or damages in its own
 * temporary folder. Most tests call TestSupport::runVekpreset, which hands back the exit code and,
 * when asked, standard output and error. The few that need shell redirection or a changed working
 * folder use runShell instead. Results are judged by exit codes and error text, by raw bytes of
 * the SQLite file header, and by row contents read back through Database and the SQLite C API in
 * typedRows.
 */
#include "common/storage/Database.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using TestSupport::readFile;
using TestSupport::writeFile;

// Builds a minimal preset script whose info table holds the given version, which decides whether
// build encrypts, as buildChoosesEncryption checks. It also stores a GUIDE_FRAME_MODE row, which
// checkReports expects check to flag.
QString presetSql(int version)
{
    return QStringLiteral("CREATE TABLE info(version INTEGER);"
                          "INSERT INTO info VALUES(%1);"
                          "CREATE TABLE parameters(name TEXT, value);"
                          "INSERT INTO parameters VALUES('KEY_MAPPING_65793', '65:Look_01'), ('GUIDE_FRAME_MODE', 2);")
        .arg(version);
}

// Values that a dump must carry through unchanged: quotes, NULL against the
// empty text, integers at the limits, reals, blobs, texts that are not UTF-8.
const char trickySql[]
    = "CREATE TABLE parameters(name TEXT, value);"
      "INSERT INTO parameters VALUES"
      "('quote', 'it''s a ''preset'''), ('empty', ''), ('null', NULL), ('int', 42), ('negative', -7),"
      "('max', 9223372036854775807), ('min', -9223372036854775808), ('real', 0.1), ('whole real', 2.0),"
      "('tiny', 5e-324), ('huge', 1e308), ('infinity', 1e999), ('blob', X'00FF27'), ('empty blob', X''),"
      "('text with nul', CAST(X'610062' AS TEXT)), ('latin1 bytes', CAST(X'E9' AS TEXT)), ('utf8', 'caf\xc3\xa9'),"
      "('lines', 'a' || char(10) || 'b' || char(13)), ('semicolon', 'x; DROP TABLE info; --');"
      "CREATE TABLE \"odd \"\"name\"\"\"(id INTEGER PRIMARY KEY AUTOINCREMENT, v);"
      "INSERT INTO \"odd \"\"name\"\"\"(v) VALUES('a'), ('b');"
      "CREATE INDEX by_name ON parameters(name);"
      "CREATE VIEW ints AS SELECT * FROM parameters WHERE typeof(value) = 'integer';"
      "CREATE TRIGGER count_changes AFTER INSERT ON parameters BEGIN UPDATE info SET version = version; END;"
      "PRAGMA user_version = 3;";

// Tells a plain SQLite file by its 16-byte magic string, trailing NUL included. An encrypted
// preset fails this test because its opening bytes no longer hold that string.
bool isPlain(const QByteArray &bytes)
{
    // The explicit length of 16 keeps the trailing NUL in the comparison, which a constructor from
    // a bare C string would stop before.
    return bytes.startsWith(QByteArray("SQLite format 3\0", 16));
}

// Every row of a table as "typeof:hex" cells, read through SQLite directly.
QStringList typedRows(const QString &path, const QString &table)
{
    // Opens read-only through Database, which also reads the encrypted presets compared in
    // encryptAndDecrypt. A failed open yields one marker row, which then fails any comparison
    // against real rows.
    Database db(path, true, Database::OpenMode::ReadOnly);
    if (!db.isOpen())
        return {QStringLiteral("not open")};
    QStringList rows;
    sqlite3_stmt *statement = nullptr;
    // The table name is pasted into the SQL as it stands, so callers pass names already quoted,
    // like the odd table in dumpRoundTrips. Ordering by rowid makes the rows of two files line up
    // for comparison.
    sqlite3_prepare_v2(db.handle(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table).toUtf8().constData(),
        -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList cells;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const int type = sqlite3_column_type(statement, i);
            QByteArray value;
            // Floats keep the raw bytes of the double, so values such as 0.1, 5e-324 or an
            // infinity compare bit for bit instead of through a rounded text form.
            if (type == SQLITE_FLOAT) {
                const double d = sqlite3_column_double(statement, i);
                value = QByteArray(reinterpret_cast<const char *>(&d), sizeof d);
            } else {
                // Every other type is read as bytes. Text and blobs come as stored, embedded NULs
                // included, integers come as their decimal text, and NULL comes as zero bytes. The
                // type code in front keeps NULL apart from the empty text.
                value = QByteArray(
                    static_cast<const char *>(sqlite3_column_blob(statement, i)), sqlite3_column_bytes(statement, i));
            }
            // Each cell becomes "type:hex" with SQLite's type codes (1 integer, 2 float, 3 text, 4
            // blob, 5 null). The cells are joined with commas into one string per row.
            cells << QStringLiteral("%1:%2").arg(type).arg(QString::fromLatin1(value.toHex()));
        }
        rows << cells.join(QLatin1Char(','));
    }
    sqlite3_finalize(statement);
    return rows;
}

// Runs vekpreset through the shell (for redirections); -1 when it hangs or crashes.
int runShell(const QString &command, QString *err = nullptr)
{
    // The command is the sh -c script, and VEKPRESET_PATH is passed as its $0, so scripts call the
    // tool as "$0" without quoting its path again.
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command, QStringLiteral(VEKPRESET_PATH)});
    // Waits at most ten seconds. A tool that blocks, for example on opening a FIFO with no writer,
    // is killed and reported as -1, so the exit-code comparison fails instead of the test hanging.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (err)
        *err = QString::fromUtf8(process.readAllStandardError());
    // A crash counts as -1 rather than whatever exit code QProcess reports for it.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A plain file with more rows than fit in SQLite's page cache.
bool writeLargePlain(const QString &path)
{
    sqlite3 *db = nullptr;
    // 9000 rows, each holding the 300-character hex of 150 random bytes, add up to about 2.7 MB of
    // values, past the 2 MB that largeFilesEncrypt asserts. The && chain skips the script when the
    // open fails.
    const bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_exec(db,
               "CREATE TABLE info(version INTEGER); INSERT INTO info VALUES(10);"
               "CREATE TABLE parameters(name TEXT, value);"
               "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 9000)"
               " INSERT INTO parameters SELECT 'P' || i, hex(randomblob(150)) FROM k;",
               nullptr, nullptr, nullptr)
            == SQLITE_OK;
    // Closing runs on both paths, because sqlite3_open can hand back a handle even when it fails.
    sqlite3_close(db);
    return ok;
}

// Appends text to the stored schema text of one object, as a crafted file would.
bool tamperSchema(const QString &path, const QString &name, const QString &extra)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *update = nullptr;
    // writable_schema lets the UPDATE rewrite the stored CREATE text. SQLite ignores text after
    // the statement when it parses the schema, which is what lets the crafted file in
    // dumpEmitsOnlySchemaObjects still pass check.
    bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "UPDATE sqlite_schema SET sql = sql || ? WHERE name = ?", -1, &update, nullptr)
            == SQLITE_OK;
    const QByteArray extraText = extra.toUtf8();
    const QByteArray nameText = name.toUtf8();
    if (ok) {
        sqlite3_bind_text(update, 1, extraText.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(update, 2, nameText.constData(), -1, SQLITE_TRANSIENT);
        // Success needs exactly one changed schema row, so a name that matches no object fails the
        // helper instead of leaving the file quietly untouched.
        ok = sqlite3_step(update) == SQLITE_DONE && sqlite3_changes(db) == 1;
    }
    // sqlite3_finalize accepts a null statement, so cleanup runs on every path, including a failed
    // open or prepare.
    sqlite3_finalize(update);
    sqlite3_close(db);
    return ok;
}

} // namespace

// Each private slot is a Qt Test function. A slot ending in _data supplies rows that QFETCH reads
// in the slot of the same base name, which then runs once per row.
class TestVekpreset : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and every data row.
    void init();

    void buildChoosesEncryption_data();
    void buildChoosesEncryption();
    void buildRefusesToOverwrite();
    void buildFailuresLeaveNothing_data();
    void buildFailuresLeaveNothing();
    void dumpRoundTrips_data();
    void dumpRoundTrips();
    void encryptAndDecrypt_data();
    void encryptAndDecrypt();
    void encryptDecryptRefusals();
    void checkReports();
    void checkFindsDamage();
    void usageErrors_data();
    void usageErrors();
    void largeFilesEncrypt();
    void dumpEmitsOnlySchemaObjects_data();
    void dumpEmitsOnlySchemaObjects();
    void buildKeepsToThePreset_data();
    void buildKeepsToThePreset();
    void onlyRegularFiles_data();
    void onlyRegularFiles();
    void unwritableOutputFails_data();
    void unwritableOutputFails();
    void unreadableFilesExplained_data();
    void unreadableFilesExplained();
    void staleTemporariesRemoved();
    void damagedInputsRefused();
    void readersLeaveNoSideFiles();

private:
    // Resolves a name inside the current test's temporary folder.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Writes a script into the temporary folder, named in.sql unless told otherwise, and returns
    // its path. It returns an empty string when the write fails.
    QString sqlFile(const QByteArray &sql, const QString &name = QStringLiteral("in.sql"));

    // The temporary folder of the running test. It is recreated in init and owned here, so it
    // lives until the next init or the end of the run.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestVekpreset::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which by default removes its
    // folder. Each directory listing below therefore sees only the current test's files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QString TestVekpreset::sqlFile(const QByteArray &sql, const QString &name)
{
    const QString file = path(name);
    return writeFile(file, sql) ? file : QString();
}

void TestVekpreset::buildChoosesEncryption_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("encrypted");
    // The rows place the switch between plain and encrypted output between versions 8 and 9.
    QTest::newRow("5") << 5 << false;
    QTest::newRow("8") << 8 << false;
    QTest::newRow("9") << 9 << true;
    QTest::newRow("16") << 16 << true;
}

void TestVekpreset::buildChoosesEncryption()
{
    QFETCH(int, version);
    QFETCH(bool, encrypted);

    const QString out = path(QStringLiteral("out.preset"));
    QString stdOut, stdErr;
    QCOMPARE(TestSupport::runVekpreset({"build", sqlFile(presetSql(version).toUtf8()), out}, &stdOut, &stdErr), 0);
    // A successful build writes nothing to standard error.
    QVERIFY2(stdErr.isEmpty(), qPrintable(stdErr));
    const QByteArray bytes = readFile(out);
    QCOMPARE(isPlain(bytes), !encrypted);
    // The header fields SQLite needs before any decryption stay readable.
    QCOMPARE(bytes.mid(16, 2), QByteArray("\x10\x00", 2));
    // Bytes 16 and 17 hold the page size big-endian, so 0x1000 gives 4096. Byte 20 is the space
    // reserved at the end of each page: 12 for encrypted output, 0 for plain.
    QCOMPARE(int(bytes.at(20)), encrypted ? 12 : 0);

    Database db(out, true, Database::OpenMode::ReadOnly);
    QVERIFY(db.isOpen());
    QVERIFY(db.executeQuery(QStringLiteral("SELECT version FROM info")));
    // Reading the version back shows the output opens and holds the script's rows, whichever
    // encryption was chosen.
    QCOMPARE(db.itemAt(0, 0), QString::number(version));
    // The listing includes hidden files, so any temporary or journal file left beside the output
    // would make the comparison fail.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), (QStringList {"in.sql", "out.preset"}));
}

void TestVekpreset::buildRefusesToOverwrite()
{
    const QString out = path(QStringLiteral("out.preset"));
    QVERIFY(writeFile(out, "keep me"));
    QString stdErr;
    const QString sql = sqlFile(presetSql(10).toUtf8());
    // Without --force an existing output is refused with exit code 1, and its content stays byte
    // for byte as it was.
    QCOMPARE(TestSupport::runVekpreset({"build", sql, out}, nullptr, &stdErr), 1);
    QVERIFY2(stdErr.contains(QLatin1String("already exists")), qPrintable(stdErr));
    QCOMPARE(readFile(out), QByteArray("keep me"));

    // With --force the same command replaces the file. Version 10 makes the new file encrypted.
    QCOMPARE(TestSupport::runVekpreset({"build", sql, out, "--force"}), 0);
    QVERIFY(!isPlain(readFile(out)));
    // buildPreset overwrites the existing output here with a plain file, as the following isPlain
    // check shows.
    QVERIFY(TestSupport::buildPreset(presetSql(5), out));
    QVERIFY(isPlain(readFile(out)));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), (QStringList {"in.sql", "out.preset"}));
}

void TestVekpreset::buildFailuresLeaveNothing_data()
{
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QString>("message");
    // The rows cover a failure while parsing, a failure after info already holds a valid version,
    // and a script whose bytes are not UTF-8.
    QTest::newRow("syntax error") << QByteArray("CREATE TABLE info(version); INSERT INTO info VALUES(10); SELEC 1;")
                                  << "syntax error";
    QTest::newRow("error after the version") << QByteArray("CREATE TABLE info(version); INSERT INTO info VALUES(10);"
                                                           "INSERT INTO missing VALUES(1);")
                                             << "no such table: missing";
    QTest::newRow("not UTF-8") << QByteArray("CREATE TABLE info(version); -- \xff\xfe\n") << "not UTF-8";
}

void TestVekpreset::buildFailuresLeaveNothing()
{
    QFETCH(QByteArray, sql);
    QFETCH(QString, message);

    const QString out = path(QStringLiteral("out.preset"));
    QString stdErr;
    // --force stands before the positional arguments. Only in.sql remaining afterwards shows that
    // a failed build leaves neither the output nor any temporary file behind.
    QCOMPARE(TestSupport::runVekpreset({"build", "--force", sqlFile(sql), out}, nullptr, &stdErr), 1);
    QVERIFY2(stdErr.contains(message), qPrintable(stdErr));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"in.sql"});

    // An output inside a folder that does not exist also fails with exit code 1 and says so.
    QCOMPARE(
        TestSupport::runVekpreset(
            {"build", sqlFile(presetSql(5).toUtf8()), path(QStringLiteral("no/such/dir.preset"))}, nullptr, &stdErr),
        1);
    QVERIFY2(stdErr.contains(QLatin1String("does not exist")), qPrintable(stdErr));
}

void TestVekpreset::dumpRoundTrips_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("pageSize");
    QTest::newRow("plain") << 5 << 4096;
    QTest::newRow("encrypted") << 10 << 4096;
    QTest::newRow("encrypted, 512-byte pages") << 10 << 512;
    // 512 and 65536 are the smallest and largest page sizes SQLite allows.
    QTest::newRow("plain, 65536-byte pages") << 5 << 65536;
}

void TestVekpreset::dumpRoundTrips()
{
    QFETCH(int, version);
    QFETCH(int, pageSize);

    const QByteArray sql
        = QStringLiteral("PRAGMA page_size=%1; CREATE TABLE info(version INTEGER); INSERT INTO info VALUES(%2);")
              .arg(pageSize)
              .arg(version)
              .toUtf8()
        + trickySql;
    const QString first = path(QStringLiteral("first.preset"));
    QCOMPARE(TestSupport::runVekpreset({"build", sqlFile(sql), first}), 0);

    QString dump;
    QCOMPARE(TestSupport::runVekpreset({"dump", first}, &dump), 0);
    QVERIFY(dump.contains(QStringLiteral("PRAGMA page_size=%1;").arg(pageSize)));
    QVERIFY(dump.contains(QLatin1String("'it''s a ''preset'''")));

    const QString second = path(QStringLiteral("second.preset"));
    QCOMPARE(TestSupport::runVekpreset({"build", sqlFile(dump.toUtf8(), QStringLiteral("dump.sql")), second}), 0);
    // Bytes 16 through 23 of the header must match: page size, format versions, reserved bytes and
    // payload fractions. The reserved byte makes this also a check that the rebuild chose the same
    // encryption.
    QCOMPARE(readFile(first).mid(16, 8), readFile(second).mid(16, 8));
    QString again;
    QCOMPARE(TestSupport::runVekpreset({"dump", second}, &again), 0);
    // Dumping the rebuilt file gives the first dump again character for character, so build
    // followed by dump is stable.
    QCOMPARE(again, dump);

    const QStringList rows = typedRows(first, QStringLiteral("parameters"));
    // 19 is the number of rows trickySql inserts into parameters.
    QCOMPARE(rows.size(), 19);
    QCOMPARE(typedRows(second, QStringLiteral("parameters")), rows);
    QCOMPARE(typedRows(second, QStringLiteral("\"odd \"\"name\"\"\"")),
        typedRows(first, QStringLiteral("\"odd \"\"name\"\"\"")));
    // The autoincrement counter survives as one row: the table name as text (type 3) and the value
    // 2 as an integer (type 1), matching the two rows inserted.
    QCOMPARE(typedRows(second, QStringLiteral("sqlite_sequence")), QStringList {"3:6f646420226e616d6522,1:32"});
}

void TestVekpreset::encryptAndDecrypt_data()
{
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<int>("reserved");
    QTest::newRow("4096, nothing reserved") << 4096 << 0;
    QTest::newRow("512, nothing reserved") << 512 << 0;
    QTest::newRow("65536, nothing reserved") << 65536 << 0;
    QTest::newRow("4096, 12 reserved") << 4096 << 12;
    // Every row reserves at most 12 bytes, the amount an encrypted file uses.
    // encryptDecryptRefusals covers a larger reserve.
    QTest::newRow("1024, 8 reserved") << 1024 << 8;
}

void TestVekpreset::encryptAndDecrypt()
{
    QFETCH(int, pageSize);
    QFETCH(int, reserved);

    // A plain file as other tools write it, with the requested layout.
    const QString plain = path(QStringLiteral("plain.preset"));
    {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(plain.toUtf8().constData(), &db), SQLITE_OK);
        int reserve = reserved; // the call hands back the previous value in place
        // The reserve is set before the script writes anything. The check of byte 20 after closing
        // confirms it took effect.
        QCOMPARE(sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserve), SQLITE_OK);
        const QByteArray sql
            = QStringLiteral("PRAGMA page_size=%1; CREATE TABLE info(version INTEGER); INSERT INTO info VALUES(10);")
                  .arg(pageSize)
                  .toUtf8()
            + trickySql;
        QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    const QByteArray plainBytes = readFile(plain);
    QCOMPARE(int(plainBytes.at(20)), reserved);

    const QString encrypted = path(QStringLiteral("encrypted.preset"));
    QString stdErr;
    QCOMPARE(TestSupport::runVekpreset({"encrypt", plain, encrypted}, nullptr, &stdErr), 0);
    QVERIFY2(stdErr.isEmpty(), qPrintable(stdErr));
    const QByteArray encryptedBytes = readFile(encrypted);
    QVERIFY(!isPlain(encryptedBytes));
    // Whatever the source reserved, the encrypted copy reserves 12 bytes. The page size carries
    // over, and the source file stays unchanged.
    QCOMPARE(int(encryptedBytes.at(20)), 12);
    QCOMPARE(encryptedBytes.mid(16, 2), plainBytes.mid(16, 2));
    QCOMPARE(readFile(plain), plainBytes);

    LogCapture log;
    {
        Database db(encrypted, true, Database::OpenMode::ReadOnly);
        QVERIFY(db.isOpen());
        QVERIFY(!log.contains(QStringLiteral("INFO"), QStringLiteral("closed."))); // first attempt: the preset key
    }
    // The encrypted copy holds the same typed rows as its plain source.
    QCOMPARE(typedRows(encrypted, QStringLiteral("parameters")), typedRows(plain, QStringLiteral("parameters")));

    const QString decrypted = path(QStringLiteral("decrypted.preset"));
    QCOMPARE(TestSupport::runVekpreset({"decrypt", encrypted, decrypted}), 0);
    QVERIFY(isPlain(readFile(decrypted)));
    QString plainDump, decryptedDump;
    QCOMPARE(TestSupport::runVekpreset({"dump", plain}, &plainDump), 0);
    QCOMPARE(TestSupport::runVekpreset({"dump", decrypted}, &decryptedDump), 0);
    QCOMPARE(decryptedDump, plainDump);
}

void TestVekpreset::encryptDecryptRefusals()
{
    const QString plain = path(QStringLiteral("plain.preset"));
    const QString encrypted = path(QStringLiteral("encrypted.preset"));
    QVERIFY(TestSupport::buildPreset(presetSql(5), plain));
    QVERIFY(TestSupport::buildPreset(presetSql(10), encrypted));
    const QByteArray encryptedBytes = readFile(encrypted);

    QString stdErr;
    // Each refusal exits with code 1 and its own message: encrypting an encrypted file, decrypting
    // a plain one, writing over an existing file without --force, and using one path as both input
    // and output even with --force.
    QCOMPARE(TestSupport::runVekpreset({"encrypt", encrypted, path(QStringLiteral("x.preset"))}, nullptr, &stdErr), 1);
    QVERIFY2(stdErr.contains(QLatin1String("already encrypted")), qPrintable(stdErr));
    QCOMPARE(TestSupport::runVekpreset({"decrypt", plain, path(QStringLiteral("x.preset"))}, nullptr, &stdErr), 1);
    QVERIFY2(stdErr.contains(QLatin1String("not encrypted")), qPrintable(stdErr));
    QCOMPARE(TestSupport::runVekpreset({"encrypt", plain, encrypted}, nullptr, &stdErr), 1);
    QVERIFY2(stdErr.contains(QLatin1String("already exists")), qPrintable(stdErr));
    QCOMPARE(TestSupport::runVekpreset({"decrypt", encrypted, encrypted, "--force"}, nullptr, &stdErr), 1);
    QVERIFY2(stdErr.contains(QLatin1String("same file")), qPrintable(stdErr));
    // After all four refusals the encrypted file is unchanged, and no x.preset was created.
    QCOMPARE(readFile(encrypted), encryptedBytes);
    QVERIFY(!QFile::exists(path(QStringLiteral("x.preset"))));

    // A copy can grow the space reserved on each page, never shrink it.
    const QString wide = path(QStringLiteral("wide.preset"));
    {
        sqlite3 *db = nullptr;
        int reserved = 20;
        QCOMPARE(sqlite3_open(wide.toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserved), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, presetSql(10).toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    // The source reserves 20 bytes per page, more than the 12 an encrypted file uses. Encrypt
    // refuses, names the count and creates no output.
    QCOMPARE(TestSupport::runVekpreset({"encrypt", wide, path(QStringLiteral("x.preset"))}, nullptr, &stdErr), 1);
    QVERIFY2(stdErr.contains(QLatin1String("reserves 20 bytes per page")), qPrintable(stdErr));
    QVERIFY(!QFile::exists(path(QStringLiteral("x.preset"))));

    // With --force, encrypt replaces the existing output. The new content comes from the version 5
    // file, so its bytes differ.
    QCOMPARE(TestSupport::runVekpreset({"encrypt", plain, encrypted, "--force"}), 0);
    QVERIFY(readFile(encrypted) != encryptedBytes);
    QVERIFY(!isPlain(readFile(encrypted)));
}

void TestVekpreset::checkReports()
{
    const QString encrypted = path(QStringLiteral("e.preset"));
    QVERIFY(TestSupport::buildPreset(presetSql(10), encrypted));
    QString out;
    QCOMPARE(TestSupport::runVekpreset({"check", encrypted}, &out), 0);
    // check prints one field per line in a fixed order. It exits 0 even while adding an info line
    // about a row it does not know.
    QCOMPARE(out,
        QStringLiteral("file: %1\nencryption: encrypted with the preset key\npage size: 4096\n"
                       "reserved bytes per page: 12\nversion: 10\nintegrity check: ok\n"
                       "info: GUIDE_FRAME_MODE: neither editor knows this row\n")
            .arg(encrypted));

    const QString plain = path(QStringLiteral("p.preset"));
    QVERIFY(TestSupport::buildPreset(presetSql(5), plain));
    QCOMPARE(TestSupport::runVekpreset({"check", plain}, &out), 0);
    QVERIFY(out.contains(QLatin1String("encryption: plain\n")));
    QVERIFY(out.contains(QLatin1String("version: 5\n")));

    const QString noInfo = path(QStringLiteral("n.preset"));
    QVERIFY(TestSupport::buildPreset(QStringLiteral("CREATE TABLE parameters(name, value);"), noInfo));
    QCOMPARE(TestSupport::runVekpreset({"check", noInfo}, &out), 1);
    // Without an info table, check still prints its report but exits with code 1 and puts the
    // SQLite error into the version line.
    QVERIFY(out.contains(QLatin1String("version: none (no such table: info)")));
}

void TestVekpreset::checkFindsDamage()
{
    const QString file = path(QStringLiteral("d.preset"));
    QVERIFY(TestSupport::buildPreset(presetSql(10)
            + QStringLiteral("CREATE INDEX n ON parameters(name);"
                             "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k "
                             "WHERE i < 300) INSERT INTO parameters SELECT 'P' || i, "
                             "hex(randomblob(50)) FROM k;"),
        file));
    int indexRoot = 0;
    {
        Database db(file, true, Database::OpenMode::ReadOnly);
        QVERIFY(db.executeQuery(QStringLiteral("SELECT rootpage FROM sqlite_schema WHERE name = 'n'")));
        indexRoot = db.itemAt(0, 0).toInt();
    }
    // Root pages count from 1. A root above 1 keeps the flipped byte off page 1, whose first 100
    // bytes are the file header.
    QVERIFY(indexRoot > 1);
    QByteArray bytes = readFile(file);
    // Flip a bit of the index root's type byte: the keystream is XORed, so the
    // page still decrypts, but to a page type that does not exist.
    const int pageType = (indexRoot - 1) * 4096;
    // Pages are 4096 bytes here (the size check reports for a default build), so page n starts at
    // (n - 1) * 4096. For example, a root on page 3 puts the page-type byte at offset 8192.
    bytes[pageType] = char(bytes[pageType] ^ 0x40);
    QVERIFY(writeFile(file, bytes));

    QString out, err;
    // check exits with code 1 and reports the failed integrity check on standard output.
    QCOMPARE(TestSupport::runVekpreset({"check", file}, &out, &err), 1);
    QVERIFY2(out.contains(QLatin1String("integrity check: failed")), qPrintable(out + err));
    // The damage is in an index, which reading the rows never notices.
    QCOMPARE(TestSupport::runVekpreset({"dump", file}, &out, &err), 1);
    QVERIFY2(err.contains(QLatin1String("is damaged")), qPrintable(err));
    // Neither check nor dump rewrote the damaged file.
    QCOMPARE(readFile(file), bytes);

    QCOMPARE(TestSupport::runVekpreset({"check", path(QStringLiteral("missing.preset"))}, nullptr, &err), 1);
    QVERIFY(err.contains(QLatin1String("does not exist")));
    QVERIFY(writeFile(
        file, "not a database at all, but long enough to have a header of one hundred bytes or more, really"));
    QCOMPARE(TestSupport::runVekpreset({"dump", file}, nullptr, &err), 1);
    // Text that is neither a plain database nor a decryptable one gets its own message, distinct
    // from the damage messages above.
    QVERIFY2(err.contains(QLatin1String("neither a plain SQLite database nor")), qPrintable(err));
}

void TestVekpreset::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The rows cover no arguments, an unknown command, too few and too many arguments, and an
    // unknown option.
    QTest::newRow("nothing") << QStringList {};
    QTest::newRow("unknown command") << QStringList {"frobnicate", "x"};
    QTest::newRow("build, one argument") << QStringList {"build", "x.sql"};
    QTest::newRow("dump, two arguments") << QStringList {"dump", "a", "b"};
    QTest::newRow("unknown option") << QStringList {"build", "--quick", "a", "b"};
}

void TestVekpreset::usageErrors()
{
    QFETCH(QStringList, arguments);
    QString err;
    // Usage errors exit with code 2, apart from the code 1 that the other tests expect for
    // failures on files.
    QCOMPARE(TestSupport::runVekpreset(arguments, nullptr, &err), 2);
    QVERIFY(err.contains(QLatin1String("usage: vekpreset")));
}

// Larger than the page cache, so SQLite writes pages before page 1.
void TestVekpreset::largeFilesEncrypt()
{
    const QString plain = path(QStringLiteral("large.db"));
    QVERIFY(writeLargePlain(plain));
    // About 2.7 MB of values, as writeLargePlain builds them, so the size check passes with room
    // to spare.
    QVERIFY(QFileInfo(plain).size() > 2 * 1024 * 1024);

    const QString encrypted = path(QStringLiteral("large.preset"));
    QString out, err;
    QCOMPARE(TestSupport::runVekpreset({"encrypt", plain, encrypted}, nullptr, &err), 0);
    QCOMPARE(TestSupport::runVekpreset({"check", encrypted}, &out), 0);
    QVERIFY2(out.contains(QLatin1String("integrity check: ok")), qPrintable(out));

    QString dump;
    QCOMPARE(TestSupport::runVekpreset({"dump", encrypted}, &dump), 0);
    const QString rebuilt = path(QStringLiteral("rebuilt.preset"));
    QCOMPARE(TestSupport::runVekpreset({"build", sqlFile(dump.toUtf8()), rebuilt}, nullptr, &err), 0);
    QCOMPARE(TestSupport::runVekpreset({"check", rebuilt}, &out), 0);
    // Comparing the rebuild with the original plain source checks all 9000 rows after encrypt,
    // dump and build in turn.
    QCOMPARE(typedRows(rebuilt, QStringLiteral("parameters")), typedRows(plain, QStringLiteral("parameters")));
}

void TestVekpreset::dumpEmitsOnlySchemaObjects_data()
{
    QTest::addColumn<QString>("object");
    QTest::newRow("table") << "parameters";
    QTest::newRow("index") << "by_name";
    QTest::newRow("view") << "ints";
    // The rows cover each kind of schema object: table, index, view and trigger.
    QTest::newRow("trigger") << "count_changes";
}

// Text after an object's CREATE statement is ignored by SQLite, so the file
// passes check; a dump must not carry it into the next build.
void TestVekpreset::dumpEmitsOnlySchemaObjects()
{
    QFETCH(QString, object);

    const QString file = path(QStringLiteral("crafted.preset"));
    // The table prior is created before parameters, so the planted DROP TABLE prior would remove a
    // real object.
    QVERIFY(TestSupport::buildPreset(presetSql(5).replace(QLatin1String("CREATE TABLE parameters"),
                                         QLatin1String("CREATE TABLE prior(x); CREATE TABLE parameters"))
            + QStringLiteral("CREATE INDEX by_name ON parameters(name);"
                             "CREATE VIEW ints AS SELECT * FROM parameters WHERE typeof(value) = 'integer';"
                             "CREATE TRIGGER count_changes AFTER INSERT ON parameters BEGIN "
                             "UPDATE info SET version = version; END;"),
        file));
    const QString planted = path(QStringLiteral("planted.db"));
    // The appended tail attaches planted.db, creates a table in it and drops prior, and a trailing
    // "-- " comments out anything after it. check still passes, because SQLite ignores text after
    // the stored CREATE.
    QVERIFY(tamperSchema(
        file, object, QStringLiteral("; ATTACH '%1' AS p; CREATE TABLE p.x(y); DROP TABLE prior; -- ").arg(planted)));
    QCOMPARE(TestSupport::runVekpreset({"check", file}), 0);

    QString dump, err;
    QCOMPARE(TestSupport::runVekpreset({"dump", file}, &dump, &err), 0);
    // dump exits 0 but warns on standard error, and its output drops the tail.
    QVERIFY2(err.contains(QLatin1String("carries more than its CREATE statement")), qPrintable(err));
    QVERIFY2(!dump.contains(QLatin1String("ATTACH")) && !dump.contains(QLatin1String("DROP")), qPrintable(dump));
    const QString rebuilt = path(QStringLiteral("rebuilt.preset"));
    QCOMPARE(TestSupport::runVekpreset({"build", sqlFile(dump.toUtf8()), rebuilt}, nullptr, &err), 0);
    // Rebuilding from the dump creates no planted.db, and the rebuilt file holds both the tampered
    // object and prior, hence the count of 2.
    QVERIFY(!QFile::exists(planted));
    Database db(rebuilt, true, Database::OpenMode::ReadOnly);
    QVERIFY(db.executeQuery(QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE name IN (?, 'prior')"), {object}));
    QCOMPARE(db.itemAt(0, 0), QStringLiteral("2"));
}

void TestVekpreset::buildKeepsToThePreset_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("refused");
    // Where %1 appears it becomes a path in the temporary folder. Each statement would reach a
    // file other than the preset or load code from outside it.
    QTest::newRow("attach") << "ATTACH '%1' AS p; CREATE TABLE p.x(y);"
                            << "ATTACH";
    QTest::newRow("vacuum into") << "VACUUM INTO '%1';"
                                 << "VACUUM INTO";
    QTest::newRow("detach") << "DETACH p;"
                            << "DETACH";
    QTest::newRow("load_extension") << "SELECT load_extension('%1');"
                                    << "load_extension";
}

// The script of a build reaches no file but the preset, and runs once.
void TestVekpreset::buildKeepsToThePreset()
{
    QFETCH(QString, statement);
    QFETCH(QString, refused);

    const QString outside = path(QStringLiteral("outside.db"));
    const QString sql = sqlFile((presetSql(10) + statement.arg(outside)).toUtf8());
    const QString out = path(QStringLiteral("out.preset"));
    QString err;
    QCOMPARE(TestSupport::runVekpreset({"build", sql, out}, nullptr, &err), 1);
    // The error names the refused statement and says it is not allowed.
    QVERIFY2(err.contains(refused) && err.contains(QLatin1String("not allowed")), qPrintable(err));
    // Only in.sql is left: neither out.preset nor outside.db exists.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"in.sql"});

    // A plain VACUUM touches nothing outside and is fine.
    QCOMPARE(TestSupport::runVekpreset({"build", sqlFile((presetSql(10) + "VACUUM;").toUtf8()), out}), 0);
}

void TestVekpreset::onlyRegularFiles_data()
{
    QTest::addColumn<QStringList>("arguments"); // %fifo and %preset are replaced
    QTest::newRow("check a FIFO") << QStringList {"check", "%fifo"};
    QTest::newRow("dump a FIFO") << QStringList {"dump", "%fifo"};
    QTest::newRow("build from a FIFO") << QStringList {"build", "%fifo", "x.preset"};
    QTest::newRow("encrypt a FIFO") << QStringList {"encrypt", "%fifo", "x.preset"};
    QTest::newRow("decrypt onto a FIFO") << QStringList {"decrypt", "%preset", "%fifo", "--force"};
    // Reading from a FIFO, writing onto a FIFO with --force, and reading a character device are
    // all refused.
    QTest::newRow("encrypt onto a FIFO") << QStringList {"encrypt", "%plain", "%fifo", "--force"};
    QTest::newRow("check a character device") << QStringList {"check", "/dev/zero"};
    QTest::newRow("dump a character device") << QStringList {"dump", "/dev/zero"};
}

void TestVekpreset::onlyRegularFiles()
{
#ifdef Q_OS_WIN
    QSKIP("FIFOs and device nodes are POSIX things");
#else
    QFETCH(QStringList, arguments);
    const QString fifo = path(QStringLiteral("pipe.preset"));
    // mkfifo creates the pipe with owner-only read and write permissions.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString preset = path(QStringLiteral("e.preset"));
    const QString plain = path(QStringLiteral("p.preset"));
    QVERIFY(TestSupport::buildPreset(presetSql(10), preset));
    QVERIFY(TestSupport::buildPreset(presetSql(5), plain));

    // Changing into the temporary folder makes the relative x.preset land there. exec replaces the
    // shell, so the exit status and a kill on timeout reach the tool directly.
    QString command = QStringLiteral("cd '%1' && exec \"$0\"").arg(m_dir->path());
    for (QString argument : arguments)
        command += QLatin1Char(' ')
            + argument.replace(QLatin1String("%fifo"), fifo)
                  .replace(QLatin1String("%preset"), preset)
                  .replace(QLatin1String("%plain"), plain);
    QString err;
    // The tool must exit with code 1 instead of blocking on the pipe. A block would hit runShell's
    // timeout and return -1.
    QCOMPARE(runShell(command, &err), 1);
    QVERIFY2(err.contains(QLatin1String("is not a regular file")), qPrintable(err));
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(fifo).constData(), &status), 0);
    // The FIFO is still a FIFO, so no output replaced it with a regular file.
    QVERIFY(S_ISFIFO(status.st_mode));
    QVERIFY(!QFile::exists(path(QStringLiteral("x.preset"))));
#endif
}

void TestVekpreset::unwritableOutputFails_data()
{
    QTest::addColumn<QString>("arguments"); // %preset and %sql are replaced
    QTest::newRow("--help") << "--help";
    QTest::newRow("check") << "check %preset";
    QTest::newRow("build") << "build %sql o.preset";
    QTest::newRow("dump") << "dump %preset";
}

// Standard output closed: whatever the command printed is lost, so it fails.
void TestVekpreset::unwritableOutputFails()
{
    QFETCH(QString, arguments);
    const QString preset = path(QStringLiteral("e.preset"));
    QVERIFY(TestSupport::buildPreset(presetSql(10), preset));
    arguments.replace(QLatin1String("%preset"), preset).replace(QLatin1String("%sql"), sqlFile(presetSql(10).toUtf8()));
    // ">&-" closes standard output before the tool starts, so every write to it fails.
    const QString command = QStringLiteral("cd '%1' && \"$0\" %2 >&-").arg(m_dir->path(), arguments);
    QString err;
    // Even --help must exit with code 1 and report that it cannot write.
    QCOMPARE(runShell(command, &err), 1);
    QVERIFY2(err.contains(QLatin1String("cannot write")), qPrintable(err));
}

void TestVekpreset::unreadableFilesExplained_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("offset"); // where the damage goes
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // Offset 100 is just past the 100-byte header, at the start of page 1's b-tree content. Offset
    // 18 covers the two format-version bytes, where 2 marks WAL mode. Offset 0 with 4096 bytes
    // overwrites the header and the rest of the first page.
    QTest::newRow("plain, damaged schema page")
        << 5 << 100 << QByteArray(16, '\x55') << "plain SQLite database, but it is damaged";
    QTest::newRow("encrypted, flagged for WAL") << 10 << 18 << QByteArray("\x02\x02") << "write-ahead log";
    QTest::newRow("neither") << 10 << 0 << QByteArray(4096, 'x') << "neither a plain SQLite database nor";
}

void TestVekpreset::unreadableFilesExplained()
{
    QFETCH(int, version);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    const QString file = path(QStringLiteral("u.preset"));
    QVERIFY(TestSupport::buildPreset(presetSql(version), file));
    QByteArray content = readFile(file);
    // Replacing a span of the same length keeps the file size, so only the content of those bytes
    // changes.
    content.replace(offset, bytes.size(), bytes);
    QVERIFY(writeFile(file, content));
    // check and dump must both give the same explanation and exit with code 1.
    for (const char *command : {"check", "dump"}) {
        QString err;
        QCOMPARE(TestSupport::runVekpreset({command, file}, nullptr, &err), 1);
        QVERIFY2(err.contains(message), qPrintable(err));
    }
}

// Hidden temporary files that interrupted writes left in a folder go at the next
// write there; anything else, and a live writer's file, stays.
void TestVekpreset::staleTemporariesRemoved()
{
#ifdef Q_OS_WIN
    QSKIP("stale temporary files are found through POSIX locks");
#else
    // The stale names are hidden and carry a six-character tag after ".out.", ".other." or ".vek",
    // with .preset and optional -journal, -stage or -stage-journal suffixes. The ".other." entry
    // shows that removal is not limited to the current output's name.
    const QStringList stale {".out.Ab3dE9.preset", ".out.Ab3dE9.preset-journal", ".out.Ab3dE9.preset-stage",
        ".out.zz9ZZ9.preset-stage-journal", ".other.Ab3dE9.preset", ".vekQ1w2E3.preset", ".vekQ1w2E3.preset-journal"};
    // These stay: a five-character tag, an extra .bak suffix, a name that is not hidden, and the
    // live writer's file together with its journal.
    const QStringList kept {".out.Ab3dE.preset", ".out.Ab3dE9.preset.bak", "out.Ab3dE9.preset", ".vekQ1w2E.preset",
        ".out.Li7e00.preset", ".out.Li7e00.preset-journal"};
    for (const QString &name : stale + kept)
        QVERIFY(writeFile(path(name), "left over"));
    const int live = ::open(QFile::encodeName(path(QStringLiteral(".out.Li7e00.preset"))).constData(), O_RDONLY);
    QVERIFY(live >= 0);
    // An exclusive flock held on .out.Li7e00.preset marks it as in use by a writer. Its journal
    // must survive too.
    QCOMPARE(::flock(live, LOCK_EX | LOCK_NB), 0);

    const QString sql = sqlFile(presetSql(10).toUtf8());
    const int rc = TestSupport::runVekpreset({"build", sql, path(QStringLiteral("out.preset"))});
    ::close(live);
    QCOMPARE(rc, 0);
    QStringList expected = kept + QStringList {"in.sql", "out.preset"};
    expected.sort();
    // Sorting by name on both sides lets the listing be compared directly.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
#endif
}

// Rows of a damaged file may read back partly: nothing is made or compared from it.
void TestVekpreset::damagedInputsRefused()
{
    const QString file = path(QStringLiteral("damaged.preset"));
    QVERIFY(TestSupport::buildPreset(presetSql(5)
            + QStringLiteral("CREATE INDEX n ON parameters(name);"
                             "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 300) "
                             "INSERT INTO parameters SELECT 'P' || i, hex(randomblob(50)) FROM k;"),
        file));
    {
        // The index now claims another column than its entries hold: every row
        // still reads, but the integrity check fails.
        Database db(file, false, Database::OpenMode::ReadWrite);
        // writable_schema lets the stored index definition be rewritten without rebuilding the
        // index entries.
        QVERIFY(db.executeQueries(QStringLiteral("PRAGMA writable_schema=ON;"
                                                 "UPDATE sqlite_schema SET sql = 'CREATE INDEX n ON parameters(value)' "
                                                 "WHERE name = 'n';")));
    }
    const QString good = path(QStringLiteral("good.preset"));
    QVERIFY(TestSupport::buildPreset(presetSql(5), good));

    QString out, err;
    // encrypt refuses the damaged input with "is damaged" and leaves no e.preset.
    QCOMPARE(TestSupport::runVekpreset({"encrypt", file, path(QStringLiteral("e.preset"))}, &out, &err), 1);
    QVERIFY2(err.contains(QLatin1String("is damaged")), qPrintable(err));
    QVERIFY(!QFile::exists(path(QStringLiteral("e.preset"))));
    // diff exits with code 2 on a damaged input and prints nothing to standard output.
    QCOMPARE(TestSupport::runVekpreset({"diff", good, file}, &out, &err), 2);
    QVERIFY2(err.contains(QLatin1String("is damaged")), qPrintable(err));
    QCOMPARE(out, QString());
}

// Reading a plain preset in WAL mode creates no -wal or -shm beside it.
void TestVekpreset::readersLeaveNoSideFiles()
{
    const QString file = path(QStringLiteral("wal.preset"));
    QVERIFY(TestSupport::buildPreset(presetSql(5), file));
    {
        Database db(file, false, Database::OpenMode::ReadWrite);
        // Switching to WAL rewrites the header flags. Closing the Database at the end of the block
        // leaves the file on its own.
        QVERIFY(db.executeQueries(QStringLiteral("PRAGMA journal_mode=WAL;")));
    }
    // Byte 18 equal to 2 confirms the WAL flag is set in the header.
    QCOMPARE(readFile(file).at(18), '\x02');
    // The listing is taken after setup, so the loop can check that none of the commands adds a
    // -wal or -shm file.
    const QStringList files = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
    for (const QStringList &arguments : {QStringList {"check", file}, QStringList {"dump", file},
             QStringList {"diff", file, file}, QStringList {"encrypt", file, path(QStringLiteral("w.preset"))}}) {
        QString out, err;
        QCOMPARE(TestSupport::runVekpreset(arguments, &out, &err), 0);
        // encrypt's output is removed before comparing, so the listing can match the one taken
        // before the loop.
        QFile::remove(path(QStringLiteral("w.preset")));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), files);
    }
}

// QTEST_GUILESS_MAIN provides main with a QCoreApplication. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestVekpreset)
#include "tst_vekpreset.moc"
