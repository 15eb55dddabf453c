#include "common/app/ComboBox.h"
#include "common/app/Logger.h"
#include "common/app/QtUtil.h"
#include "common/storage/Database.h"
#include "tarvik/modules/MappingDialog.h"
#include "tarvik/modules/UIGroup.h"
#include "tarvik/modules/panels/ModuleLooks.h"
#include "tarvik/modules/panels/ModulePanel.h"
#include "tarvik/modules/panels/PanelFactory.h"

#include "tests/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QtTest>

#include <memory>

// The panels against an independent record of what each one must hold: its form,
// and for every data set the rows each group gets, the rows the data set lacks and
// the copy links. The data sets are the compiled-in factory scripts.
class TestModulePanels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void form_data();
    void form();
    void rows_data();
    void rows();
    void photographs_data();
    void photographs();
    void shadows_data();
    void shadows();
    void artworkRefusals_data();
    void artworkRefusals();
    void focusWheel();
    void factory();
    void setTitle();

private:
    static QRect rect(const QJsonValue &v);
    static QPoint point(const QJsonValue &v);
    static Qt::Alignment alignment(const QString &name);
    static QRect shownPhoto(const QJsonObject &panel);
    static QJsonObject goldenPanel(const QString &name);

    static QJsonObject s_golden;
};

QJsonObject TestModulePanels::s_golden;

QRect TestModulePanels::rect(const QJsonValue &v)
{
    const QJsonArray a = v.toArray();
    return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
}

QPoint TestModulePanels::point(const QJsonValue &v)
{
    const QJsonArray a = v.toArray();
    return QPoint(a[0].toInt(), a[1].toInt());
}

