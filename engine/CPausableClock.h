#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// How long something has been under way, leaving out the time it was paused: an estimate made
// after a pause must not take the pause for slowness.
class CPausableClock
{
public:
    void start();
    void pause();
    void resume();
    bool isPaused() const { return mPausedAt >= 0; }
    qint64 elapsed() const;

private:
    QElapsedTimer mClock;
    qint64 mPausedMs = 0;
    qint64 mPausedAt = -1;
};
