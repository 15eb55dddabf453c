/*
 * Maps a panel class name to a constructor and creates the panel only when the preset version is
 * new enough for its table. Each entry pairs a class's Qt meta-object, whose class name is the
 * lookup key, with a factory function. The same name also selects the panel table, so the class
 * name, the entry and the table name must agree.
 */
#include "tarvik/modules/panels/PanelFactory.h"

#include "tarvik/modules/panels/Bezel.h"
#include "tarvik/modules/panels/CrownDuroma.h"
#include "tarvik/modules/panels/DorselDuroma.h"
#include "tarvik/modules/panels/Eyepiece.h"
#include "tarvik/modules/panels/Farwand1.h"
#include "tarvik/modules/panels/Farwand2.h"
#include "tarvik/modules/panels/Grip1.h"
#include "tarvik/modules/panels/Grip2.h"
#include "tarvik/modules/panels/Grip3.h"
#include "tarvik/modules/panels/GripDuroma1.h"
#include "tarvik/modules/panels/GripDuroma2.h"
#include "tarvik/modules/panels/GripDuroma3.h"
#include "tarvik/modules/panels/KeelPackDuroma.h"
#include "tarvik/modules/panels/LateroDuroma1.h"
#include "tarvik/modules/panels/LateroDuroma2.h"
#include "tarvik/modules/panels/Monitor.h"
#include "tarvik/modules/panels/Nucla.h"
#include "tarvik/modules/panels/NuclaDuroma.h"
#include "tarvik/modules/panels/Pivora.h"
#include "tarvik/modules/panels/Portex.h"
#include "tarvik/modules/panels/Recorder.h"
#include "tarvik/modules/panels/RecorderDuroma.h"
#include "tarvik/modules/panels/ZENTRIXPackDuroma.h"

#include <QMetaObject>

#include <iterator>

namespace {

struct Entry {
    const QMetaObject *meta;
    ModulePanel *(*make)(const QString &prefix, const QString &title, QWidget *parent);
};

// The lambda captures nothing, which is what lets it convert to the plain function pointer stored
// in Entry.
template <class T> Entry entry()
{
    return {&T::staticMetaObject, [](const QString &prefix, const QString &title, QWidget *parent) -> ModulePanel * {
                return new T(prefix, title, parent);
            }};
}

const Entry *findEntry(const QString &className)
{
    // Built once on the first call and searched linearly; the first match wins.
    static const Entry entries[] = {
        entry<Farwand1>(),
        entry<Farwand2>(),
        entry<Nucla>(),
        entry<Recorder>(),
        entry<Monitor>(),
        entry<Eyepiece>(),
        entry<Bezel>(),
        entry<Grip1>(),
        entry<Grip2>(),
        entry<Grip3>(),
        entry<Portex>(),
        entry<Pivora>(),
        entry<NuclaDuroma>(),
        entry<RecorderDuroma>(),
        entry<KeelPackDuroma>(),
        entry<DorselDuroma>(),
        entry<ZENTRIXPackDuroma>(),
        entry<CrownDuroma>(),
        entry<LateroDuroma1>(),
        entry<LateroDuroma2>(),
        entry<GripDuroma1>(),
        entry<GripDuroma2>(),
        entry<GripDuroma3>(),
    };
    for (const Entry &e : entries) {
        if (className == QLatin1String(e.meta->className()))
            return &e;
    }
    return nullptr;
}

} // namespace

namespace PanelFactory {

BaseModule *create(
    const QString &className, const QString &prefix, const QString &title, int presetVersion, QWidget *parent)
{
    const Entry *e = findEntry(className);
    if (!e)
        return nullptr;
    // A preset older than the table's sinceVersion gets no panel: with sinceVersion 3, presets 1
    // and 2 get null and preset 3 gets the panel.
    if (presetVersion < PanelTables::table(e->meta->className()).sinceVersion)
        return nullptr;
    return e->make(prefix, title, parent);
}

// Makes the same two checks as create() without building anything, so both agree for every name
// and version.
bool exists(const QString &className, int presetVersion)
{
    const Entry *e = findEntry(className);
    return e && presetVersion >= PanelTables::table(e->meta->className()).sinceVersion;
}

// The names come from the panel tables, in their order, with no version filter and no check
// against the entries above.
QStringList classNames()
{
    QStringList names;
    for (const PanelTables::Panel &panel : PanelTables::all())
        names.append(QLatin1String(panel.className));
    return names;
}

} // namespace PanelFactory
