#pragma once

#include "engine/CMediaInfo.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <atomic>
#include <memory>

class CEncoderProcess;
class CProbeTextReader;

// The probe processes of one pool, on the pool's thread; probes are known by id and path only.
class CProbeRunner : public QObject
{
    Q_OBJECT

public:
    CProbeRunner();
    ~CProbeRunner() override;

    void setLimit(int aLimit) { mLimit = aLimit; }
    void setTimeLimit(int aTimeLimitMs) { mTimeLimitMs = aTimeLimitMs; }
    void probe(quint64 aId, const QString& aFilePath);
    void cancel(quint64 aId);
    void cancelAll();
    int runningCount() const { return mRunningCount; }

signals:
    // aOutcome is a CMediaProbe::Outcome.
    void ended(quint64 aId, int aOutcome, const CMediaInfo& aInfo, const QString& aReason);

private:
    struct Running
    {
        CEncoderProcess* mpProcess;
        QString mFilePath;
        std::shared_ptr<CProbeTextReader> mpReader;
    };

    void startWaiting();
    void start(quint64 aId, const QString& aFilePath);
    void finish(quint64 aId);
    void giveUp(quint64 aId);
    CEncoderProcess* take(quint64 aId);
    static void end(CEncoderProcess* apProcess);

    int mLimit;
    int mTimeLimitMs;
    QList<QPair<quint64, QString>> mWaiting;
    QHash<quint64, Running> mRunning;
    std::atomic<int> mRunningCount{0};
};
