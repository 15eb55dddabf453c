#include "common/app/Application.h"

#include "common/app/AppWindow.h"
#include "common/app/Logger.h"
#include "common/app/QtUtil.h"

#include <QDir>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

Application::Application(int &argc, char **argv, const QString &applicationName, const WindowFactory &createWindow)
    : QApplication(argc, argv)
    , m_startDirectory(QDir::currentPath())
{
    QDir::setCurrent(applicationDirPath());
    setApplicationName(applicationName);
    installTranslations();
    m_mainWindow = createWindow();
    connect(this, &Application::fileOpened, m_mainWindow, &AppWindow::openFileExternally);
    connect(this, &Application::noArguments, m_mainWindow, &AppWindow::initialStart);
    connect(this, &QCoreApplication::aboutToQuit, this, &Application::cleanup);
}

void Application::installTranslations()
{
    // <program>_<language>.qm in "translations" beside the program, or in its
    // Resources folder when the program sits in bin/.
    const QLocale locale;
    const QString program = QFileInfo(applicationFilePath()).completeBaseName();
    const QString here = applicationDirPath();
    auto *own = new QTranslator(this);
    for (const QString &folder :
        {here + QStringLiteral("/translations"), here + QStringLiteral("/../Resources/translations")}) {
        if (own->load(locale, program, QStringLiteral("_"), folder)) {
            installTranslator(own);
            // The toolkit's own texts (standard buttons, file dialogs) follow only when
            // the program speaks the language too, so a window never mixes two.
            auto *toolkit = new QTranslator(this);
            if (toolkit->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                installTranslator(toolkit);
            else
                delete toolkit;
            return;
        }
    }
    delete own;
}

void Application::initialize()
{
    m_mainWindow->show();
    if (!m_fileArguments.isEmpty())
        // A relative path names a file of the directory the program started in.
        m_mainWindow->openFileExternally(
            QDir::cleanPath(QDir(m_startDirectory).absoluteFilePath(m_fileArguments.constFirst())));
    else
        emit noArguments();
}

bool Application::event(QEvent *e)
{
    if (e->type() == QEvent::FileOpen)
        emit fileOpened(static_cast<QFileOpenEvent *>(e)->file());
    return QApplication::event(e);
}

void Application::cleanup()
{
    delete m_mainWindow;
    m_mainWindow = nullptr;
}

int Application::run(Application &app, const QStringList &styleSheets)
{
    Logger::startupMessage();
    app.setStyleSheet(QtUtil::generateStyleSheet(styleSheets));
    app.initialize();
    return app.exec();
}
