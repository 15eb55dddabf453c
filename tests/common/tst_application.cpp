/*
 * Tests the application object's start-up, its event handling, its shutdown, and the style sheets
 * and translations it installs. Each case builds its own Application from an Arguments vector and
 * from the factory(), which records every window it creates in lastWindow. RecordingWindow stands
 * in for the editor window: it only records what the application asks of it. main stores the
 * test's argv[0] and its canonical directory before any case runs, because some cases move the
 * current directory. It also selects the offscreen platform for every Application the cases
 * create.
 */
#include "common/app/AppWindow.h"
#include "common/app/Application.h"
#include "common/app/CommandLine.h"
#include "common/app/QtUtil.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileOpenEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <vector>

namespace {
// Instead of opening anything, records each file name handed to openFileExternally and counts
// initialStart calls, so a case can tell which of the two start paths the application took.
class RecordingWindow : public AppWindow {
public:
    QStringList opened;
    int starts = 0;
    void openFileExternally(const QString &fileName) override { opened << fileName; }
    void initialStart() override { ++starts; }
};

// Keeps an argument vector alive for the application's whole life.
struct Arguments {
    // The pointers are taken in a second pass over the finished storage, so each one refers to its
    // QByteArray in its final place. The trailing nullptr gives argv[argc] == nullptr, as in a C
    // main, and argc leaves it out.
    explicit Arguments(const QStringList &list)
    {
        for (const QString &a : list)
            storage.push_back(a.toLocal8Bit());
        for (QByteArray &a : storage)
            pointers.push_back(a.data());
        pointers.push_back(nullptr);
        argc = int(storage.size());
    }
    std::vector<QByteArray> storage;
    std::vector<char *> pointers;
    int argc;
};

// Overwritten by the factory each time an Application builds its window; cases read it right after
// constructing the Application. Cases never delete it: quitDeletesWindow shows that the
// application does.
RecordingWindow *lastWindow = nullptr;
QString programPath; // argv[0] of this test
QString programDirectory; // its canonical directory, taken before any test changes directory
// Each call gives a new lambda, but every lambda writes to the same lastWindow, so only the latest
// window is reachable through it.
Application::WindowFactory factory()
{
    return [] { return lastWindow = new RecordingWindow; };
}
} // namespace

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void startArguments_data();
    void startArguments();
    void fileOpenEventIsForwarded();
    void currentDirectoryIsExecutableDirectory();
    void quitDeletesWindow();
    void shippedStyleSheetsConcatenate();
    void menuBarReadable_data();
    void menuBarReadable();
    void translationOfSystemLanguage_data();
    void translationOfSystemLanguage();
};

// Columns: the arguments after the program path, the files the window must be asked to open (made
// absolute against the current directory in the test), and the expected count of initial starts.
// When a file is opened there is no start dialog; with no file there is exactly one. Of several
// files only the first is opened, and toolkit options are consumed before the positional argument
// is taken.
void TestApplication::startArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<int>("starts");
    QTest::newRow("no argument") << QStringList {} << QStringList {} << 1;
    QTest::newRow("one file") << QStringList {"/tmp/a b.preset"} << QStringList {"/tmp/a b.preset"} << 0;
    QTest::newRow("only the first of two")
        << QStringList {"/x/one.preset", "/x/two.preset"} << QStringList {"/x/one.preset"} << 0;
    QTest::newRow("non-ascii path") << QStringList {QString::fromUtf8("/x/Pr\u00fcfung.preset")}
                                    << QStringList {QString::fromUtf8("/x/Pr\u00fcfung.preset")} << 0;
    // A relative path means the directory the program was started in, not the
    // executable's directory it moves to.
    QTest::newRow("relative path") << QStringList {"sub/../rel.preset"} << QStringList {"rel.preset"} << 0;
    // "--" ends the options, so a name that begins with a dash is still taken as a file.
    QTest::newRow("dash path after --") << QStringList {"--", "-A.preset"} << QStringList {"-A.preset"} << 0;
    QTest::newRow("after the toolkit's options")
        << QStringList {"-qwindowtitle", "T", "-platform", "offscreen", "/x/one.preset"}
        << QStringList {"/x/one.preset"} << 0;
    QTest::newRow("only the toolkit's options") << QStringList {"-platform", "offscreen"} << QStringList {} << 1;
}

