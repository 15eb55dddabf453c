/*
 * Unit tests for the QtUtil helpers, covering preset file-name rules, path splitting, entity
 * encoding and decoding, colour and pen codes, the base64 alphabet index, file existence and
 * copying, style-sheet assembly, and screen-centre and rectangle conversion. Each `_data` function
 * fills a QtTest table that its matching slot reads row by row with QFETCH. The file tests work in
 * a QTemporaryDir that is removed when the test ends.
 */
#include "common/app/QtUtil.h"
#include "common/app/QtUtilWidgets.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

// QtTest runs every private slot in declaration order, and it runs a slot that has a `_data`
// partner once per row of that table.
class TestQtUtil : public QObject {
    Q_OBJECT

private slots:
    void filenameIsValid_data();
    void filenameIsValid();
    void baseFilename_data();
    void baseFilename();
    void pathFromFile();
    void entities_data();
    void entities();
    void colorsAndPens_data();
    void colorsAndPens();
    void base64index_data();
    void base64index();
    void fileExistsAndCopy();
    void copyFileReportsFailure();
    void generateStyleSheet();
    void desktopCenterAndTRect();
};

void TestQtUtil::filenameIsValid_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("valid");
    // A valid name has a base of ASCII letters, digits, spaces, underscores or hyphens, followed
    // by exactly the lower-case extension ".preset".
    QTest::newRow("letters digits space underscore hyphen") << "/a/b/My preset_1-b.preset" << true;
    QTest::newRow("bare name") << "x.preset" << true;
    // Spaces are allowed inside a base, yet a base that is only a blank is rejected, as is an
    // empty base.
    QTest::newRow("one blank") << "/a/ .preset" << false;
    QTest::newRow("empty base") << "/a/.preset" << false;
    // Any dot in the base is refused, so the extension is the only dot the name may contain.
    QTest::newRow("dot in base") << "/a/x.y.preset" << false;
    QTest::newRow("upper-case extension") << "/a/x.PRESET" << false;
    QTest::newRow("no extension") << "/a/x" << false;
    QTest::newRow("quote") << "/a/it's.preset" << false;
    // ü is a letter but not ASCII, so the name is refused.
    QTest::newRow("non-ascii letter") << QString::fromUtf8("/a/Pr\u00fcfung.preset") << false;
}

void TestQtUtil::filenameIsValid()
{
    QFETCH(QString, path);
    QFETCH(bool, valid);
    QCOMPARE(QtUtil::filenameIsValid(path), valid);
}

void TestQtUtil::baseFilename_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("expected");
    // The directory part is always stripped, and `keep` only decides whether the text after the
    // last dot stays.
    QTest::newRow("without extension") << "/a/b/name.preset" << false << "name";
    QTest::newRow("with extension") << "/a/b/name.preset" << true << "name.preset";
    QTest::newRow("no dot, without") << "/a/b/name" << false << "name";
    // With no dot there is nothing to drop, so both settings of `keep` give the same result.
    QTest::newRow("no dot, with") << "/a/b/name" << true << "name";
    QTest::newRow("last dot only") << "/a/x.y.preset" << false << "x.y";
    QTest::newRow("no directory") << "name.preset" << false << "name";
}

void TestQtUtil::baseFilename()
{
    QFETCH(QString, path);
    QFETCH(bool, keep);
    QFETCH(QString, expected);
    QCOMPARE(QtUtil::baseFilename(path, keep), expected);
}

void TestQtUtil::pathFromFile()
{
    QCOMPARE(QtUtil::pathFromFile("/a/b/name.preset"), QString("/a/b"));
    // A file directly under the root yields an empty string, not "/".
    QCOMPARE(QtUtil::pathFromFile("/name.preset"), QString(""));
    // A bare name with no directory yields ".", the current directory.
    QCOMPARE(QtUtil::pathFromFile("name.preset"), QString("."));
}

