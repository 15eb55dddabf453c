/*
 * Parses the vekpreset command line and dispatches to the command handlers, turning misuse into
 * usage errors through CommandLine::finish. Options are declared once for every command, so after
 * parsing each one is checked against the commands it goes with: --csv with mappings, --family
 * with mappings, check and convert, and --firmware with convert only, where it is also required.
 * The family name is resolved to a camera type here for check and convert, while mappings resolves
 * it itself. Each handler returns its own exit code, and main passes it straight through.
 */
#include "tools/vekpreset/Commands.h"
#include "tools/vekpreset/Diff.h"
#include "tools/vekpreset/Mappings.h"

#include "common/app/CommandLine.h"
#include "tarvik/app/CameraCatalogue.h"

#include <QString>
#include <QStringList>

int main(int argc, char **argv)
{
    CommandLine commandLine(QStringLiteral("vekpreset"),
        {QStringLiteral("build SQLFILE OUT.preset [--force]"), QStringLiteral("dump FILE.preset"),
            QStringLiteral("encrypt IN OUT [--force]"), QStringLiteral("decrypt IN OUT [--force]"),
            QStringLiteral("check FILE.preset [--family NAME]"), QStringLiteral("diff A.preset B.preset"),
            QStringLiteral("mappings PRESET [--csv] [--family NAME]"),
            QStringLiteral("convert IN OUT --firmware X.Y.x [--family NAME] [--force]")},
        QStringLiteral("build    creates a preset by running the SQL text; versions above 8 are\n"
                       "         encrypted with the preset key, older ones are written plain; the\n"
                       "         text may not ATTACH, DETACH, VACUUM INTO or load extensions\n"
                       "dump     prints the schema and every row as SQL text that build accepts\n"
                       "encrypt  writes an encrypted copy of a plain file\n"
                       "decrypt  writes a plain copy of an encrypted preset\n"
                       "check    prints the version, the encryption and SQLite's integrity check,\n"
                       "         then one line per row the camera of the preset's family and\n"
                       "         firmware would not take (problem) or that no editor knows (info);\n"
                       "         exit code 1 when there is a problem\n"
                       "diff     prints the rows added (+), removed (-) or changed (~) from A to B,\n"
                       "         naming key events and actions where the factory data knows them;\n"
                       "         exit code 0 when equal, 1 when they differ, 2 on error\n"
                       "mappings prints every key mapping of a preset: module, key event, action\n"
                       "         and file or dialog, named from the factory data of its camera\n"
                       "         family and version\n"
                       "convert  writes a new preset for another firmware from its Default template,\n"
                       "         carrying the key mappings it knows (or the guide rows) and listing\n"
                       "         what could not be carried and why; the input is only read"));
    commandLine.setEpilogue(QStringLiteral("Inputs and outputs must be regular files. Outputs are never overwritten\n"
                                           "without --force. Exit codes: 0 success, 1 failure, 2 wrong usage."));
    const QCommandLineOption force(
        QStringLiteral("force"), QStringLiteral("Replaces an existing output (build, encrypt, decrypt)."));
    commandLine.parser().addOption(force);
    const QCommandLineOption csv(QStringLiteral("csv"),
        QStringLiteral("Prints the mappings as comma-separated values in UTF-8, for spreadsheets (mappings)."));
    commandLine.parser().addOption(csv);
    // Because the option takes a value, --family NAME consumes the following argument instead of
    // leaving it as a positional file.
    const QCommandLineOption family(QStringLiteral("family"),
        QStringLiteral("Names the mappings after this camera family's factory data, tano_brisola or duroma, "
                       "instead of the family the preset records (mappings, check, convert)."),
        QStringLiteral("NAME"));
    commandLine.parser().addOption(family);
    const QCommandLineOption firmware(QStringLiteral("firmware"),
        QStringLiteral("The firmware version to write the preset for, such as 6.4.x (convert)."),
        QStringLiteral("X.Y.x"));
    commandLine.parser().addOption(firmware);
    commandLine.parser().addPositionalArgument(QStringLiteral("COMMAND"),
        QStringLiteral("build, dump, encrypt, decrypt, check, diff, mappings, convert or help."),
        QStringLiteral("COMMAND"));
    // Arguments after "--" are never read as options, which is how a file name starting with a
    // dash gets through.
    commandLine.parser().addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("The files the command reads and writes. A name that begins with a dash goes after \"--\"."),
        QStringLiteral("FILE..."));

    const CommandLine::Outcome outcome = commandLine.parse(CommandLine::arguments(argc, argv));
    // When the outcome says parsing is already finished, main returns whatever finish makes of it,
    // without looking at the arguments.
    if (outcome.finished())
        return commandLine.finish(outcome);
    QStringList arguments = commandLine.parser().positionalArguments();
    if (arguments.isEmpty())
        return commandLine.finish(commandLine.usageError(QStringLiteral("no command given")));
    const QString command = arguments.takeFirst();
    // help needs no files and goes through the same finish path, with 0 and the help text.
    if (command == QLatin1String("help"))
        return commandLine.finish({0, commandLine.helpText(), QString()});

    const bool forced = commandLine.parser().isSet(force);
    // mappings with exactly one file and no --force goes straight to Mappings::run, ahead of the
    // option checks below, and resolves its family itself, so its exit codes come from run. Any
    // other mappings call falls through and ends as a wrong-arguments error.
    if (command == QLatin1String("mappings") && arguments.size() == 1 && !forced)
        return Mappings::run(arguments[0], commandLine.parser().isSet(csv),
            commandLine.parser().isSet(family) ? commandLine.parser().value(family) : QString());
    const bool withFamily = commandLine.parser().isSet(family);
    // A well-formed mappings call never gets this far, so --csv is only checked here against the
    // other commands.
    if (commandLine.parser().isSet(csv) && command != QLatin1String("mappings"))
        return commandLine.finish(commandLine.usageError(QStringLiteral("--csv goes with mappings only")));
    if (withFamily && command != QLatin1String("check") && command != QLatin1String("convert")
        && command != QLatin1String("mappings"))
        return commandLine.finish(
            commandLine.usageError(QStringLiteral("--family goes with mappings, check and convert only")));
    // One comparison covers both misuses: --firmware given to another command, or convert given
    // without it.
    if (commandLine.parser().isSet(firmware) != (command == QLatin1String("convert")))
        return commandLine.finish(commandLine.usageError(command == QLatin1String("convert")
                ? QStringLiteral("convert needs --firmware")
                : QStringLiteral("--firmware goes with convert only")));
    tarvik_camera_t familyType = TARVIK_CAMERA_INVALID;
    if (withFamily) {
        CameraCatalogue cameras;
        cameras.addSupportedCameras();
        QStringList known;
        const QString name = commandLine.parser().value(family);
        // The match ignores case and compares against a camera's directory or display name; when
        // several cameras match, the last one in catalogue order wins. All directory names are
        // collected for the error message.
        for (const auto &[type, camera] : cameras.cameras()) {
            known.append(camera->directoryName());
            if (name.compare(camera->directoryName(), Qt::CaseInsensitive) == 0
                || name.compare(camera->displayName(), Qt::CaseInsensitive) == 0)
                familyType = type;
        }
        // An unknown family is reported as a usage error before any file is touched.
        if (familyType == TARVIK_CAMERA_INVALID)
            return commandLine.finish(commandLine.usageError(
                QStringLiteral("unknown camera family %1 (known: %2)").arg(name, known.join(QStringLiteral(", ")))));
    }
    // Each handler is called only with its exact file count. dump, check and diff only read, so
    // --force with them falls through to the wrong-arguments error.
    const auto expect = [&](int count) { return arguments.size() == count; };
    if (command == QLatin1String("build") && expect(2))
        return Commands::build(arguments[0], arguments[1], forced);
    if (command == QLatin1String("encrypt") && expect(2))
        return Commands::encrypt(arguments[0], arguments[1], forced);
    if (command == QLatin1String("decrypt") && expect(2))
        return Commands::decrypt(arguments[0], arguments[1], forced);
    if (command == QLatin1String("dump") && expect(1) && !forced)
        return Commands::dump(arguments[0]);
    if (command == QLatin1String("check") && expect(1) && !forced)
        return Commands::check(arguments[0], familyType);
    if (command == QLatin1String("convert") && expect(2))
        return Commands::convert(arguments[0], arguments[1], commandLine.parser().value(firmware), familyType, forced);
    if (command == QLatin1String("diff") && expect(2) && !forced)
        return Diff::run(arguments[0], arguments[1]);

    const QStringList known
        = {QStringLiteral("build"), QStringLiteral("dump"), QStringLiteral("encrypt"), QStringLiteral("decrypt"),
            QStringLiteral("check"), QStringLiteral("diff"), QStringLiteral("mappings"), QStringLiteral("convert")};
    // A command that reaches this point is either not known at all or was given the wrong number
    // of files or a --force it doesn't take; the two cases get different messages.
    if (!known.contains(command))
        return commandLine.finish(commandLine.usageError(QStringLiteral("unknown command %1").arg(command)));
    return commandLine.finish(commandLine.usageError(QStringLiteral("wrong arguments for %1").arg(command)));
}
