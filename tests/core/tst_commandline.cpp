/*
 * Checks command-line handling three ways: parsing in-process through CommandLine, running the
 * built programs as child processes, and comparing each program's help with its manual page. The
 * in-process test builds one parser per row and compares the exit code, the positional arguments
 * and the start or part of the printed text. The process tests start each program through
 * runWithoutDisplay, so a program that reached its windowing code before answering would fail or
 * time out. The manual test turns both the help text and the troff page into sets of option names
 * and reports the names found on only one side.
 */
#include "common/app/CommandLine.h"

#include "tests/support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// Outcome of one child run; code stays -1, and out and err stay empty, when the child did not
// finish in time or did not exit normally, and no row expects -1.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// A program as a shell starts it where no display is.
Run runWithoutDisplay(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these three variables leaves the child no display and no platform override, so the
    // answers must come before any window system is needed.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run run;
    // Waits up to 60 seconds; a timeout or a crash returns the default Run, whose code of -1 makes
    // the caller's comparison fail.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.code = process.exitCode();
    // Both streams are decoded with the local 8-bit encoding, as a terminal would show them.
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The paths are compile-time macros; every name other than tarvik and ovelin falls through to the
// vekpreset path.
QString programPath(const QString &name)
{
    if (name == QLatin1String("tarvik"))
        return QStringLiteral(TARVIK_PATH);
    if (name == QLatin1String("ovelin"))
        return QStringLiteral(OVELIN_PATH);
    return QStringLiteral(VEKPRESET_PATH);
}

// The long and short option names of the help's option list (not those its
// descriptions mention).
QSet<QString> helpOptions(const QString &help)
{
    QSet<QString> options;
    // Keeps the text after the "Options:" heading up to the first blank line; for "Options:\n  -h,
    // --help  Show.\n\nArguments:" the list is "  -h, --help  Show.".
    const QString list = help.section(QLatin1String("\nOptions:\n"), 1).section(QLatin1String("\n\n"), 0, 0);
    // Only lines that start with exactly two spaces and a dash count, so wrapped description
    // lines, which start with more spaces, are skipped; "  -h, --help  Show." captures "-h,
    // --help", and the split yields "-h" and "--help".
    static const QRegularExpression line(
        QStringLiteral("^  (-[^\\s,]+(?:, -[^\\s,]+)*)"), QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : line.globalMatch(list))
        for (const QString &name : match.captured(1).split(QLatin1String(", ")))
            options.insert(name);
    return options;
}

// The option names tagged in the OPTIONS section of a troff page.
QSet<QString> manualOptions(const QString &page)
{
    QSet<QString> options;
    // The OPTIONS section runs from its heading to the next ".SH " heading, or to the end of the
    // page when there is none.
    const QString section = page.section(QLatin1String("\n.SH OPTIONS\n"), 1).section(QLatin1String("\n.SH "), 0, 0);
    // In troff a ".TP" line is followed by the tag line, which holds the option names being
    // described.
    static const QRegularExpression tag(QStringLiteral("^\\.TP\\n(.*)$"), QRegularExpression::MultilineOption);
    // The lookbehind keeps a match from starting inside a word or halfway through a dash run, so
    // "--help" is taken whole and never also as "-help".
    static const QRegularExpression name(QStringLiteral("(?<![\\w-])--?[a-z][a-z-]*"));
    for (const QRegularExpressionMatch &match : tag.globalMatch(section)) {
        // troff writes a literal dash as "\-", so "\-\-size" becomes "--size" before the names are
        // matched.
        const QString line = match.captured(1).replace(QLatin1String("\\-"), QLatin1String("-"));
        for (const QRegularExpressionMatch &option : name.globalMatch(line))
            options.insert(option.captured());
    }
    return options;
}

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void editorArguments_data();
    void editorArguments();
    void programs_data();
    void programs();
    void manualPagesMatchHelp_data();
    void manualPagesMatchHelp();
};

