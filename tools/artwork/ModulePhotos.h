#pragma once

#include <QString>
#include <QStringList>

// Draws the module photographs and the panel button faces from the panel tables
// and the module looks. Returns false after the first file it cannot write. A
// photograph whose look the looks' checks refuse, or with a region that does not
// come out over a drawn key, is not written; the reasons are listed in *problems.
bool drawModuleArtwork(const QString &root, QStringList *problems);
