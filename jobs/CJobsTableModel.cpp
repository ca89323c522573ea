#include "jobs/CJobsTableModel.h"

#include <QFileInfo>

CJobsTableModel::CJobsTableModel(QObject* parent)
    : QStandardItemModel(parent)
{
    clear();
    setColumnCount(ColumnCount);
    setHorizontalHeaderLabels({tr("Model"), QString(), tr("Source"), tr("Duration"), tr("Format"),
                               tr("Size"), tr("Res"), tr("Bitrate"), tr("Status"), tr("Progress")});
}

// The conversion thread is destroyed before the model, so no job shown here is still in use.
CJobsTableModel::~CJobsTableModel()
{
    qDeleteAll(mJobs);
}

void CJobsTableModel::addJob(const QString& aFilePath)
{
    const int row = rowCount();
    setRowCount(row + 1);
    auto* modelItem = new QStandardItem;
    auto* job = new CJobModel(aFilePath, row);
    mJobs.insert(job);
    modelItem->setData(QVariant::fromValue(job), JobDataRole);
    auto* checkItem = new QStandardItem;
    checkItem->setCheckable(true);
    checkItem->setCheckState(Qt::Checked);
    setItem(row, ModelColumn, modelItem);
    setItem(row, CheckColumn, checkItem);
    for (int column = SourceColumn; column < ColumnCount; ++column)
        setItem(row, column, new QStandardItem);
    updateJobRow(job);
    emit rowAdded(row);
}

void CJobsTableModel::updateJobRow(CJobModel* apJob)
{
    if (!isShown(apJob))
        return;
    const int row = apJob->mRow;
    item(row, SourceColumn)->setText(QFileInfo(apJob->filePath()).fileName());
    item(row, DurationColumn)->setText(apJob->durationText());
    item(row, FormatColumn)->setText(apJob->formatName());
    item(row, SizeColumn)->setText(apJob->sizeText());
    item(row, ResolutionColumn)->setText(apJob->resolution());
    item(row, BitrateColumn)->setText(apJob->bitrate());
    item(row, StatusColumn)->setText(statusText(apJob->mStatus));
    item(row, StatusColumn)->setData(apJob->errorText(), JobDataRole);
    item(row, ProgressColumn)->setData(apJob->mProgress.load(), JobDataRole);
}

void CJobsTableModel::removeJobRow(int aRow)
{
    if (aRow < 0 || aRow >= rowCount())
        return;
    CJobModel* job = jobAt(aRow);
    qDeleteAll(takeRow(aRow));
    mJobs.remove(job);
    delete job;
    for (int row = aRow; row < rowCount(); ++row) {
        if (CJobModel* moved = jobAt(row))
            moved->mRow = row;
    }
}

CJobModel* CJobsTableModel::jobAt(int aRow) const
{
    const QVariant value = index(aRow, ModelColumn).data(JobDataRole);
    if (value.metaType() != QMetaType::fromType<CJobModel*>())
        return nullptr;
    return value.value<CJobModel*>();
}

QString CJobsTableModel::statusText(int aStatus)
{
    switch (aStatus) {
    case CJobModel::Ready:
        return tr("Ready");
    case CJobModel::InProgress:
        return tr("In progress");
    case CJobModel::Complete:
        return tr("Complete");
    case CJobModel::Failed:
        return tr("Failed");
    case CJobModel::Interrupted:
        return tr("Interrupted");
    case CJobModel::Skipped:
        return tr("Skipped");
    case CJobModel::Probing:
        return tr("Reading");
    default:
        return QString();
    }
}

void CJobsTableModel::jobStatusChanged(CJobModel* apJob)
{
    updateJobRow(apJob);
}

// A job at the address of a deleted one is a live job of this table: refreshing its own row from
// its own fields is harmless, so a late report for the deleted job may do exactly that.
bool CJobsTableModel::isShown(const CJobModel* apJob) const
{
    return mJobs.contains(apJob) && jobAt(apJob->mRow) == apJob;
}
