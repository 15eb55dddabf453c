#include "app/PreviewExport.h"

#include "app/CustomComboBox.h"
#include "app/FormatRecord.h"
#include "app/FramingChart.h"
#include "app/MainWindow.h"
#include "app/NewFileDialog.h"
#include "app/Ovelin.h"
#include "storage/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace PreviewExport {

namespace {

const char option[] = "export-preview";
const char chartOption[] = "export-chart";
const char optionSensor[] = "sensor";
const char optionFormat[] = "format";
const char optionSize[] = "size";
const char optionBlack[] = "black";
const char optionTransparent[] = "transparent";
constexpr int maximumSide = 32768;
constexpr qint64 maximumPixelCount = qint64(1) << 27;

QString tr(const char *text)
{
    return QCoreApplication::translate("PreviewExport", text);
}

int fail(const QString &message, int code = 1)
{
    std::fprintf(stderr, "ovelin: %s\n", message.toLocal8Bit().constData());
    return code;
}

} // namespace

bool savePng(const QImage &image, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        *error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

void addOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        {QLatin1String(option),
            QStringLiteral("Writes the preview of IN.preset to the PNG picture OUT.png without showing a window, and "
                           "exits: 0 when written, 1 when it fails, 2 on wrong usage. The preset itself is never "
                           "changed.")},
        {QLatin1String(chartOption),
            QStringLiteral("Writes the framing chart of IN.preset (the format's full frame with every guide "
                           "labelled) to OUT.pdf, one landscape page, or to OUT.png at the format's full size, "
                           "and exits as --export-preview does.")},
        {QLatin1String(optionSensor), QStringLiteral("With --export-preview or --export-chart: the sensor to show."),
            QStringLiteral("NAME")},
        {QLatin1String(optionFormat),
            QStringLiteral("With --export-preview or --export-chart: the recording format to show, of the sensor "
                           "given or else of the first sensor that has it; without it, the format the preset was "
                           "saved with."),
            QStringLiteral("NAME")},
        {QLatin1String(optionSize),
            QStringLiteral("With --export-preview: the picture's size in pixels, each side from 2 to %1 and at most "
                           "%2 pixels in all; without it, the whole recording format.")
                .arg(maximumSide)
                .arg(maximumPixelCount),
            QStringLiteral("WxH")},
        {QLatin1String(optionBlack),
            QStringLiteral("With --export-preview: a black background instead of the "
                           "preview picture.")},
        {QLatin1String(optionTransparent),
            QStringLiteral("With --export-preview: a fully transparent background, the guides keeping their "
                           "colours and opacities, for an overlay.")},
    });
}

bool isRequested(const QCommandLineParser &parser)
{
    return parser.isSet(QLatin1String(option)) || parser.isSet(QLatin1String(chartOption));
}

QString readRequest(const QCommandLineParser &parser, Request *request)
{
    if (!isRequested(parser)) {
        for (const char *name : {optionSensor, optionFormat, optionSize, optionBlack, optionTransparent})
            if (parser.isSet(QLatin1String(name)))
                return tr("--%1 goes with --%2.").arg(QLatin1String(name), QLatin1String(option));
        return QString();
    }
    if (parser.isSet(QLatin1String(option)) && parser.isSet(QLatin1String(chartOption)))
        return tr("--%1 and --%2 exclude each other.").arg(QLatin1String(option), QLatin1String(chartOption));
    request->chart = parser.isSet(QLatin1String(chartOption));
    const QString command = QStringLiteral("--%1").arg(QLatin1String(request->chart ? chartOption : option));
    if (request->chart)
        for (const char *name : {optionSize, optionBlack, optionTransparent})
            if (parser.isSet(QLatin1String(name)))
                return tr("--%1 is not an option of %2.").arg(QLatin1String(name), command);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 2)
        return request->chart ? tr("%1 needs an input preset and an output PDF or PNG file.").arg(command)
                              : tr("%1 needs an input preset and an output picture.").arg(command);
    request->input = positional[0];
    request->output = positional[1];
    const QString suffix = QFileInfo(request->output).suffix().toLower();
    if (request->chart && suffix != QLatin1String("pdf") && suffix != QLatin1String("png"))
        return tr("%1 writes a .pdf or a .png file, not \"%2\".").arg(command, request->output);
    request->sensor = parser.value(QLatin1String(optionSensor));
    request->format = parser.value(QLatin1String(optionFormat));
    request->black = parser.isSet(QLatin1String(optionBlack));
    request->transparent = parser.isSet(QLatin1String(optionTransparent));
    if (request->black && request->transparent)
        return tr("--black and --transparent exclude each other.");
    if (parser.isSet(QLatin1String(optionSize))) {
        const QString value = parser.value(QLatin1String(optionSize));
        static const QRegularExpression pattern(
            QRegularExpression::anchoredPattern(QStringLiteral("(\\d{1,6})[xX](\\d{1,6})")));
        const QRegularExpressionMatch match = pattern.match(value);
        const int w = match.hasMatch() ? match.captured(1).toInt() : 0;
        const int h = match.hasMatch() ? match.captured(2).toInt() : 0;
        if (w < 2 || h < 2 || w > maximumSide || h > maximumSide || qint64(w) * h > maximumPixelCount)
            return tr("--size wants WIDTHxHEIGHT, each from 2 to %1 and at most %2 pixels in all, not \"%3\".")
                .arg(maximumSide)
                .arg(maximumPixelCount)
                .arg(value);
        request->size = QSize(w, h);
    }
    return QString();
}

