/*
 * Runs a batch of conversions as child processes driven by the event loop of one thread. start()
 * takes a snapshot and leads to fill(), which takes waiting jobs in table order while there is
 * room; begin() checks a job and its output, launch() starts the encoder, and onRunEnded() settles
 * the result through finish() before calling fill() again. fill() also ends the batch, once no
 * conversion is left and none may start. The state sits in mpPrivate: waiting jobs in mQueue and
 * mQueued, running ones in mConversions. Signals are delivered directly, so a slot may call back
 * in the middle of a step.
 */
#include "CConvertThread.h"

#include "app/CFormatInfo.h"
#include "engine/CConvertCommand.h"
#include "engine/CConvertThreadPrivate.h"
#include "engine/CEncoderLocator.h"
#include "engine/CEncoderRun.h"
#include "engine/CFailureReason.h"
#include "engine/CFormatSupport.h"
#include "engine/CProgressReport.h"
#include "engine/engineLog.h"
#include "engine/processEndPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QStorageInfo>

#include <algorithm>
#include <cmath>

namespace {

// Each job is worth 100 points of the batch's progress, so three jobs make a maximum of 300.
constexpr int kJobProgress = 100;
constexpr int kUnknownDurationProgress = 50;
const char* const kStartFailure = "can't start ffmpeg process!";

QString encoderProgram()
{
    return CEncoderLocator::locate(QDir::toNativeSeparators(QStringLiteral("ffmpeg.exe")));
}

QString fileName(const QString& aPath)
{
    return QFileInfo(aPath).fileName();
}

QString folderOf(const QString& aPath)
{
    return QDir::toNativeSeparators(QFileInfo(aPath).absolutePath());
}

// The plain reason a file could not be written into aFolder, or an empty text when nothing
// about the folder explains it.
QString outputProblem(const QString& aFolder, const QString& aName, bool aReportedNoSpace)
{
    const QFileInfo folder(aFolder);
    // A missing folder is not writable either, so it has to be tested first or it would be
    // reported as a permission problem.
    if (!folder.isDir())
        return CConvertThread::tr("The output folder %1 does not exist").arg(aFolder);
    if (!folder.isWritable())
        return CConvertThread::tr("Cannot write to %1: permission denied").arg(aFolder);
    if (aReportedNoSpace || QStorageInfo(aFolder).bytesAvailable() == 0)
        return CConvertThread::tr("No space left on device while writing %1").arg(aName);
    return QString();
}

// Why the encoder the batch started with cannot be started, naming the path it was started by
// as the user knows it: chosen in Batch Settings, or found.
QString encoderProblem(const QString& aProgram)
{
    if (aProgram.isEmpty())
        return CEncoderLocator::missingText();
    QString cause = CEncoderLocator::refusal(aProgram);
    if (cause.isEmpty())
        cause = CConvertThread::tr("it did not start");
    const QString path = QDir::toNativeSeparators(aProgram);
    const QString problem =
        CEncoderLocator::chosenEncoder().isEmpty()
            ? CConvertThread::tr("The encoder found at %1 cannot be started: %2.").arg(path, cause)
            : CConvertThread::tr("The encoder chosen in Batch Settings, %1, cannot be started: %2.")
                  .arg(path, cause);
    return problem + QLatin1Char(' ') +
           CConvertThread::tr("The batch stopped; the files not converted yet stay Ready.");
}

// A reading that could not run knows nothing, and every format is tried.
CEncoderCapabilities resultOf(const QFuture<CEncoderCapabilities>& aReading)
{
    // A cancelled reading finishes without a result, and result() must not be called then, so the
    // count is tested first.
    return aReading.resultCount() > 0 ? aReading.result() : CEncoderCapabilities();
}

} // namespace

CConvertThreadPrivate::CConvertThreadPrivate()
    : mStallLimitMs(CConvertThread::kStallLimitMs)
    , mStopGraceMs(CConvertThread::kGraceMs)
    , mpSleepInhibitor(std::make_unique<CSleepInhibitor>())
{
}