void TestQtUtil::entities_data()
{
    QTest::addColumn<bool>("encode"); // false: decode
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // Each vek entity carries its own spacing: "&vekfps;" becomes " FPS" with a leading blank, and
    // "&vekiso;" becomes "ISO " with a trailing one.
    QTest::newRow("decode fps") << false << "1&vekfps;"
                                << "1 FPS";
    QTest::newRow("decode iso") << false << "&vekiso;800"
                                << "ISO 800";
    // "&amp;" is decoded before the other entities, so "&amp;deg;" first becomes "&deg;" and then
    // the degree sign.
    QTest::newRow("decode ampersand first") << false << "&amp;deg;" << QString::fromUtf8("\u00B0");
    QTest::newRow("decode format K") << false << "4&vekformatk;"
                                     << "4K";
    QTest::newRow("decode fractions") << false << "&vek1over;48 &vekfover;2.8"
                                      << "1/48 f/2.8";
    QTest::newRow("decode av check sec") << false << "T&vekav;&vekcheck;1&veksec;"
                                         << "T Av Check1 sec";
    // Entity names match case-sensitively, so the upper-case "&REG;" is left as it is.
    QTest::newRow("decode case-sensitive") << false << "&REG;"
                                           << "&REG;";
    QTest::newRow("encode symbols") << true << QString::fromUtf8("\u00A9\u2122 Look\u00AE 90\u00B0")
                                    << "&copy;&trade; Look&reg; 90&deg;";
    // Encoding escapes "&" first, so existing entity text survives one decode unchanged.
    QTest::newRow("encode escapes entity text") << true << "&deg;"
                                                << "&amp;deg;";
    // "AE" is replaced wherever it appears, even mid-word, and the capital K of "MAERSK" also
    // becomes "&vekkelvin;".
    QTest::newRow("encode AE inside a word") << true << "MAERSK"
                                             << "M&vekae;RS&vekkelvin;";
    // Every capital K encodes as kelvin, including the K of "4K", so decoding "4&vekformatk;" and
    // then re-encoding does not restore the format entity.
    QTest::newRow("encode every capital K") << true << "5600K 4K"
                                            << "5600&vekkelvin; 4&vekkelvin;";
    // The space before "ANA 1.3" is consumed into "&vekana13;", while "ISO " keeps its number and
    // "1/" and "f/" become prefix entities.
    QTest::newRow("encode phrases") << true << "x ANA 1.3 ISO 800 1/48 f/2"
                                    << "x&vekana13; &vekiso;800 &vek1over;48 &vekfover;2";
    QTest::newRow("encode plain") << true << "plain"
                                  << "plain";
}

void TestQtUtil::entities()
{
    QFETCH(bool, encode);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(encode ? QtUtil::encodedStringFromString(input) : QtUtil::decodedStringFromString(input), expected);
}

void TestQtUtil::colorsAndPens_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("color");
    QTest::addColumn<int>("pen");
    const int black = Qt::black, solid = Qt::SolidLine;
    // Codes 0 to 8 select a colour, and only codes 1 and 2 change the pen away from solid.
    QTest::newRow("0") << 0 << black << solid;
    QTest::newRow("1") << 1 << int(Qt::red) << int(Qt::DotLine);
    QTest::newRow("2") << 2 << int(Qt::blue) << int(Qt::CustomDashLine);
    QTest::newRow("3") << 3 << int(Qt::green) << solid;
    QTest::newRow("4") << 4 << int(Qt::yellow) << solid;
    QTest::newRow("5") << 5 << int(Qt::magenta) << solid;
    QTest::newRow("6") << 6 << int(Qt::cyan) << solid;
    QTest::newRow("7") << 7 << int(Qt::darkGray) << solid;
    QTest::newRow("8") << 8 << int(Qt::white) << solid;
    // Codes outside 0..8, above or below, fall back to black with a solid line.
    QTest::newRow("9") << 9 << black << solid;
    QTest::newRow("-1") << -1 << black << solid;
}

void TestQtUtil::colorsAndPens()
{
    QFETCH(int, code);
    QFETCH(int, color);
    QFETCH(int, pen);
    QCOMPARE(int(QtUtil::qtColor(code)), color);
    QCOMPARE(int(QtUtil::qtPenStyle(code)), pen);
}

void TestQtUtil::base64index_data()
{
    QTest::addColumn<char>("c");
    QTest::addColumn<int>("index");
    // Indices follow the standard base64 alphabet: A–Z are 0–25, a–z are 26–51, 0–9 are 52–61, '+'
    // is 62 and '/' is 63.
    QTest::newRow("A") << 'A' << 0;
    QTest::newRow("Z") << 'Z' << 25;
    QTest::newRow("a") << 'a' << 26;
    QTest::newRow("z") << 'z' << 51;
    QTest::newRow("0") << '0' << 52;
    QTest::newRow("9") << '9' << 61;
    QTest::newRow("+") << '+' << 62;
    QTest::newRow("/") << '/' << 63;
    // The padding character '=' is not part of the alphabet and gives -1.
    QTest::newRow("=") << '=' << -1;
    // A byte above 127, which is negative where char is signed, also gives -1.
    QTest::newRow("high byte") << char(0xC3) << -1;
}

void TestQtUtil::base64index()
{
    QFETCH(char, c);
    QFETCH(int, index);
    QCOMPARE(QtUtil::base64index(c), index);
}

