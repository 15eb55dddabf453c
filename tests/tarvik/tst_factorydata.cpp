/*
 * Checks the built-in factory key databases for each camera family and preset version: the script
 * text, the rows it loads, how each key code packs module, kind and key, the names panels expect,
 * action and dialog lookups, and that prepared files on disk hold the same rows as the compiled
 * scripts. The tables at the top (panels, modulePrefixes, suffixes, dataSets) state the expected
 * content, and most slots reuse dataSet_data so they run once per entry of dataSets on a fresh
 * database from load(). Slots that read prepared files make the program directory current, create
 * the factory, and restore the start directory before checking anything, because those files are
 * opened by a relative path.
 */
#include "common/app/QtUtil.h"
#include "common/storage/Database.h"
#include "tarvik/app/CameraCatalogue.h"

#include "tests/support/TestSupport.h"

#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

// Lets tarvik_camera_t be a QTest data column, as failures_data needs.
Q_DECLARE_METATYPE(tarvik_camera_t)

namespace {

// The key codes every module panel shows, with each event as the data sets name it
// after the module's prefix. Monitor and Eyepiece are built twice, for the body module
// and for the rear one, so their keys carry both codes.
struct PanelKey {
    // Packed as module << 16 | kind << 8 | key; for example 65793 is 0x010101, which is module 1,
    // kind 1, key 1.
    int code;
    int rearCode; // 0: the panel has no rear variant
    // The event's name after the module prefix, or the whole name when the panel's ownNames is
    // set.
    const char *event;
    int since = 0; // first preset version whose panel shows the key
};

struct Panel {
    const char *name;
    int family; // -1: both families
    // The panel is skipped for data sets older than this; Pivora starts at 10 because module 13
    // only gets a Tano/Brisola prefix from version 10.
    int since;
    bool ownNames; // the events are named without the module's prefix
    std::vector<PanelKey> keys;
};

// Shared by Recorder and RecorderDuroma; 196869 is 0x030105, so these codes sit on module 3 (REC)
// in both families.
const std::vector<PanelKey> recorderKeys = {
    {196869, 0, "User 1 Press"},
    {197125, 0, "User 1 Release"},
    {196871, 0, "User 1+2 Press"},
    {196870, 0, "User 2 Press"},
    {197126, 0, "User 2 Release"},
    {196879, 0, "Record Half Press"},
    {197135, 0, "Record Half Release", 15},
    {196880, 0, "Record Full Press"},
    {197136, 0, "Record Full Release", 15},
};

// Shared by Pivora and LateroDuroma1; 852225 is 0x0D0101 on module 13, named "PV" for Tano/Brisola
// and "LT" for DUROMA.
const std::vector<PanelKey> sidePanelKeys = {
    {852225, 0, "User A Press"},
    {852481, 0, "User A Release"},
    {852229, 0, "User A+D Press"},
    {852226, 0, "User B Press"},
    {852482, 0, "User B Release"},
    {852227, 0, "User C Press"},
    {852483, 0, "User C Release"},
    {852228, 0, "User D Press"},
    {852484, 0, "User D Release"},
};

// Each panel's family is compared with the data set's family value, and -1 matches both. Rear
// codes sit on another module, so they get a different prefix: 327941 is 0x050105 on module 5,
// while its rear twin 459013 is 0x070105 on module 7.
const std::vector<Panel> panels = {
    {"Farwand1", 0, 0, false,
        {{262414, 0, "Movie Select"}, {262413, 0, "Still Select"}, {262442, 0, "Rocker + Press"},
            {262698, 0, "Rocker + Release"}, {262443, 0, "Rocker - Press"}, {262699, 0, "Rocker - Release"},
            {262401, 0, "User A Press"}, {262657, 0, "User A Release"}, {262402, 0, "User B Press"},
            {262658, 0, "User B Release"}, {262403, 0, "User C Press"}, {262659, 0, "User C Release"},
            {262404, 0, "User D Press"}, {262660, 0, "User D Release"}, {262415, 0, "Record Half Press"},
            {262671, 0, "Record Half Release"}, {262416, 0, "Record Full Press"}, {262672, 0, "Record Full Release"}}},
    {"Farwand2", 0, 0, false,
        {{262431, 0, "Nav North Press"}, {262433, 0, "Nav East Press"}, {262432, 0, "Nav South Press"},
            {262434, 0, "Nav West Press"}, {262435, 0, "Nav Enter Press"}, {263194, 0, "Rotary CW"},
            {264218, 0, "Rotary CCW"}, {262430, 0, "Nav Menu Press"}}},
    {"Nucla", 0, 0, false,
        {{271, 0, "Record Half Press"}, {527, 0, "Record Half Release"}, {272, 0, "Record Full Press"},
            {261, 0, "GPI In High"}, {517, 0, "GPI In Low"}}},
    {"Recorder", 0, 0, false, recorderKeys},
    {"Monitor", -1, 0, false,
        {{327941, 459013, "User 1 Press"}, {327943, 459015, "User 1+2 Press"}, {327942, 459014, "User 2 Press"},
            {327967, 459039, "Up Press"}, {327968, 459040, "Down Press"}}},
    {"Eyepiece", -1, 0, false, {{524549, 590085, "User 1 Press"}, {524550, 590086, "User 2 Press"}}},
    {"Bezel", -1, 0, false,
        {{721153, 0, "A Press"}, {721154, 0, "B Press"}, {721155, 0, "C Press"}, {721156, 0, "D Press"},
            {721157, 0, "1 Press"}, {721158, 0, "2 Press"}, {721159, 0, "3 Press"}, {721160, 0, "4 Press"}}},
    {"Grip1", 0, 0, false,
        {{65834, 0, "Rocker + Press"}, {66090, 0, "Rocker + Release"}, {65835, 0, "Rocker - Press"},
            {66091, 0, "Rocker - Release"}, {65793, 0, "User A Press"}, {66049, 0, "User A Release"},
            {65794, 0, "User B Press"}, {66050, 0, "User B Release"}, {65795, 0, "User C Press"},
            {66051, 0, "User C Release"}, {65796, 0, "User D Press"}, {66052, 0, "User D Release"},
            {65801, 0, "User 5 Press"}, {66057, 0, "User 5 Release"}, {65802, 0, "User 6 Press"},
            {66058, 0, "User 6 Release"}, {65803, 0, "User 7 Press"}, {66059, 0, "User 7 Release"}}},
    {"Grip2", 0, 0, false,
        {{65822, 0, "Nav Menu Press"}, {66078, 0, "Nav Menu Release"}, {66587, 0, "Rotary Jog CW"},
            {67611, 0, "Rotary Jog CCW"}, {65823, 0, "Nav North Press"}, {66079, 0, "Nav North Release"},
            {65825, 0, "Nav East Press"}, {66081, 0, "Nav East Release"}, {65827, 0, "Nav Enter Press"},
            {66083, 0, "Nav Enter Release"}, {65824, 0, "Nav South Press"}, {66080, 0, "Nav South Release"},
            {65826, 0, "Nav West Press"}, {66082, 0, "Nav West Release"}}},
    {"Grip3", 0, 0, false,
        {{65805, 0, "Still Select"}, {65806, 0, "Movie Select"}, {65807, 0, "Record Half Press"},
            {66063, 0, "Record Half Release"}, {65808, 0, "Record Full Press"}, {66064, 0, "Record Full Release"},
            {66586, 0, "Rotary Front CW"}, {67610, 0, "Rotary Front CCW"}, {65821, 0, "Backlight Press"},
            {66077, 0, "Backlight Release"}, {65800, 0, "User 4 Press"}, {66056, 0, "User 4 Release"},
            {65804, 0, "User 1+4 Press"}, {66060, 0, "User 1+4 Release"}, {65799, 0, "User 3 Press"},
            {66055, 0, "User 3 Release"}, {65798, 0, "User 2 Press"}, {66054, 0, "User 2 Release"},
            {65797, 0, "User 1 Press"}, {66053, 0, "User 1 Release"}}},
    {"Portex", 0, 0, false,
        {{655875, 0, "SW 1 High"}, {655619, 0, "SW 1 Low"}, {655876, 0, "SW 2 High"}, {655620, 0, "SW 2 Low"},
            {655874, 0, "GPI B High"}, {655618, 0, "GPI B Low"}, {655873, 0, "GPI A High"}, {655617, 0, "GPI A Low"}}},
    {"Pivora", 0, 10, false, sidePanelKeys},
    {"NuclaDuroma", 1, 0, false,
        {{271, 0, "Record Half Press"}, {527, 0, "Record Half Release"}, {272, 0, "Record Full Press"}}},
    {"RecorderDuroma", 1, 0, false, recorderKeys},
    {"KeelPackDuroma", 1, 0, false, {{261, 0, "GPI In High"}, {517, 0, "GPI In Low"}}},
    {"DorselDuroma", 1, 0, true, {{518, 0, "SW In High"}, {262, 0, "SW In Low"}}},
    {"ZENTRIXPackDuroma", 1, 0, true,
        {{518, 0, "SW In High"}, {262, 0, "SW In Low"}, {519, 0, "SW 2 In High"}, {263, 0, "SW 2 In Low"}}},
    {"CrownDuroma", 1, 0, false, {{917776, 0, "Record Full Press"}, {918032, 0, "Record Full Release"}}},
    {"LateroDuroma1", 1, 0, false, sidePanelKeys},
    {"LateroDuroma2", 1, 0, false,
        {{852254, 0, "Nav Menu Press"}, {852510, 0, "Nav Menu Release"}, {853018, 0, "Rotary CW"},
            {854042, 0, "Rotary CCW"}, {852255, 0, "Nav North Press"}, {852511, 0, "Nav North Release"},
            {852257, 0, "Nav East Press"}, {852513, 0, "Nav East Release"}, {852259, 0, "Nav Enter Press"},
            {852515, 0, "Nav Enter Release"}, {852256, 0, "Nav South Press"}, {852512, 0, "Nav South Release"},
            {852258, 0, "Nav West Press"}, {852514, 0, "Nav West Release"}}},
    {"GripDuroma1", 1, 0, false,
        {{983326, 0, "Nav Menu Press"}, {983582, 0, "Nav Menu Release"}, {983327, 0, "Nav North Press"},
            {983583, 0, "Nav North Release"}, {983330, 0, "Nav West Press"}, {983586, 0, "Nav West Release"},
            {983328, 0, "Nav South Press"}, {983584, 0, "Nav South Release"}, {983329, 0, "Nav East Press"},
            {983585, 0, "Nav East Release"}, {983331, 0, "Nav Enter Press"}, {983587, 0, "Nav Enter Release"},
            {984090, 0, "Rotary Jog CW"}, {985114, 0, "Rotary Jog CCW"}}},
    {"GripDuroma2", 1, 0, false,
        {{983297, 0, "User A Press"}, {983553, 0, "User A Release"}, {983298, 0, "User B Press"},
            {983554, 0, "User B Release"}, {983299, 0, "User C Press"}, {983555, 0, "User C Release"},
            {983300, 0, "User D Press"}, {983556, 0, "User D Release"}, {984091, 0, "Rotary Side CW"},
            {985115, 0, "Rotary Side CCW"}}},
    // The focus wheel has no key code of its own.
    {"GripDuroma3", 1, 0, false,
        {{983311, 0, "Record Half Press"}, {983567, 0, "Record Half Release"}, {983312, 0, "Record Full Press"},
            {983568, 0, "Record Full Release"}, {983301, 0, "User 1 Press"}, {983557, 0, "User 1 Release"}}},
};

// The oldest firmware has no monitor chord.
const std::set<int> dataSet5Gaps = {327943, 459015};

// Event-name prefix of each module, by family and preset version.
std::map<int, QString> modulePrefixes(tarvik_camera_t family, int version)
{
    // DUROMA has a single data set (version 16), so its prefixes ignore the version.
    if (family == TARVIK_CAMERA_DUROMA)
        return {{0, "NUCLA"}, {3, "REC"}, {5, "Monitor Top"}, {6, "Lens"}, {7, "Monitor Left"}, {8, "Eyepiece Top"},
            {9, "Eyepiece Left"}, {11, "UI Bezel"}, {13, "LT"}, {14, "CR"}, {15, "GR"}};
    std::map<int, QString> prefixes = {{1, "GR"}, {3, "REC"}, {4, "FW"}, {6, "Lens"}, {10, "Portex"}, {11, "UI Bezel"}};
    // Before version 10, a code on module 13 fails keyCodePacking's check that the module belongs
    // to the family.
    if (version >= 10)
        prefixes[13] = "PV";
    // The Nucla, monitor and eyepiece names change twice. At version 15, module 5 reads "Monitor
    // (NUCLA)", and at 16 it reads "Monitor", with the rear module 7 becoming "Monitor Rear".
    if (version < 15) {
        prefixes[0] = "Nucla";
        prefixes[5] = "Monitor (Nucla)";
        prefixes[7] = "Monitor (Rear)";
        prefixes[8] = "Eyepiece (Nucla)";
        prefixes[9] = "Eyepiece (Rear)";
    } else if (version == 15) {
        prefixes[0] = "NUCLA";
        prefixes[5] = "Monitor (NUCLA)";
        prefixes[7] = "Monitor (Rear)";
        prefixes[8] = "Eyepiece (NUCLA)";
        prefixes[9] = "Eyepiece (Rear)";
    } else {
        prefixes[0] = "NUCLA";
        prefixes[5] = "Monitor";
        prefixes[7] = "Monitor Rear";
        prefixes[8] = "Eyepiece";
        prefixes[9] = "Eyepiece Rear";
    }
    return prefixes;
}

// Every event name ends with what its kind says.
struct Suffix {
    const char *text;
    // The kinds allowed for a name with this ending. For example, 263194 (0x04041A) "Rotary CW"
    // has kind 4 and 264218 (0x04081A) "Rotary CCW" has kind 8. High and Low accept kind 1 or 2,
    // as with 518 (0x000206) "SW In High" and 262 (0x000106) "SW In Low".
    QList<int> kinds;
};
const Suffix suffixes[] = {
    {" Press", {1}},
    {" Select", {1}},
    {" Release", {2}},
    {" CW", {4}},
    {" CCW", {8}},
    {" High", {1, 2}},
    {" Low", {1, 2}},
};

// The row counts a data set's script and loaded database must have in key_events, key_actions and
// dialogs.
struct DataSet {
    const char *tag;
    tarvik_camera_t family;
    int version;
    int events, actions, dialogs;
};

// Tags become data row names; the version also picks the resource file and the dialogs format
// (version 5 has no dialog ids).
const DataSet dataSets[] = {
    {"tano 5", TARVIK_CAMERA_TANO_BRISOLA, 5, 128, 112, 26},
    {"tano 9", TARVIK_CAMERA_TANO_BRISOLA, 9, 122, 139, 39},
    {"tano 10", TARVIK_CAMERA_TANO_BRISOLA, 10, 152, 162, 44},
    {"tano 15", TARVIK_CAMERA_TANO_BRISOLA, 15, 154, 169, 48},
    {"tano 16", TARVIK_CAMERA_TANO_BRISOLA, 16, 154, 183, 117},
    {"duroma 16", TARVIK_CAMERA_DUROMA, 16, 190, 179, 119},
};

// For example, Tano/Brisola version 10 gives ":/tano-databases/factory10", the same form
// failures_data expects in its error text.
QString resourceName(tarvik_camera_t family, int version)
{
    return QString(":/%1/factory%2")
        .arg(family == TARVIK_CAMERA_DUROMA ? "duroma-databases" : "tano-databases")
        .arg(version);
}

// Returns the first cell of the COUNT(*) result as an int.
int count(Database &db, const QString &table)
{
    db.executeQuery("SELECT COUNT(*) FROM " + table);
    return db.itemAt(0, 0).toInt();
}

// Returns an empty ResultSet when the query fails, so loops over it see no rows. Each element
// destructures into a row key and that row's cells.
ResultSet select(Database &db, const QString &query)
{
    ResultSet rows;
    if (db.executeQuery(query))
        db.copyResults(rows);
    return rows;
}

} // namespace

