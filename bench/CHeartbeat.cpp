/*
 * A repeating timer takes two readings at each beat, the wall time and the thread's processor time
 * since the beat before, and keeps the largest of each. restart() begins a new measurement. Both
 * must run on the same thread, because the processor clock belongs to the caller.
 */
#include "CHeartbeat.h"

#include <algorithm>

#ifdef Q_OS_UNIX
#include <time.h>
#endif

namespace {

constexpr int kBeatMs = 10;

// Platform spot: the calling thread's own processor time; -1 where it cannot be read.
qint64 threadBusyNs()
{
#ifdef Q_OS_UNIX
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return -1;
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
#else
    return -1;
#endif
}

} // namespace

CHeartbeat::CHeartbeat()
{
    mTimer.setTimerType(Qt::PreciseTimer);
    connect(&mTimer, &QTimer::timeout, this, &CHeartbeat::beat);
    mTimer.start(kBeatMs);
    restart();
}

void CHeartbeat::restart()
{
    mLongestGapMs = 0;
    mLastBusyNs = threadBusyNs();
    mLongestBusyMs = mLastBusyNs < 0 ? -1 : 0;
    mSinceLastBeat.start();
}

void CHeartbeat::beat()
{
    // QElapsedTimer::restart() returns the gap and starts the next one in a single step, so no
    // time is lost between beats.
    mLongestGapMs = std::max(mLongestGapMs, mSinceLastBeat.restart());
    const qint64 busyNs = threadBusyNs();
    // Rounded down to whole milliseconds: 1,999,999 ns count as 1.
    if (busyNs >= 0 && mLastBusyNs >= 0)
        mLongestBusyMs = std::max(mLongestBusyMs, (busyNs - mLastBusyNs) / 1000000);
    mLastBusyNs = busyNs;
}
