/*
 * Runs the program's --convert against three throwaway local accounts reached over ssh, and judges
 * each run by its exit code, its standard error, the output folder and what is left in the
 * accounts' homes. initTestCase makes the accounts, the clips and a listing of each home once, and
 * the tests share them. A test goes through convert(), which waits for the end, or through start()
 * when it has to act on the nodes while jobs run. For those tests setPaced() slows the nodes'
 * encoder first and renews the home listings that verifyNodesClean() compares with.
 */
#include "TestMedia.h"
#include "engine/CResultCheck.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Platform spot: root, local accounts and signals are POSIX things; the suite skips elsewhere.
#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Four minutes, the limit for a whole run of the program and for each helper command alike.
constexpr int kRunTimeoutMs = 240000;
const QString kProgram = QStringLiteral(KALVENOR_PROGRAM);
const QString kNodes = QStringLiteral(KALVENOR_NODES_SCRIPT);
const QString kProbeWorker = QStringLiteral(KALVENOR_PROBE_WORKER);
constexpr int kClips = 12;

struct Result
{
    // Stays -1 when the program crashed or had to be killed, so it equals no code a test expects.
    int mExitCode = -1;
    QString mErr;
};

// Every entry below aFolder, hidden ones too, relative to it.
QStringList entriesBelow(const QString& aFolder)
{
    QStringList entries;
    QDirIterator found(aFolder,
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (found.hasNext())
        entries << QDir(aFolder).relativeFilePath(found.next());
    // The iterator promises no order, and the lists are compared entry by entry.
    entries.sort();
    return entries;
}

// What the shared temporary folder holds of aUser's.
QStringList temporaryFilesOf(const QString& aUser)
{
    QStringList owned;
    for (const QFileInfo& entry : QDir(QDir::tempPath())
                                      .entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.owner() == aUser)
            owned << entry.fileName();
    }
    return owned;
}

// Blocks until the command ends and gives its exit code, or -1 when it crashed. The pgrep and
// pkill calls rely on the code itself: 0 means that at least one process matched.
int exitOf(const QString& aProgram, const QStringList& aArguments)
{
    QProcess process;
    process.start(aProgram, aArguments);
    process.waitForFinished(kRunTimeoutMs);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// Other machines as the command line uses them: local accounts behind an sshd the suite starts,
// each with its own home and a copy of the program, none able to read the sources' folder.
class tst_machines : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the tests and skips them all if it skips or fails; cleanup()
    // runs after each test, cleanupTestCase() once at the end.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void convertsOnBothNodes();
    void leavesOutANodeThatCannotConvert();
    void convertsOnThisMachineToo();
    void givesALostJobToAnotherNode();
    void interruptEndsEveryNodeEncoder();

private:
    void setPaced(bool aPaced);
    // Nodes are numbered from 1 and the list from 0, so node(1) is mNodeNames.at(0). mHomes is
    // indexed the same way.
    QString node(int aNumber) const { return mNodeNames.at(aNumber - 1); }
    QString home(int aNumber) const
    {
        return mDir.filePath(QStringLiteral("homes/") + node(aNumber));
    }
    QString login(int aNumber) const { return node(aNumber) + QStringLiteral("@localhost"); }
    Result convert(const QStringList& aHosts, const QStringList& aFiles);
    // Returns while the program is still running; the caller holds the process and deletes it.
    QProcess* start(const QStringList& aHosts, const QStringList& aFiles);
    bool runsOn(int aNumber, const QString& aProgram) const;
    bool convertsOn(int aNumber) const;
    void verifyNodesClean();
    void verifyOutputFolder(const QStringList& aNames);

    QTemporaryDir mDir{QDir::tempPath() + QStringLiteral("/kalvenor-nodes-XXXXXX")};
    QTemporaryDir mSources;
    QTemporaryDir mOutput;
    QStringList mNodeNames;
    // Set once the nodes script has started the accounts, which tells cleanupTestCase() that there
    // is something to stop.
    bool mStarted = false;
    QStringList mClips;
    QString mBroken;
    QList<QStringList> mHomes; // each node's home as it was made
};

