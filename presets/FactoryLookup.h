#pragma once

#include "tarvik/app/Camera.h"

#include <QString>

#include <memory>

class CameraCatalogue;
class Database;

// The factory data of one camera family and preset version, asked the questions
// that a check or a conversion of key mappings asks.
class FactoryLookup {
public:
    // open: the family's data for that version, already open (the key-mapping
    // editor's), used instead of building it again; null builds it.
    FactoryLookup(const CameraCatalogue &cameras, tarvik_camera_t family, int presetVersion, Database *open = nullptr);
    ~FactoryLookup();
    FactoryLookup(const FactoryLookup &) = delete;
    FactoryLookup &operator=(const FactoryLookup &) = delete;

    // Null when the family or version has no factory data.
    Database *factory() const { return m_factory; }
    // "Tano/Brisola 6.1.x, 6.2.x": the firmware versions the data belongs to.
    QString description() const { return m_description; }

    // The event of a key code; empty when the data set has none.
    QString eventName(const QString &keyCode) const;
    // The action of an id, decoded; empty when the data set has none.
    QString actionName(const QString &id) const;
    // Whether "Show Dialog" mappings store dialog ids (all data sets but the oldest).
    bool hasDialogIds() const { return m_dialogIds; }
    // The dialog a stored mapping names (by id, or by its shown name where the data
    // set has no ids), decoded; empty when there is none.
    QString dialogOf(const QString &stored) const;
    // What a mapping stores after the colon for a dialog shown as `name`: its id,
    // or the name itself; empty when the data set has no such dialog.
    QString storedDialog(const QString &name) const;

private:
    QString first(const QString &sql, const QVariant &parameter) const;

    Database *m_factory = nullptr;
    std::unique_ptr<Database> m_built;
    QString m_description;
    bool m_dialogIds = false;
};