// Every database comes from m_catalogue, which initTestCase fills with the supported cameras
// before any slot creates a factory.
class TestFactoryData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    // One int column, "index", into dataSets; the other _data slots forward here so they share the
    // same rows.
    void dataSet_data();
    void scriptFormat_data() { dataSet_data(); }
    void scriptFormat();
    void loadsEveryLine_data() { dataSet_data(); }
    void loadsEveryLine();
    void keyCodePacking_data() { dataSet_data(); }
    void keyCodePacking();
    void panelKeyCodes_data() { dataSet_data(); }
    void panelKeyCodes();
    void actionsAndDialogs_data() { dataSet_data(); }
    void actionsAndDialogs();
    void lookups_data() { dataSet_data(); }
    void lookups();
    void preparedFilesMatchScripts_data() { dataSet_data(); }
    void preparedFilesMatchScripts();
    void buildSelectsTheSource();
    void failures_data();
    void failures();

private:
    // Returns a database the caller owns, built from the compiled scripts in the resources, which
    // do not depend on the current directory.
    std::unique_ptr<Database> load(tarvik_camera_t family, int version);

    CameraCatalogue m_catalogue;
    QString m_startDirectory;
    // Where the prepared factory files resolve from; slots make it current only around
    // createFactory.
    QString m_programDirectory;
};

