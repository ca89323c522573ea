#pragma once

#include "engine/CEncoderCapabilities.h"
#include "engine/CJobModel.h"
#include "engine/CQueueFile.h"
#include "engine/CTimeLeftEstimator.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class CBatchReport;
class CBatchSettings;
class CCatalogue;
class CConversionEnginePrivate;
class CEncoderRun;
class CFormatInfo;
class CMediaInfo;
class CSleepInhibitor;
class CSourceFile;

// The one owner of every job of a window or a command-line session, and the only writer of
// their state. Jobs are known by ids handed out in adding order, which is also the order in
// which a batch takes them. Everything else reads a job through job() and learns of changes from
// the signals, which carry ids; checking, removing, running again, starting, stopping and pausing
// are requests to the engine.
//
// A batch converts the checked jobs, up to its number of encoders at once, each an asynchronous
// child process driven from the thread this object lives in: no worker thread, no lock. A job
// that becomes ready while a batch runs (its probe ends, it is checked, it is asked to run again)
// joins it; an unchecked one leaves it at once. The batch works from a snapshot of the format,
// the option text, the output directory, the batch settings and the encoder taken by start();
// the setters affect the next batch only.
class CConversionEngine : public QObject
{
    Q_OBJECT

public:
    // How long an encoder may print nothing while its output does not grow.
    static constexpr int kStallLimitMs = 120000;
    // How long a stopped encoder may take to finish its file before it is killed, unless
    // setStopGrace() says otherwise.
    static constexpr int kGraceMs = 5000;

    CConversionEngine();
    // Stops a running batch: every encoder is asked to finish, reaped, and its file removed.
    ~CConversionEngine() override;

    // The jobs, each checked and Probing (or Failed when it is no regular file); their probes run
    // in the background. The ids, in the files' order.
    QList<quint64> addJobs(const QList<CSourceFile>& aFiles);
    quint64 addJob(const QString& aFilePath);
    // The jobs of an earlier session, as CQueueFile saved them: an ended job as it ended (a
    // Complete one keeps its result), one that was waiting, being read or being converted is read
    // again and ready to convert (one that was converted says it was interrupted), and one whose
    // source is gone fails.
    QList<quint64> restoreJobs(const QList<CQueueFile::Entry>& aEntries);
    // Every job, in adding order, as CQueueFile saves it.
    QList<CQueueFile::Entry> queueEntries() const;
    // A job that is not being converted; the others stay.
    void removeJobs(const QList<quint64>& aIds);
    // Null for an id that is not, or no longer, a job of this engine.
    const CJobModel* job(quint64 aId) const;
    // Every job, in adding order.
    QList<quint64> jobIds() const;
    int jobCount() const;
    bool isProbing() const;

    // Unchecking a job waiting in the running batch takes it out; checking one that has ended
    // asks for it to run again.
    void setChecked(quint64 aId, bool aChecked);
    // An ended job becomes Ready again (its earlier result is kept on disk) and checked; in a
    // running batch it joins.
    void requeue(quint64 aId);
    // A job waiting in the batch is held there; a running one's encoder is suspended where it
    // is (SIGSTOP, or the process suspended on Windows): it is Paused, the stall limit does not
    // count and its time left stands still. resume() undoes it.
    void pause(quint64 aId);
    void resume(quint64 aId);
    // Holds the whole batch: no further job starts and every running encoder is suspended;
    // resumeBatch() lets every one go on, also one paused on its own, and starts jobs again.
    void pauseBatch();
    void resumeBatch();
    bool isBatchPaused() const;

    // Names the formats of the jobs it describes; may be null.
    void setCatalogue(const CCatalogue* apCatalogue);
    void setProbeLimit(int aLimit);
    void setProbeTimeLimit(int aTimeLimitMs);
    // With true, no job starts before every checked job added ahead of it has been read, so that
    // jobs start, and take their output names, in adding order even while files are still being
    // read.
    void setStartsInAddingOrder(bool aInOrder);

