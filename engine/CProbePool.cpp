#include "CProbePool.h"

#include "engine/CEncoderProcess.h"
#include "engine/CJobModel.h"
#include "engine/CMediaInfo.h"
#include "engine/CMediaProbe.h"
#include "engine/engineLog.h"

#include <QThread>
#include <QTimer>

namespace {

// A killed probe is reaped at once; the bound only guards against a process the system cannot
// end (a process stuck in the kernel on a dead share).
constexpr int kReapMs = 1000;

} // namespace

CProbePool::CProbePool(QObject* apParent)
    : QObject(apParent)
    , mLimit(QThread::idealThreadCount())
    , mTimeLimitMs(CMediaProbe::kTimeLimitMs)
{
}

CProbePool::~CProbePool()
{
    cancelAll();
}

void CProbePool::probe(CJobModel* apJob)
{
    mWaiting.append(apJob);
    startWaiting();
}

void CProbePool::cancel(CJobModel* apJob)
{
    if (mWaiting.removeOne(apJob))
        return;
    if (CEncoderProcess* process = take(apJob)) {
        end(process);
        startWaiting();
    }
}

void CProbePool::cancelAll()
{
    mWaiting.clear();
    const QList<CJobModel*> running = mRunning.keys();
    // Every process gets its kill before the first is waited for, so closing takes one reap.
    for (CEncoderProcess* process : std::as_const(mRunning)) {
        process->disconnect(this);
        process->kill();
    }
    for (CJobModel* job : running)
        end(take(job));
}

void CProbePool::startWaiting()
{
    while (!mWaiting.isEmpty() && mRunning.size() < mLimit)
        start(mWaiting.takeFirst());
}

void CProbePool::start(CJobModel* apJob)
{
    auto* process = new CEncoderProcess;
    process->setParent(this);
    mRunning.insert(apJob, process);
    connect(process, &QProcess::finished, this, [this, apJob] { finish(apJob); });
    connect(process, &QProcess::errorOccurred, this, [this, apJob](QProcess::ProcessError aError) {
        if (aError == QProcess::FailedToStart) {
            qCDebug(lcEngine) << "can't start ffmpeg process!";
            giveUp(apJob);
        }
    });
    auto* bound = new QTimer(process);
    bound->setSingleShot(true);
    connect(bound, &QTimer::timeout, this, [this, apJob] {
        qCDebug(lcEngine) << "probe time limit reached, killing ffmpeg process" << mTimeLimitMs
                          << CMediaProbe::arguments(apJob->mFilePath);
        giveUp(apJob);
    });
    bound->start(mTimeLimitMs);
    process->start(CMediaProbe::program(), CMediaProbe::arguments(apJob->mFilePath),
                   QIODevice::ReadOnly);
}

void CProbePool::finish(CJobModel* apJob)
{
    CEncoderProcess* process = take(apJob);
    CMediaInfo info;
    QString reason;
    const CMediaProbe::Outcome outcome =
        CMediaProbe::read(*process, apJob->mFilePath, info, reason);
    end(process);
    if (outcome != CMediaProbe::NotDescribed)
        apJob->describe(info, mpCatalogue);
    if (outcome == CMediaProbe::Unreadable) {
        apJob->setErrorText(reason);
        apJob->mStatus = CJobModel::Failed;
    } else {
        apJob->mStatus = CJobModel::Ready;
    }
    startWaiting();
    emit probed(apJob);
}

// The probe went wrong, not the file: the job stays convertible with what the table cannot say.
void CProbePool::giveUp(CJobModel* apJob)
{
    end(take(apJob));
    apJob->mStatus = CJobModel::Ready;
    startWaiting();
    emit probed(apJob);
}

CEncoderProcess* CProbePool::take(CJobModel* apJob)
{
    CEncoderProcess* process = mRunning.take(apJob);
    if (process)
        process->disconnect(this);
    return process;
}

void CProbePool::end(CEncoderProcess* apProcess)
{
    if (!apProcess)
        return;
    if (apProcess->state() != QProcess::NotRunning) {
        apProcess->kill();
        apProcess->waitForFinished(kReapMs);
    }
    // Deleted later: this may run inside one of the process's own signals.
    apProcess->deleteLater();
}