Qt::Alignment TestModulePanels::alignment(const QString &name)
{
    if (name == QLatin1String("right"))
        return Qt::AlignRight | Qt::AlignVCenter;
    if (name == QLatin1String("centre"))
        return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Where a label of that geometry and alignment paints the photograph, and how much of it.
QRect TestModulePanels::shownPhoto(const QJsonObject &panel)
{
    const QJsonArray image = panel[QLatin1String("image")].toArray();
    const QRect label = rect(panel[QLatin1String("label")]);
    return QStyle::alignedRect(Qt::LeftToRight, alignment(panel[QLatin1String("alignment")].toString()),
        QSize(image[0].toInt(), image[1].toInt()), label);
}

QJsonObject TestModulePanels::goldenPanel(const QString &name)
{
    for (const QJsonValue &p : s_golden[QLatin1String("panels")].toArray()) {
        if (p[QLatin1String("name")].toString() == name)
            return p.toObject();
    }
    return {};
}

void TestModulePanels::initTestCase()
{
    const QByteArray json = TestSupport::readFile(TestSupport::sourceDir() + "/tests/tarvik/data/module-panels.json");
    s_golden = QJsonDocument::fromJson(json).object();
    QVERIFY(!s_golden.isEmpty());
    qApp->setStyleSheet(
        QtUtil::generateStyleSheet({QStringLiteral(":/stylesheets/base-mac"), QStringLiteral(":/stylesheets/mac")}));
    QVERIFY(qApp->styleSheet().contains(QLatin1String("rgba(176, 0, 0, 100)")));
    Logger::setSwitchesForTesting(true, true);
}

void TestModulePanels::form_data()
{
    QTest::addColumn<QJsonObject>("panel");
    for (const QJsonValue &p : s_golden[QLatin1String("panels")].toArray())
        QTest::newRow(qPrintable(p[QLatin1String("name")].toString())) << p.toObject();
}

void TestModulePanels::form()
{
    QFETCH(QJsonObject, panel);
    const QString name = panel[QLatin1String("name")].toString();
    std::unique_ptr<BaseModule> module(
        PanelFactory::create(name, QStringLiteral("PX"), QStringLiteral("Some Module"), 16, nullptr));
    auto *p = qobject_cast<ModulePanel *>(module.get());
    QVERIFY(p);
    QCOMPARE(QLatin1String(p->metaObject()->className()), name);
    QCOMPARE(p->objectName(), name);
    QCOMPARE(p->dbPrefix(), QStringLiteral("PX"));
    QCOMPARE(p->title(), QStringLiteral("Some Module"));
    const QJsonArray formSize = panel[QLatin1String("form")].toArray();
    QCOMPARE(p->size(), QSize(formSize[0].toInt(), formSize[1].toInt()));
    QCOMPARE(p->windowTitle(), QStringLiteral("Form"));

    const PanelForm &ui = p->form();
    QCOMPARE(ui.title->objectName(), QStringLiteral("title"));
    QCOMPARE(ui.title->geometry(), QRect(10, 10, 1261, 52));
    QCOMPARE(ui.title->maximumHeight(), 52);
    QCOMPARE(ui.title->font().pointSize(), 32);
    QCOMPARE(ui.title->alignment(), Qt::AlignCenter);
    QCOMPARE(ui.title->text(), QStringLiteral("Some Module"));

    QCOMPARE(ui.photo->objectName(), panel[QLatin1String("photoLabel")].toString());
    QCOMPARE(ui.photo->geometry(), rect(panel[QLatin1String("label")]));
    QCOMPARE(ui.photo->alignment(), alignment(panel[QLatin1String("alignment")].toString()));
    const QJsonArray image = panel[QLatin1String("image")].toArray();
    const QPixmap resource(panel[QLatin1String("resource")].toString());
    QCOMPARE(resource.size(), QSize(image[0].toInt(), image[1].toInt()));
    QCOMPARE(ui.photo->pixmap().size(), resource.size());
    QVERIFY(!ui.photo->hasScaledContents());

    // Stacking: the photograph at the bottom, lowered rings below the other regions.
    QList<QWidget *> stack;
    for (QObject *child : p->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow())
            stack.append(w);
    }
    QCOMPARE(stack.first(), static_cast<QWidget *>(ui.photo));

    const QJsonArray groups = panel[QLatin1String("groups")].toArray();
    QCOMPARE(int(ui.groups.size()), groups.size());
    const QRect visible = shownPhoto(panel).intersected(rect(panel[QLatin1String("label")]));
    const QString deleteStyle = QStringLiteral("QPushButton { image: url(:/images/delete_idle); } "
                                               "QPushButton:pressed { image: url(:/images/delete_press); }");
    const QString editStyle = QStringLiteral("QPushButton { image: url(:/images/edit_idle); } "
                                             "QPushButton:pressed { image: url(:/images/edit_press); }");
    for (int i = 0; i < groups.size(); ++i) {
        const QJsonObject g = groups[i].toObject();
        const QString group = g[QLatin1String("name")].toString();
        const PanelForm::Group &w = ui.groups[i];
        const QString clear = g[QLatin1String("clear")].toString();
        const QString edit = g[QLatin1String("edit")].toString();

        QCOMPARE(w.buttons->geometry(), QRect(point(g[QLatin1String("buttons")]), QSize(81, 36)));
        QCOMPARE(w.buttons->layout(), w.buttonsLayout);
        QCOMPARE(w.buttonsLayout->objectName(), group + QLatin1String("ButtonsLayout"));
        QCOMPARE(w.buttonsLayout->spacing(), 6);
        QCOMPARE(w.buttonsLayout->contentsMargins(), QMargins());
        QCOMPARE(w.buttonsLayout->count(), 2);
        QCOMPARE(w.buttonsLayout->itemAt(0)->widget(), static_cast<QWidget *>(w.deleteButton));
        QCOMPARE(w.buttonsLayout->itemAt(1)->widget(), static_cast<QWidget *>(w.editButton));
        for (QPushButton *b : {w.deleteButton, w.editButton}) {
            QCOMPARE(b->minimumSize(), QSize(26, 26));
            QCOMPARE(b->maximumSize(), QSize(26, 26));
            QCOMPARE(b->iconSize(), QSize(26, 26));
            QVERIFY(!b->isFlat());
        }
        QCOMPARE(w.deleteButton->objectName(), group + QLatin1String("_delete"));
        QCOMPARE(w.deleteButton->styleSheet(), deleteStyle);
        QCOMPARE(w.deleteButton->toolTip(), clear);
        QCOMPARE(w.deleteButton->accessibleName(), clear);
        QCOMPARE(w.editButton->objectName(), group + QLatin1String("_edit"));
        QCOMPARE(w.editButton->styleSheet(), editStyle);
        QCOMPARE(w.editButton->toolTip(), edit);
        QCOMPARE(w.editButton->accessibleName(), edit);

        QCOMPARE(w.summary->geometry(), QRect(point(g[QLatin1String("summary")]), QSize(16, 36)));
        QCOMPARE(w.summary->layout(), w.actionsLayout);
        QCOMPARE(w.actionsLayout->objectName(), group + QLatin1String("Layout"));
        QCOMPARE(w.actionsLayout->spacing(), 6);
        QCOMPARE(w.actionsLayout->contentsMargins(), QMargins());
        QCOMPARE(w.actionsLayout->sizeConstraint(), QLayout::SetMinAndMaxSize);

        const QRect region = rect(g[QLatin1String("region")]);
        const int radius = g[QLatin1String("radius")].toInt();
        QCOMPARE(w.region->objectName(), group + QLatin1String("_region"));
        QCOMPARE(w.region->parentWidget(), static_cast<QWidget *>(p));
        QCOMPARE(w.region->geometry(), region);
        QVERIFY(w.region->isFlat());
        QCOMPARE(w.region->toolTip(), edit);
        QCOMPARE(w.region->accessibleName(), edit);
        QCOMPARE(w.region->styleSheet(), radius < 0 ? QString() : QStringLiteral("border-radius: %1px;").arg(radius));
        QVERIFY2(visible.contains(region), qPrintable(group));
    }

    // Lowered rings, bottom first, lie under every region not lowered before them.
    const QStringList lowered = panel[QLatin1String("lowered")].toVariant().toStringList();
    QStringList names;
    for (const QJsonValue &g : groups)
        names << g[QLatin1String("name")].toString();
    for (int k = 0; k < lowered.size(); ++k) {
        const int index = names.indexOf(lowered[k]);
        QVERIFY(index >= 0);
        const int z = stack.indexOf(ui.groups[index].region);
        for (int i = 0; i < names.size(); ++i) {
            if (!lowered.mid(0, k + 1).contains(names[i]))
                QVERIFY2(stack.indexOf(ui.groups[i].region) > z, qPrintable(names[i]));
        }
    }

    // Clear and Edit of every group in order, then the regions in order.
    QList<QWidget *> chain;
    for (const PanelForm::Group &w : ui.groups)
        chain << w.deleteButton << w.editButton;
    for (const PanelForm::Group &w : ui.groups)
        chain << w.region;
    auto nextTabStop = [](QWidget *w) {
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    for (int i = 0; i + 1 < chain.size(); ++i)
        QCOMPARE(nextTabStop(chain[i]), chain[i + 1]);
}

void TestModulePanels::rows_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("version");
    QTest::addColumn<QJsonObject>("expected");
    for (const QJsonValue &set : s_golden[QLatin1String("dataSets")].toArray()) {
        const int family = set[QLatin1String("family")].toInt();
        const int version = set[QLatin1String("version")].toInt();
        for (const QJsonValue &p : set[QLatin1String("panels")].toArray()) {
            QTest::addRow("family %d v%d %s %s", family, version, qPrintable(p[QLatin1String("panel")].toString()),
                qPrintable(p[QLatin1String("title")].toString()))
                << family << version << p.toObject();
        }
    }
}

