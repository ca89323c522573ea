#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>

class CCatalogue;
class CConversionEngine;
class CEncoderCapabilities;
class CJobModel;

// Runs the event loop until the engine's batch has ended; false when it is still running after
// aTimeoutMs.
bool waitForBatchEnd(const CConversionEngine& aEngine, int aTimeoutMs);

// Adds the files to the engine and waits until their probes have ended; empty when they did not
// end within aTimeoutMs.
QList<const CJobModel*> addDescribed(CConversionEngine& aEngine, const QStringList& aPaths,
                                     int aTimeoutMs = 30000);

// A job described by the program's own probe, run at once, outside any engine: how a test reads
// a result back.
std::unique_ptr<CJobModel> probedJob(const QString& aPath);

// What the real encoder on the search path can do with every output format of aCatalogue.
CEncoderCapabilities realCapabilities(const CCatalogue& aCatalogue);

// Records the engine's signals in the order they are emitted, with the job's state at that
// moment. Read it after the batch has ended.
//   "job <base name> <status> <progress>", "progress <total>", "maximum <max>"
class BatchRecorder : public QObject
{
public:
    explicit BatchRecorder(CConversionEngine& aEngine);

    QStringList events() const { return mEvents; }
    // The distinct progress values a job went through, in order.
    QList<int> jobProgress(const QString& aBaseName) const;
    // The events of one kind ("job", "progress", ...), without the kind.
    QStringList eventsOf(const QString& aKind) const;
    void clear() { mEvents.clear(); }

private:
    QStringList mEvents;
};
