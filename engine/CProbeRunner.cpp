/*
 * Probes files with a few long-lived worker processes and falls back on the encoder. probe()
 * queues a file, startWaiting() hands queued files to free processes, and the end of a probe frees
 * its place, calls startWaiting() again and then emits ended(). A file that a worker cannot
 * describe moves to the encoder's queue, while one that fails a proven worker is reported as
 * ReaderFailed. cancel() and cancelAll() take probes out without ended().
 */
#include "CProbeRunner.h"

#include "engine/CEncoderProcess.h"
#include "engine/CMediaProbe.h"
#include "engine/CProbeTextReader.h"
#include "engine/CProbeWorkerProcess.h"
#include "engine/childProcessPlatform.h"
#include "engine/engineLog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// A killed probe is reaped at once; the bound only guards against a process the system cannot
// end (a process stuck in the kernel on a dead share).
constexpr int kReapMs = 1000;
// Workers that fail this often before describing any file are taken to be broken.
constexpr int kUnprovenFailures = 2;

// Any failure but Hung is worded as a crash; onWorkerFailed() deals with Unusable before it gets
// here.
QString readerFailure(const QString& aFilePath, int aFailure)
{
    const QString name = QFileInfo(aFilePath).fileName();
    if (aFailure == CProbeWorkerProcess::Hung)
        return QCoreApplication::translate("CProbeRunner", "%1 makes the media reader hang")
            .arg(name);
    return QCoreApplication::translate("CProbeRunner", "%1 makes the media reader crash").arg(name);
}

// Without a value nothing was chosen and the installed worker is looked up; an empty string is a
// choice too, and turns workers off.
std::optional<QString>& chosenDefaultWorker()
{
    static std::optional<QString> worker;
    return worker;
}

} // namespace

CProbeRunner::CProbeRunner()
    : mLimit(QThread::idealThreadCount())
    , mTimeLimitMs(CMediaProbe::kTimeLimitMs)
    , mEncoderProgram(CMediaProbe::program())
{
    setWorker(defaultWorker(), {});
}

void CProbeRunner::setDefaultWorker(const QString& aProgram)
{
    chosenDefaultWorker() = aProgram;
}

QString CProbeRunner::defaultWorker()
{
    const std::optional<QString>& chosen = chosenDefaultWorker();
    return chosen ? *chosen
                  : CProbeWorkerProcess::installedProgram(QCoreApplication::applicationDirPath());
}

CProbeRunner::~CProbeRunner()
{
    cancelAll();
}

void CProbeRunner::setLimit(int aLimit)
{
    // With a limit of 0 the encoder's queue would never drain.
    mLimit = std::max(1, aLimit);
}

void CProbeRunner::setTimeLimit(int aTimeLimitMs)
{
    // Workers learn the new limit at once; an encoder probe already running keeps the one its
    // timer was started with.
    mTimeLimitMs = aTimeLimitMs;
    for (const Worker& worker : std::as_const(mWorkers))
        worker.mpProcess->setTimeLimit(aTimeLimitMs);
}

void CProbeRunner::setWorker(const QString& aProgram, const QStringList& aArguments)
{
    mWorkerProgram = aProgram;
    mWorkerArguments = aArguments;
    // A new program is judged afresh: what the previous one did wrong no longer counts.
    mWorkersUnusable = false;
    mWorkersProven = false;
    mUnprovenFailures = 0;
}

int CProbeRunner::workerLimit() const
{
    // A limit of 2 allows two workers, a limit of 16 still four.
    return std::min(mLimit, kMaxWorkers);
}

// aId must not be 0, which marks an idle worker, nor belong to a probe still under way, as probes
// are found by it. Ids should grow from call to call, because insertInOrder() takes the smaller
// one as asked for first.
void CProbeRunner::probe(quint64 aId, const QString& aFilePath)
{
    (hasWorkers() ? mWaiting : mWaitingForEncoder).append({aId, aFilePath});
    startWaiting();
}

