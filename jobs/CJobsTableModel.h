#pragma once

#include "engine/CJobModel.h"
#include "engine/CProbePool.h"
#include "engine/CSourceFile.h"

#include <QAbstractTableModel>
#include <QList>
#include <QSet>

class CCatalogue;

// The one data role beyond the standard ones: the row's job in column 0, the error text in
// column 8 and the progress percentage in column 9.
constexpr int JobDataRole = Qt::UserRole + 1;
// The running job's time left in seconds, in column 9; negative when there is no estimate.
constexpr int SecondsLeftRole = Qt::UserRole + 2;
// In column 9, for a running job whose length is not known: the seconds of the source converted so
// far. Invalid for every other job.
constexpr int ConvertedSecondsRole = Qt::UserRole + 3;
// The job's status code, in column 9: how its bar is painted.
constexpr int JobStatusRole = Qt::UserRole + 4;

// One row per conversion job, read straight from the jobs: a row costs its job and two flags,
// not ten items. The model owns the jobs of its rows and deletes each with its row, and the ones
// still shown when it is destroyed. New rows show at once as Reading; their probes run in the
// background and fill each row as they end.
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

    explicit CJobsTableModel(QObject* parent = nullptr);
    ~CJobsTableModel() override;

    int rowCount(const QModelIndex& aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex& aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& aIndex, int aRole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& aIndex, const QVariant& aValue,
                 int aRole = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation,
                        int aRole = Qt::DisplayRole) const override;

    void addJob(const QString& aFilePath);
    // One insertion for the whole list.
    void addJobs(const QList<CSourceFile>& aFiles);
    void updateJobRow(CJobModel* apJob);
    void removeJobRow(int aRow);
    void removeJobRows(QList<int> aRows);

    CJobModel* jobAt(int aRow) const;
    bool isChecked(int aRow) const;
    bool isProbing() const { return !mProbes.isIdle(); }
    CProbePool& probes() { return mProbes; }
    static QString statusText(int aStatus);

public slots:
    void jobStatusChanged(CJobModel* apJob);

signals:
    void rowAdded(int aRow);
    // The job's probe has ended and its row shows what it found.
    void jobProbed(CJobModel* apJob);

private:
    static const CCatalogue* catalogue();
    struct Row
    {
        CJobModel* mpJob;
        bool mChecked;
        bool mCheckable;
    };

    void onProbed(CJobModel* apJob);
    void markNotRegular(Row& aRow);
    void renumberFrom(int aRow);
    bool isShown(const CJobModel* apJob) const;
    QVariant jobData(const CJobModel* apJob, int aColumn, int aRole) const;

    QList<Row> mRows;
    // Pointer values only, never dereferenced before a lookup succeeds: a status report queued
    // before its job's row was removed must be recognised without touching the deleted job.
    QSet<const CJobModel*> mJobs;
    CProbePool mProbes;
};