void TestFactoryData::initTestCase()
{
    m_catalogue.addSupportedCameras();
    m_startDirectory = QDir::currentPath();
    // The prepared files lie where the build puts them, beside the program directory.
    m_programDirectory = TestSupport::binaryDir() + "/tarvik/bin";
    // The directory must exist for QDir::setCurrent to succeed in the slots that switch to it.
    QVERIFY(QDir().mkpath(m_programDirectory));
}

void TestFactoryData::dataSet_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(dataSets)); ++i)
        QTest::newRow(dataSets[i].tag) << i;
}

std::unique_ptr<Database> TestFactoryData::load(tarvik_camera_t family, int version)
{
    return std::unique_ptr<Database>(
        m_catalogue.createFactory(family, version, CameraCatalogue::FactorySource::CompiledScripts));
}

// Checks the resource script byte by byte and line by line against the fixed dump layout, with row
// counts from the data set.
void TestFactoryData::scriptFormat()
{
    QFETCH(int, index);
    const DataSet &set = dataSets[index];
    QFile file(resourceName(set.family, set.version));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.endsWith('\n'));
    // A byte of 0x80 or above falls outside 0x20 to 0x7e whether char is signed or not, so the
    // range test alone rejects it.
    for (char c : bytes)
        QVERIFY2(c == '\n' || (c >= 0x20 && c < 0x7f), "only printable ASCII and line feeds");

    // Dropping the final line feed (checked above) keeps split from adding an empty last line:
    // "a\nb\n" becomes "a\nb", which splits into two lines.
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    // A quoted value with no quote inside, so row values may not contain an apostrophe, even an
    // escaped one.
    const QString textValue = "'[^']*'";
    const QString event = "INSERT INTO \"key_events\" VALUES\\(\\d+," + textValue + "\\);";
    const QString action = "INSERT INTO \"key_actions\" VALUES\\(\\d+," + textValue + "\\);";
    // Version 5 dialog rows hold only a name; later ones start with a numeric id.
    const QString dialog = set.version == 5 ? "INSERT INTO \"dialogs\" VALUES\\(" + textValue + "\\);"
                                            : "INSERT INTO \"dialogs\" VALUES\\(\\d+," + textValue + "\\);";
    const QString dialogsTable
        = set.version == 5 ? "CREATE TABLE dialogs(name);" : "CREATE TABLE dialogs (id UNIQUE, name);";

    // The sections in order, each a fixed line followed by its rows.
    const QList<QPair<QString, int>> expected = {
        {QRegularExpression::escape("PRAGMA foreign_keys=OFF;"), 1},
        {QRegularExpression::escape("BEGIN TRANSACTION;"), 1},
        {QRegularExpression::escape("CREATE TABLE key_events(key_code UNIQUE DEFAULT NULL, key_event DEFAULT NULL);"),
            1},
        {event, set.events},
        {QRegularExpression::escape("CREATE TABLE key_actions(id UNIQUE DEFAULT NULL, key_action DEFAULT NULL);"), 1},
        {action, set.actions},
        {QRegularExpression::escape(dialogsTable), 1},
        {dialog, set.dialogs},
        {QRegularExpression::escape("COMMIT;"), 1},
    };
    // Runs across all sections, so each pattern must match the next lineCount lines in order.
    int line = 0;
    for (const auto &[pattern, lineCount] : expected) {
        // Anchored, so the whole line must match and not just a part of it.
        const QRegularExpression shape(QRegularExpression::anchoredPattern(pattern));
        for (int i = 0; i < lineCount; ++i, ++line) {
            QVERIFY2(line < lines.size(), "the script ends early");
            QVERIFY2(shape.match(QString::fromLatin1(lines.at(line))).hasMatch(), lines.at(line).constData());
        }
    }
    // Lines left after COMMIT fail here.
    QCOMPARE(line, lines.size());
}

