/*
 * Runs the program's three commands without showing a window: a preview picture as PNG, a framing
 * chart as PDF or PNG, and a framing decision applied to a copy of a preset. addOptions registers
 * the options before parsing, readRequest checks how they combine and fills a Request, and run
 * dispatches on it and returns the process exit code. Each command first copies the input preset
 * into a temporary directory and presents that copy on an Ovelin panel, so the editor's own code
 * selects the format, moves the guides and renders, and the input file is only read. Faults are
 * printed to standard error by fail, which also hands back the exit code.
 */
#include "ovelin/app/PreviewExport.h"

#include "common/app/CustomComboBox.h"
#include "common/storage/Database.h"
#include "ovelin/app/FormatRecord.h"
#include "ovelin/app/FramingChart.h"
#include "ovelin/app/MainWindow.h"
#include "ovelin/app/NewFileDialog.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/fdl/Fdl.h"
#include "ovelin/fdl/FramingExchange.h"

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

// Option names are stored without their leading dashes, as QCommandLineParser takes them; the
// messages below add the dashes themselves.
const char option[] = "export-preview";
const char chartOption[] = "export-chart";
const char applyOption[] = "apply-fdl";
const char optionDecision[] = "decision";
const char optionSensor[] = "sensor";
const char optionFormat[] = "format";
const char optionSize[] = "size";
const char optionBlack[] = "black";
const char optionTransparent[] = "transparent";
// These are the bounds of --size: each side is at most 32768, and width times height is at most
// 2^27 (134,217,728). 32768x4096 reaches that limit exactly, and 32768x4097 is refused.
constexpr int maximumSide = 32768;
constexpr qint64 maximumPixelCount = qint64(1) << 27;

QString tr(const char *text)
{
    return QCoreApplication::translate("PreviewExport", text);
}

// Prints the message after the program name on standard error and returns code, so a caller can
// report and exit in one step with return fail(...). The default 1 is the exit code of a command
// that failed.
int fail(const QString &message, int code = 1)
{
    std::fprintf(stderr, "ovelin: %s\n", message.toLocal8Bit().constData());
    return code;
}

} // namespace

