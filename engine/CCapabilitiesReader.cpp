/*
 * Runs the encoder with its listing and help switches and collects the printed text into one
 * CEncoderCapabilities. read() works from general to particular: the version, then the listings,
 * then the help of muxers and of encoders, because the earlier answers decide which later
 * questions are asked. Everything but the version goes through CCapabilitiesCache, singly in
 * answer() or in bulk in answers(), and what the cache lacks comes from output(). A run that fails
 * yields empty text rather than an error.
 */
#include "CCapabilitiesReader.h"

#include "engine/CCapabilitiesCache.h"
#include "engine/CEncoderProcess.h"
#include "engine/CEncoderVersion.h"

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
// Each pool thread blocks on its own process, so ten unanswered queries keep at most four encoders
// running at once.
constexpr int kParallelRuns = 4;

const QString kHideBanner = QStringLiteral("-hide_banner");

} // namespace

CEncoderCapabilities CCapabilitiesReader::read(const QString& aProgram, const QStringList& aMuxers,
                                               const QStringList& aEncoders, Answers aAnswers)
{
    CEncoderCapabilities capabilities;
    // Always asked: the version line tells a replaced encoder whose file looks the same.
    const QString version = output(aProgram, {kHideBanner, QStringLiteral("-version")});
    capabilities.readVersion(version);
    // The version line goes in along with the program, so the version has to be read before the
    // cache can be built.
    CCapabilitiesCache cache(aAnswers == Answers::Remembered ? aProgram : QString(),
                             CEncoderVersion::versionLine(version.toUtf8()));
    capabilities.readMuxers(answer(aProgram, cache, {kHideBanner, QStringLiteral("-muxers")}));
    // Leaving here skips cache.save(), so nothing from this reading is saved.
    if (!capabilities.isKnown()) {
        qCWarning(lcCapabilities) << "no muxers listed by" << aProgram;
        return capabilities;
    }
    capabilities.readEncoders(answer(aProgram, cache, {kHideBanner, QStringLiteral("-encoders")}));
    capabilities.readLayouts(answer(aProgram, cache, {kHideBanner, QStringLiteral("-layouts")}));
    QFile table(QStringLiteral(":/configs/limits.xml"));
    // The table is a Qt resource; if it does not open, the reading goes on without it.
    if (table.open(QIODevice::ReadOnly))
        capabilities.readLimitsTable(QString::fromUtf8(table.readAll()));
    QStringList muxers;
    for (const QString& muxer : aMuxers) {
        if (capabilities.hasMuxer(muxer))
            muxers << muxer;
    }
    // helps.at(i) belongs to muxers.at(i), so the list must not change between this call and the
    // loop below.
    const QStringList helps = answers(aProgram, cache, muxers, QStringLiteral("muxer="));
    QStringList encoders;
    // Turns a codec into its encoder and drops empty, unlisted and repeated ones: two muxers that
    // share a default encoder cost one help query.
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
    const QStringList encoderHelps = answers(aProgram, cache, encoders, QStringLiteral("encoder="));
    for (qsizetype i = 0; i < encoders.size(); ++i)
        capabilities.readEncoderHelp(encoders.at(i), encoderHelps.at(i));
    cache.save();
    qCDebug(lcCapabilities) << "encoder version" << capabilities.version();
    return capabilities;
}

QFuture<CEncoderCapabilities> CCapabilitiesReader::readInBackground(const QString& aProgram,
                                                                    const QStringList& aMuxers,
                                                                    const QStringList& aEncoders,
                                                                    Answers aAnswers)
{
    // Captured by value, as the caller's arguments may be gone before the pool thread runs.
    return QtConcurrent::run([aProgram, aMuxers, aEncoders, aAnswers] {
        return read(aProgram, aMuxers, aEncoders, aAnswers);
    });
}

QFuture<CEncoderCapabilities> CCapabilitiesReader::readOnce(const QString& aProgram,
                                                            const QStringList& aMuxers,
                                                            const QStringList& aEncoders)
{
    static QHash<QString, QFuture<CEncoderCapabilities>> readings;
    if (!readings.contains(aProgram))
        readings.insert(aProgram,
                        readInBackground(aProgram, aMuxers, aEncoders, Answers::Remembered));
    return readings.value(aProgram);
}

QString CCapabilitiesReader::answer(const QString& aProgram, CCapabilitiesCache& aCache,
                                    const QStringList& aArguments)
{
    if (aCache.contains(aArguments))
        return aCache.answer(aArguments);
    const QString text = output(aProgram, aArguments);
    aCache.insert(aArguments, text);
    return text;
}

QStringList CCapabilitiesReader::answers(const QString& aProgram, CCapabilitiesCache& aCache,
                                         const QStringList& aNames, const QString& aTopic)
{
    // One query per name in the order of aNames; unanswered holds just those the cache lacks.
    QList<QStringList> queries;
    QList<QStringList> unanswered;
    for (const QString& name : aNames) {
        queries.append({kHideBanner, QStringLiteral("-h"), aTopic + name});
        if (!aCache.contains(queries.last()))
            unanswered.append(queries.last());
    }
    // A pool of its own, since read() may itself be occupying a thread of the global one.
    QThreadPool pool;
    pool.setMaxThreadCount(kParallelRuns);
    // Results come back in the order of the queries, whichever run ends first. The workers never
    // touch aCache; it is filled afterwards on the calling thread.
    const QStringList texts = QtConcurrent::blockingMapped(
        &pool, unanswered, [&](const QStringList& aQuery) { return output(aProgram, aQuery); });
    for (qsizetype i = 0; i < unanswered.size(); ++i)
        aCache.insert(unanswered.at(i), texts.at(i));
    QStringList results;
    for (const QStringList& query : std::as_const(queries)) {
        // With names a, b, c and only b cached, unanswered is a, c: c is found at 1 and takes
        // texts.at(1), while b gives -1 and comes from the cache.
        const qsizetype fresh = unanswered.indexOf(query);
        results.append(fresh >= 0 ? texts.at(fresh) : aCache.answer(query));
    }
    return results;
}

QString CCapabilitiesReader::output(const QString& aProgram, const QStringList& aArguments)
{
    if (aProgram.isEmpty())
        return {};
    CEncoderProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(aProgram, aArguments, QIODevice::ReadOnly);
    // False covers both a failed start and a timeout. The exit code is not looked at, so text
    // printed before a non-zero exit still counts as an answer.
    if (!process.waitForFinished(kTimeLimitMs) || process.exitStatus() != QProcess::NormalExit) {
        qCWarning(lcCapabilities) << "no answer from" << aProgram << aArguments;
        return {};
    }
    return QString::fromUtf8(process.readAll());
}
