#pragma once

#include <QString>
#include <QStringList>

class QImage;

// Preview pictures and framing charts as files, from the window and from the command line:
//   ovelin --export-preview IN.preset OUT.png [--sensor NAME] [--format NAME]
//          [--size WxH] [--black | --transparent]
//   ovelin --export-chart IN.preset OUT.pdf|OUT.png [--sensor NAME] [--format NAME]
// The command runs before any window exists and leaves the preset untouched.
namespace PreviewExport {

// Writes a PNG file whole or not at all.
bool savePng(const QImage &image, const QString &path, QString *error);

// Whether the arguments ask for the command rather than the editor.
bool isRequested(int argc, char **argv);
// Lets the command run where no display is (before the application object exists).
void preparePlatform();
// Runs the command on the application's arguments; paths are taken relative to
// the directory the program was started in. Returns the exit code; errors go to
// standard error.
int run(const QStringList &arguments);

} // namespace PreviewExport
