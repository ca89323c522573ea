/*
 * Sorts the job table through a proxy and keeps the chosen column and order in QSettings. A header
 * click reaches sort(), which orders the rows through lessThan() and compare() and stores the
 * choice for attach() to restore. Engine signals do not sort directly: they queue a single resort,
 * which does its work only if the engine is neither running nor probing by then.
 */
#include "jobs/CJobsSortModel.h"

#include "engine/CConversionEngine.h"
#include "jobs/CJobsTableModel.h"

#include <QHeaderView>
#include <QSettings>
#include <QTableView>

namespace {

const QLatin1String kColumnKey("jobTable/sortColumn");
const QLatin1String kOrderKey("jobTable/sortOrder");

// Needs only operator<. For bool, false comes first, so an ascending sort puts unchecked rows on
// top.
template <typename T>
int threeWay(const T& aLeft, const T& aRight)
{
    return aLeft < aRight ? -1 : (aRight < aLeft ? 1 : 0);
}

// Reads back what CMediaInfo::sizeText writes ("12.34 MB"); 0 for a size that is not known.
double sizeBytes(const QString& aText)
{
    // "B" has to stay last, since the other suffixes end in it too: tried first, it would leave
    // "12.34 M", which does not parse and counts as 0. "1.50 KB" gives 1536.
    static const QList<std::pair<QLatin1String, double>> kUnits{
        {QLatin1String("GB"), 1024.0 * 1024.0 * 1024.0},
        {QLatin1String("MB"), 1024.0 * 1024.0},
        {QLatin1String("KB"), 1024.0},
        {QLatin1String("B"), 1.0}};
    for (const auto& [suffix, factor] : kUnits) {
        if (aText.endsWith(suffix))
            return QStringView(aText).chopped(suffix.size()).trimmed().toDouble() * factor;
    }
    return 0;
}

// "1152 kb/s" by its number; 0 when unknown.
double leadingNumber(const QString& aText)
{
    const qsizetype space = aText.indexOf(QLatin1Char(' '));
    return QStringView(aText).left(space < 0 ? aText.size() : space).toDouble();
}

// "640x480" by its area; 0 when unknown.
qint64 area(const QString& aResolution)
{
    // "640x480" gives 307200. A side that is not a number counts as 0 and makes the area 0.
    const qsizetype cross = aResolution.indexOf(QLatin1Char('x'));
    if (cross < 0)
        return 0;
    return QStringView(aResolution).left(cross).toLongLong() *
           QStringView(aResolution).mid(cross + 1).toLongLong();
}

} // namespace

CJobsSortModel::CJobsSortModel(CConversionEngine& aEngine, CJobsTableModel& aJobs,
                               QObject* apParent)
    : QSortFilterProxyModel(apParent)
    , mEngine(aEngine)
    , mJobs(aJobs)
{
    // With dynamic sorting the base class would move rows whenever the table model reports changed
    // data, also in the middle of a batch.
    setDynamicSortFilter(false);
    setSourceModel(&aJobs);
    connect(&mEngine, &CConversionEngine::jobsAdded, this, &CJobsSortModel::scheduleResort);
    connect(&mEngine, &CConversionEngine::jobDescribed, this, &CJobsSortModel::scheduleResort);
    connect(&mEngine, &CConversionEngine::finished, this, &CJobsSortModel::scheduleResort);
}

void CJobsSortModel::attach(QTableView* apView)
{
    apView->setModel(this);
    const QSettings settings;
    const int column = settings.value(kColumnKey, int(CJobsTableModel::ModelColumn)).toInt();
    const bool descending = settings.value(kOrderKey).toInt() == Qt::DescendingOrder;
    // The table's own header is clickable; one put in its place is not until told.
    apView->horizontalHeader()->setSectionsClickable(true);
    // Set before sorting is enabled, because enabling sorts by the indicator and so passes through
    // sort(), which stores what it is given. A stored column out of range falls back to the model
    // column.
    apView->horizontalHeader()->setSortIndicator(
        column >= 0 && column < CJobsTableModel::ColumnCount ? column
                                                             : int(CJobsTableModel::ModelColumn),
        descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Sorts by the indicator at once.
    apView->setSortingEnabled(true);
}

void CJobsSortModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    // The base class does the sorting; this override only adds the storing. resortWhenSettled()
    // calls the base directly, so a resort writes no settings.
    QSortFilterProxyModel::sort(aColumn, aOrder);
    QSettings settings;
    settings.setValue(kColumnKey, aColumn);
    settings.setValue(kOrderKey, int(aOrder));
}

