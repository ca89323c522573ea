// Converting on other machines: the same clips converted by a local batch of N jobs and by
// `--hosts` over ssh to two nodes of N/2 jobs each, both on this one machine, so that the ratio is
// what GNU parallel, ssh and the copies cost (target 1.2 at most). The nodes are local accounts
// behind an sshd of the bench's own (tests/machines/nodes.sh); needs root, sshd, parallel, rsync.
// Usage: bench_machines [clips] [seconds] [jobs] [size]
#include "TestMedia.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>

// Platform spot: root and local accounts are POSIX things.
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

constexpr int kTimeoutMs = 1800000;
const QString kProgram = QStringLiteral(KALVENOR_PROGRAM);
const QString kNodes = QStringLiteral(KALVENOR_NODES_SCRIPT);

int runQuietly(const QString& aProgram, const QStringList& aArguments,
               const QProcessEnvironment& aEnvironment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(aEnvironment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(aProgram, aArguments);
    process.waitForFinished(kTimeoutMs);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Milliseconds for one conversion of every clip into a fresh folder; negative when it failed.
qint64 convert(const QStringList& aClips, const QStringList& aWay,
               const QProcessEnvironment& aEnvironment)
{
    QTemporaryDir output;
    QElapsedTimer clock;
    clock.start();
    const int status =
        runQuietly(kProgram,
                   QStringList{QStringLiteral("--convert"), QStringLiteral("--quiet"),
                               QStringLiteral("--format"), QStringLiteral("MATROSKA"),
                               QStringLiteral("--output"), output.path()} +
                       aWay + aClips,
                   aEnvironment);
    return status == 0 ? clock.elapsed() : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const int clips = arguments.value(1, QStringLiteral("20")).toInt();
    const int seconds = arguments.value(2, QStringLiteral("10")).toInt();
    const int jobs = arguments.value(3, QStringLiteral("4")).toInt();
    const QString size = arguments.value(4, QStringLiteral("320x240"));
#if defined(Q_OS_UNIX)
    if (geteuid() != 0) {
        std::fprintf(stderr, "needs root: the nodes are local accounts\n");
        return 2;
    }
#endif
    QTemporaryDir media;
    QStringList sources;
    for (int i = 0; i < clips; ++i)
        sources << TestMedia::videoClip(media.path(), QStringLiteral("clip%1.mp4").arg(i), seconds,
                                        size);
    if (sources.contains(QString())) {
        std::fprintf(stderr, "cannot make the clips\n");
        return 2;
    }
    QTemporaryDir nodes(QDir::tempPath() + QStringLiteral("/kalvenor-bench-XXXXXX"));
    const QString pid = QString::number(QCoreApplication::applicationPid());
    const QStringList names{QStringLiteral("kvb1-") + pid, QStringLiteral("kvb2-") + pid};
    if (runQuietly(kNodes, QStringList{QStringLiteral("start"), nodes.path()} + names) != 0)
        return 2;
    for (const QString& name : names) {
        for (const QString& program : {kProgram, QStringLiteral(KALVENOR_PROBE_WORKER)}) {
            const QString copy = nodes.filePath(
                QStringLiteral("homes/%1/bin/%2").arg(name, QFileInfo(program).fileName()));
            QFile::copy(program, copy);
            runQuietly(QStringLiteral("chown"), {name, copy});
        }
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PARALLEL_SSH"),
                       QStringLiteral("ssh -F ") + nodes.filePath(QStringLiteral("ssh_config")));
    const QString hosts = QStringLiteral("%1/%2@localhost,%1/%3@localhost")
                              .arg(jobs / 2)
                              .arg(names.at(0), names.at(1));
    const qint64 local =
        convert(sources, {QStringLiteral("--jobs"), QString::number(jobs)}, environment);
    const qint64 remote = convert(sources, {QStringLiteral("--hosts"), hosts}, environment);
    runQuietly(kNodes, QStringList{QStringLiteral("stop"), nodes.path()} + names);
    if (local <= 0 || remote <= 0) {
        std::fprintf(stderr, "a conversion failed\n");
        return 1;
    }
    std::printf("%d clips of %d s at %s, %d jobs: local %.2f s, over ssh %.2f s, ratio %.2f "
                "(target <= 1.20)\n",
                clips, seconds, qPrintable(size), jobs, local / 1000.0, remote / 1000.0,
                double(remote) / local);
    return 0;
}
