// Adding a folder of clips through the real window, against references measured in the same run:
// - all rows described, against a loop that reads the same files with the media library in one
//   process (goal: at most 1.5 times its time), the loop run both in this process and in a child
//   at the probe workers' lower priority, which a loaded machine starves alike;
// - the longest time the window could not respond while adding (a 10 ms heartbeat), against the
//   longest timer delay of a bare Qt window beside it, both under the same load of busy processes
//   at normal priority (goal: at most 1.5 times);
// - how soon the rows show.
// Each figure is the median of the rounds; ratios are taken within each round.
// Usage: bench_adding [clips] [busy processes] [rounds]   (defaults 2000, 15 and 3; under
// xvfb-run, or with QT_QPA_PLATFORM=offscreen)
#include "CFolderAnswer.h"
#include "CHeartbeat.h"
#include "ChildProcesses.h"
#include "TestMedia.h"
#include "app/CApplication.h"
#include "engine/CProbeRunner.h"
#include "engine/CProbeWorker.h"
#include "engine/childProcessPlatform.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CMainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const char* const kBusySwitch = "--busy";
const char* const kLoopSwitch = "--loop";

void quietDebug(QtMsgType aType, const QMessageLogContext&, const QString& aText)
{
    if (aType != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(aText));
}

// A process that keeps one core busy until it is killed.
int spin()
{
    volatile unsigned long long counter = 0;
    for (;;)
        counter = counter + 1;
}

class CLoad
{
public:
    explicit CLoad(int aProcesses)
    {
        for (int i = 0; i < aProcesses; ++i) {
            mProcesses.push_back(std::make_unique<QProcess>());
            mProcesses.back()->start(QCoreApplication::applicationFilePath(),
                                     {QString::fromLatin1(kBusySwitch)});
            mProcesses.back()->waitForStarted(-1);
        }
    }
    ~CLoad()
    {
        for (const std::unique_ptr<QProcess>& process : mProcesses) {
            process->kill();
            process->waitForFinished(-1);
        }
    }

private:
    std::vector<std::unique_ptr<QProcess>> mProcesses;
};

qint64 libraryLoop(const QStringList& aFiles, int& aDescribed)
{
    QElapsedTimer timer;
    timer.start();
    aDescribed = 0;
    for (const QString& file : aFiles) {
        CMediaInfo info;
        QString error;
        if (CProbeWorker::read(file.toUtf8(), info, error))
            ++aDescribed;
    }
    return timer.elapsed();
}

// The loop over the files listed in aListPath, one a line; prints its time in ms.
int loopOverList(const QString& aListPath)
{
    QFile list(aListPath);
    if (!list.open(QIODevice::ReadOnly))
        return 1;
    const QStringList files =
        QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    int described = 0;
    const qint64 ms = libraryLoop(files, described);
    std::printf("%lld %d\n", static_cast<long long>(ms), described);
    return described == files.size() ? 0 : 1;
}

// The same loop in a child at the probe workers' priority.
qint64 lowerPriorityLoop(const QString& aListPath)
{
    QProcess process;
    setUpChildProcess(process, ProcessPriority::Lower);
    process.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(kLoopSwitch), aListPath});
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return -1;
    return QString::fromUtf8(process.readAllStandardOutput())
        .section(QLatin1Char(' '), 0, 0)
        .toLongLong();
}

void pause(int aMs)
{
    // Sleeps in the event dispatcher: a processEvents() loop would spin a core the probes need.
    QEventLoop loop;
    QTimer::singleShot(aMs, &loop, &QEventLoop::quit);
    loop.exec();
}

struct WindowFigures
{
    qint64 shownMs = -1;
    qint64 describedMs = -1;
    int described = 0;
    qint64 stallMs = 0;
};

int describedRows(const CJobsTableModel& aJobs)
{
    int described = 0;
    for (int row = 0; row < aJobs.rowCount(); ++row) {
        if (!aJobs.data(aJobs.index(row, CJobsTableModel::DurationColumn)).toString().isEmpty())
            ++described;
    }
    return described;
}

