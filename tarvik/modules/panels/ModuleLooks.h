#pragma once

#include "tarvik/modules/panels/PanelTable.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// How each module is drawn round its keys, in photograph coordinates. The artwork
// generator paints the photographs from these tables, and the mapping sheet keeps
// its numbers off the key faces and the lettering they place, so neither copies
// the other's numbers.
namespace ModuleLooks {

// Barrel: graphite turned into a cylinder lying across the picture.
enum class Material { Graphite, Rubber, Alloy, Barrel };

struct Housing {
    QRectF rect;
    qreal radius;
    Material material;
};

// Fittings of a housing that carry no key: connector sockets, vent slots, a media slot.
enum class DetailKind { Socket, Vents, MediaSlot };

struct Detail {
    DetailKind kind;
    QRectF rect;
};

// The module round its keys: housings drawn in order, glass areas (displays), the
// maker's lettering with the start of its baseline, fittings.
struct Look {
    const char *panel;
    std::vector<Housing> housings;
    std::vector<QRectF> displays;
    const char *logo;
    QPointF logoAt;
    std::vector<Detail> details {};
};

enum class KeyShape { Button, Rocker, Wheel, Ring, Slider };

// Printed lettering and the box it is drawn inside: a key's legend centred in it,
// the maker's lettering from its baseline.
struct Label {
    QString text;
    QRectF rect;
    int pixelSize;
    int letterSpacing;
    int group; // the key group of a legend; -1 for the maker's lettering
    QPointF baseline {};
};

constexpr int legendPixelSize = 11;
// The drop shadow: how far down and right it falls, and the radius of each of the
// three box blurs that soften it (together close to a Gaussian).
constexpr int shadowDx = 4;
constexpr int shadowDy = 6;
constexpr int shadowBlur = 4;
// Room between the module and the buttons or summary beside it.
constexpr qreal containerClearance = 4;

const std::vector<Look> &all();
// The look of a panel class; null for an unknown name.
const Look *find(const char *className);

// The outline of the housings together.
QPainterPath body(const Look &look);
KeyShape shapeOf(const PanelTables::Panel &panel, const PanelTables::KeyGroup &group);
// A key's region on the photograph, and its face with the dark well round it.
QRectF keyRect(const PanelTables::Panel &panel, const PanelTables::KeyGroup &group);
QRectF keyFace(const PanelTables::Panel &panel, const PanelTables::KeyGroup &group);
// The printed legend of a key, empty where the key speaks for itself.
QString legendOf(const PanelTables::Panel &panel, const PanelTables::KeyGroup &group);
// The legends beside the keys, then the maker's lettering. The boxes are sized from
// the letters, not from a font, so every machine places them alike.
QList<Label> labels(const PanelTables::Panel &panel, const Look &look);
// The Clear/Edit buttons and the widest summary of every group, in photograph coordinates.
QList<QRectF> containers(const PanelTables::Panel &panel);
// How far the shadow of a body can reach.
QRectF shadowReach(const Look &look);
// What the artwork must not be: a region off its picture, a key or lettering
// outside the part the panel shows, a button or summary over the module, a
// shadow cut off by the edge of that part.
QStringList problems(const PanelTables::Panel &panel, const Look &look);

} // namespace ModuleLooks
