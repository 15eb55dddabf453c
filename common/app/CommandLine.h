#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// One program's command line, read with QCommandLineParser before any window or
// display exists, with the answers every program gives: --help and --version on
// standard output and exit code 0, a fault of usage on standard error with the
// synopsis and exit code 2.
class CommandLine {
public:
    // What the program does after parsing: go on (exitCode < 0) or print and end.
    struct Outcome {
        int exitCode = -1;
        QString out; // for standard output
        QString err; // for standard error
        bool finished() const { return exitCode >= 0; }
    };

    // synopsis: one entry per form of the command, each without the program name;
    // a long one continues on lines of its own.
    CommandLine(const QString &program, const QStringList &synopsis, const QString &description);

    QCommandLineParser &parser() { return m_parser; }
    const QCommandLineParser &parser() const { return m_parser; }
    // Printed after the options and arguments.
    void setEpilogue(const QString &text) { m_epilogue = text; }
    // What both editors take: an optional preset to open and the toolkit's own
    // options (-platform, -style, ...), which the application object takes out
    // of the arguments itself.
    void addEditorArguments();

    // arguments: the program path first, as main() received them.
    Outcome parse(const QStringList &arguments);
    // A fault found after parsing, such as a wrong number of arguments.
    Outcome usageError(const QString &message) const;

    QString helpText() const;
    QString versionText() const;
    QString usageText() const;

    // Decoded as the platform encodes file names, so non-ASCII paths survive.
    static QStringList arguments(int argc, char **argv);
    // Prints the outcome and returns its exit code; 1 when its text is lost.
    int finish(const Outcome &outcome) const;

private:
    QString m_program;
    QStringList m_synopsis;
    QString m_description;
    QString m_epilogue;
    QCommandLineParser m_parser;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
};
