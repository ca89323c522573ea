#pragma once

#include "engine/CMediaInfo.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class CEncoderProcess;
class CProbeTextReader;
class CProbeWorkerProcess;

// The probes of one pool, on the pool's thread; probes are known by id and path only. Files go
// to a few probe workers (CProbeWorkerProcess), one at a time each, which live as long as files
// wait for them; a file the library cannot open, and every file when there is no usable worker,
// is probed by the encoder ("-i"), up to the limit at once.
class CProbeRunner : public QObject
{
    Q_OBJECT

public:
    // Each worker keeps a core busy while it reads; a few of them read files faster than the
    // table shows them, and leave the other cores to the desktop and the encoders.
    static constexpr int kMaxWorkers = 4;

    CProbeRunner();
    ~CProbeRunner() override;

    // The worker program every runner starts with, when it is not the build's own, which is found
    // beside the running program or at its installed place (CProbeWorkerProcess); empty probes with
    // the encoder only. For programs run from elsewhere (tests, benchmarks); set before any runner
    // exists.
    static void setDefaultWorker(const QString& aProgram);
    static QString defaultWorker();

    void setLimit(int aLimit);
    void setTimeLimit(int aTimeLimitMs);
    // The worker program and its arguments; an empty program probes with the encoder only. By
    // default defaultWorker().
    void setWorker(const QString& aProgram, const QStringList& aArguments);
    // The encoder that probes what the workers do not; the one found by default.
    void setEncoder(const QString& aProgram) { mEncoderProgram = aProgram; }
    void probe(quint64 aId, const QString& aFilePath);
    void cancel(quint64 aId);
    void cancelAll();
    int runningCount() const { return mRunningCount; }

signals:
    // aOutcome is a CMediaProbe::Outcome.
    void ended(quint64 aId, int aOutcome, const CMediaInfo& aInfo, const QString& aReason);

private:
    using Waiting = QPair<quint64, QString>;
    struct Running
    {
        CEncoderProcess* mpProcess;
        QString mFilePath;
        std::shared_ptr<CProbeTextReader> mpReader;
    };
    struct Worker
    {
        CProbeWorkerProcess* mpProcess;
        quint64 mId = 0; // 0 while idle
        QString mFilePath;
    };

    bool hasWorkers() const { return !mWorkerProgram.isEmpty() && !mWorkersUnusable; }
    int workerLimit() const;
    void startWaiting();
    Worker* idleWorker();
    void endIdleWorkers();
    void onAnswered(CProbeWorkerProcess* apWorker, bool aDescribed, const CMediaInfo& aInfo);
    void onWorkerFailed(CProbeWorkerProcess* apWorker, int aFailure);
    Worker* workerOf(const CProbeWorkerProcess* apWorker);
    Worker* workerProbing(quint64 aId);
    void releaseWorker(Worker& aWorker);
    void startEncoderProbe(quint64 aId, const QString& aFilePath);
    void finish(quint64 aId);
    void giveUp(quint64 aId);
    CEncoderProcess* take(quint64 aId);
    void countRunning();
    static bool removeWaiting(QList<Waiting>& aList, quint64 aId);
    static void insertInOrder(QList<Waiting>& aList, const Waiting& aWaiting);
    static void end(CEncoderProcess* apProcess);

    int mLimit;
    int mTimeLimitMs;
    QString mEncoderProgram;
    QString mWorkerProgram;
    QStringList mWorkerArguments;
    bool mWorkersUnusable = false;
    // A worker has described a file: from then on, a file that crashes one is to blame.
    bool mWorkersProven = false;
    int mUnprovenFailures = 0;
    QList<Worker> mWorkers;
    // Waiting for a worker, and waiting for the encoder (the library could not open them, or
    // there is no worker): both in the order they were asked for.
    QList<Waiting> mWaiting;
    QList<Waiting> mWaitingForEncoder;
    QHash<quint64, Running> mRunning;
    // Mirrors mRunning.size() so that another thread can read the count without touching the hash.
    std::atomic<int> mRunningCount{0};
};
