#pragma once

#include <QString>
#include <QStringList>

// An output written beside its target under a temporary name and renamed into
// place only when complete, so a failed run never leaves a half-written file.
// The temporary file is locked while its writer lives; unlocked ones that an
// interrupted writer left behind are removed by the next prepare() in their folder.
class OutputFile {
public:
    OutputFile(const QString &target, bool force);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // A file of the target's folder that prepare() must leave alone although its
    // name looks like a temporary file's, such as the document being copied.
    void keep(const QString &path) { m_kept << path; }
    // Creates the empty temporary file; refuses an existing target without force,
    // and any target that is not a regular file.
    bool prepare(QString *error);
    QString temporaryPath() const { return m_temporary; }
    // A scratch file beside the temporary one (not created), removed with it.
    QString stagePath() const { return m_temporary + QLatin1String("-stage"); }
    // Flushes the temporary file to disk and renames it over the target, after
    // removing any journal of an earlier file of the target's name.
    bool commit(QString *error);
    // Removes the temporary file and any journal SQLite left beside it.
    void discard();

    // Whether `path` is a regular file, or (with mayBeMissing) does not exist;
    // sets *error otherwise. Devices and FIFOs are never opened.
    static bool isRegularFile(const QString &path, bool mayBeMissing, QString *error);
    // Removes the temporary files (and their side files) that writers killed
    // before they finished left in the folder; live writers' files stay, and so
    // do the files in `kept`: a user's file may bear such a name too.
    static void removeStaleTemporaries(const QString &folder, const QStringList &kept = {});

private:
    QString m_target;
    QString m_temporary;
    QStringList m_kept;
    bool m_force;
    bool m_committed = false;
    int m_lock = -1; // descriptor that holds the lock on the temporary file
};
