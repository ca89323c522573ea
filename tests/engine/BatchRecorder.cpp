/*
 * Turns the engine's signals into short strings in one list and lets a test read them back whole,
 * by kind or by job. The slots are connected directly, so record runs on the emitting thread
 * before the emitter goes on; the mutex guards the list against a reader on another thread.
 */
#include "BatchRecorder.h"

#include "engine/CConvertThread.h"
#include "engine/CJobModel.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QTest>

bool waitForBatchEnd(const CConvertThread& aThread, int aTimeoutMs)
{
    return QTest::qWaitFor([&aThread] { return !aThread.isRunning(); }, aTimeoutMs);
}

BatchRecorder::BatchRecorder(CConvertThread& aThread)
{
    connect(
        &aThread, &CConvertThread::jobStatusChanged, this,
        [this](CJobModel* apJob) {
            // baseName ends at the first dot, so clip.part1.fake is recorded as clip.
            record(QStringLiteral("job %1 %2 %3")
                       .arg(QFileInfo(apJob->filePath()).baseName())
                       .arg(apJob->mStatus.load())
                       .arg(apJob->mProgress.load()));
        },
        Qt::DirectConnection);
    connect(
        &aThread, &CConvertThread::progress, this,
        [this](int aProgress) { record(QStringLiteral("progress %1").arg(aProgress)); },
        Qt::DirectConnection);
    connect(
        &aThread, &CConvertThread::progressMaximumChanged, this,
        [this](int aMaximum) { record(QStringLiteral("maximum %1").arg(aMaximum)); },
        Qt::DirectConnection);
    connect(
        &aThread, &CConvertThread::requestForFreshJobs, this,
        [this] { record(QStringLiteral("fresh")); }, Qt::DirectConnection);
}

QStringList BatchRecorder::events() const
{
    QMutexLocker locker(&mMutex);
    return mEvents;
}

QList<int> BatchRecorder::jobProgress(const QString& aBaseName) const
{
    QList<int> values;
    // Without the kind an event reads "a 1 50": name, status, progress. A space in a job's name
    // would shift these positions.
    const QStringList jobEvents = eventsOf(QStringLiteral("job"));
    for (const QString& event : jobEvents) {
        const QStringList parts = event.split(QLatin1Char(' '));
        if (parts.at(0) != aBaseName)
            continue;
        const int value = parts.at(2).toInt();
        // Drops neighbouring repeats only; a value that comes back after another one is listed
        // again.
        if (values.isEmpty() || values.last() != value)
            values.append(value);
    }
    return values;
}

QStringList BatchRecorder::eventsOf(const QString& aKind) const
{
    QStringList result;
    const QString prefix = aKind + QLatin1Char(' ');
    const QStringList all = events();
    for (const QString& event : all) {
        // An event without a value, such as "fresh", gives an empty string, so the result still
        // counts it.
        if (event == aKind)
            result.append(QString());
        else if (event.startsWith(prefix))
            result.append(event.mid(prefix.size()));
    }
    return result;
}

void BatchRecorder::clear()
{
    QMutexLocker locker(&mMutex);
    mEvents.clear();
}

void BatchRecorder::record(const QString& aEvent)
{
    QMutexLocker locker(&mMutex);
    mEvents.append(aEvent);
}
