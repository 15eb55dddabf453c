#pragma once

#include <QString>

// Draws each program's launcher icon as PNGs for the hicolor sizes and as one
// SVG, from the same shapes, under ROOT/dist/icons/hicolor.
bool drawProgramIcons(const QString &root, QString *problem);
