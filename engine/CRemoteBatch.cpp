/*
 * Runs the added jobs on other machines through one GNU parallel process and settles the results
 * here. checkHosts() and addJob() come before start(), which writes the queued jobs as records to
 * parallel's input. From then on two sources drive a job: tagged output lines give its progress
 * and the node's verdict, and rows of parallel's job log say that a try is over. A converted
 * result goes through a CResultCheck and then to the publisher. finished() comes once parallel has
 * ended, the jobs it left are settled and no check is running.
 */
#include "CRemoteBatch.h"

#include "engine/CJobModel.h"
#include "engine/CParallelCommand.h"
#include "engine/engineLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kCheckLimitMs = 120000;
constexpr int kLogIntervalMs = 200;
// The job log's columns: Seq Host Starttime JobRuntime Send Receive Exitval Signal Command.
constexpr int kLogSeq = 0;
constexpr int kLogHost = 1;
constexpr int kLogExit = 6;
constexpr int kLogSignal = 7;
constexpr int kLogColumns = 9;

// The node's answer to "--worker --version" that says it can convert.
const QString kReadyMark = QStringLiteral("kalvenor-worker\t");

QString fileName(const QString& aPath)
{
    return QFileInfo(aPath).fileName();
}

bool isActive(int aStatus)
{
    return aStatus == CJobModel::Queued || aStatus == CJobModel::InProgress;
}

} // namespace

CRemoteBatch::CRemoteBatch(const QString& aProgram, const QString& aEncoder)
    : mProgram(aProgram)
    , mEncoder(aEncoder)
{
    mLogTimer.setInterval(kLogIntervalMs);
    connect(&mLogTimer, &QTimer::timeout, this, &CRemoteBatch::readJobLog);
    connect(&mParallel, &QProcess::readyReadStandardOutput, this,
            [this] { readOutput(QProcess::StandardOutput); });
    connect(&mParallel, &QProcess::readyReadStandardError, this,
            [this] { readOutput(QProcess::StandardError); });
    connect(&mParallel, &QProcess::finished, this, &CRemoteBatch::onParallelEnded);
    // QProcess emits no finished() when the program cannot be started, so that case is led to the
    // same ending here.
    connect(&mParallel, &QProcess::errorOccurred, this, [this](QProcess::ProcessError aError) {
        if (aError == QProcess::FailedToStart)
            onParallelEnded();
    });
}

CRemoteBatch::~CRemoteBatch()
{
    if (mParallel.state() == QProcess::NotRunning)
        return;
    // Disconnected first, so that the process's end does not call slots of an object being
    // destroyed.
    disconnect(&mParallel, nullptr, this, nullptr);
    mParallel.terminate();
    mParallel.waitForFinished();
    cleanUpNodes();
}

QList<std::pair<QString, QString>> CRemoteBatch::checkHosts(const QString& aHosts)
{
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(mProgram, CParallelCommand::checkArguments(aHosts));
    if (!check.waitForFinished(kCheckLimitMs))
        check.kill();
    QHash<QString, QStringList> said; // by login
    for (const QString& line : QString::fromUtf8(check.readAll()).split(QLatin1Char('\n'))) {
        const int tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0)
            said[line.left(tab)] << line.mid(tab + 1).trimmed();
    }
    QStringList kept;
    QList<std::pair<QString, QString>> refused;
    for (const QString& entry : CParallelCommand::entries(aHosts)) {
        const QString login = CParallelCommand::loginOf(entry);
        QStringList lines = said.value(login);
        // The node's lines were trimmed, so a mark with nothing after it has lost its tab; the
        // mark is trimmed too to match it.
        if (std::any_of(lines.cbegin(), lines.cend(), [](const QString& aLine) {
                return aLine.startsWith(kReadyMark.trimmed());
            })) {
            kept << entry;
            continue;
        }
        lines.removeAll(QString());
        refused.append(
            {login, lines.isEmpty() ? tr("it did not answer") : lines.join(QStringLiteral(" / "))});
    }
    mHosts = kept.join(QLatin1Char(','));
    return refused;
}

