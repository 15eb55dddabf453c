#include "common/storage/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// What SQLite and the tool leave beside a temporary file.
const char *const sideSuffixes[] = {"-journal", "-wal", "-shm", "-stage", "-stage-journal"};

#ifndef _WIN32
bool syncPath(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
#endif

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

OutputFile::OutputFile(const QString &target, bool force)
    : m_target(target)
    , m_force(force)
{
}

OutputFile::~OutputFile()
{
    if (!m_committed)
        discard();
#ifndef _WIN32
    if (m_lock >= 0)
        ::close(m_lock);
#endif
}

bool OutputFile::isRegularFile(const QString &path, bool mayBeMissing, QString *error)
{
#ifndef _WIN32
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno == ENOENT && mayBeMissing)
            return true;
        *error = errno == ENOENT ? QStringLiteral("%1 does not exist").arg(path)
                                 : QStringLiteral("cannot read %1: %2").arg(path, systemError());
        return false;
    }
    const bool directory = S_ISDIR(status.st_mode);
    const bool regular = S_ISREG(status.st_mode);
#else
    const QFileInfo info(path);
    if (!info.exists()) {
        if (mayBeMissing)
            return true;
        *error = QStringLiteral("%1 does not exist").arg(path);
        return false;
    }
    const bool directory = info.isDir();
    const bool regular = info.isFile();
#endif
    if (directory)
        *error = QStringLiteral("%1 is a directory").arg(path);
    else if (!regular)
        *error = QStringLiteral("%1 is not a regular file (a device, FIFO or socket); it is left alone").arg(path);
    return regular;
}

void OutputFile::removeStaleTemporaries(const QString &folder, const QStringList &kept)
{
#ifndef _WIN32
    QString sides;
    for (const char *side : sideSuffixes)
        sides += QLatin1Char('|') + QRegularExpression::escape(QLatin1String(side));
    // The names prepare() makes, and the longer ones of earlier versions
    // (".NAME.XXXXXX.preset"); QTemporaryFile's six characters in both.
    static const QRegularExpression ours(QRegularExpression::anchoredPattern(
        QStringLiteral("(?:\\.vek[A-Za-z0-9]{6}(?:\\.[A-Za-z0-9]+)?|\\..+\\.[A-Za-z0-9]{6}\\.preset)(") + sides.mid(1)
        + QStringLiteral(")?")));
    const QDir dir(folder);
    QStringList keptPaths;
    for (const QString &path : kept)
        keptPaths << QFileInfo(path).absoluteFilePath();
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = ours.match(name);
        if (!match.hasMatch())
            continue;
        const QString path = dir.filePath(name);
        if (keptPaths.contains(QFileInfo(path).absoluteFilePath()))
            continue;
        struct stat status;
        if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        if (!match.captured(1).isEmpty()) {
            // A side file goes with its temporary file; alone, it has no writer.
            if (!QFileInfo::exists(path.chopped(match.captured(1).size())))
                QFile::remove(path);
            continue;
        }
        // A live writer holds the lock on its temporary file.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            for (const char *side : sideSuffixes)
                QFile::remove(path + QLatin1String(side));
            QFile::remove(path);
        }
        ::close(fd);
    }
#else
    Q_UNUSED(folder)
    Q_UNUSED(kept)
#endif
}

