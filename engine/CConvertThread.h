#pragma once

#include "engine/CEncoderCapabilities.h"
#include "engine/CJobModel.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class CBatchReport;
class CBatchSettings;
class CConvertThreadPrivate;
class CEncoderRun;
class CFormatInfo;
class CSleepInhibitor;

// Converts one batch of queued jobs at a time, up to the batch's number of encoders at once,
// each an asynchronous child process driven from the thread this object lives in. Every call
// and every signal happens on that thread; signals are delivered directly.
//
// A batch works from a snapshot of the format, the option text, the output directory and the
// batch settings taken by start(); the setters affect the next batch only.
class CConvertThread : public QObject
{
    Q_OBJECT

public:
    // How long an encoder may print nothing while its output does not grow.
    static constexpr int kStallLimitMs = 120000;
    // How long a stopped encoder may take to finish its file before it is killed, unless
    // setStopGrace() says otherwise.
    static constexpr int kGraceMs = 5000;

    CConvertThread();
    // Stops a running batch: every encoder is asked to finish, reaped, and its file removed.
    ~CConvertThread() override;

    void setOutputDirectory(const QString& aDirectory);
    // The record is copied when a batch starts.
    void setFormat(const CFormatInfo* apFormat);
    void setOptionArguments(const QString& aOptionText);
    void setBatchSettings(const CBatchSettings& aSettings);
    void setStallLimit(int aMilliseconds);
    // How long stop() lets an encoder finish its file before it is killed.
    void setStopGrace(int aMilliseconds);
    // Held from start() to finished(), so that the machine does not sleep during a batch; the
    // platform's own by default.
    void setSleepInhibitor(std::unique_ptr<CSleepInhibitor> apInhibitor);
    // What the installed encoder can write; decides how each format is written. Taken into the
    // next batch's snapshot.
    void setCapabilities(const CEncoderCapabilities& aCapabilities);
    // The same, still being read: a batch started before the reading ends waits for it before
    // its first job, so that no job is judged without it.
    void setCapabilities(const QFuture<CEncoderCapabilities>& aReading);

    // Begins the batch at the next turn of the event loop; started() is emitted at once.
    void start();
    // Honoured wherever it falls until finished(): no further job starts, every running one
    // ends Interrupted and leaves no file behind. Each encoder is asked to finish its file and
    // killed only after the stop grace.
    void stop();
    // As stop(), but every running encoder is killed at once, also after a stop().
    void stopNow();
    bool isRunning() const;

    void refreshJobs(const QList<CJobModel*>& aJobsToAdd, const QList<CJobModel*>& aJobsToRemove,
                     bool aReset);

    // The running or the last batch.
    CBatchReport report() const;
    // The running batch's estimate; negative while there is none.
    int secondsLeft() const;

signals:
    void jobStatusChanged(CJobModel* apJob);
    void progress(int aProgress);
    void progressMaximumChanged(int aMaximum);
    void requestForFreshJobs();
    void started();
    void finished();

private:
    void halt(void (CEncoderRun::*aEnd)());
    void removeJob(CJobModel* apJob);
    void fill();
    CJobModel* takeJob();
    void begin(CJobModel* apJob);
    void launch(quint64 aId);
    void onCapabilitiesRead();
    void follow(quint64 aId, double aSeconds);
    void showConverted(CJobModel* apJob, double aSeconds);
    void onRunStarted(quint64 aId);
    void onRunEnded(quint64 aId);
    void finish(quint64 aId);
    void setJobProgress(CJobModel* apJob, int aProgress);
    void topUp(CJobModel* apJob);
    void endJob(CJobModel* apJob, CJobModel::Status aStatus, const QString& aErrorText);
    void failToStart(CJobModel* apJob);
    void endBatch();

    CConvertThreadPrivate* mpPrivate;
};
