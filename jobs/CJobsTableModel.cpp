#include "jobs/CJobsTableModel.h"

#include "app/CApplication.h"
#include "engine/CMediaInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>
#include <functional>

namespace {

QString fileName(const QString& aPath)
{
    const QString path = QDir::fromNativeSeparators(aPath);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

CJobsTableModel::CJobsTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    mProbes.setCatalogue(catalogue());
    connect(&mProbes, &CProbePool::probed, this, &CJobsTableModel::onProbed);
}

// The window's catalogue names the formats; without the window's application object the encoder's
// demuxer names stand.
const CCatalogue* CJobsTableModel::catalogue()
{
    const CApplication* application = CApplication::current();
    return application ? &application->catalogue() : nullptr;
}

// The conversion thread is destroyed before the model, so no job shown here is still in use;
// the probes end before the jobs they describe.
CJobsTableModel::~CJobsTableModel()
{
    mProbes.cancelAll();
    qDeleteAll(mJobs);
}

int CJobsTableModel::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : int(mRows.size());
}

int CJobsTableModel::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : int(ColumnCount);
}

QVariant CJobsTableModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (!checkIndex(aIndex, CheckIndexOption::IndexIsValid))
        return {};
    const Row& row = mRows.at(aIndex.row());
    if (aIndex.column() == CheckColumn)
        return aRole == Qt::CheckStateRole ? QVariant(row.mChecked ? Qt::Checked : Qt::Unchecked)
                                           : QVariant();
    return jobData(row.mpJob, aIndex.column(), aRole);
}

QVariant CJobsTableModel::jobData(const CJobModel* apJob, int aColumn, int aRole) const
{
    if (aRole == SecondsLeftRole && aColumn == ProgressColumn)
        return apJob->mStatus == CJobModel::InProgress ? apJob->mSecondsLeft.load() : -1;
    if (aRole == ConvertedSecondsRole && aColumn == ProgressColumn)
        return apJob->mStatus == CJobModel::InProgress && !apJob->hasLength()
                   ? QVariant(apJob->mConvertedSeconds.load())
                   : QVariant();
    if (aRole == JobStatusRole && aColumn == ProgressColumn)
        return apJob->mStatus.load();
    // The cell shows the name only, cut to the column's width.
    if (aRole == Qt::ToolTipRole && aColumn == SourceColumn)
        // A name may hold what looks like markup; a tool tip shows it as it is.
        return Qt::convertFromPlainText(QDir::toNativeSeparators(apJob->filePath()),
                                        Qt::WhiteSpacePre);
    if (aRole == JobDataRole) {
        switch (aColumn) {
        case ModelColumn:
            return QVariant::fromValue(const_cast<CJobModel*>(apJob));
        case StatusColumn:
            return apJob->errorText();
        case ProgressColumn:
            return apJob->mProgress.load();
        default:
            return {};
        }
    }
    if (aRole != Qt::DisplayRole)
        return {};
    switch (aColumn) {
    case SourceColumn:
        return fileName(apJob->filePath());
    case DurationColumn:
        return apJob->durationText();
    case FormatColumn:
        return apJob->formatName();
    case SizeColumn:
        return apJob->sizeText();
    case ResolutionColumn:
        return apJob->resolution();
    case BitrateColumn:
        return apJob->bitrate();
    case StatusColumn:
        return statusText(apJob->mStatus);
    default:
        return {};
    }
}