const CJobModel* CJobsSortModel::jobAt(int aRow) const
{
    // A row outside the table gives an invalid index, whose row is -1, and the table model has no
    // job there.
    return mJobs.jobAt(mapToSource(index(aRow, 0)).row());
}

QList<int> CJobsSortModel::jobsRows(const QModelIndexList& aIndexes) const
{
    QList<int> rows;
    // One entry per index, in the order given: two cells of the same row give that row twice.
    for (const QModelIndex& proxyIndex : aIndexes)
        rows.append(mapToSource(proxyIndex).row());
    return rows;
}

bool CJobsSortModel::lessThan(const QModelIndex& aLeft, const QModelIndex& aRight) const
{
    const int order = compare(aLeft, aRight);
    if (order != 0)
        return order < 0;
    // The view asks lessThan(right, left) for a descending order: the table model's rows, which
    // are in adding order, compared the other way round then keep equal rows in that order.
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    // With equal rows 2 and 5 in descending order, lessThan(5, 2) is true, so 2 stays ahead of 5.
    // A row is never less than itself, as sorting requires.
    return ascending ? aLeft.row() < aRight.row() : aLeft.row() > aRight.row();
}

int CJobsSortModel::compare(const QModelIndex& aLeft, const QModelIndex& aRight) const
{
    const CJobModel* left = mJobs.jobAt(aLeft.row());
    const CJobModel* right = mJobs.jobAt(aRight.row());
    if (!left || !right)
        return 0;
    switch (aLeft.column()) {
    // Calling all rows equal leaves the order to lessThan(), so this column shows adding order in
    // both directions.
    case CJobsTableModel::ModelColumn:
        return 0;
    case CJobsTableModel::CheckColumn:
        return threeWay(left->mChecked, right->mChecked);
    case CJobsTableModel::DurationColumn:
        return threeWay(left->mDuration, right->mDuration);
    case CJobsTableModel::SizeColumn:
        return threeWay(sizeBytes(left->sizeText()), sizeBytes(right->sizeText()));
    case CJobsTableModel::ResolutionColumn:
        return threeWay(area(left->resolution()), area(right->resolution()));
    case CJobsTableModel::BitrateColumn:
        return threeWay(leadingNumber(left->bitrate()), leadingNumber(right->bitrate()));
    case CJobsTableModel::ProgressColumn:
        return threeWay(left->mProgress, right->mProgress);
    // Source, format and status compare by the text shown, so statuses sort by their translated
    // names.
    default:
        return mJobs.data(aLeft).toString().compare(mJobs.data(aRight).toString(),
                                                    Qt::CaseInsensitive);
    }
}

void CJobsSortModel::scheduleResort()
{
    if (mResortScheduled)
        return;
    mResortScheduled = true;
    // Queued, so that the slots connected to the same signal, the table model's among them, are
    // done before the sort. Further signals until then add no second call.
    QMetaObject::invokeMethod(this, &CJobsSortModel::resortWhenSettled, Qt::QueuedConnection);
}

void CJobsSortModel::resortWhenSettled()
{
    // Cleared before sorting, so that a later signal can schedule again. A resort that finds the
    // engine busy is dropped, not retried; the next signal asks anew. The sort column is -1 until
    // a first sort.
    mResortScheduled = false;
    if (!mEngine.isRunning() && !mEngine.isProbing() && sortColumn() >= 0)
        QSortFilterProxyModel::sort(sortColumn(), sortOrder());
}
