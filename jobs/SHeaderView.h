#pragma once

#include <QHeaderView>

// The job table's horizontal header: the progress section keeps the width its bar needs, and the
// section the table is sorted by shows a small flat arrow in the header's text colour above its
// title, pointing up for an ascending order.
class SHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit SHeaderView(QWidget* parent = nullptr);
    ~SHeaderView() override;

public slots:
    void updateSizes();

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* apOption, int aLogicalIndex) const override;
    void paintSection(QPainter* apPainter, const QRect& aRect, int aLogicalIndex) const override;

private:
    void scheduleCheck();
    void check();

    bool mCheckScheduled = false;
};
