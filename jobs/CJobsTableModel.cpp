/*
 * Shows the engine's jobs as rows while holding nothing but their ids. Reads go from row to id to
 * the engine's job, which can already be gone while its row is still listed, hence the null
 * checks. Edits, additions and removals are passed to the engine and leave the id list alone. The
 * list changes only in the slots for added and removed jobs, between the begin and end calls that
 * keep attached views in step.
 */
#include "jobs/CJobsTableModel.h"

#include <QDir>
#include <QTextDocument>

#include <algorithm>
#include <functional>

namespace {

QString fileName(const QString& aPath)
{
    const QString path = QDir::fromNativeSeparators(aPath);
    // Without a slash lastIndexOf gives -1, so the text is taken from 0, which is all of it.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

CJobsTableModel::CJobsTableModel(CConversionEngine& aEngine, QObject* parent)
    : QAbstractTableModel(parent)
    , mEngine(aEngine)
{
    // Takes in the jobs the engine already holds; the signals connected below report later changes
    // only.
    mIds = mEngine.jobIds();
    connect(&mEngine, &CConversionEngine::jobsAdded, this, &CJobsTableModel::onJobsAdded);
    connect(&mEngine, &CConversionEngine::jobChanged, this, &CJobsTableModel::onJobChanged);
    connect(&mEngine, &CConversionEngine::jobsRemoved, this, &CJobsTableModel::onJobsRemoved);
}

int CJobsTableModel::rowCount(const QModelIndex& aParent) const
{
    // A flat table: a cell has no children, so a valid parent has no rows.
    return aParent.isValid() ? 0 : int(mIds.size());
}

int CJobsTableModel::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : int(ColumnCount);
}

QVariant CJobsTableModel::data(const QModelIndex& aIndex, int aRole) const
{
    // Also turns away an index of another model or one beyond the current rows and columns.
    if (!checkIndex(aIndex, CheckIndexOption::IndexIsValid))
        return {};
    const CJobModel* job = jobAt(aIndex.row());
    if (!job)
        return {};
    // The check column answers the check state role alone, so jobData() is not asked about it.
    if (aIndex.column() == CheckColumn)
        return aRole == Qt::CheckStateRole ? QVariant(job->mChecked ? Qt::Checked : Qt::Unchecked)
                                           : QVariant();
    return jobData(*job, aIndex.column(), aRole);
}

QVariant CJobsTableModel::jobData(const CJobModel& aJob, int aColumn, int aRole) const
{
    if (aRole == SecondsLeftRole && aColumn == ProgressColumn)
        return aJob.mStatus == CJobModel::InProgress ? aJob.mSecondsLeft : -1;
    // Whether the value is valid matters as much as the number: CProgressItemDelegate leaves out
    // the bar as soon as it gets one, even 0, and paints the bar when it gets none.
    if (aRole == ConvertedSecondsRole && aColumn == ProgressColumn)
        return aJob.mStatus == CJobModel::InProgress && !aJob.hasLength()
                   ? QVariant(aJob.mConvertedSeconds)
                   : QVariant();
    if (aRole == JobStatusRole && aColumn == ProgressColumn)
        return aJob.mStatus;
    // The cell shows the name only, cut to the column's width.
    if (aRole == Qt::ToolTipRole && aColumn == SourceColumn)
        // A name may hold what looks like markup; a tool tip shows it as it is.
        return Qt::convertFromPlainText(QDir::toNativeSeparators(aJob.filePath()),
                                        Qt::WhiteSpacePre);
    if (aRole == JobDataRole) {
        switch (aColumn) {
        case ModelColumn:
            return aJob.mId;
        // One role carries either text; CStatusItemDelegate shows it as a tool tip, and draws its
        // cross only for a failed job.
        case StatusColumn:
            return aJob.isCompleteWithWarning() ? aJob.warningText() : aJob.errorText();
        case ProgressColumn:
            return aJob.mProgress;
        default:
            return {};
        }
    }
    if (aRole != Qt::DisplayRole)
        return {};
    switch (aColumn) {
    case SourceColumn:
        return fileName(aJob.filePath());
    case DurationColumn:
        return aJob.durationText();
    case FormatColumn:
        return aJob.formatName();
    case SizeColumn:
        return aJob.sizeText();
    case ResolutionColumn:
        return aJob.resolution();
    case BitrateColumn:
        return aJob.bitrate();
    case StatusColumn:
        return statusText(aJob);
    // The model and progress columns have no display text; CProgressItemDelegate paints progress
    // from the other roles.
    default:
        return {};
    }
}

bool CJobsTableModel::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    // The mCheckable test matches the one in flags(), so a cell that is not offered as checkable
    // cannot be set from code either. Change both together.
    if (!checkIndex(aIndex, CheckIndexOption::IndexIsValid) || aIndex.column() != CheckColumn ||
        aRole != Qt::CheckStateRole || !jobAt(aIndex.row()) || !jobAt(aIndex.row())->mCheckable)
        return false;
    // No dataChanged here: that is left to onJobChanged(), when the engine reports the job. A
    // partly checked value counts as unchecked.
    mEngine.setChecked(idAt(aIndex.row()), aValue.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags CJobsTableModel::flags(const QModelIndex& aIndex) const
{
    if (!checkIndex(aIndex, CheckIndexOption::IndexIsValid))
        return Qt::NoItemFlags;
    // A row whose job the engine has just removed is asked about while it leaves.
    const CJobModel* job = jobAt(aIndex.row());
    if (!job)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (aIndex.column() == CheckColumn && job->mCheckable)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant CJobsTableModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    // The base class numbers the vertical header's rows from 1.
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
    mEngine.addJob(aFilePath);
}

void CJobsTableModel::addJobs(const QList<CSourceFile>& aFiles)
{
    mEngine.addJobs(aFiles);
}

void CJobsTableModel::removeJobRow(int aRow)
{
    removeJobRows({aRow});
}

// A row outside the table is no job; the engine keeps the ones it is converting.
void CJobsTableModel::removeJobRows(const QList<int>& aRows)
{
    // All rows become ids before the engine is asked, because a removal shifts the rows below it:
    // taking out rows 2 and 3 one at a time would hit the former rows 2 and 4.
    QList<quint64> ids;
    for (const int row : aRows) {
        if (const quint64 id = idAt(row))
            ids.append(id);
    }
    if (!ids.isEmpty())
        mEngine.removeJobs(ids);
}

quint64 CJobsTableModel::idAt(int aRow) const
{
    // 0 stands for "no job", and removeJobRows() relies on that to skip such rows.
    return aRow >= 0 && aRow < rowCount() ? mIds.at(aRow) : 0;
}

const CJobModel* CJobsTableModel::jobAt(int aRow) const
{
    return mEngine.job(idAt(aRow));
}

int CJobsTableModel::rowOf(quint64 aId) const
{
    // lower_bound gives the first id that is not smaller, which may be a different one, hence the
    // comparison. In 3, 5, 9 a search for 9 gives row 2, while one for 7 stops at 9 and gives -1.
    const auto found = std::lower_bound(mIds.cbegin(), mIds.cend(), aId);
    return found != mIds.cend() && *found == aId ? int(found - mIds.cbegin()) : -1;
}

bool CJobsTableModel::isChecked(int aRow) const
{
    const CJobModel* job = jobAt(aRow);
    return job && job->mChecked;
}

QString CJobsTableModel::statusText(int aStatus)
{
    // CStatusItemDelegate recognises a failed job by comparing the cell's text with the one
    // returned here, so the cell and this method must keep using the same wording.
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
    case CJobModel::Added:
        return tr("Reading");
    case CJobModel::Queued:
        return tr("Queued");
    case CJobModel::Paused:
        return tr("Paused");
    default:
        return QString();
    }
}

QString CJobsTableModel::statusText(const CJobModel& aJob)
{
    return aJob.isCompleteWithWarning() ? tr("Complete with warning") : statusText(aJob.mStatus);
}

void CJobsTableModel::onJobsAdded(const QList<quint64>& aIds)
{
    // New ids go to the end: with 3 rows and 2 ids, rows 3 to 4 are announced. They must be larger
    // than those listed and in ascending order, or rowOf() would miss them.
    const int first = rowCount();
    beginInsertRows(QModelIndex(), first, first + int(aIds.size()) - 1);
    mIds.append(aIds);
    endInsertRows();
}

void CJobsTableModel::onJobChanged(quint64 aId)
{
    const int row = rowOf(aId);
    // Covers the row from the check column on; the model column holds just the id, which does not
    // change.
    if (row >= 0)
        emit dataChanged(index(row, CheckColumn), index(row, ProgressColumn));
}

// Adjacent rows leave in one removal, from the bottom up so that the rows still to go keep their
// numbers.
void CJobsTableModel::onJobsRemoved(const QList<quint64>& aIds)
{
    QList<int> rows;
    // Every row is looked up before the first removal, while the numbers still agree with mIds. An
    // id the table does not list is passed over.
    for (const quint64 id : aIds) {
        const int row = rowOf(id);
        if (row >= 0)
            rows.append(row);
    }
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    // Each pass takes one run of adjacent rows, with start at its highest and end at its lowest.
    // Rows 7, 5, 4, 3, 1 leave as 7, then 3 to 5, then 1.
    for (int start = 0; start < rows.size();) {
        int end = start;
        while (end + 1 < rows.size() && rows.at(end + 1) == rows.at(end) - 1)
            ++end;
        const int first = rows.at(end);
        const int last = rows.at(start);
        // The views must hear of the removal before mIds shrinks, and of its end only afterwards.
        beginRemoveRows(QModelIndex(), first, last);
        mIds.remove(first, last - first + 1);
        endRemoveRows();
        start = end + 1;
    }
}