CConvertThreadPrivate::~CConvertThreadPrivate() = default;

CConvertThread::CConvertThread()
    : mpPrivate(new CConvertThreadPrivate)
{
    qRegisterMetaType<CJobModel*>("CJobModel *");
    connect(&mpPrivate->mCapabilitiesWatcher, &QFutureWatcher<CEncoderCapabilities>::finished, this,
            &CConvertThread::onCapabilitiesRead);
}

CConvertThread::~CConvertThread()
{
    // Every encoder is asked first, so that they all finish their files at once.
    for (auto& [id, conversion] : mpPrivate->mConversions)
        conversion.mpRun->requestStop();
    for (auto& [id, conversion] : mpPrivate->mConversions) {
        // The run has to be gone before its file is discarded, or the encoder could still be
        // writing to it. Jobs ended here bypass endJob(), so the report does not count them, and
        // finished() is not emitted.
        conversion.mpRun.reset();
        mpPrivate->mPublisher.discard(conversion.mTarget, mpPrivate->mReservations);
        conversion.mpJob->mStatus = CJobModel::Interrupted;
        emit jobStatusChanged(conversion.mpJob);
    }
    if (mpPrivate->mRunning)
        mpPrivate->mpSleepInhibitor->release();
    delete mpPrivate;
}

void CConvertThread::setOutputDirectory(const QString& aDirectory)
{
    mpPrivate->mOutputDirectory = aDirectory;
}

void CConvertThread::setFormat(const CFormatInfo* apFormat)
{
    mpPrivate->mpFormat = apFormat;
}

void CConvertThread::setOptionArguments(const QString& aOptionText)
{
    mpPrivate->mOptionText = aOptionText;
}

void CConvertThread::setBatchSettings(const CBatchSettings& aSettings)
{
    mpPrivate->mSettings = aSettings;
}

void CConvertThread::setStallLimit(int aMilliseconds)
{
    mpPrivate->mStallLimitMs = aMilliseconds;
}

void CConvertThread::setStopGrace(int aMilliseconds)
{
    mpPrivate->mStopGraceMs = aMilliseconds;
}

void CConvertThread::setSleepInhibitor(std::unique_ptr<CSleepInhibitor> apInhibitor)
{
    mpPrivate->mpSleepInhibitor = std::move(apInhibitor);
}

void CConvertThread::start()
{
    CConvertThreadPrivate& d = *mpPrivate;
    if (d.mRunning)
        return;
    d.mRunning = true;
    d.mStopRequested = false;
    d.mStartFailed = false;
    d.mTotalProgress = 0;
    d.mReport = CBatchReport();
    d.mClock.start();
    // When a reading is used, the capabilities given here are replaced below or in
    // onCapabilitiesRead(), before the first job.
    d.mSnapshot = CBatchSnapshot(d.mpFormat, d.mOptionText, d.mOutputDirectory, d.mSettings,
                                 encoderProgram(), d.mCapabilities);
    qCDebug(lcEngine) << "batch of" << d.mQueue.size() << "jobs";
    d.mpSleepInhibitor->hold(int(d.mQueue.size()));
    emit started();
    if (d.mUsesReading && !d.mCapabilitiesReading.isFinished()) {
        // The watcher reports the reading's end; a reading that has ended is taken at once, as
        // a watcher given the future it already watches reports nothing again.
        d.mAwaitingCapabilities = true;
        d.mCapabilitiesWatcher.setFuture(d.mCapabilitiesReading);
        return;
    }
    if (d.mUsesReading)
        d.mSnapshot.setCapabilities(resultOf(d.mCapabilitiesReading));
    // Queued, so that start() returns before the first job is touched and its caller can still
    // call stop() or refreshJobs().
    QMetaObject::invokeMethod(this, &CConvertThread::fill, Qt::QueuedConnection);
}

