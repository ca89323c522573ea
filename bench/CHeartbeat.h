#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// Beats every 10 ms on the GUI thread; the longest gap between two beats is the longest time the
// window could not respond. On a loaded machine part of a gap is the thread waiting for a core,
// so the beat also keeps the longest stretch the thread itself was working between two beats.
class CHeartbeat : public QObject
{
public:
    CHeartbeat();

    void restart();
    qint64 longestGapMs() const { return mLongestGapMs; }
    // -1 where the thread's own time cannot be read.
    qint64 longestBusyMs() const { return mLongestBusyMs; }

private:
    void beat();

    QTimer mTimer;
    QElapsedTimer mSinceLastBeat;
    qint64 mLongestGapMs = 0;
    qint64 mLastBusyNs = 0;
    qint64 mLongestBusyMs = 0;
};
