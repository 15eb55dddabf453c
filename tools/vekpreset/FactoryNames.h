#pragma once

#include "tarvik/app/Camera.h"
#include "tarvik/app/KeyMappingModel.h"

#include <QString>

#include <memory>

class CameraCatalogue;
class Database;
class FactoryLookup;
struct sqlite3;

// The factory data of one preset's camera family and version, loaded when first
// needed as the editor loads it, naming the preset's key events (through the
// editor's key-mapping model) and mapped actions.
class FactoryNames {
public:
    // family: the preset's camera family; invalid to tell it from the preset
    // (its meta table, else the only family with its version).
    FactoryNames(sqlite3 *db, const CameraCatalogue &cameras, tarvik_camera_t family = TARVIK_CAMERA_INVALID);
    ~FactoryNames();
    FactoryNames(const FactoryNames &) = delete;
    FactoryNames &operator=(const FactoryNames &) = delete;

    // Null when the family or version has no factory data.
    Database *factory();
    int presetVersion();

    // The factory's name of a mapping row's event ("GR User A Press"); empty when unknown.
    QString event(const QString &rowName);
    // The name of a mapping row's value ("Apply Look Look_01"); empty when unknown.
    QString value(const QString &rowName, const QString &value);

    // An event name taken apart into the module's prefix and the rest ("GR",
    // "User A Press"); the prefix is empty when no module's prefix fits.
    static QPair<QString, QString> splitEvent(const QString &event);

private:
    sqlite3 *m_db;
    const CameraCatalogue &m_cameras;
    tarvik_camera_t m_family;
    int m_version = 0;
    std::unique_ptr<FactoryLookup> m_lookup;
    KeyMappingModel m_events;
    bool m_tried = false;
};