bool OutputFile::prepare(QString *error)
{
    const QFileInfo target(m_target);
    if (!isRegularFile(m_target, true, error))
        return false;
    if (target.exists() && !m_force) {
        *error = QStringLiteral("%1 already exists (use --force to replace it)").arg(m_target);
        return false;
    }
    const QString folder = target.absolutePath();
    if (!QDir(folder).exists()) {
        *error = QStringLiteral("the folder %1 does not exist").arg(folder);
        return false;
    }

    // In the target's folder, so the final rename never crosses file systems; the
    // target's extension stays last, so the copy is still recognised as a preset.
    // A short name leaves room for SQLite's side files whatever the target's length.
    const QString suffix = target.suffix().isEmpty() ? QString() : QLatin1Char('.') + target.suffix();
    removeStaleTemporaries(folder, m_kept + QStringList {m_target});
    QTemporaryFile temporary(QStringLiteral("%1/.vekXXXXXX%2").arg(folder, suffix));
    temporary.setAutoRemove(false);
    if (!temporary.open()) {
        *error = QStringLiteral("cannot create a temporary file in %1: %2").arg(folder, temporary.errorString());
        return false;
    }
    m_temporary = temporary.fileName();
#ifndef _WIN32
    // Locked for as long as this writer lives; the check that the name still
    // leads to the locked file covers another writer's clean-up in between.
    const QByteArray encoded = QFile::encodeName(m_temporary);
    m_lock = ::open(encoded.constData(), O_RDONLY | O_CLOEXEC);
    struct stat locked, named;
    if (m_lock < 0 || ::flock(m_lock, LOCK_EX | LOCK_NB) != 0 || ::fstat(m_lock, &locked) != 0
        || ::stat(encoded.constData(), &named) != 0 || locked.st_ino != named.st_ino || locked.st_dev != named.st_dev) {
        *error = QStringLiteral("cannot lock the temporary file %1").arg(m_temporary);
        return false;
    }
#endif
    temporary.close();
#ifndef _WIN32
    // QTemporaryFile creates 0600; a preset gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(m_temporary).constData(), 0666 & ~mask);
#endif
    return true;
}

bool OutputFile::commit(QString *error)
{
    if (!isRegularFile(m_target, true, error))
        return false;
    // A journal left beside the target by an earlier file of that name would be
    // played back into the new file at its first open and corrupt it.
    for (const char *suffix : {"-journal", "-wal", "-shm"}) {
        const QString stale = m_target + QLatin1String(suffix);
        if (QFileInfo::exists(stale) && !QFile::remove(stale)) {
            *error = QStringLiteral("cannot remove the stale %1").arg(stale);
            return false;
        }
    }
#ifndef _WIN32
    if (!syncPath(m_temporary)) {
        *error = QStringLiteral("cannot flush %1: %2").arg(m_temporary, systemError());
        return false;
    }
    const QByteArray from = QFile::encodeName(m_temporary);
    const QByteArray to = QFile::encodeName(m_target);
    if (m_force) {
        if (::rename(from.constData(), to.constData()) != 0) {
            *error = QStringLiteral("cannot replace %1: %2").arg(m_target, systemError());
            return false;
        }
    } else if (::link(from.constData(), to.constData()) == 0) {
        // A hard link fails atomically when the target appeared in the meantime.
        ::unlink(from.constData());
    } else if (errno == EEXIST) {
        *error = QStringLiteral("%1 already exists (use --force to replace it)").arg(m_target);
        return false;
    } else if (QFileInfo::exists(m_target) || ::rename(from.constData(), to.constData()) != 0) {
        *error = QStringLiteral("cannot create %1: %2").arg(m_target, systemError());
        return false;
    }
    syncPath(QFileInfo(m_target).absolutePath());
#else
    // One step: the target keeps its old content if the move fails.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (m_force ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!MoveFileExW(reinterpret_cast<const wchar_t *>(m_temporary.utf16()),
            reinterpret_cast<const wchar_t *>(m_target.utf16()), flags)) {
        *error = QStringLiteral("cannot create %1 (error %2)").arg(m_target).arg(GetLastError());
        return false;
    }
#endif
    for (const char *side : {"-stage", "-stage-journal"})
        QFile::remove(m_temporary + QLatin1String(side));
    m_committed = true;
    return true;
}

void OutputFile::discard()
{
    if (m_temporary.isEmpty())
        return;
    QFile::remove(m_temporary);
    for (const char *side : sideSuffixes)
        QFile::remove(m_temporary + QLatin1String(side));
}
