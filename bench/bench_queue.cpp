// One round of adding a job to a running batch, with 1k, 4k and 16k rows already queued in it:
// the job joins the batch through the engine and the table shows it. Prints each size's median
// round against the 1k one of the same run; a queue whose rounds grow with its length shows
// ratios near 4 and 16, one that costs the same at every length shows ratios near 1.

#include "app/CFormatInfo.h"
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"
#include "engine/CQueueFile.h"
#include "jobs/CJobsTableModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRounds = 400;

// Jobs that have run before: asked to run again they are Ready at once, with no probe.
QList<CQueueFile::Entry> finishedJobs(const QString& aSource, int aCount)
{
    CQueueFile::Entry entry;
    entry.mPath = aSource;
    entry.mStatus = CJobModel::Complete;
    entry.mOutputPath = aSource;
    return QList<CQueueFile::Entry>(aCount, entry);
}

double medianMicroseconds(std::vector<qint64> aNanoseconds)
{
    std::sort(aNanoseconds.begin(), aNanoseconds.end());
    return double(aNanoseconds.at(aNanoseconds.size() / 2)) / 1000.0;
}

// The batch runs held, so that no encoder starts and the queue keeps its length.
double roundMicroseconds(const QString& aSource, int aQueued)
{
    CConversionEngine engine;
    CJobsTableModel table(engine);
    const CFormatInfo format(QStringLiteral("AVI"), QString(), QStringLiteral("avi"),
                             QStringLiteral("-f avi"));
    engine.setFormat(&format);
    for (const quint64 id : engine.restoreJobs(finishedJobs(aSource, aQueued)))
        engine.requeue(id);
    engine.start();
    engine.pauseBatch();
    QCoreApplication::processEvents();
    const QList<quint64> joining = engine.restoreJobs(finishedJobs(aSource, kRounds));
    std::vector<qint64> rounds;
    QElapsedTimer timer;
    for (const quint64 id : joining) {
        timer.start();
        engine.requeue(id);
        QCoreApplication::processEvents();
        rounds.push_back(timer.nsecsElapsed());
        if (engine.job(id)->mStatus != CJobModel::Queued || table.rowOf(id) < 0) {
            std::fprintf(stderr, "a job did not join the batch\n");
            return -1;
        }
    }
    engine.stop();
    return medianMicroseconds(rounds);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("clip.avi"));
    QFile file(source);
    if (!folder.isValid() || !file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write in a temporary folder\n");
        return 1;
    }
    file.close();
    double reference = 0;
    for (const int queued : {1000, 4000, 16000}) {
        const double round = roundMicroseconds(source, queued);
        if (round < 0)
            return 1;
        if (reference == 0)
            reference = round;
        std::printf("%5d queued: %7.1f us per round, %.2f x the 1k round\n", queued, round,
                    round / reference);
    }
    return 0;
}
