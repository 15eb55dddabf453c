#include "ovelin/guide/GuideParameters.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QStandardItemModel>

// The controls' side of the rows: item models and colour sheets need Qt Gui, which
// the rows' table itself does not.
namespace GuideParameters {

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("GuideParameters", text);
}

template <std::size_t N> QStandardItemModel *choiceModel(const Choice (&choices)[N], std::size_t first, QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    for (std::size_t i = first; i < N; ++i) {
        auto *item = new QStandardItem(translated(choices[i].text));
        item->setData(choices[i].value, Qt::UserRole);
        model->appendRow(item);
    }
    return model;
}

} // namespace

QString colorStyleSheet(int index)
{
    // A disabled box (its guide is off) looks like every other disabled box, not like
    // a live colour: a widget's own sheet would otherwise win over the disabled rule.
    return QStringLiteral("QComboBox { background-color: %1; color: %2; } "
                          "QComboBox:disabled { background-color: #606060; color: #404040; }")
        .arg(QLatin1String(colors[index].color), QLatin1String(colors[index].textColor));
}

QStandardItemModel *createModeModel(QObject *parent)
{
    return choiceModel(modes, 0, parent);
}

QStandardItemModel *createLineTypeModel(QObject *parent)
{
    return choiceModel(lineTypes, 0, parent);
}

QStandardItemModel *createOpacityModel(QObject *parent)
{
    return choiceModel(opacities, 0, parent);
}

QStandardItemModel *createRelativeModel(bool withOff, QObject *parent)
{
    return choiceModel(relatives, withOff ? 0 : 1, parent);
}

QStandardItemModel *createColorModel(QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    for (int i = 0; i < int(std::size(colors)); ++i) {
        auto *item = new QStandardItem(translated(colors[i].name));
        item->setData(i, Qt::UserRole);
        item->setData(QBrush(QColor(QLatin1String(colors[i].color))), Qt::BackgroundRole);
        item->setData(QBrush(QColor(QLatin1String(colors[i].textColor))), Qt::ForegroundRole);
        model->appendRow(item);
    }
    return model;
}

} // namespace GuideParameters