    void setOutputDirectory(const QString& aDirectory);
    // The record is copied when a batch starts.
    void setFormat(const CFormatInfo* apFormat);
    void setOptionArguments(const QString& aOptionText);
    // Also the encoder: the one chosen there (mEncoderPath), or the one found.
    void setBatchSettings(const CBatchSettings& aSettings);
    void setStallLimit(int aMilliseconds);
    // How long stop() lets an encoder finish its file before it is killed.
    void setStopGrace(int aMilliseconds);
    // The clock the time left is measured by; the system's monotonic one by default.
    void setTimeLeftClock(const CTimeLeftEstimator::Clock& aClock);
    // Held from start() to finished(), so that the machine does not sleep during a batch; the
    // platform's own by default.
    void setSleepInhibitor(std::unique_ptr<CSleepInhibitor> apInhibitor);
    // What the installed encoder can write; decides how each format is written. Taken into the
    // next batch's snapshot.
    void setCapabilities(const CEncoderCapabilities& aCapabilities);
    // The same, still being read: a batch started before the reading ends waits for it before
    // its first job, so that no job is judged without it.
    void setCapabilities(const QFuture<CEncoderCapabilities>& aReading);

    // Queues every checked Ready job and begins at the next turn of the event loop; started() is
    // emitted at once. Checked jobs still being probed join as their probes end; the batch ends
    // when nothing is left to do. Without a checked job that is Ready or being probed nothing
    // starts, and the result is false.
    bool start();
    // Honoured wherever it falls until finished(): no further job starts, every running one
    // ends Interrupted and leaves no file behind. Each encoder is asked to finish its file and
    // killed only after the stop grace.
    void stop();
    // As stop(), but every running encoder is killed at once, also after a stop().
    void stopNow();
    bool isRunning() const;

    // The running or the last batch.
    CBatchReport report() const;
    // The running batch's estimate, from the work left in all its jobs and the number of
    // encoders, never less than its longest running job's; negative while there is none.
    int secondsLeft() const;

signals:
    void jobsAdded(const QList<quint64>& aIds);
    void jobChanged(quint64 aId);
    // A probe has ended and the job shows what it found.
    void jobDescribed(quint64 aId);
    void jobsRemoved(const QList<quint64>& aIds);
    void progress(int aProgress);
    void progressMaximumChanged(int aMaximum);
    void started();
    void finished();

private:
    CJobModel* writable(quint64 aId) const;
    void changed(CJobModel* apJob);
    void onProbed(quint64 aId, int aOutcome, const CMediaInfo& aInfo, const QString& aReason);
    void enqueue(CJobModel* apJob);
    void withdraw(CJobModel* apJob);
    void rearm(CJobModel* apJob);
    bool suspend(quint64 aId);
    bool awaken(quint64 aId);
    void setMaximum(int aMaximum);
    void halt(void (CEncoderRun::*aEnd)());
    void scheduleFill();
    void fill();
    bool hasWorkLeft() const;
    CJobModel* takeJob();
    void begin(CJobModel* apJob);
    void launch(quint64 aId);
    void onCapabilitiesRead();
    void follow(quint64 aId, double aSeconds);
    void showConverted(CJobModel* apJob, double aSeconds);
    void onRunStarted(quint64 aId);
    void onRunEnded(quint64 aId);
    bool convertMeasured(quint64 aId);
    void finish(quint64 aId);
    void verify(quint64 aId);
    void onChecked(quint64 aId);
    void interruptCheck(quint64 aId);
    void fail(quint64 aId, const QString& aReason);
    void setJobProgress(CJobModel* apJob, int aProgress);
    void topUp(CJobModel* apJob);
    void endJob(CJobModel* apJob, CJobModel::Status aStatus, const QString& aErrorText);
    // A result that passed every check: with the batch's choice, its source goes to the trash
    // once the result has decoded whole, and the job ends after that.
    void complete(CJobModel* apJob);
    void onCleanedUp(quint64 aId);
    void failToStart(CJobModel* apJob);
    void endBatch();

    std::unique_ptr<CConversionEnginePrivate> mpPrivate;
};