bool CJobsTableModel::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (!checkIndex(aIndex, CheckIndexOption::IndexIsValid) || aIndex.column() != CheckColumn ||
        aRole != Qt::CheckStateRole || !mRows.at(aIndex.row()).mCheckable)
        return false;
    mRows[aIndex.row()].mChecked = aValue.toInt() == Qt::Checked;
    emit dataChanged(aIndex, aIndex, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags CJobsTableModel::flags(const QModelIndex& aIndex) const
{
    if (!checkIndex(aIndex, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (aIndex.column() == CheckColumn && mRows.at(aIndex.row()).mCheckable)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant CJobsTableModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
    switch (aSection) {
    case ModelColumn:
        return tr("Model");
    case CheckColumn:
        return QString();
    case SourceColumn:
        return tr("Source");
    case DurationColumn:
        return tr("Duration");
    case FormatColumn:
        return tr("Format");
    case SizeColumn:
        return tr("Size");
    case ResolutionColumn:
        return tr("Res");
    case BitrateColumn:
        return tr("Bitrate");
    case StatusColumn:
        return tr("Status");
    case ProgressColumn:
        return tr("Progress");
    default:
        return {};
    }
}

void CJobsTableModel::addJob(const QString& aFilePath)
{
    addJobs({CSourceFile::fromPath(aFilePath)});
}

void CJobsTableModel::addJobs(const QList<CSourceFile>& aFiles)
{
    if (aFiles.isEmpty())
        return;
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(aFiles.size()) - 1);
    mRows.reserve(first + aFiles.size());
    for (const CSourceFile& file : aFiles) {
        auto* job = new CJobModel(file.mPath, int(mRows.size()), CJobModel::Probe::Later);
        job->mOutputSubfolder = file.mOutputSubfolder;
        mJobs.insert(job);
        mRows.append({job, true, true});
        if (file.mRegular)
            job->mSizeText = CMediaInfo::sizeText(file.mSize);
        else
            markNotRegular(mRows.last());
    }
    endInsertRows();
    for (int row = first; row < rowCount(); ++row) {
        CJobModel* job = mRows.at(row).mpJob;
        if (job->mStatus == CJobModel::Probing)
            mProbes.probe(job);
        emit rowAdded(row);
    }
}

// The encoder would wait on a pipe or device for good, and a folder is no media file.
void CJobsTableModel::markNotRegular(Row& aRow)
{
    aRow.mpJob->refuseNotRegular();
    aRow.mChecked = false;
    aRow.mCheckable = false;
}

void CJobsTableModel::onProbed(CJobModel* apJob)
{
    if (!isShown(apJob))
        return;
    // A file the encoder cannot read would only fail again: it is out of every batch for good.
    if (apJob->mStatus == CJobModel::Failed) {
        Row& row = mRows[apJob->mRow];
        row.mChecked = false;
        row.mCheckable = false;
        const QModelIndex check = index(apJob->mRow, CheckColumn);
        emit dataChanged(check, check);
    }
    updateJobRow(apJob);
    emit jobProbed(apJob);
}

void CJobsTableModel::updateJobRow(CJobModel* apJob)
{
    if (!isShown(apJob))
        return;
    emit dataChanged(index(apJob->mRow, SourceColumn), index(apJob->mRow, ProgressColumn));
}

void CJobsTableModel::removeJobRow(int aRow)
{
    removeJobRows({aRow});
}

void CJobsTableModel::removeJobRows(QList<int> aRows)
{
    std::sort(aRows.begin(), aRows.end(), std::greater<int>());
    aRows.erase(std::unique(aRows.begin(), aRows.end()), aRows.end());
    aRows.erase(std::remove_if(aRows.begin(), aRows.end(),
                               [this](int aRow) { return aRow < 0 || aRow >= rowCount(); }),
                aRows.end());
    if (aRows.isEmpty())
        return;
    // Adjacent rows leave in one removal, from the bottom up so that the rows still to go keep
    // their numbers.
    for (int start = 0; start < aRows.size();) {
        int end = start;
        while (end + 1 < aRows.size() && aRows.at(end + 1) == aRows.at(end) - 1)
            ++end;
        const int first = aRows.at(end);
        const int last = aRows.at(start);
        beginRemoveRows(QModelIndex(), first, last);
        for (int row = last; row >= first; --row) {
            CJobModel* job = mRows.at(row).mpJob;
            mProbes.cancel(job);
            mJobs.remove(job);
            delete job;
        }
        mRows.remove(first, last - first + 1);
        endRemoveRows();
        start = end + 1;
    }
    renumberFrom(aRows.last());
}

void CJobsTableModel::renumberFrom(int aRow)
{
    for (int row = aRow; row < rowCount(); ++row)
        mRows.at(row).mpJob->mRow = row;
}

CJobModel* CJobsTableModel::jobAt(int aRow) const
{
    if (aRow < 0 || aRow >= rowCount())
        return nullptr;
    return mRows.at(aRow).mpJob;
}

bool CJobsTableModel::isChecked(int aRow) const
{
    return aRow >= 0 && aRow < rowCount() && mRows.at(aRow).mChecked;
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
