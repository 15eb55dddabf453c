/*
 * Builds the shared setup for the guide benchmarks. It writes a large banded PNG and a preset
 * database made from a SQL template into a temporary folder. It then loads that preset into the
 * given panel, connects a counter to the panel's change reports, and shows the panel at a fixed
 * size with the 4K format chosen and the picture set as the canvas image. enter stands in for
 * typing: it sets the text, then delivers a Return key press.
 */
#include "bench/guide/GuidePanelFixture.h"

#include "common/app/CustomComboBox.h"
#include "common/storage/Database.h"
#include "ovelin/app/Ovelin.h"
#include "ovelin/guide/CustomLineEdit.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>

namespace GuidePanelFixture {

// sendEvent delivers the key press synchronously, so the field's handling of Return has already
// run when enter returns.
void enter(CustomLineEdit *edit, const QString &text)
{
    edit->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
}

namespace {

bool writePicture(const QString &path)
{
    // 48 bands of 90 pixels fill exactly the 4320 rows. Hue steps by 7 degrees per band and value
    // rises by 3, from 60 up to 201.
    QImage picture(8192, 4320, QImage::Format_RGB32);
    QPainter painter(&picture);
    for (int band = 0; band < 48; ++band)
        painter.fillRect(0, band * 90, picture.width(), 90, QColor::fromHsv((band * 7) % 360, 90, 60 + band * 3));
    painter.end();
    return picture.save(path, "PNG");
}

bool writePreset(const QString &path)
{
    QFile sql(QStringLiteral(GUIDE_TEMPLATE_SQL));
    if (!sql.open(QIODevice::ReadOnly))
        return false;
    // The template's queries run in a single executeQueries call; a file that cannot be read,
    // opened or filled gives false.
    Database db(path, false, Database::OpenMode::ReadWriteCreate);
    return db.isOpen() && db.executeQueries(QString::fromUtf8(sql.readAll()));
}

} // namespace

bool show(Ovelin &panel, const QTemporaryDir &dir, int &reported)
{
    const QString picturePath = dir.filePath(QStringLiteral("background-8k.png"));
    const QString presetPath = dir.filePath(QStringLiteral("bench.preset"));
    if (!writePicture(picturePath) || !writePreset(presetPath))
        return false;
    {
        Database preset(presetPath, false, Database::OpenMode::ReadWrite);
        panel.setAllSignalsBlocked(true);
        panel.loadParameters(&preset, nullptr);
        panel.connectSignals();
        panel.refreshAll();
        panel.setAllSignalsBlocked(false);
        panel.clearModifiedMarks();
        panel.updateGuides();
        panel.reapplyAbsoluteModes();
    }
    // reported is captured by reference, which is why it must outlive the panel.
    QObject::connect(&panel, &Ovelin::changeMade, [&reported](const QString &, const QString &) { ++reported; });
    panel.resize(1300 + 20, 1400);
    panel.show();
    panel.formatCombo()->setCurrentIndex(panel.formatCombo()->findText(QStringLiteral("4K (4096 x 2160)")));
    QApplication::processEvents();
    panel.setCanvasImage(picturePath);
    return true;
}

} // namespace GuidePanelFixture
