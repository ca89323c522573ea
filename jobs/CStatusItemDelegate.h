#pragma once

#include "jobs/CNoFocusItemDelegate.h"

// The status text, with the error cross on a failed job; releasing the mouse on the cross shows
// the job's error text.
class CStatusItemDelegate : public CNoFocusItemDelegate
{
    Q_OBJECT

public:
    explicit CStatusItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
};
