/*
 * Builds one module panel's widgets on a given form from its PanelTables::Panel row: a title
 * label, a label holding the module photograph, and, for each key group, a container with delete
 * and edit buttons, an empty summary container whose layout is filled later, and a flat button
 * over the key in the photograph. groups is refilled in table order, so an index from
 * PanelTables::groupIndex() addresses the same group here. Once everything is created, setupUi()
 * restacks the regions and the photograph so that keys sit above the rings around them, and then
 * chains the tab order.
 */
#include "tarvik/modules/panels/PanelForm.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>

namespace {

// Each face button draws itself from style-sheet images taken from the application's resources,
// one for idle and one for pressed; no icon is set.
const char deleteStyle[] = "QPushButton { image: url(:/images/delete_idle); } "
                           "QPushButton:pressed { image: url(:/images/delete_press); }";
const char editStyle[] = "QPushButton { image: url(:/images/edit_idle); } "
                         "QPushButton:pressed { image: url(:/images/edit_press); }";

QRect qRect(const PanelTables::Rect &r)
{
    return QRect(r.x, r.y, r.w, r.h);
}

// Setting the minimum and maximum to the same 26 x 26 fixes the button's size inside the group's
// layout. The tool tip also becomes the accessible name, so the action's text is what assistive
// tools report.
QPushButton *faceButton(QWidget *parent, const QString &name, const char *style, const QString &toolTip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    const QSize size(PanelTables::faceButtonSize, PanelTables::faceButtonSize);
    button->setMinimumSize(size);
    button->setMaximumSize(size);
    button->setIconSize(size);
    button->setFlat(false);
    button->setStyleSheet(QLatin1String(style));
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    return button;
}

} // namespace

void PanelForm::setupUi(QWidget *form, const PanelTables::Panel &table)
{
    // The class name is the translation context, the same context the table's QT_TRANSLATE_NOOP
    // entries use, so the translate() calls below find those strings.
    const char *context = table.className;
    form->setObjectName(QLatin1String(table.className));
    form->resize(table.formSize.w, table.formSize.h);
    form->setWindowTitle(QCoreApplication::translate(context, "Form"));

    title = new QLabel(form);
    title->setObjectName(QStringLiteral("title"));
    title->setGeometry(qRect(PanelTables::titleGeometry));
    title->setMaximumHeight(PanelTables::titleGeometry.h);
    QFont font = title->font();
    font.setPointSize(32);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);

    photo = new QLabel(form);
    photo->setObjectName(QLatin1String(table.photoLabel));
    photo->setGeometry(qRect(table.labelGeometry));
    photo->setPixmap(QPixmap(QLatin1String(table.resource)));
    photo->setAlignment(table.alignment);

    // Cleared first so that groups holds exactly this table's groups and their indices match
    // PanelTables::groupIndex().
    groups.clear();
    groups.reserve(table.groups.size());
    for (const PanelTables::KeyGroup &key : table.groups) {
        const QString name = QLatin1String(key.name);
        const QString clearTip = QCoreApplication::translate(context, key.clearToolTip);
        // Derived from the translated clear text, so "Clear the record key mappings" becomes "Edit
        // the record key mappings"; the region button below uses the same edit text.
        const QString editTip = PanelTables::editToolTip(clearTip);
        Group group;

        group.buttons = new QWidget(form);
        group.buttons->setObjectName(name + QLatin1String("Buttons"));
        // Only the position comes from the table; every buttons container is 81 x 36 and every
        // summary container 16 x 36.
        group.buttons->setGeometry(
            key.buttonsAt.x, key.buttonsAt.y, PanelTables::buttonsContainerSize.w, PanelTables::buttonsContainerSize.h);
        group.buttonsLayout = new QHBoxLayout(group.buttons);
        group.buttonsLayout->setObjectName(name + QLatin1String("ButtonsLayout"));
        group.buttonsLayout->setSpacing(6);
        group.buttonsLayout->setContentsMargins(0, 0, 0, 0);
        group.deleteButton = faceButton(group.buttons, name + QLatin1String("_delete"), deleteStyle, clearTip);
        group.buttonsLayout->addWidget(group.deleteButton);
        group.editButton = faceButton(group.buttons, name + QLatin1String("_edit"), editStyle, editTip);
        group.buttonsLayout->addWidget(group.editButton);

        group.summary = new QWidget(form);
        group.summary->setObjectName(name + QLatin1String("Summary"));
        group.summary->setGeometry(
            key.summaryAt.x, key.summaryAt.y, PanelTables::summaryContainerSize.w, PanelTables::summaryContainerSize.h);
        group.actionsLayout = new QHBoxLayout(group.summary);
        group.actionsLayout->setObjectName(name + QLatin1String("Layout"));
        group.actionsLayout->setSpacing(6);
        group.actionsLayout->setContentsMargins(0, 0, 0, 0);
        // SetMinAndMaxSize lets the summary container grow past its 16-pixel width as labels are
        // added to actionsLayout.
        group.actionsLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);

        group.region = new QPushButton(form);
        group.region->setObjectName(name + QLatin1String("_region"));
        group.region->setGeometry(qRect(key.region));
        group.region->setFlat(true);
        group.region->setToolTip(editTip);
        group.region->setAccessibleName(editTip);
        // A negative radius leaves the region without a style sheet. Farwand1's userA has radius
        // 14 and gets "border-radius: 14px;".
        if (key.radius >= 0)
            group.region->setStyleSheet(QStringLiteral("border-radius: %1px;").arg(key.radius));

        groups.push_back(group);
    }

    // Rings under the keys inside them, the photograph under everything.
    for (auto it = table.loweredRegions.rbegin(); it != table.loweredRegions.rend(); ++it) {
        // lower() sends a widget to the bottom of its siblings, so the last one lowered ends up
        // lowest; walking the list backwards therefore leaves its first entry at the bottom.
        // Farwand2's {"rotary", "nav"} lowers nav first and rotary second, which leaves rotary
        // under nav and both under the enter key, which sits inside nav and is not lowered. Names
        // with no matching group give -1 and are skipped.
        const int index = PanelTables::groupIndex(table, *it);
        if (index >= 0)
            groups[index].region->lower();
    }
    // Lowered last, so the photograph ends up beneath every region, including the ones just
    // lowered.
    photo->lower();

    // Tab order visits each group's delete and edit buttons first, group by group, and then all
    // regions. With groups a and b it runs a_delete, a_edit, b_delete, b_edit, a_region, b_region.
    QWidget *previous = nullptr;
    auto chain = [&previous](QWidget *next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (const Group &group : groups) {
        chain(group.deleteButton);
        chain(group.editButton);
    }
    for (const Group &group : groups)
        chain(group.region);
}