int CRemoteBatch::addJob(const QString& aSource, const QString& aWanted, const QString& aExtension,
                         CBatchSettings::ExistingOutput aPolicy)
{
    // Held by pointer, so that a Job reference stays valid when mJobs grows.
    auto job = std::make_shared<Job>();
    job->mSource = aSource;
    QStringList sources;
    if (aPolicy == CBatchSettings::Overwrite) {
        for (const auto& other : qAsConst(mJobs))
            sources << other->mSource;
        sources << aSource;
    }
    const QString failure =
        mPublisher.prepare(aWanted, aPolicy, sources, aExtension, mReservations, &job->mTarget);
    if (!failure.isEmpty()) {
        job->mStatus = CJobModel::Failed;
        job->mReason =
            tr("Cannot write to %1: %2")
                .arg(QDir::toNativeSeparators(QFileInfo(aWanted).absolutePath()), failure);
    } else if (job->mTarget.mFinalPath.isEmpty()) {
        job->mStatus = CJobModel::Skipped;
        job->mReason = tr("%1 already exists").arg(fileName(aWanted));
    } else {
        job->mStatus = CJobModel::Queued;
    }
    mJobs.append(job);
    // The index is the job's handle for job() and jobChanged(). Jobs that ended as Skipped or
    // Failed keep theirs.
    return static_cast<int>(mJobs.size()) - 1;
}

void CRemoteBatch::start(const QStringList& aWorkerArguments)
{
    mClock.start();
    mRunning = true;
    QByteArray records;
    for (const auto& job : qAsConst(mJobs)) {
        if (job->mStatus != CJobModel::Queued)
            continue;
        records += CParallelCommand::record(
            job->mSource,
            QDir(job->mTarget.mpFolder->path()).filePath(job->mTarget.mTemporaryName));
        // Maps parallel's numbering back to mJobs. With jobs Queued, Skipped, Queued, mSequence
        // becomes {0, 2}, so parallel's job 2 is index 2.
        mSequence.append(static_cast<int>(&job - mJobs.constData()));
    }
    // With nothing to send, no host or no log folder, parallel is not started; onParallelEnded()
    // then fails the jobs still Queued and lets finished() out.
    if (records.isEmpty() || mHosts.isEmpty() || !mLogFolder.isValid()) {
        // finished() follows start(), never within it.
        QTimer::singleShot(0, this, &CRemoteBatch::onParallelEnded);
        return;
    }
    mParallel.start(mProgram,
                    CParallelCommand::batchArguments(
                        mHosts, mLogFolder.filePath(QStringLiteral("jobs.log")), aWorkerArguments));
    // Kept because processId() returns 0 once the process has ended, when cleanUpNodes() still
    // needs the number.
    mParallelId = mParallel.processId();
    mParallel.write(records);
    // The end of its input tells parallel that no more jobs follow; QProcess first writes what is
    // still buffered.
    mParallel.closeWriteChannel();
    mLogTimer.start();
}

void CRemoteBatch::stop()
{
    if (!mRunning || mStopped)
        return;
    // Set before parallel ends, so that tellLost() stays quiet and onParallelEnded() marks what is
    // left Interrupted. A job already in its result check is still carried to its end.
    mStopped = true;
    // parallel ends its jobs by the termination sequence; the nodes end their encoders with them.
    mParallel.terminate();
}

void CRemoteBatch::readOutput(QProcess::ProcessChannel aChannel)
{
    mParallel.setReadChannel(aChannel);
    // The two channels have a buffer each, so that halves of their lines are not joined. Text is
    // decoded a whole line at a time, since a chunk may end within a UTF-8 character.
    QByteArray& pending = mPending[aChannel];
    pending += mParallel.readAll();
    int end = -1;
    while ((end = pending.indexOf('\n')) >= 0) {
        onLine(QString::fromUtf8(pending.left(end)));
        pending.remove(0, end + 1);
    }
}

void CRemoteBatch::onLine(const QString& aLine)
{
    const int tab = aLine.indexOf(QLatin1Char('\t'));
    const int index = tab > 0 ? indexOf(aLine.left(tab)) : -1;
    if (index < 0) {
        qCDebug(lcEngine) << "parallel:" << aLine;
        return;
    }
    Job& job = *mJobs.at(index);
    // Lines that arrive after a job has ended, or while its result is being checked, must not put
    // it back in progress.
    if (!isActive(job.mStatus) || job.mpCheck)
        return;
    // ssh ends what it says with a carriage return, which parallel tags again.
    const QString text = aLine.mid(tab + 1).section(QLatin1Char('\r'), 0, 0);
    CWorkerLine line;
    if (!CWorkerLine::parse(text, &line)) {
        // What the node or ssh said first after the node's last line: the best reason there is
        // if the job is lost.
        if (job.mNodeSaid.isEmpty())
            job.mNodeSaid = text.trimmed();
        return;
    }
    // parallel logs only a job's last try: a job that speaks from another host was lost by the
    // one before.
    if (!job.mHost.isEmpty() && line.mHost != job.mHost)
        tellLost(job.mHost, job.mNodeSaid);
    // Cleared at each line that parses, so that it holds the first stray text since the node's
    // last report. tellLost() has to read it before this.
    job.mNodeSaid.clear();
    job.mStatus = CJobModel::InProgress;
    job.mHost = line.mHost;
    job.mSecondsDone = line.mSecondsDone;
    job.mDuration = line.mDuration;
    // The job stays in progress until the job log says the node's part, the return too, is over.
    job.mNodeOutcome = line.mStatus;
    if (line.mStatus == CWorkerLine::Failed)
        job.mReason = userText(job, line.mReason);
    emit jobChanged(index);
}

