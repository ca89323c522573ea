/*
 * Derives the seconds left from a millisecond clock passed in from outside. start() notes the
 * clock's reading, and a repeating timer calls check(), which works the rest out anew from the
 * total time passed, so late timer events do not add up.
 */
#include "CCountdown.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr int kLookIntervalMs = 200;
constexpr qint64 kSecondMs = 1000;

} // namespace

CCountdown::Clock CCountdown::steadyClock()
{
    // A std::function must be copyable; the shared pointer lets all copies of the clock read one
    // start time.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return [clock] { return clock->elapsed(); };
}

CCountdown::CCountdown(int aSeconds, Clock aClock)
    : mSeconds(aSeconds)
    , mClock(std::move(aClock))
    , mSecondsLeft(aSeconds)
{
    mTimer.setInterval(kLookIntervalMs);
    connect(&mTimer, &QTimer::timeout, this, &CCountdown::check);
}

void CCountdown::start()
{
    mStartMs = mClock();
    mSecondsLeft = mSeconds;
    mTimer.start();
    emit ticked(mSecondsLeft);
}

void CCountdown::cancel()
{
    if (!isRunning())
        return;
    mTimer.stop();
    emit cancelled();
}

void CCountdown::check()
{
    if (!isRunning())
        return;
    // With 10 seconds, 9001 ms passed gives (10000 - 9001 + 999) / 1000 = 1, and 10000 ms gives 0.
    const qint64 passed = mClock() - mStartMs;
    // Rounded up, so that the last second shows as 1 until it is over.
    const int left =
        int(std::max<qint64>(0, (mSeconds * kSecondMs - passed + kSecondMs - 1) / kSecondMs));
    if (left == mSecondsLeft)
        return;
    mSecondsLeft = left;
    emit ticked(left);
    if (left > 0)
        return;
    mTimer.stop();
    emit elapsed();
}
