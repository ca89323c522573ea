#pragma once

#include <QHash>
#include <QtGlobal>

#include <functional>

// Time left for each job of a batch and for the whole batch, from the speed the jobs have shown
// so far. A job has an estimate of its own once it has run kWarmUpMs; the batch's comes from the
// work left in all its jobs, shared among the encoders that run at once, and is never less than
// its longest running job's. Both are smoothed: a shown value moves at most kDriftPerSecond
// seconds a second off a plain count-down, so a burst of speed or a slow scene does not make it
// jump. Work is counted in seconds of media.
//
// Not thread-safe; the engine calls it from the thread it lives on. The clock is injected so that
// tests can drive time.
class CTimeLeftEstimator
{
public:
    // Monotonic milliseconds.
    using Clock = std::function<qint64()>;

    static constexpr qint64 kWarmUpMs = 2000;
    static constexpr double kDriftPerSecond = 2.0;
    // While there is no estimate yet ("estimating…").
    static constexpr int kUnknown = -1;

    // The default clock is the system's monotonic one.
    explicit CTimeLeftEstimator(Clock aClock = Clock());

    // Forgets every job: a new batch.
    void clear();
    // How many encoders run at once.
    void setEncoders(int aCount);

    // aExpectedSeconds: the job's media length; 0 or less when it is not known.
    void addJob(quint64 aId, double aExpectedSeconds);
    // Taken out of the batch before it ended; its work no longer counts.
    void removeJob(quint64 aId);
    void jobStarted(quint64 aId);
    void jobProgress(quint64 aId, double aSecondsDone);
    // A suspended job's clock stands still, and so does its shown estimate, until it resumes.
    void jobPaused(quint64 aId);
    void jobResumed(quint64 aId);
    // Done, whatever the outcome: nothing of it is left. What it converted until then counts
    // towards the speed; one that never started is forgotten.
    void jobEnded(quint64 aId);

    // Whole seconds, or kUnknown. Asking moves the smoothed value on to the clock's time.
    int jobSecondsLeft(quint64 aId);
    int batchSecondsLeft();

private:
    struct Smoothed
    {
        double mShown = kUnknown;
        qint64 mAtMs = 0;
    };

    struct Job
    {
        double mExpectedSeconds = 0;
        double mDoneSeconds = 0;
        qint64 mStartedAtMs = -1;
        qint64 mEndedAtMs = -1;
        qint64 mPausedAtMs = -1;
        Smoothed mLeft;

        bool isRunning() const { return mStartedAtMs >= 0 && mEndedAtMs < 0; }
        bool hasEnded() const { return mEndedAtMs >= 0; }
        bool isPaused() const { return mPausedAtMs >= 0; }
        // Milliseconds it has converted for by aNowMs, pauses left out.
        qint64 ranMs(qint64 aNowMs) const
        {
            const qint64 untilMs = hasEnded() ? mEndedAtMs : isPaused() ? mPausedAtMs : aNowMs;
            return untilMs - mStartedAtMs;
        }
    };

    double rawJobLeft(const Job& aJob, qint64 aNowMs) const;
    double rawBatchLeft(qint64 aNowMs) const;
    double smoothedJobLeft(Job& aJob, qint64 aNowMs);
    static double follow(Smoothed& aSmoothed, double aRaw, qint64 aNowMs);
    static int wholeSeconds(double aSeconds);

    Clock mClock;
    int mEncoders = 1;
    QHash<quint64, Job> mJobs;
    Smoothed mBatchLeft;
};
