/*
 * Submits a job array twice to a private cluster, cancels one task of the first run, and checks
 * that both runs together convert each clip exactly once and leave no unfinished files.
 * initTestCase() starts the cluster, then fills a work folder with the program, an encoder
 * wrapper, the clips and an empty log folder. The Slurm commands go through run(), which hands the
 * prepared mEnvironment to each child process. The result is judged from two sides: the files in
 * the output folder and the conversions the task logs report.
 */
#include "TestMedia.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Platform spot: a Slurm cluster started as root is a POSIX thing; the suite skips elsewhere.
#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

constexpr int kRunTimeoutMs = 120000;
// Enough clips that work is left over when one of the kTasks tasks is cancelled; the test requires
// fewer than this many results after the first run.
constexpr int kClips = 20;
constexpr int kTasks = 4;
const QString kProgram = QStringLiteral(KALVENOR_PROGRAM);
const QString kCluster = QStringLiteral(KALVENOR_SLURM_SCRIPT);
const QString kArrayScript = QStringLiteral(KALVENOR_ARRAY_SCRIPT);

} // namespace

// The documented job-array script on a one-node Slurm cluster the suite starts.
class tst_slurm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void convertsEveryFileOnceAcrossACancelledTask();

private:
    QString run(const QString& aProgram, const QStringList& aArguments, int* apExitCode = nullptr);
    QString submit();
    void waitUntilDone(const QString& aJob);
    QStringList outputs() const;
    QMap<QString, int> conversionsByFile() const;

    QTemporaryDir mCluster{QDir::tempPath() + QStringLiteral("/kalvenor-slurm-XXXXXX")};
    QTemporaryDir mWork;
    // Set once a start was attempted, not once it succeeded, so that a half-started cluster is
    // stopped too.
    bool mStarted = false;
    // Empty until initTestCase() fills it; run() falls back to the system's environment until
    // then, as for starting the cluster.
    QProcessEnvironment mEnvironment;
    QStringList mClips;
};