void CConvertThread::setCapabilities(const CEncoderCapabilities& aCapabilities)
{
    mpPrivate->mCapabilities = aCapabilities;
    // Whichever overload was called last decides where the next batch's capabilities come from.
    mpPrivate->mUsesReading = false;
}

void CConvertThread::setCapabilities(const QFuture<CEncoderCapabilities>& aReading)
{
    mpPrivate->mCapabilitiesReading = aReading;
    mpPrivate->mUsesReading = true;
}

void CConvertThread::onCapabilitiesRead()
{
    CConvertThreadPrivate& d = *mpPrivate;
    // A batch stopped while it waited has cleared the flag in endBatch(), and the late end of its
    // reading must not start anything.
    if (!d.mAwaitingCapabilities)
        return;
    d.mAwaitingCapabilities = false;
    d.mSnapshot.setCapabilities(resultOf(d.mCapabilitiesWatcher.future()));
    fill();
}

void CConvertThread::stop()
{
    halt(&CEncoderRun::requestStop);
}

void CConvertThread::stopNow()
{
    halt(&CEncoderRun::killNow);
}

bool CConvertThread::isRunning() const
{
    return mpPrivate->mRunning;
}

void CConvertThread::refreshJobs(const QList<CJobModel*>& aJobsToAdd,
                                 const QList<CJobModel*>& aJobsToRemove, bool aReset)
{
    CConvertThreadPrivate& d = *mpPrivate;
    if (aReset)
        d.mMaxProgress = 0;
    for (CJobModel* job : aJobsToRemove) {
        // Paths of removed jobs are kept too, and begin() hands the whole set to prepare(), so
        // their files still count as sources.
        d.mSources.insert(job->mFilePath);
        removeJob(job);
    }
    for (CJobModel* job : aJobsToAdd) {
        d.mSources.insert(job->mFilePath);
        // key() gives 0 for a job that is not queued, so no queued job may have the id 0. A job
        // already waiting is not added twice and does not raise the maximum again.
        if (d.mQueued.key(job) != 0)
            continue;
        const quint64 id = d.mNextId++;
        d.mQueue.append(id);
        d.mQueued.insert(id, job);
        d.mMaxProgress += kJobProgress;
    }
    emit progressMaximumChanged(d.mMaxProgress);
    if (d.mRunning && !aJobsToAdd.isEmpty())
        QMetaObject::invokeMethod(this, &CConvertThread::fill, Qt::QueuedConnection);
}

CBatchReport CConvertThread::report() const
{
    CBatchReport report = mpPrivate->mReport;
    if (mpPrivate->mRunning)
        report.mElapsedMs = mpPrivate->mClock.elapsed();
    return report;
}

int CConvertThread::secondsLeft() const
{
    const CConvertThreadPrivate& d = *mpPrivate;
    // With a maximum of 300, 100 points done and 60 seconds gone, the estimate is 60 * 200 / 100 =
    // 120 seconds. Before the first point there is nothing to divide by.
    if (!d.mRunning || d.mTotalProgress <= 0 || d.mMaxProgress <= d.mTotalProgress)
        return -1;
    const double elapsed = d.mClock.elapsed() / 1000.0;
    return int(std::lround(elapsed * (d.mMaxProgress - d.mTotalProgress) / d.mTotalProgress));
}

// Each run ends through its ended() as a stopped one, and the last one ends the batch.
void CConvertThread::halt(void (CEncoderRun::*aEnd)())
{
    CConvertThreadPrivate& d = *mpPrivate;
    if (!d.mRunning)
        return;
    d.mStopRequested = true;
    // Runs announce their end through a queued connection, so none is erased from mConversions
    // while this loop walks it.
    for (auto& [id, conversion] : d.mConversions)
        (conversion.mpRun.get()->*aEnd)();
    // With no run going, no ended() will come, so fill() has to be called from here to end the
    // batch.
    QMetaObject::invokeMethod(this, &CConvertThread::fill, Qt::QueuedConnection);
}

