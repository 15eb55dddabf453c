/*
 * Starts the program by parsing the command line before any application object exists. A finished
 * outcome (help, version or a usage error) ends through finish. A command-line export request runs
 * under a plain QApplication with no editor window. Otherwise the editor's Application starts,
 * opens any preset files named on the command line, and runs with its style sheets.
 */
#include "common/app/Application.h"
#include "common/app/CommandLine.h"
#include "ovelin/app/MainWindow.h"
#include "ovelin/app/PreviewExport.h"

int main(int argc, char *argv[])
{
    // Read before the application object exists: --help and --version need no display.
    CommandLine commandLine(QStringLiteral("ovelin"),
        {QStringLiteral("[options] [PRESET]"),
            QStringLiteral("--export-preview IN.preset OUT.png [--sensor NAME] [--format NAME]\n"
                           "[--size WxH] [--black | --transparent]"),
            QStringLiteral("--export-chart IN.preset OUT.pdf|OUT.png [--sensor NAME] [--format NAME]"),
            QStringLiteral("--apply-fdl IN.fdl IN.preset OUT.preset [--decision ID]\n"
                           "[--sensor NAME --format NAME]")},
        QStringLiteral("VEK Ovelin edits the frame guides of VEK camera presets. Started without\n"
                       "a PRESET, it offers to make a new one or to open one."));
    commandLine.addEditorArguments();
    PreviewExport::addOptions(commandLine.parser());

    // A finished outcome skips the export branch and goes straight to finish below.
    CommandLine::Outcome outcome = commandLine.parse(CommandLine::arguments(argc, argv));
    if (!outcome.finished()) {
        PreviewExport::Request request;
        // The request is read even when no export is asked for, so a bad export option becomes a
        // usage error before the editor starts.
        const QString fault = PreviewExport::readRequest(commandLine.parser(), &request);
        if (!fault.isEmpty()) {
            outcome = commandLine.usageError(fault);
        } else if (PreviewExport::isRequested(commandLine.parser())) {
            // The command-line commands run without the editor's window.
            PreviewExport::preparePlatform();
            // This is a plain QApplication rather than the editor's Application, so no main window
            // is made, and the export's return value becomes the exit code.
            QApplication app(argc, argv);
            return PreviewExport::run(request);
        }
    }
    // Reached with an outcome finished by parsing or by a faulty export option.
    if (outcome.finished())
        return commandLine.finish(outcome);

    Application app(argc, argv, QStringLiteral("VEK Ovelin"), [] { return new MainWindow; });
    // The positional arguments left after the options are the preset files the editor opens.
    app.setFileArguments(commandLine.parser().positionalArguments());
#ifdef Q_OS_WIN
    // The Windows package ships the toolkit's plug-ins beside the executable.
    QCoreApplication::setLibraryPaths({QStringLiteral("%1/../PlugIns").arg(QCoreApplication::applicationDirPath())});
#endif
    // The event loop runs with two style sheets taken from the resources.
    return Application::run(app, {QStringLiteral(":/stylesheets/base-win"), QStringLiteral(":/stylesheets/win")});
}
