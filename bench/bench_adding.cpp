// Adding a folder of one-second clips through the real window: how soon the rows show, how soon
// all are probed, and the longest time the window could not respond (a 10 ms heartbeat), against
// a serial and a parallel loop of the encoder's probe form over the same files in the same run.
// Goals: rows shown in under 0.3 s, all probed in at most 1.3 times the parallel loop's time,
// no stall over 50 ms.
// Usage: bench_adding [clips]   (run under xvfb-run, or with QT_QPA_PLATFORM=offscreen)
#include "CFolderAnswer.h"
#include "CHeartbeat.h"
#include "TestMedia.h"
#include "app/CApplication.h"
#include "engine/CEncoderLocator.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CMainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <memory>

namespace {

void quietDebug(QtMsgType aType, const QMessageLogContext&, const QString& aText)
{
    if (aType != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(aText));
}

// At most aParallel probes at once, each started as soon as one ends.
qint64 probeLoop(const QStringList& aFiles, int aParallel)
{
    const QString program = CEncoderLocator::locate(QStringLiteral("ffmpeg"));
    QElapsedTimer timer;
    timer.start();
    std::deque<std::unique_ptr<QProcess>> running;
    for (const QString& file : aFiles) {
        if (int(running.size()) == aParallel) {
            running.front()->waitForFinished(-1);
            running.pop_front();
        }
        running.push_back(std::make_unique<QProcess>());
        running.back()->start(program, {QStringLiteral("-i"), file});
        running.back()->waitForStarted(-1);
    }
    for (const std::unique_ptr<QProcess>& process : running)
        process->waitForFinished(-1);
    return timer.elapsed();
}

struct WindowFigures
{
    qint64 shownMs = -1;
    qint64 probedMs = -1;
    qint64 stallMs = 0;
    qint64 stallWhileProbingMs = 0;
    qint64 idleStallMs = 0;
    qint64 busyMs = 0;
};

WindowFigures addThroughWindow(const QString& aFolder, int aClips)
{
    CMainWindow window;
    window.init();
    window.setFileChooser(std::make_unique<CFolderAnswer>(aFolder));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was not shown\n");
    QTest::qWait(200);
    const auto* model =
        window.findChild<QAbstractItemView*>(QStringLiteral("mpTableView"))->model();
    const auto* jobs = qobject_cast<const CJobsTableModel*>(model);

    WindowFigures figures;
    CHeartbeat heartbeat;
    QElapsedTimer timer;
    timer.start();
    window.findChild<QAbstractButton*>(QStringLiteral("mpAddFolderButton"))->click();
    while (figures.probedMs < 0) {
        // Sleeps in the event dispatcher between checks; a processEvents() loop would spin a
        // core that the probes need.
        QEventLoop pause;
        QTimer::singleShot(5, &pause, &QEventLoop::quit);
        pause.exec();
        if (figures.shownMs < 0 && jobs->rowCount() == aClips) {
            figures.shownMs = timer.elapsed();
            figures.stallMs = heartbeat.longestGapMs();
            figures.busyMs = heartbeat.longestBusyMs();
            heartbeat.restart();
        }
        if (figures.shownMs >= 0 && !jobs->isProbing())
            figures.probedMs = timer.elapsed();
    }
    figures.stallWhileProbingMs = heartbeat.longestGapMs();
    figures.stallMs = std::max(figures.stallMs, figures.stallWhileProbingMs);
    figures.busyMs = std::max(figures.busyMs, heartbeat.longestBusyMs());

    // The same window doing nothing for as long: what the machine's own load costs the beat.
    heartbeat.restart();
    QTest::qWait(int(figures.probedMs));
    figures.idleStallMs = heartbeat.longestGapMs();
    return figures;
}

} // namespace

int main(int argc, char* argv[])
{
    CApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int clips = arguments.size() > 1 ? arguments.at(1).toInt() : 200;
    QTemporaryDir dir;
    if (!dir.isValid() || clips < 1) {
        std::fprintf(stderr, "usage: bench_adding [clips]\n");
        return 2;
    }
    qInstallMessageHandler(quietDebug);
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

    const int parallel = QThread::idealThreadCount();
    probeLoop(files.mid(0, 2), 1); // warms the caches
    const qint64 serialMs = probeLoop(files, 1);
    const qint64 parallelMs = probeLoop(files, parallel);
    const WindowFigures window = addThroughWindow(folder, clips);

    std::printf("clips: %d, probes at once: %d\n", clips, parallel);
    std::printf("serial ffmpeg -i loop:        %6lld ms\n", static_cast<long long>(serialMs));
    std::printf("parallel ffmpeg -i loop:      %6lld ms\n", static_cast<long long>(parallelMs));
    std::printf("window, all rows shown:       %6lld ms (goal < 300 ms)\n",
                static_cast<long long>(window.shownMs));
    std::printf("window, all probed:           %6lld ms\n",
                static_cast<long long>(window.probedMs));
    std::printf("  against the parallel loop:  %6.2f (goal <= 1.30)\n",
                double(window.probedMs) / double(std::max<qint64>(parallelMs, 1)));
    std::printf("  serial loop against window: %6.2f times faster\n",
                double(serialMs) / double(std::max<qint64>(window.probedMs, 1)));
    std::printf("longest GUI stall:            %6lld ms (goal <= 50 ms)\n",
                static_cast<long long>(window.stallMs));
    std::printf("  while the probes ran:       %6lld ms\n",
                static_cast<long long>(window.stallWhileProbingMs));
    std::printf("  of it the GUI thread busy:  %6lld ms at most between two beats\n",
                static_cast<long long>(window.busyMs));
    std::printf("  idle window, as long:       %6lld ms (the machine's own share)\n",
                static_cast<long long>(window.idleStallMs));
    return 0;
}
