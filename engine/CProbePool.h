#pragma once

#include <QHash>
#include <QList>
#include <QObject>

class CCatalogue;
class CEncoderProcess;
class CJobModel;

// Describes Probing jobs in the background: a bounded number of probe processes run at once,
// driven by their own signals on the owner's thread, so adding files never waits for the encoder.
// Each job ends Ready (described, or with empty fields when the probe itself went wrong) or, when
// the encoder cannot read the file, Failed with the reason; then probed() announces it.
class CProbePool : public QObject
{
    Q_OBJECT

public:
    explicit CProbePool(QObject* apParent = nullptr);
    // Ends every probe still running; no encoder outlives the pool.
    ~CProbePool() override;

    void setLimit(int aLimit) { mLimit = aLimit; }
    void setTimeLimit(int aTimeLimitMs) { mTimeLimitMs = aTimeLimitMs; }
    // Names the formats of the jobs it describes; may be null.
    void setCatalogue(const CCatalogue* apCatalogue) { mpCatalogue = apCatalogue; }

    void probe(CJobModel* apJob);
    // The job is not probed, or no longer: its process is ended and reaped before this returns,
    // and probed() never comes for it.
    void cancel(CJobModel* apJob);
    void cancelAll();
    bool isIdle() const { return mWaiting.isEmpty() && mRunning.isEmpty(); }
    int runningCount() const { return int(mRunning.size()); }

signals:
    void probed(CJobModel* apJob);

private:
    void startWaiting();
    void start(CJobModel* apJob);
    void finish(CJobModel* apJob);
    void giveUp(CJobModel* apJob);
    CEncoderProcess* take(CJobModel* apJob);
    static void end(CEncoderProcess* apProcess);

    const CCatalogue* mpCatalogue = nullptr;
    int mLimit;
    int mTimeLimitMs;
    QList<CJobModel*> mWaiting;
    QHash<CJobModel*, CEncoderProcess*> mRunning;
};