// Each row gives the arguments after the program name, the expected exit code, the positional
// arguments left over, and texts that must begin standard output or appear in standard error.
void TestCommandLine::editorArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode"); // -1: the program goes on
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("nothing") << QStringList {} << -1 << QStringList {} << QString() << QString();
    QTest::newRow("path with spaces") << QStringList {"/x/Day 1 'A'.preset"} << -1
                                      << QStringList {"/x/Day 1 'A'.preset"} << QString() << QString();
    QTest::newRow("every path, in order") << QStringList {"one.preset", "two.preset"} << -1
                                          << QStringList {"one.preset", "two.preset"} << QString() << QString();
    // Everything after "--" is positional, even what looks like an option, in its original order.
    QTest::newRow("dash path after --") << QStringList {"--", "-A.preset", "--help"} << -1
                                        << QStringList {"-A.preset", "--help"} << QString() << QString();
    // The toolkit's own options, with their values, must pass without an error and must not show
    // up as positional arguments.
    QTest::newRow("toolkit options left to the toolkit")
        << QStringList {"-platform", "offscreen", "-style", "fusion", "--reverse", "a.preset"} << -1
        << QStringList {"a.preset"} << QString() << QString();
    // The expected help text is compared as a prefix, so it covers only the usage lines and the
    // description.
    QTest::newRow("help") << QStringList {"-h"} << 0 << QStringList {}
                          << "usage: prog [options] [PRESET]\n       prog --export IN OUT\n\nWhat prog does."
                          << QString();
    QTest::newRow("version after a path")
        << QStringList {"a.preset", "--version"} << 0 << QStringList {} << "VEK Test (engineering build)\n"
        << QString();
    QTest::newRow("unknown option") << QStringList {"--bogus", "a.preset"} << 2 << QStringList {} << QString()
                                    << "prog: Unknown option 'bogus'.\nusage: prog [options] [PRESET]\n";
    // "-hv" must be rejected as one unknown name instead of being split into -h and -v.
    QTest::newRow("one-letter options are not bundled")
        << QStringList {"-hv"} << 2 << QStringList {} << QString() << "Unknown option 'hv'";
    QTest::newRow("missing value") << QStringList {"--size"} << 2 << QStringList {} << QString()
                                   << "Missing value after '--size'";
}

void TestCommandLine::editorArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, files);
    QFETCH(QString, out);
    QFETCH(QString, err);

    // One usage line per element; the second becomes the indented continuation line checked in the
    // help row.
    CommandLine commandLine(QStringLiteral("prog"), {"[options] [PRESET]", "--export IN OUT"}, "What prog does.");
    commandLine.addEditorArguments();
    // --size takes a value, which gives the "missing value" row an option to leave without one.
    commandLine.parser().addOption(QCommandLineOption(QStringLiteral("size"), QStringLiteral("Size."), "WxH"));
    // The first element stands for the program path, as in argv, and is not a positional argument.
    const CommandLine::Outcome outcome = commandLine.parse(QStringList {"/usr/bin/prog"} + arguments);
    QCOMPARE(outcome.exitCode, exitCode);
    // Positional arguments matter only when parsing lets the program go on; after help, version or
    // an error they are not checked.
    if (exitCode < 0)
        QCOMPARE(commandLine.parser().positionalArguments(), files);
    // An empty expected text means that nothing may be printed on that stream.
    QVERIFY2(out.isEmpty() ? outcome.out.isEmpty() : outcome.out.startsWith(out), qPrintable(outcome.out));
    QVERIFY2(err.isEmpty() ? outcome.err.isEmpty() : outcome.err.contains(err), qPrintable(outcome.err));
}