void TestFactoryData::loadsEveryLine()
{
    QFETCH(int, index);
    const DataSet &set = dataSets[index];
    // Catches anything logged while loading; a single ERROR or WARNING fails the row, even if the
    // database opens.
    LogCapture log;
    auto factory = load(set.family, set.version);
    QVERIFY(factory->isOpen());
    QCOMPARE(log.messages("ERROR"), QStringList());
    QCOMPARE(log.messages("WARNING"), QStringList());

    QCOMPARE(count(*factory, "key_events"), set.events);
    QCOMPARE(count(*factory, "key_actions"), set.actions);
    QCOMPARE(count(*factory, "dialogs"), set.dialogs);

    const QStringList dialogColumns = set.version == 5 ? QStringList {"name"} : QStringList {"id", "name"};
    ResultSet columns = select(*factory, "SELECT name FROM pragma_table_info('dialogs')");
    QStringList names;
    for (const auto &row : columns)
        names << row.second.value(0);
    QCOMPARE(names, dialogColumns);
}

// Decodes every event code and checks the parts against the name. The module must have a prefix
// that starts the name, the kind must match the name's ending, each physical key must carry one
// base name, and each key may have only one event per edge.
void TestFactoryData::keyCodePacking()
{
    QFETCH(int, index);
    const DataSet &set = dataSets[index];
    auto factory = load(set.family, set.version);
    const std::map<int, QString> prefixes = modulePrefixes(set.family, set.version);

    std::map<QPair<int, int>, QString> baseNames; // (module, key) -> name without the kind's ending
    std::set<std::pair<QPair<int, int>, QString>> endings;
    std::set<QString> names;
    std::set<int> kindZero;
    for (const auto &[row, cells] : select(*factory, "SELECT key_code, key_event FROM key_events")) {
        bool ok = false;
        const int code = cells.at(0).toInt(&ok);
        const QString &name = cells.at(1);
        const QByteArray context = QString("%1 %2").arg(code).arg(name).toLatin1();
        // Limited to three bytes, so the module fits in the top byte of the unpacking below.
        QVERIFY2(ok && code > 0 && code <= 0xFFFFFF, context);
        const int module = code >> 16, kind = (code >> 8) & 0xFF, key = code & 0xFF;
        QVERIFY2(key > 0, context);
        QVERIFY2(names.insert(name).second, "event names are unique: " + context);

        QVERIFY2(prefixes.count(module), "a module of the family: " + context);
        // DUROMA's module 0 also carries switch inputs named without a prefix, as the DorselDuroma
        // and ZENTRIXPackDuroma panels list them.
        const bool switchInput = set.family == TARVIK_CAMERA_DUROMA && module == 0 && name.startsWith("SW ");
        QVERIFY2(switchInput || name.startsWith(prefixes.at(module) + ' '), "the module's prefix: " + context);

        QString base = name;
        // Kind 0 has no ending to check, so the base is the whole name.
        if (kind == 0) {
            kindZero.insert(code);
        } else {
            // The first suffix the name ends with wins; " CW" cannot match a name ending in "CCW"
            // because it needs the space before "CW".
            const Suffix *suffix = std::find_if(
                std::begin(suffixes), std::end(suffixes), [&](const Suffix &s) { return name.endsWith(s.text); });
            QVERIFY2(suffix != std::end(suffixes), "the name says its kind: " + context);
            QVERIFY2(suffix->kinds.contains(kind), "the kind matches the name: " + context);
            base.chop(int(qstrlen(suffix->text)));
            // A second " Release" event on the same module and key fails here, even under another
            // code.
            QVERIFY2(endings.insert({{module, key}, suffix->text}).second, "one edge per kind: " + context);
        }
        // Press and release of one key must share a base. For example, 65793 "GR User A Press" and
        // 66049 "GR User A Release" both give "GR User A" for (1, 1).
        const QPair<int, int> physicalKey(module, key);
        if (baseNames.count(physicalKey))
            QVERIFY2(baseNames.at(physicalKey) == base, "one key, one name: " + context);
        else
            baseNames[physicalKey] = base;
    }
    // Only the oldest data set names its four lens keys without a kind.
    const std::set<int> lensKeys = {393217, 393218, 393219, 393220};
    // 393217 to 393220 are 0x060001 to 0x060004: module 6 (Lens), kind 0, keys 1 to 4.
    QCOMPARE(kindZero, set.version == 5 ? lensKeys : std::set<int>());
}

