#pragma once

#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"
#include "engine/CSourceFile.h"

#include <QAbstractTableModel>
#include <QList>

// The one data role beyond the standard ones: the row's job id in column 0, the error text in
// column 8 and the progress percentage in column 9.
constexpr int JobDataRole = Qt::UserRole + 1;
// The running job's time left in seconds, in column 9; negative when there is no estimate.
constexpr int SecondsLeftRole = Qt::UserRole + 2;
// In column 9, for a running job whose length is not known: the seconds of the source converted so
// far. Invalid for every other job.
constexpr int ConvertedSecondsRole = Qt::UserRole + 3;
// The job's status code, in column 9: how its bar is painted.
constexpr int JobStatusRole = Qt::UserRole + 4;

// The view of the engine's jobs as table rows, in the engine's order: a row costs its job's id,
// read straight from the engine's job. Checking a row and removing rows are requests to the
// engine; the rows follow its signals.
class CJobsTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        ModelColumn,
        CheckColumn,
        SourceColumn,
        DurationColumn,
        FormatColumn,
        SizeColumn,
        ResolutionColumn,
        BitrateColumn,
        StatusColumn,
        ProgressColumn,
        ColumnCount
    };

    explicit CJobsTableModel(CConversionEngine& aEngine, QObject* parent = nullptr);

    int rowCount(const QModelIndex& aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue,
                 int aRole = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation,
                        int aRole = Qt::DisplayRole) const override;

    // Requests to the engine, which the rows then follow.
    void addJob(const QString& aFilePath);
    void addJobs(const QList<CSourceFile>& aFiles);
    void removeJobRow(int aRow);
    void removeJobRows(const QList<int>& aRows);

    // 0 and null outside the table.
    quint64 idAt(int aRow) const;
    const CJobModel* jobAt(int aRow) const;
    // -1 for a job the table does not show.
    int rowOf(quint64 aId) const;
    bool isChecked(int aRow) const;
    bool isProbing() const { return mEngine.isProbing(); }
    static QString statusText(int aStatus);
    // As statusText, with a complete job's warning named.
    static QString statusText(const CJobModel& aJob);

private:
    void onJobsAdded(const QList<quint64>& aIds);
    void onJobChanged(quint64 aId);
    void onJobsRemoved(const QList<quint64>& aIds);
    QVariant jobData(const CJobModel& aJob, int aColumn, int aRole) const;

    CConversionEngine& mEngine;
    // The engine's ids grow in adding order, so this list stays sorted and a row is found by a
    // binary search.
    QList<quint64> mIds;
};
