#include "CConversionEngine.h"

#include "app/CFormatInfo.h"
#include "engine/CConversionEnginePrivate.h"
#include "engine/CConvertCommand.h"
#include "engine/CEncoderLocator.h"
#include "engine/CEncoderRun.h"
#include "engine/CFailureReason.h"
#include "engine/CFormatSupport.h"
#include "engine/CMediaInfo.h"
#include "engine/CMediaProbe.h"
#include "engine/CProgressReport.h"
#include "engine/CResultCheck.h"
#include "engine/CSourceFile.h"
#include "engine/CStreamMapping.h"
#include "engine/engineLog.h"
#include "engine/keepFileDate.h"
#include "engine/processEndPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QStorageInfo>

#include <algorithm>

namespace {

constexpr int kJobProgress = 100;
constexpr int kUnknownDurationProgress = 50;
const char* const kStartFailure = "can't start ffmpeg process!";

QString encoderProgram(const QString& aChosen)
{
    return CEncoderLocator::locate(QDir::toNativeSeparators(QStringLiteral("ffmpeg.exe")), aChosen);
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
    if (!folder.isDir())
        return CConversionEngine::tr("The output folder %1 does not exist").arg(aFolder);
    if (!folder.isWritable())
        return CConversionEngine::tr("Cannot write to %1: permission denied").arg(aFolder);
    if (aReportedNoSpace || QStorageInfo(aFolder).bytesAvailable() == 0)
        return CConversionEngine::tr("No space left on device while writing %1").arg(aName);
    return QString();
}

// Why the encoder the batch started with cannot be started, naming the path it was started by
// as the user knows it: chosen in Batch Settings (aChosen), or found.
QString encoderProblem(const QString& aProgram, const QString& aChosen)
{
    if (aProgram.isEmpty())
        return CEncoderLocator::missingText(aChosen);
    QString cause = CEncoderLocator::refusal(aProgram);
    if (cause.isEmpty())
        cause = CConversionEngine::tr("it did not start");
    const QString path = QDir::toNativeSeparators(aProgram);
    const QString problem =
        aChosen.isEmpty() ? CConversionEngine::tr("The encoder found at %1 cannot be started: %2.")
                                .arg(path, cause)
                          : CConversionEngine::tr(
                                "The encoder chosen in Batch Settings, %1, cannot be started: %2.")
                                .arg(path, cause);
    return problem + QLatin1Char(' ') +
           CConversionEngine::tr("The batch stopped; the files not converted yet stay Ready.");
}

// A reading that could not run knows nothing, and every format is tried.
CEncoderCapabilities resultOf(const QFuture<CEncoderCapabilities>& aReading)
{
    return aReading.resultCount() > 0 ? aReading.result() : CEncoderCapabilities();
}

// The name the result has, or would have had.
QString resultName(const COutputPublisher::Target& aTarget)
{
    return fileName(aTarget.mFinalPath.isEmpty() ? aTarget.mWanted : aTarget.mFinalPath);
}

QString nameOf(const QString& aPath)
{
    const QString path = QDir::fromNativeSeparators(aPath);
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// What the final name a job being converted had claimed holds now: a result that was published
// just before the program stopped, or only the empty placeholder, or nothing.
CResultCheck::Finding reservedResult(const CQueueFile::Entry& aEntry)
{
    const QFileInfo result(aEntry.mReservedPath);
    if (aEntry.mReservedPath.isEmpty() || !result.isFile() || result.size() == 0 ||
        !QFileInfo(aEntry.mPath).isFile())
        return {CResultCheck::Failed, QString()};
    CResultCheck::Expectation expected;
    expected.mSeconds = aEntry.mDuration;
    return CResultCheck::checkNow(aEntry.mReservedPath, aEntry.mPath, expected);
}

// What a saved job is now: an ended one as it ended, a Complete one keeping its result; one that
// was waiting, or being read, is read again, and one that was being converted when the program
// stopped comes back to be converted again, unless its result was in place and reads back well.
// A job whose source is gone fails.
void restore(CJobModel& aJob, const CQueueFile::Entry& aEntry,
             const CResultCheck::Finding& aReservedResult)
{
    aJob.mOutputSubfolder = aEntry.mOutputSubfolder;
    aJob.mChecked = aEntry.mChecked;
    aJob.mCheckable = aEntry.mCheckable;
    aJob.mDurationText = aEntry.mDurationText;
    aJob.mDuration = aEntry.mDuration;
    aJob.mExpectedSeconds = aEntry.mExpectedSeconds;
    aJob.mFormatName = aEntry.mFormatName;
    aJob.mSizeText = aEntry.mSizeText;
    aJob.mResolution = aEntry.mResolution;
    aJob.mBitrate = aEntry.mBitrate;
    if (aEntry.mStatus == CJobModel::Complete) {
        aJob.mStatus = CJobModel::Complete;
        aJob.mProgress = 100;
        aJob.mOutputPath = aEntry.mOutputPath;
        aJob.mWarningText = aEntry.mWarningText;
        return;
    }
    if (aReservedResult.mVerdict != CResultCheck::Failed) {
        aJob.mStatus = CJobModel::Complete;
        aJob.mProgress = 100;
        aJob.mOutputPath = aEntry.mReservedPath;
        aJob.mWarningText = aReservedResult.mText;
        return;
    }
    if (!QFileInfo(aEntry.mPath).isFile()) {
        aJob.mStatus = CJobModel::Failed;
        aJob.mErrorText = CConversionEngine::tr("%1 is no longer there").arg(nameOf(aEntry.mPath));
        aJob.mChecked = false;
        aJob.mCheckable = false;
        return;
    }
    if (aEntry.mStatus == CJobModel::Failed || aEntry.mStatus == CJobModel::Interrupted ||
        aEntry.mStatus == CJobModel::Skipped) {
        aJob.mStatus = aEntry.mStatus;
        aJob.mProgress = aEntry.mProgress;
        aJob.mErrorText = aEntry.mErrorText;
        return;
    }
    aJob.mStatus = CJobModel::Probing;
    if (aEntry.mStatus == CJobModel::InProgress || !aEntry.mReservedPath.isEmpty())
        aJob.mErrorText =
            CConversionEngine::tr("Interrupted when Kalvenor stopped; will convert again");
}

CQueueFile::Entry entryOf(const CJobModel& aJob)
{
    CQueueFile::Entry entry;
    entry.mPath = aJob.mFilePath;
    entry.mOutputSubfolder = aJob.mOutputSubfolder;
    entry.mChecked = aJob.mChecked;
    entry.mCheckable = aJob.mCheckable;
    entry.mStatus = aJob.mStatus;
    entry.mProgress = aJob.mProgress;
    entry.mOutputPath = aJob.mOutputPath;
    entry.mReservedPath = aJob.mReservedPath;
    entry.mErrorText = aJob.mErrorText;
    entry.mWarningText = aJob.mWarningText;
    entry.mDurationText = aJob.mDurationText;
    entry.mDuration = aJob.mDuration;
    entry.mExpectedSeconds = aJob.mExpectedSeconds;
    entry.mFormatName = aJob.mFormatName;
    entry.mSizeText = aJob.mSizeText;
    entry.mResolution = aJob.mResolution;
    entry.mBitrate = aJob.mBitrate;
    return entry;
}

} // namespace

CConversionEnginePrivate::CConversionEnginePrivate()
    : mStallLimitMs(CConversionEngine::kStallLimitMs)
    , mStopGraceMs(CConversionEngine::kGraceMs)
    , mpSleepInhibitor(std::make_unique<CSleepInhibitor>())
{
}

CConversionEnginePrivate::~CConversionEnginePrivate() = default;

CConversionEngine::CConversionEngine()
    : mpPrivate(std::make_unique<CConversionEnginePrivate>())
{
    connect(&mpPrivate->mCapabilitiesWatcher, &QFutureWatcher<CEncoderCapabilities>::finished, this,
            &CConversionEngine::onCapabilitiesRead);
    connect(&mpPrivate->mProbes, &CProbePool::probed, this, &CConversionEngine::onProbed);
}

CConversionEngine::~CConversionEngine()
{
    CConversionEnginePrivate& d = *mpPrivate;
    d.mProbes.cancelAll();
    // Every encoder is asked first, so that they all finish their files at once.
    for (auto& [id, conversion] : d.mConversions)
        conversion.mpRun->requestStop();
    for (auto& [id, conversion] : d.mConversions) {
        conversion.mpCheck.reset();
        conversion.mpRun.reset();
        mpPrivate->mPublisher.discard(conversion.mTarget, mpPrivate->mReservations);
        conversion.mpJob->mStatus = CJobModel::Interrupted;
        emit jobChanged(id);
    }
    // Their results are in place: the jobs are done, and their sources stay.
    for (const auto& [id, cleanup] : d.mCleanups) {
        CJobModel* job = writable(id);
        job->mStatus = CJobModel::Complete;
        emit jobChanged(id);
    }
    if (d.mRunning)
        d.mpSleepInhibitor->release();
}

QList<quint64> CConversionEngine::addJobs(const QList<CSourceFile>& aFiles)
{
    CConversionEnginePrivate& d = *mpPrivate;
    QList<quint64> ids;
    ids.reserve(aFiles.size());
    for (const CSourceFile& file : aFiles) {
        const quint64 id = d.mNextId++;
        auto job = std::make_unique<CJobModel>(id, file.mPath);
        job->mOutputSubfolder = file.mOutputSubfolder;
        d.mSources.insert(file.mPath);
        if (file.mRegular) {
            job->mSizeText = CMediaInfo::sizeText(file.mSize);
            job->mStatus = CJobModel::Probing;
            d.mCheckedProbing.insert(id);
            d.mProbes.probe(id, file.mPath);
        } else {
            job->refuseNotRegular();
        }
        d.mJobs.emplace(id, std::move(job));
        ids.append(id);
    }
    if (!ids.isEmpty())
        emit jobsAdded(ids);
    return ids;
}

quint64 CConversionEngine::addJob(const QString& aFilePath)
{
    return addJobs({CSourceFile::fromPath(aFilePath)}).constFirst();
}

QList<quint64> CConversionEngine::restoreJobs(const QList<CQueueFile::Entry>& aEntries)
{
    CConversionEnginePrivate& d = *mpPrivate;
    // Read back before any job exists: the checks wait in an event loop of their own.
    QList<CResultCheck::Finding> reservedResults;
    reservedResults.reserve(aEntries.size());
    for (const CQueueFile::Entry& entry : aEntries)
        reservedResults.append(reservedResult(entry));
    QList<quint64> ids;
    ids.reserve(aEntries.size());
    for (qsizetype i = 0; i < aEntries.size(); ++i) {
        const CQueueFile::Entry& entry = aEntries.at(i);
        const quint64 id = d.mNextId++;
        auto job = std::make_unique<CJobModel>(id, entry.mPath);
        restore(*job, entry, reservedResults.at(i));
        d.mSources.insert(entry.mPath);
        if (job->mStatus == CJobModel::Probing) {
            if (job->mChecked)
                d.mCheckedProbing.insert(id);
            d.mProbes.probe(id, entry.mPath);
        }
        d.mJobs.emplace(id, std::move(job));
        ids.append(id);
    }
    if (!ids.isEmpty())
        emit jobsAdded(ids);
    return ids;
}

QList<CQueueFile::Entry> CConversionEngine::queueEntries() const
{
    QList<CQueueFile::Entry> entries;
    entries.reserve(qsizetype(mpPrivate->mJobs.size()));
    for (const auto& [id, job] : mpPrivate->mJobs)
        entries.append(entryOf(*job));
    return entries;
}

void CConversionEngine::removeJobs(const QList<quint64>& aIds)
{
    CConversionEnginePrivate& d = *mpPrivate;
    QList<quint64> removed;
    for (const quint64 id : aIds) {
        CJobModel* job = writable(id);
        if (!job || job->mStatus == CJobModel::InProgress || d.mConversions.count(id) > 0)
            continue;
        if (job->isInBatch())
            withdraw(job);
        if (job->mStatus == CJobModel::Probing) {
            d.mProbes.cancel(id);
            d.mCheckedProbing.erase(id);
        }
        d.mJobs.erase(id);
        removed.append(id);
    }
    if (removed.isEmpty())
        return;
    emit progressMaximumChanged(d.mMaxProgress);
    emit jobsRemoved(removed);
    scheduleFill();
}

const CJobModel* CConversionEngine::job(quint64 aId) const
{
    return writable(aId);
}

CJobModel* CConversionEngine::writable(quint64 aId) const
{
    const auto found = mpPrivate->mJobs.find(aId);
    return found == mpPrivate->mJobs.end() ? nullptr : found->second.get();
}

QList<quint64> CConversionEngine::jobIds() const
{
    QList<quint64> ids;
    ids.reserve(qsizetype(mpPrivate->mJobs.size()));
    for (const auto& [id, job] : mpPrivate->mJobs)
        ids.append(id);
    return ids;
}

int CConversionEngine::jobCount() const
{
    return int(mpPrivate->mJobs.size());
}

bool CConversionEngine::isProbing() const
{
    return !mpPrivate->mProbes.isIdle();
}

void CConversionEngine::changed(CJobModel* apJob)
{
    emit jobChanged(apJob->mId);
}

void CConversionEngine::onProbed(quint64 aId, int aOutcome, const CMediaInfo& aInfo,
                                 const QString& aReason)
{
    CConversionEnginePrivate& d = *mpPrivate;
    CJobModel* job = writable(aId);
    if (!job || job->mStatus != CJobModel::Probing)
        return;
    if (aOutcome == CMediaProbe::Described || aOutcome == CMediaProbe::Unreadable)
        job->describe(aInfo, d.mpCatalogue);
    d.mCheckedProbing.erase(aId);
    if (aOutcome == CMediaProbe::Unreadable || aOutcome == CMediaProbe::ReaderFailed) {
        // A file that cannot be read, or that crashes or hangs the reader, would only fail again:
        // it is out of every batch for good.
        job->mErrorText = aReason;
        job->mStatus = CJobModel::Failed;
        job->mChecked = false;
        job->mCheckable = false;
    } else {
        job->mStatus = CJobModel::Ready;
        if (d.mRunning && job->mChecked) {
            enqueue(job);
            emit progressMaximumChanged(d.mMaxProgress);
        }
    }
    changed(job);
    emit jobDescribed(aId);
    scheduleFill();
}

void CConversionEngine::setChecked(quint64 aId, bool aChecked)
{
    CConversionEnginePrivate& d = *mpPrivate;
    CJobModel* job = writable(aId);
    if (!job || !job->mCheckable || job->mChecked == aChecked)
        return;
    job->mChecked = aChecked;
    if (job->mStatus == CJobModel::Probing && aChecked)
        d.mCheckedProbing.insert(aId);
    else if (job->mStatus == CJobModel::Probing)
        d.mCheckedProbing.erase(aId);
    if (aChecked && job->hasEnded())
        rearm(job);
    if (aChecked && d.mRunning && job->mStatus == CJobModel::Ready) {
        enqueue(job);
        emit progressMaximumChanged(d.mMaxProgress);
    } else if (!aChecked && job->isInBatch() && d.mConversions.count(aId) == 0) {
        withdraw(job);
        emit progressMaximumChanged(d.mMaxProgress);
    }
    changed(job);
    scheduleFill();
}

void CConversionEngine::requeue(quint64 aId)
{
    CJobModel* job = writable(aId);
    if (!job || !job->mCheckable)
        return;
    if (!job->mChecked || !job->hasEnded()) {
        setChecked(aId, true);
        return;
    }
    rearm(job);
    if (mpPrivate->mRunning) {
        enqueue(job);
        emit progressMaximumChanged(mpPrivate->mMaxProgress);
    }
    changed(job);
    scheduleFill();
}

void CConversionEngine::rearm(CJobModel* apJob)
{
    apJob->mStatus = CJobModel::Ready;
    apJob->mProgress = 0;
    apJob->mOutputPath.clear();
    apJob->mErrorText.clear();
    apJob->mEncoderOutput.clear();
    apJob->mWarningText.clear();
}

void CConversionEngine::enqueue(CJobModel* apJob)
{
    CConversionEnginePrivate& d = *mpPrivate;
    apJob->mStatus = CJobModel::Queued;
    d.mQueue.insert(apJob->mId);
    d.mMaxProgress += kJobProgress;
    d.mTimeLeft.addJob(apJob->mId, apJob->mExpectedSeconds);
}

// A job waiting in the batch, or held there, leaves it.
void CConversionEngine::withdraw(CJobModel* apJob)
{
    CConversionEnginePrivate& d = *mpPrivate;
    d.mQueue.erase(apJob->mId);
    d.mHeld.erase(apJob->mId);
    d.mMaxProgress -= kJobProgress;
    d.mTimeLeft.removeJob(apJob->mId);
    apJob->mStatus = CJobModel::Ready;
}

void CConversionEngine::pause(quint64 aId)
{
    CConversionEnginePrivate& d = *mpPrivate;
    CJobModel* job = writable(aId);
    if (!job)
        return;
    if (job->mStatus == CJobModel::Queued) {
        d.mQueue.erase(aId);
        d.mHeld.insert(aId);
    } else if (job->mStatus != CJobModel::InProgress || !suspend(aId)) {
        return;
    }
    job->mStatus = CJobModel::Paused;
    changed(job);
}

void CConversionEngine::resume(quint64 aId)
{
    CConversionEnginePrivate& d = *mpPrivate;
    CJobModel* job = writable(aId);
    if (!job || job->mStatus != CJobModel::Paused)
        return;
    if (d.mHeld.erase(aId) > 0) {
        d.mQueue.insert(aId);
        job->mStatus = CJobModel::Queued;
        scheduleFill();
    } else if (awaken(aId)) {
        job->mStatus = CJobModel::InProgress;
    } else {
        return;
    }
    changed(job);
}

// A suspended encoder keeps its file open where it is; neither its silence nor the time it
// waits counts against it.
bool CConversionEngine::suspend(quint64 aId)
{
    const auto found = mpPrivate->mConversions.find(aId);
    if (found == mpPrivate->mConversions.end() || !found->second.mpRun->pause())
        return false;
    found->second.mClock.pause();
    mpPrivate->mTimeLeft.jobPaused(aId);
    return true;
}

bool CConversionEngine::awaken(quint64 aId)
{
    const auto found = mpPrivate->mConversions.find(aId);
    if (found == mpPrivate->mConversions.end() || !found->second.mpRun->resume())
        return false;
    found->second.mClock.resume();
    mpPrivate->mTimeLeft.jobResumed(aId);
    return true;
}

void CConversionEngine::pauseBatch()
{
    CConversionEnginePrivate& d = *mpPrivate;
    if (!d.mRunning || d.mPaused)
        return;
    d.mPaused = true;
    d.mClock.pause();
    for (const auto& [id, conversion] : d.mConversions)
        pause(id);
}

// Every running job goes on, also one paused on its own before the batch was.
void CConversionEngine::resumeBatch()
{
    CConversionEnginePrivate& d = *mpPrivate;
    if (!d.mPaused)
        return;
    d.mPaused = false;
    d.mClock.resume();
    for (const auto& [id, conversion] : d.mConversions)
        resume(id);
    scheduleFill();
}

bool CConversionEngine::isBatchPaused() const
{
    return mpPrivate->mRunning && mpPrivate->mPaused;
}

void CConversionEngine::setCatalogue(const CCatalogue* apCatalogue)
{
    mpPrivate->mpCatalogue = apCatalogue;
}

void CConversionEngine::setProbeLimit(int aLimit)
{
    mpPrivate->mProbes.setLimit(aLimit);
}

void CConversionEngine::setProbeTimeLimit(int aTimeLimitMs)
{
    mpPrivate->mProbes.setTimeLimit(aTimeLimitMs);
}

void CConversionEngine::setStartsInAddingOrder(bool aInOrder)
{
    mpPrivate->mInAddingOrder = aInOrder;
}

void CConversionEngine::setOutputDirectory(const QString& aDirectory)
{
    mpPrivate->mOutputDirectory = aDirectory;
}

void CConversionEngine::setFormat(const CFormatInfo* apFormat)
{
    mpPrivate->mpFormat = apFormat;
}

void CConversionEngine::setOptionArguments(const QString& aOptionText)
{
    mpPrivate->mOptionText = aOptionText;
}

// The encoder chosen there probes the files added from now on, and converts from the next batch.
void CConversionEngine::setBatchSettings(const CBatchSettings& aSettings)
{
    CConversionEnginePrivate& d = *mpPrivate;
    if (aSettings.mEncoderPath != d.mSettings.mEncoderPath)
        d.mProbes.setEncoder(CMediaProbe::program(aSettings.mEncoderPath));
    d.mSettings = aSettings;
}

void CConversionEngine::setStallLimit(int aMilliseconds)
{
    mpPrivate->mStallLimitMs = aMilliseconds;
}

void CConversionEngine::setStopGrace(int aMilliseconds)
{
    mpPrivate->mStopGraceMs = aMilliseconds;
}

void CConversionEngine::setTimeLeftClock(const CTimeLeftEstimator::Clock& aClock)
{
    mpPrivate->mTimeLeft = CTimeLeftEstimator(aClock);
}

void CConversionEngine::setSleepInhibitor(std::unique_ptr<CSleepInhibitor> apInhibitor)
{
    mpPrivate->mpSleepInhibitor = std::move(apInhibitor);
}

void CConversionEngine::setCapabilities(const CEncoderCapabilities& aCapabilities)
{
    mpPrivate->mCapabilities = aCapabilities;
    mpPrivate->mUsesReading = false;
}

void CConversionEngine::setCapabilities(const QFuture<CEncoderCapabilities>& aReading)
{
    mpPrivate->mCapabilitiesReading = aReading;
    mpPrivate->mUsesReading = true;
}

bool CConversionEngine::start()
{
    CConversionEnginePrivate& d = *mpPrivate;
    if (d.mRunning)
        return true;
    const bool anyReady = std::any_of(d.mJobs.cbegin(), d.mJobs.cend(), [](const auto& aEntry) {
        return aEntry.second->mChecked && aEntry.second->mStatus == CJobModel::Ready;
    });
    if (!anyReady && d.mCheckedProbing.empty())
        return false;
    d.mRunning = true;
    d.mStopRequested = false;
    d.mStartFailed = false;
    d.mPaused = false;
    d.mTotalProgress = 0;
    d.mMaxProgress = 0;
    d.mReport = CBatchReport();
    d.mClock.start();
    d.mSnapshot = CBatchSnapshot(d.mpFormat, d.mOptionText, d.mOutputDirectory, d.mSettings,
                                 encoderProgram(d.mSettings.mEncoderPath), d.mCapabilities);
    d.mTimeLeft.clear();
    d.mTimeLeft.setEncoders(d.mSnapshot.simultaneousConversions());
    for (const auto& [id, job] : d.mJobs) {
        if (job->mChecked && job->mStatus == CJobModel::Ready) {
            enqueue(job.get());
            changed(job.get());
        }
    }
    emit progressMaximumChanged(d.mMaxProgress);
    qCDebug(lcEngine) << "batch of" << d.mQueue.size() << "jobs";
    d.mpSleepInhibitor->hold(int(d.mQueue.size()));
    emit started();
    if (d.mUsesReading && !d.mCapabilitiesReading.isFinished()) {
        // The watcher reports the reading's end; a reading that has ended is taken at once, as
        // a watcher given the future it already watches reports nothing again.
        d.mAwaitingCapabilities = true;
        d.mCapabilitiesWatcher.setFuture(d.mCapabilitiesReading);
        return true;
    }
    if (d.mUsesReading)
        d.mSnapshot.setCapabilities(resultOf(d.mCapabilitiesReading));
    scheduleFill();
    return true;
}

void CConversionEngine::onCapabilitiesRead()
{
    CConversionEnginePrivate& d = *mpPrivate;
    if (!d.mAwaitingCapabilities)
        return;
    d.mAwaitingCapabilities = false;
    d.mSnapshot.setCapabilities(resultOf(d.mCapabilitiesWatcher.future()));
    fill();
}

void CConversionEngine::stop()
{
    halt(&CEncoderRun::requestStop);
}

void CConversionEngine::stopNow()
{
    halt(&CEncoderRun::killNow);
}

bool CConversionEngine::isRunning() const
{
    return mpPrivate->mRunning;
}

CBatchReport CConversionEngine::report() const
{
    CBatchReport report = mpPrivate->mReport;
    if (mpPrivate->mRunning)
        report.mElapsedMs = mpPrivate->mClock.elapsed();
    return report;
}

int CConversionEngine::secondsLeft() const
{
    return mpPrivate->mRunning ? mpPrivate->mTimeLeft.batchSecondsLeft() : -1;
}

// Each run ends through its ended() as a stopped one, and the last one ends the batch.
void CConversionEngine::halt(void (CEncoderRun::*aEnd)())
{
    CConversionEnginePrivate& d = *mpPrivate;
    if (!d.mRunning)
        return;
    d.mStopRequested = true;
    QList<quint64> checking;
    for (auto& [id, conversion] : d.mConversions) {
        if (conversion.mpCheck)
            checking.append(id);
        else
            (conversion.mpRun.get()->*aEnd)();
    }
    for (const quint64 id : checking)
        interruptCheck(id);
    for (auto& [id, cleanup] : d.mCleanups)
        cleanup->cancel();
    scheduleFill();
}

// However many requests arrive in one turn of the event loop, the queue is looked at once.
void CConversionEngine::scheduleFill()
{
    CConversionEnginePrivate& d = *mpPrivate;
    if (!d.mRunning || d.mFillScheduled)
        return;
    d.mFillScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mpPrivate->mFillScheduled = false;
            fill();
        },
        Qt::QueuedConnection);
}

