/*
 * Counts running time by subtracting the finished pauses from one timer that never stops.
 */
#include "CPausableClock.h"

void CPausableClock::start()
{
    mClock.start();
    mPausedMs = 0;
    mPausedAt = -1;
}

void CPausableClock::pause()
{
    if (!isPaused())
        mPausedAt = mClock.elapsed();
}

void CPausableClock::resume()
{
    if (!isPaused())
        return;
    // Paused at 4000 and resumed at 9000, a reading of 10000 gives 5000.
    mPausedMs += mClock.elapsed() - mPausedAt;
    mPausedAt = -1;
}

qint64 CPausableClock::elapsed() const
{
    if (!mClock.isValid())
        return 0;
    return (isPaused() ? mPausedAt : mClock.elapsed()) - mPausedMs;
}
