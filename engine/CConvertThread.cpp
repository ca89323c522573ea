#include "CConvertThread.h"

#include "app/CFormatInfo.h"
#include "engine/CConvertCommand.h"
#include "engine/CConvertThreadPrivate.h"
#include "engine/CEncoderLocator.h"
#include "engine/CEncoderOutput.h"
#include "engine/CEncoderProcess.h"
#include "engine/CProgressReport.h"
#include "engine/engineLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutexLocker>

namespace {

constexpr int kStartTimeoutMs = 30000;
constexpr int kPollMs = 100;
constexpr int kJobProgress = 100;
constexpr int kUnknownDurationProgress = 50;
const char* const kStartFailure = "can't start ffmpeg process!";

QString encoderProgram()
{
    return CEncoderLocator::locate(QDir::toNativeSeparators(QStringLiteral("ffmpeg.exe")));
}

} // namespace

CConvertThread::CConvertThread()
    : mpPrivate(new CConvertThreadPrivate)
{
    qRegisterMetaType<CJobModel*>("CJobModel *");
}

CConvertThread::~CConvertThread()
{
    // A batch that was started but has not yet cleared the stop flag would clear this request,
    // so it is raised again until run has returned.
    do {
        stop();
    } while (!wait(kPollMs));
    // The worker's last act releases the queue lock. Taking it here orders everything the
    // worker wrote before the delete in a way ThreadSanitizer sees too: the join inside wait()
    // happens in the uninstrumented toolkit, and wait() returns at once, joining nothing
    // visible, when the worker had already ended.
    {
        const QMutexLocker locker(&mpPrivate->mJobsMutex);
    }
    delete mpPrivate;
}

void CConvertThread::setOutputDirectory(const QString& aDirectory)
{
    mpPrivate->mOutputDirectory = aDirectory;
}

void CConvertThread::setFormat(CFormatInfo* apFormat)
{
    mpPrivate->mpFormat = apFormat;
}

void CConvertThread::setOptionArguments(const QString& aArguments)
{
    mpPrivate->mOptionArguments = aArguments;
}

void CConvertThread::stop()
{
    QMutexLocker locker(&mpPrivate->mStopMutex);
    mpPrivate->mStop = true;
}

void CConvertThread::refreshJobs(const QList<CJobModel*>& aJobsToAdd,
                                 const QList<CJobModel*>& aJobsToRemove, bool aReset)
{
    qCDebug(lcEngine) << "CConvertThread::refreshJobs called";
    QMutexLocker locker(&mpPrivate->mJobsMutex);
    if (aReset)
        mpPrivate->mMaxProgress = 0;
    for (CJobModel* job : aJobsToRemove)
        removeJob(job);
    for (CJobModel* job : aJobsToAdd) {
        if (mpPrivate->mJobs.contains(job))
            continue;
        mpPrivate->mJobs.append(job);
        mpPrivate->mMaxProgress += kJobProgress;
    }
    emit progressMaximumChanged(mpPrivate->mMaxProgress);
}

void CConvertThread::removeJob(CJobModel* apJob)
{
    qCDebug(lcEngine) << "removeJob called" << mpPrivate->mMaxProgress;
    if (!mpPrivate->mJobs.contains(apJob))
        return;
    qCDebug(lcEngine) << "before " << mpPrivate->mJobs.size();
    mpPrivate->mJobs.removeOne(apJob);
    qCDebug(lcEngine) << "after " << mpPrivate->mJobs.size();
    mpPrivate->mMaxProgress -= kJobProgress;
    qCDebug(lcEngine) << "job removed. maxProgress" << mpPrivate->mMaxProgress;
}

void CConvertThread::run()
{
    qCDebug(lcEngine) << "CConvertThread::run(), jobs = " << queueLength();
    mpPrivate->mTotalProgress = 0;
    {
        QMutexLocker locker(&mpPrivate->mStopMutex);
        mpPrivate->mStop = false;
    }
    if (!mpPrivate->mpFormat) {
        qCDebug(lcEngine) << "CConvertThread::run(): no output format set, no job converted";
    } else {
        bool stopped = false;
        while (CJobModel* job = takeJob()) {
            if (!convert(job, stopped))
                break;
        }
    }
    endBatch();
}

