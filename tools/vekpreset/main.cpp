#include "Commands.h"
#include "Diff.h"
#include "Mappings.h"

#include "app/CommandLine.h"

#include <QString>
#include <QStringList>

int main(int argc, char **argv)
{
    CommandLine commandLine(QStringLiteral("vekpreset"),
        {QStringLiteral("build SQLFILE OUT.preset [--force]"), QStringLiteral("dump FILE.preset"),
            QStringLiteral("encrypt IN OUT [--force]"), QStringLiteral("decrypt IN OUT [--force]"),
            QStringLiteral("check FILE.preset"), QStringLiteral("diff A.preset B.preset"),
            QStringLiteral("mappings PRESET [--csv] [--family NAME]")},
        QStringLiteral("build    creates a preset by running the SQL text; versions above 8 are\n"
                       "         encrypted with the preset key, older ones are written plain; the\n"
                       "         text may not ATTACH, DETACH, VACUUM INTO or load extensions\n"
                       "dump     prints the schema and every row as SQL text that build accepts\n"
                       "encrypt  writes an encrypted copy of a plain file\n"
                       "decrypt  writes a plain copy of an encrypted preset\n"
                       "check    prints the version, the encryption and SQLite's integrity check\n"
                       "diff     prints the rows added (+), removed (-) or changed (~) from A to B,\n"
                       "         naming key events and actions where the factory data knows them;\n"
                       "         exit code 0 when equal, 1 when they differ, 2 on error\n"
                       "mappings prints every key mapping of a preset: module, key event, action\n"
                       "         and file or dialog, named from the factory data of its camera\n"
                       "         family and version"));
    commandLine.setEpilogue(QStringLiteral("Inputs and outputs must be regular files. Outputs are never overwritten\n"
                                           "without --force. Exit codes: 0 success, 1 failure, 2 wrong usage."));
    const QCommandLineOption force(
        QStringLiteral("force"), QStringLiteral("Replaces an existing output (build, encrypt, decrypt)."));
    commandLine.parser().addOption(force);
    const QCommandLineOption csv(QStringLiteral("csv"),
        QStringLiteral("Prints the mappings as comma-separated values in UTF-8, for spreadsheets (mappings)."));
    commandLine.parser().addOption(csv);
    const QCommandLineOption family(QStringLiteral("family"),
        QStringLiteral("Names the mappings after this camera family's factory data, tano_brisola or duroma, "
                       "instead of the family the preset records (mappings)."),
        QStringLiteral("NAME"));
    commandLine.parser().addOption(family);
    commandLine.parser().addPositionalArgument(QStringLiteral("COMMAND"),
        QStringLiteral("build, dump, encrypt, decrypt, check, diff, mappings or help."), QStringLiteral("COMMAND"));
    commandLine.parser().addPositionalArgument(QStringLiteral("FILE"),
        QStringLiteral("The files the command reads and writes. A name that begins with a dash goes after \"--\"."),
        QStringLiteral("FILE..."));

    const CommandLine::Outcome outcome = commandLine.parse(CommandLine::arguments(argc, argv));
    if (outcome.finished())
        return commandLine.finish(outcome);
    QStringList arguments = commandLine.parser().positionalArguments();
    if (arguments.isEmpty())
        return commandLine.finish(commandLine.usageError(QStringLiteral("no command given")));
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("help"))
        return commandLine.finish({0, commandLine.helpText(), QString()});

    const bool forced = commandLine.parser().isSet(force);
    const bool listing = commandLine.parser().isSet(csv) || commandLine.parser().isSet(family);
    if (command == QLatin1String("mappings") && arguments.size() == 1 && !forced)
        return Mappings::run(arguments[0], commandLine.parser().isSet(csv),
            commandLine.parser().isSet(family) ? commandLine.parser().value(family) : QString());
    if (listing && command != QLatin1String("mappings"))
        return commandLine.finish(commandLine.usageError(QStringLiteral("--csv and --family go with mappings only")));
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
        return Commands::check(arguments[0]);
    if (command == QLatin1String("diff") && expect(2) && !forced)
        return Diff::run(arguments[0], arguments[1]);

    const QStringList known = {QStringLiteral("build"), QStringLiteral("dump"), QStringLiteral("encrypt"),
        QStringLiteral("decrypt"), QStringLiteral("check"), QStringLiteral("diff"), QStringLiteral("mappings")};
    if (!known.contains(command))
        return commandLine.finish(commandLine.usageError(QStringLiteral("unknown command %1").arg(command)));
    return commandLine.finish(commandLine.usageError(QStringLiteral("wrong arguments for %1").arg(command)));
}
