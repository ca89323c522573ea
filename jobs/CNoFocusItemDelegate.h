/*
 * Declares the item delegate that the check box and status delegates build on.
 */
#pragma once

#include <QItemDelegate>

// The toolkit's item painting without the focus frame.
class CNoFocusItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CNoFocusItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    // QItemDelegate::paint calls this for the frame, so this override alone removes it.
    void drawFocus(QPainter* painter, const QStyleOptionViewItem& option,
                   const QRect& rect) const override;
};
