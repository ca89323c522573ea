// Parallel conversions: the engine converting generated clips with N encoders at once, against a
// bare `xargs -P N` loop running the same encoder command lines in the same run, at the same
// scheduling priority. Prints each ratio (target <= 1.05 at every N) and each N's speed-up over
// N = 1.
// Usage: bench_parallel [clips] [rounds] [seconds] [formats, comma-separated] [Ns, comma-separated]
//        defaults: 20 3 10 AVI,MP3 1,2,4,8
#include "CEncoderLoop.h"
#include "app/CBatchSettings.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"
#include "engine/CSourceFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Debug messages are dropped and the other kinds go to stderr, so stdout carries the result lines
// alone.
void quietDebug(QtMsgType aType, const QMessageLogContext&, const QString& aText)
{
    if (aType != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(aText));
}

// Times one batch in milliseconds, from just before start() until the event loop has been left.
// Each call builds its own engine, so no job or setting carries over from an earlier round. The
// time means something only when apAllComplete comes back true.
qint64 runEngine(const QStringList& aClips, const CFormatInfo* apFormat, const QString& aFolder,
                 int aParallel, bool* apAllComplete)
{
    CEncoderLoop::emptyFolder(aFolder);
    CConversionEngine engine;
    QList<CSourceFile> files;
    for (const QString& clip : aClips)
        files.append(CSourceFile::fromPath(clip));
    // Described before the clock starts, as the table's jobs are before Convert is pressed.
    const QList<quint64> ids = engine.addJobs(files);
    // WaitForMoreEvents sleeps until something arrives, so the wait does not spin while the probes
    // run.
    while (engine.isProbing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    CBatchSettings settings;
    settings.mSimultaneousConversions = aParallel;
    engine.setBatchSettings(settings);
    engine.setFormat(apFormat);
    engine.setOutputDirectory(aFolder);
    QEventLoop loop;
    QObject::connect(&engine, &CConversionEngine::finished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    // The loop is entered only after a successful start, since it is the finished signal that ends
    // it.
    if (engine.start())
        loop.exec();
    // Read before the statuses are checked, so that the check is not part of the measured time.
    const qint64 elapsed = timer.elapsed();
    *apAllComplete = std::all_of(ids.cbegin(), ids.cend(), [&engine](quint64 aId) {
        return engine.job(aId)->mStatus == CJobModel::Complete;
    });
    return elapsed;
}

// Sorts its own copy, so the caller's list keeps its order. The list must not be empty. An even
// count gives the upper of the two middle values: of 4 values, the one at index 2.
qint64 median(std::vector<qint64> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    return aValues.at(aValues.size() / 2);
}

// Empty parts are skipped, so "1,,4" gives 1 and 4, and "," gives an empty list, which main
// answers with the usage text.
QList<int> numbers(const QString& aText)
{
    QList<int> values;
    for (const QString& part : aText.split(QLatin1Char(','), Qt::SkipEmptyParts))
        values.append(part.toInt());
    return values;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int clips = arguments.size() > 1 ? arguments.at(1).toInt() : 20;
    const int rounds = arguments.size() > 2 ? arguments.at(2).toInt() : 3;
    const int seconds = arguments.size() > 3 ? arguments.at(3).toInt() : 10;
    const QStringList formats = (arguments.size() > 4 ? arguments.at(4) : QStringLiteral("AVI,MP3"))
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QList<int> parallels =
        numbers(arguments.size() > 5 ? arguments.at(5) : QStringLiteral("1,2,4,8"));
    CCatalogue catalogue;
    catalogue.load();
    QTemporaryDir dir;
    // toInt() gives 0 for text that is not a number, so a mistyped count ends here too.
    if (!dir.isValid() || clips < 1 || rounds < 1 || seconds < 1 || parallels.isEmpty()) {
        std::fprintf(stderr, "usage: bench_parallel [clips] [rounds] [seconds] [formats] [Ns]\n");
        return 2;
    }
    qInstallMessageHandler(quietDebug);
    const QStringList sources = CEncoderLoop::makeClips(dir.path(), clips, seconds);
    if (sources.isEmpty()) {
        std::fprintf(stderr, "could not generate the clips with the real encoder\n");
        return 1;
    }
    const QString engineFolder = dir.filePath(QStringLiteral("engine"));
    const QString loopFolder = dir.filePath(QStringLiteral("loop"));
    for (const QString& name : formats) {
        const CFormatInfo* format = catalogue.outputFormat(name);
        if (!format) {
            std::fprintf(stderr, "no format %s\n", qPrintable(name));
            return 2;
        }
        // Starts afresh for each format, as a speed-up compares times of one format only.
        qint64 sequential = 0;
        for (const int parallel : parallels) {
            std::vector<qint64> engineTimes;
            std::vector<qint64> loopTimes;
            // The two sides take turns within each round, so that a slow change in the machine's
            // load falls on both medians.
            for (int round = 0; round < rounds; ++round) {
                loopTimes.push_back(CEncoderLoop::run(sources, *format, loopFolder, parallel));
                bool complete = false;
                engineTimes.push_back(
                    runEngine(sources, format, engineFolder, parallel, &complete));
                // A batch with failed jobs may end early and look fast, so one incomplete job ends
                // the run instead of entering the median.
                if (!complete) {
                    std::fprintf(stderr, "a job did not complete\n");
                    return 1;
                }
            }
            const qint64 engine = median(engineTimes);
            const qint64 loop = median(loopTimes);
            // The base is the first N of the list, whatever it is: with "4,8", an engine time of
            // 6000 ms at 4 and 4000 ms at 8 prints 1.50 times as fast as N = 4.
            if (parallel == parallels.first())
                sequential = engine;
            // The casts to double keep the fractions: 1030 ms against 1000 ms prints 1.030, where
            // whole-number division would give 1.
            std::printf(
                "%s, %d clips of %d s, N = %d, median of %d: xargs %lld ms, engine %lld ms, "
                "ratio %.3f (target <= 1.05); %.2f times as fast as N = %d\n",
                qPrintable(name), clips, seconds, parallel, rounds, static_cast<long long>(loop),
                static_cast<long long>(engine), static_cast<double>(engine) / loop,
                static_cast<double>(sequential) / engine, parallels.first());
            // Shows each line as soon as its N is done, even when stdout is a pipe or a file and
            // therefore buffered.
            std::fflush(stdout);
        }
    }
    return 0;
}
