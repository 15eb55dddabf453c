#pragma once

#include <QStyledItemDelegate>

// Draws each item of a colour list on its own colour with its own text colour, in
// every state; the highlighted item gets a frame in its text colour instead of the
// selection colour, which would hide the colour it names.
class ColorItemDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
