#pragma once

#include "jobs/CNoFocusItemDelegate.h"

// A check box centred in its cell, toggled by a click on it or by Space.
class CCheckableItemDelegate : public CNoFocusItemDelegate
{
    Q_OBJECT

public:
    explicit CCheckableItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

protected:
    void drawCheck(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                   Qt::CheckState state) const override;

private:
    QRect checkRect(const QStyleOptionViewItem& option) const;

    Qt::Alignment mCheckAlignment;
};
