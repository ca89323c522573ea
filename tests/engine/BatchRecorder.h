#pragma once

#include <QMutex>
#include <QObject>
#include <QStringList>

class CConvertThread;

// Runs the event loop until the engine's batch has ended; false when it is still running after
// aTimeoutMs.
bool waitForBatchEnd(const CConvertThread& aThread, int aTimeoutMs);

// Records the conversion thread's signals in the order they are emitted, with the job's state at
// that moment, from whichever thread emits them. Read it after the batch has ended.
//   "job <base name> <status> <progress>", "progress <total>", "maximum <max>", "fresh"
class BatchRecorder : public QObject
{
public:
    explicit BatchRecorder(CConvertThread& aThread);

    QStringList events() const;
    // The distinct progress values a job went through, in order.
    QList<int> jobProgress(const QString& aBaseName) const;
    // The events of one kind ("job", "progress", ...), without the kind.
    QStringList eventsOf(const QString& aKind) const;
    void clear();

private:
    void record(const QString& aEvent);

    mutable QMutex mMutex;
    QStringList mEvents;
};
