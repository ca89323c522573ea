#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>

class CCatalogue;
class CJobModel;
class CMediaInfo;
class CProbeRunner;

// Describes Probing jobs in the background: a bounded number of probe processes run at once on
// a thread of their own (starting a process holds its thread until the child has started, which
// on a busy machine is long enough to be seen), so adding files never waits for the encoder.
// Jobs are touched only on the owner's thread: each ends Ready (described, or with empty fields
// when the probe itself went wrong) or, when the encoder cannot read the file, Failed with the
// reason; then probed() announces it.
class CProbePool : public QObject
{
    Q_OBJECT

public:
    explicit CProbePool(QObject* apParent = nullptr);
    // Ends every probe still running; no encoder outlives the pool.
    ~CProbePool() override;

    void setLimit(int aLimit);
    void setTimeLimit(int aTimeLimitMs);
    // The probe worker program and its arguments (see CProbeRunner); an empty program probes
    // every file with the encoder.
    void setWorker(const QString& aProgram, const QStringList& aArguments);
    // Names the formats of the jobs it describes; may be null.
    void setCatalogue(const CCatalogue* apCatalogue) { mpCatalogue = apCatalogue; }

    void probe(CJobModel* apJob);
    // The job is not probed, or no longer: its process is ended and reaped before this returns,
    // and probed() never comes for it.
    void cancel(CJobModel* apJob);
    void cancelAll();
    bool isIdle() const { return mJobs.isEmpty(); }
    int runningCount() const;

signals:
    void probed(CJobModel* apJob);

private:
    void onEnded(quint64 aId, int aOutcome, const CMediaInfo& aInfo, const QString& aReason);

    const CCatalogue* mpCatalogue = nullptr;
    QThread mThread;
    CProbeRunner* mpRunner;
    quint64 mNextId = 0;
    QHash<quint64, CJobModel*> mJobs;
    QHash<const CJobModel*, quint64> mIds;
};