void preparePlatform()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Nothing is shown, so no display is needed; an explicit choice still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

int run(const Request &request)
{
    const QString input = QDir::current().absoluteFilePath(request.input);
    const QString output = QDir::current().absoluteFilePath(request.output);
    if (!QFileInfo(input).isFile())
        return fail(tr("%1: no such preset.").arg(input));

    // The editor completes an older preset from the default template; that must not
    // touch the user's file, so the command works on a copy.
    QTemporaryDir work;
    const QString copy = work.filePath(QStringLiteral("preview.preset"));
    if (!work.isValid() || !QFile::copy(input, copy))
        return fail(tr("%1: the preset cannot be read.").arg(input));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    auto preset = std::make_unique<Database>(copy, true, Database::OpenMode::ReadWrite);
    bool versionRead = preset->isOpen() && preset->executeQuery(QStringLiteral("SELECT version FROM info"))
        && preset->rowCount() == 1;
    const int version = versionRead ? preset->itemAt(0, 0).toInt(&versionRead) : 0;
    if (!versionRead || !NewFileDialog::isKnownPresetVersion(version))
        return fail(tr("%1: not a guide preset of a known version.").arg(input));

    // Templates lie beside the executable.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    Database defaultTemplate(QLatin1String(MainWindow::defaultTemplatePath), true, Database::OpenMode::ReadOnly);
    if (!defaultTemplate.isOpen())
        return fail(tr("the default template %1 cannot be opened.")
                        .arg(QDir::current().absoluteFilePath(QLatin1String(MainWindow::defaultTemplatePath))));

    Ovelin panel;
    // As the editor opens it: on the recorded format unless the options name another.
    QString recordedSensor;
    QString recordedFormat;
    if (FormatRecord::read(*preset, &recordedSensor, &recordedFormat))
        panel.selectFormat(recordedSensor, recordedFormat);
    panel.presentPreset(preset.get(), &defaultTemplate);
    QStringList sensors;
    for (int i = 0; i < panel.sensorCombo()->count(); ++i)
        sensors << panel.sensorCombo()->itemText(i);
    if (!request.sensor.isEmpty()) {
        if (!panel.selectFormat(request.sensor, request.format)) {
            if (panel.sensorCombo()->findText(request.sensor, Qt::MatchFixedString) < 0)
                return fail(tr("unknown sensor \"%1\"; the sensors are %2.")
                                .arg(request.sensor, sensors.join(QLatin1String(", "))));
            return fail(tr("sensor %1 has no recording format \"%2\".").arg(request.sensor, request.format));
        }
    } else if (!request.format.isEmpty()) {
        // The sensor shown first, then the others.
        sensors.move(panel.sensorCombo()->currentIndex(), 0);
        bool found = false;
        for (const QString &sensor : std::as_const(sensors))
            if (!found)
                found = panel.selectFormat(sensor, request.format);
        if (!found)
            return fail(tr("no sensor has a recording format \"%1\".").arg(request.format));
    }
    if (request.chart) {
        QString error;
        if (!FramingChart::write(panel, QFileInfo(input).completeBaseName(), output, &error))
            return fail(tr("%1: the chart cannot be written: %2").arg(output, error));
        return 0;
    }
    const QSize size = request.size.isValid() ? request.size : panel.fullFormatSize();
    const QImage image = panel.renderPreview(size,
        request.transparent ? Canvas::Background::Transparent
            : request.black ? Canvas::Background::Black
                            : Canvas::Background::Picture);
    if (image.isNull())
        return fail(tr("a picture of %1 x %2 pixels does not fit in memory.").arg(size.width()).arg(size.height()));
    QString error;
    if (!savePng(image, output, &error))
        return fail(tr("%1: the picture cannot be written: %2").arg(output, error));
    return 0;
}

} // namespace PreviewExport