void CRemoteBatch::readJobLog()
{
    QFile log(mLogFolder.filePath(QStringLiteral("jobs.log")));
    if (!log.open(QIODevice::ReadOnly) || !log.seek(mLogRead))
        return;
    const QByteArray text = log.readAll();
    // Takes whole rows only. If the last newline of 100 new bytes is at offset 79, mLogRead moves
    // on by 80 and the remaining 20 bytes are read again next time.
    const qsizetype end = text.lastIndexOf('\n');
    if (end < 0)
        return;
    mLogRead += end + 1;
    for (const QByteArray& row : text.left(end).split('\n')) {
        // A heading row drops out here, as its first column is not a number and indexOf() gives
        // -1.
        const QList<QByteArray> columns = row.split('\t');
        const int index =
            columns.size() >= kLogColumns ? indexOf(QString::fromUtf8(columns.at(kLogSeq))) : -1;
        // Exit value and signal are combined bitwise, so the status is 0 only when both are: exit
        // 0 with signal 15 gives 15.
        if (index >= 0)
            onJobLogged(index, QString::fromUtf8(columns.at(kLogHost)),
                        columns.at(kLogExit).toInt() | columns.at(kLogSignal).toInt());
    }
}

void CRemoteBatch::onJobLogged(int aIndex, const QString& aHost, int aExitStatus)
{
    Job& job = *mJobs.at(aIndex);
    if (!isActive(job.mStatus) || job.mpCheck)
        return;
    const CWorkerLine::Status outcome = job.mNodeOutcome;
    // Reset so that the log row of a later try is not judged by what this try reported.
    job.mNodeOutcome = CWorkerLine::Running;
    if (aExitStatus == 0 && outcome == CWorkerLine::Converted) {
        job.mHost = aHost;
        check(aIndex);
        return;
    }
    // A failure the node itself reported with status 0 is final. Status 0 without any reported
    // outcome is treated as a lost try below.
    if (aExitStatus == 0 && outcome == CWorkerLine::Failed) {
        job.mHost = aHost;
        end(aIndex, CJobModel::Failed, job.mReason);
        return;
    }
    // The node could not do its part: parallel gives the job to another, or to none when it
    // has tried them all.
    tellLost(aHost, job.mNodeSaid.isEmpty() ? tr("the job ended with status %1").arg(aExitStatus)
                                            : job.mNodeSaid);

    // Back to Queued until another host's line moves it to InProgress. If none comes,
    // onParallelEnded() fails the job, with mNodeSaid, which is kept here, as the reason.
    job.mStatus = CJobModel::Queued;
    job.mHost.clear();
    job.mSecondsDone = 0;
    emit jobChanged(aIndex);
}

void CRemoteBatch::tellLost(const QString& aHost, const QString& aReason)
{
    // After stop() the jobs end by request, which is no host's fault. mToldHosts also tells
    // onParallelEnded() whether the nodes need cleaning up.
    if (mStopped || mToldHosts.contains(aHost))
        return;
    mToldHosts.insert(aHost);
    emit hostFailed(aHost, aReason.isEmpty() ? tr("its connection ended") : aReason);
}

void CRemoteBatch::check(int aIndex)
{
    Job& job = *mJobs.at(aIndex);
    const QString result = QDir(job.mTarget.mpFolder->path()).filePath(job.mTarget.mTemporaryName);
    if (job.mTarget.mpFolder->sizeOf(job.mTarget.mTemporaryName) <= 0) {
        end(aIndex, CJobModel::Failed, tr("The result did not come back from %1").arg(job.mHost));
        return;
    }
    // While mpCheck is set the job counts as being checked: output lines, log rows and the end of
    // parallel leave it alone, and finishWhenDone() waits for it.
    job.mpCheck = std::make_unique<CResultCheck>(mEncoder);
    connect(job.mpCheck.get(), &CResultCheck::finished, this,
            [this, aIndex] { onChecked(aIndex); });
    CResultCheck::Expectation expected;
    expected.mSeconds = job.mDuration;
    job.mpCheck->start(result, job.mSource, expected, false);
}

