/*
 * Clears the way for the toolkit's own painting and leaves the focus frame out by overriding
 * drawFocus with an empty body.
 */
#include "jobs/CNoFocusItemDelegate.h"

#include <QPainter>

CNoFocusItemDelegate::CNoFocusItemDelegate(QObject* parent)
    : QItemDelegate(parent)
{
}

void CNoFocusItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const QPen pen = painter->pen();
    // Without a pen drawRect only fills, using the painter's current brush.
    painter->setPen(Qt::NoPen);
    painter->drawRect(option.rect);
    painter->setPen(pen);
    QItemDelegate::paint(painter, option, index);
}

void CNoFocusItemDelegate::drawFocus(QPainter*, const QStyleOptionViewItem&, const QRect&) const {}
