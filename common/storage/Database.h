#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>

struct sqlite3;

// Row index (from 0) to the row's column texts in column order; NULL reads as "".
using ResultSet = std::map<int, QStringList>;

// One SQLite connection plus the result set of its last SELECT. The constructor
// tries the preset key, then no key, and keeps the first connection that validates.
class Database {
public:
    // The sqlite3_open_v2 flags the editors use. Create skips the key test: the
    // caller knows the file it just made.
    enum class OpenMode : int { ReadOnly = 1, ReadWrite = 2, ReadWriteCreate = 6 };

    Database(const QString &fileName, bool encrypted, OpenMode mode);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void close();
    bool isOpen() const { return m_isOpen; }
    int rowCount() const { return m_rowCount; }
    int colCount() const { return m_colCount; }

    // Runs one statement; a SELECT fills the result set.
    bool executeQuery(const QString &query);
    // The same with `?` placeholders bound, in order, to `parameters`: use this
    // form for every text that comes from a file or the user.
    bool executeQuery(const QString &query, const QVariantList &parameters);
    // Runs a script of statements; the result set is not touched.
    bool executeQueries(const QString &queries);

    // Runs work inside one BEGIN IMMEDIATE ... COMMIT: false when the transaction
    // could not begin, work returned false or the commit failed, and then nothing
    // of it stays (the connection is left outside any transaction).
    bool transaction(const std::function<bool()> &work);

    QString itemAt(int row, int col);
    void copyResults(ResultSet &out) const;
    void clearResults();

    // The underlying connection, for the storage layer's own tools and tests.
    sqlite3 *handle() const { return m_db; }
    QString fileName() const { return m_fileName; }
    // Whether the preset key opened the file (false for a plain file).
    bool isEncrypted() const { return m_encrypted; }
    // SQLite's extended result code of the last failed statement (0 after none).
    int lastErrorCode() const { return m_lastError; }

private:
    bool runQuery(const QString &query, const QVariantList *parameters, const QString &function);

    sqlite3 *m_db = nullptr;
    QString m_fileName;
    ResultSet m_results;
    int m_rowCount = 0;
    int m_colCount = 0;
    bool m_isOpen = false;
    bool m_encrypted = false;
    int m_lastError = 0;
};