WindowFigures addThroughWindow(const QString& aFolder, int aClips)
{
    // A window brings back the queue the one before left; each adds the folder to an empty table.
    QFile::remove(CApplication::current()->queueFile());
    CMainWindow window;
    window.init();
    window.setFileChooser(std::make_unique<CFolderAnswer>(aFolder));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was not shown\n");
    // The window's own start reads the encoder's capabilities with a few encoder runs; those
    // are not the adding's.
    for (int waited = 0; runningChildProcesses() > 0 && waited < 30000; waited += 50)
        pause(50);
    pause(200);
    const auto* sorted = qobject_cast<const QSortFilterProxyModel*>(
        window.findChild<QAbstractItemView*>(QStringLiteral("mpTableView"))->model());
    const auto* jobs = qobject_cast<const CJobsTableModel*>(sorted->sourceModel());

    WindowFigures figures;
    CHeartbeat heartbeat;
    QElapsedTimer timer;
    timer.start();
    window.findChild<QAbstractButton*>(QStringLiteral("mpAddFolderButton"))->click();
    while (figures.describedMs < 0) {
        pause(5);
        if (figures.shownMs < 0 && jobs->rowCount() == aClips)
            figures.shownMs = timer.elapsed();
        if (figures.shownMs >= 0 && !jobs->isProbing())
            figures.describedMs = timer.elapsed();
    }
    figures.stallMs = heartbeat.longestGapMs();
    figures.described = describedRows(*jobs);
    return figures;
}

// A bare Qt window's longest timer delay, for as long as the adding took.
qint64 bareWindowStall(qint64 aMs)
{
    QWidget window;
    window.resize(702, 590);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the bare window was not shown\n");
    pause(200);
    CHeartbeat heartbeat;
    pause(int(aMs));
    return heartbeat.longestGapMs();
}

double ratio(qint64 aValue, qint64 aReference)
{
    return double(aValue) / double(std::max<qint64>(aReference, 1));
}

template <typename T>
T median(std::vector<T> aValues)
{
    std::sort(aValues.begin(), aValues.end());
    return aValues.at(aValues.size() / 2);
}

struct Round
{
    qint64 loopMs = 0;
    qint64 lowerLoopMs = 0;
    int loopDescribed = 0;
    WindowFigures quiet;
    WindowFigures loaded;
    qint64 bareMs = 0;
};

