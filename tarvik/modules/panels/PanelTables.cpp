#include "tarvik/modules/panels/PanelTable.h"

#include <algorithm>
#include <cstring>

namespace PanelTables {

namespace {

const PseudoRow focusWheel {"Focus Control", "WGR_FOCUS_CONTROL_ENABLE",
    {{QT_TRANSLATE_NOOP("GripDuroma3", "Key not mapped"), 65535},
        {QT_TRANSLATE_NOOP("GripDuroma3", "Enable Focus Control Wheel"), 1},
        {QT_TRANSLATE_NOOP("GripDuroma3", "Disable Focus Control Wheel"), 0}}};

} // namespace

// Columns of a panel: class, photo label, resource, image size, label geometry,
// alignment, form size, first version, body/rear by title; then the groups (name,
// rows as {code, rear code, first version}, Clear tool tip, region, radius, buttons
// at, summary at), the copy links and the regions lowered under the others.
const std::vector<Panel> &all()
{
    static const std::vector<Panel> panels {
        {"Farwand1", "farwand1", ":/images/farwand1", {977, 575}, {150, 132, 981, 591},
            Qt::AlignRight | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // Movie Select, Still Select
                {"movie", {{262414}, {262413}}, QT_TRANSLATE_NOOP("Farwand1", "Clear the movie/still key mappings"),
                    {811, 277, 21, 91}, -1, {144, 177}, {228, 177}},
                // Rocker + Press, Rocker + Release, Rocker - Press, Rocker - Release
                {"rocker", {{262442}, {262698}, {262443}, {262699}},
                    QT_TRANSLATE_NOOP("Farwand1", "Clear the rocker key mappings"), {858, 342, 21, 95}, -1, {144, 260},
                    {228, 260}},
                // User A Press, User A Release
                {"userA", {{262401}, {262657}}, QT_TRANSLATE_NOOP("Farwand1", "Clear the user A key mappings"),
                    {876, 485, 28, 31}, 14, {144, 344}, {228, 344}},
                // User B Press, User B Release
                {"userB", {{262402}, {262658}}, QT_TRANSLATE_NOOP("Farwand1", "Clear the user B key mappings"),
                    {878, 536, 28, 31}, 14, {144, 427}, {228, 427}},
                // User C Press, User C Release
                {"userC", {{262403}, {262659}}, QT_TRANSLATE_NOOP("Farwand1", "Clear the user C key mappings"),
                    {891, 582, 28, 31}, 14, {144, 511}, {228, 511}},
                // User D Press, User D Release
                {"userD", {{262404}, {262660}}, QT_TRANSLATE_NOOP("Farwand1", "Clear the user D key mappings"),
                    {915, 617, 28, 31}, 14, {144, 595}, {228, 595}},
                // Record Half Press, Record Half Release, Record Full Press, Record Full Release
                {"record", {{262415}, {262671}, {262416}, {262672}},
                    QT_TRANSLATE_NOOP("Farwand1", "Clear the record key mappings"), {1016, 557, 45, 51}, 22, {144, 678},
                    {228, 678}},
            },
            {}, {}},
        {"Farwand2", "farwand2", ":/images/farwand2", {988, 561}, {145, 122, 991, 611},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // Nav North Press, Nav East Press, Nav South Press, Nav West Press
                {"nav", {{262431}, {262433}, {262432}, {262434}},
                    QT_TRANSLATE_NOOP("Farwand2", "Clear the navigation key mappings"), {383, 449, 61, 71}, 30,
                    {525, 233}, {609, 233}},
                // Nav Enter Press
                {"enter", {{262435}}, QT_TRANSLATE_NOOP("Farwand2", "Clear the enter key mapping"), {401, 473, 28, 28},
                    13, {525, 354}, {609, 354}},
                // Rotary CW, Rotary CCW
                {"rotary", {{263194}, {264218}}, QT_TRANSLATE_NOOP("Farwand2", "Clear the rotary key mappings"),
                    {358, 426, 101, 113}, 50, {525, 476}, {609, 476}},
                // Nav Menu Press
                {"menu", {{262430}}, QT_TRANSLATE_NOOP("Farwand2", "Clear the menu key mapping"), {226, 640, 28, 28},
                    14, {525, 597}, {609, 597}},
            },
            {}, {"rotary", "nav"}},
        {"Nucla", "nucla", ":/images/nucla", {1026, 425}, {125, 92, 1031, 671}, Qt::AlignLeft | Qt::AlignVCenter,
            standardFormSize, 0, false,
            {
                // Record Half Press, Record Half Release, Record Full Press
                {"record", {{271}, {527}, {272}}, QT_TRANSLATE_NOOP("Nucla", "Clear the record key mappings"),
                    {374, 495, 24, 31}, 12, {506, 474}, {590, 474}},
                // GPI In High, GPI In Low
                {"gpi", {{261}, {517}}, QT_TRANSLATE_NOOP("Nucla", "Clear the GPI key mappings"), {239, 568, 21, 21},
                    -1, {506, 542}, {590, 542}},
            },
            {}, {}},
        {"Recorder", "recorder", ":/images/rec", {752, 550}, {240, 122, 801, 611}, Qt::AlignLeft | Qt::AlignVCenter,
            standardFormSize, 0, false,
            {
                // User 1 Press, User 1 Release, User 1+2 Press
                {"user1", {{196869}, {197125}, {196871}},
                    QT_TRANSLATE_NOOP("Recorder", "Clear the user 1 key mappings"), {944, 360, 20, 20}, -1, {230, 336},
                    {314, 336}},
                // User 2 Press, User 2 Release, User 1+2 Press
                {"user2", {{196870}, {197126}, {196871}},
                    QT_TRANSLATE_NOOP("Recorder", "Clear the user 2 key mappings"), {944, 400, 20, 20}, -1, {230, 393},
                    {314, 393}},
                // Record Half Press, Record Half Release (15+), Record Full Press, Record Full Release (15+)
                {"record", {{196879}, {197135, 0, 15}, {196880}, {197136, 0, 15}},
                    QT_TRANSLATE_NOOP("Recorder", "Clear the record key mappings"), {914, 461, 51, 51}, 25, {230, 450},
                    {314, 450}},
            },
            {{"user1", "user2", {{196871}}}}, {}},
        {"Monitor", "monitor", ":/images/monitor", {1246, 596}, {95, 142, 1091, 571}, Qt::AlignLeft | Qt::AlignVCenter,
            standardFormSize, 0, true,
            {
                // User 1 Press, User 1+2 Press
                {"user1", {{327941, 459013}, {327943, 459015}},
                    QT_TRANSLATE_NOOP("Monitor", "Clear the user 1 key mappings"), {737, 322, 21, 21}, -1, {85, 279},
                    {169, 279}},
                // User 2 Press, User 1+2 Press
                {"user2", {{327942, 459014}, {327943, 459015}},
                    QT_TRANSLATE_NOOP("Monitor", "Clear the user 2 key mapping"), {783, 452, 21, 21}, -1, {85, 439},
                    {169, 439}},
                // Up Press
                {"up", {{327967, 459039}}, QT_TRANSLATE_NOOP("Monitor", "Clear the up/down key mappings"),
                    {754, 360, 21, 31}, -1, {85, 333}, {169, 333}},
                // Down Press
                {"down", {{327968, 459040}}, QT_TRANSLATE_NOOP("Monitor", "Clear the up/down key mappings"),
                    {769, 405, 21, 31}, -1, {85, 386}, {169, 386}},
            },
            {{"user1", "user2", {{327943, 459015}}}}, {}},
        {"Eyepiece", "eyepiece", ":/images/eyepiece", {1152, 529}, {80, 217, 1121, 421},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, true,
            {
                // User 1 Press
                {"user1", {{524549, 590085}}, QT_TRANSLATE_NOOP("Eyepiece", "Clear the user 1 key mapping"),
                    {746, 523, 21, 21}, -1, {70, 429}, {154, 429}},
                // User 2 Press
                {"user2", {{524550, 590086}}, QT_TRANSLATE_NOOP("Eyepiece", "Clear the user 2 key mapping"),
                    {785, 541, 21, 21}, -1, {70, 551}, {154, 551}},
            },
            {}, {}},
        {"Bezel", "bezel", ":/images/bezel", {1167, 475}, {45, 197, 1191, 461}, Qt::AlignCenter, standardFormSize, 0,
            false,
            {
                // A Press
                {"keyA", {{721153}}, QT_TRANSLATE_NOOP("Bezel", "Clear the bezel A key mapping"), {522, 326, 25, 25},
                    -1, {48, 273}, {132, 273}},
                // B Press
                {"keyB", {{721154}}, QT_TRANSLATE_NOOP("Bezel", "Clear the bezel B key mapping"), {532, 355, 25, 25},
                    -1, {48, 333}, {132, 334}},
                // C Press
                {"keyC", {{721155}}, QT_TRANSLATE_NOOP("Bezel", "Clear the bezel C key mapping"), {542, 384, 25, 25},
                    -1, {48, 394}, {132, 394}},
                // D Press
                {"keyD", {{721156}}, QT_TRANSLATE_NOOP("Bezel", "Clear the bezel D key mapping"), {552, 413, 25, 25},
                    -1, {48, 455}, {132, 455}},
                // 1 Press
                {"key1", {{721157}}, QT_TRANSLATE_NOOP("Bezel", "Clear the bezel 1 key mapping"), {732, 272, 25, 25},
                    -1, {823, 273}, {907, 273}},
                // 2 Press
                {"key2", {{721158}}, QT_TRANSLATE_NOOP("Bezel", "Clear the bezel 2 key mapping"), {741, 300, 25, 25},
                    -1, {823, 334}, {907, 334}},
                // 3 Press
                {"key3", {{721159}}, QT_TRANSLATE_NOOP("Bezel", "Clear the bezel 3 key mapping"), {751, 327, 25, 25},
                    -1, {823, 394}, {907, 394}},
                // 4 Press
                {"key4", {{721160}}, QT_TRANSLATE_NOOP("Bezel", "Clear the bezel 4 key mapping"), {760, 356, 25, 25},
                    -1, {823, 455}, {907, 455}},
            },
            {}, {}},
        {"Grip1", "grip1", ":/images/grip1", {1056, 642}, {105, 102, 1071, 651}, Qt::AlignLeft | Qt::AlignVCenter,
            standardFormSize, 0, false,
            {
                // Rocker + Press, Rocker + Release, Rocker - Press, Rocker - Release
                {"rocker", {{65834}, {66090}, {65835}, {66091}},
                    QT_TRANSLATE_NOOP("Grip1", "Clear the rocker key mappings"), {338, 336, 28, 91}, -1, {550, 180},
                    {634, 180}},
                // User A Press, User A Release
                {"userA", {{65793}, {66049}}, QT_TRANSLATE_NOOP("Grip1", "Clear the user A key mappings"),
                    {361, 434, 22, 38}, -1, {550, 256}, {634, 256}},
                // User B Press, User B Release
                {"userB", {{65794}, {66050}}, QT_TRANSLATE_NOOP("Grip1", "Clear the user B key mappings"),
                    {370, 489, 22, 38}, -1, {550, 332}, {634, 332}},
                // User C Press, User C Release
                {"userC", {{65795}, {66051}}, QT_TRANSLATE_NOOP("Grip1", "Clear the user C key mappings"),
                    {391, 526, 22, 38}, -1, {550, 407}, {634, 407}},
                // User D Press, User D Release
                {"userD", {{65796}, {66052}}, QT_TRANSLATE_NOOP("Grip1", "Clear the user D key mappings"),
                    {422, 541, 20, 35}, -1, {550, 483}, {634, 483}},
                // User 5 Press, User 5 Release
                {"user5", {{65801}, {66057}}, QT_TRANSLATE_NOOP("Grip1", "Clear the user 5 key mappings"),
                    {334, 492, 23, 28}, -1, {550, 559}, {634, 559}},
                // User 6 Press, User 6 Release
                {"user6", {{65802}, {66058}}, QT_TRANSLATE_NOOP("Grip1", "Clear the user 6 key mappings"),
                    {353, 550, 23, 28}, -1, {550, 635}, {634, 635}},
                // User 7 Press, User 7 Release
                {"user7", {{65803}, {66059}}, QT_TRANSLATE_NOOP("Grip1", "Clear the user 7 key mappings"),
                    {387, 584, 23, 28}, -1, {550, 711}, {634, 711}},
            },
            {}, {}},
        {"Grip2", "grip", ":/images/grip2", {1086, 610}, {95, 107, 1091, 641}, Qt::AlignLeft | Qt::AlignVCenter,
            standardFormSize, 0, false,
            {
                // Nav Menu Press, Nav Menu Release
                {"navMenu", {{65822}, {66078}}, QT_TRANSLATE_NOOP("Grip2", "Clear the nav menu key mappings"),
                    {433, 187, 22, 31}, -1, {573, 150}, {657, 150}},
                // Rotary Jog CW, Rotary Jog CCW
                {"rotary", {{66587}, {67611}}, QT_TRANSLATE_NOOP("Grip2", "Clear the rotary key mappings"),
                    {444, 209, 68, 121}, 30, {573, 218}, {657, 218}},
                // Nav North Press, Nav North Release
                {"navNorth", {{65823}, {66079}}, QT_TRANSLATE_NOOP("Grip2", "Clear the nav north key mappings"),
                    {477, 235, 21, 21}, -1, {573, 287}, {657, 287}},
                // Nav East Press, Nav East Release
                {"navEast", {{65825}, {66081}}, QT_TRANSLATE_NOOP("Grip2", "Clear the nav east key mappings"),
                    {497, 254, 15, 21}, 7, {573, 355}, {657, 355}},
                // Nav Enter Press, Nav Enter Release
                {"navEnter", {{65827}, {66083}}, QT_TRANSLATE_NOOP("Grip2", "Clear the enter key mappings"),
                    {478, 258, 21, 28}, -1, {573, 424}, {657, 424}},
                // Nav South Press, Nav South Release
                {"navSouth", {{65824}, {66080}}, QT_TRANSLATE_NOOP("Grip2", "Clear the nav south key mappings"),
                    {480, 289, 14, 16}, 7, {573, 492}, {657, 492}},
                // Nav West Press, Nav West Release
                {"navWest", {{65826}, {66082}}, QT_TRANSLATE_NOOP("Grip2", "Clear the nav west key mappings"),
                    {463, 269, 14, 21}, 7, {573, 560}, {657, 560}},
            },
            {}, {"rotary"}},
        {"Grip3", "grip", ":/images/grip3", {1010, 549}, {80, 107, 1121, 641}, Qt::AlignLeft | Qt::AlignVCenter,
            standardFormSize, 0, false,
            {
                // Still Select, Movie Select
                {"still", {{65805}, {65806}}, QT_TRANSLATE_NOOP("Grip3", "Clear the still/movie key mappings"),
                    {253, 188, 71, 16}, 8, {483, 120}, {567, 120}},
                // Record Half Press, Record Half Release, Record Full Press, Record Full Release
                {"record", {{65807}, {66063}, {65808}, {66064}},
                    QT_TRANSLATE_NOOP("Grip3", "Clear the record key mappings"), {284, 209, 71, 41}, 20, {483, 192},
                    {567, 192}},
                // Rotary Front CW, Rotary Front CCW
                {"rotary", {{66586}, {67610}}, QT_TRANSLATE_NOOP("Grip3", "Clear the rotary key mappings"),
                    {286, 268, 91, 21}, -1, {483, 264}, {567, 264}},
                // Backlight Press, Backlight Release
                {"backlight", {{65821}, {66077}}, QT_TRANSLATE_NOOP("Grip3", "Clear the backlight key mappings"),
                    {399, 403, 31, 41}, -1, {483, 337}, {567, 337}},
                // User 4 Press, User 4 Release, User 1+4 Press, User 1+4 Release
                {"user4", {{65800}, {66056}, {65804}, {66060}},
                    QT_TRANSLATE_NOOP("Grip3", "Clear the user 4 key mappings"), {344, 415, 31, 31}, -1, {483, 409},
                    {567, 409}},
                // User 3 Press, User 3 Release
                {"user3", {{65799}, {66055}}, QT_TRANSLATE_NOOP("Grip3", "Clear the user 3 key mappings"),
                    {299, 415, 31, 31}, -1, {483, 481}, {567, 481}},
                // User 2 Press, User 2 Release
                {"user2", {{65798}, {66054}}, QT_TRANSLATE_NOOP("Grip3", "Clear the user 2 key mappings"),
                    {255, 415, 31, 31}, -1, {483, 553}, {567, 553}},
                // User 1 Press, User 1 Release, User 1+4 Press, User 1+4 Release
                {"user1", {{65797}, {66053}, {65804}, {66060}},
                    QT_TRANSLATE_NOOP("Grip3", "Clear the user 1 key mappings"), {208, 416, 31, 31}, -1, {483, 625},
                    {567, 625}},
            },
            {{"user1", "user4", {{65804}, {66060}}}}, {}},
        {"Portex", "portex", ":/images/portex", {1033, 532}, {119, 202, 1041, 451}, Qt::AlignLeft | Qt::AlignVCenter,
            standardFormSize, 0, false,
            {
                // SW 1 High, SW 1 Low, SW 2 High, SW 2 Low, GPI B High, GPI B Low
                {"sw", {{655875}, {655619}, {655876}, {655620}, {655874}, {655618}},
                    QT_TRANSLATE_NOOP("Portex", "Clear the SW key mappings"), {487, 514, 21, 21}, -1, {542, 445},
                    {626, 445}},
                // GPI A High, GPI A Low
                {"gpi", {{655873}, {655617}}, QT_TRANSLATE_NOOP("Portex", "Clear the GPI key mappings"),
                    {423, 536, 21, 21}, -1, {542, 605}, {626, 605}},
            },
            {}, {}},
        {"Pivora", "pivora", ":/images/pivora", {862, 608}, {209, 123, 862, 608}, Qt::AlignLeft | Qt::AlignVCenter,
            {1286, 854}, 10, false,
            {
                // User A Press, User A Release, User A+D Press
                {"userA", {{852225}, {852481}, {852229}}, QT_TRANSLATE_NOOP("Pivora", "Clear the user A key mappings"),
                    {294, 375, 20, 20}, -1, {458, 133}, {543, 133}},
                // User B Press, User B Release
                {"userB", {{852226}, {852482}}, QT_TRANSLATE_NOOP("Pivora", "Clear the user B key mappings"),
                    {322, 371, 20, 20}, -1, {458, 194}, {543, 194}},
                // User C Press, User C Release
                {"userC", {{852227}, {852483}}, QT_TRANSLATE_NOOP("Pivora", "Clear the user C key mappings"),
                    {351, 365, 20, 20}, -1, {458, 255}, {543, 255}},
                // User D Press, User D Release, User A+D Press
                {"userD", {{852228}, {852484}, {852229}}, QT_TRANSLATE_NOOP("Pivora", "Clear the user D key mappings"),
                    {379, 363, 20, 20}, -1, {458, 316}, {543, 316}},
            },
            {{"userA", "userD", {{852229}}}}, {}},

