/*
 * Helpers for tests: a capture of Qt's message output, and functions that run the built vekpreset
 * tool, build preset files from SQL text through it and read their parameters back. LogCapture
 * keeps its lines in a file-level list that the installed handler appends to, and restores the
 * previous handler when destroyed. Preset fixtures are written as text by mappingPresetSql, built
 * by buildPreset and checked with storedRows.
 */
#include "tests/support/TestSupport.h"

#include "common/storage/Database.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {
QStringList *captured = nullptr;
QtMessageHandler previous = nullptr;

// The previous handler is not called, so while a capture is alive messages are only collected, not
// printed.
void handler(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (captured)
        captured->append(message);
}
} // namespace

LogCapture::LogCapture()
{
    captured = new QStringList;
    previous = qInstallMessageHandler(handler);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous);
    delete captured;
    captured = nullptr;
}

QStringList LogCapture::lines() const
{
    return *captured;
}

QStringList LogCapture::messages(const QString &type) const
{
    QStringList result;
    // Example: type INFO matches "INFO\tx - y" and yields "y"; only the first " - " splits, and a
    // matching line without one is kept whole.
    const QString prefix = type + QLatin1Char('\t');
    for (const QString &line : *captured) {
        if (!line.startsWith(prefix))
            continue;
        const int dash = line.indexOf(QLatin1String(" - "));
        result.append(dash < 0 ? line : line.mid(dash + 3));
    }
    return result;
}

bool LogCapture::contains(const QString &type, const QString &text) const
{
    for (const QString &m : messages(type))
        if (m.contains(text))
            return true;
    return false;
}

void LogCapture::clear()
{
    captured->clear();
}

namespace TestSupport {

int runVekpreset(const QStringList &arguments, QString *out, QString *err)
{
    QProcess process;
    process.start(QStringLiteral(VEKPRESET_PATH), arguments);
    // Sixty seconds without finishing, a process that never starts and a crash all give -1, and
    // out and err are then left untouched.
    if (!process.waitForFinished(60000))
        return -1;
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput());
    if (err)
        *err = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QString mappingPresetSql(int version, const char *family, const QStringList &rows)
{
    QString sql = QStringLiteral("CREATE TABLE info(version);\nINSERT INTO info VALUES(%1);\n"
                                 "CREATE TABLE parameters(name UNIQUE, value);\n")
                      .arg(version);
    for (const QString &row : rows)
        sql += QStringLiteral("INSERT INTO parameters VALUES(%1);\n").arg(row);
    // An empty family leaves the vek_tarvik table out. Example: version 2, family "" and rows
    // {"'gain', 3"} give the info and parameters tables plus INSERT INTO parameters VALUES('gain',
    // 3);.
    if (family[0] != '\0')
        sql += QStringLiteral("CREATE TABLE vek_tarvik(version, camera_type UNIQUE DEFAULT NULL);\n"
                              "INSERT INTO vek_tarvik VALUES(1, '%1');\n")
                   .arg(QLatin1String(family));
    return sql;
}

bool buildPreset(const QString &sql, const QString &path)
{
    // The SQL file lives in a temporary directory that is removed when this returns, after
    // vekpreset has finished with it.
    QTemporaryDir dir;
    const QString sqlPath = dir.filePath(QStringLiteral("fixture.sql"));
    QFile file(sqlPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(sql.toUtf8()) < 0)
        return false;
    file.close();
    return runVekpreset({QStringLiteral("build"), QStringLiteral("--force"), sqlPath, path}) == 0;
}

QString sourceDir()
{
    return QStringLiteral(VEK_SOURCE_DIR);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString binaryDir()
{
    return QStringLiteral(VEK_BINARY_DIR);
}

QMap<QString, QString> storedRows(const QString &path)
{
    QMap<QString, QString> rows;
    // An unopenable file or a failing query gives an empty map rather than an error.
    Database db(path, true, Database::OpenMode::ReadOnly);
    if (!db.isOpen() || !db.executeQuery(QStringLiteral("SELECT name, value, typeof(value) FROM parameters")))
        return rows;
    for (int r = 0; r < db.rowCount(); ++r) {
        const QString value = db.itemAt(r, 1);
        rows.insert(
            db.itemAt(r, 0), db.itemAt(r, 2) == QLatin1String("integer") ? value : QStringLiteral("'%1'").arg(value));
    }
    return rows;
}

} // namespace TestSupport
