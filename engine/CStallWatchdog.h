#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Tells when an encoder has shown no sign of life for its limit: no output and no growth of its
// file. Growth is only seen by looking, so the file is looked at a few times per limit; the
// limit is counted from the last sign itself, never from the look that found it. Time spent
// paused is not counted.
class CStallWatchdog : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>;      // milliseconds, never going back
    using SizeReader = std::function<qint64()>; // the output's size now, negative when unknown

    CStallWatchdog(int aLimitMs, SizeReader aSize);
    // For tests: a clock of their own instead of the monotonic one.
    void setClock(Clock aClock);

    void start();
    void stop();
    void signOfLife();
    void pause();
    void resume();
    bool isPaused() const { return mPausedSince >= 0; }

    // Looks at the output once, and says stalled() when the limit has passed; the watchdog's
    // timer calls it, and tests with a clock of their own call it themselves.
    void check();
    int checkIntervalMs() const { return mTimer.interval(); }

signals:
    void stalled();

private:
    int mLimitMs;
    SizeReader mSize;
    Clock mClock;
    QTimer mTimer;
    qint64 mLastSign = 0;
    qint64 mLastSize = -1;
    qint64 mPausedSince = -1;
};
