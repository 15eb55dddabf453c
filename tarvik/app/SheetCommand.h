#pragma once

#include <QString>
#include <QStringList>

class MainWindow;

// "tarvik --export-sheet IN.preset OUT.pdf": the mapping sheet of a preset without
// showing a window. The preset itself is never written: the window opens a copy.
namespace SheetCommand {

struct Result {
    int exitCode = 0; // 0 written, 1 failed, 2 wrong usage
    QString message; // for standard error (failure) or standard output (success)
    QStringList files; // written
    QStringList warnings; // what the window told along the way
};

// The whole command: a window that is never shown, the export. IN and OUT as
// given, relative to the directory the program was started in.
int run(int &argc, char **argv, const QString &in, const QString &out);
// The export with a window of the caller's; IN and OUT absolute. OUT ending in
// .png gives PNG pages, anything else must end in .pdf.
Result exportSheet(MainWindow &window, const QString &in, const QString &out);

} // namespace SheetCommand
