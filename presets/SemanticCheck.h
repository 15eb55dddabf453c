#pragma once

#include "tarvik/app/Camera.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class CameraCatalogue;
class Database;
struct PresetRows;

// What in a preset the camera of its family and firmware will not take: key
// mappings its factory data does not know or cannot store, guide rows missing or
// out of their ranges. Rows that neither editor writes are reported as information.
class SemanticCheck {
public:
    struct Finding {
        enum Severity { Problem, Information };
        Severity severity = Problem;
        QString row; // the parameters row, or the table, the finding is about
        QString names; // for mappings: "event, action" as the factory names them
        QString text; // what is wrong

        // "problem: KEY_MAPPING_65793 (GR User A Press, Apply Look): the look name is empty"
        QString line() const;
    };

    enum Kind { KeyMappings = 1, Guides = 2 };

    explicit SemanticCheck(const CameraCatalogue &cameras);

    // Who may lend the factory data of a family and version that is already open;
    // it answers null where it has none, and the check builds its own.
    using OpenFactory = std::function<Database *(tarvik_camera_t family, int presetVersion)>;
    void setOpenFactory(OpenFactory openFactory) { m_openFactory = std::move(openFactory); }

    // kinds: which checks to run; 0 decides from the rows (a key-mapping meta table
    // or mapping rows; guide rows). family: the key mappings' family when the
    // preset does not record it, or instead of what it records.
    QList<Finding> run(const PresetRows &rows, int kinds = 0, tarvik_camera_t family = TARVIK_CAMERA_INVALID) const;

    static int kindsOf(const PresetRows &rows);
    // The family the preset records, else the only family that has its version.
    static tarvik_camera_t familyOf(const PresetRows &rows, const CameraCatalogue &cameras);
    // Whether a row name is KEY_MAPPING_ followed by a key code written as the
    // editors write it.
    static bool isMappingName(const QString &name);
    // Whether a row name reads as a key mapping's without being one exactly
    // ("key_mapping_65793", "KEY_MAPPING_ 65793").
    static bool looksLikeMappingName(const QString &name);
    // Why a look, preset or script name cannot be a file name on the camera; empty when it can.
    static QString fileNameProblem(const QString &actionName, const QString &fileName);
    // Whether any finding is a problem; information does not count.
    static bool hasProblems(const QList<Finding> &findings);

    static const char keyMappingPrefix[];
    static const char focusRowName[];

private:
    const CameraCatalogue &m_cameras;
    OpenFactory m_openFactory;
};