// Writes through QSaveFile, so the target only appears, or is replaced, when commit succeeds.
// error must not be null; it receives the reason from whichever step failed.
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
        // Discards the partly written temporary file, so an existing target stays as it was.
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
    // The --size help text takes its limits from the same constants readRequest checks against, so
    // --help and the checks agree.
    parser.addOptions({
        {QLatin1String(option),
            QStringLiteral("Writes the preview of IN.preset to the PNG picture OUT.png without showing a window, and "
                           "exits: 0 when written, 1 when it fails, 2 on wrong usage. The preset itself is never "
                           "changed.")},
        {QLatin1String(chartOption),
            QStringLiteral("Writes the framing chart of IN.preset (the format's full frame with every guide "
                           "labelled) to OUT.pdf, one landscape page, or to OUT.png at the format's full size, "
                           "and exits as --export-preview does.")},
        {QLatin1String(applyOption),
            QStringLiteral("Applies a framing decision of the framing list IN.fdl to a copy of IN.preset, written as "
                           "OUT.preset: its frame to the Frame Guide, its protection to the Action Guide. Prints what "
                           "it set and exits as --export-preview does. IN.preset is never changed.")},
        {QLatin1String(optionDecision),
            QStringLiteral("With --apply-fdl: the framing decision to apply, by its ID; without it, the list's only "
                           "decision or that of its default framing intent."),
            QStringLiteral("ID")},
        {QLatin1String(optionSensor),
            QStringLiteral("With --export-preview or --export-chart: the sensor to show. With --apply-fdl, together "
                           "with --format: the recording format the decision is placed on, chosen by hand."),
            QStringLiteral("NAME")},
        {QLatin1String(optionFormat),
            QStringLiteral("With --export-preview or --export-chart: the recording format to show, of the sensor "
                           "given or else of the first sensor that has it; without it, the format the preset was "
                           "saved with. With --apply-fdl: see --sensor."),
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
    return parser.isSet(QLatin1String(option)) || parser.isSet(QLatin1String(chartOption))
        || parser.isSet(QLatin1String(applyOption));
}

namespace {

// Checks the options that go with --apply-fdl and fills request. It returns the message of the
// first fault, or an empty string. A non-empty return can leave request partly filled.
QString readApplyRequest(const QCommandLineParser &parser, Request *request)
{
    const QString command = QStringLiteral("--%1").arg(QLatin1String(applyOption));
    // --export-preview or --export-chart next to --apply-fdl is refused before the options of
    // either are looked at.
    for (const char *name : {option, chartOption})
        if (parser.isSet(QLatin1String(name)))
            return tr("--%1 and %2 exclude each other.").arg(QLatin1String(name), command);
    for (const char *name : {optionSize, optionBlack, optionTransparent})
        if (parser.isSet(QLatin1String(name)))
            return tr("--%1 is not an option of %2.").arg(QLatin1String(name), command);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 3)
        return tr("%1 needs a framing list, an input preset and an output preset.").arg(command);
    request->applyFdl = true;
    request->fdl = positional[0];
    request->input = positional[1];
    request->output = positional[2];
    // The paths are compared as cleaned absolute paths, so "a.preset" and "./a.preset" count as
    // one file. applyFdl checks again with links resolved, once the output is known to exist.
    if (QDir::cleanPath(QDir::current().absoluteFilePath(request->input))
        == QDir::cleanPath(QDir::current().absoluteFilePath(request->output)))
        return tr("%1 writes a copy: the output preset must not be the input preset.").arg(command);
    request->decision = parser.value(QLatin1String(optionDecision));
    request->sensor = parser.value(QLatin1String(optionSensor));
    request->format = parser.value(QLatin1String(optionFormat));
    // A hand-chosen target format needs both names: --sensor without --format, or the reverse, is
    // refused.
    if (parser.isSet(QLatin1String(optionSensor)) != parser.isSet(QLatin1String(optionFormat)))
        return tr("%1 takes --sensor and --format together.").arg(command);
    return QString();
}

} // namespace

// With no command set, this only makes sure that no option belonging to a command was given, and
// returns empty without touching request, so the editor starts as usual.
QString readRequest(const QCommandLineParser &parser, Request *request)
{
    if (!isRequested(parser)) {
        for (const char *name : {optionSensor, optionFormat, optionSize, optionBlack, optionTransparent})
            if (parser.isSet(QLatin1String(name)))
                return tr("--%1 goes with --%2.").arg(QLatin1String(name), QLatin1String(option));
        if (parser.isSet(QLatin1String(optionDecision)))
            return tr("--%1 goes with --%2.").arg(QLatin1String(optionDecision), QLatin1String(applyOption));
        return QString();
    }
    // --apply-fdl is handled first; its own checks refuse --export-preview or --export-chart
    // beside it.
    if (parser.isSet(QLatin1String(applyOption)))
        return readApplyRequest(parser, request);
    if (parser.isSet(QLatin1String(optionDecision)))
        return tr("--%1 goes with --%2.").arg(QLatin1String(optionDecision), QLatin1String(applyOption));
    if (parser.isSet(QLatin1String(option)) && parser.isSet(QLatin1String(chartOption)))
        return tr("--%1 and --%2 exclude each other.").arg(QLatin1String(option), QLatin1String(chartOption));
    request->chart = parser.isSet(QLatin1String(chartOption));
    const QString command = QStringLiteral("--%1").arg(QLatin1String(request->chart ? chartOption : option));
    // A chart has no size or background choice, so these options are refused rather than silently
    // ignored.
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
    // The suffix is compared in lower case, so OUT.PDF passes like OUT.pdf. --export-preview does
    // not look at the suffix and always writes PNG.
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
        // Allowing at most six digits per side keeps toInt from overflowing. A value that does not
        // match reads as 0 x 0 and falls into the range error below. For example, "1920x1080"
        // gives 2,073,600 pixels and is accepted, while "1x1080" or "wide" is refused.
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

// Qt reads QT_QPA_PLATFORM when the application object starts, which is why this has to come
// first.
void preparePlatform()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Nothing is shown, so no display is needed; an explicit choice still wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
}

namespace {

// A preset copied aside and shown on a panel as the editor opens it: the editor
// completes an older preset from the default template, which must not touch the
// user's file.
struct PresetCopy {
    // work is declared first so that it is destroyed last: both databases are closed before the
    // temporary directory and the copy inside it are removed. In run and applyFdl the panel is
    // declared after the copy, so it goes before the databases whose pointers presentPreset gave
    // it.
    QTemporaryDir work;
    QString path;
    // The open copy. applyFdl resets it before reading the file back.
    std::unique_ptr<Database> preset;
    std::unique_ptr<Database> defaultTemplate;
};

// 0 when the copy is shown, else the exit code, the fault told. inTransaction:
// the copy's transaction is left open for the caller to complete.
int present(const QString &input, PresetCopy *copy, Ovelin *panel, bool inTransaction)
{
    if (!QFileInfo(input).isFile())
        return fail(tr("%1: no such preset.").arg(input));
    // The copy always has the same name inside its own fresh directory, so nothing else can
    // collide with it.
    copy->path = copy->work.filePath(QStringLiteral("preview.preset"));
    if (!copy->work.isValid() || !QFile::copy(input, copy->path))
        return fail(tr("%1: the preset cannot be read.").arg(input));
    // Owner read and write lets the copy be opened read-write even when the input file is
    // read-only.
    QFile::setPermissions(copy->path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    copy->preset = std::make_unique<Database>(copy->path, true, Database::OpenMode::ReadWrite);
    Database &preset = *copy->preset;
    // versionRead ends true only when the info table yields exactly one row and its value converts
    // to an integer; toInt's ok flag folds that conversion into the same flag.
    bool versionRead
        = preset.isOpen() && preset.executeQuery(QStringLiteral("SELECT version FROM info")) && preset.rowCount() == 1;
    const int version = versionRead ? preset.itemAt(0, 0).toInt(&versionRead) : 0;
    if (!versionRead || !NewFileDialog::isKnownPresetVersion(version))
        return fail(tr("%1: not a guide preset of a known version.").arg(input));

    // Templates lie beside the executable.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    // The working directory has just changed. run and applyFdl made all their paths absolute
    // beforehand, so the change does not move them.
    copy->defaultTemplate = std::make_unique<Database>(
        QLatin1String(MainWindow::defaultTemplatePath), true, Database::OpenMode::ReadOnly);
    if (!copy->defaultTemplate->isOpen())
        return fail(tr("the default template %1 cannot be opened.")
                        .arg(QDir::current().absoluteFilePath(QLatin1String(MainWindow::defaultTemplatePath))));

    // As the editor opens it: on the recorded format unless the options name another.
    QString recordedSensor;
    QString recordedFormat;
    if (FormatRecord::read(preset, &recordedSensor, &recordedFormat))
        panel->selectFormat(recordedSensor, recordedFormat);
    // The transaction begins before presentPreset, so any writes made while presenting fall inside
    // the transaction that applyFdl later commits or rolls back. IMMEDIATE takes the write lock at
    // once.
    if (inTransaction && !preset.executeQueries(QStringLiteral("BEGIN IMMEDIATE TRANSACTION;")))
        return fail(tr("%1: the copy of the preset cannot be changed.").arg(input));
    panel->presentPreset(&preset, copy->defaultTemplate.get());
    return 0;
}

// 0 when the format the options name is shown (or none is named), else the exit code.
int selectRequested(const Request &request, Ovelin *panel)
{
    // The sensor names are gathered before any selection changes the combo box; they serve the
    // error message and the search order.
    QStringList sensors;
    for (int i = 0; i < panel->sensorCombo()->count(); ++i)
        sensors << panel->sensorCombo()->itemText(i);
    if (!request.sensor.isEmpty()) {
        // A failure of selectFormat is told apart afterwards: either the combo box has no such
        // sensor (compared without regard to case), or that sensor lacks the format.
        if (!panel->selectFormat(request.sensor, request.format)) {
            if (panel->sensorCombo()->findText(request.sensor, Qt::MatchFixedString) < 0)
                return fail(tr("unknown sensor \"%1\"; the sensors are %2.")
                                .arg(request.sensor, sensors.join(QLatin1String(", "))));
            return fail(tr("sensor %1 has no recording format \"%2\".").arg(request.sensor, request.format));
        }
    } else if (!request.format.isEmpty()) {
        // The sensor shown first, then the others.
        sensors.move(panel->sensorCombo()->currentIndex(), 0);
        // The first sensor that accepts the format stays selected, and once found is true no later
        // sensor is tried. For example, with sensors A, B and C and B current, the order tried is
        // B, A, C.
        bool found = false;
        for (const QString &sensor : std::as_const(sensors))
            if (!found)
                found = panel->selectFormat(sensor, request.format);
        if (!found)
            return fail(tr("no sensor has a recording format \"%1\".").arg(request.format));
    }
    return 0;
}

// Writes to standard output in the local 8-bit encoding and adds no newline; callers end their own
// lines.
void print(const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

// The decision --decision names, else the only one, else the default intent's.
bool pickDecision(const Fdl::Document &document, const QString &id, const QString &fdl, FramingExchange::Choice *out)
{
    // Takes the first matching decision in FramingExchange's order. With no ID, a list of one
    // choice matches at once; otherwise the match is the first decision whose intent is the
    // document's default. For example, with two decisions on intents A and B and default B, the
    // second is taken.
    const QList<FramingExchange::Choice> choices = FramingExchange::choices(document);
    QStringList ids;
    for (const FramingExchange::Choice &c : choices) {
        const Fdl::FramingDecision &decision
            = document.contexts.at(c.context).canvases.at(c.canvas).framingDecisions.at(c.decision);
        ids << decision.id;
        const bool wanted = id.isEmpty() ? (choices.size() == 1
                                || (!document.defaultFramingIntent.isEmpty()
                                    && decision.framingIntentId == document.defaultFramingIntent))
                                         : decision.id == id;
        if (wanted) {
            *out = c;
            return true;
        }
    }
    // Nothing matched, so every ID seen is listed for the user to choose from. fail's exit code is
    // dropped here and false is returned; the caller exits with 1.
    if (id.isEmpty())
        fail(tr("%1 holds %2 framing decisions; choose one with --decision: %3.")
                 .arg(fdl)
                 .arg(choices.size())
                 .arg(ids.join(QLatin1String(", "))));
    else
        fail(
            tr("%1 has no framing decision \"%2\"; its decisions are %3.").arg(fdl, id, ids.join(QLatin1String(", "))));
    return false;
}

// For example: "1920 x 804 px at (0, 138)".
QString rectText(const TRect &r)
{
    return tr("%1 x %2 px at (%3, %4)").arg(r.w).arg(r.h).arg(r.x).arg(r.y);
}

// Reads the list and picks the decision before the preset is copied, so a bad list fails early.
// The panel then makes the changes the editor would make. Each change it signals is written to the
// copy in one transaction, together with the format record, and the copy is then saved whole as
// OUT.preset.
int applyFdl(const Request &request)
{
    const QString fdl = QDir::current().absoluteFilePath(request.fdl);
    const QString input = QDir::current().absoluteFilePath(request.input);
    const QString output = QDir::current().absoluteFilePath(request.output);
    // Links can only be resolved once the output exists. canonicalFilePath catches an output that
    // reaches the input through a symbolic link, which the plain path comparison in readRequest
    // cannot. Exit code 2 is the one used for wrong usage.
    if (QFileInfo::exists(output) && QFileInfo(output).canonicalFilePath() == QFileInfo(input).canonicalFilePath())
        return fail(tr("%1 is the input preset; --apply-fdl writes a copy.").arg(output), 2);
    Fdl::Document document;
    QString error;
    if (!Fdl::readFile(fdl, &document, &error))
        return fail(tr("%1: %2").arg(fdl, error));
    FramingExchange::Choice choice;
    if (!pickDecision(document, request.decision, fdl, &choice))
        return 1;

    PresetCopy copy;
    Ovelin panel;
    if (const int code = present(input, &copy, &panel, true))
        return code;
    QMap<QString, QString> changes;
    // This is connected after present, so only the changes made below are collected: the format
    // selection and the two guides. A QMap keeps the last value for each name, so each row is
    // written once, with its final value.
    QObject::connect(&panel, &Ovelin::changeMade,
        [&changes](const QString &name, const QString &value) { changes.insert(name, value); });
    // -1 tells planImport that no format was chosen by hand. With --sensor and --format, it
    // becomes the index the panel shows after selecting them.
    int chosen = -1;
    if (!request.sensor.isEmpty()) {
        if (const int code = selectRequested(request, &panel))
            return code;
        chosen = panel.currentFormatIndex();
    }
    const QList<FramingExchange::Format> formats = panel.formats();
    FramingExchange::ImportPlan plan;
    if (!FramingExchange::planImport(document, choice, formats, panel.currentFormatIndex(),
            panel.sensorCombo()->currentText(), &plan, &error, chosen)) {
        const Fdl::Canvas &canvas = document.contexts.at(choice.context).canvases.at(choice.canvas);
        QStringList closest;
        // Only the first five candidates are listed, in the order candidates returns them, which
        // the message calls closest in aspect.
        for (int index : FramingExchange::candidates(formats, canvas).mid(0, 5))
            closest << FramingExchange::candidateText(formats[index]);
        return fail(tr("%1\nGive the format with --sensor NAME --format NAME; the closest in aspect are:\n  %2")
                        .arg(error, closest.join(QLatin1String("\n  "))));
    }
    const FramingExchange::Format &format = formats.at(plan.format);
    // The planned format is selected before the guides, so the rectangles are applied to the
    // format they were planned for. Guide 0 takes the frame and guide 1 the protection, as the
    // option's help describes.
    panel.selectFormat(format.sensor, format.name);
    panel.applyAbsoluteGuide(0, plan.frame);
    if (plan.hasAction)
        panel.applyAbsoluteGuide(1, plan.action);

    // One transaction, as a save of the editor: the rows the import changed and
    // the format they were made for.
    Database &preset = *copy.preset;
    bool written = true;
    // Stops at the first row that cannot be written; written then stays false, and the format
    // record and COMMIT are skipped too.
    for (auto it = changes.cbegin(); it != changes.cend() && written; ++it)
        written = MainWindow::writeParameter(preset, it.key(), it.value());
    written = written && FormatRecord::write(preset, format.sensor, format.name)
        && preset.executeQueries(QStringLiteral("COMMIT;"));
    if (!written) {
        // Rolling back leaves the copy as presented. It lies in the temporary directory and is
        // removed with it.
        preset.executeQueries(QStringLiteral("ROLLBACK;"));
        return fail(tr("%1: the framing cannot be written to the copy of the preset.").arg(input));
    }
    // Closing the database before the file is read back means the bytes copied hold everything
    // committed. QSaveFile then replaces OUT.preset only whole.
    copy.preset.reset();
    QFile source(copy.path);
    QSaveFile target(output);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly) || target.write(source.readAll()) < 0
        || !target.commit())
        return fail(tr("%1: the preset cannot be written: %2").arg(output, target.errorString()));

    // The summary is printed only after the file is written, for example "Frame Guide: 4096 x 1716
    // px at (0, 222)".
    const Fdl::Canvas &canvas = document.contexts.at(choice.context).canvases.at(choice.canvas);
    const Fdl::FramingDecision &decision = canvas.framingDecisions.at(choice.decision);
    QString text = tr("Framing decision: %1 of canvas %2\n").arg(decision.id, canvas.id);
    text += tr("Recording format: %1 %2\n").arg(format.sensor, format.name);
    text += tr("Frame Guide: %1\n").arg(rectText(plan.frame));
    if (plan.hasAction)
        text += tr("Action Guide: %1\n").arg(rectText(plan.action));
    for (const QString &note : std::as_const(plan.notes))
        text += tr("Note: %1\n").arg(note);
    text += tr("Written: %1\n").arg(output);
    print(text);
    return 0;
}

} // namespace

// Preview and chart present the copy without a transaction, since nothing is written back. They
// select the requested format, then write the output file.
int run(const Request &request)
{
    if (request.applyFdl)
        return applyFdl(request);
    const QString input = QDir::current().absoluteFilePath(request.input);
    const QString output = QDir::current().absoluteFilePath(request.output);
    PresetCopy copy;
    Ovelin panel;
    if (const int code = present(input, &copy, &panel, false))
        return code;
    if (const int code = selectRequested(request, &panel))
        return code;
    if (request.chart) {
        QString error;
        if (!FramingChart::write(panel, QFileInfo(input).completeBaseName(), output, &error))
            return fail(tr("%1: the chart cannot be written: %2").arg(output, error));
        return 0;
    }
    // Without --size, the picture takes the recording format's full size.
    const QSize size = request.size.isValid() ? request.size : panel.fullFormatSize();
    // Transparent is tested first; readRequest refuses --black together with --transparent, so at
    // most one of them is set.
    const QImage image = panel.renderPreview(size,
        request.transparent ? Canvas::Background::Transparent
            : request.black ? Canvas::Background::Black
                            : Canvas::Background::Picture);
    // A null image is reported as one that does not fit in memory, giving the size that was asked
    // for.
    if (image.isNull())
        return fail(tr("a picture of %1 x %2 pixels does not fit in memory.").arg(size.width()).arg(size.height()));
    QString error;
    if (!savePng(image, output, &error))
        return fail(tr("%1: the picture cannot be written: %2").arg(output, error));
    return 0;
}

} // namespace PreviewExport