void CProbeRunner::cancel(quint64 aId)
{
    // A file still waiting holds no process, so removing it frees no place to fill.
    if (removeWaiting(mWaiting, aId) || removeWaiting(mWaitingForEncoder, aId))
        return;
    if (Worker* worker = workerProbing(aId)) {
        // The worker's entry stays in the list: startWaiting() below gives it the next file, or
        // ends it when none waits.
        worker->mpProcess->abandon();
        releaseWorker(*worker);
    } else if (CEncoderProcess* process = take(aId)) {
        end(process);
    }
    startWaiting();
}

void CProbeRunner::cancelAll()
{
    mWaiting.clear();
    mWaitingForEncoder.clear();
    // Every process gets its kill before the first is waited for, so closing takes one reap.
    for (const Running& probe : std::as_const(mRunning)) {
        // Disconnected first, so that the kill does not lead to finish() or giveUp(), which would
        // report a cancelled probe.
        probe.mpProcess->disconnect(this);
        probe.mpProcess->kill();
    }
    // The keys are copied because take() removes entries from mRunning during the loop.
    const QList<quint64> running = mRunning.keys();
    for (quint64 id : running)
        end(take(id));
    for (const Worker& worker : std::as_const(mWorkers))
        delete worker.mpProcess;
    mWorkers.clear();
    countRunning();
}

// Called whenever a file is queued or a place becomes free. The order matters: workers are served
// first, what they can no longer take joins the encoder's queue, idle workers are ended, and then
// the encoder's places are filled, including with files just moved over.
void CProbeRunner::startWaiting()
{
    while (!mWaiting.isEmpty() && hasWorkers()) {
        Worker* worker = idleWorker();
        if (!worker)
            break;
        const Waiting next = mWaiting.takeFirst();
        // Id and path are set before the probe starts, since onAnswered() and onWorkerFailed()
        // ignore a worker whose id is 0.
        worker->mId = next.first;
        worker->mFilePath = next.second;
        worker->mpProcess->probe(next.second);
    }
    if (!hasWorkers()) {
        for (const Waiting& waiting : std::as_const(mWaiting))
            insertInOrder(mWaitingForEncoder, waiting);
        mWaiting.clear();
    }
    if (mWaiting.isEmpty())
        endIdleWorkers();
    // The limit is compared with encoder processes alone, so with a limit of 8 there may be 8 of
    // them beside 4 busy workers.
    while (!mWaitingForEncoder.isEmpty() && mRunning.size() < mLimit) {
        const Waiting next = mWaitingForEncoder.takeFirst();
        startEncoderProbe(next.first, next.second);
    }
    countRunning();
}

// A worker lives as long as files wait for one: an idle program runs no process of ours.
void CProbeRunner::endIdleWorkers()
{
    // From the back, so that takeAt() does not shift entries still to be visited.
    for (qsizetype i = mWorkers.size() - 1; i >= 0; --i) {
        if (mWorkers.at(i).mId != 0)
            continue;
        // Once the entry is gone, a late signal from this process has no effect: workerOf() no
        // longer finds it.
        CProbeWorkerProcess* process = mWorkers.takeAt(i).mpProcess;
        process->abandon();
        // Deleted later: this may run inside one of its own signals.
        process->deleteLater();
    }
}

// Prefers a worker that is already running and starts another while below the limit; null means
// all are busy. The pointer leads into mWorkers and holds only until that list changes.
CProbeRunner::Worker* CProbeRunner::idleWorker()
{
    for (Worker& worker : mWorkers) {
        if (worker.mId == 0)
            return &worker;
    }
    if (mWorkers.size() >= workerLimit())
        return nullptr;
    auto* process = new CProbeWorkerProcess(mWorkerProgram, mWorkerArguments, mTimeLimitMs, this);
    // The lambdas capture the process, not its Worker entry, which moves when the list grows or
    // shrinks.
    connect(process, &CProbeWorkerProcess::answered, this,
            [this, process](bool aDescribed, const CMediaInfo& aInfo) {
                onAnswered(process, aDescribed, aInfo);
            });
    connect(process, &CProbeWorkerProcess::failed, this,
            [this, process](int aFailure) { onWorkerFailed(process, aFailure); });
    mWorkers.append({process, 0, QString()});
    return &mWorkers.last();
}

