/*
 * Starts the program from its command line. With --export-sheet and exactly two file names it
 * writes the mapping sheet without a window. Otherwise it builds the application, gives it the
 * remaining arguments as presets to open and runs it with the Mac style sheets. A parse that ends
 * the run, such as a help request or a usage error, exits before any application object is made.
 */
#include "common/app/Application.h"
#include "common/app/CommandLine.h"
#include "tarvik/app/MainWindow.h"
#include "tarvik/app/SheetCommand.h"

int main(int argc, char *argv[])
{
    // Read before the application object exists: --help and --version need no display.
    CommandLine commandLine(QStringLiteral("tarvik"),
        {QStringLiteral("[options] [PRESET]"), QStringLiteral("--export-sheet IN.preset OUT.pdf"),
            QStringLiteral("--export-sheet IN.preset OUT.png")},
        QStringLiteral("VEK Tarvik edits the key mappings of VEK camera presets. Started without\n"
                       "a PRESET, it offers to make a new one or to open one."));
    commandLine.addEditorArguments();
    const QCommandLineOption exportSheet(QStringLiteral("export-sheet"),
        QStringLiteral("Writes the mapping sheet of IN.preset to OUT.pdf, or one PNG picture per page when OUT ends "
                       "in .png, without showing a window, and exits: 0 when written, 1 when it fails, 2 on wrong "
                       "usage. The preset itself is never changed."));
    commandLine.parser().addOption(exportSheet);

    // The outcome may already be finished here; that is why the export branch below first checks
    // that it is not.
    CommandLine::Outcome outcome = commandLine.parse(CommandLine::arguments(argc, argv));
    const QStringList files = commandLine.parser().positionalArguments();
    if (!outcome.finished() && commandLine.parser().isSet(exportSheet)) {
        // Exactly IN and OUT. One or three positional names fall through to the usage error, so
        // the program exits without writing anything.
        if (files.size() == 2)
            return SheetCommand::run(argc, argv, files[0], files[1]);
        outcome = commandLine.usageError(QStringLiteral("--export-sheet needs the preset and the sheet's name."));
    }
    if (outcome.finished())
        return commandLine.finish(outcome);

    // The window factory runs only once the application exists. Until then no widget can be made.
    Application app(argc, argv, QStringLiteral("VEK Tarvik"), [] { return new MainWindow; });
    app.setFileArguments(files);
    return Application::run(app, {QStringLiteral(":/stylesheets/base-mac"), QStringLiteral(":/stylesheets/mac")});
}