void tst_slurm::initTestCase()
{
#if defined(Q_OS_UNIX)
    if (geteuid() != 0)
        QSKIP("Needs root: the test starts munged, slurmctld and slurmd of its own.");
#else
    QSKIP("Slurm runs on POSIX systems only.");
#endif
    for (const QString& program :
         {QStringLiteral("munged"), QStringLiteral("slurmctld"), QStringLiteral("slurmd")}) {
        // The given path replaces the search path, so the daemons are looked for in /usr/sbin
        // alone.
        if (QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin")}).isEmpty())
            QSKIP(
                qPrintable(program + QStringLiteral(" is not installed (tools/install-deps.sh).")));
    }
    if (TestMedia::encoder().isEmpty())
        QSKIP("No encoder on the search path.");
    QVERIFY(mCluster.isValid() && mWork.isValid());
    int exitCode = -1;
    const QString said = run(kCluster, {QStringLiteral("start"), mCluster.path()}, &exitCode);
    mStarted = true;
    // The cluster script's exit code 77 means skip, with its output as the reason; any other code
    // but 0 is a failure.
    if (exitCode == 77)
        QSKIP(qPrintable(said));
    QVERIFY2(exitCode == 0, qPrintable(said));
    // The tasks find this build's program, and an encoder that keeps the source's pace while the
    // file "slow" is there, so that a task is still converting when it is cancelled.
    QVERIFY(QDir(mWork.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QFile::link(kProgram, mWork.filePath(QStringLiteral("bin/kalvenor"))));
    QFile encoder(mWork.filePath(QStringLiteral("bin/ffmpeg")));
    QVERIFY(encoder.open(QIODevice::WriteOnly));
    // The wrapper looks for "slow" at each start, so removing that file speeds up later calls
    // without rewriting the script. Only command lines with an -i get -re; calls without an input
    // run at once. With exec the encoder replaces the shell, so a signal to the process reaches
    // the encoder itself. Both paths go into one arg() call, so a % in the first is not taken for
    // a placeholder.
    encoder.write(
        QStringLiteral("#!/bin/sh\nif [ -e %1 ]; then case \"$*\" in *\" -i \"*) exec %2 -re "
                       "\"$@\";; esac; fi\nexec %2 \"$@\"\n")
            .arg(mWork.filePath(QStringLiteral("slow")), TestMedia::encoder())
            .toUtf8());
    encoder.close();
    encoder.setPermissions(encoder.permissions() | QFileDevice::ExeOwner);
    mEnvironment = QProcessEnvironment::systemEnvironment();
    mEnvironment.insert(QStringLiteral("SLURM_CONF"),
                        mCluster.filePath(QStringLiteral("slurm.conf")));
    // The work folder's bin comes first, so its ffmpeg wins over the one installed on the system.
    mEnvironment.insert(QStringLiteral("PATH"), mWork.filePath(QStringLiteral("bin")) +
                                                    QLatin1Char(':') +
                                                    mEnvironment.value(QStringLiteral("PATH")));
    for (const QString& folder : {QStringLiteral("media/a"), QStringLiteral("media/b"),
                                  QStringLiteral("converted"), QStringLiteral("logs")})
        QVERIFY(QDir(mWork.path()).mkpath(folder));
    // Odd numbers go to media/a and even ones to media/b, so clip 0 lies in b. The space in each
    // name sends such paths through the script and the logs as well.
    for (int i = 0; i < kClips; ++i) {
        mClips << TestMedia::videoClip(
            mWork.filePath(i % 2 ? QStringLiteral("media/a") : QStringLiteral("media/b")),
            QStringLiteral("clip %1.mp4").arg(i), 2, QStringLiteral("64x48"));
        QVERIFY(!mClips.last().isEmpty());
    }
}

void tst_slurm::cleanupTestCase()
{
    if (mStarted)
        run(kCluster, {QStringLiteral("stop"), mCluster.path()});
}

QString tst_slurm::run(const QString& aProgram, const QStringList& aArguments, int* apExitCode)
{
    QProcess process;
    process.setProcessEnvironment(mEnvironment.isEmpty() ? QProcessEnvironment::systemEnvironment()
                                                         : mEnvironment);
    // Error output joins the returned text, so a failure message shows it.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(aProgram, aArguments);
    if (!process.waitForFinished(kRunTimeoutMs))
        process.kill();
    process.waitForFinished();
    // A process killed after the timeout ends as a crash and reports -1, not an exit code.
    if (apExitCode)
        *apExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll()).trimmed();
}

QString tst_slurm::submit()
{
    int exitCode = -1;
    // With kTasks at 4 the array is 0-3. Slurm fills in %A with the array's job id and %a with the
    // task's index, so each task of both runs writes a log of its own. --parsable reduces the
    // output to the id that squeue and scancel need.
    const QString job =
        run(QStringLiteral("sbatch"),
            {QStringLiteral("--parsable"), QStringLiteral("--array=0-%1").arg(kTasks - 1),
             QStringLiteral("--output=") + mWork.filePath(QStringLiteral("logs/%A_%a.log")),
             kArrayScript, QString::number(kTasks), mWork.filePath(QStringLiteral("media")),
             mWork.filePath(QStringLiteral("converted")), QStringLiteral("MATROSKA")},
            &exitCode);
    return exitCode == 0 ? job : QString();
}

void tst_slurm::waitUntilDone(const QString& aJob)
{
    // Without its header (-h), squeue prints nothing once no task of the job is left in the queue.
    QTRY_VERIFY_WITH_TIMEOUT(
        run(QStringLiteral("squeue"), {QStringLiteral("-h"), QStringLiteral("-j"), aJob}).isEmpty(),
        100000);
}

// Every file below the output folder, the unfinished and hidden ones too.
QStringList tst_slurm::outputs() const
{
    const QString folder = mWork.filePath(QStringLiteral("converted"));
    QStringList found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        found << QDir(folder).relativeFilePath(entries.next());
    found.sort();
    return found;
}

// How often the tasks' logs say each source was converted.
QMap<QString, int> tst_slurm::conversionsByFile() const
{
    QMap<QString, int> conversions;
    const QDir logs(mWork.filePath(QStringLiteral("logs")));
    for (const QString& name : logs.entryList(QDir::Files)) {
        QFile log(logs.filePath(name));
        if (!log.open(QIODevice::ReadOnly))
            continue;
        for (const QString& line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
            // The text before the first mark is the source's path; a line without the mark (-1) or
            // with nothing before it (0) is not counted.
            const int mark = line.indexOf(QStringLiteral(": converted: "));
            if (mark > 0)
                ++conversions[line.left(mark)];
        }
    }
    return conversions;
}

void tst_slurm::convertsEveryFileOnceAcrossACancelledTask()
{
    QFile slow(mWork.filePath(QStringLiteral("slow")));
    QVERIFY(slow.open(QIODevice::WriteOnly));
    slow.close();
    const QString first = submit();
    QVERIFY(!first.isEmpty());
    const QString cancelled = first + QStringLiteral("_1");
    // Cancelling a task that still waits in the queue would interrupt no conversion, so the test
    // first waits for state R.
    QTRY_VERIFY_WITH_TIMEOUT(
        !run(QStringLiteral("squeue"), {QStringLiteral("-h"), QStringLiteral("-t"),
                                        QStringLiteral("R"), QStringLiteral("-j"), cancelled})
             .isEmpty(),
        60000);
    // The suffix _1 limits the cancel to one task; the others run to their end before the output
    // is looked at.
    run(QStringLiteral("scancel"), {cancelled});
    waitUntilDone(first);
    QVERIFY(slow.remove());
    const QStringList afterCancel = outputs();
    QVERIFY2(afterCancel.filter(QStringLiteral(".kalvenor-")).isEmpty(),
             qPrintable(afterCancel.join(' ')));
    // Fewer than 20 results prove that the cancel came in time and left the second run something
    // to do.
    QVERIFY2(afterCancel.filter(QStringLiteral(".mkv")).size() < kClips,
             qPrintable(afterCancel.join(' ')));

    const QString second = submit();
    QVERIFY(!second.isEmpty());
    waitUntilDone(second);
    // The listing includes folders, so a and b are expected beside the 20 files.
    QStringList expected{QStringLiteral("a"), QStringLiteral("b")};
    for (int i = 0; i < kClips; ++i)
        expected << QStringLiteral("%1/clip %2.mkv")
                        .arg(i % 2 ? QStringLiteral("a") : QStringLiteral("b"))
                        .arg(i);
    expected.sort();
    QCOMPARE(outputs(), expected);
    const QMap<QString, int> conversions = conversionsByFile();
    // The logs of both runs are added up: a clip converted again by the second run would count 2,
    // a forgotten one 0.
    QCOMPARE(conversions.size(), kClips);
    for (const QString& clip : qAsConst(mClips))
        QCOMPARE(conversions.value(QDir::toNativeSeparators(clip)), 1);
}

QTEST_GUILESS_MAIN(tst_slurm)
#include "tst_slurm.moc"