void TestApplication::startArguments()
{
    // The expected paths are made absolute before the Application exists, because its constructor
    // changes the current directory. For example, "sub/../rel.preset" must come out as <start
    // directory>/rel.preset, not as a path under the executable's directory.
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, opened);
    QFETCH(int, starts);
    for (QString &path : opened)
        path = QDir::current().absoluteFilePath(path);
    // As the programs start: the command line first, then the application object
    // with the same arguments.
    CommandLine commandLine(QStringLiteral("tst"), {QStringLiteral("[PRESET]")}, QString());
    commandLine.addEditorArguments();
    // The parse must not report itself finished, so the program would go on to build the
    // application.
    QVERIFY(!commandLine.parse(QStringList {programPath} + arguments).finished());
    Arguments args(QStringList {programPath} + arguments);
    Application app(args.argc, args.pointers.data(), "VEK Test", factory());
    // The parser's positional arguments are handed over as they are; turning them into absolute
    // paths against the start directory is left to the application.
    app.setFileArguments(commandLine.parser().positionalArguments());
    QCOMPARE(QCoreApplication::applicationName(), QString("VEK Test"));
    RecordingWindow *window = lastWindow;
    QCOMPARE(app.mainWindow(), window);
    // The window stays hidden until initialize, which both shows it and chooses between opening
    // the file argument and running the start dialog.
    QVERIFY(!window->isVisible());
    app.initialize();
    QVERIFY(window->isVisible());
    QCOMPARE(window->opened, opened);
    QCOMPARE(window->starts, starts);
    app.cleanup();
}

// With no file argument, initialize runs one start; a file-open event sent to the application
// afterwards must reach the window as an external open of exactly that path.
void TestApplication::fileOpenEventIsForwarded()
{
    Arguments args({"tst"});
    Application app(args.argc, args.pointers.data(), "VEK Test", factory());
    app.initialize();
    QFileOpenEvent event(QStringLiteral("/media/card/presets/Day 1.preset"));
    QCoreApplication::sendEvent(&app, &event);
    QCOMPARE(lastWindow->opened, QStringList {"/media/card/presets/Day 1.preset"});
    QCOMPARE(lastWindow->starts, 1);
    app.cleanup();
}

void TestApplication::currentDirectoryIsExecutableDirectory()
{
    // The temporary directory is made current first, so the check proves that the constructor
    // moves to programDirectory rather than keeping whatever directory it was started in. The
    // previous directory is restored after the block, once the Application is gone.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    {
        Arguments args({programPath});
        Application app(args.argc, args.pointers.data(), "VEK Test", factory());
        QCOMPARE(QDir::currentPath(), programDirectory);
        app.cleanup();
    }
    QDir::setCurrent(before);
}

void TestApplication::quitDeletesWindow()
{
    // quit is queued to run inside exec; exec must return 0, the QPointer must be null because the
    // window was deleted, and mainWindow must no longer return it. No cleanup call is made here.
    Arguments args({"tst"});
    Application app(args.argc, args.pointers.data(), "VEK Test", factory());
    QPointer<AppWindow> window = app.mainWindow();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    QCOMPARE(app.exec(), 0);
    QVERIFY(window.isNull());
    QCOMPARE(app.mainWindow(), nullptr);
}