// Starts queued jobs while there is room, and ends the batch once nothing is left to do.
void CConversionEngine::fill()
{
    CConversionEnginePrivate& d = *mpPrivate;
    if (!d.mRunning || d.mFilling || (d.mAwaitingCapabilities && !d.mStopRequested))
        return;
    const QScopedValueRollback<bool> filling(d.mFilling, true);
    if (!d.mSnapshot.hasFormat())
        qCDebug(lcEngine) << "no output format set, no job converted";
    while (d.mSnapshot.hasFormat() && !d.mStopRequested && !d.mStartFailed && !d.mPaused &&
           int(d.mConversions.size()) < d.mSnapshot.simultaneousConversions()) {
        CJobModel* job = takeJob();
        if (!job)
            break;
        begin(job);
    }
    if (d.mConversions.empty() && d.mCleanups.empty() &&
        (!hasWorkLeft() || !d.mSnapshot.hasFormat() || d.mStopRequested || d.mStartFailed))
        endBatch();
}

bool CConversionEngine::hasWorkLeft() const
{
    const CConversionEnginePrivate& d = *mpPrivate;
    return !d.mQueue.empty() || !d.mHeld.empty() || !d.mCheckedProbing.empty();
}

// The waiting job highest in the table.
CJobModel* CConversionEngine::takeJob()
{
    CConversionEnginePrivate& d = *mpPrivate;
    if (d.mQueue.empty())
        return nullptr;
    if (d.mInAddingOrder && !d.mCheckedProbing.empty() &&
        *d.mCheckedProbing.begin() < *d.mQueue.begin())
        return nullptr;
    const quint64 id = *d.mQueue.begin();
    d.mQueue.erase(d.mQueue.begin());
    return writable(id);
}

