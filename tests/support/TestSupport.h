#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Collects the lines written to the toolkit's debug output while alive.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    // Lines of the given type word ("ERROR", "WARNING", "INFO", "START"), each
    // reduced to what follows " - " (function part and message).
    QStringList messages(const QString &type) const;
    bool contains(const QString &type, const QString &text) const;
    void clear();
};

namespace TestSupport {
// Runs the built vekpreset tool; returns its exit code, standard output in *out.
int runVekpreset(const QStringList &arguments, QString *out = nullptr, QString *err = nullptr);
// Builds a preset at `path` from SQL text through vekpreset; true on success.
bool buildPreset(const QString &sql, const QString &path);
// SQL text of a key-mapping preset of `version` with rows of parameters given as
// SQL value lists and, unless empty, the family its meta table records.
QString mappingPresetSql(int version, const char *family, const QStringList &rows);
QString sourceDir();
// A file's bytes; empty when it cannot be read.
QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &bytes);
QString binaryDir();
// The parameters table of a preset: name -> stored value, an integer bare, a
// text in quotes.
QMap<QString, QString> storedRows(const QString &path);
} // namespace TestSupport
