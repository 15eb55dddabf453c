// The floor of the start-up benchmark: a Qt 6 program that shows one empty
// main window, started the same way as the editors.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(640, 480);
    window.show();
    return app.exec();
}
