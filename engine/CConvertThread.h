#pragma once

#include <QList>
#include <QString>
#include <QThread>

class CConvertThreadPrivate;
class CFormatInfo;
class CJobModel;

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
    CConvertThreadPrivate* mpPrivate;
};