void CProbeRunner::onAnswered(CProbeWorkerProcess* apWorker, bool aDescribed,
                              const CMediaInfo& aInfo)
{
    Worker* worker = workerOf(apWorker);
    if (!worker || worker->mId == 0)
        return;
    // Copied first, because releaseWorker() clears both the id and the path.
    const Waiting probed{worker->mId, worker->mFilePath};
    releaseWorker(*worker);
    // A container without a single stream is the library's guess on bytes that only look like
    // one (a transport stream's sync byte, 'G', every 188 bytes of a text): the encoder's own
    // reading decides.
    if (aDescribed && aInfo.mSourceFacts.isKnown()) {
        mWorkersProven = true;
        CMediaInfo info = aInfo;
        CMediaProbe::measureSize(info, probed.second);
        // The freed place is refilled before ended() is emitted, so a slot that calls back finds
        // queues and count up to date.
        startWaiting();
        emit ended(probed.first, CMediaProbe::Described, info, QString());
        return;
    }
    // The encoder's own reading says in its words why the file cannot be read, and an encoder
    // of another generation may still read it.
    insertInOrder(mWaitingForEncoder, probed);
    startWaiting();
}

void CProbeRunner::onWorkerFailed(CProbeWorkerProcess* apWorker, int aFailure)
{
    Worker* worker = workerOf(apWorker);
    if (!worker || worker->mId == 0)
        return;
    const Waiting probed{worker->mId, worker->mFilePath};
    releaseWorker(*worker);
    if (aFailure == CProbeWorkerProcess::Unusable) {
        qCDebug(lcEngine) << "probe worker unusable, probing with the encoder" << mWorkerProgram;
        // One such failure is enough: from here on files go to the encoder, until setWorker()
        // names a program again.
        mWorkersUnusable = true;
        insertInOrder(mWaitingForEncoder, probed);
        startWaiting();
        return;
    }
    // Until a worker has described a file, a crash may be the worker's own (a broken library):
    // the file goes to the encoder, and after a few such crashes every file does.
    if (!mWorkersProven) {
        qCDebug(lcEngine) << "probe worker failed before describing any file" << aFailure
                          << probed.second;
        // With a bound of 2, the first failure leaves the workers in use and the second turns them
        // off; startWaiting() then moves the whole queue to the encoder.
        mWorkersUnusable = ++mUnprovenFailures >= kUnprovenFailures;
        insertInOrder(mWaitingForEncoder, probed);
        startWaiting();
        return;
    }
    // The worker has proven itself, so the file is blamed and not tried again with the encoder.
    startWaiting();
    emit ended(probed.first, CMediaProbe::ReaderFailed, CMediaInfo(),
               readerFailure(probed.second, aFailure));
}

CProbeRunner::Worker* CProbeRunner::workerOf(const CProbeWorkerProcess* apWorker)
{
    for (Worker& worker : mWorkers) {
        if (worker.mpProcess == apWorker)
            return &worker;
    }
    return nullptr;
}

CProbeRunner::Worker* CProbeRunner::workerProbing(quint64 aId)
{
    for (Worker& worker : mWorkers) {
        if (worker.mId == aId)
            return &worker;
    }
    return nullptr;
}

void CProbeRunner::releaseWorker(Worker& aWorker)
{
    aWorker.mId = 0;
    aWorker.mFilePath.clear();
}

