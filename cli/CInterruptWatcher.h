#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the terminal's interrupt (Ctrl+C), its hang-up and a polite termination request into a
// signal on the
// thread that owns the watcher, so that they are handled like any other event. While a watcher
// exists, the process is not ended by them. One watcher at a time.
class CInterruptWatcher : public QObject
{
    Q_OBJECT

public:
    explicit CInterruptWatcher(QObject* apParent = nullptr);
    ~CInterruptWatcher() override;

signals:
    // Once per request; aCount is 1 for the first, 2 for the second, and so on.
    void interrupted(int aCount);

private slots:
    // Also reached by name from the platform's handler thread.
    void onRequest();

private:
    int mCount = 0;
    QSocketNotifier* mpNotifier = nullptr;
};
