#include "CTimeLeftEstimator.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace {

CTimeLeftEstimator::Clock systemClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

} // namespace

CTimeLeftEstimator::CTimeLeftEstimator(Clock aClock)
    : mClock(aClock ? std::move(aClock) : systemClock())
{
}

void CTimeLeftEstimator::clear()
{
    mJobs.clear();
    mBatchLeft = Smoothed();
}

void CTimeLeftEstimator::setEncoders(int aCount)
{
    mEncoders = std::max(1, aCount);
}

void CTimeLeftEstimator::addJob(quint64 aId, double aExpectedSeconds)
{
    Job job;
    job.mExpectedSeconds = std::max(0.0, aExpectedSeconds);
    mJobs.insert(aId, job);
}

void CTimeLeftEstimator::removeJob(quint64 aId)
{
    mJobs.remove(aId);
}

void CTimeLeftEstimator::jobStarted(quint64 aId)
{
    const auto job = mJobs.find(aId);
    if (job == mJobs.end())
        return;
    job->mStartedAtMs = mClock();
    job->mEndedAtMs = -1;
    job->mDoneSeconds = 0;
    job->mLeft = Smoothed();
}

void CTimeLeftEstimator::jobProgress(quint64 aId, double aSecondsDone)
{
    const auto job = mJobs.find(aId);
    if (job != mJobs.end() && job->isRunning())
        job->mDoneSeconds = std::max(0.0, aSecondsDone);
}

void CTimeLeftEstimator::jobPaused(quint64 aId)
{
    const auto job = mJobs.find(aId);
    if (job != mJobs.end() && job->isRunning() && !job->isPaused())
        job->mPausedAtMs = mClock();
}

void CTimeLeftEstimator::jobResumed(quint64 aId)
{
    const auto job = mJobs.find(aId);
    if (job == mJobs.end() || !job->isPaused())
        return;
    const qint64 now = mClock();
    job->mStartedAtMs += now - job->mPausedAtMs;
    job->mPausedAtMs = -1;
    // The shown value counts down again from where it stood.
    job->mLeft.mAtMs = now;
}

void CTimeLeftEstimator::jobEnded(quint64 aId)
{
    const auto job = mJobs.find(aId);
    if (job == mJobs.end())
        return;
    // A job refused before its encoder ran took no time: counted, it would make the encoders
    // look endlessly fast. One that ran keeps what it converted as its part of the speed; an
    // ended job has nothing left, whatever its outcome.
    if (job->mStartedAtMs < 0) {
        mJobs.erase(job);
        return;
    }
    job->mEndedAtMs = job->isPaused() ? job->mPausedAtMs : mClock();
}

int CTimeLeftEstimator::jobSecondsLeft(quint64 aId)
{
    const auto job = mJobs.find(aId);
    if (job == mJobs.end() || !job->isRunning())
        return kUnknown;
    return wholeSeconds(smoothedJobLeft(*job, mClock()));
}

int CTimeLeftEstimator::batchSecondsLeft()
{
    const qint64 now = mClock();
    double longestJob = kUnknown;
    for (Job& job : mJobs) {
        if (job.isRunning())
            longestJob = std::max(longestJob, smoothedJobLeft(job, now));
    }
    double left = follow(mBatchLeft, rawBatchLeft(now), now);
    if (left == kUnknown)
        return kUnknown;
    // The batch cannot end before the job still running longest does, also on screen.
    left = std::max(left, longestJob);
    mBatchLeft.mShown = left;
    return wholeSeconds(left);
}

double CTimeLeftEstimator::rawJobLeft(const Job& aJob, qint64 aNowMs) const
{
    const qint64 ranMs = aJob.ranMs(aNowMs);
    if (aJob.mExpectedSeconds <= 0 || ranMs < kWarmUpMs || aJob.mDoneSeconds <= 0)
        return kUnknown;
    const double speed = aJob.mDoneSeconds / (ranMs / 1000.0);
    return std::max(0.0, aJob.mExpectedSeconds - aJob.mDoneSeconds) / speed;
}

double CTimeLeftEstimator::rawBatchLeft(qint64 aNowMs) const
{
    // The speed of one encoder, over everything converted so far, ended jobs included.
    double doneSeconds = 0;
    double busySeconds = 0;
    double knownLength = 0;
    int knownJobs = 0;
    bool warmedUp = false;
    for (const Job& job : mJobs) {
        if (job.mExpectedSeconds > 0) {
            knownLength += job.mExpectedSeconds;
            ++knownJobs;
        }
        if (job.mStartedAtMs < 0)
            continue;
        const qint64 ranMs = job.ranMs(aNowMs);
        doneSeconds += job.mDoneSeconds;
        busySeconds += ranMs / 1000.0;
        warmedUp = warmedUp || job.hasEnded() || ranMs >= kWarmUpMs;
    }
    if (!warmedUp || doneSeconds <= 0 || busySeconds <= 0)
        return kUnknown;
    // A job of unknown length is taken to be as long as the others on average.
    const double typicalLength = knownJobs > 0 ? knownLength / knownJobs : 0;
    double leftSeconds = 0;
    int jobsLeft = 0;
    for (const Job& job : mJobs) {
        if (job.hasEnded())
            continue;
        const double length = job.mExpectedSeconds > 0 ? job.mExpectedSeconds : typicalLength;
        leftSeconds += std::max(0.0, length - job.mDoneSeconds);
        ++jobsLeft;
    }
    if (jobsLeft == 0)
        return 0;
    const double speed = doneSeconds / busySeconds;
    return leftSeconds / (speed * std::min(mEncoders, jobsLeft));
}

double CTimeLeftEstimator::smoothedJobLeft(Job& aJob, qint64 aNowMs)
{
    if (aJob.isPaused())
        return aJob.mLeft.mShown;
    return follow(aJob.mLeft, rawJobLeft(aJob, aNowMs), aNowMs);
}

double CTimeLeftEstimator::follow(Smoothed& aSmoothed, double aRaw, qint64 aNowMs)
{
    if (aRaw == kUnknown) {
        // An estimate once shown keeps counting down rather than falling back to "estimating…".
        if (aSmoothed.mShown == kUnknown)
            return kUnknown;
        aRaw = aSmoothed.mShown;
    }
    if (aSmoothed.mShown == kUnknown) {
        aSmoothed = {aRaw, aNowMs};
        return aRaw;
    }
    const double elapsed = (aNowMs - aSmoothed.mAtMs) / 1000.0;
    const double countedDown = aSmoothed.mShown - elapsed;
    const double drift = kDriftPerSecond * elapsed;
    aSmoothed = {std::max(0.0, std::clamp(aRaw, countedDown - drift, countedDown + drift)), aNowMs};
    return aSmoothed.mShown;
}

int CTimeLeftEstimator::wholeSeconds(double aSeconds)
{
    return aSeconds < 0 ? kUnknown : int(std::lround(aSeconds));
}
