/*
 * Tests the export of a mapping sheet, made from whatever the panels show, through the window's
 * menu action, through SheetCommand::exportSheet and through the built program run with
 * --export-sheet. The window's MappingSheet holds one page per panel that has a mapped key, each
 * page with a title, keys and their entries, plus a header naming the camera, firmware, file and
 * whether changes are pending. These tests check those pages, pixels of rendered pages, and the
 * layout geometry of badges, leaders and legend against the key regions of PanelTables and the
 * faces and labels of ModuleLooks. The helpers in the unnamed namespace build presets, count PDF
 * pages, hash files, render pages and test segments against rectangles.
 */
#include "tarvik/app/MappingSheet.h"
#include "tarvik/app/SheetCommand.h"
#include "tarvik/modules/panels/ModuleLooks.h"
#include "tests/tarvik/WindowFixture.h"

#include <QAction>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>

using namespace WindowFixture;

namespace {

// The family name passed to presetSql for version 16 bodies.
const QString tano = QStringLiteral("TARVIK_CAMERA_TANO_BRISOLA");

// Mappings on three panels of a version 16 body: the NUCLA record key, the first
// Monitor's user 1 key and three keys of FARWAND 1 (two rows on user A).
const QStringList threePanels {"'KEY_MAPPING_272', '15:4097'", "'KEY_MAPPING_327941', '146:it''s a \"script\"'",
    "'KEY_MAPPING_262442', '69:Day'", "'KEY_MAPPING_262401', 3", "'KEY_MAPPING_262657', '65:Look_01'",
    "'KEY_MAPPING_262415', 2"};

// The pages of a PDF, counted as its page objects.
int pdfPages(const QString &path)
{
    // Counts "/Type /Page" entries, with the negative lookahead skipping the page tree's "/Type
    // /Pages". Latin-1 conversion maps each byte to one character, so binary content does not
    // upset the search.
    const QByteArray pdf = TestSupport::readFile(path);
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(pdf).count(page));
}

QByteArray digest(const QString &path)
{
    // SHA-256 of the file's bytes, used to show that an export leaves its input preset unchanged.
    return QCryptographicHash::hash(TestSupport::readFile(path), QCryptographicHash::Sha256);
}

bool isAccent(QRgb pixel)
{
    // Treats a pixel as the accent when red is above 170, green below 120 and blue below 80. For
    // example (200, 60, 40) passes, while white and mid grey do not.
    return qRed(pixel) > 170 && qGreen(pixel) < 120 && qBlue(pixel) < 80;
}

// A page as the PNG option draws it, at a tenth of a millimetre per pixel.
QImage render(const MappingSheet &sheet, int index, const QSizeF &paper)
{
    // Paper is in millimetres, so ten pixels per millimetre turns 297 × 210 into 2970 × 2100. The
    // image is filled white first because Format_RGB32 starts uninitialised.
    QImage image(qRound(paper.width() * 10), qRound(paper.height() * 10), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    sheet.paintPage(painter, index, paper);
    return image;
}

// Every key of a panel mapped, for the layout of its page.
MappingSheet::Page fullPage(const PanelTables::Panel &table)
{
    // Starts from the panel's blank page and adds every key group, so the layout is tried with
    // every key present.
    MappingSheet::Page page = MappingSheet::blankPage(table);
    page.title = QLatin1String(table.className);
    // Long texts of the data sets: an event, a dialog and a file name.
    const MappingSheet::Entry entry {QStringLiteral("Monitor (Nucla) User 1+2 Press"),
        QStringLiteral("Show Dialog: Reset All Outputs To Home Position"),
        QStringLiteral("Reset_All_Outputs_And_Return_To_Home")};
    for (const PanelTables::KeyGroup &group : table.groups) {
        const PanelTables::Rect r = PanelTables::toPhoto(table, group.region);
        // A group with no rows still gets one entry, so each key has a badge and a legend line.
        const auto rows = std::max<qsizetype>(qsizetype(group.rows.size()), 1);
        page.keys.append({QRect(r.x, r.y, r.w, r.h), group.radius, QList<MappingSheet::Entry>(rows, entry)});
    }
    return page;
}

// Whether a segment passes through a rectangle, walked in steps of a tenth of a unit.
bool crosses(const QLineF &line, const QRectF &rect)
{
    // There are ten sample points per unit of length and at least one step, so a zero-length
    // leader still tests its end point. For example, a length of 2.35 gives 23 steps and 24 points
    // at i/23. A rectangle thinner than a step between samples can be missed.
    const int steps = std::max(1, int(line.length() * 10));
    for (int i = 0; i <= steps; ++i) {
        if (rect.contains(line.pointAt(double(i) / steps)))
            return true;
    }
    return false;
}

QRectF badgeRect(const QPointF &centre)
{
    // A square of side badgeSize centred on the badge centre, used as the badge's extent in the
    // overlap checks.
    const double r = MappingSheet::badgeSize / 2;
    return QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
}

} // namespace