CJobModel* CConvertThread::takeJob()
{
    QMutexLocker locker(&mpPrivate->mJobsMutex);
    if (mpPrivate->mJobs.isEmpty())
        return nullptr;
    CJobModel* job = mpPrivate->mJobs.takeFirst();
    job->mStatus = CJobModel::InProgress;
    return job;
}

int CConvertThread::queueLength() const
{
    QMutexLocker locker(&mpPrivate->mJobsMutex);
    return mpPrivate->mJobs.size();
}

// Converts one job; false when the batch ends with it.
bool CConvertThread::convert(CJobModel* apJob, bool& aStopped)
{
    apJob->mProgress = 0;
    apJob->setErrorText(QString());
    emit jobStatusChanged(apJob);
    emit progress(mpPrivate->mTotalProgress);
    emit requestForFreshJobs();

    const CFormatInfo* format = mpPrivate->mpFormat;
    const QString outputPath = CConvertCommand::outputPath(
        apJob->mFilePath, mpPrivate->mOutputDirectory, format->extention, apJob->mOutputSubfolder);
    // A subfolder kept below the output directory may not exist there yet; a missing output
    // directory itself stays missing, for the encoder to report.
    const QDir outputDirectory(mpPrivate->mOutputDirectory);
    if (!mpPrivate->mOutputDirectory.isEmpty() && !apJob->mOutputSubfolder.isEmpty() &&
        outputDirectory.exists())
        outputDirectory.mkpath(apJob->mOutputSubfolder);
    const QStringList arguments = CConvertCommand::arguments(
        apJob->mFilePath, mpPrivate->mOptionArguments, format->ffmpeg, outputPath);
    qCDebug(lcEngine) << arguments;
    if (CConvertCommand::isSameFile(apJob->mFilePath, outputPath)) {
        refuseToOverwrite(apJob, outputPath);
        readStopFlag(aStopped);
        return !aStopped;
    }
    return runEncoder(apJob, arguments, aStopped);
}

bool CConvertThread::runEncoder(CJobModel* apJob, const QStringList& aArguments, bool& aStopped)
{
    CEncoderProcess process;
    process.setReadChannel(QProcess::StandardError);
    process.start(encoderProgram(), aArguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(kStartTimeoutMs)) {
        failToStart(apJob);
        return false;
    }
    // The encoder writes UTF-8; the decoder keeps a character split between two reads whole.
    QStringDecoder decoder(QStringDecoder::Utf8);
    CEncoderOutput output;
    const bool interrupted = poll(apJob, process, output, decoder, aStopped);

    readStopFlag(aStopped);
    if (aStopped) {
        // A job that is no longer In progress may already be removed and deleted by the window,
        // so one that polling interrupted is not written again; its announcement carries only
        // the pointer.
        if (!interrupted)
            apJob->mStatus = CJobModel::Interrupted;
        emit jobStatusChanged(apJob);
        return false;
    }
    topUp(apJob);
    const QStringList tailLines =
        output.examineTail(decoder.decode(process.readAllStandardError()));
    for (const QString& line : tailLines)
        qCDebug(lcEngine) << "line : " << line;
    const CJobModel::Status status = finalStatus(process, aArguments);
    // A run that succeeded has nothing to explain, whatever it printed on the way.
    apJob->setErrorText(status == CJobModel::Failed ? output.failureText() : QString());
    apJob->mStatus = status;
    emit jobStatusChanged(apJob);
    readStopFlag(aStopped);
    return !aStopped;
}

