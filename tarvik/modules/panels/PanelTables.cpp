/*
 * Holds every module panel's description as constant data, together with the small queries built
 * on it. all() builds the vector of Panel rows once, on its first call, and afterwards hands out a
 * const reference to it; find() and table() return addresses of rows inside that vector. The
 * geometry helpers place the photograph using the label's geometry, the image size and the
 * alignment, and map form rectangles onto it. rowCodes() picks body or rear codes by tab title and
 * drops rows newer than the preset version. familyTabs() and renamedPrefix() give a camera
 * family's tab list and the module names each firmware generation uses.
 */
#include "tarvik/modules/panels/PanelTable.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace PanelTables {

namespace {

// The table's only pseudo row. GripDuroma3's focusWheel group points to it and has an empty rows
// list, so rowCodes() returns nothing for that group, and only this event name and key-code text
// describe it. QT_TRANSLATE_NOOP just marks each action text under the GripDuroma3 context and
// yields the literal; the text is translated when it is shown, in the same context as the panel's
// tool tips. The ids are stored as written.
const PseudoRow focusWheel {
    .eventName = "Focus Control",
    .keyCode = "WGR_FOCUS_CONTROL_ENABLE",
    .actions = {
        {.text = QT_TRANSLATE_NOOP("GripDuroma3", "Key not mapped"), .id = 65535},
        {.text = QT_TRANSLATE_NOOP("GripDuroma3", "Enable Focus Control Wheel"), .id = 1},
        {.text = QT_TRANSLATE_NOOP("GripDuroma3", "Disable Focus Control Wheel"), .id = 0},
    },
};

// Inputs report their edges as a press and a release. The data sets call the press
// of the body's GPI input High, but the press of every other input Low.
constexpr Kind gpiInHigh = Kind::Press;
// Every input group lists its High row first and its Low row second. So the Nucla and
// KeelPackDuroma gpi groups run Press then Release, while the Portex, DorselDuroma and
// ZENTRIXPackDuroma groups run Release then Press. For example, keyCode(Module::Portex, inputHigh,
// Key::Sw1) is 10 << 16 | 2 << 8 | 3 = 655875.
constexpr Kind gpiInLow = Kind::Release;
// inputHigh and gpiInHigh are opposite kinds, so the High row of a body input encodes a different
// kind for SW and for GPI. keyCode(Module::Body, inputHigh, Key::SwIn) is 0 << 16 | 2 << 8 | 6 =
// 518, while keyCode(Module::Body, gpiInHigh, Key::GpiIn) is 0 << 16 | 1 << 8 | 5 = 261.
constexpr Kind inputHigh = Kind::Release;
constexpr Kind inputLow = Kind::Press;

// Family 0's tabs, copied in this order by familyTabs(0, version). Monitor and Eyepiece each
// appear twice, once with the body prefix and title and once with the rear ones, on a single panel
// class. Because both classes set rearByTitle, rowCodes() decides from the title which module's
// codes each tab shows. Grip1 to Grip3 share the prefix "GR" and Farwand1 and Farwand2 share "FW",
// so tabs of one module differ only by class and title. Pivora is the only class here whose table
// sets sinceVersion (10), so below version 10 the list has 13 tabs instead of 14.
const FamilyTab tanoBrisolaTabs[] = {
    {.className = "Nucla", .prefix = "Nucla", .title = "Nucla"},
    {.className = "Recorder", .prefix = "REC", .title = "Recorder"},
    {.className = "Monitor", .prefix = "Monitor (Nucla)", .title = "Monitor (Nucla)"},
    {.className = "Monitor", .prefix = "Monitor (Rear)", .title = "Monitor (Rear)"},
    {.className = "Eyepiece", .prefix = "Eyepiece (Nucla)", .title = "Eyepiece (Nucla)"},
    {.className = "Eyepiece", .prefix = "Eyepiece (Rear)", .title = "Eyepiece (Rear)"},
    {.className = "Bezel", .prefix = "UI Bezel", .title = "Bezel Keys"},
    {.className = "Grip1", .prefix = "GR", .title = "Grip 1"},
    {.className = "Grip2", .prefix = "GR", .title = "Grip 2"},
    {.className = "Grip3", .prefix = "GR", .title = "Grip 3"},
    {.className = "Farwand1", .prefix = "FW", .title = "FARWAND\u00AE 1"},
    {.className = "Farwand2", .prefix = "FW", .title = "FARWAND\u00AE 2"},
    {.className = "Portex", .prefix = "Portex", .title = "Portex"},
    {.className = "Pivora", .prefix = "PV", .title = "Pivora"},
};

// Family 1's 16 tabs. Monitor, Eyepiece and Bezel are shared with family 0 under the same prefixes
// and titles; every other tab uses a Duroma class. RecorderDuroma keeps the "REC" prefix under the
// title "Caddy". The Keel Pack tab takes the body's "Nucla" prefix, which renamedPrefix() rewrites
// by generation, while Dorsel Pack and ZENTRIX Pack share "SW". None of these classes' tables sets
// sinceVersion, so familyTabs(1, version) keeps all 16 tabs at any version.
const FamilyTab duromaTabs[] = {
    {.className = "NuclaDuroma", .prefix = "Nucla", .title = "Nucla"},
    {.className = "RecorderDuroma", .prefix = "REC", .title = "Caddy"},
    {.className = "Monitor", .prefix = "Monitor (Nucla)", .title = "Monitor (Nucla)"},
    {.className = "Monitor", .prefix = "Monitor (Rear)", .title = "Monitor (Rear)"},
    {.className = "Eyepiece", .prefix = "Eyepiece (Nucla)", .title = "Eyepiece (Nucla)"},
    {.className = "Eyepiece", .prefix = "Eyepiece (Rear)", .title = "Eyepiece (Rear)"},
    {.className = "Bezel", .prefix = "UI Bezel", .title = "Bezel Keys"},
    {.className = "KeelPackDuroma", .prefix = "Nucla", .title = "Keel Pack"},
    {.className = "DorselDuroma", .prefix = "SW", .title = "Dorsel Pack"},
    {.className = "ZENTRIXPackDuroma", .prefix = "SW", .title = "ZENTRIX Pack"},
    {.className = "CrownDuroma", .prefix = "CR", .title = "Crown"},
    {.className = "LateroDuroma1", .prefix = "LT", .title = "Latero 1"},
    {.className = "LateroDuroma2", .prefix = "LT", .title = "Latero 2"},
    {.className = "GripDuroma1", .prefix = "GR", .title = "Grip 1"},
    {.className = "GripDuroma2", .prefix = "GR", .title = "Grip 2"},
    {.className = "GripDuroma3", .prefix = "GR", .title = "Grip 3"},
};

// What each firmware generation calls the body-mounted and rear Monitor and
// Eyepiece and the body itself, newest first.
struct Generation {
    // The lowest preset version the entry covers. Because entries run newest first, the first
    // entry at or below the version is the one that applies: version 15 picks the second entry,
    // and version 14 the third.
    int sinceVersion;
    // Replaces a monitor prefix that contains neither "rear" nor '2', as renamedPrefix() tests.
    const char *bodyMonitor;
    // Replaces a monitor prefix that contains "rear" or '2'. From version 16 it is "Monitor 2",
    // and a '2' is exactly what usesRearModule() then looks for in a title.
    const char *rearMonitor;
    // The eyepiece counterpart of bodyMonitor, chosen by the same rear test.
    const char *bodyEyepiece;
    // The eyepiece counterpart of rearMonitor; from version 16 it likewise carries the '2' that
    // usesRearModule() checks.
    const char *rearEyepiece;
    // Not a whole prefix. renamedPrefix() substitutes it for every "nucla", in any case, inside a
    // prefix that names neither a monitor nor an eyepiece, so "Nucla" becomes "NUCLA" from version
    // 15.
    const char *bodyWord;
};

// The entry for versions 0 to 14 repeats the names the tab lists already use, so renamedPrefix()
// returns unchanged text there, though as a non-null string. Version 15 only upper-cases the body
// word inside the body names. Version 16 drops the parentheses and numbers the rear module 2. The
// 0 of the last entry is what stops renamedPrefix()'s search for versions 0 to 14.
const Generation generations[] = {
    {
        .sinceVersion = 16,
        .bodyMonitor = "Monitor",
        .rearMonitor = "Monitor 2",
        .bodyEyepiece = "Eyepiece",
        .rearEyepiece = "Eyepiece 2",
        .bodyWord = "NUCLA",
    },
    {
        .sinceVersion = 15,
        .bodyMonitor = "Monitor (NUCLA)",
        .rearMonitor = "Monitor (Rear)",
        .bodyEyepiece = "Eyepiece (NUCLA)",
        .rearEyepiece = "Eyepiece (Rear)",
        .bodyWord = "NUCLA",
    },
    {
        .sinceVersion = 0,
        .bodyMonitor = "Monitor (Nucla)",
        .rearMonitor = "Monitor (Rear)",
        .bodyEyepiece = "Eyepiece (Nucla)",
        .rearEyepiece = "Eyepiece (Rear)",
        .bodyWord = "Nucla",
    },
};

} // namespace