void tst_machines::initTestCase()
{
#if defined(Q_OS_UNIX)
    if (geteuid() != 0)
        QSKIP("Needs root: the nodes are local accounts behind an sshd of the test's own.");
#else
    QSKIP("The nodes are POSIX accounts behind sshd.");
#endif
    for (const QString& program : {QStringLiteral("sshd"), QStringLiteral("parallel"),
                                   QStringLiteral("rsync"), QStringLiteral("useradd")}) {
        // The second search looks in /usr/sbin alone, where sshd and useradd often live and which
        // a search path may lack.
        if (QStandardPaths::findExecutable(program).isEmpty() &&
            QStandardPaths::findExecutable(program, {QStringLiteral("/usr/sbin")}).isEmpty())
            QSKIP(
                qPrintable(program + QStringLiteral(" is not installed (tools/install-deps.sh).")));
    }
    if (TestMedia::encoder().isEmpty())
        QSKIP("No encoder on the search path.");
    QVERIFY(mDir.isValid());
    // Names of their own, so that a run never meets another's accounts.
    for (int number = 1; number <= 3; ++number)
        mNodeNames
            << QStringLiteral("kvn%1-%2").arg(number).arg(QCoreApplication::applicationPid());
    QCOMPARE(exitOf(kNodes, QStringList{QStringLiteral("start"), mDir.path()} + mNodeNames), 0);
    mStarted = true;
    // The third node has no Kalvenor.
    // A copied build: the program and its probe worker beside it.
    for (int number = 1; number <= 2; ++number) {
        for (const QString& program : {kProgram, kProbeWorker}) {
            const QString copy =
                home(number) + QStringLiteral("/bin/") + QFileInfo(program).fileName();
            // QFile::copy makes no folders, so the home's bin must be there already. The copy
            // belongs to root at first; chown hands it to the account and to the group of the same
            // name.
            QVERIFY(QFile::copy(program, copy));
            QCOMPARE(exitOf(QStringLiteral("chown"),
                            {node(number) + QLatin1Char(':') + node(number), copy}),
                     0);
        }
    }
    // Listed after the copies, so that the program in bin counts as part of the home and not as
    // something a job left.
    for (int number = 1; number <= 3; ++number)
        mHomes << entriesBelow(home(number));
    // The sources' folder is root's alone: a node sees only what is sent to it.
    QVERIFY(mSources.isValid());
    QVERIFY(QFile::setPermissions(
        mSources.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // One-second clips keep the runs short. The space in each name has to survive the command
    // lines it passes through. Clip i sits at mClips.at(i - 1).
    for (int i = 1; i <= kClips; ++i) {
        mClips << TestMedia::videoClip(mSources.path(), QStringLiteral("clip %1.mp4").arg(i), 1,
                                       QStringLiteral("64x48"));
        QVERIFY(!mClips.last().isEmpty());
    }
    mBroken = mSources.filePath(QStringLiteral("broken.mp4"));
    // 4096 times the letter x is no media file, so its conversion has to fail. The QFile closes,
    // and so writes its bytes out, when this function returns.
    QFile broken(mBroken);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
}

void tst_machines::cleanupTestCase()
{
    // False when initTestCase skipped before any account was made.
    if (mStarted)
        exitOf(kNodes, QStringList{QStringLiteral("stop"), mDir.path()} + mNodeNames);
}

void tst_machines::cleanup()
{
    // The tests reuse the same clips, so a result left behind would push the next test's output to
    // another name and break its list of expected files. Hidden files go too, as
    // verifyOutputFolder() counts them.
    for (const QString& name : QDir(mOutput.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(mOutput.filePath(name));
}

QProcess* tst_machines::start(const QStringList& aHosts, const QStringList& aFiles)
{
    // The callers keep the process in a QScopedPointer. Its destructor kills a program that still
    // runs, so a check that fails and returns early leaves none behind; the parent is only a
    // second owner.
    auto* process = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // GNU parallel takes its ssh command from this variable, so its sessions use the configuration
    // in the suite's folder instead of the user's own.
    environment.insert(QStringLiteral("PARALLEL_SSH"),
                       QStringLiteral("ssh -F ") + mDir.filePath(QStringLiteral("ssh_config")));
    // This machine's jobs find this build's program, as a node finds its own.
    environment.insert(QStringLiteral("PATH"), QFileInfo(kProgram).absolutePath() +
                                                   QLatin1Char(':') +
                                                   environment.value(QStringLiteral("PATH")));
    process->setProcessEnvironment(environment);
    // The hosts go in as one argument, for example "2/kvn1-77@localhost,2/kvn2-77@localhost" when
    // the test's process id is 77.
    process->start(kProgram, QStringList{QStringLiteral("--convert"), QStringLiteral("--format"),
                                         QStringLiteral("MATROSKA"), QStringLiteral("--output"),
                                         mOutput.path(), QStringLiteral("--hosts"),
                                         aHosts.join(QLatin1Char(','))} +
                                 aFiles);
    return process;
}

Result tst_machines::convert(const QStringList& aHosts, const QStringList& aFiles)
{
    QScopedPointer<QProcess> process(start(aHosts, aFiles));
    Result result;
    // After a timeout the second wait lets the killed process be collected. Its exit status is
    // then a crash, so mExitCode stays -1, while what it wrote is still read for the failure
    // message.
    if (!process->waitForFinished(kRunTimeoutMs)) {
        process->kill();
        process->waitForFinished();
    }
    result.mErr = QString::fromUtf8(process->readAllStandardError());
    if (process->exitStatus() == QProcess::NormalExit)
        result.mExitCode = process->exitCode();
    return result;
}

bool tst_machines::runsOn(int aNumber, const QString& aProgram) const
{
    // With -x the whole process name must match, so a longer name that merely contains aProgram
    // does not count.
    return exitOf(QStringLiteral("pgrep"),
                  {QStringLiteral("-u"), node(aNumber), QStringLiteral("-x"), aProgram}) == 0;
}

// An encoder that converts, not one that only says what it can write.
bool tst_machines::convertsOn(int aNumber) const
{
    // Matches the full command line and works only while setPaced(true) is in force: the wrapper
    // puts -re first for a conversion, giving "/usr/bin/ffmpeg -re ...". A call without an input
    // gets no -re, and the wrapper's own shell line starts with /bin/sh, so neither matches.
    return exitOf(QStringLiteral("pgrep"),
                  {QStringLiteral("-u"), node(aNumber), QStringLiteral("-f"),
                   QStringLiteral("^\\S*ffmpeg -re ")}) == 0;
}

// Nothing of a job stays on a node: its home is as it was made, the shared temporary folder holds
// nothing of its. The program's cache of its encoder's answers stays, as on any machine it runs.
void tst_machines::verifyNodesClean()
{
    // Works on its own copy, so mHomes keeps its entries. Both sides are filtered because a
    // listing may have been taken before or after the cache appeared: ".cache", ".cache/x" and
    // "bin" become just "bin".
    const auto withoutCache = [](QStringList aEntries) {
        aEntries.removeIf(
            [](const QString& aEntry) { return aEntry.startsWith(QStringLiteral(".cache")); });
        return aEntries;
    };
    for (int number = 1; number <= 3; ++number) {
        // Lists the home again until it matches or the macro's time runs out, as a node may still
        // be tidying up when the program has ended. The temporary folder is looked at once, after
        // that.
        QTRY_COMPARE(withoutCache(entriesBelow(home(number))), withoutCache(mHomes.at(number - 1)));
        QCOMPARE(temporaryFilesOf(node(number)), QStringList());
    }
}

void tst_machines::verifyOutputFolder(const QStringList& aNames)
{
    // Sorted like the listing, by plain character order: "clip 1 (2).mkv" comes before "clip
    // 1.mkv", and that before "clip 10.mkv". Folders and hidden files are listed too, so a partial
    // result under a hidden name fails the comparison.
    QStringList expected = aNames;
    expected.sort();
    QCOMPARE(QDir(mOutput.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             expected);
}

void tst_machines::convertsOnBothNodes()
{
    // Already there: the first clip's result takes the next name.
    QFile taken(mOutput.filePath(QStringLiteral("clip 1.mkv")));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.write("the user's own");
    // Closing writes the text out before the program looks at the folder.
    taken.close();
    const Result result =
        convert({QStringLiteral("2/") + login(1), QStringLiteral("2/") + login(2)},
                mClips + QStringList{mBroken});
    // One failed file out of thirteen makes the exit code 1, although the other twelve are
    // converted.
    QCOMPARE(result.mExitCode, 1);
    // Index 0 is the file that was already there and index 1 the first clip's result, so
    // names.at(i) belongs to mClips.at(i - 1): names.at(2) is "clip 2.mkv", made from the second
    // clip. The broken file has no entry, as it must leave no result.
    QStringList names{QStringLiteral("clip 1.mkv"), QStringLiteral("clip 1 (2).mkv")};
    for (int i = 2; i <= kClips; ++i)
        names << QStringLiteral("clip %1.mkv").arg(i);
    verifyOutputFolder(names);
    for (int i = 1; i <= kClips; ++i) {
        const QString output = mOutput.filePath(names.at(i));
        CResultCheck::Expectation expected;
        expected.mSeconds = 1;
        expected.mTracks[CStreamFacts::Video] = 1;
        expected.mTracks[CStreamFacts::Audio] = 1;
        QCOMPARE(CResultCheck::checkNow(output, mClips.at(i - 1), expected).mVerdict,
                 CResultCheck::Good);
        QVERIFY2(result.mErr.contains(QStringLiteral("%1: converted on ").arg(mClips.at(i - 1))),
                 qPrintable(result.mErr));
    }
    QFile kept(mOutput.filePath(QStringLiteral("clip 1.mkv")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the user's own"));
    // The broken file's reason names it as the user knows it, not as the node saw its copy.
    const QString brokenLine = result.mErr.split(QLatin1Char('\n')).filter(mBroken).value(0);
    QVERIFY2(brokenLine.startsWith(mBroken + QStringLiteral(": failed on ")),
             qPrintable(result.mErr));
    QVERIFY2(!brokenLine.contains(QStringLiteral(".parallel")), qPrintable(brokenLine));
    // Both nodes must have done some of the work; how many each did depends on their speed. A
    // file's own line has a colon before "converted on", so the digits match only the count.
    for (int number = 1; number <= 2; ++number)
        QVERIFY2(QRegularExpression(QStringLiteral("\\d+ converted on %1").arg(login(number)))
                     .match(result.mErr)
                     .hasMatch(),
                 qPrintable(result.mErr));
    verifyNodesClean();
}

void tst_machines::leavesOutANodeThatCannotConvert()
{
    // The third account was given no copy of the program, so the first one has to do all four
    // clips.
    const Result result = convert(
        {QStringLiteral("2/") + login(1), QStringLiteral("2/") + login(3)}, mClips.mid(0, 4));
    // Leaving a node out is no failure as long as every file is converted.
    QCOMPARE(result.mExitCode, 0);
    const QStringList told = result.mErr.split(QLatin1Char('\n')).filter(login(3));
    // One line in all about that node, not one for each job it might have had.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(QStringLiteral("is left out")), qPrintable(result.mErr));
    QVERIFY2(result.mErr.contains(QStringLiteral("4 converted on %1").arg(login(1))),
             qPrintable(result.mErr));
    verifyOutputFolder({QStringLiteral("clip 1.mkv"), QStringLiteral("clip 2.mkv"),
                        QStringLiteral("clip 3.mkv"), QStringLiteral("clip 4.mkv")});
    verifyNodesClean();
}

// ":" is this machine: its jobs read the sources and write the results where they are.
void tst_machines::convertsOnThisMachineToo()
{
    const Result result =
        convert({QStringLiteral("1/") + login(1), QStringLiteral("2/:")}, mClips.mid(0, 6));
    QVERIFY2(result.mExitCode == 0, qPrintable(result.mErr));
    // How the six clips are split is left open; this machine must have done at least one.
    QVERIFY2(QRegularExpression(QStringLiteral("\\d+ converted on this machine"))
                 .match(result.mErr)
                 .hasMatch(),
             qPrintable(result.mErr));
    QStringList names;
    for (int i = 1; i <= 6; ++i)
        names << QStringLiteral("clip %1.mkv").arg(i);
    verifyOutputFolder(names);
    verifyNodesClean();
}

// The encoder a node finds on its own search path: the nodes cannot read root's folders, where an
// encoder first on the test's search path may live.
namespace {

QString nodeEncoder()
{
    // With folders given, findExecutable searches only these, in this order, and ignores the
    // test's own PATH.
    return QStandardPaths::findExecutable(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

} // namespace

// The nodes' encoder reads at the source's own pace while paced, so that jobs are still running
// when the test acts on them.
void tst_machines::setPaced(bool aPaced)
{
    // The third node converts nothing in the paced tests, so it needs no wrapper.
    for (int number = 1; number <= 2; ++number) {
        const QString wrapper = home(number) + QStringLiteral("/bin/ffmpeg");
        if (aPaced) {
            QFile script(wrapper);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // A call with an input gets -re in front: "ffmpeg -y -i a b" runs as "/usr/bin/ffmpeg
            // -re -y -i a b" if the encoder is there. Other calls pass unchanged. exec replaces
            // the shell, so the process carries the encoder's name for pgrep and receives signals
            // itself. The one arg() fills both places marked %1.
            script.write(
                QStringLiteral("#!/bin/sh\ncase \"$*\" in *\" -i \"*) exec %1 -re \"$@\";; "
                               "esac\nexec %1 \"$@\"\n")
                    .arg(nodeEncoder())
                    .toUtf8());
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner |
                                  QFileDevice::ExeOther);
            QCOMPARE(exitOf(QStringLiteral("chown"), {node(number), wrapper}), 0);
        } else {
            // Fails when there is no wrapper, so setPaced(false) has to follow a setPaced(true).
            QVERIFY(QFile::remove(wrapper));
        }
        // The wrapper comes or goes with each call, so the listing is taken again to match.
        mHomes[number - 1] = entriesBelow(home(number));
    }
}

void tst_machines::givesALostJobToAnotherNode()
{
    // Read at their own pace, clips of three seconds keep an encoder busy for about that long,
    // enough to be seen and killed in the middle of a job.
    QStringList clips;
    for (int i = 1; i <= 4; ++i)
        clips << TestMedia::videoClip(mSources.path(), QStringLiteral("lost %1.mp4").arg(i), 3,
                                      QStringLiteral("64x48"));
    setPaced(true);
    QScopedPointer<QProcess> process(
        start({QStringLiteral("1/") + login(1), QStringLiteral("1/") + login(2)}, clips));
    // Killing before an encoder is converting would lose no job, and there would be nothing to
    // hand over.
    QTRY_VERIFY_WITH_TIMEOUT(convertsOn(1), 60000);
    // The node drops: its session, its Kalvenor and its encoder end at once.
    QCOMPARE(
        exitOf(QStringLiteral("pkill"), {QStringLiteral("-KILL"), QStringLiteral("-u"), node(1)}),
        0);
    QVERIFY(process->waitForFinished(kRunTimeoutMs));
    // Done before the checks below, because a failing one returns at once and would leave the
    // wrapper in place for later tests.
    setPaced(false);
    const QString said = QString::fromUtf8(process->readAllStandardError());
    // A job that was lost and then done elsewhere counts as converted, so the run ends with 0.
    QVERIFY2(process->exitCode() == 0, qPrintable(said));
    QVERIFY2(said.split(QLatin1Char('\n')).filter(QStringLiteral("lost a job")).size() == 1,
             qPrintable(said));
    QVERIFY2(said.contains(login(1) + QStringLiteral(" lost a job")), qPrintable(said));
    // Exactly one result for each clip: the repeated job must not add a second file such as "lost
    // 1 (2).mkv".
    verifyOutputFolder({QStringLiteral("lost 1.mkv"), QStringLiteral("lost 2.mkv"),
                        QStringLiteral("lost 3.mkv"), QStringLiteral("lost 4.mkv")});
    verifyNodesClean();
}

void tst_machines::interruptEndsEveryNodeEncoder()
{
    // A minute each at their own pace, so the jobs are far from done when the interrupt comes.
    QStringList slowClips;
    for (int i = 1; i <= 4; ++i)
        slowClips << TestMedia::videoClip(mSources.path(), QStringLiteral("long %1.mp4").arg(i), 60,
                                          QStringLiteral("64x48"));
    setPaced(true);
    QScopedPointer<QProcess> process(
        start({QStringLiteral("2/") + login(1), QStringLiteral("2/") + login(2)}, slowClips));
    // Both nodes must be converting, or the test would not show that the interrupt reaches each of
    // them.
    QTRY_VERIFY_WITH_TIMEOUT(convertsOn(1) && convertsOn(2), 60000);
#if defined(Q_OS_UNIX)
    ::kill(pid_t(process->processId()), SIGINT);
#endif
    QVERIFY(process->waitForFinished(60000));
    // 128 plus 2, the number of SIGINT, as shells report an interrupted command. The program has
    // to exit with it by itself.
    QCOMPARE(process->exitCode(), 130);
    for (int number = 1; number <= 2; ++number) {
        // Retried, since processes on a node may outlive the program here for a moment.
        QTRY_VERIFY(!runsOn(number, QStringLiteral("ffmpeg")));
        QTRY_VERIFY(!runsOn(number, QStringLiteral("kalvenor")));
    }
    setPaced(false);
    // Not even a partial or hidden file may remain from the interrupted jobs.
    verifyOutputFolder({});
    verifyNodesClean();
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_machines)
#include "tst_machines.moc"
