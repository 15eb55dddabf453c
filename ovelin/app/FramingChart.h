#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class Ovelin;
class QFontMetricsF;
class QImage;

// A framing chart for the camera test and for post: the shown format's full frame
// with the guides drawn, each labelled with its name, size, aspect ratio and
// origin, under a header naming sensor, format, squeeze and preset.
namespace FramingChart {

// The boxes of the header (texts[0], at headerAt) and of each guide's label
// (texts[i], inside the top-left corner of guideAreas[i - 1], a fraction of the
// frame), each label stepped down past every box placed before it, so that no
// text covers another.
QList<QRectF> placeTags(const QFontMetricsF &metrics, const QRectF &frame, const QList<QRectF> &guideAreas,
    const QStringList &texts, const QPointF &headerAt);
// The header line, then one label per shown guide.
QStringList texts(const Ovelin &panel, const QString &presetName);
// The chart at the format's full size, squeeze undone. Null when it cannot be
// allocated.
QImage image(Ovelin &panel, const QString &presetName);
// Writes a PNG (".png") or a landscape PDF page (any other name: A4, or Letter where
// the locale measures in inches), whole or not at all.
bool write(Ovelin &panel, const QString &presetName, const QString &path, QString *error);

} // namespace FramingChart
