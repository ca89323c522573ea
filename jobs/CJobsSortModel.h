#pragma once

#include <QSortFilterProxyModel>

class CConversionEngine;
class CJobModel;
class CJobsTableModel;
class QTableView;

// The job table in the order the user chose by clicking a column's header: numbers (duration,
// size, resolution, bitrate, progress) by their values, texts without regard to letter case, equal
// values in adding order either way. The choice is remembered. Rows never move on their own while
// a batch runs or files are being read, so that the row being converted stays where the user saw
// it; they take their sorted places once the batch ends or the reading settles, or at the next
// click.
class CJobsSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    CJobsSortModel(CConversionEngine& aEngine, CJobsTableModel& aJobs, QObject* apParent = nullptr);

    // Shows the rows in aView, sorted as last chosen, with clickable headers.
    void attach(QTableView* apView);

    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override;

    // Null outside the table.
    const CJobModel* jobAt(int aRow) const;
    // The table model's rows of these rows of ours.
    QList<int> jobsRows(const QModelIndexList& aIndexes) const;

protected:
    bool lessThan(const QModelIndex& aLeft, const QModelIndex& aRight) const override;

private:
    int compare(const QModelIndex& aLeft, const QModelIndex& aRight) const;
    void scheduleResort();
    void resortWhenSettled();

    CConversionEngine& mEngine;
    CJobsTableModel& mJobs;
    bool mResortScheduled = false;
};
