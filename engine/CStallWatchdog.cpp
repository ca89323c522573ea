/*
 * Watches the size of an output file on a timer and reports when neither growth nor an outside
 * sign of life has come within the limit. start() takes the first size and time, and check()
 * compares later ones with them. Pausing stops the timer, and resuming moves the last sign
 * forward.
 */
#include "CStallWatchdog.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace {

// Twenty looks per limit, at most one a second: a frozen encoder is ended within a second
// of its limit.
constexpr int kLooksPerLimit = 20;
constexpr int kLongestIntervalMs = 1000;

qint64 monotonicMs()
{
    return QDeadlineTimer::current().deadline();
}

} // namespace

CStallWatchdog::CStallWatchdog(int aLimitMs, SizeReader aSize)
    : mLimitMs(aLimitMs)
    , mSize(std::move(aSize))
    , mClock(monotonicMs)
{
    // A limit of 5000 ms is checked every 250 ms, one of 60000 ms every 1000; the lower bound
    // keeps a tiny limit from giving 0.
    mTimer.setInterval(std::clamp(aLimitMs / kLooksPerLimit, 1, kLongestIntervalMs));
    connect(&mTimer, &QTimer::timeout, this, &CStallWatchdog::check);
}

void CStallWatchdog::setClock(Clock aClock)
{
    mClock = std::move(aClock);
}

void CStallWatchdog::start()
{
    mPausedSince = -1;
    mLastSize = mSize();
    signOfLife();
    mTimer.start();
}

void CStallWatchdog::stop()
{
    mTimer.stop();
}

void CStallWatchdog::signOfLife()
{
    mLastSign = mClock();
}

void CStallWatchdog::pause()
{
    if (isPaused())
        return;
    mPausedSince = mClock();
    mTimer.stop();
}

void CStallWatchdog::resume()
{
    if (!isPaused())
        return;
    // Silence from before the pause still counts: 3 seconds quiet before it are 3 seconds after
    // it.
    mLastSign += mClock() - mPausedSince;
    mPausedSince = -1;
    mTimer.start();
}

void CStallWatchdog::check()
{
    if (isPaused())
        return;
    const qint64 size = mSize();
    // Any change counts as life, also a shrinking file.
    if (size != mLastSize) {
        mLastSize = size;
        signOfLife();
        return;
    }
    if (mClock() - mLastSign < mLimitMs)
        return;
    // Stopped before the signal, so that the timer does not report the same stall again.
    mTimer.stop();
    emit stalled();
}
