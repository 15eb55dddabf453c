#pragma once

#include <QString>
#include <QStringList>

// Draws the module photographs and the panel button faces from the panel tables.
// Returns false after the first file it cannot write; every region that does not
// come out over a drawn key is listed in *problems.
bool drawModuleArtwork(const QString &root, QStringList *problems);
