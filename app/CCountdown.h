#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// Counts whole seconds down to zero on a clock of its own choosing, so that a test can move time
// instead of waiting for it. The clock is looked at a few times a second; ticked() comes each
// time the seconds left change, elapsed() once at zero.
class CCountdown : public QObject
{
    Q_OBJECT

public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;

    static Clock steadyClock();

    explicit CCountdown(int aSeconds, Clock aClock = steadyClock());

    // For the next start().
    void setClock(Clock aClock) { mClock = std::move(aClock); }
    void start();
    // Nothing more is reported; a countdown that is not running stays as it is.
    void cancel();
    bool isRunning() const { return mTimer.isActive(); }
    int secondsLeft() const { return mSecondsLeft; }
    // Reads the clock now; the countdown's own timer calls it too.
    void check();

signals:
    void ticked(int aSecondsLeft);
    void elapsed();
    void cancelled();

private:
    int mSeconds;
    Clock mClock;
    qint64 mStartMs = 0;
    int mSecondsLeft = 0;
    QTimer mTimer;
};