void CConvertThread::removeJob(CJobModel* apJob)
{
    CConvertThreadPrivate& d = *mpPrivate;
    // A job that takeJob() has already handed out is no longer in mQueued, so removing it here
    // changes neither its run nor the maximum.
    const quint64 id = d.mQueued.key(apJob);
    if (id == 0)
        return;
    d.mQueued.remove(id);
    d.mQueue.removeOne(id);
    d.mMaxProgress -= kJobProgress;
}

// Starts queued jobs while there is room, and ends the batch once nothing is left to do.
void CConvertThread::fill()
{
    CConvertThreadPrivate& d = *mpPrivate;
    // mFilling keeps a second call out when a slot of a signal emitted in begin() runs an event
    // loop of its own. A stop is let through while capabilities are awaited, since ending the
    // batch needs none.
    if (!d.mRunning || d.mFilling || (d.mAwaitingCapabilities && !d.mStopRequested))
        return;
    const QScopedValueRollback<bool> filling(d.mFilling, true);
    if (!d.mSnapshot.hasFormat())
        qCDebug(lcEngine) << "no output format set, no job converted";
    // The conditions are read again for each job: begin() may end one without starting an encoder,
    // which leaves the room free, or set mStartFailed, and a slot may call stop().
    while (d.mSnapshot.hasFormat() && !d.mStopRequested && !d.mStartFailed &&
           int(d.mConversions.size()) < d.mSnapshot.simultaneousConversions()) {
        CJobModel* job = takeJob();
        if (!job)
            break;
        begin(job);
    }
    if (d.mConversions.empty() &&
        (d.mQueue.isEmpty() || !d.mSnapshot.hasFormat() || d.mStopRequested || d.mStartFailed))
        endBatch();
}

// The waiting job highest in the table.
CJobModel* CConvertThread::takeJob()
{
    CConvertThreadPrivate& d = *mpPrivate;
    if (d.mQueue.isEmpty())
        return nullptr;
    // Rows are compared at the time of taking, so a changed mRow still counts for the jobs that
    // wait.
    const auto first =
        std::min_element(d.mQueue.cbegin(), d.mQueue.cend(), [&d](quint64 aLeft, quint64 aRight) {
            return d.mQueued.value(aLeft)->mRow < d.mQueued.value(aRight)->mRow;
        });
    const quint64 id = *first;
    // The id leaves both containers together; the comparison above dereferences mQueued.value(),
    // which would be null for an id left in mQueue alone.
    d.mQueue.removeOne(id);
    return d.mQueued.take(id);
}