// Each slot is one Qt Test case. The _data slots supply rows to the cases of the same name.
class TestMappingSheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void threePanelsFromTheMenu();
    void nothingMappedThenAPendingChange();
    void numbersBesideTheirKeys_data();
    void numbersBesideTheirKeys();
    void commandLine_data();
    void commandLine();
    void program_data();
    void program();

private:
    QString build(const QString &name, const QString &sql);

    QTemporaryDir m_dir;
    QString m_previous;
};

void TestMappingSheet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_previous = QDir::currentPath();
    // Cases run from programDirectory(), and cleanupTestCase restores m_previous.
    QVERIFY(QDir::setCurrent(programDirectory()));
}

void TestMappingSheet::cleanupTestCase()
{
    QDir::setCurrent(m_previous);
}

QString TestMappingSheet::build(const QString &name, const QString &sql)
{
    const QString path = m_dir.filePath(name);
    QFile::remove(path);
    // An empty string means buildPreset failed, and callers check for it.
    return TestSupport::buildPreset(sql, path) ? path : QString();
}

void TestMappingSheet::threePanelsFromTheMenu()
{
    const QString preset = build(QStringLiteral("three.preset"), presetSql(16, tano, threePanels));
    QVERIFY(!preset.isEmpty());
    Window w;
    // Export is disabled until a document is open.
    QVERIFY(!w.window.exportSheetAction()->isEnabled());
    w.window.openFileExternally(preset);
    QVERIFY(w.window.exportSheetAction()->isEnabled());

    // A name without extension becomes a PDF.
    w.prompts->fileNames << m_dir.filePath(QStringLiteral("sheet"));
    w.window.exportSheetAction()->trigger();
    QCOMPARE(w.prompts->kinds(), QStringList {"save"});
    // The save dialog was asked with the temporary directory as its text.
    QCOMPARE(w.prompts->asked.first().text, m_dir.path());
    // Three panels have mappings, so the PDF has three pages.
    QCOMPARE(pdfPages(m_dir.filePath(QStringLiteral("sheet.pdf"))), 3);
    // The dialog never saw the name with its extension, so the window asks.
    QVERIFY(TestSupport::writeFile(m_dir.filePath(QStringLiteral("sheet.pdf")), "kept"));
    w.prompts->fileNames << m_dir.filePath(QStringLiteral("sheet"));
    // Answering No must leave the existing sheet.pdf untouched.
    w.prompts->buttons << QMessageBox::No;
    w.window.exportSheetAction()->trigger();
    QCOMPARE(w.prompts->texts("message"), QStringList {"sheet.pdf already exists. Do you want to replace it?"});
    QCOMPARE(TestSupport::readFile(m_dir.filePath(QStringLiteral("sheet.pdf"))), QByteArray("kept"));
    w.prompts->fileNames << m_dir.filePath(QStringLiteral("sheet"));
    w.prompts->buttons << QMessageBox::Yes;
    w.window.exportSheetAction()->trigger();
    QCOMPARE(pdfPages(m_dir.filePath(QStringLiteral("sheet.pdf"))), 3);

    // The sheet is built from the document currently open in the window.
    const MappingSheet sheet = w.window.mappingSheet();
    QStringList titles;
    for (const MappingSheet::Page &page : sheet.pages())
        titles << page.title;
    QCOMPARE(titles, (QStringList {"NUCLA", "Monitor", "FARWAND\u00AE 1"}));
    QCOMPARE(sheet.header().camera, "Tano/Brisola");
    QCOMPARE(sheet.header().firmware, "6.1.x, 6.2.x, 6.3.x, 6.4.x");
    QCOMPARE(sheet.header().fileName, "three.preset");
    QVERIFY(!sheet.header().unsavedChanges);

    // FARWAND 1: rocker, user A (press and release), record; in table order.
    const MappingSheet::Page &farwand = sheet.pages().at(2);
    QCOMPARE(farwand.keys.size(), 3);
    QCOMPARE(farwand.keys.at(1).entries.size(), 2);
    QCOMPARE(farwand.keys.at(1).entries.at(1).event, "FW User A Release");
    QCOMPARE(farwand.keys.at(1).entries.at(1).action, "Apply Look");
    QCOMPARE(farwand.keys.at(1).entries.at(1).fileName, "Look_01");
    // In the SQL the doubled '' is one quote and \" is a C++ escape, so the stored file name comes
    // back as it's a "script".
    QCOMPARE(sheet.pages().at(1).keys.at(0).entries.at(0).fileName, "it's a \"script\"");

    // The rendered page: the picture, an outline round every mapped key and its number.
    const QSizeF paper = MappingSheet::defaultPageSize().size(QPageSize::Millimeter).transposed();
    const QImage page = render(sheet, 2, paper);
    const MappingSheet::Layout layout = sheet.layout(2, paper);
    QVERIFY(!layout.picture.isNull());
    QCOMPARE(layout.badges.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const QPointF badge = layout.badges.at(k);
        // The point lies 0.36 badgeSize below the badge centre, inside its half-size radius, and
        // must be accent coloured.
        QVERIFY2(isAccent(page.pixel(qRound(badge.x()), qRound(badge.y() + MappingSheet::badgeSize * 0.36))),
            qPrintable(QString::number(k)));
        const QRectF key = layout.keys.at(k);
        // Four pixels above the key's top edge, where its outline runs.
        QVERIFY(isAccent(page.pixel(qRound(key.center().x()), qRound(key.top() - 4))));
    }
    // The unmapped user B key has no outline.
    const PanelTables::Panel &table = PanelTables::table("Farwand1");
    const PanelTables::Rect userB = PanelTables::toPhoto(table, table.groups.at(3).region);
    // Photo coordinates map onto the page as target left + (photo x − crop x) × scale. With crop x
    // 100, scale 0.5 and target left 20, a key middle at 300 falls at 120.
    const double scale = layout.pictureTarget.width() / layout.crop.width();
    const QPointF userBTop(layout.pictureTarget.left() + (userB.x + userB.w / 2.0 - layout.crop.x()) * scale,
        layout.pictureTarget.top() + (userB.y - layout.crop.y()) * scale - 4);
    // The table's fourth group is taken to be user B, which has no mapping, so no outline is drawn
    // above it.
    QVERIFY(!isAccent(page.pixel(userBTop.toPoint())));

    // PNG pages on request: one file per page, the same pages.
    w.prompts->fileNames << m_dir.filePath(QStringLiteral("cards.png"));
    w.window.exportSheetAction()->trigger();
    const QStringList pngs {
        m_dir.filePath("cards-1.png"), m_dir.filePath("cards-2.png"), m_dir.filePath("cards-3.png")};
    // Page numbers are put before the extension: cards.png gives cards-1.png to cards-3.png.
    QCOMPARE(sheet.pngFileNames(m_dir.filePath(QStringLiteral("cards.png")), MappingSheet::defaultPageSize()), pngs);
    const QImage third(pngs.at(2));
    // Pixel size is millimetres × dots per inch / 25.4. For example, 254 mm at 100 dpi gives 1000
    // pixels.
    QCOMPARE(third.size(), (paper * MappingSheet::pngDotsPerInch / 25.4).toSize());
    // Scaled down to the tenth-millimetre render, the PNG has the same colour at the badge point,
    // so both outputs draw the same page.
    QCOMPARE(
        third.scaled(page.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .pixel(qRound(layout.badges.at(0).x()), qRound(layout.badges.at(0).y() + MappingSheet::badgeSize * 0.36)),
        page.pixel(qRound(layout.badges.at(0).x()), qRound(layout.badges.at(0).y() + MappingSheet::badgeSize * 0.36)));
    // No prompt came that the queued answers did not expect.
    QVERIFY(w.prompts->unexpected.isEmpty());
}

void TestMappingSheet::nothingMappedThenAPendingChange()
{
    const QString preset = build(QStringLiteral("empty.preset"), presetSql(16, tano));
    Window w;
    w.window.openFileExternally(preset);
    // Ok is queued for the message shown in place of a save dialog.
    w.prompts->buttons << QMessageBox::Ok;
    w.window.exportSheetAction()->trigger();
    QCOMPARE(w.prompts->kinds(), QStringList {"message"});
    QVERIFY(w.prompts->texts("message").first().contains("nothing to put on a mapping sheet"));

    // What the panels show is printed, saved or not.
    QVERIFY(w.map("FARWAND\u00AE 1", "FW User A Press", "Record Start"));
    w.prompts->fileNames << m_dir.filePath(QStringLiteral("e.pdf"));
    w.window.exportSheetAction()->trigger();
    QCOMPARE(pdfPages(m_dir.filePath(QStringLiteral("e.pdf"))), 1);
    // The header records that the printed mappings include unsaved changes.
    QVERIFY(w.window.mappingSheet().header().unsavedChanges);
    QVERIFY(w.prompts->unexpected.isEmpty());
}

void TestMappingSheet::numbersBesideTheirKeys_data()
{
    QTest::addColumn<QString>("panel");
    // One data row per panel that PanelTables lists.
    for (const PanelTables::Panel &panel : PanelTables::all())
        QTest::newRow(panel.className) << QString::fromLatin1(panel.className);
}

// With every event of a panel mapped, no number covers a key face or a printed
// label of the photograph (as the artwork draws them) or another number; each stays
// inside the picture's area and is joined to its own key by a leader that crosses
// no other key, number or leader. The legend holds every event.
void TestMappingSheet::numbersBesideTheirKeys()
{
    QFETCH(QString, panel);
    const PanelTables::Panel &table = PanelTables::table(panel.toLatin1().constData());
    const ModuleLooks::Look *look = ModuleLooks::find(table.className);
    QVERIFY(look);
    // An empty header and a single page with every key mapped.
    const MappingSheet sheet({}, {fullPage(table)});
    // A4 in landscape, in millimetres.
    const QSizeF a4(297, 210);
    const MappingSheet::Layout layout = sheet.layout(0, a4);
    QVERIFY(!layout.picture.isNull());
    const int keys = int(table.groups.size());
    QCOMPARE(layout.badges.size(), keys);
    QCOMPARE(layout.leaders.size(), keys);

    const double scale = layout.pictureTarget.width() / layout.crop.width();
    // Maps a rectangle in photo coordinates onto the page with the same crop and scale as the
    // picture.
    const auto onPage = [&](const QRectF &r) {
        return QRectF(layout.pictureTarget.left() + (r.x() - layout.crop.x()) * scale,
            layout.pictureTarget.top() + (r.y() - layout.crop.y()) * scale, r.width() * scale, r.height() * scale);
    };
    QList<QRectF> faces;
    for (const PanelTables::KeyGroup &group : table.groups)
        faces.append(onPage(ModuleLooks::keyFace(table, group)));
    // The lettering the look prints on the photograph, which the badges must avoid.
    const QList<ModuleLooks::Label> labels = ModuleLooks::labels(table, *look);

    for (int i = 0; i < keys; ++i) {
        const QString name = QLatin1String(table.groups[std::size_t(i)].name);
        const QRectF badge = badgeRect(layout.badges.at(i));
        // Each badge stays inside the picture's area.
        QVERIFY2(layout.pictureArea.contains(badge), qPrintable(name));
        for (int k = 0; k < keys; ++k)
            QVERIFY2(!badge.intersects(faces.at(k)),
                qPrintable(QStringLiteral("%1's number on the key %2").arg(name, table.groups[std::size_t(k)].name)));
        for (const ModuleLooks::Label &label : labels)
            QVERIFY2(!badge.intersects(onPage(label.rect)),
                qPrintable(QStringLiteral("%1's number on the lettering %2").arg(name, label.text)));

        const QLineF leader = layout.leaders.at(i);
        // The leader starts on the badge's rim: its first point is within one unit of half the
        // badge size from the centre.
        QVERIFY2(qAbs(QLineF(layout.badges.at(i), leader.p1()).length() - MappingSheet::badgeSize / 2) < 1,
            qPrintable(name));
        // The leader ends within five units of its own key.
        QVERIFY2(layout.keys.at(i).adjusted(-5, -5, 5, 5).contains(leader.p2()), qPrintable(name));
        // Rings round the key are crossed on the way out; a key boxed in by others is
        // reached across one of them, and then the leader ends on its middle.
        const bool toTheMiddle = QLineF(leader.p2(), layout.keys.at(i).center()).length() < 0.5;
        for (int k = 0; k < keys; ++k) {
            // A face that contains this key is a ring around it and may be crossed, and a leader
            // that goes to the middle is exempt from this check entirely.
            if (!faces.at(k).contains(layout.keys.at(i)) && !toTheMiddle)
                QVERIFY2(!crosses(leader, faces.at(k)),
                    qPrintable(
                        QStringLiteral("%1's leader across the key %2").arg(name, table.groups[std::size_t(k)].name)));
            if (k != i && !faces.at(k).contains(layout.keys.at(i)))
                QVERIFY2(!faces.at(k).contains(leader.p2()),
                    qPrintable(
                        QStringLiteral("%1's leader ends on the key %2").arg(name, table.groups[std::size_t(k)].name)));
        }
        // Each pair is checked once, with j below i. BoundedIntersection means the two segments
        // themselves meet, not just their extensions.
        for (int j = 0; j < i; ++j) {
            const QString pair = QStringLiteral("%1 and %2").arg(table.groups[std::size_t(j)].name, name);
            QVERIFY2(!badge.intersects(badgeRect(layout.badges.at(j))), qPrintable(pair));
            QVERIFY2(!crosses(leader, badgeRect(layout.badges.at(j))), qPrintable(pair));
            QVERIFY2(!crosses(layout.leaders.at(j), badge), qPrintable(pair));
            QVERIFY2(layout.leaders.at(j).intersects(leader, nullptr) != QLineF::BoundedIntersection, qPrintable(pair));
        }
    }
    // Every key in the legend once, in order; a list too long for one page goes on.
    int listed = 0;
    for (int page = 0; page < sheet.pageCount(a4); ++page) {
        const MappingSheet::Layout printed = sheet.layout(page, a4);
        // Each legend page starts at the number of keys listed before it, so no key is skipped or
        // repeated.
        QCOMPARE(printed.firstKey, listed);
        QVERIFY(printed.legendKeys > 0);
        listed += printed.legendKeys;
    }
    QCOMPARE(listed, int(table.groups.size()));
    // Even with every key mapped, the legend takes at most two pages.
    QVERIFY(sheet.pageCount(a4) <= 2);
}

void TestMappingSheet::commandLine_data()
{
    QTest::addColumn<QString>("input"); // SQL, or "missing", or text that is not a preset
    QTest::addColumn<QString>("inputName");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("message");

    // Version 9 without meta table: the window would add the table to the file it opens.
    QTest::newRow("pdf") << presetSql(9, "", {"'KEY_MAPPING_262401', 3", "'KEY_MAPPING_272', 2"}) << "in.preset"
                         << "out.pdf" << 0 << 2 << "out.pdf: 2 pages";
    QTest::newRow("png") << presetSql(16, tano, threePanels) << "in.preset"
                         << "out.png" << 0 << 3 << "out-3.png: 3 pages";
    QTest::newRow("nothing mapped") << presetSql(16, tano) << "in.preset"
                                    << "out.pdf" << 1 << 0 << "so no mapping sheet was written";
    QTest::newRow("missing input") << "missing"
                                   << "in.preset"
                                   << "out.pdf" << 1 << 0 << "does not exist";
    QTest::newRow("not a preset") << "text"
                                  << "in.preset"
                                  << "out.pdf" << 1 << 0 << "is not a key-mapping preset";
    QTest::newRow("family unknown") << presetSql(16, "", {"'KEY_MAPPING_65793', 3"}) << "in.preset"
                                    << "out.pdf" << 1 << 0 << "does not say which camera it is for";
    QTest::newRow("version unknown") << presetSql(12, tano, {"'KEY_MAPPING_65793', 3"}) << "in.preset"
                                     << "out.pdf" << 1 << 0 << "is not a key-mapping preset";
    QTest::newRow("wrong extension") << presetSql(16, tano, threePanels) << "in.preset"
                                     << "out.txt" << 2 << 0 << "must end in .pdf";
    // Input and output are the same in.pdf path.
    QTest::newRow("output is the input") << presetSql(16, tano, threePanels) << "in.pdf"
                                         << "in.pdf" << 2 << 0 << "is the preset itself";
}

void TestMappingSheet::commandLine()
{
    QFETCH(QString, input);
    QFETCH(QString, inputName);
    QFETCH(QString, output);
    QFETCH(int, exitCode);
    QFETCH(int, pages);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString in = dir.filePath(inputName);
    // "text" writes a file that is not a preset, and "missing" writes nothing.
    if (input == QLatin1String("text"))
        QVERIFY(TestSupport::writeFile(in, "CREATE TABLE info(version);\n"));
    else if (input != QLatin1String("missing"))
        QVERIFY(TestSupport::buildPreset(input, in));
    const QByteArray before = digest(in);

    MainWindow window;
    // The window is constructed but never shown.
    const SheetCommand::Result result = SheetCommand::exportSheet(window, in, dir.filePath(output));
    QVERIFY2(result.message.contains(message), qPrintable(result.message));
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(digest(in), before);
    // SQLite leaves a file ending in "-journal" while a write is under way, and none may remain.
    QCOMPARE(QFileInfo::exists(in + "-journal"), false);

    // The input is removed from the list because in.pdf would match *.pdf. For the "output is the
    // input" row, that leaves zero files.
    QStringList written = QDir(dir.path()).entryList({"*.pdf", "*.png"});
    written.removeAll(inputName);
    // A PNG export writes one file per page, and a PDF export writes one file when there are any
    // pages.
    QCOMPARE(written.size(), output.endsWith(".png") ? pages : pages > 0 ? 1 : 0);
    QCOMPARE(result.files.size(), written.size());
    if (output.endsWith(".pdf") && pages > 0)
        QCOMPARE(pdfPages(dir.filePath(output)), pages);
}

void TestMappingSheet::program_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");

    QTest::newRow("sheet") << QStringList {"three.preset", "sheet.pdf"} << 0 << QString();
    QTest::newRow("bad input") << QStringList {"missing.preset", "sheet.pdf"} << 1
                               << "tarvik: %1/missing.preset does not exist.";
    // The names after "--" start with '-', and the copy of three.preset below makes "-three
    // 3.preset" exist.
    QTest::newRow("names after --") << QStringList {"--", "-three 3.preset", "-sheet 3.pdf"} << 0 << QString();
    // A missing sheet name gives exit code 2 and the usage text.
    QTest::newRow("usage") << QStringList {"three.preset"} << 2
                           << "--export-sheet needs the preset and the sheet's name.\nusage: tarvik";
}

