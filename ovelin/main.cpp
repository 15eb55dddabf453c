#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/PreviewExport.h"

int main(int argc, char *argv[])
{
    // The command-line export runs without the editor's window.
    if (PreviewExport::isRequested(argc, argv)) {
        PreviewExport::preparePlatform();
        QApplication app(argc, argv);
        return PreviewExport::run(QCoreApplication::arguments());
    }
    Application app(argc, argv, QStringLiteral("VEK Ovelin"), [] { return new MainWindow; });
#ifdef Q_OS_WIN
    // The Windows package ships the toolkit's plug-ins beside the executable.
    QCoreApplication::setLibraryPaths({QStringLiteral("%1/../PlugIns").arg(QCoreApplication::applicationDirPath())});
#endif
    return Application::run(app, {QStringLiteral(":/stylesheets/base-win"), QStringLiteral(":/stylesheets/win")});
}
