#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>

class CMediaInfo;
class CProbeRunner;

// Describes files in the background, known by the id their owner gives them: a bounded number of
// probe processes run at once on a thread of their own (starting a process holds its thread until
// the child has started, which on a busy machine is long enough to be seen), so adding files
// never waits for the encoder. Every probe ends with probed(), on the owner's thread, unless it
// was cancelled.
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
    // The encoder that probes a file with no worker: the one found unless this says otherwise.
    void setEncoder(const QString& aProgram);

    void probe(quint64 aId, const QString& aFilePath);
    // The file is not probed, or no longer: its process is ended and reaped before this returns,
    // and probed() never comes for it.
    void cancel(quint64 aId);
    void cancelAll();
    bool isIdle() const { return mIds.isEmpty(); }
    int runningCount() const;

signals:
    // aOutcome is a CMediaProbe::Outcome; aReason says why a file cannot be read.
    void probed(quint64 aId, int aOutcome, const CMediaInfo& aInfo, const QString& aReason);

private:
    void onEnded(quint64 aId, int aOutcome, const CMediaInfo& aInfo, const QString& aReason);

    QThread mThread;
    CProbeRunner* mpRunner;
    QSet<quint64> mIds;
};
