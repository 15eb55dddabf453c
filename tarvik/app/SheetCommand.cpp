/*
 * Exports the mapping sheet of a preset from the command line. run resolves the names, lets Qt
 * paint without a screen, builds the application with a MainWindow that is never shown, calls
 * exportSheet, and prints its warnings and message. exportSheet checks the names and opens a
 * working copy of the preset in a temporary directory, with prompts that collect messages and
 * decline questions. It then gives the sheet the file name the user gave and writes a PDF or PNG
 * pages.
 */
#include "tarvik/app/SheetCommand.h"

#include "common/app/Application.h"
#include "common/app/QtUtil.h"
#include "tarvik/app/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Nobody answers: every message is kept for standard error, every question declined.
class CollectingPrompts : public Prompts {
public:
    // The list belongs to the caller; the text of every message is appended to it.
    explicit CollectingPrompts(QStringList *messages)
        : m_messages(messages)
    {
    }

    int message(const Message &message) override
    {
        m_messages->append(message.text);
        // Answers Ok only where the message offers Ok; a question without it, such as Yes and No,
        // gets Cancel.
        return message.buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::Cancel;
    }
    // Every start choice is cancelled and every file choice gets an empty name.
    StartChoice start(const QString &, const QString &) override { return StartCancel; }
    QString openFileName(const QString &, const QString &, const QString &) override { return QString(); }
    QString saveFileName(const QString &, const QString &, const QString &, const QString & = QString()) override
    {
        return QString();
    }
    void dismiss() override { }

private:
    QStringList *m_messages;
};

SheetCommand::Result failure(const QString &message, int exitCode = 1)
{
    return {exitCode, message, {}, {}};
}

// The preset and whatever SQLite keeps beside it: a hot journal must come along,
// or the copy would show a half-written state.
bool copyPreset(const QString &in, const QString &copy)
{
    // QFile::copy does not overwrite; the copy goes into a fresh temporary directory.
    if (!QFile::copy(in, copy))
        return false;
    // SQLite's rollback journal and write-ahead log, copied beside the copy under the same
    // suffixes.
    for (const char *extra : {"-journal", "-wal"}) {
        const QString from = in + QLatin1String(extra);
        if (QFileInfo::exists(from) && !QFile::copy(from, copy + QLatin1String(extra)))
            return false;
    }
    // A read-only original must not make the copy read-only: the open adds its table.
    for (const QString &file : QDir(QFileInfo(copy).path()).entryList(QDir::Files))
        QFile::setPermissions(
            QFileInfo(copy).path() + QLatin1Char('/') + file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

namespace SheetCommand {

Result exportSheet(MainWindow &window, const QString &in, const QString &out)
{
    const QFileInfo input(in);
    if (!input.exists())
        return failure(QStringLiteral("%1 does not exist.").arg(in));
    if (!input.isFile())
        return failure(QStringLiteral("%1 is not a file.").arg(in));
    // Lowercased, so OUT.PDF is accepted; any other ending is a usage error with exit code 2.
    const QString suffix = QFileInfo(out).suffix().toLower();
    const bool png = suffix == QLatin1String("png");
    if (!png && suffix != QLatin1String("pdf"))
        return failure(QStringLiteral("%1: the sheet's name must end in .pdf, or in .png for PNG pages.").arg(out), 2);

    if (QtUtil::isSameFile(out, in))
        return failure(QStringLiteral("%1 is the preset itself; the sheet needs another name.").arg(out), 2);

    // The directory and everything copied into it are removed when work goes out of scope.
    QTemporaryDir work;
    // completeBaseName drops only the last suffix: mine.db becomes mine.preset.
    const QString copy = work.filePath(input.completeBaseName() + QStringLiteral(".preset"));
    if (!work.isValid() || !copyPreset(in, copy))
        return failure(QStringLiteral("Cannot make a working copy of %1.").arg(in));

    QStringList messages;
    // Installed before the open, so whatever the window reports while opening lands in messages.
    window.setPrompts(std::make_unique<CollectingPrompts>(&messages));
    if (window.openUnattended(copy) != OpenResults::Opened) {
        if (messages.isEmpty())
            messages.append(QStringLiteral("%1 is not a key-mapping preset of a camera and firmware this version "
                                           "knows, or it is damaged.")
                                .arg(in));
        // When the open fails, its messages become the error, one per line.
        return failure(messages.join(QLatin1Char('\n')));
    }
    // After a good open, the same messages are only warnings.
    const QStringList warnings = messages;

    MappingSheet sheet = window.mappingSheet();
    MappingSheet::Header header = sheet.header();
    // The window opened the copy, so the header takes the name of the file the user gave.
    header.fileName = input.fileName();
    sheet = MappingSheet(header, sheet.pages());
    if (sheet.isEmpty())
        return failure(QStringLiteral("No key of %1 is mapped, so no mapping sheet was written.").arg(in));

    // Every PNG page name is checked against the preset before anything is written.
    const QStringList targets = png ? sheet.pngFileNames(out, MappingSheet::defaultPageSize()) : QStringList {out};
    for (const QString &target : targets)
        if (QtUtil::isSameFile(target, in))
            return failure(QStringLiteral("%1 is the preset itself; the sheet needs another name.").arg(target), 2);

    QString error;
    QStringList written;
    if (png)
        written = sheet.writePngs(out, MappingSheet::defaultPageSize(), MappingSheet::pngDotsPerInch, &error);
    else if (sheet.writePdf(out, MappingSheet::defaultPageSize(), &error))
        written = QStringList {out};
    if (written.isEmpty())
        return failure(error);
    // One page at the default size gives, for example, out.pdf: 1 page.
    const int pages = sheet.pageCount(MappingSheet::defaultPageSize().size(QPageSize::Millimeter));
    return {0,
        QStringLiteral("%1: %2 %3")
            .arg(written.join(QStringLiteral(", ")))
            .arg(pages)
            .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages")),
        written, warnings};
}

int run(int &argc, char **argv, const QString &inArgument, const QString &outArgument)
{
    // Relative names are the caller's, before the program moves to its own directory.
    const QDir start = QDir::current();
    // cleanPath removes . and .., so a/../b.preset becomes b.preset under the start directory.
    const QString in = QDir::cleanPath(start.absoluteFilePath(inArgument));
    const QString out = QDir::cleanPath(start.absoluteFilePath(outArgument));
    // Painting needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Created after the variable is set, because Qt chooses its platform when the application is
    // constructed.
    Application app(argc, argv, QStringLiteral("VEK Tarvik"), [] { return new MainWindow; });
    const Result result = exportSheet(*static_cast<MainWindow *>(app.mainWindow()), in, out);
    app.cleanup();
    for (const QString &warning : result.warnings)
        std::fprintf(stderr, "tarvik: warning: %s\n", warning.toLocal8Bit().constData());
    // Success goes to standard output with no prefix; failure goes to standard error after the
    // tarvik: prefix.
    std::fprintf(result.exitCode == 0 ? stdout : stderr, "%s%s\n",
        result.exitCode == 0 ? "" : "tarvik: ", result.message.toLocal8Bit().constData());
    return result.exitCode;
}

} // namespace SheetCommand