// Regions are in form coordinates; the photograph sits in the label as its
// alignment puts it.
const std::vector<Panel> &all()
{
    // Built on the first call and never changed afterwards, so references and pointers into it
    // remain usable for the rest of the run. It holds 23 panels: the 12 classes of family 0's
    // tabs, followed by the 11 Duroma classes, and no two panels share a class name. Inside each
    // panel the groups are listed in creation order, and PanelForm keeps that order in its groups
    // vector and its tab order.
    static const std::vector<Panel> panels {
        {
            .className = "Farwand1",
            .photoLabel = "farwand1",
            .resource = ":/images/farwand1",
            .imageSize = {977, 575},
            .labelGeometry = {150, 132, 981, 591},
            .alignment = Qt::AlignRight | Qt::AlignVCenter,
            .groups = {
                {
                    .name = "movie",
                    .rows = {
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::MovieSelect)},
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::StillSelect)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Farwand1", "Clear the movie/still key mappings"),
                    .region = {811, 277, 21, 91},
                    .buttonsAt = {144, 177},
                    .summaryAt = {228, 177},
                },
                {
                    .name = "rocker",
                    .rows = {
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::RockerPlus)},
                        {.code = keyCode(Module::Farwand, Kind::Release, Key::RockerPlus)},
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::RockerMinus)},
                        {.code = keyCode(Module::Farwand, Kind::Release, Key::RockerMinus)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Farwand1", "Clear the rocker key mappings"),
                    .region = {858, 342, 21, 95},
                    .buttonsAt = {144, 260},
                    .summaryAt = {228, 260},
                },
                {
                    .name = "userA",
                    .rows = {
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::UserA)},
                        {.code = keyCode(Module::Farwand, Kind::Release, Key::UserA)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Farwand1", "Clear the user A key mappings"),
                    .region = {876, 485, 28, 31},
                    .radius = 14,
                    .buttonsAt = {144, 344},
                    .summaryAt = {228, 344},
                },
                {
                    .name = "userB",
                    .rows = {
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::UserB)},
                        {.code = keyCode(Module::Farwand, Kind::Release, Key::UserB)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Farwand1", "Clear the user B key mappings"),
                    .region = {878, 536, 28, 31},
                    .radius = 14,
                    .buttonsAt = {144, 427},
                    .summaryAt = {228, 427},
                },
                {
                    .name = "userC",
                    .rows = {
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::UserC)},
                        {.code = keyCode(Module::Farwand, Kind::Release, Key::UserC)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Farwand1", "Clear the user C key mappings"),
                    .region = {891, 582, 28, 31},
                    .radius = 14,
                    .buttonsAt = {144, 511},
                    .summaryAt = {228, 511},
                },
                {
                    .name = "userD",
                    .rows = {
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::UserD)},
                        {.code = keyCode(Module::Farwand, Kind::Release, Key::UserD)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Farwand1", "Clear the user D key mappings"),
                    .region = {915, 617, 28, 31},
                    .radius = 14,
                    .buttonsAt = {144, 595},
                    .summaryAt = {228, 595},
                },
                {
                    .name = "record",
                    .rows = {
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::RecordHalf)},
                        {.code = keyCode(Module::Farwand, Kind::Release, Key::RecordHalf)},
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::RecordFull)},
                        {.code = keyCode(Module::Farwand, Kind::Release, Key::RecordFull)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Farwand1", "Clear the record key mappings"),
                    .region = {1016, 557, 45, 51},
                    .radius = 22,
                    .buttonsAt = {144, 678},
                    .summaryAt = {228, 678},
                },
            },
        },
        {
            .className = "Farwand2",
            .photoLabel = "farwand2",
            .resource = ":/images/farwand2",
            .imageSize = {988, 561},
            .labelGeometry = {145, 122, 991, 611},
            .groups = {
                {
                    .name = "nav",
                    .rows = {
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::NavNorth)},
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::NavEast)},
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::NavSouth)},
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::NavWest)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Farwand2", "Clear the navigation key mappings"),
                    .region = {383, 449, 61, 71},
                    .radius = 30,
                    .buttonsAt = {525, 233},
                    .summaryAt = {609, 233},
                },
                {
                    .name = "enter",
                    .rows = {
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::NavEnter)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Farwand2", "Clear the enter key mapping"),
                    .region = {401, 473, 28, 28},
                    .radius = 13,
                    .buttonsAt = {525, 354},
                    .summaryAt = {609, 354},
                },
                {
                    .name = "rotary",
                    .rows = {
                        {.code = keyCode(Module::Farwand, Kind::Clockwise, Key::Rotary)},
                        {.code = keyCode(Module::Farwand, Kind::CounterClockwise, Key::Rotary)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Farwand2", "Clear the rotary key mappings"),
                    .region = {358, 426, 101, 113},
                    .radius = 50,
                    .buttonsAt = {525, 476},
                    .summaryAt = {609, 476},
                },
                {
                    .name = "menu",
                    .rows = {
                        {.code = keyCode(Module::Farwand, Kind::Press, Key::NavMenu)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Farwand2", "Clear the menu key mapping"),
                    .region = {226, 640, 28, 28},
                    .radius = 14,
                    .buttonsAt = {525, 597},
                    .summaryAt = {609, 597},
                },
            },
            .loweredRegions = {"rotary", "nav"},
        },
        {
            .className = "Nucla",
            .photoLabel = "nucla",
            .resource = ":/images/nucla",
            .imageSize = {1026, 425},
            .labelGeometry = {125, 92, 1031, 671},
            .groups = {
                {
                    .name = "record",
                    .rows = {
                        {.code = keyCode(Module::Body, Kind::Press, Key::RecordHalf)},
                        {.code = keyCode(Module::Body, Kind::Release, Key::RecordHalf)},
                        {.code = keyCode(Module::Body, Kind::Press, Key::RecordFull)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Nucla", "Clear the record key mappings"),
                    .region = {374, 495, 24, 31},
                    .radius = 12,
                    .buttonsAt = {506, 474},
                    .summaryAt = {590, 474},
                },
                {
                    .name = "gpi",
                    .rows = {
                        {.code = keyCode(Module::Body, gpiInHigh, Key::GpiIn)},
                        {.code = keyCode(Module::Body, gpiInLow, Key::GpiIn)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Nucla", "Clear the GPI key mappings"),
                    .region = {239, 568, 21, 21},
                    .buttonsAt = {506, 542},
                    .summaryAt = {590, 542},
                },
            },
        },
        {
            .className = "Recorder",
            .photoLabel = "recorder",
            .resource = ":/images/rec",
            .imageSize = {752, 550},
            .labelGeometry = {240, 122, 801, 611},
            .groups = {
                {
                    .name = "user1",
                    .rows = {
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::User1)},
                        {.code = keyCode(Module::Recorder, Kind::Release, Key::User1)},
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::User1Plus2)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Recorder", "Clear the user 1 key mappings"),
                    .region = {944, 360, 20, 20},
                    .buttonsAt = {230, 336},
                    .summaryAt = {314, 336},
                },
                {
                    .name = "user2",
                    .rows = {
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::User2)},
                        {.code = keyCode(Module::Recorder, Kind::Release, Key::User2)},
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::User1Plus2)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Recorder", "Clear the user 2 key mappings"),
                    .region = {944, 400, 20, 20},
                    .buttonsAt = {230, 393},
                    .summaryAt = {314, 393},
                },
                {
                    .name = "record",
                    .rows = {
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::RecordHalf)},
                        {.code = keyCode(Module::Recorder, Kind::Release, Key::RecordHalf), .sinceVersion = 15},
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::RecordFull)},
                        {.code = keyCode(Module::Recorder, Kind::Release, Key::RecordFull), .sinceVersion = 15},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Recorder", "Clear the record key mappings"),
                    .region = {914, 461, 51, 51},
                    .radius = 25,
                    .buttonsAt = {230, 450},
                    .summaryAt = {314, 450},
                },
            },
            .copyLinks = {
                {
                    .first = "user1",
                    .second = "user2",
                    .events = {
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::User1Plus2)},
                    },
                },
            },
        },
        {
            .className = "Monitor",
            .photoLabel = "monitor",
            .resource = ":/images/monitor",
            .imageSize = {1246, 596},
            .labelGeometry = {95, 142, 1091, 571},
            .rearByTitle = true,
            .groups = {
                {
                    .name = "user1",
                    .rows = {
                        {
                            .code = keyCode(Module::Monitor, Kind::Press, Key::User1),
                            .rearCode = keyCode(Module::RearMonitor, Kind::Press, Key::User1),
                        },
                        {
                            .code = keyCode(Module::Monitor, Kind::Press, Key::User1Plus2),
                            .rearCode = keyCode(Module::RearMonitor, Kind::Press, Key::User1Plus2),
                        },
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Monitor", "Clear the user 1 key mappings"),
                    .region = {737, 322, 21, 21},
                    .buttonsAt = {85, 279},
                    .summaryAt = {169, 279},
                },
                {
                    .name = "user2",
                    .rows = {
                        {
                            .code = keyCode(Module::Monitor, Kind::Press, Key::User2),
                            .rearCode = keyCode(Module::RearMonitor, Kind::Press, Key::User2),
                        },
                        {
                            .code = keyCode(Module::Monitor, Kind::Press, Key::User1Plus2),
                            .rearCode = keyCode(Module::RearMonitor, Kind::Press, Key::User1Plus2),
                        },
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Monitor", "Clear the user 2 key mapping"),
                    .region = {783, 452, 21, 21},
                    .buttonsAt = {85, 439},
                    .summaryAt = {169, 439},
                },
                {
                    .name = "up",
                    .rows = {
                        {
                            .code = keyCode(Module::Monitor, Kind::Press, Key::Up),
                            .rearCode = keyCode(Module::RearMonitor, Kind::Press, Key::Up),
                        },
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Monitor", "Clear the up/down key mappings"),
                    .region = {754, 360, 21, 31},
                    .buttonsAt = {85, 333},
                    .summaryAt = {169, 333},
                },
                {
                    .name = "down",
                    .rows = {
                        {
                            .code = keyCode(Module::Monitor, Kind::Press, Key::Down),
                            .rearCode = keyCode(Module::RearMonitor, Kind::Press, Key::Down),
                        },
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Monitor", "Clear the up/down key mappings"),
                    .region = {769, 405, 21, 31},
                    .buttonsAt = {85, 386},
                    .summaryAt = {169, 386},
                },
            },
            .copyLinks = {
                {
                    .first = "user1",
                    .second = "user2",
                    .events = {
                        {
                            .code = keyCode(Module::Monitor, Kind::Press, Key::User1Plus2),
                            .rearCode = keyCode(Module::RearMonitor, Kind::Press, Key::User1Plus2),
                        },
                    },
                },
            },
        },
        {
            .className = "Eyepiece",
            .photoLabel = "eyepiece",
            .resource = ":/images/eyepiece",
            .imageSize = {1152, 529},
            .labelGeometry = {80, 217, 1121, 421},
            .rearByTitle = true,
            .groups = {
                {
                    .name = "user1",
                    .rows = {
                        {
                            .code = keyCode(Module::Eyepiece, Kind::Press, Key::User1),
                            .rearCode = keyCode(Module::RearEyepiece, Kind::Press, Key::User1),
                        },
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Eyepiece", "Clear the user 1 key mapping"),
                    .region = {746, 523, 21, 21},
                    .buttonsAt = {70, 429},
                    .summaryAt = {154, 429},
                },
                {
                    .name = "user2",
                    .rows = {
                        {
                            .code = keyCode(Module::Eyepiece, Kind::Press, Key::User2),
                            .rearCode = keyCode(Module::RearEyepiece, Kind::Press, Key::User2),
                        },
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Eyepiece", "Clear the user 2 key mapping"),
                    .region = {785, 541, 21, 21},
                    .buttonsAt = {70, 551},
                    .summaryAt = {154, 551},
                },
            },
        },
        {
            .className = "Bezel",
            .photoLabel = "bezel",
            .resource = ":/images/bezel",
            .imageSize = {1167, 475},
            .labelGeometry = {45, 197, 1191, 461},
            .alignment = Qt::AlignCenter,
            .groups = {
                {
                    .name = "keyA",
                    .rows = {
                        {.code = keyCode(Module::Bezel, Kind::Press, Key::BezelA)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Bezel", "Clear the bezel A key mapping"),
                    .region = {522, 326, 25, 25},
                    .buttonsAt = {48, 273},
                    .summaryAt = {132, 273},
                },
                {
                    .name = "keyB",
                    .rows = {
                        {.code = keyCode(Module::Bezel, Kind::Press, Key::BezelB)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Bezel", "Clear the bezel B key mapping"),
                    .region = {532, 355, 25, 25},
                    .buttonsAt = {48, 333},
                    .summaryAt = {132, 334},
                },
                {
                    .name = "keyC",
                    .rows = {
                        {.code = keyCode(Module::Bezel, Kind::Press, Key::BezelC)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Bezel", "Clear the bezel C key mapping"),
                    .region = {542, 384, 25, 25},
                    .buttonsAt = {48, 394},
                    .summaryAt = {132, 394},
                },
                {
                    .name = "keyD",
                    .rows = {
                        {.code = keyCode(Module::Bezel, Kind::Press, Key::BezelD)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Bezel", "Clear the bezel D key mapping"),
                    .region = {552, 413, 25, 25},
                    .buttonsAt = {48, 455},
                    .summaryAt = {132, 455},
                },
                {
                    .name = "key1",
                    .rows = {
                        {.code = keyCode(Module::Bezel, Kind::Press, Key::Bezel1)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Bezel", "Clear the bezel 1 key mapping"),
                    .region = {732, 272, 25, 25},
                    .buttonsAt = {823, 273},
                    .summaryAt = {907, 273},
                },
                {
                    .name = "key2",
                    .rows = {
                        {.code = keyCode(Module::Bezel, Kind::Press, Key::Bezel2)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Bezel", "Clear the bezel 2 key mapping"),
                    .region = {741, 300, 25, 25},
                    .buttonsAt = {823, 334},
                    .summaryAt = {907, 334},
                },
                {
                    .name = "key3",
                    .rows = {
                        {.code = keyCode(Module::Bezel, Kind::Press, Key::Bezel3)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Bezel", "Clear the bezel 3 key mapping"),
                    .region = {751, 327, 25, 25},
                    .buttonsAt = {823, 394},
                    .summaryAt = {907, 394},
                },
                {
                    .name = "key4",
                    .rows = {
                        {.code = keyCode(Module::Bezel, Kind::Press, Key::Bezel4)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Bezel", "Clear the bezel 4 key mapping"),
                    .region = {760, 356, 25, 25},
                    .buttonsAt = {823, 455},
                    .summaryAt = {907, 455},
                },
            },
        },
        {
            .className = "Grip1",
            .photoLabel = "grip1",
            .resource = ":/images/grip1",
            .imageSize = {1056, 642},
            .labelGeometry = {105, 102, 1071, 651},
            .groups = {
                {
                    .name = "rocker",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::RockerPlus)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::RockerPlus)},
                        {.code = keyCode(Module::Grip, Kind::Press, Key::RockerMinus)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::RockerMinus)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip1", "Clear the rocker key mappings"),
                    .region = {338, 336, 28, 91},
                    .buttonsAt = {550, 180},
                    .summaryAt = {634, 180},
                },
                {
                    .name = "userA",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::UserA)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::UserA)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip1", "Clear the user A key mappings"),
                    .region = {361, 434, 22, 38},
                    .buttonsAt = {550, 256},
                    .summaryAt = {634, 256},
                },
                {
                    .name = "userB",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::UserB)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::UserB)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip1", "Clear the user B key mappings"),
                    .region = {370, 489, 22, 38},
                    .buttonsAt = {550, 332},
                    .summaryAt = {634, 332},
                },
                {
                    .name = "userC",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::UserC)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::UserC)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip1", "Clear the user C key mappings"),
                    .region = {391, 526, 22, 38},
                    .buttonsAt = {550, 407},
                    .summaryAt = {634, 407},
                },
                {
                    .name = "userD",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::UserD)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::UserD)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip1", "Clear the user D key mappings"),
                    .region = {422, 541, 20, 35},
                    .buttonsAt = {550, 483},
                    .summaryAt = {634, 483},
                },
                {
                    .name = "user5",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::User5)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::User5)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip1", "Clear the user 5 key mappings"),
                    .region = {334, 492, 23, 28},
                    .buttonsAt = {550, 559},
                    .summaryAt = {634, 559},
                },
                {
                    .name = "user6",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::User6)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::User6)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip1", "Clear the user 6 key mappings"),
                    .region = {353, 550, 23, 28},
                    .buttonsAt = {550, 635},
                    .summaryAt = {634, 635},
                },
                {
                    .name = "user7",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::User7)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::User7)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip1", "Clear the user 7 key mappings"),
                    .region = {387, 584, 23, 28},
                    .buttonsAt = {550, 711},
                    .summaryAt = {634, 711},
                },
            },
        },
        {
            .className = "Grip2",
            .photoLabel = "grip",
            .resource = ":/images/grip2",
            .imageSize = {1086, 610},
            .labelGeometry = {95, 107, 1091, 641},
            .groups = {
                {
                    .name = "navMenu",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::NavMenu)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::NavMenu)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip2", "Clear the nav menu key mappings"),
                    .region = {433, 187, 22, 31},
                    .buttonsAt = {573, 150},
                    .summaryAt = {657, 150},
                },
                {
                    .name = "rotary",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Clockwise, Key::SecondRotary)},
                        {.code = keyCode(Module::Grip, Kind::CounterClockwise, Key::SecondRotary)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip2", "Clear the rotary key mappings"),
                    .region = {444, 209, 68, 121},
                    .radius = 30,
                    .buttonsAt = {573, 218},
                    .summaryAt = {657, 218},
                },
                {
                    .name = "navNorth",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::NavNorth)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::NavNorth)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip2", "Clear the nav north key mappings"),
                    .region = {477, 235, 21, 21},
                    .buttonsAt = {573, 287},
                    .summaryAt = {657, 287},
                },
                {
                    .name = "navEast",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::NavEast)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::NavEast)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip2", "Clear the nav east key mappings"),
                    .region = {497, 254, 15, 21},
                    .radius = 7,
                    .buttonsAt = {573, 355},
                    .summaryAt = {657, 355},
                },
                {
                    .name = "navEnter",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::NavEnter)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::NavEnter)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip2", "Clear the enter key mappings"),
                    .region = {478, 258, 21, 28},
                    .buttonsAt = {573, 424},
                    .summaryAt = {657, 424},
                },
                {
                    .name = "navSouth",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::NavSouth)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::NavSouth)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip2", "Clear the nav south key mappings"),
                    .region = {480, 289, 14, 16},
                    .radius = 7,
                    .buttonsAt = {573, 492},
                    .summaryAt = {657, 492},
                },
                {
                    .name = "navWest",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::NavWest)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::NavWest)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip2", "Clear the nav west key mappings"),
                    .region = {463, 269, 14, 21},
                    .radius = 7,
                    .buttonsAt = {573, 560},
                    .summaryAt = {657, 560},
                },
            },
            .loweredRegions = {"rotary"},
        },
        {
            .className = "Grip3",
            .photoLabel = "grip",
            .resource = ":/images/grip3",
            .imageSize = {1010, 549},
            .labelGeometry = {80, 107, 1121, 641},
            .groups = {
                {
                    .name = "still",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::StillSelect)},
                        {.code = keyCode(Module::Grip, Kind::Press, Key::MovieSelect)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip3", "Clear the still/movie key mappings"),
                    .region = {253, 188, 71, 16},
                    .radius = 8,
                    .buttonsAt = {483, 120},
                    .summaryAt = {567, 120},
                },
                {
                    .name = "record",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::RecordHalf)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::RecordHalf)},
                        {.code = keyCode(Module::Grip, Kind::Press, Key::RecordFull)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::RecordFull)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip3", "Clear the record key mappings"),
                    .region = {284, 209, 71, 41},
                    .radius = 20,
                    .buttonsAt = {483, 192},
                    .summaryAt = {567, 192},
                },
                {
                    .name = "rotary",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Clockwise, Key::Rotary)},
                        {.code = keyCode(Module::Grip, Kind::CounterClockwise, Key::Rotary)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip3", "Clear the rotary key mappings"),
                    .region = {286, 268, 91, 21},
                    .buttonsAt = {483, 264},
                    .summaryAt = {567, 264},
                },
                {
                    .name = "backlight",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::Backlight)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::Backlight)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip3", "Clear the backlight key mappings"),
                    .region = {399, 403, 31, 41},
                    .buttonsAt = {483, 337},
                    .summaryAt = {567, 337},
                },
                {
                    .name = "user4",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::User4)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::User4)},
                        {.code = keyCode(Module::Grip, Kind::Press, Key::User1Plus4)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::User1Plus4)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip3", "Clear the user 4 key mappings"),
                    .region = {344, 415, 31, 31},
                    .buttonsAt = {483, 409},
                    .summaryAt = {567, 409},
                },
                {
                    .name = "user3",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::User3)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::User3)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip3", "Clear the user 3 key mappings"),
                    .region = {299, 415, 31, 31},
                    .buttonsAt = {483, 481},
                    .summaryAt = {567, 481},
                },
                {
                    .name = "user2",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::User2)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::User2)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip3", "Clear the user 2 key mappings"),
                    .region = {255, 415, 31, 31},
                    .buttonsAt = {483, 553},
                    .summaryAt = {567, 553},
                },
                {
                    .name = "user1",
                    .rows = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::User1)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::User1)},
                        {.code = keyCode(Module::Grip, Kind::Press, Key::User1Plus4)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::User1Plus4)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Grip3", "Clear the user 1 key mappings"),
                    .region = {208, 416, 31, 31},
                    .buttonsAt = {483, 625},
                    .summaryAt = {567, 625},
                },
            },
            .copyLinks = {
                {
                    .first = "user1",
                    .second = "user4",
                    .events = {
                        {.code = keyCode(Module::Grip, Kind::Press, Key::User1Plus4)},
                        {.code = keyCode(Module::Grip, Kind::Release, Key::User1Plus4)},
                    },
                },
            },
        },
        {
            .className = "Portex",
            .photoLabel = "portex",
            .resource = ":/images/portex",
            .imageSize = {1033, 532},
            .labelGeometry = {119, 202, 1041, 451},
            .groups = {
                {
                    .name = "sw",
                    .rows = {
                        {.code = keyCode(Module::Portex, inputHigh, Key::Sw1)},
                        {.code = keyCode(Module::Portex, inputLow, Key::Sw1)},
                        {.code = keyCode(Module::Portex, inputHigh, Key::Sw2)},
                        {.code = keyCode(Module::Portex, inputLow, Key::Sw2)},
                        {.code = keyCode(Module::Portex, inputHigh, Key::GpiB)},
                        {.code = keyCode(Module::Portex, inputLow, Key::GpiB)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Portex", "Clear the SW key mappings"),
                    .region = {487, 514, 21, 21},
                    .buttonsAt = {542, 445},
                    .summaryAt = {626, 445},
                },
                {
                    .name = "gpi",
                    .rows = {
                        {.code = keyCode(Module::Portex, inputHigh, Key::GpiA)},
                        {.code = keyCode(Module::Portex, inputLow, Key::GpiA)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Portex", "Clear the GPI key mappings"),
                    .region = {423, 536, 21, 21},
                    .buttonsAt = {542, 605},
                    .summaryAt = {626, 605},
                },
            },
        },
        {
            .className = "Pivora",
            .photoLabel = "pivora",
            .resource = ":/images/pivora",
            .imageSize = {862, 608},
            .labelGeometry = {209, 123, 862, 608},
            .formSize = {1286, 854},
            .sinceVersion = 10,
            .groups = {
                {
                    .name = "userA",
                    .rows = {
                        {.code = keyCode(Module::Pivora, Kind::Press, Key::UserA)},
                        {.code = keyCode(Module::Pivora, Kind::Release, Key::UserA)},
                        {.code = keyCode(Module::Pivora, Kind::Press, Key::UserAPlusD)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Pivora", "Clear the user A key mappings"),
                    .region = {294, 375, 20, 20},
                    .buttonsAt = {458, 133},
                    .summaryAt = {543, 133},
                },
                {
                    .name = "userB",
                    .rows = {
                        {.code = keyCode(Module::Pivora, Kind::Press, Key::UserB)},
                        {.code = keyCode(Module::Pivora, Kind::Release, Key::UserB)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Pivora", "Clear the user B key mappings"),
                    .region = {322, 371, 20, 20},
                    .buttonsAt = {458, 194},
                    .summaryAt = {543, 194},
                },
                {
                    .name = "userC",
                    .rows = {
                        {.code = keyCode(Module::Pivora, Kind::Press, Key::UserC)},
                        {.code = keyCode(Module::Pivora, Kind::Release, Key::UserC)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Pivora", "Clear the user C key mappings"),
                    .region = {351, 365, 20, 20},
                    .buttonsAt = {458, 255},
                    .summaryAt = {543, 255},
                },
                {
                    .name = "userD",
                    .rows = {
                        {.code = keyCode(Module::Pivora, Kind::Press, Key::UserD)},
                        {.code = keyCode(Module::Pivora, Kind::Release, Key::UserD)},
                        {.code = keyCode(Module::Pivora, Kind::Press, Key::UserAPlusD)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("Pivora", "Clear the user D key mappings"),
                    .region = {379, 363, 20, 20},
                    .buttonsAt = {458, 316},
                    .summaryAt = {543, 316},
                },
            },
            .copyLinks = {
                {
                    .first = "userA",
                    .second = "userD",
                    .events = {
                        {.code = keyCode(Module::Pivora, Kind::Press, Key::UserAPlusD)},
                    },
                },
            },
        },
        {
            .className = "NuclaDuroma",
            .photoLabel = "nucladuroma",
            .resource = ":/images/nucla-duroma",
            .imageSize = {1092, 498},
            .labelGeometry = {94, 178, 1092, 498},
            .groups = {
                {
                    .name = "record",
                    .rows = {
                        {.code = keyCode(Module::Body, Kind::Press, Key::RecordHalf)},
                        {.code = keyCode(Module::Body, Kind::Release, Key::RecordHalf)},
                        {.code = keyCode(Module::Body, Kind::Press, Key::RecordFull)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("NuclaDuroma", "Clear the record key mappings"),
                    .region = {806, 491, 24, 31},
                    .radius = 12,
                    .buttonsAt = {85, 470},
                    .summaryAt = {169, 470},
                },
            },
        },
        {
            .className = "RecorderDuroma",
            .photoLabel = "recorderduroma",
            .resource = ":/images/rec-duroma",
            .imageSize = {974, 469},
            .labelGeometry = {153, 193, 974, 469},
            .groups = {
                {
                    .name = "user1",
                    .rows = {
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::User1)},
                        {.code = keyCode(Module::Recorder, Kind::Release, Key::User1)},
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::User1Plus2)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("RecorderDuroma", "Clear the user 1 key mappings"),
                    .region = {928, 488, 15, 15},
                    .radius = 6,
                    .buttonsAt = {144, 433},
                    .summaryAt = {228, 433},
                },
                {
                    .name = "user2",
                    .rows = {
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::User2)},
                        {.code = keyCode(Module::Recorder, Kind::Release, Key::User2)},
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::User1Plus2)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("RecorderDuroma", "Clear the user 2 key mappings"),
                    .region = {927, 555, 15, 15},
                    .radius = 6,
                    .buttonsAt = {144, 555},
                    .summaryAt = {228, 555},
                },
                {
                    .name = "record",
                    .rows = {
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::RecordHalf)},
                        {.code = keyCode(Module::Recorder, Kind::Release, Key::RecordHalf), .sinceVersion = 15},
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::RecordFull)},
                        {.code = keyCode(Module::Recorder, Kind::Release, Key::RecordFull), .sinceVersion = 15},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("RecorderDuroma", "Clear the record key mappings"),
                    .region = {923, 519, 21, 22},
                    .radius = 10,
                    .buttonsAt = {144, 494},
                    .summaryAt = {228, 494},
                },
            },
            .copyLinks = {
                {
                    .first = "user1",
                    .second = "user2",
                    .events = {
                        {.code = keyCode(Module::Recorder, Kind::Press, Key::User1Plus2)},
                    },
                },
            },
        },
        {
            .className = "KeelPackDuroma",
            .photoLabel = "keelpackduroma",
            .resource = ":/images/keel-pack-duroma",
            .imageSize = {919, 456},
            .labelGeometry = {181, 199, 919, 456},
            .groups = {
                {
                    .name = "gpi",
                    .rows = {
                        {.code = keyCode(Module::Body, gpiInHigh, Key::GpiIn)},
                        {.code = keyCode(Module::Body, gpiInLow, Key::GpiIn)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("KeelPackDuroma", "Clear the GPI key mappings"),
                    .region = {411, 386, 21, 21},
                    .buttonsAt = {484, 360},
                    .summaryAt = {568, 360},
                },
            },
        },
        {
            .className = "DorselDuroma",
            .photoLabel = "dorselduroma",
            .resource = ":/images/dorsel-duroma",
            .imageSize = {908, 425},
            .labelGeometry = {186, 215, 908, 425},
            .groups = {
                {
                    .name = "sw",
                    .rows = {
                        {.code = keyCode(Module::Body, inputHigh, Key::SwIn)},
                        {.code = keyCode(Module::Body, inputLow, Key::SwIn)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("DorselDuroma", "Clear the SW key mappings"),
                    .region = {406, 442, 33, 19},
                    .radius = 8,
                    .buttonsAt = {480, 418},
                    .summaryAt = {564, 418},
                },
            },
        },
        {
            .className = "ZENTRIXPackDuroma",
            .photoLabel = "zentrixpack",
            .resource = ":/images/zentrix-pack-duroma",
            .imageSize = {1059, 456},
            .labelGeometry = {110, 199, 1059, 456},
            .groups = {
                {
                    .name = "sw",
                    .rows = {
                        {.code = keyCode(Module::Body, inputHigh, Key::SwIn)},
                        {.code = keyCode(Module::Body, inputLow, Key::SwIn)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("ZENTRIXPackDuroma", "Clear the SW key mappings"),
                    .region = {875, 347, 25, 25},
                    .radius = 12,
                    .buttonsAt = {101, 327},
                    .summaryAt = {185, 327},
                },
                {
                    .name = "sw2",
                    .rows = {
                        {.code = keyCode(Module::Body, inputHigh, Key::Sw2In)},
                        {.code = keyCode(Module::Body, inputLow, Key::Sw2In)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("ZENTRIXPackDuroma", "Clear the SW 2 key mappings"),
                    .region = {1082, 356, 16, 31},
                    .radius = 7,
                    .buttonsAt = {101, 251},
                    .summaryAt = {185, 251},
                },
            },
        },
        {
            .className = "CrownDuroma",
            .photoLabel = "crownduroma",
            .resource = ":/images/crown-duroma",
            .imageSize = {1109, 431},
            .labelGeometry = {86, 212, 1109, 431},
            .groups = {
                {
                    .name = "record",
                    .rows = {
                        {.code = keyCode(Module::Crown, Kind::Press, Key::RecordFull)},
                        {.code = keyCode(Module::Crown, Kind::Release, Key::RecordFull)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("CrownDuroma", "Clear the record key mappings"),
                    .region = {438, 279, 21, 21},
                    .radius = 10,
                    .buttonsAt = {543, 253},
                    .summaryAt = {627, 253},
                },
            },
        },
        {
            .className = "LateroDuroma1",
            .photoLabel = "lateroduroma1",
            .resource = ":/images/latero-duroma1",
            .imageSize = {855, 448},
            .labelGeometry = {213, 203, 855, 448},
            .groups = {
                {
                    .name = "userA",
                    .rows = {
                        {.code = keyCode(Module::Latero, Kind::Press, Key::UserA)},
                        {.code = keyCode(Module::Latero, Kind::Release, Key::UserA)},
                        {.code = keyCode(Module::Latero, Kind::Press, Key::UserAPlusD)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("LateroDuroma1", "Clear the user A key mappings"),
                    .region = {861, 380, 19, 20},
                    .radius = 9,
                    .buttonsAt = {204, 324},
                    .summaryAt = {289, 324},
                },
                {
                    .name = "userB",
                    .rows = {
                        {.code = keyCode(Module::Latero, Kind::Press, Key::UserB)},
                        {.code = keyCode(Module::Latero, Kind::Release, Key::UserB)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("LateroDuroma1", "Clear the user B key mappings"),
                    .region = {879, 384, 19, 20},
                    .radius = 9,
                    .buttonsAt = {204, 384},
                    .summaryAt = {289, 384},
                },
                {
                    .name = "userC",
                    .rows = {
                        {.code = keyCode(Module::Latero, Kind::Press, Key::UserC)},
                        {.code = keyCode(Module::Latero, Kind::Release, Key::UserC)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("LateroDuroma1", "Clear the user C key mappings"),
                    .region = {898, 390, 19, 20},
                    .radius = 9,
                    .buttonsAt = {204, 445},
                    .summaryAt = {289, 445},
                },
                {
                    .name = "userD",
                    .rows = {
                        {.code = keyCode(Module::Latero, Kind::Press, Key::UserD)},
                        {.code = keyCode(Module::Latero, Kind::Release, Key::UserD)},
                        {.code = keyCode(Module::Latero, Kind::Press, Key::UserAPlusD)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("LateroDuroma1", "Clear the user D key mappings"),
                    .region = {916, 395, 19, 20},
                    .radius = 9,
                    .buttonsAt = {204, 506},
                    .summaryAt = {289, 506},
                },
            },
            .copyLinks = {
                {
                    .first = "userA",
                    .second = "userD",
                    .events = {
                        {.code = keyCode(Module::Latero, Kind::Press, Key::UserAPlusD)},
                    },
                },
            },
        },
        {
            .className = "LateroDuroma2",
            .photoLabel = "lateroduroma2",
            .resource = ":/images/latero-duroma2",
            .imageSize = {851, 450},
            .labelGeometry = {215, 202, 851, 450},
            .groups = {
                {
                    .name = "navMenu",
                    .rows = {
                        {.code = keyCode(Module::Latero, Kind::Press, Key::NavMenu)},
                        {.code = keyCode(Module::Latero, Kind::Release, Key::NavMenu)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the nav menu key mappings"),
                    .region = {338, 423, 22, 31},
                    .buttonsAt = {450, 534},
                    .summaryAt = {534, 534},
                },
                {
                    .name = "rotary",
                    .rows = {
                        {.code = keyCode(Module::Latero, Kind::Clockwise, Key::Rotary)},
                        {.code = keyCode(Module::Latero, Kind::CounterClockwise, Key::Rotary)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the rotary key mappings"),
                    .region = {341, 310, 68, 91},
                    .radius = 30,
                    .buttonsAt = {450, 169},
                    .summaryAt = {534, 169},
                },
                {
                    .name = "navNorth",
                    .rows = {
                        {.code = keyCode(Module::Latero, Kind::Press, Key::NavNorth)},
                        {.code = keyCode(Module::Latero, Kind::Release, Key::NavNorth)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the nav north key mappings"),
                    .region = {359, 327, 19, 19},
                    .radius = 9,
                    .buttonsAt = {450, 230},
                    .summaryAt = {534, 230},
                },
                {
                    .name = "navEast",
                    .rows = {
                        {.code = keyCode(Module::Latero, Kind::Press, Key::NavEast)},
                        {.code = keyCode(Module::Latero, Kind::Release, Key::NavEast)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the nav east key mappings"),
                    .region = {378, 350, 15, 21},
                    .radius = 7,
                    .buttonsAt = {450, 412},
                    .summaryAt = {534, 412},
                },
                {
                    .name = "navEnter",
                    .rows = {
                        {.code = keyCode(Module::Latero, Kind::Press, Key::NavEnter)},
                        {.code = keyCode(Module::Latero, Kind::Release, Key::NavEnter)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the enter key mappings"),
                    .region = {358, 343, 21, 28},
                    .buttonsAt = {450, 351},
                    .summaryAt = {534, 351},
                },
                {
                    .name = "navSouth",
                    .rows = {
                        {.code = keyCode(Module::Latero, Kind::Press, Key::NavSouth)},
                        {.code = keyCode(Module::Latero, Kind::Release, Key::NavSouth)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the nav south key mappings"),
                    .region = {363, 371, 14, 16},
                    .radius = 7,
                    .buttonsAt = {450, 473},
                    .summaryAt = {534, 473},
                },
                {
                    .name = "navWest",
                    .rows = {
                        {.code = keyCode(Module::Latero, Kind::Press, Key::NavWest)},
                        {.code = keyCode(Module::Latero, Kind::Release, Key::NavWest)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the nav west key mappings"),
                    .region = {347, 344, 14, 21},
                    .radius = 7,
                    .buttonsAt = {450, 291},
                    .summaryAt = {534, 291},
                },
            },
            .loweredRegions = {"rotary"},
        },
        {
            .className = "GripDuroma1",
            .photoLabel = "grip",
            .resource = ":/images/grip1-duroma",
            .imageSize = {956, 534},
            .labelGeometry = {159, 123, 961, 608},
            .groups = {
                {
                    .name = "navMenu",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::NavMenu)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::NavMenu)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma1", "Clear the nav menu key mappings"),
                    .region = {336, 269, 18, 20},
                    .radius = 7,
                    .buttonsAt = {517, 127},
                    .summaryAt = {601, 127},
                },
                {
                    .name = "navNorth",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::NavNorth)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::NavNorth)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma1", "Clear the nav north key mappings"),
                    .region = {363, 298, 17, 17},
                    .radius = 7,
                    .buttonsAt = {517, 279},
                    .summaryAt = {601, 279},
                },
                {
                    .name = "navWest",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::NavWest)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::NavWest)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma1", "Clear the nav west key mappings"),
                    .region = {346, 316, 17, 17},
                    .radius = 7,
                    .buttonsAt = {517, 583},
                    .summaryAt = {601, 583},
                },
                {
                    .name = "navSouth",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::NavSouth)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::NavSouth)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma1", "Clear the nav south key mappings"),
                    .region = {360, 335, 17, 17},
                    .radius = 7,
                    .buttonsAt = {517, 507},
                    .summaryAt = {601, 507},
                },
                {
                    .name = "navEast",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::NavEast)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::NavEast)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma1", "Clear the nav east key mappings"),
                    .region = {375, 318, 17, 17},
                    .radius = 7,
                    .buttonsAt = {517, 431},
                    .summaryAt = {601, 431},
                },
                {
                    .name = "navEnter",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::NavEnter)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::NavEnter)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma1", "Clear the enter key mappings"),
                    .region = {360, 315, 18, 20},
                    .radius = 7,
                    .buttonsAt = {517, 355},
                    .summaryAt = {601, 355},
                },
                {
                    .name = "rotaryJog",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Clockwise, Key::Rotary)},
                        {.code = keyCode(Module::DuromaGrip, Kind::CounterClockwise, Key::Rotary)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma1", "Clear the rotary key mappings"),
                    .region = {341, 284, 66, 85},
                    .radius = 30,
                    .buttonsAt = {517, 203},
                    .summaryAt = {601, 203},
                },
            },
            .loweredRegions = {"rotaryJog"},
        },
        {
            .className = "GripDuroma2",
            .photoLabel = "grip",
            .resource = ":/images/grip2-duroma",
            .imageSize = {967, 471},
            .labelGeometry = {154, 123, 971, 608},
            .groups = {
                {
                    .name = "userA",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::UserA)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::UserA)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma2", "Clear the user A key mappings"),
                    .region = {835, 307, 16, 16},
                    .radius = 7,
                    .buttonsAt = {145, 160},
                    .summaryAt = {229, 160},
                },
                {
                    .name = "userB",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::UserB)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::UserB)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma2", "Clear the user B key mappings"),
                    .region = {852, 304, 16, 16},
                    .radius = 7,
                    .buttonsAt = {145, 236},
                    .summaryAt = {229, 236},
                },
                {
                    .name = "userC",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::UserC)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::UserC)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma2", "Clear the user C key mappings"),
                    .region = {881, 266, 16, 16},
                    .radius = 7,
                    .buttonsAt = {145, 312},
                    .summaryAt = {229, 312},
                },
                {
                    .name = "userD",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::UserD)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::UserD)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma2", "Clear the user D key mappings"),
                    .region = {884, 288, 16, 16},
                    .radius = 7,
                    .buttonsAt = {145, 388},
                    .summaryAt = {229, 388},
                },
                {
                    .name = "rotarySide",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Clockwise, Key::SecondRotary)},
                        {.code = keyCode(Module::DuromaGrip, Kind::CounterClockwise, Key::SecondRotary)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma2", "Clear the rotary key mappings"),
                    .region = {886, 312, 16, 81},
                    .radius = 7,
                    .buttonsAt = {145, 464},
                    .summaryAt = {229, 464},
                },
            },
        },
        {
            .className = "GripDuroma3",
            .photoLabel = "grip",
            .resource = ":/images/grip3-duroma",
            .imageSize = {938, 469},
            .labelGeometry = {169, 123, 941, 608},
            .groups = {
                {
                    .name = "record",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::RecordHalf)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::RecordHalf)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::RecordFull)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::RecordFull)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma3", "Clear the record key mappings"),
                    .region = {933, 291, 38, 30},
                    .radius = 15,
                    .buttonsAt = {160, 271},
                    .summaryAt = {244, 271},
                },
                {
                    .name = "user1",
                    .rows = {
                        {.code = keyCode(Module::DuromaGrip, Kind::Press, Key::User1)},
                        {.code = keyCode(Module::DuromaGrip, Kind::Release, Key::User1)},
                    },
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma3", "Clear the user 1 key mappings"),
                    .region = {925, 249, 23, 22},
                    .radius = 10,
                    .buttonsAt = {160, 195},
                    .summaryAt = {244, 195},
                },
                {
                    .name = "focusWheel",
                    .rows = {},
                    .clearToolTip = QT_TRANSLATE_NOOP("GripDuroma3", "Clear the focus wheel key mappings"),
                    .region = {939, 353, 51, 14},
                    .radius = 5,
                    .buttonsAt = {160, 347},
                    .summaryAt = {244, 347},
                    .pseudo = &focusWheel,
                },
            },
        },
    };
    // Throughout the table, a chord code listed in two groups of one panel also forms the events
    // list of a copy link that names those two groups. Examples: Recorder's user1 and user2 share
    // the press of Key::User1Plus2, and Grip3's user1 and user4 share both edges of
    // Key::User1Plus4. Module::Latero equals Module::Pivora, so LateroDuroma1's key codes are the
    // same numbers as Pivora's; the press of UserA is 13 << 16 | 1 << 8 | 1 = 852225 in both.
    return panels;
}

// A linear search over all 23 panels that is exact and case-sensitive and returns the first match.
// className must point to a NUL-terminated string, as std::strcmp requires. find("Grip2") returns
// the ninth panel, while find("grip2") returns null.
const Panel *find(const char *className)
{
    // all() builds the table if no earlier call has done so, so find() may be its first user.
    for (const Panel &panel : all()) {
        // Compares characters rather than pointers, so a name built at run time finds the same
        // panel as a literal with the same text.
        if (std::strcmp(panel.className, className) == 0)
            return &panel;
    }
    // An unknown name yields null here; table() turns that case into a fatal error.
    return nullptr;
}

// Meant for names the code itself supplies, such as the className fields of the tab arrays.
// qFatal() reports the missing name and, under Qt's default message handler, aborts, so a returned
// reference always refers to a row of all(). familyTabs() calls this for every tab, so a tab
// naming a class with no table stops the program the first time that family's tabs are requested.
const Panel &table(const char *className)
{
    const Panel *panel = find(className);
    if (!panel)
        qFatal("No module panel table named %s", className);
    return *panel;
}

// Reads only the horizontal and vertical alignment flags. AlignRight is tested before AlignHCenter
// and AlignBottom before AlignVCenter; anything else, including AlignLeft or no flag at all, keeps
// the label's left or top edge. The rectangle's size is always the image's own.
Rect photoRect(const Panel &panel)
{
    const Rect &label = panel.labelGeometry;
    // imageSize comes from the table and is not read from the resource, so every result here holds
    // only as long as it matches the pixel size of the image behind panel.resource.
    const Size &image = panel.imageSize;
    int x = label.x;
    // Right alignment shifts the image by the whole width difference. Farwand1, the only
    // right-aligned panel, has label {150, 132, 981, 591} and image 977 x 575, giving x = 150 +
    // 981 - 977 = 154.
    if (panel.alignment & Qt::AlignRight)
        x += label.w - image.w;
    else if (panel.alignment & Qt::AlignHCenter)
        x += (label.w - image.w) / 2;
    // The vertical offset follows the same rule. With the default AlignLeft | AlignVCenter,
    // Nucla's label {125, 92, 1031, 671} and image 1026 x 425 give y = 92 + (671 - 425) / 2 = 215,
    // and, since no horizontal flag matched, x = 125. Integer division truncates toward zero, so
    // an odd difference of 5 moves the image by 2, leaving the spare pixel below or to the right.
    int y = label.y;
    if (panel.alignment & Qt::AlignBottom)
        y += label.h - image.h;
    else if (panel.alignment & Qt::AlignVCenter)
        y += (label.h - image.h) / 2;
    // Negative differences are kept, so an image larger than its label starts outside it. Bezel
    // (AlignCenter, label {45, 197, 1191, 461}, image 1167 x 475) gives {57, 190, 1167, 475},
    // which begins seven pixels above the label's top.
    return {x, y, image.w, image.h};
}

// Intersects photoRect()'s rectangle with the label's, edge by edge. Where the image fits inside
// the label, as Nucla's photograph at {125, 215, 1026, 425} does inside {125, 92, 1031, 671}, the
// result equals photoRect(). Bezel's photograph at {57, 190, 1167, 475} is cut by its label {45,
// 197, 1191, 461} to left 57, top 197, right min(1224, 1236) = 1224 and bottom min(665, 658) =
// 658, giving {57, 197, 1167, 461}.
Rect visiblePhotoRect(const Panel &panel)
{
    const Rect photo = photoRect(panel);
    const Rect &label = panel.labelGeometry;
    // On each axis the visible span runs from the later of the two starts to the earlier of the
    // two ends.
    const int left = std::max(photo.x, label.x);
    const int top = std::max(photo.y, label.y);
    const int right = std::min(photo.x + photo.w, label.x + label.w);
    const int bottom = std::min(photo.y + photo.h, label.y + label.h);
    // Width and height are the differences between those edges, so the image's own size is not
    // used directly.
    return {left, top, right - left, bottom - top};
}

// Moves a form rectangle into photograph coordinates by subtracting photoRect()'s origin. The size
// is kept and nothing is clipped, so a rectangle lying outside the photograph comes back with
// negative coordinates or coordinates past the image's size. Nucla's record region {374, 495, 24,
// 31}, with the photograph at (125, 215), becomes {249, 280, 24, 31}.
Rect toPhoto(const Panel &panel, const Rect &formRect)
{
    const Rect photo = photoRect(panel);
    // Width and height are the same in both systems because the label shows the photograph
    // unscaled.
    return {formRect.x - photo.x, formRect.y - photo.y, formRect.w, formRect.h};
}

// A linear, exact, case-sensitive search in creation order that returns the first match, or -1
// when there is none. The index is the one PanelForm::groups uses, because setupUi() appends one
// Group per table group in this same order. In Farwand2, "nav" is 0 and "rotary" is 2; these are
// the two names in its loweredRegions.
int groupIndex(const Panel &panel, const char *groupName)
{
    for (std::size_t i = 0; i < panel.groups.size(); ++i) {
        if (std::strcmp(panel.groups[i].name, groupName) == 0)
            return int(i);
    }
    return -1;
}

QString editToolTip(const QString &clearToolTip)
{
    const QLatin1String clear("Clear");
    // QString::startsWith is case-sensitive by default, so a text beginning "clear" in lower case,
    // or a translation that does not begin with "Clear", comes back unchanged, and the edit button
    // then shows the same words as the delete button.
    if (!clearToolTip.startsWith(clear))
        return clearToolTip;
    // Keeps everything after the first clear.size() = 5 characters: "Clear the rocker key
    // mappings" becomes "Edit" followed by " the rocker key mappings".
    return QLatin1String("Edit") + clearToolTip.mid(clear.size());
}

// Below version 16, a rear tab's title carries "Rear", so "Monitor (Rear)" is true and "Monitor
// (Nucla)" false. From version 16, a rear title carries the digit 2, as in renamedPrefix()'s
// "Monitor 2" and "Eyepiece 2"; there "Monitor (Rear)" is false and "Monitor 2" true. Any '2'
// counts, so "Grip 2" is true as well, but rowCodes() only applies the result to panels with
// rearByTitle, which in the table are Monitor and Eyepiece.
bool usesRearModule(const QString &title, int presetVersion)
{
    // Both checks are substring tests, so the word or digit can appear anywhere in the title.
    if (presetVersion < 16)
        return title.contains(QLatin1String("rear"), Qt::CaseInsensitive);
    return title.contains(QLatin1Char('2'), Qt::CaseSensitive);
}

// The title decides once, for all rows, whether rear codes are used; a panel without rearByTitle
// always gets row.code. A row is skipped while presetVersion is below its sinceVersion, so the
// result can be shorter than rows. It is empty for an empty list such as GripDuroma3's focusWheel
// group.
std::vector<int> rowCodes(const Panel &panel, const std::vector<KeyRow> &rows, const QString &title, int presetVersion)
{
    // Only Monitor and Eyepiece set rearCode on their rows and copy-link events; every other row
    // leaves it at 0.
    const bool rear = panel.rearByTitle && usesRearModule(title, presetVersion);
    std::vector<int> codes;
    for (const KeyRow &row : rows) {
        // Recorder's record group at version 14 keeps only its two presses, 3 << 16 | 1 << 8 | 15
        // = 196879 and 196880. From version 15 the releases (kind 2) are kept in their row places,
        // giving 196879, 197135, 196880 and 197136.
        if (presetVersion >= row.sinceVersion)
            codes.push_back(rear && row.rearCode ? row.rearCode : row.code);
    }
    return codes;
}

// Copies the family's tab array, or nothing for any family other than 0 and 1. It then removes
// each tab whose panel table has a sinceVersion above presetVersion. The remaining tabs keep their
// array order.
std::vector<FamilyTab> familyTabs(int family, int presetVersion)
{
    std::vector<FamilyTab> tabs;
    // Any other family value, negative ones included, leaves tabs empty, and the removal below
    // then has nothing to do.
    if (family == 0)
        tabs.assign(std::begin(tanoBrisolaTabs), std::end(tanoBrisolaTabs));
    else if (family == 1)
        tabs.assign(std::begin(duromaTabs), std::end(duromaTabs));
    // Looks up each tab's table through table(), which is fatal for an unknown class, so every
    // className in both arrays must name a panel. Family 0 at version 9 loses Pivora (sinceVersion
    // 10) and returns 13 tabs; from version 10 it returns all 14.
    const auto lacking
        = [presetVersion](const FamilyTab &tab) { return presetVersion < table(tab.className).sinceVersion; };
    // std::remove_if moves the kept tabs forward in their original order, and erase cuts off the
    // leftover tail.
    tabs.erase(std::remove_if(tabs.begin(), tabs.end(), lacking), tabs.end());
    return tabs;
}

// The generation is found first: the loop steps through generations, newest first, until it
// reaches one whose sinceVersion is at or below presetVersion. Versions 16 and up take the first
// entry, 15 the second, and 0 to 14 the last.
QString renamedPrefix(const QString &prefix, int presetVersion)
{
    const Generation *names = std::begin(generations);
    // The last entry's 0 stops the loop for every version from 0 up.
    while (presetVersion < names->sinceVersion)
        ++names;
    // A prefix counts as rear if it contains "rear" in any case or the digit 2, so both the older
    // "Monitor (Rear)" and the newer "Monitor 2" map to the generation's rear name. For example,
    // ("Monitor (Rear)", 16) gives "Monitor 2", and ("Monitor 2", 15) gives "Monitor (Rear)".
    const bool rear = prefix.contains(QLatin1String("rear"), Qt::CaseInsensitive)
        || prefix.contains(QLatin1Char('2'), Qt::CaseInsensitive);
    // Monitor and eyepiece are tested before the body word, so "Monitor (Nucla)" is replaced whole
    // by the generation's body monitor name instead of only having its "Nucla" rewritten: it
    // becomes "Monitor" at 16 and "Monitor (NUCLA)" at 15.
    if (prefix.contains(QLatin1String("monitor"), Qt::CaseInsensitive))
        return QString::fromUtf8(rear ? names->rearMonitor : names->bodyMonitor);
    if (prefix.contains(QLatin1String("eyepiece"), Qt::CaseInsensitive))
        return QString::fromUtf8(rear ? names->rearEyepiece : names->bodyEyepiece);
    // Any other prefix containing "nucla" in any case has every occurrence replaced in a copy,
    // leaving the caller's string untouched. "Nucla", the prefix of the Nucla, NuclaDuroma and
    // Keel Pack tabs, becomes "NUCLA" from version 15 and stays "Nucla" before that.
    if (prefix.contains(QLatin1String("nucla"), Qt::CaseInsensitive))
        return QString(prefix).replace(QLatin1String("nucla"), QString::fromUtf8(names->bodyWord), Qt::CaseInsensitive);
    // Every other prefix, such as "REC", "GR" or "UI Bezel", gives a null QString, meaning the
    // module keeps its own prefix. For the three matched kinds the result is non-null even when
    // its text equals the input, as happens at versions 0 to 14.
    return QString();
}

} // namespace PanelTables