void TestModulePanels::rows()
{
    QFETCH(int, family);
    QFETCH(int, version);
    QFETCH(QJsonObject, expected);
    const QString script
        = QStringLiteral(":/%1-databases/factory%2").arg(QLatin1String(family == 0 ? "tano" : "duroma")).arg(version);
    QFile file(script);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    Database factory(QStringLiteral(":memory:"), true, Database::OpenMode::ReadWriteCreate);
    QVERIFY(factory.executeQueries(QString::fromLatin1(file.readAll())));
    QStandardItemModel actions;
    actions.appendRow(new QStandardItem(QStringLiteral("Key not mapped")));

    std::unique_ptr<BaseModule> module(PanelFactory::create(expected[QLatin1String("panel")].toString(),
        expected[QLatin1String("prefix")].toString(), expected[QLatin1String("title")].toString(), version, nullptr));
    auto *panel = qobject_cast<ModulePanel *>(module.get());
    QVERIFY(panel);
    LogCapture log;
    panel->loadData(&factory, &actions, version);

    const QJsonArray groups = expected[QLatin1String("groups")].toArray();
    QCOMPARE(panel->mappingDialogs().size(), groups.size());
    for (int i = 0; i < groups.size(); ++i) {
        const QJsonObject g = groups[i].toObject();
        MappingDialog *dialog = panel->dialog(i);
        QCOMPARE(dialog->objectName(), g[QLatin1String("name")].toString());
        QCOMPARE(dialog->parent(), panel);
        QStringList codes;
        QStringList events;
        for (UIGroup *row : dialog->uiGroups()) {
            codes << row->keyCode();
            events << row->event();
        }
        QCOMPARE(codes, g[QLatin1String("codes")].toVariant().toStringList());
        QCOMPARE(events, g[QLatin1String("events")].toVariant().toStringList());
        for (const QString &code : std::as_const(codes))
            QCOMPARE(panel->hasKeyCode(code), code.toInt() > 0);

        // The region and the Edit button open the same dialog.
        for (QPushButton *opener : {panel->form().groups[i].editButton, panel->form().groups[i].region}) {
            QVERIFY(!dialog->isVisible());
            opener->click();
            QVERIFY(dialog->isVisible());
            dialog->hide();
        }
    }

    // Clear asks about its own group; answered No, nothing changes.
    ScriptedPrompts prompts;
    panel->setPrompts(&prompts);
    const QJsonArray formGroups
        = goldenPanel(expected[QLatin1String("panel")].toString())[QLatin1String("groups")].toArray();
    for (int i = 0; i < groups.size(); ++i) {
        QString clear = formGroups[i][QLatin1String("clear")].toString();
        clear[0] = clear.at(0).toLower();
        prompts.buttons << QMessageBox::No;
        panel->form().groups[i].deleteButton->click();
        QCOMPARE(prompts.texts(QStringLiteral("message")).value(i),
            QStringLiteral("Are you sure you want to %1?").arg(clear));
    }
    QVERIFY(prompts.unexpected.isEmpty());
    QVERIFY(!log.contains(QStringLiteral("ERROR"), QStringLiteral("was not found")));
    panel->setPrompts(nullptr);

    const QStringList missing = expected[QLatin1String("missing")].toVariant().toStringList();
    QStringList notAdded;
    for (const QString &m : log.messages(QStringLiteral("ERROR"))) {
        if (m.contains(QLatin1String("Not adding event")))
            notAdded << m;
    }
    QCOMPARE(notAdded.size(), missing.size());
    for (const QString &code : missing) {
        QVERIFY(log.contains(QStringLiteral("ERROR"),
            QStringLiteral("There is no event with key code %1. Not adding event.").arg(code)));
        QVERIFY(!panel->hasKeyCode(code));
    }

    const QJsonArray copies = expected[QLatin1String("copies")].toArray();
    for (const QJsonValue &c : copies) {
        MappingDialog *first = nullptr;
        MappingDialog *second = nullptr;
        for (MappingDialog *d : panel->mappingDialogs()) {
            if (d->objectName() == c[QLatin1String("first")].toString())
                first = d;
            if (d->objectName() == c[QLatin1String("second")].toString())
                second = d;
        }
        QVERIFY(first && second);
        QCOMPARE(first->copy(), second);
        QCOMPARE(second->copy(), first);
        const QStringList events = c[QLatin1String("events")].toVariant().toStringList();
        QCOMPARE(first->copyEvents(), events);
        QCOMPARE(second->copyEvents(), events);
        if (c[QLatin1String("missing")].toInt() > 0)
            QVERIFY(log.contains(
                QStringLiteral("ERROR"), QStringLiteral("Unable to add copy event. Query returned 0 rows.")));
    }
    for (MappingDialog *d : panel->mappingDialogs()) {
        if (copies.isEmpty())
            QVERIFY(!d->copy());
    }
}