// True when a stop interrupted the job.
bool CConvertThread::poll(CJobModel* apJob, CEncoderProcess& aProcess, CEncoderOutput& aOutput,
                          QStringDecoder& aDecoder, bool& aStopped)
{
    while (!aProcess.waitForFinished(kPollMs)) {
        if (aProcess.state() != QProcess::Running)
            return false;
        readStopFlag(aStopped);
        if (aStopped) {
            qCDebug(lcEngine) << "terminating ffmpeg process";
            aProcess.terminate();
            apJob->mStatus = CJobModel::Interrupted;
            emit jobStatusChanged(apJob);
            return true;
        }
        // Without a duration there is nothing to measure against: the output stays in the
        // process buffer and is read once, at the end.
        if (apJob->mExpectedSeconds > 0)
            followProgress(apJob,
                           aOutput.examineChunk(aDecoder.decode(aProcess.readAllStandardError())));
        else if (apJob->mProgress != kUnknownDurationProgress)
            setJobProgress(apJob, kUnknownDurationProgress);
    }
    return false;
}

void CConvertThread::followProgress(CJobModel* apJob, const QList<double>& aTimes)
{
    for (const double seconds : aTimes) {
        qCDebug(lcEngine) << QString::number(seconds) << " / " << apJob->mExpectedSeconds;
        const int percent = CProgressReport::percentage(seconds, apJob->mExpectedSeconds);
        if (percent != apJob->mProgress)
            setJobProgress(apJob, percent);
    }
}

void CConvertThread::setJobProgress(CJobModel* apJob, int aProgress)
{
    mpPrivate->mTotalProgress += aProgress - apJob->mProgress;
    apJob->mProgress = aProgress;
    emit jobStatusChanged(apJob);
    emit progress(mpPrivate->mTotalProgress);
}

void CConvertThread::topUp(CJobModel* apJob)
{
    if (apJob->mProgress == kJobProgress)
        return;
    mpPrivate->mTotalProgress += kJobProgress - apJob->mProgress;
    emit progress(mpPrivate->mTotalProgress);
    apJob->mProgress = kJobProgress;
    emit jobStatusChanged(apJob);
}

void CConvertThread::refuseToOverwrite(CJobModel* apJob, const QString& aOutputPath)
{
    qCDebug(lcEngine) << "output path is the source file, job not converted" << aOutputPath;
    topUp(apJob);
    apJob->setErrorText(tr("The output file would replace the source file %1, so the job was not "
                           "converted. Choose another output directory or format.")
                            .arg(aOutputPath));
    apJob->mStatus = CJobModel::Failed;
    emit jobStatusChanged(apJob);
}

void CConvertThread::failToStart(CJobModel* apJob)
{
    // The status goes last: from then on the window may delete the job. A missing encoder is
    // the usual cause, and the user can mend that.
    const bool missing = CEncoderLocator::encoder().isEmpty();
    apJob->setErrorText(missing ? CEncoderLocator::missingText()
                                : QString::fromLatin1(kStartFailure));
    apJob->mProgress = kJobProgress;
    apJob->mStatus = CJobModel::Failed;
    qCDebug(lcEngine) << kStartFailure;
    emit jobStatusChanged(apJob);
}

CJobModel::Status CConvertThread::finalStatus(const CEncoderProcess& aProcess,
                                              const QStringList& aArguments) const
{
    if (aProcess.exitStatus() == QProcess::CrashExit) {
        qCDebug(lcEngine) << "QProcess::CrashExit";
        qCDebug(lcEngine) << aArguments;
        return CJobModel::Failed;
    }
    if (aProcess.exitCode() != 0) {
        qCDebug(lcEngine).nospace() << "Error(exitCode = " << aProcess.exitCode() << ")";
        qCDebug(lcEngine) << aArguments;
        return CJobModel::Failed;
    }
    return CJobModel::Complete;
}

// Never waits for the stop lock: when stop() holds it, the previous reading stands until the
// next check.
void CConvertThread::readStopFlag(bool& aStopped) const
{
    if (!mpPrivate->mStopMutex.tryLock())
        return;
    aStopped = mpPrivate->mStop;
    mpPrivate->mStopMutex.unlock();
}

void CConvertThread::endBatch()
{
    qCDebug(lcEngine) << "progress: " << mpPrivate->mTotalProgress;
    QMutexLocker locker(&mpPrivate->mJobsMutex);
    mpPrivate->mJobs.clear();
    mpPrivate->mMaxProgress = 0;
}