Round measureRound(const QStringList& aFiles, const QString& aFolder, const QString& aListPath,
                   int aBusy)
{
    Round round;
    round.loopMs = libraryLoop(aFiles, round.loopDescribed);
    round.lowerLoopMs = lowerPriorityLoop(aListPath);
    round.quiet = addThroughWindow(aFolder, int(aFiles.size()));
    CLoad load(aBusy);
    round.loaded = addThroughWindow(aFolder, int(aFiles.size()));
    round.bareMs = bareWindowStall(round.loaded.describedMs);
    return round;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], kBusySwitch) == 0)
        return spin();
    if (argc == 3 && std::strcmp(argv[1], kLoopSwitch) == 0)
        return loopOverList(QString::fromLocal8Bit(argv[2]));
    CApplication application(argc, argv);
    CProbeRunner::setDefaultWorker(QStringLiteral(KALVENOR_PROBE_WORKER));
    const QStringList arguments = QCoreApplication::arguments();
    const int clips = arguments.size() > 1 ? arguments.at(1).toInt() : 2000;
    const int busy = arguments.size() > 2 ? arguments.at(2).toInt() : 15;
    const int rounds = arguments.size() > 3 ? arguments.at(3).toInt() : 3;
    QTemporaryDir dir;
    if (!dir.isValid() || clips < 1 || busy < 0 || rounds < 1) {
        std::fprintf(stderr, "usage: bench_adding [clips] [busy processes] [rounds]\n");
        return 2;
    }
    if (!CProbeWorker::isAvailable()) {
        std::fprintf(stderr, "built without the media library: nothing to compare against\n");
        return 1;
    }
    qInstallMessageHandler(quietDebug);
    // Not the user's queue.
    application.setQueueFile(dir.filePath(QStringLiteral("queue.json")));
    const QString folder = dir.filePath(QStringLiteral("clips"));
    QDir().mkpath(folder);
    const QString first = TestMedia::videoClip(folder, QStringLiteral("clip0000.mp4"), 1);
    if (first.isEmpty()) {
        std::fprintf(stderr, "could not generate the clip with the real encoder\n");
        return 1;
    }
    QStringList files{first};
    for (int i = 1; i < clips; ++i) {
        files << QDir(folder).filePath(
            QStringLiteral("clip%1.mp4").arg(i, 4, 10, QLatin1Char('0')));
        QFile::copy(first, files.last());
    }

    const QString listPath = dir.filePath(QStringLiteral("files.txt"));
    QFile list(listPath);
    if (!list.open(QIODevice::WriteOnly) || list.write(files.join(QLatin1Char('\n')).toUtf8()) < 0)
        return 1;
    list.close();
    int warm = 0;
    libraryLoop(files.mid(0, 20), warm); // warms the caches
    std::vector<Round> measured;
    for (int i = 0; i < rounds; ++i)
        measured.push_back(measureRound(files, folder, listPath, busy));

    const auto medianOf = [&measured](auto aFigure) {
        std::vector<double> values;
        for (const Round& round : measured)
            values.push_back(double(aFigure(round)));
        return median(values);
    };
    std::printf("clips: %d, busy processes for the stall figures: %d, rounds: %d\n", clips, busy,
                rounds);
    for (const Round& round : measured)
        std::printf("round: loop %lld ms (%lld ms at lower priority), window %lld ms (%d and %d "
                    "described), stall %lld ms against %lld ms bare\n",
                    static_cast<long long>(round.loopMs), static_cast<long long>(round.lowerLoopMs),
                    static_cast<long long>(round.quiet.describedMs), round.loopDescribed,
                    round.quiet.described, static_cast<long long>(round.loaded.stallMs),
                    static_cast<long long>(round.bareMs));
    std::printf("library loop, one process:     %6.0f ms\n",
                medianOf([](const Round& aRound) { return aRound.loopMs; }));
    std::printf("  at the workers' priority:    %6.0f ms\n",
                medianOf([](const Round& aRound) { return aRound.lowerLoopMs; }));
    std::printf("window, all rows shown:        %6.0f ms\n",
                medianOf([](const Round& aRound) { return aRound.quiet.shownMs; }));
    std::printf("window, all described:         %6.0f ms\n",
                medianOf([](const Round& aRound) { return aRound.quiet.describedMs; }));
    std::printf("  against the library loop:    %6.2f (goal <= 1.50)\n",
                medianOf([](const Round& aRound) {
                    return ratio(aRound.quiet.describedMs, aRound.loopMs);
                }));
    std::printf("  against it at that priority: %6.2f (goal <= 1.50)\n",
                medianOf([](const Round& aRound) {
                    return ratio(aRound.quiet.describedMs, aRound.lowerLoopMs);
                }));
    std::printf("under load, all described:     %6.0f ms\n",
                medianOf([](const Round& aRound) { return aRound.loaded.describedMs; }));
    std::printf("longest GUI stall under load:  %6.0f ms\n",
                medianOf([](const Round& aRound) { return aRound.loaded.stallMs; }));
    std::printf("bare window's longest delay:   %6.0f ms\n",
                medianOf([](const Round& aRound) { return aRound.bareMs; }));
    std::printf(
        "  stall against the bare one:  %6.2f (goal <= 1.50)\n",
        medianOf([](const Round& aRound) { return ratio(aRound.loaded.stallMs, aRound.bareMs); }));
    std::printf("longest GUI stall, no load:    %6.0f ms\n",
                medianOf([](const Round& aRound) { return aRound.quiet.stallMs; }));
    const bool allDescribed =
        std::all_of(measured.cbegin(), measured.cend(), [clips](const Round& aRound) {
            return aRound.quiet.described == clips && aRound.loaded.described == clips;
        });
    if (!allDescribed)
        std::printf("NOT every file was described in every round\n");
    return allDescribed ? 0 : 1;
}