void CConvertThread::begin(CJobModel* apJob)
{
    CConvertThreadPrivate& d = *mpPrivate;
    apJob->mStatus = CJobModel::InProgress;
    apJob->mProgress = 0;
    apJob->mSecondsLeft = -1;
    apJob->mConvertedSeconds = 0;
    apJob->mOutputPath.clear();
    apJob->setErrorText(QString());
    apJob->setEncoderOutput(QString());
    emit jobStatusChanged(apJob);
    emit progress(d.mTotalProgress);
    emit requestForFreshJobs();

    // The signals above are delivered directly, so a slot may have called stop() by now. halt()
    // did not find this job in mConversions, so it is ended here.
    if (d.mStopRequested) {
        endJob(apJob, CJobModel::Interrupted, QString());
        return;
    }
    const QString refusal = d.mSnapshot.refusal(apJob->mSourceFacts, apJob->mFilePath);
    if (!refusal.isEmpty()) {
        // Comes before endJob(), whose announcement may lead to the job being deleted. A refused
        // job still counts as its full 100 points.
        topUp(apJob);
        endJob(apJob, CJobModel::Failed, refusal);
        return;
    }
    if (d.mSnapshot.program().isEmpty()) {
        failToStart(apJob);
        return;
    }
    const QString outputDirectory = d.mSnapshot.outputDirectory();
    const QString wanted = CConvertCommand::outputPath(
        apJob->mFilePath, outputDirectory, d.mSnapshot.extension(), apJob->mOutputSubfolder);
    // A subfolder kept below the output directory may not exist there yet; a missing output
    // directory itself stays missing, and the job says so.
    if (!outputDirectory.isEmpty() && !apJob->mOutputSubfolder.isEmpty() &&
        QDir(outputDirectory).exists())
        QDir(outputDirectory).mkpath(apJob->mOutputSubfolder);
    const QString folder = folderOf(wanted);
    const QString problem = outputProblem(folder, fileName(wanted), false);
    if (!problem.isEmpty()) {
        topUp(apJob);
        endJob(apJob, CJobModel::Failed, problem);
        return;
    }
    COutputPublisher::Target target;
    const QString failure = d.mPublisher.prepare(
        wanted, d.mSnapshot.existingOutput(), QStringList(d.mSources.cbegin(), d.mSources.cend()),
        d.mSnapshot.extension(), d.mReservations, &target);
    if (!failure.isEmpty()) {
        // The folder passed the same test a moment ago but is looked at again, as a plain cause
        // tells the user more than prepare()'s own text.
        const QString reason = outputProblem(folder, fileName(wanted), false);
        topUp(apJob);
        endJob(apJob, CJobModel::Failed,
               reason.isEmpty() ? tr("Cannot write to %1: %2").arg(folder, failure) : reason);
        return;
    }
    // No failure and no final path together mean that the existing file is to be kept.
    if (target.mFinalPath.isEmpty()) {
        topUp(apJob);
        endJob(apJob, CJobModel::Skipped, tr("%1 already exists").arg(fileName(wanted)));
        return;
    }

    const quint64 id = d.mNextId++;
    CConvertThreadPrivate::Conversion& conversion = d.mConversions[id];
    conversion.mpJob = apJob;
    conversion.mTarget = target;
    launch(id);
}

void CConvertThread::launch(quint64 aId)
{
    CConvertThreadPrivate& d = *mpPrivate;
    CConvertThreadPrivate::Conversion& conversion = d.mConversions.at(aId);
    conversion.mpRun = std::make_unique<CEncoderRun>(d.mStallLimitMs, d.mStopGraceMs);
    CEncoderRun* run = conversion.mpRun.get();
    // The handlers carry the id rather than the conversion, which finish() moves out of the map.
    connect(run, &CEncoderRun::started, this, [this, aId] { onRunStarted(aId); });
    connect(run, &CEncoderRun::timeReported, this,
            [this, aId](double aSeconds) { follow(aId, aSeconds); });
    // Queued, so that a run never ends while the code that started it is still on the stack.
    connect(
        run, &CEncoderRun::ended, this, [this, aId] { onRunEnded(aId); }, Qt::QueuedConnection);
    conversion.mClock.start();
    const QString output = conversion.mTarget.encoderPath();
    run->start(
        d.mSnapshot.program(),
        d.mSnapshot.arguments(conversion.mpJob->mFilePath, conversion.mpJob->mSourceFacts, output),
        output, conversion.mTarget.mpFolder->inheritedHandle());
}

void CConvertThread::follow(quint64 aId, double aSeconds)
{
    CConvertThreadPrivate::Conversion& conversion = mpPrivate->mConversions.at(aId);
    CJobModel* job = conversion.mpJob;
    if (!job->hasLength()) {
        showConverted(job, aSeconds);
        return;
    }
    // After 10 seconds with 25 of 100 seconds converted, 75 * 10 / 25 = 30 seconds are left. A
    // time of zero or one past the expected length gives 0, which also avoids a division by zero.
    const double elapsed = conversion.mClock.elapsed() / 1000.0;
    if (aSeconds > 0 && job->mExpectedSeconds > aSeconds)
        job->mSecondsLeft =
            int(std::lround((job->mExpectedSeconds - aSeconds) * elapsed / aSeconds));
    else
        job->mSecondsLeft = 0;
    const int percent = CProgressReport::percentage(aSeconds, job->mExpectedSeconds);
    // Comparing whole percents limits the signals; a changed mSecondsLeft alone is not announced.
    if (percent != job->mProgress)
        setJobProgress(job, percent);
}

