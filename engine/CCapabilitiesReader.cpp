/*
 * Runs the encoder several times and feeds each text it prints to a capabilities object. The
 * version and muxer listings come first, since without muxers the rest is skipped; then come the
 * encoders and a help text for each requested muxer that was listed. readInBackground() moves this
 * work to a pool thread, and readOnce() keeps the resulting future for each program.
 */
#include "CCapabilitiesReader.h"

#include "engine/CEncoderProcess.h"

#include <QHash>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

namespace {

Q_LOGGING_CATEGORY(lcCapabilities, "kalvenor.engine.capabilities")

// Each listing takes the encoder a few milliseconds; one that takes this long is stuck.
constexpr int kTimeLimitMs = 15000;
constexpr int kParallelRuns = 4;

const QString kHideBanner = QStringLiteral("-hide_banner");

} // namespace

CEncoderCapabilities CCapabilitiesReader::read(const QString& aProgram, const QStringList& aMuxers)
{
    CEncoderCapabilities capabilities;
    capabilities.readVersion(output(aProgram, {kHideBanner, QStringLiteral("-version")}));
    capabilities.readMuxers(output(aProgram, {kHideBanner, QStringLiteral("-muxers")}));
    // A program that cannot be run ends here after two attempts, not after one for each muxer.
    if (!capabilities.isKnown()) {
        qCWarning(lcCapabilities) << "no muxers listed by" << aProgram;
        return capabilities;
    }
    capabilities.readEncoders(output(aProgram, {kHideBanner, QStringLiteral("-encoders")}));
    // Only muxers the encoder has listed are asked about, which saves runs that could tell
    // nothing.
    QStringList muxers;
    for (const QString& muxer : aMuxers) {
        if (capabilities.hasMuxer(muxer))
            muxers << muxer;
    }
    // Dozens of short runs whose start-up dominates: a few at a time.
    QThreadPool pool;
    // A pool of its own keeps the limit local and the work apart from the global pool, where
    // readInBackground() may already be occupying a thread with this call.
    pool.setMaxThreadCount(kParallelRuns);
    // Results come back in the order of the input, whichever run ends first, so helps.at(i)
    // belongs to muxers.at(i). The tasks only fetch text; the shared capabilities object is
    // changed afterwards, on the calling thread.
    const QStringList helps =
        QtConcurrent::blockingMapped(&pool, muxers, [&](const QString& aMuxer) {
            return output(aProgram,
                          {kHideBanner, QStringLiteral("-h"), QStringLiteral("muxer=") + aMuxer});
        });
    for (qsizetype i = 0; i < muxers.size(); ++i)
        capabilities.readMuxerHelp(muxers.at(i), helps.at(i));
    qCDebug(lcCapabilities) << "encoder version" << capabilities.version();
    return capabilities;
}

QFuture<CEncoderCapabilities> CCapabilitiesReader::readInBackground(const QString& aProgram,
                                                                    const QStringList& aMuxers)
{
    // Captured by value, because the caller's strings may be gone when the task runs.
    return QtConcurrent::run([aProgram, aMuxers] { return read(aProgram, aMuxers); });
}

QFuture<CEncoderCapabilities> CCapabilitiesReader::readOnce(const QString& aProgram,
                                                            const QStringList& aMuxers)
{
    static QHash<QString, QFuture<CEncoderCapabilities>> readings;
    // The future is stored while the reading still runs, so a second call shares it instead of
    // starting another. A failed reading is kept as well and is not tried again.
    if (!readings.contains(aProgram))
        readings.insert(aProgram, readInBackground(aProgram, aMuxers));
    return readings.value(aProgram);
}

QString CCapabilitiesReader::output(const QString& aProgram, const QStringList& aArguments)
{
    if (aProgram.isEmpty())
        return {};
    CEncoderProcess process;
    // Takes in text from both standard output and standard error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(aProgram, aArguments, QIODevice::ReadOnly);
    // A failed start, a timeout or a crash counts as no answer. The exit code is not looked at, so
    // a run that ends with an error code still returns its text.
    if (!process.waitForFinished(kTimeLimitMs) || process.exitStatus() != QProcess::NormalExit) {
        qCWarning(lcCapabilities) << "no answer from" << aProgram << aArguments;
        return {};
    }
    return QString::fromUtf8(process.readAll());
}
