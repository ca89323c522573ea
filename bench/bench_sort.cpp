// Sorting the job table by Duration at 10,000 rows: the table's sort model, which sorts by the
// value, against a plain QSortFilterProxyModel sorting the same table's texts in the same run
// (goal: at most 2 times its time). Each round sorts from adding order, each model shown in a table
// view of its own, so that the figure holds what the view does with the new order. Prints the
// medians.
// Usage: bench_sort [rows] [rounds]   (defaults 10000 and 9)
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"
#include "engine/CQueueFile.h"
#include "jobs/CJobsSortModel.h"
#include "jobs/CJobsTableModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Described jobs as a saved queue brings them back, with lengths of up to two hours.
QList<CQueueFile::Entry> describedJobs(int aCount)
{
    std::mt19937 random(25);
    std::uniform_real_distribution<double> seconds(0.0, 7200.0);
    QList<CQueueFile::Entry> entries;
    for (int i = 0; i < aCount; ++i) {
        CQueueFile::Entry entry;
        entry.mPath = QStringLiteral("/nowhere/clip%1.mp4").arg(i);
        entry.mStatus = CJobModel::Complete;
        entry.mDuration = seconds(random);
        const int whole = int(entry.mDuration);
        entry.mDurationText = QString::asprintf("%02d:%02d:%05.2f", whole / 3600, whole / 60 % 60,
                                                entry.mDuration - whole / 60 * 60);
        entries.append(entry);
    }
    return entries;
}

double medianMs(std::vector<qint64> aNanoseconds)
{
    std::sort(aNanoseconds.begin(), aNanoseconds.end());
    return double(aNanoseconds.at(aNanoseconds.size() / 2)) / 1e6;
}

qint64 sortNs(QSortFilterProxyModel& aModel)
{
    aModel.sort(CJobsTableModel::ModelColumn);
    QElapsedTimer timer;
    timer.start();
    aModel.sort(CJobsTableModel::DurationColumn);
    QCoreApplication::processEvents();
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int rows = arguments.size() > 1 ? arguments.at(1).toInt() : 10000;
    const int rounds = arguments.size() > 2 ? arguments.at(2).toInt() : 9;
    if (rows < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: bench_sort [rows] [rounds]\n");
        return 2;
    }
    // The sort model remembers the order it was given; not in the user's settings.
    QCoreApplication::setOrganizationName(QStringLiteral("KalvenorBench"));
    CConversionEngine engine;
    CJobsTableModel table(engine);
    engine.restoreJobs(describedJobs(rows));
    CJobsSortModel sorted(engine, table);
    QSortFilterProxyModel plain;
    plain.setSourceModel(&table);
    QTableView sortedView;
    QTableView plainView;
    sortedView.setModel(&sorted);
    plainView.setModel(&plain);
    sortedView.show();
    plainView.show();
    QCoreApplication::processEvents();
    std::vector<qint64> ours;
    std::vector<qint64> reference;
    for (int round = 0; round < rounds; ++round) {
        reference.push_back(sortNs(plain));
        ours.push_back(sortNs(sorted));
    }
    const auto ordered = [&sorted] {
        for (int row = 1; row < sorted.rowCount(); ++row) {
            if (sorted.jobAt(row - 1)->mDuration > sorted.jobAt(row)->mDuration)
                return false;
        }
        return true;
    }();
    if (!ordered) {
        std::fprintf(stderr, "the rows were not sorted by duration\n");
        return 1;
    }
    const double oursMs = medianMs(ours);
    const double referenceMs = medianMs(reference);
    std::printf("%d rows by Duration, median of %d: plain proxy %.1f ms, table's sort model "
                "%.1f ms, ratio %.2f (goal <= 2.00)\n",
                rows, rounds, referenceMs, oursMs, oursMs / referenceMs);
    return 0;
}
