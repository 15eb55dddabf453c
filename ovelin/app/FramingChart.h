#pragma once

#include <QString>
#include <QStringList>

class Ovelin;
class QImage;

// A framing chart for the camera test and for post: the shown format's full frame
// with the guides drawn, each labelled with its name, size, aspect ratio and
// origin, under a header naming sensor, format, squeeze and preset.
namespace FramingChart {

// The header line, then one label per shown guide.
QStringList texts(const Ovelin &panel, const QString &presetName);
// The chart at the format's full size, squeeze undone. Null when it cannot be
// allocated.
QImage image(Ovelin &panel, const QString &presetName);
// Writes a PNG (".png") or a landscape PDF page (any other name: A4, or Letter where
// the locale measures in inches), whole or not at all.
bool write(Ovelin &panel, const QString &presetName, const QString &path, QString *error);

} // namespace FramingChart
