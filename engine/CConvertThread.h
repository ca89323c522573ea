#pragma once

#include "engine/CJobModel.h"

#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QThread>

class CConvertThreadPrivate;
class CEncoderOutput;
class CEncoderProcess;
class CFormatInfo;

// Converts one batch of queued jobs at a time on a worker thread. Everything but run() is called
// from the GUI thread; run()'s signals reach the GUI thread queued.
class CConvertThread : public QThread
{
    Q_OBJECT

public:
    CConvertThread();
    ~CConvertThread() override;

    void setOutputDirectory(const QString& aDirectory);
    void setFormat(CFormatInfo* apFormat);
    // The encoder arguments of the chosen options (CCatalogue::optionArguments), set before start.
    void setOptionArguments(const QString& aArguments);
    void stop();
    void refreshJobs(const QList<CJobModel*>& aJobsToAdd, const QList<CJobModel*>& aJobsToRemove,
                     bool aReset);
    // The caller holds the queue lock: used from inside refreshJobs.
    void removeJob(CJobModel* apJob);

signals:
    void jobStatusChanged(CJobModel* apJob);
    void progress(int aProgress);
    void progressMaximumChanged(int aMaximum);
    void requestForFreshJobs();

protected:
    void run() override;

private:
    CJobModel* takeJob();
    int queueLength() const;
    bool convert(CJobModel* apJob, bool& aStopped);
    bool runEncoder(CJobModel* apJob, const QStringList& aArguments, bool& aStopped);
    bool poll(CJobModel* apJob, CEncoderProcess& aProcess, CEncoderOutput& aOutput,
              QStringDecoder& aDecoder, bool& aStopped);
    void followProgress(CJobModel* apJob, const QList<double>& aTimes);
    void setJobProgress(CJobModel* apJob, int aProgress);
    void topUp(CJobModel* apJob);
    void refuseToOverwrite(CJobModel* apJob, const QString& aOutputPath);
    void failToStart(CJobModel* apJob);
    CJobModel::Status finalStatus(const CEncoderProcess& aProcess,
                                  const QStringList& aArguments) const;
    void readStopFlag(bool& aStopped) const;
    void endBatch();

    CConvertThreadPrivate* mpPrivate;
};
