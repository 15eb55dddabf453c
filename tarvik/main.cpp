#include "app/Application.h"
#include "app/MainWindow.h"
#include "app/SheetCommand.h"

int main(int argc, char *argv[])
{
    if (SheetCommand::requested(argc, argv))
        return SheetCommand::run(argc, argv);
    Application app(argc, argv, QStringLiteral("VEK Tarvik"), [] { return new MainWindow; });
    return Application::run(app, {QStringLiteral(":/stylesheets/base-mac"), QStringLiteral(":/stylesheets/mac")});
}
