#pragma once

#include <QSize>
#include <QString>

class QCommandLineParser;
class QImage;

// Preview pictures and framing charts as files, from the window and from the command line:
//   ovelin --export-preview IN.preset OUT.png [--sensor NAME] [--format NAME]
//          [--size WxH] [--black | --transparent]
//   ovelin --export-chart IN.preset OUT.pdf|OUT.png [--sensor NAME] [--format NAME]
// and framing lists applied to a copy of a preset:
//   ovelin --apply-fdl IN.fdl IN.preset OUT.preset [--decision ID] [--sensor NAME --format NAME]
// The commands run before any window exists and leave the input preset untouched.
namespace PreviewExport {

// Writes a PNG file whole or not at all.
bool savePng(const QImage &image, const QString &path, QString *error);

struct Request {
    bool chart = false;
    bool applyFdl = false;
    QString fdl; // with applyFdl
    QString decision; // with applyFdl; empty for the list's own choice
    QString input;
    QString output;
    QString sensor;
    QString format;
    QSize size;
    bool black = false;
    bool transparent = false;
};

// The command's options on the program's parser, before it parses.
void addOptions(QCommandLineParser &parser);
// Whether the parsed command line asks for the command rather than the editor.
bool isRequested(const QCommandLineParser &parser);
// Fills *request from the parsed command line; on a fault of usage returns the message.
QString readRequest(const QCommandLineParser &parser, Request *request);
// Lets the command run where no display is (before the application object exists).
void preparePlatform();
// Runs the command; paths are taken relative to the directory the program was
// started in. Returns the exit code; errors go to standard error.
int run(const Request &request);

} // namespace PreviewExport
