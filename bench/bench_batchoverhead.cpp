// Batch overhead: the engine converting generated one-second clips to one shipped format, against
// the same encoder command lines run one after another by a plain loop. The encoder's own work
// is the limit; the engine's polling and parsing should add almost nothing (target ratio 1.05).
// Usage: bench_batchoverhead [clips] [rounds] [format]
#include "TestMedia.h"
#include "app/CBatchSettings.h"
#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "engine/CConversionEngine.h"
#include "engine/CConvertCommand.h"
#include "engine/CEncoderLocator.h"
#include "engine/CJobModel.h"
#include "engine/CSourceFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Drops debug messages only: information, warnings and errors still reach standard error, away
// from the figures printed on standard output.
void quietDebug(QtMsgType aType, const QMessageLogContext&, const QString& aText)
{
    if (aType != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(aText));
}

// Jobs are converted once each: every round gives the engine fresh ones, described before the
// clock starts, as the table's jobs are before Convert is pressed.
qint64 runEngine(const QStringList& aClips, CFormatInfo* apFormat, const QString& aDirectory,
                 bool* apAllComplete)
{
    // A fresh engine for each call, so no job or setting of an earlier round carries over.
    CConversionEngine thread;
    QList<CSourceFile> files;
    for (const QString& clip : aClips)
        files.append(CSourceFile::fromPath(clip));
    // The ids are kept because they are how each job's final status is looked up once the batch is
    // over.
    const QList<quint64> ids = thread.addJobs(files);
    // WaitForMoreEvents sleeps until an event arrives, so the wait for the descriptions does not
    // spin a core.
    while (thread.isProbing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    thread.setFormat(apFormat);
    thread.setOutputDirectory(aDirectory);
    CBatchSettings settings;
    // One conversion at a time, because runLoop() also waits for each encoder before it starts the
    // next. With two or more, encoders would overlap and the ratio would show the gain from that
    // instead of the engine's overhead.
    settings.mSimultaneousConversions = 1;
    // Every round writes to the same directory, so from the second round on the outputs are
    // already there and have to be replaced.
    settings.mExistingOutput = CBatchSettings::Overwrite;
    thread.setBatchSettings(settings);
    // Receivers on the GUI thread, as the jobs table has them.
    int deliveries = 0;
    // As the context object of both connections, it makes the lambdas run in the thread that
    // created it. It is declared after the counter and so destroyed before it, which ends the
    // connections while the counter they write to still exists.
    QObject receiver;
    QObject::connect(&thread, &CConversionEngine::jobChanged, &receiver,
                     [&deliveries](quint64) { ++deliveries; });
    QObject::connect(&thread, &CConversionEngine::progress, &receiver,
                     [&deliveries](int) { ++deliveries; });
    QEventLoop loop;
    // Connected before start(), so the end of a very short batch cannot come before anyone listens
    // for it.
    QObject::connect(&thread, &CConversionEngine::finished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    // The event loop is entered only when a batch really started; otherwise the call goes straight
    // on to the status check, which decides whether the round counts.
    if (thread.start())
        loop.exec();
    // Read before the statuses are checked, so that check is not part of the time.
    const qint64 elapsed = timer.elapsed();
    *apAllComplete = std::all_of(ids.cbegin(), ids.cend(), [&thread](quint64 aId) {
        return thread.job(aId)->mStatus == CJobModel::Complete;
    });
    return elapsed;
}

qint64 runLoop(const QStringList& aClips, CFormatInfo* apFormat, const QString& aDirectory)
{
    // Located before the clock starts: the loop's time holds only the building of each command
    // line, the process start, the encoder's run and the wait for its end.
    const QString program =
        CEncoderLocator::locate(QDir::toNativeSeparators(QStringLiteral("ffmpeg.exe")));
    // No option is chosen, as in the engine's batch.
    const QString options;
    QElapsedTimer timer;
    timer.start();
    for (const QString& clip : aClips) {
        const QString output = CConvertCommand::outputPath(clip, aDirectory, apFormat->extention);
        QProcess process;
        process.start(program, CConvertCommand::arguments(clip, options, apFormat->ffmpeg, output));
        // No time limit. While it waits, QProcess also reads what the encoder prints, so the
        // encoder cannot block on a full pipe.
        process.waitForFinished(-1);
    }
    return timer.elapsed();
}

// Sorts its own copy, so the caller's values keep their round order. An even count gives the upper
// of the two middle values: for 10, 20, 30 and 40 the index is 4 / 2 = 2, which gives 30. It needs
// at least one value, which main() ensures by refusing fewer than one round.
qint64 median(std::vector<qint64> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    return aValues.at(aValues.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    CCatalogue catalogue;
    catalogue.load();
    const QStringList arguments = QCoreApplication::arguments();
    // toInt() gives 0 for text that is not a number, so the check for values below 1 also turns
    // such arguments into the usage message.
    const int clips = arguments.size() > 1 ? arguments.at(1).toInt() : 20;
    const int rounds = arguments.size() > 2 ? arguments.at(2).toInt() : 3;
    const QString formatName = arguments.size() > 3 ? arguments.at(3) : QStringLiteral("AVI");
    CFormatInfo* format = catalogue.outputFormat(formatName);
    QTemporaryDir dir;
    if (!format || !dir.isValid() || clips < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: bench_batchoverhead [clips] [rounds] [shipped format]\n");
        return 2;
    }

    qInstallMessageHandler(quietDebug);
    QStringList pointers;
    for (int i = 0; i < clips; ++i) {
        const QString clip = TestMedia::videoClip(dir.path(), QStringLiteral("clip%1.mp4").arg(i),
                                                  1, QStringLiteral("320x240"));
        if (clip.isEmpty()) {
            std::fprintf(stderr, "could not generate the clips with the real encoder\n");
            return 1;
        }
        pointers.append(clip);
    }
    // A directory for each side, so neither finds the other's outputs in its way.
    const QString loopDirectory = dir.filePath(QStringLiteral("loop"));
    const QString engineDirectory = dir.filePath(QStringLiteral("engine"));
    QDir().mkpath(loopDirectory);
    QDir().mkpath(engineDirectory);

    runLoop(pointers.mid(0, 1), format, loopDirectory); // warms the caches for both
    std::vector<qint64> loopTimes;
    std::vector<qint64> engineTimes;
    // The two sides take turns within each round, so a slow change in the machine's speed touches
    // both about equally. One incomplete job ends the benchmark, as a conversion left out would
    // make the engine look faster than it is.
    for (int round = 0; round < rounds; ++round) {
        loopTimes.push_back(runLoop(pointers, format, loopDirectory));
        bool allComplete = false;
        engineTimes.push_back(runEngine(pointers, format, engineDirectory, &allComplete));
        if (!allComplete) {
            std::fprintf(stderr, "a job did not complete\n");
            return 1;
        }
        std::printf("round %d: plain loop %lld ms, engine %lld ms\n", round + 1,
                    static_cast<long long>(loopTimes.back()),
                    static_cast<long long>(engineTimes.back()));
    }
    const qint64 loop = median(loopTimes);
    const qint64 engine = median(engineTimes);
    // The ratio is that of the two medians, not the median of each round's ratio: a loop median of
    // 2000 ms and an engine median of 2060 ms print 1.030.
    std::printf("%d clips to %s, median of %d rounds: plain loop %lld ms, engine %lld ms, "
                "ratio %.3f (target <= 1.05)\n",
                clips, qPrintable(formatName), rounds, static_cast<long long>(loop),
                static_cast<long long>(engine), static_cast<double>(engine) / loop);
    return 0;
}