        // Family 1 only.
        {"NuclaDuroma", "nucladuroma", ":/images/nucla-duroma", {1092, 498}, {94, 178, 1092, 498},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // Record Half Press, Record Half Release, Record Full Press
                {"record", {{271}, {527}, {272}}, QT_TRANSLATE_NOOP("NuclaDuroma", "Clear the record key mappings"),
                    {806, 491, 24, 31}, 12, {85, 470}, {169, 470}},
            },
            {}, {}},
        {"RecorderDuroma", "recorderduroma", ":/images/rec-duroma", {974, 469}, {153, 193, 974, 469},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // User 1 Press, User 1 Release, User 1+2 Press
                {"user1", {{196869}, {197125}, {196871}},
                    QT_TRANSLATE_NOOP("RecorderDuroma", "Clear the user 1 key mappings"), {928, 488, 15, 15}, 6,
                    {144, 433}, {228, 433}},
                // User 2 Press, User 2 Release, User 1+2 Press
                {"user2", {{196870}, {197126}, {196871}},
                    QT_TRANSLATE_NOOP("RecorderDuroma", "Clear the user 2 key mappings"), {927, 555, 15, 15}, 6,
                    {144, 555}, {228, 555}},
                // Record Half Press, Record Half Release (15+), Record Full Press, Record Full Release (15+)
                {"record", {{196879}, {197135, 0, 15}, {196880}, {197136, 0, 15}},
                    QT_TRANSLATE_NOOP("RecorderDuroma", "Clear the record key mappings"), {923, 519, 21, 22}, 10,
                    {144, 494}, {228, 494}},
            },
            {{"user1", "user2", {{196871}}}}, {}},
        {"KeelPackDuroma", "keelpackduroma", ":/images/keel-pack-duroma", {919, 456}, {181, 199, 919, 456},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // GPI In High, GPI In Low
                {"gpi", {{261}, {517}}, QT_TRANSLATE_NOOP("KeelPackDuroma", "Clear the GPI key mappings"),
                    {411, 386, 21, 21}, -1, {484, 360}, {568, 360}},
            },
            {}, {}},
        {"DorselDuroma", "dorselduroma", ":/images/dorsel-duroma", {908, 425}, {186, 215, 908, 425},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // SW In High, SW In Low
                {"sw", {{518}, {262}}, QT_TRANSLATE_NOOP("DorselDuroma", "Clear the SW key mappings"),
                    {406, 442, 33, 19}, 8, {480, 418}, {564, 418}},
            },
            {}, {}},
        {"ZENTRIXPackDuroma", "zentrixpack", ":/images/zentrix-pack-duroma", {1059, 456}, {110, 199, 1059, 456},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // SW In High, SW In Low
                {"sw", {{518}, {262}}, QT_TRANSLATE_NOOP("ZENTRIXPackDuroma", "Clear the SW key mappings"),
                    {875, 347, 25, 25}, 12, {101, 327}, {185, 327}},
                // SW 2 In High, SW 2 In Low
                {"sw2", {{519}, {263}}, QT_TRANSLATE_NOOP("ZENTRIXPackDuroma", "Clear the SW 2 key mappings"),
                    {1082, 356, 16, 31}, 7, {101, 251}, {185, 251}},
            },
            {}, {}},
        {"CrownDuroma", "crownduroma", ":/images/crown-duroma", {1109, 431}, {86, 212, 1109, 431},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // Record Full Press, Record Full Release
                {"record", {{917776}, {918032}}, QT_TRANSLATE_NOOP("CrownDuroma", "Clear the record key mappings"),
                    {438, 279, 21, 21}, 10, {543, 253}, {627, 253}},
            },
            {}, {}},
        {"LateroDuroma1", "lateroduroma1", ":/images/latero-duroma1", {855, 448}, {213, 203, 855, 448},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // User A Press, User A Release, User A+D Press
                {"userA", {{852225}, {852481}, {852229}},
                    QT_TRANSLATE_NOOP("LateroDuroma1", "Clear the user A key mappings"), {861, 380, 19, 20}, 9,
                    {204, 324}, {289, 324}},
                // User B Press, User B Release
                {"userB", {{852226}, {852482}}, QT_TRANSLATE_NOOP("LateroDuroma1", "Clear the user B key mappings"),
                    {879, 384, 19, 20}, 9, {204, 384}, {289, 384}},
                // User C Press, User C Release
                {"userC", {{852227}, {852483}}, QT_TRANSLATE_NOOP("LateroDuroma1", "Clear the user C key mappings"),
                    {898, 390, 19, 20}, 9, {204, 445}, {289, 445}},
                // User D Press, User D Release, User A+D Press
                {"userD", {{852228}, {852484}, {852229}},
                    QT_TRANSLATE_NOOP("LateroDuroma1", "Clear the user D key mappings"), {916, 395, 19, 20}, 9,
                    {204, 506}, {289, 506}},
            },
            {{"userA", "userD", {{852229}}}}, {}},
        {"LateroDuroma2", "lateroduroma2", ":/images/latero-duroma2", {851, 450}, {215, 202, 851, 450},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // Nav Menu Press, Nav Menu Release
                {"navMenu", {{852254}, {852510}}, QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the nav menu key mappings"),
                    {338, 423, 22, 31}, -1, {450, 534}, {534, 534}},
                // Rotary CW, Rotary CCW
                {"rotary", {{853018}, {854042}}, QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the rotary key mappings"),
                    {341, 310, 68, 91}, 30, {450, 169}, {534, 169}},
                // Nav North Press, Nav North Release
                {"navNorth", {{852255}, {852511}},
                    QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the nav north key mappings"), {359, 327, 19, 19}, 9,
                    {450, 230}, {534, 230}},
                // Nav East Press, Nav East Release
                {"navEast", {{852257}, {852513}}, QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the nav east key mappings"),
                    {378, 350, 15, 21}, 7, {450, 412}, {534, 412}},
                // Nav Enter Press, Nav Enter Release
                {"navEnter", {{852259}, {852515}}, QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the enter key mappings"),
                    {358, 343, 21, 28}, -1, {450, 351}, {534, 351}},
                // Nav South Press, Nav South Release
                {"navSouth", {{852256}, {852512}},
                    QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the nav south key mappings"), {363, 371, 14, 16}, 7,
                    {450, 473}, {534, 473}},
                // Nav West Press, Nav West Release
                {"navWest", {{852258}, {852514}}, QT_TRANSLATE_NOOP("LateroDuroma2", "Clear the nav west key mappings"),
                    {347, 344, 14, 21}, 7, {450, 291}, {534, 291}},
            },
            {}, {"rotary"}},
        {"GripDuroma1", "grip", ":/images/grip1-duroma", {956, 534}, {159, 123, 961, 608},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // Nav Menu Press, Nav Menu Release
                {"navMenu", {{983326}, {983582}}, QT_TRANSLATE_NOOP("GripDuroma1", "Clear the nav menu key mappings"),
                    {336, 269, 18, 20}, 7, {517, 127}, {601, 127}},
                // Nav North Press, Nav North Release
                {"navNorth", {{983327}, {983583}}, QT_TRANSLATE_NOOP("GripDuroma1", "Clear the nav north key mappings"),
                    {363, 298, 17, 17}, 7, {517, 279}, {601, 279}},
                // Nav West Press, Nav West Release
                {"navWest", {{983330}, {983586}}, QT_TRANSLATE_NOOP("GripDuroma1", "Clear the nav west key mappings"),
                    {346, 316, 17, 17}, 7, {517, 583}, {601, 583}},
                // Nav South Press, Nav South Release
                {"navSouth", {{983328}, {983584}}, QT_TRANSLATE_NOOP("GripDuroma1", "Clear the nav south key mappings"),
                    {360, 335, 17, 17}, 7, {517, 507}, {601, 507}},
                // Nav East Press, Nav East Release
                {"navEast", {{983329}, {983585}}, QT_TRANSLATE_NOOP("GripDuroma1", "Clear the nav east key mappings"),
                    {375, 318, 17, 17}, 7, {517, 431}, {601, 431}},
                // Nav Enter Press, Nav Enter Release
                {"navEnter", {{983331}, {983587}}, QT_TRANSLATE_NOOP("GripDuroma1", "Clear the enter key mappings"),
                    {360, 315, 18, 20}, 7, {517, 355}, {601, 355}},
                // Rotary Jog CW, Rotary Jog CCW
                {"rotaryJog", {{984090}, {985114}}, QT_TRANSLATE_NOOP("GripDuroma1", "Clear the rotary key mappings"),
                    {341, 284, 66, 85}, 30, {517, 203}, {601, 203}},
            },
            {}, {"rotaryJog"}},
        {"GripDuroma2", "grip", ":/images/grip2-duroma", {967, 471}, {154, 123, 971, 608},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // User A Press, User A Release
                {"userA", {{983297}, {983553}}, QT_TRANSLATE_NOOP("GripDuroma2", "Clear the user A key mappings"),
                    {835, 307, 16, 16}, 7, {145, 160}, {229, 160}},
                // User B Press, User B Release
                {"userB", {{983298}, {983554}}, QT_TRANSLATE_NOOP("GripDuroma2", "Clear the user B key mappings"),
                    {852, 304, 16, 16}, 7, {145, 236}, {229, 236}},
                // User C Press, User C Release
                {"userC", {{983299}, {983555}}, QT_TRANSLATE_NOOP("GripDuroma2", "Clear the user C key mappings"),
                    {881, 266, 16, 16}, 7, {145, 312}, {229, 312}},
                // User D Press, User D Release
                {"userD", {{983300}, {983556}}, QT_TRANSLATE_NOOP("GripDuroma2", "Clear the user D key mappings"),
                    {884, 288, 16, 16}, 7, {145, 388}, {229, 388}},
                // Rotary Side CW, Rotary Side CCW
                {"rotarySide", {{984091}, {985115}}, QT_TRANSLATE_NOOP("GripDuroma2", "Clear the rotary key mappings"),
                    {886, 312, 16, 81}, 7, {145, 464}, {229, 464}},
            },
            {}, {}},
        {"GripDuroma3", "grip", ":/images/grip3-duroma", {938, 469}, {169, 123, 941, 608},
            Qt::AlignLeft | Qt::AlignVCenter, standardFormSize, 0, false,
            {
                // Record Half Press, Record Half Release, Record Full Press, Record Full Release
                {"record", {{983311}, {983567}, {983312}, {983568}},
                    QT_TRANSLATE_NOOP("GripDuroma3", "Clear the record key mappings"), {933, 291, 38, 30}, 15,
                    {160, 271}, {244, 271}},
                // User 1 Press, User 1 Release
                {"user1", {{983301}, {983557}}, QT_TRANSLATE_NOOP("GripDuroma3", "Clear the user 1 key mappings"),
                    {925, 249, 23, 22}, 10, {160, 195}, {244, 195}},
                // Focus Control
                {"focusWheel", {}, QT_TRANSLATE_NOOP("GripDuroma3", "Clear the focus wheel key mappings"),
                    {939, 353, 51, 14}, 5, {160, 347}, {244, 347}, &focusWheel},
            },
            {}, {}},
    };
    return panels;
}

