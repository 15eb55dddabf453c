#pragma once

#include "tarvik/app/Camera.h"

#include <QString>
#include <QStringList>

class CameraCatalogue;

// Writes a preset for another firmware: a new file started from that firmware's
// Default template, carrying the key mappings the target's factory data knows (or
// the guide rows), encrypted exactly when the target's preset version is above 8.
// The input is only read; the output appears complete or not at all.
class FirmwareConversion {
public:
    struct Request {
        QString input;
        QString output;
        QString firmware; // "6.4.x"
        // The key mappings' family when the input does not record it, or instead of
        // what it records; the output is for the same family.
        tarvik_camera_t family = TARVIK_CAMERA_INVALID;
        bool force = false; // replace an existing output
        int kinds = 0; // SemanticCheck kinds the input holds; 0 tells from its rows
    };

    struct Result {
        bool ok = false;
        QString error; // why nothing was written
        int version = 0; // of the output
        bool encrypted = false;
        QString target; // "Tano/Brisola 6.4.x", "guides 6.4.x"
        int carried = 0;
        QStringList notCarried; // "ROW (names): why"
        QStringList fromTemplate; // guide rows the input lacked, taken from the template
    };

    explicit FirmwareConversion(const CameraCatalogue &cameras);

    Result convert(const Request &request) const;

    // The firmware versions that guide presets can be written for.
    static QStringList guideFirmwares();

private:
    const CameraCatalogue &m_cameras;
};