void CConversionEngine::begin(CJobModel* apJob)
{
    CConversionEnginePrivate& d = *mpPrivate;
    apJob->mStatus = CJobModel::InProgress;
    apJob->mProgress = 0;
    apJob->mSecondsLeft = -1;
    apJob->mConvertedSeconds = 0;
    apJob->mOutputPath.clear();
    apJob->mErrorText.clear();
    apJob->mEncoderOutput.clear();
    apJob->mWarningText.clear();
    changed(apJob);
    emit progress(d.mTotalProgress);

    if (d.mStopRequested) {
        endJob(apJob, CJobModel::Interrupted, QString());
        return;
    }
    const QString refusal = d.mSnapshot.refusal(apJob->mSourceFacts, apJob->mFilePath);
    if (!refusal.isEmpty()) {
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
    // The sources matter only where an existing file may be replaced; listing them for every
    // job would make a long queue slower at each start.
    const CBatchSettings::ExistingOutput policy = d.mSnapshot.existingOutput();
    const QString failure = d.mPublisher.prepare(
        wanted, policy,
        policy == CBatchSettings::Overwrite ? QStringList(d.mSources.cbegin(), d.mSources.cend())
                                            : QStringList(),
        d.mSnapshot.extension(), d.mReservations, &target);
    if (!failure.isEmpty()) {
        const QString reason = outputProblem(folder, fileName(wanted), false);
        topUp(apJob);
        endJob(apJob, CJobModel::Failed,
               reason.isEmpty() ? tr("Cannot write to %1: %2").arg(folder, failure) : reason);
        return;
    }
    if (target.mFinalPath.isEmpty()) {
        topUp(apJob);
        endJob(apJob, CJobModel::Skipped, tr("%1 already exists").arg(fileName(wanted)));
        return;
    }

    apJob->mReservedPath = target.mFinalPath;
    CConversionEnginePrivate::Conversion& conversion = d.mConversions[apJob->mId];
    conversion.mpJob = apJob;
    conversion.mTarget = target;
    launch(apJob->mId);
}
void CConversionEngine::launch(quint64 aId)
{
    CConversionEnginePrivate& d = *mpPrivate;
    CConversionEnginePrivate::Conversion& conversion = d.mConversions.at(aId);
    if (!conversion.mpLoudness && d.mSnapshot.loudnessTarget() != 0 &&
        conversion.mpJob->mSourceFacts.has(CEncoderCapabilities::Audio))
        conversion.mpLoudness = std::make_unique<CLoudnessPass>(d.mSnapshot.loudnessTarget());
    const CLoudnessPass* loudness = conversion.mpLoudness.get();
    conversion.mpRun = std::make_unique<CEncoderRun>(d.mStallLimitMs, d.mStopGraceMs);
    CEncoderRun* run = conversion.mpRun.get();
    connect(run, &CEncoderRun::started, this, [this, aId] { onRunStarted(aId); });
    connect(run, &CEncoderRun::timeReported, this, [this, aId, loudness](double aSeconds) {
        follow(aId, loudness
                        ? loudness->jobSeconds(
                              aSeconds, mpPrivate->mConversions.at(aId).mpJob->mExpectedSeconds)
                        : aSeconds);
    });
    // Queued, so that a run never ends while the code that started it is still on the stack.
    connect(
        run, &CEncoderRun::ended, this, [this, aId] { onRunEnded(aId); }, Qt::QueuedConnection);
    const QString& source = conversion.mpJob->mFilePath;
    // A measuring pass begins the job: the job's clock and time left start with it.
    if (!loudness || !loudness->isMeasured()) {
        conversion.mClock.start();
        d.mTimeLeft.jobStarted(aId);
    }
    if (loudness && !loudness->isMeasured()) {
        run->start(d.mSnapshot.program(), loudness->measureArguments(source), QString());
        return;
    }
    const QString output = conversion.mTarget.encoderPath();
    run->start(d.mSnapshot.program(),
               d.mSnapshot.arguments(source, conversion.mpJob->mSourceFacts, output,
                                     loudness ? loudness->filter() : QString()),
               output, conversion.mTarget.mpFolder->inheritedHandle());
}

// A measuring pass that ended with its figures goes on to convert; any other run ends the job.
bool CConversionEngine::convertMeasured(quint64 aId)
{
    const auto found = mpPrivate->mConversions.find(aId);
    if (found == mpPrivate->mConversions.end())
        return false;
    CLoudnessPass* loudness = found->second.mpLoudness.get();
    const CEncoderRun& run = *found->second.mpRun;
    if (!loudness || loudness->isMeasured() || run.stopRequested() ||
        run.outcome() != CEncoderRun::Exited || run.exitCode() != 0 ||
        !loudness->read(run.log().text()))
        return false;
    launch(aId);
    return true;
}

void CConversionEngine::follow(quint64 aId, double aSeconds)
{
    CConversionEnginePrivate& d = *mpPrivate;
    CConversionEnginePrivate::Conversion& conversion = d.mConversions.at(aId);
    CJobModel* job = conversion.mpJob;
    // Lines read after the encoder was suspended say nothing of the time it will take.
    if (conversion.mClock.isPaused())
        return;
    d.mTimeLeft.jobProgress(aId, aSeconds);
    if (!job->hasLength()) {
        showConverted(job, aSeconds);
        return;
    }
    const int left = d.mTimeLeft.jobSecondsLeft(aId);
    const int percent = CProgressReport::percentage(aSeconds, job->mExpectedSeconds);
    if (percent != job->mProgress) {
        job->mSecondsLeft = left;
        setJobProgress(job, percent);
    } else if (left != job->mSecondsLeft) {
        job->mSecondsLeft = left;
        changed(job);
    }
}

// Without a length to measure against, the job shows how much of the source it has converted.
void CConversionEngine::showConverted(CJobModel* apJob, double aSeconds)
{
    const int seconds = int(aSeconds);
    if (seconds == apJob->mConvertedSeconds)
        return;
    apJob->mConvertedSeconds = seconds;
    changed(apJob);
}

void CConversionEngine::onRunStarted(quint64 aId)
{
    CJobModel* job = mpPrivate->mConversions.at(aId).mpJob;
    // Without a length to measure against, the batch counts the job as half done.
    if (!job->hasLength() && job->mProgress != kUnknownDurationProgress)
        setJobProgress(job, kUnknownDurationProgress);
    // The batch was paused while this encoder was still starting.
    if (mpPrivate->mPaused)
        pause(aId);
}

void CConversionEngine::onRunEnded(quint64 aId)
{
    if (!convertMeasured(aId))
        finish(aId);
    fill();
}

void CConversionEngine::finish(quint64 aId)
{
    CConversionEnginePrivate& d = *mpPrivate;
    auto found = d.mConversions.find(aId);
    if (found == d.mConversions.end())
        return;
    CConversionEnginePrivate::Conversion& conversion = found->second;
    const CEncoderRun& run = *conversion.mpRun;
    CJobModel* job = conversion.mpJob;
    job->mSecondsLeft = -1;
    if (run.stopRequested() || run.outcome() == CEncoderRun::NotStarted) {
        d.mPublisher.discard(conversion.mTarget, d.mReservations);
        const bool stopped = run.stopRequested();
        d.mConversions.erase(found);
        if (stopped)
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
    const COutputPublisher::Target& target = conversion.mTarget;
    const bool wrote = target.mpFolder->sizeOf(target.mTemporaryName) > 0;
    if (exited && run.exitCode() == 0 && wrote) {
        verify(aId);
        return;
    }
    const QString name = resultName(target);
    QString reason = outputProblem(target.mpFolder->outputFolder(), name, run.reportedNoSpace());
    if (run.outcome() == CEncoderRun::Stalled)
        reason = tr("The encoder stopped responding.");
    else if (run.outcome() == CEncoderRun::Crashed)
        reason = processEndReason(run.exitCode(), conversion.mClock.elapsed());
    else if (reason.isEmpty() && exited && run.exitCode() == 0)
        reason = tr("The encoder wrote nothing to %1").arg(name);
    fail(aId, reason);
}

// A run that exited well is not done yet: its file is read back before anyone sees it.
void CConversionEngine::verify(quint64 aId)
{
    CConversionEnginePrivate& d = *mpPrivate;
    CConversionEnginePrivate::Conversion& conversion = d.mConversions.at(aId);
    const CJobModel* job = conversion.mpJob;
    const CStreamMapping mapping = d.mSnapshot.mapping(job->mSourceFacts);
    conversion.mDroppedTracks = mapping.warning();
    conversion.mpCheck = std::make_unique<CResultCheck>(d.mSnapshot.program());
    // Queued, so that the check is never destroyed while it tells of its end.
    connect(
        conversion.mpCheck.get(), &CResultCheck::finished, this,
        [this, aId] {
            onChecked(aId);
            fill();
        },
        Qt::QueuedConnection);
    conversion.mpCheck->start(conversion.mTarget.encoderPath(), job->mFilePath,
                              CResultCheck::expectation(job->mDuration, mapping),
                              CResultCheck::reportsReadErrors(conversion.mpRun->log().text()),
                              conversion.mTarget.mpFolder->inheritedHandle());
}

// A result that passed is published, with the source's date when the batch keeps it, and what
// it lacks is said on its row; one that did not fails the job and is removed.
void CConversionEngine::onChecked(quint64 aId)
{
    CConversionEnginePrivate& d = *mpPrivate;
    auto found = d.mConversions.find(aId);
    if (found == d.mConversions.end())
        return;
    CConversionEnginePrivate::Conversion& conversion = found->second;
    const CResultCheck::Finding finding = conversion.mpCheck->finding();
    if (finding.mVerdict == CResultCheck::Failed) {
        fail(aId, finding.mText);
        return;
    }
    COutputPublisher::Target& target = conversion.mTarget;
    CJobModel* job = conversion.mpJob;
    // Dated before it is published, so that the result never shows the conversion's time.
    if (d.mSnapshot.keepsSourceDate() && !keepFileDate(job->mFilePath, target.encoderPath()))
        qCDebug(lcEngine) << "cannot give the result its source's date";
    const QString published = d.mPublisher.publish(target, d.mReservations);
    if (published.isEmpty()) {
        const QString name = resultName(target);
        const QString problem = outputProblem(target.mpFolder->outputFolder(), name, false);
        fail(aId,
             problem.isEmpty() ? tr("Cannot rename the finished file to %1").arg(name) : problem);
        return;
    }
    QStringList warnings;
    if (!conversion.mDroppedTracks.isEmpty())
        warnings << conversion.mDroppedTracks;
    // A result the encoder wrote and exited well on, but that nothing could read back, is the
    // user's to judge: kept, and said to be unchecked.
    if (finding.mVerdict == CResultCheck::Warning || finding.mVerdict == CResultCheck::Unchecked)
        warnings << finding.mText;
    d.mConversions.erase(found);
    job->mOutputPath = published;
    job->mWarningText = warnings.join(QLatin1Char('\n'));
    // A run that succeeded has nothing to explain, whatever it printed on the way.
    complete(job);
}

// A stop reaches a job whose result is being read back at once: its file is never published.
void CConversionEngine::interruptCheck(quint64 aId)
{
    CConversionEnginePrivate& d = *mpPrivate;
    auto found = d.mConversions.find(aId);
    CJobModel* job = found->second.mpJob;
    found->second.mpCheck.reset();
    d.mPublisher.discard(found->second.mTarget, d.mReservations);
    d.mConversions.erase(found);
    endJob(job, CJobModel::Interrupted, QString());
}

void CConversionEngine::fail(quint64 aId, const QString& aReason)
{
    CConversionEnginePrivate& d = *mpPrivate;
    auto found = d.mConversions.find(aId);
    CConversionEnginePrivate::Conversion conversion = std::move(found->second);
    d.mConversions.erase(found);
    conversion.mpCheck.reset();
    const CEncoderRun& run = *conversion.mpRun;
    CJobModel* job = conversion.mpJob;
    const QString name = resultName(conversion.mTarget);
    const QString encoderPath = conversion.mTarget.encoderPath();
    d.mPublisher.discard(conversion.mTarget, d.mReservations);
    CFailureReason explained = CFailureReason::explain(
        run.output().lines(), {d.mSnapshot.formatName(), job->mFilePath, run.exitCode()});
    if (!aReason.isEmpty())
        explained.setSentence(aReason);
    // The user never sees the unfinished file: the encoder's lines name the result instead.
    job->mEncoderOutput = run.log().text().replace(encoderPath, name);
    endJob(job, CJobModel::Failed, explained.text().replace(encoderPath, name));
}

void CConversionEngine::setJobProgress(CJobModel* apJob, int aProgress)
{
    mpPrivate->mTotalProgress += aProgress - apJob->mProgress;
    apJob->mProgress = aProgress;
    changed(apJob);
    emit progress(mpPrivate->mTotalProgress);
}

void CConversionEngine::topUp(CJobModel* apJob)
{
    if (apJob->mProgress == kJobProgress)
        return;
    mpPrivate->mTotalProgress += kJobProgress - apJob->mProgress;
    emit progress(mpPrivate->mTotalProgress);
    apJob->mProgress = kJobProgress;
    changed(apJob);
}

// The status goes last: from its announcement on, the window may delete the job.
void CConversionEngine::endJob(CJobModel* apJob, CJobModel::Status aStatus,
                               const QString& aErrorText)
{
    CBatchReport& report = mpPrivate->mReport;
    switch (aStatus) {
    case CJobModel::Complete:
        ++(apJob->mWarningText.isEmpty() ? report.mConverted : report.mConvertedWithWarnings);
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
    mpPrivate->mTimeLeft.jobEnded(apJob->mId);
    apJob->mSecondsLeft = -1;
    apJob->mReservedPath.clear();
    apJob->mErrorText = aErrorText;
    apJob->mStatus = aStatus;
    changed(apJob);
}

void CConversionEngine::complete(CJobModel* apJob)
{
    CConversionEnginePrivate& d = *mpPrivate;
    if (!d.mSnapshot.trashesSources() || !apJob->mWarningText.isEmpty() || d.mStopRequested) {
        endJob(apJob, CJobModel::Complete, QString());
        return;
    }
    const quint64 id = apJob->mId;
    auto& cleanup = d.mCleanups[id];
    cleanup = std::make_unique<CSourceCleanup>(d.mSnapshot.program());
    // Queued, so that the clean-up is not deleted while it reports.
    connect(
        cleanup.get(), &CSourceCleanup::finished, this, [this, id] { onCleanedUp(id); },
        Qt::QueuedConnection);
    cleanup->start(apJob->mOutputPath, apJob->mFilePath, apJob->mDuration);
}

void CConversionEngine::onCleanedUp(quint64 aId)
{
    CConversionEnginePrivate& d = *mpPrivate;
    const auto found = d.mCleanups.find(aId);
    if (found == d.mCleanups.end())
        return;
    const std::unique_ptr<CSourceCleanup> cleanup = std::move(found->second);
    d.mCleanups.erase(found);
    if (cleanup->trashed())
        ++d.mReport.mTrashed;
    endJob(writable(aId), CJobModel::Complete, cleanup->text());
    scheduleFill();
}

// Without an encoder no job can convert, and none is to blame: the job goes back to Ready with
// the rest, the batch takes no further job, and its report says why, once.
void CConversionEngine::failToStart(CJobModel* apJob)
{
    CConversionEnginePrivate& d = *mpPrivate;
    d.mStartFailed = true;
    qCDebug(lcEngine) << kStartFailure;
    if (d.mReport.mStopReason.isEmpty())
        d.mReport.mStopReason = encoderProblem(d.mSnapshot.program(), d.mSnapshot.chosenEncoder());
    if (apJob->mProgress != 0)
        setJobProgress(apJob, 0);
    d.mTimeLeft.removeJob(apJob->mId);
    apJob->mSecondsLeft = -1;
    apJob->mStatus = CJobModel::Ready;
    changed(apJob);
}

void CConversionEngine::endBatch()
{
    CConversionEnginePrivate& d = *mpPrivate;
    qCDebug(lcEngine) << "progress:" << d.mTotalProgress;
    d.mRunning = false;
    d.mAwaitingCapabilities = false;
    // What the batch did not take waits for the next one.
    for (const std::set<quint64>* waiting : {&d.mQueue, &d.mHeld}) {
        for (const quint64 id : *waiting) {
            CJobModel* job = writable(id);
            job->mStatus = CJobModel::Ready;
            changed(job);
        }
    }
    d.mQueue.clear();
    d.mHeld.clear();
    d.mPaused = false;
    d.mMaxProgress = 0;
    d.mReservations.clear();
    d.mPublisher.clear();
    d.mReport.mElapsedMs = d.mClock.elapsed();
    d.mpSleepInhibitor->release();
    emit finished();
}