// Checks that each panel key for this family and version exists with the expected name. Absent
// codes are collected rather than failed at once, so the set can be compared exactly with the
// known version 5 gaps. A gap that gets filled fails as surely as a new one.
void TestFactoryData::panelKeyCodes()
{
    QFETCH(int, index);
    const DataSet &set = dataSets[index];
    auto factory = load(set.family, set.version);
    const std::map<int, QString> prefixes = modulePrefixes(set.family, set.version);

    std::map<int, QString> events;
    for (const auto &[row, cells] : select(*factory, "SELECT key_code, key_event FROM key_events"))
        events[cells.at(0).toInt()] = cells.at(1);

    std::set<int> missing;
    int checked = 0;
    for (const Panel &panel : panels) {
        // A panel family of -1 passes the first test because it is negative.
        if ((panel.family >= 0 && panel.family != set.family) || set.version < panel.since)
            continue;
        for (const PanelKey &key : panel.keys) {
            if (set.version < key.since)
                continue;
            for (int code : {key.code, key.rearCode}) {
                if (code == 0)
                    continue;
                ++checked;
                // The prefix comes from the code's own module. For example, 459013 >> 16 is 7,
                // which at version 16 gives "Monitor Rear User 1 Press".
                const QString expected
                    = panel.ownNames ? QString(key.event) : prefixes.at(code >> 16) + ' ' + key.event;
                if (!events.count(code)) {
                    missing.insert(code);
                    continue;
                }
                QVERIFY2(events.at(code) == expected,
                    QString("%1 %2: %3, expected %4")
                        .arg(panel.name)
                        .arg(code)
                        .arg(events.at(code), expected)
                        .toLatin1());
            }
        }
    }
    // Guards against the filters skipping every panel, which would pass with nothing checked.
    QVERIFY(checked > 0);
    QCOMPARE(missing, set.version == 5 ? dataSet5Gaps : std::set<int>());
}

