/*
 * Helpers for engine tests: they add and probe jobs, wait for the engine, and record its signals
 * as lines of text in the order they arrive. A BatchRecorder has to exist before the batch starts,
 * since it sees only signals sent after its construction. Tests then read the record back with
 * eventsOf() and jobProgress(). The waits run the event loop, so the engine's signals are
 * delivered meanwhile.
 */
#include "BatchRecorder.h"

#include "TestMedia.h"
#include "app/CCatalogue.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CConversionEngine.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CFormatSupport.h"
#include "engine/CJobModel.h"
#include "engine/CMediaInfo.h"
#include "engine/CMediaProbe.h"
#include "engine/CSourceFile.h"

#include <QFileInfo>
#include <QTest>

// True as soon as the engine isn't running, so also at once if the batch was never started. False
// means the time ran out.
bool waitForBatchEnd(const CConversionEngine& aEngine, int aTimeoutMs)
{
    return QTest::qWaitFor([&aEngine] { return !aEngine.isRunning(); }, aTimeoutMs);
}

QList<const CJobModel*> addDescribed(CConversionEngine& aEngine, const QStringList& aPaths,
                                     int aTimeoutMs)
{
    QList<CSourceFile> files;
    for (const QString& path : aPaths)
        files.append(CSourceFile::fromPath(path));
    QList<const CJobModel*> jobs;
    for (const quint64 id : aEngine.addJobs(files))
        jobs.append(aEngine.job(id));
    // The jobs exist before their files have been probed, so their facts can be relied on only
    // after this wait. A timeout gives an empty list.
    if (!QTest::qWaitFor([&aEngine] { return !aEngine.isProbing(); }, aTimeoutMs))
        return {};
    return jobs;
}

// Builds a job without an engine, probing the file directly. If the probe fails, the job is still
// returned as Ready, just without a description.
std::unique_ptr<CJobModel> probedJob(const QString& aPath)
{
    auto job = std::make_unique<CJobModel>(0, aPath);
    job->mSizeText = CMediaInfo::sizeText(QFileInfo(aPath).size());
    job->mStatus = CJobModel::Ready;
    CMediaInfo info;
    if (CMediaProbe().probe(aPath, info))
        job->describe(info);
    return job;
}

BatchRecorder::BatchRecorder(CConversionEngine& aEngine)
{
    // Writes lines such as "job clip 2 40": base name, status as a number, progress. jobProgress()
    // relies on this order.
    connect(&aEngine, &CConversionEngine::jobChanged, this, [this, &aEngine](quint64 aId) {
        const CJobModel* job = aEngine.job(aId);
        mEvents.append(QStringLiteral("job %1 %2 %3")
                           .arg(QFileInfo(job->filePath()).baseName())
                           .arg(job->mStatus)
                           .arg(job->mProgress));
    });
    connect(&aEngine, &CConversionEngine::progress, this, [this](int aProgress) {
        mEvents.append(QStringLiteral("progress %1").arg(aProgress));
    });
    connect(&aEngine, &CConversionEngine::progressMaximumChanged, this,
            [this](int aMaximum) { mEvents.append(QStringLiteral("maximum %1").arg(aMaximum)); });
}

// Gives the progress values of one job with repeats in a row dropped, since a job may also change
// without progressing: 0, 0, 40, 40, 0 becomes 0, 40, 0. The base name must have no spaces,
// because the line is split at them.
QList<int> BatchRecorder::jobProgress(const QString& aBaseName) const
{
    QList<int> values;
    const QStringList jobEvents = eventsOf(QStringLiteral("job"));
    for (const QString& event : jobEvents) {
        const QStringList parts = event.split(QLatin1Char(' '));
        if (parts.at(0) != aBaseName)
            continue;
        const int value = parts.at(2).toInt();
        if (values.isEmpty() || values.last() != value)
            values.append(value);
    }
    return values;
}

QStringList BatchRecorder::eventsOf(const QString& aKind) const
{
    QStringList result;
    // The space keeps a kind from matching a longer word that starts the same. For "progress", the
    // line "progress 40" gives "40", and a line with nothing after the kind gives an empty string,
    // so it still counts.
    const QString prefix = aKind + QLatin1Char(' ');
    const QStringList all = events();
    for (const QString& event : all) {
        if (event == aKind)
            result.append(QString());
        else if (event.startsWith(prefix))
            result.append(event.mid(prefix.size()));
    }
    return result;
}

// Asks the real encoder program about the muxers and encoders that belong to the catalogue's
// output formats.
CEncoderCapabilities realCapabilities(const CCatalogue& aCatalogue)
{
    QList<const CFormatInfo*> formats;
    for (const QString& name : aCatalogue.outputFormatNames())
        formats << aCatalogue.outputFormat(name);
    return CCapabilitiesReader::read(TestMedia::encoder(), CFormatSupport::muxersOf(formats),
                                     CFormatSupport::encodersOf(formats));
}
