#include "CCapabilitiesReader.h"

#include "engine/CEncoderProcess.h"

#include <QFile>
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

CEncoderCapabilities CCapabilitiesReader::read(const QString& aProgram, const QStringList& aMuxers,
                                               const QStringList& aEncoders)
{
    CEncoderCapabilities capabilities;
    capabilities.readVersion(output(aProgram, {kHideBanner, QStringLiteral("-version")}));
    capabilities.readMuxers(output(aProgram, {kHideBanner, QStringLiteral("-muxers")}));
    if (!capabilities.isKnown()) {
        qCWarning(lcCapabilities) << "no muxers listed by" << aProgram;
        return capabilities;
    }
    capabilities.readEncoders(output(aProgram, {kHideBanner, QStringLiteral("-encoders")}));
    capabilities.readLayouts(output(aProgram, {kHideBanner, QStringLiteral("-layouts")}));
    QFile table(QStringLiteral(":/configs/limits.xml"));
    if (table.open(QIODevice::ReadOnly))
        capabilities.readLimitsTable(QString::fromUtf8(table.readAll()));
    QStringList muxers;
    for (const QString& muxer : aMuxers) {
        if (capabilities.hasMuxer(muxer))
            muxers << muxer;
    }
    const QStringList helps = outputs(aProgram, muxers, QStringLiteral("muxer="));
    QStringList encoders;
    const auto wanted = [&](const QString& aCodec) {
        const QString encoder = capabilities.encoderOf(aCodec);
        if (!aCodec.isEmpty() && capabilities.hasEncoder(encoder) && !encoders.contains(encoder))
            encoders << encoder;
    };
    for (qsizetype i = 0; i < muxers.size(); ++i) {
        capabilities.readMuxerHelp(muxers.at(i), helps.at(i));
        for (int kind = 0; kind < CEncoderCapabilities::kStreamKinds; ++kind)
            wanted(capabilities.defaultCodec(muxers.at(i), CEncoderCapabilities::StreamKind(kind)));
    }
    for (const QString& codec : aEncoders)
        wanted(codec);
    const QStringList encoderHelps = outputs(aProgram, encoders, QStringLiteral("encoder="));
    for (qsizetype i = 0; i < encoders.size(); ++i)
        capabilities.readEncoderHelp(encoders.at(i), encoderHelps.at(i));
    qCDebug(lcCapabilities) << "encoder version" << capabilities.version();
    return capabilities;
}

QFuture<CEncoderCapabilities> CCapabilitiesReader::readInBackground(const QString& aProgram,
                                                                    const QStringList& aMuxers,
                                                                    const QStringList& aEncoders)
{
    return QtConcurrent::run(
        [aProgram, aMuxers, aEncoders] { return read(aProgram, aMuxers, aEncoders); });
}

QFuture<CEncoderCapabilities> CCapabilitiesReader::readOnce(const QString& aProgram,
                                                            const QStringList& aMuxers,
                                                            const QStringList& aEncoders)
{
    static QHash<QString, QFuture<CEncoderCapabilities>> readings;
    if (!readings.contains(aProgram))
        readings.insert(aProgram, readInBackground(aProgram, aMuxers, aEncoders));
    return readings.value(aProgram);
}

QStringList CCapabilitiesReader::outputs(const QString& aProgram, const QStringList& aNames,
                                         const QString& aTopic)
{
    QThreadPool pool;
    pool.setMaxThreadCount(kParallelRuns);
    return QtConcurrent::blockingMapped(&pool, aNames, [&](const QString& aName) {
        return output(aProgram, {kHideBanner, QStringLiteral("-h"), aTopic + aName});
    });
}

QString CCapabilitiesReader::output(const QString& aProgram, const QStringList& aArguments)
{
    if (aProgram.isEmpty())
        return {};
    CEncoderProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(aProgram, aArguments, QIODevice::ReadOnly);
    if (!process.waitForFinished(kTimeLimitMs) || process.exitStatus() != QProcess::NormalExit) {
        qCWarning(lcCapabilities) << "no answer from" << aProgram << aArguments;
        return {};
    }
    return QString::fromUtf8(process.readAll());
}