// Without a length to measure against, the job shows how much of the source it has converted.
void CConvertThread::showConverted(CJobModel* apJob, double aSeconds)
{
    // Cutting to whole seconds keeps several reports within the same second from being announced
    // one by one.
    const int seconds = int(aSeconds);
    if (seconds == apJob->mConvertedSeconds)
        return;
    apJob->mConvertedSeconds = seconds;
    emit jobStatusChanged(apJob);
}

void CConvertThread::onRunStarted(quint64 aId)
{
    CJobModel* job = mpPrivate->mConversions.at(aId).mpJob;
    // Without a length to measure against, the batch counts the job as half done.
    if (!job->hasLength() && job->mProgress != kUnknownDurationProgress)
        setJobProgress(job, kUnknownDurationProgress);
}

void CConvertThread::onRunEnded(quint64 aId)
{
    // finish() takes the conversion out of the map, which gives fill() room for the next job or
    // lets it see that none is left.
    finish(aId);
    fill();
}

void CConvertThread::finish(quint64 aId)
{
    CConvertThreadPrivate& d = *mpPrivate;
    auto found = d.mConversions.find(aId);
    // Moved out of the map before any signal goes out, so a slot calling stop() or stopNow() does
    // not reach an ended run. The local keeps the run alive until this function returns.
    CConvertThreadPrivate::Conversion conversion = std::move(found->second);
    d.mConversions.erase(found);
    const CEncoderRun& run = *conversion.mpRun;
    CJobModel* job = conversion.mpJob;
    job->mSecondsLeft = -1;

    COutputPublisher::Target& target = conversion.mTarget;
    // A requested stop outranks the outcome: even a run that exited with 0 is discarded and its
    // job ends Interrupted.
    if (run.stopRequested() || run.outcome() == CEncoderRun::NotStarted) {
        d.mPublisher.discard(target, d.mReservations);
        if (run.stopRequested())
            endJob(job, CJobModel::Interrupted, QString());
        else
            failToStart(job);
        return;
    }
    topUp(job);
    const bool exited = run.outcome() == CEncoderRun::Exited;
    if (!exited)
        qCDebug(lcEngine) << "QProcess::CrashExit";
    else if (run.exitCode() != 0)
        qCDebug(lcEngine).nospace() << "Error(exitCode = " << run.exitCode() << ")";
    // An exit code of 0 alone is not enough, as an empty file would otherwise be published. An
    // empty path from publish() means it failed, and the code goes on to the failure report.
    const bool wrote = target.mpFolder->sizeOf(target.mTemporaryName) > 0;
    if (exited && run.exitCode() == 0 && wrote) {
        const QString published = d.mPublisher.publish(target, d.mReservations);
        if (!published.isEmpty()) {
            job->mOutputPath = published;
            // A run that succeeded has nothing to explain, whatever it printed on the way.
            endJob(job, CJobModel::Complete, QString());
            return;
        }
    }
    const QString name = fileName(target.mFinalPath.isEmpty() ? target.mWanted : target.mFinalPath);
    const QString encoderPath = target.encoderPath();
    // A stall or crash replaces a folder problem, which in turn precedes the rename and empty-file
    // texts. With a nonzero exit code and no folder problem the reason stays empty, and the
    // sentence found by CFailureReason stands.
    QString reason = outputProblem(target.mpFolder->outputFolder(), name, run.reportedNoSpace());
    if (run.outcome() == CEncoderRun::Stalled)
        reason = tr("The encoder stopped responding.");
    else if (run.outcome() == CEncoderRun::Crashed)
        reason = processEndReason(run.exitCode(), conversion.mClock.elapsed());
    else if (reason.isEmpty() && exited && run.exitCode() == 0)
        reason = wrote ? tr("Cannot rename the finished file to %1").arg(name)
                       : tr("The encoder wrote nothing to %1").arg(name);
    d.mPublisher.discard(target, d.mReservations);
    CFailureReason explained = CFailureReason::explain(
        run.output().lines(), {d.mSnapshot.formatName(), job->mFilePath, run.exitCode()});
    if (!reason.isEmpty())
        explained.setSentence(reason);
    // The user never sees the unfinished file: the encoder's lines name the result instead.
    job->setEncoderOutput(run.log().text().replace(encoderPath, name));
    endJob(job, CJobModel::Failed, explained.text().replace(encoderPath, name));
}

