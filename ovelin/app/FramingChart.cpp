/*
 * Draws a framing chart of the panel's current guides, as a PNG at the full format size or as a
 * one-page landscape PDF; the path's suffix decides which. Both render the panel's preview on
 * black and build one label per shown guide plus a header line. placeTags then stacks the tag
 * boxes so that none overlaps another. The header is always the first text and the first box, and
 * the guide texts follow in guide order, which drawTexts and texts() both rely on.
 */
#include "ovelin/app/FramingChart.h"

#include "common/app/CustomComboBox.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/app/PreviewExport.h"
#include "ovelin/guide/GuideGeometry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace FramingChart {

namespace {

// Translations for these strings are looked up under the context FramingChart.
QString tr(const char *text)
{
    return QCoreApplication::translate("FramingChart", text);
}

struct Label {
    QString text;
    QRectF area; // the guide, as a fraction of the format's frame
};

QList<Label> labels(const Ovelin &panel)
{
    const TRect format = panel.currentFormatRect();
    const float squeeze = panel.currentSqueeze();
    QList<Label> list;
    // An empty format rect would divide by zero below, so it gives no labels.
    if (format.w <= 0 || format.h <= 0)
        return list;
    for (const FramingExchange::GuideRect &guide : panel.guideRects()) {
        const TRect &r = guide.rect;
        // Hidden guides and guides of zero size get no label.
        if (!guide.shown || r.w <= 0 || r.h <= 0)
            continue;
        // The ratio the picture has once the lens's squeeze is undone.
        const double aspect = double(r.w) * squeeze / r.h;
        // For example, a 1920 x 1600 guide with squeeze 2.0 reads 2.40:1.
        const QString text = tr("%1: %2 x %3 px, %4:1, origin (%5, %6)")
                                 .arg(guide.title)
                                 .arg(r.w)
                                 .arg(r.h)
                                 .arg(aspect, 0, 'f', 2)
                                 .arg(r.x - format.x)
                                 .arg(r.y - format.y);
        // Fractions of the format. With format x 100 and width 4000, a guide at x 300 and width
        // 2000 gives x 0.05 and width 0.5.
        list.append({text,
            QRectF(double(r.x - format.x) / format.w, double(r.y - format.y) / format.h, double(r.w) / format.w,
                double(r.h) / format.h)});
    }
    return list;
}

QString header(const Ovelin &panel, const QString &presetName)
{
    return tr("Sensor: %1    Format: %2    Squeeze: %3x    Preset: %4")
        .arg(panel.sensorCombo()->currentText(), panel.formatCombo()->currentText(),
            QString::number(double(panel.currentSqueeze()), 'f', 2), presetName);
}

// Text that stays legible over any picture: light on a dark box.
void drawTag(QPainter &painter, const QRectF &box, const QString &text)
{
    // The same quarter-line pad that placeTags adds on each side, so the text fits the box
    // exactly.
    const double pad = QFontMetricsF(painter.font()).height() / 4;
    painter.fillRect(box, QColor(0, 0, 0, 170));
    painter.setPen(Qt::white);
    painter.drawText(box.adjusted(pad, pad, -pad, -pad), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void drawTexts(QPainter &painter, const QRectF &frame, const QList<Label> &list, const QString &headerText,
    const QPointF &headerAt)
{
    // texts[i + 1] belongs to areas[i], the alignment placeTags expects with the header first.
    QStringList texts {headerText};
    QList<QRectF> areas;
    for (const Label &label : list) {
        texts << label.text;
        areas << label.area;
    }
    const QList<QRectF> boxes = placeTags(QFontMetricsF(painter.font()), frame, areas, texts, headerAt);
    for (int i = 0; i < boxes.size(); ++i)
        drawTag(painter, boxes.at(i), texts.at(i));
}

void setFontPixels(QPainter &painter, double pixels)
{
    QFont font = painter.font();
    // Never smaller than 8 pixels, however small the page or image.
    font.setPixelSize(std::max(8, int(pixels)));
    painter.setFont(font);
}

bool writePdf(Ovelin &panel, const QString &presetName, const QString &path, QString *error)
{
    // QSaveFile replaces the target only on commit(). cancelWriting() leaves any existing file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    {
        // The painter and the writer must end, finishing the page, before the file is committed,
        // hence the inner scope.
        QPdfWriter pdf(&file);
        pdf.setCreator(QCoreApplication::applicationName());
        pdf.setTitle(tr("Framing chart: %1").arg(presetName));
        pdf.setResolution(150);
        // US imperial locales get Letter; every other locale gets A4.
        const QPageSize size(
            QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
        pdf.setPageLayout(
            QPageLayout(size, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        QPainter painter(&pdf);
        if (!painter.isActive()) {
            *error = tr("the PDF page cannot be drawn.");
            file.cancelWriting();
            return false;
        }
        const QRectF page(0, 0, pdf.width(), pdf.height());
        setFontPixels(painter, page.height() / 48);
        // The header band is 2.2 lines tall above the picture.
        const double headerHeight = QFontMetricsF(painter.font()).height() * 2.2;
        const QSize full = panel.fullFormatSize();
        // Fits the format below the header band, keeping its shape, and centres it across. For
        // example, a 1600 x 900 area and a 4000 x 3000 format give 1200 x 900, offset 200.
        QSizeF fitted = QSizeF(full).scaled(page.width(), page.height() - headerHeight, Qt::KeepAspectRatio);
        const QRectF frame(QPointF(page.x() + (page.width() - fitted.width()) / 2, page.y() + headerHeight), fitted);
        // Rendered at the frame's size, so drawImage copies it pixel for pixel.
        const QImage picture = panel.renderPreview(frame.size().toSize(), Canvas::Background::Black);
        if (picture.isNull()) {
            *error = tr("the chart cannot be drawn.");
            file.cancelWriting();
            return false;
        }
        painter.drawImage(frame.topLeft(), picture);
        // The header sits at the page's top-left corner; guide tags are placed relative to the
        // picture's frame.
        drawTexts(painter, frame, labels(panel), header(panel, presetName), page.topLeft());
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

QList<QRectF> placeTags(const QFontMetricsF &metrics, const QRectF &frame, const QList<QRectF> &guideAreas,
    const QStringList &texts, const QPointF &headerAt)
{
    // Both are tied to the line height, so tag spacing scales with the font.
    const double pad = metrics.height() / 4;
    const double inset = metrics.height() / 2;
    auto box = [&](const QPointF &at, const QString &text) {
        return QRectF(at, QSizeF(metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + 2 * pad));
    };
    QList<QRectF> placed;
    for (int i = 0; i < texts.size(); ++i) {
        // The header is placed where asked, untested, so guide tags move around it.
        if (i == 0) {
            placed << box(headerAt, texts.first());
            continue;
        }
        const QRectF &area = guideAreas.at(i - 1);
        // Each tag starts one inset inside its guide's top-left corner.
        QRectF tag
            = box(QPointF(frame.x() + area.x() * frame.width() + inset, frame.y() + area.y() * frame.height() + inset),
                texts.at(i));
        // Moving down past one box may meet another: start over until none is hit.
        for (auto hit = placed.cbegin(); hit != placed.cend();) {
            // A box that intersects the tag ends below the tag's top, so each move goes strictly
            // downward and the loop ends.
            if (hit->intersects(tag)) {
                tag.moveTop(hit->bottom() + inset / 2);
                hit = placed.cbegin();
            } else {
                ++hit;
            }
        }
        placed << tag;
    }
    return placed;
}

// Gives the same strings the chart draws, in the same order, header first.
QStringList texts(const Ovelin &panel, const QString &presetName)
{
    QStringList list {header(panel, presetName)};
    for (const Label &label : labels(panel))
        list << label.text;
    return list;
}

QImage image(Ovelin &panel, const QString &presetName)
{
    // A null image is returned when a picture of the full format size cannot be made.
    QImage chart = panel.renderPreview(panel.fullFormatSize(), Canvas::Background::Black);
    if (chart.isNull())
        return chart;
    QPainter painter(&chart);
    setFontPixels(painter, chart.height() / 40.0);
    const QRectF frame(QPointF(0, 0), chart.size());
    // The header sits at the foot so that it hides no guide's label.
    const double line = QFontMetricsF(painter.font()).height();
    drawTexts(painter, frame, labels(panel), header(panel, presetName), QPointF(line, chart.height() - 2.5 * line));
    return chart;
}

bool write(Ovelin &panel, const QString &presetName, const QString &path, QString *error)
{
    // Any suffix other than png in any case, including none, writes a PDF.
    if (QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0)
        return writePdf(panel, presetName, path, error);
    const QImage chart = image(panel, presetName);
    if (chart.isNull()) {
        // The error names the size that could not be allocated.
        const QSize size = panel.fullFormatSize();
        *error = tr("a picture of %1 x %2 pixels cannot be made.").arg(size.width()).arg(size.height());
        return false;
    }
    return PreviewExport::savePng(chart, path, error);
}

} // namespace FramingChart
