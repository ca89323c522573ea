/*
 * Copies the engine's job list to the queue file as it changes. Signals for added, removed and
 * changed jobs start a single-shot timer whose end writes the whole list, while a job newly
 * Complete is written without waiting. mComplete holds the ids already known as Complete, which
 * restore() fills too, so that a later change to such a job takes the timer.
 */
#include "CQueueKeeper.h"

#include "engine/CConversionEngine.h"

#include <QDir>
#include <QFileInfo>

CQueueKeeper::CQueueKeeper(CConversionEngine& aEngine, const QString& aPath, QObject* apParent)
    : QObject(apParent)
    , mEngine(aEngine)
    , mFile(aPath)
{
    mTimer.setSingleShot(true);
    mTimer.setInterval(kCoalesceMs);
    connect(&mTimer, &QTimer::timeout, this, &CQueueKeeper::saveNow);
    connect(&mEngine, &CConversionEngine::jobsAdded, this, &CQueueKeeper::schedule);
    connect(&mEngine, &CConversionEngine::jobsRemoved, this, [this](const QList<quint64>& aIds) {
        for (const quint64 id : aIds)
            mComplete.remove(id);
        schedule();
    });
    connect(&mEngine, &CConversionEngine::jobChanged, this, &CQueueKeeper::onJobChanged);
}

CQueueKeeper::~CQueueKeeper()
{
    // An active timer means changes not yet written. The engine is asked for its entries here, so
    // it must outlive the keeper.
    if (mTimer.isActive())
        saveNow();
}

CQueueFile::Outcome CQueueKeeper::restore(bool aInterruptedRunAgain)
{
    QList<CQueueFile::Entry> entries;
    const CQueueFile::Outcome outcome = mFile.read(&entries);
    for (CQueueFile::Entry& entry : entries) {
        if (aInterruptedRunAgain && entry.mStatus == CJobModel::Interrupted)
            entry.mStatus = CJobModel::InProgress;
        for (const QString& path : {entry.mOutputPath, entry.mReservedPath}) {
            const QString folder = QFileInfo(path).absolutePath();
            if (!path.isEmpty() && !mOutputFolders.contains(folder))
                mOutputFolders.append(folder);
        }
    }
    for (const quint64 id : mEngine.restoreJobs(entries)) {
        if (mEngine.job(id)->mStatus == CJobModel::Complete)
            mComplete.insert(id);
    }
    return outcome;
}

void CQueueKeeper::saveNow()
{
    mTimer.stop();
    mFile.write(mEngine.queueEntries());
}

void CQueueKeeper::onJobChanged(quint64 aId)
{
    const CJobModel* job = mEngine.job(aId);
    const bool complete = job && job->mStatus == CJobModel::Complete;
    if (complete && !mComplete.contains(aId)) {
        mComplete.insert(aId);
        saveNow();
        return;
    }
    if (!complete)
        mComplete.remove(aId);
    schedule();
}

void CQueueKeeper::schedule()
{
    // A running timer is not restarted: under a steady stream of changes, a write still comes 300
    // ms after the first.
    if (!mTimer.isActive())
        mTimer.start();
}
