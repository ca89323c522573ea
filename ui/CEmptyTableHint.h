#pragma once

#include <QLabel>

class QAbstractItemView;

// Over a table without rows, says how rows come in; gone as soon as there is one. Clicks and
// drops go through it to the table.
class CEmptyTableHint : public QLabel
{
    Q_OBJECT

public:
    // The view's model is the one followed; set it first.
    explicit CEmptyTableHint(QAbstractItemView* apView);

protected:
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override;

private:
    void follow();

    QAbstractItemView* mpView;
};