void TestApplication::shippedStyleSheetsConcatenate()
{
    // generateStyleSheet must return the files' Latin-1 text joined in the order given, with
    // nothing between them. A file that does not exist adds nothing, so the base sheet alone comes
    // back.
    const QString dir = TestSupport::sourceDir();
    const QString base = dir + "/resources/stylesheets/base-mac.qss";
    const QString overlay = dir + "/tarvik/stylesheets/mac.qss";
    QFile b(base), o(overlay);
    QVERIFY(b.open(QIODevice::ReadOnly));
    QVERIFY(o.open(QIODevice::ReadOnly));
    const QString baseText = QString::fromLatin1(b.readAll());
    QCOMPARE(QtUtil::generateStyleSheet({base, overlay}), baseText + QString::fromLatin1(o.readAll()));
    QCOMPARE(QtUtil::generateStyleSheet({base, dir + "/tarvik/stylesheets/absent.qss"}), baseText);
}

void TestApplication::menuBarReadable_data()
{
    // Each row pairs one program's base sheet with its overlay, both relative to the source
    // directory.
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("overlay");
    QTest::newRow("key-mapping editor") << "resources/stylesheets/base-mac.qss"
                                        << "tarvik/stylesheets/mac.qss";
    QTest::newRow("guide editor") << "resources/stylesheets/base-win.qss"
                                  << "ovelin/stylesheets/win.qss";
}

// The menu bar sits in the window on every platform but the Mac; its titles are
// drawn in the sheets' white and must not land on a light bar.
void TestApplication::menuBarReadable()
{
    // The pixel is taken 3 pixels in from the right edge at half height, away from the "File"
    // title at the left, so it shows the bar's own background. Lightness runs from 0 to 255, and
    // below 100 counts as dark. On failure, the colour's name is printed.
    QFETCH(QString, base);
    QFETCH(QString, overlay);
    const QString dir = TestSupport::sourceDir() + "/";
    Arguments args({programPath});
    Application app(args.argc, args.pointers.data(), "VEK Test", factory());
    app.setStyleSheet(QtUtil::generateStyleSheet({dir + base, dir + overlay}));
    QMainWindow window;
    window.menuBar()->addMenu("File");
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage bar = window.menuBar()->grab().toImage();
    const QColor background = bar.pixelColor(bar.width() - 3, bar.height() / 2);
    QVERIFY2(background.lightness() < 100, qPrintable(background.name()));
    app.cleanup();
}

void TestApplication::translationOfSystemLanguage_data()
{
    // de_AT has no translation of its own and must fall back to the installed de one; fr_FR has
    // none at all and must show the source text.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    QTest::newRow("installed") << "de_DE" << QString::fromUtf8("\u00d6ffnen");
    QTest::newRow("regional variant of an installed one") << "de_AT" << QString::fromUtf8("\u00d6ffnen");
    QTest::newRow("none installed") << "fr_FR"
                                    << "Open";
}

void TestApplication::translationOfSystemLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, shown);
    // The default locale is set before the Application exists, because the translation is chosen
    // while it is constructed. The check after the block, with the locale restored and the
    // application destroyed, requires the translation to go away with the application.
    const QLocale before;
    QLocale::setDefault(QLocale(language));
    {
        Arguments args({programPath});
        Application app(args.argc, args.pointers.data(), "VEK Test", factory());
        QCOMPARE(QCoreApplication::translate("TestApplication", "Open"), shown);
        app.cleanup();
    }
    QLocale::setDefault(before);
    QCOMPARE(QCoreApplication::translate("TestApplication", "Open"), QString("Open"));
}

// QTest gets a fixed argv holding only a program name, so options given to this binary are never
// parsed as test options.
int main(int, char **mainArgv)
{
    // argv[0] may be relative; its canonical directory is resolved now, while the current
    // directory is still the one the test was started in.
    programPath = QString::fromLocal8Bit(mainArgv[0]);
    programDirectory = QFileInfo(programPath).canonicalPath();
    // Every case builds its own Application, as a program does.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestApplication test;
    int argc = 1;
    char name[] = "tst_application";
    char *argv[] = {name, nullptr};
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
