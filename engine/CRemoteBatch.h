#pragma once

#include "app/CBatchSettings.h"
#include "engine/COutputPublisher.h"
#include "engine/COutputReservations.h"
#include "engine/CResultCheck.h"
#include "engine/CWorkerLine.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

// A batch converted on other machines: GNU parallel hands each job to a node over ssh, sends
// the source there and returns the result; the node's Kalvenor converts (see CWorkerLine). This
// machine stays the one that names and checks: each final name is claimed and held before its
// job goes out, the result comes back into the private folder of its output folder, is read
// back by the result check and then put in place by the same rules as a local job's.
class CRemoteBatch : public QObject
{
    Q_OBJECT

public:
    struct Job
    {
        QString mSource;
        int mStatus = 0; // a CJobModel::Status
        QString mHost;   // where it runs or ran
        double mSecondsDone = 0;
        double mDuration = 0;
        QString mReason;
        QString mNodeSaid; // what came from the node's side besides its lines
        QString mOutputPath;
        COutputPublisher::Target mTarget;
        // How the node said the job ended; Running while it has not.
        CWorkerLine::Status mNodeOutcome = CWorkerLine::Running;
        std::unique_ptr<CResultCheck> mpCheck;
    };

    // aProgram: GNU parallel; aEncoder: this machine's, for the result check.
    CRemoteBatch(const QString& aProgram, const QString& aEncoder);
    ~CRemoteBatch() override;

    // Asks every host whether it can convert; keeps those that can. The others, each with why
    // not, by login.
    QList<std::pair<QString, QString>> checkHosts(const QString& aHosts);
    QString hosts() const { return mHosts; }

    // Claims the job's final name; a job that cannot get one ends here, Skipped or Failed.
    int addJob(const QString& aSource, const QString& aWanted, const QString& aExtension,
               CBatchSettings::ExistingOutput aPolicy);
    const Job& job(int aIndex) const { return *mJobs.at(aIndex); }
    int jobCount() const { return static_cast<int>(mJobs.size()); }
    qint64 elapsedMs() const { return mClock.isValid() ? mClock.elapsed() : 0; }

    // aWorkerArguments: the conversion's choices, as the node's command line takes them.
    void start(const QStringList& aWorkerArguments);
    // Every node encoder is ended, the nodes' and this machine's unfinished files removed.
    void stop();
    bool isRunning() const { return mRunning; }

signals:
    void jobChanged(int aIndex);
    // A host lost a job, told once a host.
    void hostFailed(const QString& aLogin, const QString& aText);
    void finished();

private:
    void readOutput(QProcess::ProcessChannel aChannel);
    void onLine(const QString& aLine);
    void readJobLog();
    void onJobLogged(int aIndex, const QString& aHost, int aExitStatus);
    void tellLost(const QString& aHost, const QString& aReason);
    void check(int aIndex);
    void onChecked(int aIndex);
    void end(int aIndex, int aStatus, const QString& aReason);
    void onParallelEnded();
    void cleanUpNodes();
    void finishWhenDone();
    int indexOf(const QString& aTag) const;
    QString userText(const Job& aJob, const QString& aText) const;

    QString mProgram;
    QString mEncoder;
    QString mHosts;
    COutputPublisher mPublisher;
    COutputReservations mReservations;
    QList<std::shared_ptr<Job>> mJobs;
    QList<int> mSequence; // the queued jobs' indexes, in the order parallel numbers them
    QProcess mParallel;
    QByteArray mPending[2]; // by channel: the start of a line not yet ended
    QTemporaryDir mLogFolder;
    qint64 mLogRead = 0;
    QTimer mLogTimer;
    QSet<QString> mToldHosts;
    qint64 mParallelId = 0;
    QElapsedTimer mClock;
    bool mRunning = false;
    bool mStopped = false;
    bool mSettling = false; // ending the jobs parallel left
};
