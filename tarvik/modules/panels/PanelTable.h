#pragma once

#include <QString>
#include <QtCore/qnamespace.h>
#include <QtGlobal>

#include <vector>

// What one module panel is made of, as plain data: the panel widgets, the
// artwork generator and the tests all read these tables, so a region, its key
// codes and the key drawn under it cannot drift apart. Coordinates are form
// coordinates unless said otherwise.
namespace PanelTables {

struct Rect {
    int x;
    int y;
    int w;
    int h;
};

struct Point {
    int x;
    int y;
};

struct Size {
    int w;
    int h;
};

constexpr Size standardFormSize {1280, 854};
constexpr Rect titleGeometry {10, 10, 1261, 52};
constexpr Size buttonsContainerSize {81, 36};
constexpr Size summaryContainerSize {16, 36};
constexpr int faceButtonSize = 26;
// The room the summary labels of a group share; the Bezel Keys panel's is narrower.
constexpr int summaryWidth = 529;
constexpr int narrowSummaryWidth = 323;

// A key code packs the module, the kind of event and the key: module << 16 |
// kind << 8 | key, as the factory data numbers its events.
enum class Module : int {
    Body = 0, // also the switch inputs of family 1's packs
    Grip = 1, // family 0
    Recorder = 3,
    Farwand = 4,
    Monitor = 5,
    RearMonitor = 7,
    Eyepiece = 8,
    RearEyepiece = 9,
    Portex = 10,
    Bezel = 11,
    Pivora = 13,
    Latero = 13, // family 1's side panel is the same module
    Crown = 14,
    DuromaGrip = 15,
};

// An input's two edges are a press and a release too; which edge the data sets call
// "High" differs from input to input.
enum class Kind : int {
    Press = 1,
    Release = 2,
    Clockwise = 4,
    CounterClockwise = 8,
};

// Key numbers. Modules that share a key number it alike, so one name serves them
// all; a chord or an input takes a number its module leaves free, which elsewhere
// may be a user key.
enum class Key : int {
    UserA = 1,
    UserB = 2,
    UserC = 3,
    UserD = 4,
    User1 = 5,
    User2 = 6,
    User3 = 7,
    User4 = 8,
    User5 = 9,
    User6 = 10,
    User7 = 11,
    UserAPlusD = 5,
    User1Plus2 = 7,
    User1Plus4 = 12,
    BezelA = 1,
    BezelB = 2,
    BezelC = 3,
    BezelD = 4,
    Bezel1 = 5,
    Bezel2 = 6,
    Bezel3 = 7,
    Bezel4 = 8,
    GpiA = 1, // the Portex inputs
    GpiB = 2,
    Sw1 = 3,
    Sw2 = 4,
    GpiIn = 5, // the body's inputs
    SwIn = 6,
    Sw2In = 7,
    StillSelect = 13,
    MovieSelect = 14,
    RecordHalf = 15,
    RecordFull = 16,
    // A module's first and second rotary control, named by where they sit (Front,
    // Jog, Side), which differs between the grips of the two families.
    Rotary = 26,
    SecondRotary = 27,
    Backlight = 29,
    NavMenu = 30,
    NavNorth = 31,
    NavSouth = 32,
    NavEast = 33,
    NavWest = 34,
    NavEnter = 35,
    Up = 31,
    Down = 32,
    RockerPlus = 42,
    RockerMinus = 43,
};

constexpr int keyCode(Module module, Kind kind, Key key)
{
    return int(module) << 16 | int(kind) << 8 | int(key);
}

// One row of a key group. Panels built twice (body and rear module) carry both
// codes; the title picks one when the panel loads.
struct KeyRow {
    int code;
    int rearCode = 0; // 0: the panel serves one module only
    int sinceVersion = 0; // first preset version whose group has the row
};

// An item of a group's own actions model (instead of the main window's list).
struct OwnAction {
    const char *text; // translated in the context of the panel class
    int id;
};

// A group whose single row is a setting of the module rather than a factory
// key event: it is not looked up and not counted among the panel's key codes.
struct PseudoRow {
    const char *eventName;
    const char *keyCode;
    std::vector<OwnAction> actions;
};

struct KeyGroup {
    const char *name;
    std::vector<KeyRow> rows;
    const char *clearToolTip; // the Edit tool tip is derived from it
    Rect region;
    int radius = -1; // corner radius of the region in pixels; -1: no style sheet
    Point buttonsAt;
    Point summaryAt;
    const PseudoRow *pseudo = nullptr;
};

// Two groups of one panel sharing chord events.
struct CopyLink {
    const char *first;
    const char *second;
    std::vector<KeyRow> events;
};

struct Panel {
    const char *className; // also the form's object name
    const char *photoLabel;
    const char *resource;
    Size imageSize;
    Rect labelGeometry;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter; // a label's own default
    Size formSize = standardFormSize;
    int sinceVersion = 0; // first preset version that has the panel
    bool rearByTitle = false; // body or rear codes chosen by the title and version
    std::vector<KeyGroup> groups; // in creation order
    std::vector<CopyLink> copyLinks = {};
    // Regions put below the others where they overlap (an outer ring under the
    // keys inside it), bottom first.
    std::vector<const char *> loweredRegions = {};
};

// Every panel: family 0 with the three both families share, then family 1.
const std::vector<Panel> &all();
// The table of a panel class; null for an unknown name.
const Panel *find(const char *className);
// The same for a name that must exist (the panel classes' own names).
const Panel &table(const char *className);

// Where a label of the table's geometry and alignment shows the photograph, in
// form coordinates (the label neither scales nor frames it).
Rect photoRect(const Panel &panel);
// The part of the photograph the label actually shows.
Rect visiblePhotoRect(const Panel &panel);
// A rectangle in photograph coordinates.
Rect toPhoto(const Panel &panel, const Rect &formRect);

// The index of a group by name; -1 when the panel has none of that name.
int groupIndex(const Panel &panel, const char *groupName);
// "Clear the rocker key mappings" -> "Edit the rocker key mappings".
QString editToolTip(const QString &clearToolTip);

// Whether a panel with this title shows the rear module's codes at this version.
bool usesRearModule(const QString &title, int presetVersion);
// The key codes of a group's or copy link's rows that the panel shows under this tab
// title at this preset version, in row order.
std::vector<int> rowCodes(const Panel &panel, const std::vector<KeyRow> &rows, const QString &title, int presetVersion);

// One tab of a camera family's window: the panel class, the event-name prefix of
// its module and the tab's title (UTF-8), as the oldest firmware names them.
struct FamilyTab {
    const char *className;
    const char *prefix;
    const char *title;
};

// The tabs of a camera family (a tarvik_camera_t) in order; none for another value.
// A tab whose panel the preset version lacks (its sinceVersion) is left out.
std::vector<FamilyTab> familyTabs(int family, int presetVersion);

// The prefix a module takes in the firmware generation of this preset version, or
// a null string where it keeps its own. A tab titled by its prefix takes the new
// prefix as its title too.
QString renamedPrefix(const QString &prefix, int presetVersion);

} // namespace PanelTables
