/*
 * Builds the shared command-line handling on QCommandLineParser. The constructor registers help
 * and version, addEditorArguments declares the toolkit's options as hidden so that parsing accepts
 * them, and parse turns the result into an Outcome. Callers check Outcome::finished and hand
 * finished outcomes to finish, which prints them and returns the exit code. helpText and
 * usageError both reuse usageText, so every message shows the same usage block.
 */
#include "common/app/CommandLine.h"

#include "common/app/BuildInfo.h"

#include <QFile>

#include <cstdio>

CommandLine::CommandLine(const QString &program, const QStringList &synopsis, const QString &description)
    : m_program(program)
    , m_synopsis(synopsis)
    , m_description(description)
    , m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help and exits."))
    , m_version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Shows the version and exits."))
{
    // -style and -platform are single-dash words, not bundles of one-letter options.
    m_parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    m_parser.addOption(m_help);
    m_parser.addOption(m_version);
}

void CommandLine::addEditorArguments()
{
    // The options QGuiApplication and QApplication document, as they spell them.
    const char *withValue[]
        = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowtitle",
            "title", "qwindowicon", "icon", "display", "name", "session", "style", "stylesheet", "qmljsdebugger"};
    const char *flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char *name : withValue) {
        // A value name makes the parser take the next word as the option's value rather than as
        // PRESET; "-style fusion a.preset" leaves only a.preset positional.
        QCommandLineOption option(QLatin1String(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        m_parser.addOption(option);
    }
    for (const char *name : flags) {
        QCommandLineOption option {QLatin1String(name)};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        m_parser.addOption(option);
    }
    m_parser.addPositionalArgument(QStringLiteral("PRESET"),
        QStringLiteral("The preset to open; further names are ignored. A name that begins with a dash goes after "
                       "\"--\"."),
        QStringLiteral("[PRESET]"));
}

CommandLine::Outcome CommandLine::parse(const QStringList &arguments)
{
    // Unknown options and missing values fail here, which gives exit code 2 with the message on
    // standard error.
    if (!m_parser.parse(arguments))
        return usageError(m_parser.errorText());
    // Help is checked before version, so a command line with both prints only the help.
    if (m_parser.isSet(m_help))
        return {0, helpText(), QString()};
    if (m_parser.isSet(m_version))
        return {0, versionText() + QLatin1Char('\n'), QString()};
    // The default Outcome has exitCode -1, meaning the program goes on.
    return {};
}

CommandLine::Outcome CommandLine::usageError(const QString &message) const
{
    return {2, QString(),
        QStringLiteral("%1: %2\n%3Run \"%1 --help\" for the options.\n").arg(m_program, message, usageText())};
}

QString CommandLine::usageText() const
{
    QString text;
    // Continuation lines align with the form's start: for program "ed", "usage: " has 7
    // characters, plus 2 and 1 for the space, which gives 10 spaces.
    const QString indent(QStringLiteral("usage: ").size() + m_program.size() + 1, QLatin1Char(' '));
    for (int i = 0; i < m_synopsis.size(); ++i) {
        QString form = m_synopsis[i];
        form.replace(QLatin1String("\n"), QLatin1Char('\n') + indent);
        // The first form is labelled "usage:" and later forms get six spaces, so the program names
        // line up.
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(i == 0 ? QStringLiteral("usage:") : QStringLiteral("      "), m_program, form);
    }
    return text;
}

QString CommandLine::helpText() const
{
    // The parser's own text starts with a usage line naming the executable's path;
    // ours names the program and every form of the command.
    const QString own = m_parser.helpText();
    // The text after the first blank line holds the parser's options and arguments sections.
    const QString options = own.mid(own.indexOf(QLatin1String("\n\n")) + 2);
    QString text = usageText() + QLatin1Char('\n') + m_description + QStringLiteral("\n\n") + options;
    if (!m_epilogue.isEmpty())
        text += QLatin1Char('\n') + m_epilogue + QLatin1Char('\n');
    return text;
}

QString CommandLine::versionText() const
{
    if (BuildInfo::isReleaseBuild())
        return QStringLiteral("%1 %2").arg(
            QLatin1String(BuildInfo::applicationName), QLatin1String(BuildInfo::versionText));
    return QStringLiteral("%1 (engineering build)").arg(QLatin1String(BuildInfo::applicationName));
}

QStringList CommandLine::arguments(int argc, char **argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QFile::decodeName(argv[i]);
    return list;
}

int CommandLine::finish(const Outcome &outcome) const
{
    // Standard error is written first, even when the outcome also has output.
    if (!outcome.err.isEmpty())
        std::fputs(outcome.err.toLocal8Bit().constData(), stderr);
    if (outcome.out.isEmpty())
        return outcome.exitCode;
    // A failed write or flush, such as one to a closed pipe, turns the exit code into 1, even for
    // --help.
    if (std::fputs(outcome.out.toLocal8Bit().constData(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "%s: cannot write to standard output\n", m_program.toLocal8Bit().constData());
        return 1;
    }
    return outcome.exitCode;
}
