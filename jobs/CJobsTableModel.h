#pragma once

#include "engine/CJobModel.h"

#include <QSet>
#include <QStandardItemModel>

// The one data role beyond the standard ones: the row's job in column 0, the error text in
// column 8 and the progress percentage in column 9.
constexpr int JobDataRole = Qt::UserRole + 1;

// One row per conversion job. The model owns the jobs of its rows and deletes each with its row,
// and the ones still shown when it is destroyed.
class CJobsTableModel : public QStandardItemModel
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

    void addJob(const QString& aFilePath);
    void updateJobRow(CJobModel* apJob);
    void removeJobRow(int aRow);

    CJobModel* jobAt(int aRow) const;
    static QString statusText(int aStatus);

public slots:
    void jobStatusChanged(CJobModel* apJob);

signals:
    void rowAdded(int aRow);

private:
    bool isShown(const CJobModel* apJob) const;

    // Pointer values only, never dereferenced before a lookup succeeds: a status report queued
    // before its job's row was removed must be recognised without touching the deleted job.
    QSet<const CJobModel*> mJobs;
};