void CConvertThread::setJobProgress(CJobModel* apJob, int aProgress)
{
    // Adding the difference keeps mTotalProgress in step with the jobs' shares: 40 to 55 adds 15,
    // and a return to 0 takes the whole share back.
    mpPrivate->mTotalProgress += aProgress - apJob->mProgress;
    apJob->mProgress = aProgress;
    emit jobStatusChanged(apJob);
    emit progress(mpPrivate->mTotalProgress);
}

void CConvertThread::topUp(CJobModel* apJob)
{
    if (apJob->mProgress == kJobProgress)
        return;
    // A job shown as half done at 50 adds the other 50; a second call adds nothing. Failed and
    // skipped jobs are filled up too, so that the batch can reach its maximum.
    mpPrivate->mTotalProgress += kJobProgress - apJob->mProgress;
    emit progress(mpPrivate->mTotalProgress);
    apJob->mProgress = kJobProgress;
    emit jobStatusChanged(apJob);
}

// The status goes last: from its announcement on, the window may delete the job.
void CConvertThread::endJob(CJobModel* apJob, CJobModel::Status aStatus, const QString& aErrorText)
{
    // Counted before the announcement, so a slot reading report() finds this job in it.
    CBatchReport& report = mpPrivate->mReport;
    switch (aStatus) {
    case CJobModel::Complete:
        ++report.mConverted;
        break;
    case CJobModel::Skipped:
        ++report.mSkipped;
        break;
    case CJobModel::Interrupted:
        ++report.mInterrupted;
        break;
    default:
        ++report.mFailed;
    }
    apJob->mSecondsLeft = -1;
    apJob->setErrorText(aErrorText);
    apJob->mStatus = aStatus;
    emit jobStatusChanged(apJob);
}

// Without an encoder no job can convert, and none is to blame: the job goes back to Ready with
// the rest, the batch takes no further job, and its report says why, once.
void CConvertThread::failToStart(CJobModel* apJob)
{
    CConvertThreadPrivate& d = *mpPrivate;
    // Keeps fill() from taking further jobs, while conversions already running go on to their end.
    d.mStartFailed = true;
    qCDebug(lcEngine) << kStartFailure;
    if (d.mReport.mStopReason.isEmpty())
        d.mReport.mStopReason = encoderProblem(d.mSnapshot.program());
    if (apJob->mProgress != 0)
        setJobProgress(apJob, 0);
    apJob->mSecondsLeft = -1;
    apJob->mStatus = CJobModel::Ready;
    emit jobStatusChanged(apJob);
}

void CConvertThread::endBatch()
{
    CConvertThreadPrivate& d = *mpPrivate;
    qCDebug(lcEngine) << "progress:" << d.mTotalProgress;
    // mRunning is cleared before finished() goes out as the last step, so a slot of finished() may
    // call start() at once without its new batch being undone by the clearing here.
    d.mRunning = false;
    d.mAwaitingCapabilities = false;
    d.mQueue.clear();
    d.mQueued.clear();
    d.mMaxProgress = 0;
    d.mReservations.clear();
    d.mPublisher.clear();
    d.mReport.mElapsedMs = d.mClock.elapsed();
    d.mpSleepInhibitor->release();
    emit finished();
}