// Checks fixed action ids, unique action and dialog names, and that every '&' in a name starts a
// known entity.
void TestFactoryData::actionsAndDialogs()
{
    QFETCH(int, index);
    const DataSet &set = dataSets[index];
    auto factory = load(set.family, set.version);

    std::map<int, QString> actions;
    std::set<QString> actionNames;
    for (const auto &[row, cells] : select(*factory, "SELECT id, key_action FROM key_actions")) {
        actions[cells.at(0).toInt()] = cells.at(1);
        QVERIFY2(actionNames.insert(cells.at(1)).second, cells.at(1).toLatin1());
    }
    // operator[] inserts an empty name for a missing id, so an absent action fails the comparison.
    QCOMPARE(actions[1], QString("-Key Disabled-"));
    QCOMPARE(actions[15], QString("Show Dialog"));
    QCOMPARE(actions[65], QString("Apply Look"));
    QCOMPARE(actions[69], QString("Apply Preset"));
    // count is used first so that no entry is inserted for 146; Run Script must exist from version
    // 9 and be absent before.
    QCOMPARE(actions.count(146) ? actions.at(146) : QString(), set.version >= 9 ? QString("Run Script") : QString());
    // The main window adds "Key not mapped" itself.
    QVERIFY(!actions.count(65535));
    // The editor finds these actions by name, so each name names one action only.
    for (const char *name : {"Show Dialog", "Apply Look", "Apply Preset", "Run Script"})
        QVERIFY(std::count_if(actions.begin(), actions.end(), [&](const auto &a) { return a.second == name; }) <= 1);

    // Dialogs are found by name: unique, and with every special character as an entity.
    std::set<QString> dialogNames;
    // At least one dialog name must decode to contain U+00AE, which shows that entities are really
    // in use.
    bool registeredSign = false;
    const QRegularExpression entity("&[a-z0-9]+;");
    for (const auto &[row, cells] : select(*factory, "SELECT name FROM dialogs")) {
        const QString &name = cells.at(0);
        QVERIFY2(!name.isEmpty() && dialogNames.insert(name).second, name.toLatin1());
        // Mapping values put the action id, a colon and then the dialog, as in "15:System
        // Settings", so a dialog name must not contain a colon.
        QVERIFY2(!name.contains(':'), name.toLatin1());
        QString withoutEntities = name;
        withoutEntities.remove(entity);
        QVERIFY2(!withoutEntities.contains('&'), name.toLatin1());
        for (const auto &match : entity.globalMatch(name))
            QVERIFY2(QtUtil::decodedStringFromString(match.captured()) != match.captured(), name.toLatin1());
        registeredSign |= QtUtil::decodedStringFromString(name).contains(QChar(0x00AE));
    }
    QVERIFY(registeredSign);
    for (const auto &[id, name] : actions) {
        QString withoutEntities = name;
        withoutEntities.remove(entity);
        QVERIFY2(!withoutEntities.contains('&'), name.toLatin1());
    }
}

