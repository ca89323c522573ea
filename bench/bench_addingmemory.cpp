// Resident memory per row: a folder of files added through the real window, against the empty
// window shown. Runs beside the fake encoder, which describes each file at once, so only the
// program's own cost is measured. Goal: at most 2 KB per row for 10,000 rows.
// Usage: bench_addingmemory [rows]   (run under xvfb-run, or with QT_QPA_PLATFORM=offscreen)
#include "CFolderAnswer.h"
#include "app/CApplication.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CMainWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

void quietDebug(QtMsgType aType, const QMessageLogContext&, const QString& aText)
{
    if (aType != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(aText));
}

// Platform spot: resident bytes from Linux's /proc; 0 elsewhere.
qint64 residentBytes()
{
#ifdef Q_OS_LINUX
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * 4096 : 0;
#else
    return 0;
#endif
}

// What the fake encoder prints for each file: a short clip's description.
const char* const kDescription = "stderr Input #0, avi, from 'clip.avi':\n"
                                 "stderr   Duration: 00:00:01.00, start: 0.000000, bitrate: 64 "
                                 "kb/s\n"
                                 "stderr     Stream #0:0: Video: mpeg4, yuv420p, 160x120, 10 fps\n";

void settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char* argv[])
{
    CApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int rows = arguments.size() > 1 ? arguments.at(1).toInt() : 10000;
    QTemporaryDir dir;
    if (!dir.isValid() || rows < 1) {
        std::fprintf(stderr, "usage: bench_addingmemory [rows]\n");
        return 2;
    }
    qInstallMessageHandler(quietDebug);
    // Not the user's queue, which would also hold the rows of the run before.
    application.setQueueFile(dir.filePath(QStringLiteral("queue.json")));
    const QString folder = dir.filePath(QStringLiteral("clips"));
    QDir().mkpath(folder);
    for (int i = 0; i < rows; ++i) {
        QFile file(QDir(folder).filePath(
            QStringLiteral("holiday-clip-%1.avi").arg(i, 5, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly) || file.write(kDescription) < 0) {
            std::fprintf(stderr, "could not write the files\n");
            return 1;
        }
    }

    CMainWindow window;
    window.init();
    window.setFileChooser(std::make_unique<CFolderAnswer>(folder));
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was not shown\n");
    settle();
    const qint64 empty = residentBytes();

    const auto* sorted = qobject_cast<const QSortFilterProxyModel*>(
        window.findChild<QAbstractItemView*>(QStringLiteral("mpTableView"))->model());
    const auto* jobs = qobject_cast<const CJobsTableModel*>(sorted->sourceModel());
    window.findChild<QAbstractButton*>(QStringLiteral("mpAddFolderButton"))->click();
    while (jobs->rowCount() < rows || jobs->isProbing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    window.repaint();
    settle();
    const qint64 full = residentBytes();

    const double perRow = double(full - empty) / rows;
    std::printf("rows: %d\n", rows);
    std::printf("resident, empty window shown: %8.1f MB\n", empty / 1048576.0);
    std::printf("resident, rows shown:         %8.1f MB\n", full / 1048576.0);
    std::printf("per row:                      %8.2f KB (goal <= 2 KB, ratio %.2f)\n",
                perRow / 1024.0, perRow / 2048.0);
    return 0;
}