void TestModulePanels::photographs_data()
{
    form_data();
}

// The artwork cannot drift from the tables: under the centre of every region the
// rendered panel shows the photograph's key face, and hovering tints it.
void TestModulePanels::photographs()
{
    QFETCH(QJsonObject, panel);
    std::unique_ptr<BaseModule> module(PanelFactory::create(
        panel[QLatin1String("name")].toString(), QStringLiteral("PX"), QStringLiteral("Module"), 16, nullptr));
    auto *p = qobject_cast<ModulePanel *>(module.get());
    QVERIFY(p);
    p->setStyleSheet(QStringLiteral("ModulePanel { background: #404040; }"));
    p->setAttribute(Qt::WA_StyledBackground);
    const QImage photo = p->form().photo->pixmap().toImage();
    // The panel's own regions and label placement: the tables, not the record above.
    const QLabel *label = p->form().photo;
    const QPoint origin
        = QStyle::alignedRect(Qt::LeftToRight, label->alignment(), photo.size(), label->geometry()).topLeft();
    const QImage shot = p->grab().toImage();
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p));

    for (std::size_t i = 0; i < p->form().groups.size(); ++i) {
        const QString group = QLatin1String(p->table().groups[i].name);
        const QRect region = p->form().groups[i].region->geometry();
        const QPoint centre(region.x() + region.width() / 2, region.y() + region.height() / 2);
        const QColor key = photo.pixelColor(centre - origin);
        // Keys are light (silver) or red faces; bodies and background are dark.
        const bool face
            = key.alpha() == 255 && (key.lightness() >= 110 || (key.red() > 140 && key.red() > 2 * key.green()));
        QVERIFY2(face, qPrintable(QStringLiteral("%1: %2 under the centre").arg(group, key.name(QColor::HexArgb))));
        const QColor seen = shot.pixelColor(centre);
        QVERIFY2(qAbs(seen.red() - key.red()) <= 2 && qAbs(seen.green() - key.green()) <= 2
                && qAbs(seen.blue() - key.blue()) <= 2,
            qPrintable(QStringLiteral("%1: %2 shown, %3 drawn").arg(group, seen.name(), key.name())));

        // Where regions overlap, the key inside the ring is the one hovered.
        QTest::mouseMove(p, centre);
        auto *top = qobject_cast<QPushButton *>(p->childAt(centre));
        QVERIFY(top && top->isFlat());
        QTRY_VERIFY(top->underMouse());
        const QColor hovered = p->grab(QRect(centre, QSize(1, 1))).toImage().pixelColor(0, 0);
        const double a = 100.0 / 255.0;
        const int red = int(key.red() * (1 - a) + 176 * a + 0.5);
        const int green = int(key.green() * (1 - a) + 0.5);
        QVERIFY2(qAbs(hovered.red() - red) <= 3 && qAbs(hovered.green() - green) <= 3,
            qPrintable(QStringLiteral("%1: %2 hovered over %3").arg(group, hovered.name(), key.name())));
    }
}