// Uses the Database query calls directly: rowCount, colCount and itemAt after executeQuery, and a
// "?" placeholder bound from a list.
void TestFactoryData::lookups()
{
    QFETCH(int, index);
    const DataSet &set = dataSets[index];
    auto factory = load(set.family, set.version);
    const bool dialogIds = set.version != 5;

    QVERIFY(factory->executeQuery("SELECT name FROM dialogs ORDER BY name"));
    QCOMPARE(factory->rowCount(), set.dialogs);
    QCOMPARE(factory->colCount(), 1);
    QStringList dialogNames;
    for (const auto &row : select(*factory, "SELECT name FROM dialogs ORDER BY name"))
        dialogNames << row.second.at(0);
    // SQLite's ORDER BY and QString's operator< must agree, or sorted name lookups in the editor
    // would diverge.
    QVERIFY(std::is_sorted(dialogNames.begin(), dialogNames.end()));

    QVERIFY(factory->executeQuery("SELECT id, key_action FROM key_actions ORDER BY key_action"));
    QCOMPARE(factory->rowCount(), set.actions);
    QCOMPARE(factory->colCount(), 2);
    // "-Key Disabled-" must sort first by name, and its id must be 1.
    QCOMPARE(factory->itemAt(0, 0), QString("1"));
    QCOMPARE(factory->itemAt(0, 1), QString("-Key Disabled-"));

    QVERIFY(factory->executeQuery(QString("SELECT key_action FROM key_actions WHERE id = %1").arg(15)));
    QCOMPARE(factory->itemAt(0, 0), QString("Show Dialog"));
    QVERIFY(factory->executeQuery(QString("SELECT key_action FROM key_actions WHERE id = %1").arg(146)));
    // Among the data sets, Run Script exists exactly where dialogs have ids, since both start
    // after version 5.
    QCOMPARE(factory->rowCount(), dialogIds ? 1 : 0);

    // A dialog by name: one column without ids, two with them.
    QVERIFY(factory->executeQuery("SELECT * FROM dialogs WHERE name = ?", {QString("Audio Control")}));
    QCOMPARE(factory->rowCount(), 1);
    QCOMPARE(factory->colCount(), dialogIds ? 2 : 1);
    // With ids, the first column holds the id, 20481; without them, the only column is the name.
    QCOMPARE(factory->itemAt(0, 0), dialogIds ? QString("20481") : QString("Audio Control"));

    // A dialog by id: the query fails where dialogs have no ids.
    LogCapture log;
    QCOMPARE(factory->executeQuery(QString("SELECT name FROM dialogs WHERE id = %1").arg(20481)), dialogIds);
    if (dialogIds)
        QCOMPARE(factory->itemAt(0, 0), QString("Audio Control"));

    // Both codes are user A press on the GR module: 983297 is 0x0F0101 (DUROMA module 15) and
    // 65793 is 0x010101 (Tano/Brisola module 1).
    const int userA = set.family == TARVIK_CAMERA_DUROMA ? 983297 : 65793;
    QVERIFY(factory->executeQuery(QString("SELECT key_event FROM key_events WHERE key_code = %1").arg(userA)));
    QCOMPARE(factory->itemAt(0, 0), QString("GR User A Press"));
    // 0xFFFFFF is the largest code the packing allows; it must match no row.
    QVERIFY(factory->executeQuery(QString("SELECT key_event FROM key_events WHERE key_code = %1").arg(0xFFFFFF)));
    QCOMPARE(factory->rowCount(), 0);
}

