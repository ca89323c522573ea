/*
 * Passes calls on to a CProbeRunner that lives on the pool's own thread, and hands its results
 * back on the owner's. mIds stays on the owner's side and holds the ids still awaited: probe()
 * adds one before it queues the work, and onEnded() lets a result through if its id is still
 * there. Settings and cancels block until the runner has carried them out, while probe() returns
 * at once.
 */
#include "CProbePool.h"

#include "engine/CMediaInfo.h"
#include "engine/CProbeRunner.h"

#include <QMetaObject>

CProbePool::CProbePool(QObject* apParent)
    : QObject(apParent)
    , mpRunner(new CProbeRunner)
{
    // ended() crosses threads, so its CMediaInfo is copied into a queued event, which needs the
    // type registered.
    qRegisterMetaType<CMediaInfo>();
    mThread.setObjectName(QStringLiteral("kalvenor probes"));
    mpRunner->moveToThread(&mThread);
    connect(mpRunner, &CProbeRunner::ended, this, &CProbePool::onEnded);
    mThread.start();
}

CProbePool::~CProbePool()
{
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

void CProbePool::setEncoder(const QString& aProgram)
{
    QMetaObject::invokeMethod(
        mpRunner, [runner = mpRunner, aProgram] { runner->setEncoder(aProgram); },
        Qt::BlockingQueuedConnection);
}

void CProbePool::probe(quint64 aId, const QString& aFilePath)
{
    mIds.insert(aId);
    QMetaObject::invokeMethod(
        mpRunner, [runner = mpRunner, aId, aFilePath] { runner->probe(aId, aFilePath); },
        Qt::QueuedConnection);
}

void CProbePool::cancel(quint64 aId)
{
    // An id already reported or never asked for returns here, without blocking on the runner's
    // thread.
    if (!mIds.remove(aId))
        return;
    QMetaObject::invokeMethod(
        mpRunner, [runner = mpRunner, aId] { runner->cancel(aId); }, Qt::BlockingQueuedConnection);
}

void CProbePool::cancelAll()
{
    mIds.clear();
    QMetaObject::invokeMethod(
        mpRunner, [runner = mpRunner] { runner->cancelAll(); }, Qt::BlockingQueuedConnection);
}

int CProbePool::runningCount() const
{
    // Read directly from the owner's thread, with no blocking call: the runner keeps this count in
    // an atomic.
    return mpRunner->runningCount();
}

void CProbePool::onEnded(quint64 aId, int aOutcome, const CMediaInfo& aInfo, const QString& aReason)
{
    // Cancelled after its probe had ended.
    if (!mIds.remove(aId))
        return;
    emit probed(aId, aOutcome, aInfo, aReason);
}