// The program itself, from the caller's directory, without a display.
void TestMappingSheet::program()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(TestSupport::buildPreset(presetSql(16, tano, threePanels), dir.filePath("three.preset")));
    QVERIFY(QFile::copy(dir.filePath("three.preset"), dir.filePath("-three 3.preset")));

    QProcess process;
    // Relative names in the arguments resolve against the temporary directory.
    process.setWorkingDirectory(dir.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The display variables are removed so the export is shown to run without a display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
#ifdef __SANITIZE_ADDRESS__
    // LeakSanitizer's own tracer faults at this child's exit and turns a clean run
    // into exit code 1; the sheet's leaks are checked in this process above.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
#endif
    process.setProcessEnvironment(environment);
    // TARVIK_PATH is the path of the built program.
    process.start(QStringLiteral(TARVIK_PATH), QStringList {"--export-sheet"} + arguments);
    // The run is given up to 60 seconds.
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(process.exitCode() == exitCode, qPrintable(err));
    if (exitCode == 0)
        QCOMPARE(pdfPages(dir.filePath(arguments.last())), 3);
    else
        QVERIFY2(err.contains(QString(error).replace("%1", QDir(dir.path()).canonicalPath())), qPrintable(err));
}

QTEST_MAIN(TestMappingSheet)
#include "tst_mappingsheet.moc"