// Loads the prepared file for each data set and compares the full ordered contents of all three
// tables with the script-built database.
void TestFactoryData::preparedFilesMatchScripts()
{
    QFETCH(int, index);
    const DataSet &set = dataSets[index];
    QVERIFY(QDir::setCurrent(m_programDirectory));
    std::unique_ptr<Database> prepared(
        m_catalogue.createFactory(set.family, set.version, CameraCatalogue::FactorySource::PreparedFiles));
    // Restored before any check, since a failing QVERIFY returns at once and would otherwise leave
    // the directory changed for later slots.
    QDir::setCurrent(m_startDirectory);
    QVERIFY(prepared->isOpen());
    // The file opened must be the one the catalogue's camera reports for this version.
    QCOMPARE(prepared->fileName(), m_catalogue.camera(set.family)->factoryPath(set.version));

    auto script = load(set.family, set.version);
    for (const char *query : {"SELECT * FROM key_events ORDER BY key_code", "SELECT * FROM key_actions ORDER BY id",
             "SELECT * FROM dialogs ORDER BY name"})
        QCOMPARE(select(*prepared, query), select(*script, query));
}

void TestFactoryData::buildSelectsTheSource()
{
    // Tests are engineering builds, which read the prepared files.
    QVERIFY(QDir::setCurrent(m_programDirectory));
    // No source argument is given, so the build's default source is used.
    std::unique_ptr<Database> factory(m_catalogue.createFactory(TARVIK_CAMERA_DUROMA, 16));
    QDir::setCurrent(m_startDirectory);
    QVERIFY(factory->isOpen());
    // The path is relative to the program directory, which is why this slot makes that directory
    // current first.
    QCOMPARE(factory->fileName(), QString("../Resources/databases/duroma/factory16.db"));

    // Run from elsewhere, the relative path finds nothing.
    LogCapture log;
    std::unique_ptr<Database> elsewhere(m_catalogue.createFactory(TARVIK_CAMERA_DUROMA, 16));
    QVERIFY(!elsewhere->isOpen());
    QVERIFY(log.contains("ERROR", "Unable to open database \"../Resources/databases/duroma/factory16.db\""));
}

// Each row names the source, the family and version to request, and every ERROR message that must
// be logged.
void TestFactoryData::failures_data()
{
    QTest::addColumn<bool>("scripts");
    QTest::addColumn<tarvik_camera_t>("family");
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("scripts: unknown version")
        << true << TARVIK_CAMERA_TANO_BRISOLA << 7
        << QStringList {"Unable to open database file \":/tano-databases/factory7\""};
    QTest::newRow("scripts: duroma 15") << true << TARVIK_CAMERA_DUROMA << 15
                                        << QStringList {
                                               "Unable to open database file \":/duroma-databases/factory15\""};
    // With an invalid family, the script path is built with an empty family part, which gives
    // "://factory16".
    QTest::newRow("scripts: invalid family") << true << TARVIK_CAMERA_INVALID << 16
                                             << QStringList {"Unable to create factory. Invalid camera type specified.",
                                                    "Unable to open database file \"://factory16\""};
    QTest::newRow("files: unknown version")
        << false << TARVIK_CAMERA_TANO_BRISOLA << 7
        << QStringList {"Unable to open database \"../Resources/databases/tano_brisola/factory7.db\""};
    QTest::newRow("files: invalid family")
        << false << TARVIK_CAMERA_INVALID << 16
        << QStringList {"There are no cameras of type 2", "Unable to open database \"\""};
}

// Asks for a database that cannot be built, with the program directory current, and expects an
// object back that is not open, along with each listed error.
void TestFactoryData::failures()
{
    QFETCH(bool, scripts);
    QFETCH(tarvik_camera_t, family);
    QFETCH(int, version);
    QFETCH(QStringList, errors);
    QVERIFY(QDir::setCurrent(m_programDirectory));
    LogCapture log;
    std::unique_ptr<Database> factory(m_catalogue.createFactory(family, version,
        scripts ? CameraCatalogue::FactorySource::CompiledScripts : CameraCatalogue::FactorySource::PreparedFiles));
    QDir::setCurrent(m_startDirectory);
    // A failed build still returns a Database object; it must simply be closed.
    QVERIFY(factory);
    QVERIFY(!factory->isOpen());
    for (const QString &error : errors)
        QVERIFY2(log.contains("ERROR", error), error.toLatin1());
}

QTEST_GUILESS_MAIN(TestFactoryData)
#include "tst_factorydata.moc"