void TestQtUtil::fileExistsAndCopy()
{
    QTemporaryDir dir;
    // The name holds a non-ASCII letter, a space and single quotes, so the path must survive
    // encoding to the file system.
    const QString source = dir.filePath(QString::fromUtf8("Pr\u00fcf 'q'.preset"));
    // 200 KiB plus 17 bytes, so the data does not end on a round size.
    QByteArray content(200 * 1024 + 17, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 31 + 7);
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    QVERIFY(QtUtil::fileExists(source));
    QVERIFY(!QtUtil::fileExists(dir.filePath("missing.preset")));
    // A missing parent directory also reports false.
    QVERIFY(!QtUtil::fileExists(dir.path() + "/nodir/x.preset"));
    // An existing directory does not count as a file.
    QVERIFY(!QtUtil::fileExists(dir.path()));
#ifndef Q_OS_WIN
    // A FIFO exists on disk but is not a regular file, so fileExists must reject it as well.
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("fifo.preset")).constData(), 0644), 0);
    QVERIFY(!QtUtil::fileExists(dir.filePath("fifo.preset")));
#endif
    // The "/./" spelling names the same file, so the check must not compare path text alone.
    QVERIFY(QtUtil::isSameFile(source, dir.path() + "/./" + QFileInfo(source).fileName()));
    QVERIFY(!QtUtil::isSameFile(source, dir.filePath("missing.preset")));
    // Two identical paths to a file that does not exist are not reported as the same file.
    QVERIFY(!QtUtil::isSameFile(dir.filePath("missing.preset"), dir.filePath("missing.preset")));

    const QString destination = dir.filePath("copy.preset");
    QFile old(destination);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(500 * 1024, 'x')); // longer than the source: must be truncated
    old.close();
    // copyFile takes the destination first and the source second.
    QVERIFY(QtUtil::copyFile(destination, source));
    QFile copy(destination);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), content);
}

void TestQtUtil::copyFileReportsFailure()
{
    QTemporaryDir dir;
    const QString source = dir.filePath("a.preset");
    QFile f(source);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("data");
    f.close();

    // A missing source fails and must not leave an empty destination behind.
    QVERIFY(!QtUtil::copyFile(dir.filePath("b.preset"), dir.filePath("missing.preset")));
    QVERIFY(!QFile::exists(dir.filePath("b.preset")));
    // A destination inside a missing directory fails.
    QVERIFY(!QtUtil::copyFile(dir.path() + "/nodir/b.preset", source));
    QVERIFY(!QtUtil::copyFile(dir.path(), source)); // a directory is not a writable file
#ifdef Q_OS_LINUX
    if (QFile::exists("/dev/full")) // every write fails with "no space left"
        QVERIFY(!QtUtil::copyFile("/dev/full", source));
#endif
}

void TestQtUtil::generateStyleSheet()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.qss");
    const QString second = dir.filePath("second.qss");
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::WriteOnly));
    a.write("QWidget { color: #FFFFFF; }\n");
    a.close();
    QVERIFY(b.open(QIODevice::WriteOnly));
    // 36 bytes: the 27-byte rule with its newline, a NUL, then "trailing". The expected sheet ends
    // at the NUL.
    b.write(QByteArray("QLabel { color: #000000; }\n\0trailing", 36));
    b.close();

    // Files are concatenated in list order with nothing inserted between them.
    QCOMPARE(QtUtil::generateStyleSheet({first, second}),
        QString("QWidget { color: #FFFFFF; }\nQLabel { color: #000000; }\n"));
    // A missing file is skipped whether it comes first or last, and the readable files still
    // contribute.
    QCOMPARE(
        QtUtil::generateStyleSheet({dir.filePath("missing.qss"), first}), QString("QWidget { color: #FFFFFF; }\n"));
    QCOMPARE(
        QtUtil::generateStyleSheet({first, dir.filePath("missing.qss")}), QString("QWidget { color: #FFFFFF; }\n"));
    // An empty list yields an empty sheet.
    QCOMPARE(QtUtil::generateStyleSheet({}), QString());
}

void TestQtUtil::desktopCenterAndTRect()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint p = QtUtil::desktopCenter(QSize(301, 101));
    // For a 301×101 window the offsets are 301/2 = 150 and 101/2 = 50 in integer division, taken
    // from half the available width and height without adding that area's origin.
    QCOMPARE(p, QPoint(available.width() / 2 - 150, available.height() / 2 - 50));

    // Fields are copied one to one, and a negative y stays negative.
    const TRect r = QtUtil::tRectFromQRect(QRect(3, -4, 50, 60));
    QCOMPARE(r.x, 3);
    QCOMPARE(r.y, -4);
    QCOMPARE(r.w, 50);
    QCOMPARE(r.h, 60);
}

QTEST_MAIN(TestQtUtil)
#include "tst_qtutil.moc"