void TestCommandLine::programs_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("out"); // each in standard output, or it is empty
    QTest::addColumn<QStringList>("err"); // each in standard error, or it is empty

    // An empty version text gives "NAME (engineering build)"; any other text gives "NAME TEXT".
    // The second argument is ignored when the format has no %2.
    const auto version = [](const char *name, const char *number) {
        return QString::fromLatin1(*number ? "%1 %2\n" : "%1 (engineering build)\n").arg(name, number);
    };
    QTest::newRow("tarvik --version") << "tarvik" << QStringList {"--version"} << 0
                                      << QStringList {version("VEK Tarvik", TARVIK_VERSION_TEXT)} << QStringList {};
    QTest::newRow("ovelin -v") << "ovelin" << QStringList {"-v"} << 0
                               << QStringList {version("VEK Ovelin", OVELIN_VERSION_TEXT)} << QStringList {};
    // vekpreset is checked against the same version text as tarvik.
    QTest::newRow("vekpreset --version") << "vekpreset" << QStringList {"--version"} << 0
                                         << QStringList {version("vekpreset", TARVIK_VERSION_TEXT)} << QStringList {};
    // Each listed text must occur somewhere in standard output; the last one is the option's entry
    // in the option list.
    QTest::newRow("tarvik --help") << "tarvik" << QStringList {"--help"} << 0
                                   << QStringList {"usage: tarvik [options] [PRESET]\n",
                                          "       tarvik --export-sheet IN.preset OUT.pdf\n",
                                          "       tarvik --export-sheet IN.preset OUT.png\n", "  --export-sheet "}
                                   << QStringList {};
    QTest::newRow("ovelin --help") << "ovelin" << QStringList {"--help"} << 0
                                   << QStringList {"usage: ovelin [options] [PRESET]\n",
                                          "       ovelin --export-preview IN.preset OUT.png [--sensor NAME] "
                                          "[--format NAME]\n              [--size WxH] [--black | --transparent]\n",
                                          "       ovelin --export-chart IN.preset OUT.pdf|OUT.png [--sensor NAME] "
                                          "[--format NAME]\n",
                                          "       ovelin --apply-fdl IN.fdl IN.preset OUT.preset [--decision ID]\n"
                                          "              [--sensor NAME --format NAME]\n",
                                          "  --size <WxH> "}
                                   << QStringList {};
    QTest::newRow("tarvik, unknown option")
        << "tarvik" << QStringList {"--bogus", "a.preset"} << 2 << QStringList {}
        << QStringList {"tarvik: Unknown option 'bogus'.\n", "usage: tarvik [options] [PRESET]\n"};
    QTest::newRow("ovelin, unknown option")
        << "ovelin" << QStringList {"-x"} << 2 << QStringList {}
        << QStringList {"ovelin: Unknown option 'x'.\n", "usage: ovelin [options] [PRESET]\n"};
    QTest::newRow("vekpreset, unknown option") << "vekpreset" << QStringList {"check", "--quick", "a"} << 2
                                               << QStringList {} << QStringList {"Unknown option 'quick'"};
    // These rows check option combinations that parse cleanly but are rejected afterwards, with
    // exit code 2 and an explanation on standard error.
    QTest::newRow("tarvik, export without its output")
        << "tarvik" << QStringList {"--export-sheet", "a.preset"} << 2 << QStringList {}
        << QStringList {"--export-sheet needs the preset and the sheet's name"};
    QTest::newRow("ovelin, export option without the export")
        << "ovelin" << QStringList {"--sensor", "Qel", "a.preset"} << 2 << QStringList {}
        << QStringList {"--sensor goes with --export-preview"};
    QTest::newRow("ovelin, decision without applying a list")
        << "ovelin" << QStringList {"--decision", "A-B", "a.preset"} << 2 << QStringList {}
        << QStringList {"--decision goes with --apply-fdl"};
}

// The programs answer before they look for a display.
void TestCommandLine::programs()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);

    // The program is chosen by its short name and run with the environment prepared for no
    // display.
    const Run run = runWithoutDisplay(programPath(program), arguments);
    QVERIFY2(run.code == exitCode, qPrintable(run.err));
    // An empty expectation list means that the stream must be empty; a non-empty one means it must
    // not be.
    QVERIFY2(out.isEmpty() == run.out.isEmpty(), qPrintable(run.out));
    for (const QString &text : out)
        QVERIFY2(run.out.contains(text), qPrintable(run.out));
    QVERIFY2(err.isEmpty() == run.err.isEmpty(), qPrintable(run.err));
    for (const QString &text : err)
        QVERIFY2(run.err.contains(text), qPrintable(run.err));
}

void TestCommandLine::manualPagesMatchHelp_data()
{
    QTest::addColumn<QString>("program");
    // One row per program; each program must have a manual page template named after it.
    for (const char *program : {"tarvik", "ovelin", "vekpreset"})
        QTest::newRow(program) << program;
}

void TestCommandLine::manualPagesMatchHelp()
{
    QFETCH(QString, program);
    const Run run = runWithoutDisplay(programPath(program), {QStringLiteral("--help")});
    QCOMPARE(run.code, 0);
    const QSet<QString> help = helpOptions(run.out);
    // Requiring --help keeps a help text whose option list could not be found from passing as an
    // empty set that matches an empty page.
    QVERIFY2(help.contains(QStringLiteral("--help")), qPrintable(run.out));

    // The page is read from the source tree's template, not from an installed copy.
    QFile page(TestSupport::sourceDir() + QStringLiteral("/dist/man/%1.1.in").arg(program));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QSet<QString> manual = manualOptions(QString::fromUtf8(page.readAll()));
    // missing starts as every help option; each manual option is removed from it or, when absent,
    // added to extra, so what remains in missing appears only in the help.
    QStringList missing = QStringList(help.cbegin(), help.cend()), extra;
    for (const QString &option : manual)
        if (!missing.removeOne(option))
            extra << option;
    QVERIFY2(missing.isEmpty() && extra.isEmpty(),
        qPrintable(QStringLiteral("not in the manual page: %1; only in it: %2")
                       .arg(missing.join(QLatin1Char(' ')), extra.join(QLatin1Char(' ')))));
}

// A test main without a GUI application object, so no display is needed here either.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