const Panel *find(const char *className)
{
    for (const Panel &panel : all()) {
        if (std::strcmp(panel.className, className) == 0)
            return &panel;
    }
    return nullptr;
}

const Panel &table(const char *className)
{
    const Panel *panel = find(className);
    if (!panel)
        qFatal("No module panel table named %s", className);
    return *panel;
}

Rect photoRect(const Panel &panel)
{
    const Rect &label = panel.labelGeometry;
    const Size &image = panel.imageSize;
    int x = label.x;
    if (panel.alignment & Qt::AlignRight)
        x += label.w - image.w;
    else if (panel.alignment & Qt::AlignHCenter)
        x += (label.w - image.w) / 2;
    int y = label.y;
    if (panel.alignment & Qt::AlignBottom)
        y += label.h - image.h;
    else if (panel.alignment & Qt::AlignVCenter)
        y += (label.h - image.h) / 2;
    return {x, y, image.w, image.h};
}

Rect visiblePhotoRect(const Panel &panel)
{
    const Rect photo = photoRect(panel);
    const Rect &label = panel.labelGeometry;
    const int left = std::max(photo.x, label.x);
    const int top = std::max(photo.y, label.y);
    const int right = std::min(photo.x + photo.w, label.x + label.w);
    const int bottom = std::min(photo.y + photo.h, label.y + label.h);
    return {left, top, right - left, bottom - top};
}

Rect toPhoto(const Panel &panel, const Rect &formRect)
{
    const Rect photo = photoRect(panel);
    return {formRect.x - photo.x, formRect.y - photo.y, formRect.w, formRect.h};
}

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
    if (!clearToolTip.startsWith(clear))
        return clearToolTip;
    return QLatin1String("Edit") + clearToolTip.mid(clear.size());
}

bool usesRearModule(const QString &title, int presetVersion)
{
    if (presetVersion < 16)
        return title.contains(QLatin1String("rear"), Qt::CaseInsensitive);
    return title.contains(QLatin1Char('2'), Qt::CaseSensitive);
}

} // namespace PanelTables