void CProbeRunner::startEncoderProbe(quint64 aId, const QString& aFilePath)
{
    auto* process = new CEncoderProcess;
    setUpChildProcess(*process, ProcessPriority::Lower);
    process->setParent(this);
    auto reader = std::make_shared<CProbeTextReader>(aFilePath);
    // Entered before the process starts, as a failed start may be signalled from within start(),
    // and giveUp() must find the entry.
    mRunning.insert(aId, {process, aFilePath, reader});
    connect(process, &QProcess::readyReadStandardError, this,
            [process, reader] { reader->addData(process->readAllStandardError()); });
    connect(process, &QProcess::finished, this, [this, aId] { finish(aId); });
    connect(process, &QProcess::errorOccurred, this, [this, aId](QProcess::ProcessError aError) {
        // Other errors are left alone: after a crash finished() comes as well, and handling both
        // would end the probe twice.
        if (aError == QProcess::FailedToStart) {
            qCDebug(lcEngine) << "can't start ffmpeg process!";
            giveUp(aId);
        }
    });
    // A child of the process, so it is deleted along with it.
    auto* bound = new QTimer(process);
    bound->setSingleShot(true);
    connect(bound, &QTimer::timeout, this, [this, aId, aFilePath] {
        qCDebug(lcEngine) << "probe time limit reached, killing ffmpeg process" << mTimeLimitMs
                          << CMediaProbe::arguments(aFilePath);
        giveUp(aId);
    });
    bound->start(mTimeLimitMs);
    CMediaProbe::start(*process, mEncoderProgram, aFilePath);
}

void CProbeRunner::finish(quint64 aId)
{
    // A copy, because take() removes the entry while its path and reader are still needed. The
    // process too is ended only after read() has used it.
    const Running running = mRunning.value(aId);
    CEncoderProcess* process = take(aId);
    CMediaInfo info;
    QString reason;
    const CMediaProbe::Outcome outcome =
        CMediaProbe::read(*process, *running.mpReader, running.mFilePath, info, reason);
    end(process);
    startWaiting();
    emit ended(aId, outcome, info, reason);
}

// The probe went wrong, not the file.
void CProbeRunner::giveUp(quint64 aId)
{
    end(take(aId));
    startWaiting();
    emit ended(aId, CMediaProbe::NotDescribed, CMediaInfo(), QString());
}

// Takes the probe off the books and cuts its signals to the runner, so it cannot be ended a second
// time. The caller must pass the result to end(); it is null for an id that is not running, which
// end() accepts.
CEncoderProcess* CProbeRunner::take(quint64 aId)
{
    CEncoderProcess* process = mRunning.take(aId).mpProcess;
    countRunning();
    if (process)
        process->disconnect(this);
    return process;
}

// Counts encoder processes and busy workers, not waiting files or idle workers. The total is
// stored in one write, since the pool reads it from another thread.
void CProbeRunner::countRunning()
{
    const auto busy = std::count_if(mWorkers.cbegin(), mWorkers.cend(),
                                    [](const Worker& aWorker) { return aWorker.mId != 0; });
    mRunningCount = int(mRunning.size() + busy);
}

bool CProbeRunner::removeWaiting(QList<Waiting>& aList, quint64 aId)
{
    for (qsizetype i = 0; i < aList.size(); ++i) {
        if (aList.at(i).first == aId) {
            aList.removeAt(i);
            return true;
        }
    }
    return false;
}

// Keeps a list that is sorted by id sorted: 5 put into 3, 7 gives 3, 5, 7. A file sent on by a
// worker thus regains its turn instead of going to the back.
void CProbeRunner::insertInOrder(QList<Waiting>& aList, const Waiting& aWaiting)
{
    const auto at = std::upper_bound(
        aList.begin(), aList.end(), aWaiting,
        [](const Waiting& aOne, const Waiting& aOther) { return aOne.first < aOther.first; });
    aList.insert(at, aWaiting);
}

void CProbeRunner::end(CEncoderProcess* apProcess)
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