void TestModulePanels::shadows_data()
{
    QTest::addColumn<QString>("panel");
    for (const PanelTables::Panel &panel : PanelTables::all())
        QTest::newRow(panel.className) << QString::fromLatin1(panel.className);
}

// Every photograph's drop shadow fades out inside the part of it the panel shows,
// so neither the picture's edge nor the label cuts it off, and it fades smoothly.
void TestModulePanels::shadows()
{
    QFETCH(QString, panel);
    const PanelTables::Panel &table = PanelTables::table(panel.toLatin1().constData());
    const ModuleLooks::Look *look = ModuleLooks::find(table.className);
    QVERIFY(look);
    const QImage photo = QImage(QLatin1String(table.resource)).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(photo.size(), QSize(table.imageSize.w, table.imageSize.h));
    const PanelTables::Rect s = PanelTables::toPhoto(table, PanelTables::visiblePhotoRect(table));
    const QRect inside = QRect(s.x, s.y, s.w, s.h).adjusted(1, 1, -1, -1);
    // The housings with their antialiased rim; beyond them only the shadow is drawn.
    QImage module(photo.size(), QImage::Format_Alpha8);
    module.fill(0);
    {
        QPainter painter(&module);
        painter.setPen(QPen(Qt::black, 6));
        painter.setBrush(Qt::black);
        painter.drawPath(ModuleLooks::body(*look));
    }
    const auto alpha = [&photo](int x, int y) { return qAlpha(photo.pixel(x, y)); };
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            if (!inside.contains(x, y)) {
                if (alpha(x, y) != 0)
                    QFAIL(qPrintable(QStringLiteral("shadow cut off at %1, %2").arg(x).arg(y)));
                continue;
            }
            if (qAlpha(module.pixel(x, y)) || qAlpha(module.pixel(x + 1, y)) || qAlpha(module.pixel(x, y + 1)))
                continue;
            if (qAbs(alpha(x, y) - alpha(x + 1, y)) > 16 || qAbs(alpha(x, y) - alpha(x, y + 1)) > 16)
                QFAIL(qPrintable(QStringLiteral("hard shadow edge at %1, %2").arg(x).arg(y)));
        }
    }
}

