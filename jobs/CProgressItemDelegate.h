#pragma once

#include <QStyledItemDelegate>

// The whole progress cell: a bar of ten segments, one filled per ten percent, the percentage and,
// while the job runs, its time left. A running job of unknown length shows the time converted
// instead.
class CProgressItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CProgressItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    static QString text(const QModelIndex& aIndex);
};
