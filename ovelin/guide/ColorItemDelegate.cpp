/*
 * Paints a list item by filling its rectangle with its background-role colour and writing its
 * text, on one line, in its foreground-role colour. It never draws the style's own selection look.
 */
#include "ovelin/guide/ColorItemDelegate.h"

#include <QPainter>

void ColorItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QColor background = index.data(Qt::BackgroundRole).value<QBrush>().color();
    const QColor text = index.data(Qt::ForegroundRole).value<QBrush>().color();

    painter->save();
    painter->fillRect(opt.rect, background);
    if (opt.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        painter->setPen(QPen(text, 2));
        painter->setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on a rectangle inset by 1.5, so it covers 0.5 to 2.5 pixels
        // in from each edge and stays inside the cell.
        painter->drawRect(QRectF(opt.rect).adjusted(1.5, 1.5, -1.5, -1.5));
    }
    painter->setPen(text);
    painter->setFont(opt.font);
    // The text keeps a 6-pixel margin on the left and on the right.
    painter->drawText(opt.rect.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, opt.text);
    painter->restore();
}
