/*
 * Stateless helpers: integer codes mapped to Qt colours and pen styles, path splitting on forward
 * slashes, preset file-name checks, a chunked stdio file copy whose files are opened with wide
 * paths on Windows and UTF-8 elsewhere, a base64 digit lookup, style sheet concatenation, and
 * entity encoding and decoding driven by one ordered table.
 */
#include "common/app/QtUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <utility>

namespace {

// Applied top to bottom when decoding, and when encoding.
const std::pair<const char *, const char *> entityTable[] = {
    {"&amp;", "&"},
    {"&deg;", "\u00B0"},
    {"&reg;", "\u00AE"},
    {"&copy;", "\u00A9"},
    {"&trade;", "\u2122"},
    {"&vekana2;", " ANA 2"},
    {"&vekana13;", " ANA 1.3"},
    {"&vekae;", "AE"},
    {"&vekiso;", "ISO "},
    {"&veksec;", " sec"},
    {"&vekkelvin;", "K"},
    {"&vekformatk;", "K"},
    {"&vekfps;", " FPS"},
    {"&vek1over;", "1/"},
    {"&vekfover;", "f/"},
    {"&vekav;", " Av"},
    {"&vekcheck;", " Check"},
};

// The index is the colour code: 0 is black, 8 is white; qtColor maps anything outside 0 to 8 to
// black.
const Qt::GlobalColor colorTable[]
    = {Qt::black, Qt::red, Qt::blue, Qt::green, Qt::yellow, Qt::magenta, Qt::cyan, Qt::darkGray, Qt::white};

// On Windows the UTF-16 path reaches any file name through _wfopen; elsewhere the name goes to
// fopen as UTF-8 bytes.
FILE *openUtf8(const QString &path, const char *mode)
{
#ifdef _WIN32
    return _wfopen(reinterpret_cast<const wchar_t *>(path.utf16()),
        reinterpret_cast<const wchar_t *>(QString::fromLatin1(mode).utf16()));
#else
    return std::fopen(path.toUtf8().constData(), mode);
#endif
}

} // namespace

namespace QtUtil {

Qt::GlobalColor qtColor(int code)
{
    if (code < 0 || code >= int(std::size(colorTable)))
        return Qt::black;
    return colorTable[code];
}

Qt::PenStyle qtPenStyle(int code)
{
    // Code 1 is dotted, 2 a custom dash, and every other value, negatives included, solid.
    switch (code) {
    case 1:
        return Qt::DotLine;
    case 2:
        return Qt::CustomDashLine;
    default:
        return Qt::SolidLine;
    }
}

TRect tRectFromQRect(const QRect &rect)
{
    return TRect {rect.x(), rect.y(), rect.width(), rect.height()};
}

bool filenameIsValid(const QString &path)
{
    // The extension test is case-sensitive: "Day.PRESET" is refused.
    if (!path.endsWith(QLatin1String(".preset")))
        return false;
    // For "/p/Day 1.preset" the base is "Day 1" and passes; "Day.1.preset" leaves "Day.1", whose
    // dot is forbidden; ".preset" or "  .preset" leaves nothing once trimmed.
    const QString base = baseFilename(path, false);
    if (base.trimmed().isEmpty())
        return false;
    static const QRegularExpression forbidden(QStringLiteral("[^A-Za-z0-9 _\\-]"));
    return !forbidden.match(base).hasMatch();
}

QString baseFilename(const QString &path, bool keepExtension)
{
    // With no slash lastIndexOf gives -1, so the whole string is kept; backslashes are not
    // separators.
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!keepExtension) {
        // Only the last dot counts: "a.b.preset" becomes "a.b".
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            name.truncate(dot);
    }
    return name;
}

QString pathFromFile(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // A bare file name lies in the current directory.
    return slash < 0 ? QStringLiteral(".") : path.left(slash);
}

bool fileExists(const QString &path)
{
    // Opening a FIFO waits for a writer, forever; a folder or device is no file either.
    if (!QFileInfo(path).isFile())
        return false;
    // Opening also proves the file is readable, not merely present.
    FILE *file = openUtf8(path, "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

bool isSameFile(const QString &a, const QString &b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // A missing file has an empty canonical path, so two missing paths never count as the same
    // file.
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

bool copyFile(const QString &destination, const QString &source)
{
    FILE *in = openUtf8(source, "rb");
    if (!in)
        return false;
    FILE *out = openUtf8(destination, "wb");
    if (!out) {
        std::fclose(in);
        return false;
    }
    char buffer[64 * 1024];
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n > 0 && std::fwrite(buffer, 1, n, out) != n) {
            ok = false;
            break;
        }
        // A short read means end of file or an error; ferror tells them apart.
        if (n < sizeof buffer) {
            ok = !std::ferror(in);
            break;
        }
    }
    std::fclose(in);
    // Closing flushes buffered output, so a write that fails only now, on a full disk for example,
    // still fails the copy.
    if (std::fclose(out) != 0)
        ok = false;
    if (!ok)
        QFile::remove(destination);
    return ok;
}

int base64index(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

QString generateStyleSheet(const QStringList &paths)
{
    QString sheet;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // The content ends at the first NUL byte, and each byte becomes one character as Latin-1.
        const int end = bytes.indexOf('\0');
        sheet += QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
    }
    return sheet;
}

QString decodedStringFromString(const QString &text)
{
    QString result = text;
    for (const auto &[entity, plain] : entityTable)
        result.replace(QString::fromUtf8(entity), QString::fromUtf8(plain));
    return result;
}

QString encodedStringFromString(const QString &text)
{
    QString result = text;
    // Encoding replaces "&" first, so the ampersands of entities inserted by later rows are not
    // escaped again; "1/60" becomes "&vek1over;60".
    for (const auto &[entity, plain] : entityTable)
        result.replace(QString::fromUtf8(plain), QString::fromUtf8(entity));
    return result;
}

} // namespace QtUtil
