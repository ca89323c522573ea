#include "CProbePool.h"

#include "engine/CJobModel.h"
#include "engine/CMediaInfo.h"
#include "engine/CMediaProbe.h"
#include "engine/CProbeRunner.h"

#include <QMetaObject>

CProbePool::CProbePool(QObject* apParent)
    : QObject(apParent)
    , mpRunner(new CProbeRunner)
{
    qRegisterMetaType<CMediaInfo>();
    mThread.setObjectName(QStringLiteral("kalvenor probes"));
    mpRunner->moveToThread(&mThread);
    connect(mpRunner, &CProbeRunner::ended, this, &CProbePool::onEnded);
    mThread.start();
}

CProbePool::~CProbePool()
{
    mJobs.clear();
    mIds.clear();
    // The runner ends its processes on its own thread, where they live.
    QMetaObject::invokeMethod(
        mpRunner, [runner = mpRunner] { delete runner; }, Qt::BlockingQueuedConnection);
    mThread.quit();
    mThread.wait();
}

void CProbePool::setLimit(int aLimit)
{
    QMetaObject::invokeMethod(
        mpRunner, [runner = mpRunner, aLimit] { runner->setLimit(aLimit); },
        Qt::BlockingQueuedConnection);
}

void CProbePool::setTimeLimit(int aTimeLimitMs)
{
    QMetaObject::invokeMethod(
        mpRunner, [runner = mpRunner, aTimeLimitMs] { runner->setTimeLimit(aTimeLimitMs); },
        Qt::BlockingQueuedConnection);
}

void CProbePool::setWorker(const QString& aProgram, const QStringList& aArguments)
{
    QMetaObject::invokeMethod(
        mpRunner,
        [runner = mpRunner, aProgram, aArguments] { runner->setWorker(aProgram, aArguments); },
        Qt::BlockingQueuedConnection);
}

void CProbePool::probe(CJobModel* apJob)
{
    const quint64 id = ++mNextId;
    mJobs.insert(id, apJob);
    mIds.insert(apJob, id);
    QMetaObject::invokeMethod(
        mpRunner, [runner = mpRunner, id, path = apJob->mFilePath] { runner->probe(id, path); },
        Qt::QueuedConnection);
}

void CProbePool::cancel(CJobModel* apJob)
{
    const auto found = mIds.constFind(apJob);
    if (found == mIds.cend())
        return;
    const quint64 id = found.value();
    mIds.erase(found);
    mJobs.remove(id);
    QMetaObject::invokeMethod(
        mpRunner, [runner = mpRunner, id] { runner->cancel(id); }, Qt::BlockingQueuedConnection);
}

void CProbePool::cancelAll()
{
    mJobs.clear();
    mIds.clear();
    QMetaObject::invokeMethod(
        mpRunner, [runner = mpRunner] { runner->cancelAll(); }, Qt::BlockingQueuedConnection);
}

int CProbePool::runningCount() const
{
    return mpRunner->runningCount();
}

void CProbePool::onEnded(quint64 aId, int aOutcome, const CMediaInfo& aInfo, const QString& aReason)
{
    CJobModel* job = mJobs.take(aId);
    if (!job)
        return; // cancelled after its probe had ended
    mIds.remove(job);
    if (aOutcome == CMediaProbe::Described || aOutcome == CMediaProbe::Unreadable)
        job->describe(aInfo, mpCatalogue);
    if (aOutcome == CMediaProbe::Unreadable || aOutcome == CMediaProbe::ReaderFailed) {
        job->setErrorText(aReason);
        job->mStatus = CJobModel::Failed;
    } else {
        job->mStatus = CJobModel::Ready;
    }
    emit probed(job);
}
