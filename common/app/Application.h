#pragma once

#include <QApplication>

#include <functional>

class AppWindow;

// Owns the main window and turns the preset named on the command line or a
// desktop open-document event into a call on it.
class Application : public QApplication {
    Q_OBJECT

public:
    using WindowFactory = std::function<AppWindow *()>;

    // argc must stay valid for the object's whole life (the toolkit keeps a reference).
    Application(int &argc, char **argv, const QString &applicationName, const WindowFactory &createWindow);

    // The command line's positional arguments, read before the application object
    // existed; the first names the preset to open, the others are ignored.
    void setFileArguments(const QStringList &arguments) { m_fileArguments = arguments; }
    void initialize();
    bool event(QEvent *e) override;

    AppWindow *mainWindow() const { return m_mainWindow; }

    // Entry function shared by both programs: banner, style sheets, initialize, event loop.
    static int run(Application &app, const QStringList &styleSheets);

signals:
    void fileOpened(const QString &fileName);
    void noArguments();

public slots:
    void cleanup();

private:
    // Before the window exists, so its texts are created translated.
    void installTranslations();

    AppWindow *m_mainWindow = nullptr;
    QStringList m_fileArguments;
    // Where the program was started, before it moved to the executable's directory.
    QString m_startDirectory;
};