void TestModulePanels::artworkRefusals_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<int>("housing"); // replaced by the rectangle below; -1: the look as drawn
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QString>("problem"); // empty: the look is drawn

    for (const PanelTables::Panel &panel : PanelTables::all())
        QTest::newRow(panel.className) << QString::fromLatin1(panel.className) << -1 << QRectF() << QString();
    QTest::newRow("module under the buttons") << "KeelPackDuroma" << 0 << QRectF(50, 110, 320, 310)
                                              << "KeelPackDuroma.gpi: the Clear and Edit buttons lie on the module";
    QTest::newRow("module under the summaries")
        << "Farwand1" << 0 << QRectF(600, 40, 360, 510) << "Farwand1.movie: the summary labels lie on the module";
    QTest::newRow("shadow cut off") << "Grip3" << 0 << QRectF(90, 3, 305, 70)
                                    << "Grip3: the shadow leaves the shown picture";
    QTest::newRow("legend without room") << "Portex" << 0 << QRectF(360, 345, 40, 36)
                                         << "Portex.sw: no room for the legend beside the key";
}

// The artwork generator draws no photograph its look puts wrong: a button or
// summary over the module, a shadow cut off, a legend without room.
void TestModulePanels::artworkRefusals()
{
    QFETCH(QString, panel);
    QFETCH(int, housing);
    QFETCH(QRectF, rect);
    QFETCH(QString, problem);
    const PanelTables::Panel &table = PanelTables::table(panel.toLatin1().constData());
    ModuleLooks::Look look = *ModuleLooks::find(table.className);
    if (housing >= 0)
        look.housings[std::size_t(housing)].rect = rect;
    const QStringList problems = ModuleLooks::problems(table, look);
    if (problem.isEmpty())
        QCOMPARE(problems, QStringList());
    else
        QVERIFY2(
            std::any_of(problems.cbegin(), problems.cend(), [&](const QString &p) { return p.startsWith(problem); }),
            qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestModulePanels::focusWheel()
{
    QFile file(QStringLiteral(":/duroma-databases/factory16"));
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    Database factory(QStringLiteral(":memory:"), true, Database::OpenMode::ReadWriteCreate);
    QVERIFY(factory.executeQueries(QString::fromLatin1(file.readAll())));
    QStandardItemModel actions;
    std::unique_ptr<BaseModule> module(PanelFactory::create(
        QStringLiteral("GripDuroma3"), QStringLiteral("GR"), QStringLiteral("Grip 3"), 16, nullptr));
    auto *panel = qobject_cast<ModulePanel *>(module.get());
    QVERIFY(panel);
    panel->loadData(&factory, &actions, 16);

    MappingDialog *dialog = panel->dialog(2);
    QCOMPARE(dialog->objectName(), QStringLiteral("focusWheel"));
    QCOMPARE(dialog->uiGroups().size(), 1);
    UIGroup *row = dialog->uiGroups().first();
    QCOMPARE(row->keyCode(), QStringLiteral("WGR_FOCUS_CONTROL_ENABLE"));
    QCOMPARE(row->event(), QStringLiteral("Focus Control"));
    QVERIFY(!panel->hasKeyCode(QStringLiteral("WGR_FOCUS_CONTROL_ENABLE")));
    QCOMPARE(row->actionsCombo()->model(), panel->ownActionsModel(2));
    const QStringList texts {QStringLiteral("Key not mapped"), QStringLiteral("Enable Focus Control Wheel"),
        QStringLiteral("Disable Focus Control Wheel")};
    const QList<int> ids {65535, 1, 0};
    QCOMPARE(row->actionsCombo()->count(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(row->actionsCombo()->itemText(i), texts[i]);
        const QVariant id = row->actionsCombo()->itemData(i, Qt::UserRole);
        QCOMPARE(id.typeId(), QMetaType::Int);
        QCOMPARE(id.toInt(), ids[i]);
    }
    // The other groups offer the main window's list.
    QCOMPARE(panel->dialog(0)->uiGroups().first()->actionsCombo()->model(), &actions);
}

void TestModulePanels::factory()
{
    QStringList names;
    for (const QJsonValue &p : s_golden[QLatin1String("panels")].toArray())
        names << p[QLatin1String("name")].toString();
    QCOMPARE(PanelFactory::classNames(), names);
    QVERIFY(
        !PanelFactory::create(QStringLiteral("Pivora"), QStringLiteral("PV"), QStringLiteral("Pivora"), 9, nullptr));
    std::unique_ptr<BaseModule> pivora(
        PanelFactory::create(QStringLiteral("Pivora"), QStringLiteral("PV"), QStringLiteral("Pivora"), 10, nullptr));
    QVERIFY(pivora);
    QVERIFY(!PanelFactory::create(QStringLiteral("ModulePanel"), QString(), QString(), 16, nullptr));
    QVERIFY(!PanelFactory::create(QStringLiteral("Grip4"), QString(), QString(), 16, nullptr));

    // Owned by the parent like every other panel.
    QWidget tabs;
    QPointer<BaseModule> child(PanelFactory::create(
        QStringLiteral("Bezel"), QStringLiteral("UI Bezel"), QStringLiteral("Bezel Keys"), 5, &tabs));
    QVERIFY(child);
    QCOMPARE(child->parentWidget(), &tabs);
}

void TestModulePanels::setTitle()
{
    std::unique_ptr<BaseModule> module(PanelFactory::create(
        QStringLiteral("Monitor"), QStringLiteral("Monitor (Nucla)"), QStringLiteral("Monitor (Nucla)"), 16, nullptr));
    auto *panel = qobject_cast<ModulePanel *>(module.get());
    panel->setTitle(QStringLiteral("Monitor 2"));
    QCOMPARE(panel->title(), QStringLiteral("Monitor 2"));
    QCOMPARE(panel->form().title->text(), QStringLiteral("Monitor 2"));
}

QTEST_MAIN(TestModulePanels)
#include "tst_modulepanels.moc"