void CRemoteBatch::onChecked(int aIndex)
{
    Job& job = *mJobs.at(aIndex);
    const CResultCheck::Finding finding = job.mpCheck->finding();
    // This runs inside the check's own finished() signal, so the object is deleted later. mpCheck
    // must be null before end(), or finishWhenDone() would still see a check running.
    job.mpCheck.release()->deleteLater();
    // Only a Failed verdict stops the job here; with any other, the result is published and the
    // finding's text becomes the reason.
    if (finding.mVerdict == CResultCheck::Failed) {
        end(aIndex, CJobModel::Failed, finding.mText);
        return;
    }
    job.mOutputPath = mPublisher.publish(job.mTarget, mReservations);
    if (job.mOutputPath.isEmpty()) {
        end(aIndex, CJobModel::Failed,
            tr("Cannot rename the finished file to %1").arg(fileName(job.mTarget.mFinalPath)));
        return;
    }
    end(aIndex, CJobModel::Complete, finding.mText);
}

// May emit finished() through finishWhenDone(), so callers leave the job alone afterwards. A
// Complete job is not discarded, because its target has already been published.
void CRemoteBatch::end(int aIndex, int aStatus, const QString& aReason)
{
    Job& job = *mJobs.at(aIndex);
    if (aStatus != CJobModel::Complete)
        mPublisher.discard(job.mTarget, mReservations);
    job.mStatus = aStatus;
    job.mReason = aReason;
    job.mSecondsDone = job.mDuration;
    emit jobChanged(aIndex);
    finishWhenDone();
}

void CRemoteBatch::onParallelEnded()
{
    // What parallel printed last may still wait to be read.
    readOutput(QProcess::StandardOutput);
    readOutput(QProcess::StandardError);
    mLogTimer.stop();
    // The log comes after the output, since onJobLogged() judges a row by the outcome the node's
    // lines have set.
    readJobLog();
    // Keeps end() from emitting finished() while later jobs in the loop are still unsettled.
    mSettling = true;
    for (int index = 0; index < jobCount(); ++index) {
        Job& job = *mJobs.at(index);
        if (!isActive(job.mStatus) || job.mpCheck)
            continue;
        if (mStopped)
            end(index, CJobModel::Interrupted, QString());
        else
            end(index, CJobModel::Failed,
                job.mNodeSaid.isEmpty() ? tr("No machine could convert it.")
                                        : tr("No machine could convert it: %1").arg(job.mNodeSaid));
    }
    // A stopped job, or one lost with its node, leaves its folder there when the node still is.
    if (mStopped || !mToldHosts.isEmpty())
        cleanUpNodes();
    mParallelId = 0;
    mSettling = false;
    finishWhenDone();
}

void CRemoteBatch::cleanUpNodes()
{
    // The id is 0 when parallel did not start or its end has already been dealt with.
    if (mParallelId == 0 || mHosts.isEmpty())
        return;
    QProcess cleanup;
    cleanup.start(mProgram, CParallelCommand::cleanupArguments(mHosts, mParallelId));
    // Blocks the caller for up to two minutes, then kills the clean-up and waits for it to be
    // gone.
    if (!cleanup.waitForFinished(kCheckLimitMs))
        cleanup.kill();
    cleanup.waitForFinished();
}

void CRemoteBatch::finishWhenDone()
{
    if (!mRunning || mSettling || mParallel.state() != QProcess::NotRunning)
        return;
    if (std::any_of(mJobs.cbegin(), mJobs.cend(),
                    [](const auto& aJob) { return bool(aJob->mpCheck); }))
        return;
    // Cleared before the signal, so that finished() is emitted once and its receivers see
    // isRunning() false.
    mRunning = false;
    mPublisher.clear();
    emit finished();
}

// parallel numbers the jobs from 1 in the order they were given, which is the order of the
// queued jobs among all.
int CRemoteBatch::indexOf(const QString& aTag) const
{
    bool isNumber = false;
    const int number = aTag.toInt(&isNumber);
    if (!isNumber || number < 1 || number > mSequence.size())
        return -1;
    return mSequence.at(number - 1);
}

QString CRemoteBatch::userText(const Job& aJob, const QString& aText) const
{
    // The node's text carries a mark in place of the source; the user is shown this machine's
    // path.
    return QString(aText).replace(CWorkerLine::kSourceMark, QDir::toNativeSeparators(aJob.mSource));
}
