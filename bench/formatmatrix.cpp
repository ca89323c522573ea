// Format matrix: every offered output format written by the engine, with the encoder installed
// here, from the kinds of source users bring (tools/realmedia.sh writes them: the three test
// clips, 1080p HEVC 10-bit with 5.1 sound, a portrait phone clip, interlaced PAL, two languages
// with subtitles, 96 kHz 6-channel FLAC, an MP3 with a cover, 4K, an odd size, a cut-short
// download). Prints one table row per format, one cell per source: "ok", "warn" (converted, with
// a warning on its row: a track not kept, a damaged source), "REFUSED" (before the encoder
// started), "FAILED", or "ok?" where a check of the result failed; then each reason and warning,
// the streams kept from each source, the failed checks (length against what can be read of the
// source, the phone clip upright, no combing left in a progressive output from the interlaced
// source) and, for the two small clips, each video output's PSNR against its source and the
// formats more than 3 dB below Matroska's output. The encoder is the one the program finds; put
// another first on PATH to measure it. Usage: formatmatrix [seconds]
#include "TestMedia.h"
#include "app/CBatchSettings.h"
#include "app/CCatalogue.h"
#include "app/CFormatAlternative.h"
#include "app/CFormatInfo.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CConversionEngine.h"
#include "engine/CConvertCommand.h"
#include "engine/CEncoderLocator.h"
#include "engine/CFormatSupport.h"
#include "engine/CJobModel.h"
#include "engine/CProbeRunner.h"
#include "engine/CSourceFacts.h"
#include "engine/CSourceFile.h"
#include "engine/CSourceFit.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kBatchTimeoutMs = 600000;
constexpr double kAllowedLossDb = 3.0;
constexpr int kMostShift = 3;
constexpr int kSimultaneous = 4;
const QString kReference = QStringLiteral("MATROSKA");

void quietDebug(QtMsgType aType, const QMessageLogContext&, const QString& aText)
{
    if (aType != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(aText));
}

struct Source
{
    QString label;
    QString path;
    QSize size;         // of the two clips the PSNR is measured against
    int pictures = -1;  // of those two
    double seconds = 0; // as the source's header says
    // What can be read of it: less than the header says where the source is cut short, and then
    // its results are measured against this.
    double readSeconds = 0;
};

const QString kPhone = QStringLiteral("phone-portrait-vfr");
const QString kInterlaced = QStringLiteral("interlaced-pal");

QList<Source> makeSources(const QString& aDirectory, int aSeconds)
{
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FFMPEG"), CEncoderLocator::locate(QStringLiteral("ffmpeg")));
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral(KALVENOR_REALMEDIA_SCRIPT),
                 {aDirectory, QString::number(aSeconds)});
    if (!script.waitForFinished(kBatchTimeoutMs) || script.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", script.readAllStandardError().constData());
        return {};
    }
    QList<Source> sources;
    const QString listing = QString::fromUtf8(script.readAllStandardOutput());
    for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        Source source{line.left(space), line.mid(space + 1), QSize()};
        if (source.label == QLatin1String("avi-320x240"))
            source.size = QSize(320, 240);
        else if (source.label == QLatin1String("mp4-640x360"))
            source.size = QSize(640, 360);
        sources << source;
    }
    return sources;
}

// The picture area of an output: the whole frame, or, where the picture was padded into a size
// the codec takes, the part inside the bars (the largest centred area of the source's shape).
// The picture area of an output: the whole frame, or, where the picture was padded into a size
// the codec takes, the part inside the bars (the largest centred area of the source's shape, as
// the output's pixel shape shows it).
QString pictureArea(bool aPadded, const QSize& aSource)
{
    if (!aPadded)
        return QStringLiteral("null");
    return QStringLiteral(
               "crop='trunc(min(iw,ih*%1/%2/sar)/2)*2':'trunc(min(ih,iw*sar*%2/%1)/2)*2'")
        .arg(aSource.width())
        .arg(aSource.height());
}

QString runEncoder(const QStringList& aArguments)
{
    QProcess encoder;
    encoder.start(CEncoderLocator::locate(QStringLiteral("ffmpeg")),
                  QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-nostdin")} +
                      aArguments);
    if (!encoder.waitForFinished(kBatchTimeoutMs) || encoder.exitCode() != 0)
        return QString();
    return QString::fromUtf8(encoder.readAllStandardError());
}

// The number of pictures in a file's first video stream; -1 when it cannot be read.
int pictureCount(const QString& aPath)
{
    // Decoded: a copy counts packets, which some muxers do not keep one to a picture.
    const QString output =
        runEncoder({QStringLiteral("-i"), aPath, QStringLiteral("-map"), QStringLiteral("0:v:0"),
                    QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    static const QRegularExpression kFrames(QStringLiteral("frame=\\s*(\\d+)"));
    int count = -1;
    for (auto it = kFrames.globalMatch(output); it.hasNext();)
        count = it.next().captured(1).toInt();
    return count;
}

// Average PSNR (dB) of the output's first video stream against the source's, picture by picture
// in decoding order: timestamps are no guide, as AVI's are guessed anew by every decoder. Both
// sides count in one time base: ffmpeg 7.1 pairs pictures of DV's 1/60000 with the source's 1/25
// wrongly now and then. The first aSkipped pictures of the output (of the source when negative)
// are left out. -1 when there is no picture to compare.
double psnr(const QString& aOutput, const Source& aSource, bool aPadded, int aSkipped)
{
    const QString graph =
        QStringLiteral(
            "[0:v]%1,scale=%2:%3,format=yuv420p,trim=start_frame=%4,settb=1/25,setpts=N[o];"
            "[1:v]format=yuv420p,trim=start_frame=%5,settb=1/25,setpts=N[s];"
            "[o][s]psnr=shortest=1")
            .arg(pictureArea(aPadded, aSource.size))
            .arg(aSource.size.width())
            .arg(aSource.size.height())
            .arg(std::max(0, aSkipped))
            .arg(std::max(0, -aSkipped));
    const QString output =
        runEncoder({QStringLiteral("-i"), aOutput, QStringLiteral("-i"), aSource.path,
                    QStringLiteral("-lavfi"), graph, QStringLiteral("-f"), QStringLiteral("null"),
                    QStringLiteral("-")});
    static const QRegularExpression kAverage(QStringLiteral("PSNR .* average:([0-9.]+|inf)"));
    const QRegularExpressionMatch match = kAverage.match(output);
    if (!match.hasMatch())
        return -1;
    return match.captured(1) == QLatin1String("inf") ? 99.0 : match.captured(1).toDouble();
}

struct Cell
{
    bool converted = false;
    bool refused = false; // before the encoder started
    QString reason;
    QString warning; // the first line of a converted job's warning
    QString streams; // kept in the output: "v1 a2 s2"
    QSize frame;     // of the output's first video stream
    QStringList failedChecks;
    double psnr = -1;
    int pictures = -1; // in the output, of the two clips
    int skipped = 0;   // see psnr()
};

// An encoder that repeats or drops a picture to keep a constant rate (a source whose timestamps
// have a gap) shifts every later picture: the PSNR of the pictures that belong together is the
// best one over the shifts the counts allow, and one either way more, as an output that repeats a
// picture into a gap and leaves out the last one has the source's count but is shifted by one.
void measure(Cell& aCell, const QString& aOutput, const Source& aSource, bool aPadded)
{
    aCell.pictures = pictureCount(aOutput);
    const int surplus = std::clamp(aCell.pictures - aSource.pictures, -kMostShift, kMostShift);
    for (int skipped = std::min(0, surplus) - 1; skipped <= std::max(0, surplus) + 1; ++skipped) {
        const double value = psnr(aOutput, aSource, aPadded, skipped);
        if (value > aCell.psnr) {
            aCell.psnr = value;
            aCell.skipped = skipped;
        }
    }
}

// What the encoder prints about a file: its probe form ends with an error by design.
QString description(const QString& aPath)
{
    QProcess encoder;
    encoder.start(
        CEncoderLocator::locate(QStringLiteral("ffmpeg")),
        {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-i"), aPath});
    encoder.waitForFinished(kBatchTimeoutMs);
    return QString::fromUtf8(encoder.readAllStandardError());
}

double durationOf(const QString& aDescription)
{
    static const QRegularExpression kDuration(
        QStringLiteral("Duration: (\\d+):(\\d+):(\\d+\\.\\d+)"));
    const QRegularExpressionMatch match = kDuration.match(aDescription);
    if (!match.hasMatch())
        return 0;
    return match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 +
           match.captured(3).toDouble();
}

QString streamsOf(const CSourceFacts& aFacts)
{
    int counts[3] = {};
    int covers = 0;
    for (const CStreamFacts& stream : aFacts.streams()) {
        if (stream.mAttachedPicture)
            ++covers;
        else if (stream.mKind <= CStreamFacts::Subtitle)
            ++counts[stream.mKind];
    }
    QStringList kept;
    const char* letters[] = {"v", "a", "s"};
    for (int kind = 0; kind < 3; ++kind) {
        if (counts[kind])
            kept << QStringLiteral("%1%2").arg(QLatin1String(letters[kind])).arg(counts[kind]);
    }
    if (covers)
        kept << QStringLiteral("cover");
    return kept.join(QLatin1Char(' '));
}

// True when idet finds more woven fields than whole pictures in the first video stream; on grey
// levels, as a palette's dithering looks woven to it.
bool isCombed(const QString& aPath)
{
    const QString output =
        runEncoder({QStringLiteral("-i"), aPath, QStringLiteral("-map"), QStringLiteral("0:v:0"),
                    QStringLiteral("-vf"), QStringLiteral("format=gray,idet"), QStringLiteral("-f"),
                    QStringLiteral("null"), QStringLiteral("-")});
    static const QRegularExpression kMulti(QStringLiteral(
        "Multi frame detection: TFF:\\s*(\\d+) BFF:\\s*(\\d+) Progressive:\\s*(\\d+)"));
    // Newer encoders also report a graph they set up and dropped, all zero, first.
    QRegularExpressionMatch match;
    for (auto it = kMulti.globalMatch(output); it.hasNext();)
        match = it.next();
    return match.hasMatch() &&
           match.captured(1).toInt() + match.captured(2).toInt() > match.captured(3).toInt();
}

double decodedSeconds(const QString& aPath)
{
    const QString output = runEncoder({QStringLiteral("-i"), aPath, QStringLiteral("-f"),
                                       QStringLiteral("null"), QStringLiteral("-")});
    static const QRegularExpression kTime(QStringLiteral("time=(\\d+):(\\d+):(\\d+\\.\\d+)"));
    double seconds = 0;
    for (auto it = kTime.globalMatch(output); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        seconds = match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 +
                  match.captured(3).toDouble();
    }
    return seconds;
}

// The picture, inside any bars a fixed frame adds, stands taller than wide as it is shown.
bool isUpright(const QString& aPath, const CSourceFacts& aFacts)
{
    const QString output =
        runEncoder({QStringLiteral("-i"), aPath, QStringLiteral("-map"), QStringLiteral("0:v:0"),
                    QStringLiteral("-vf"), QStringLiteral("cropdetect=limit=24:round=2"),
                    QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    static const QRegularExpression kCrop(QStringLiteral("crop=(\\d+):(\\d+):"));
    static const QRegularExpression kSar(QStringLiteral("SAR (\\d+):(\\d+)"));
    QRegularExpressionMatch crop;
    for (auto it = kCrop.globalMatch(output); it.hasNext();)
        crop = it.next();
    // The encoder turns the picture by any display matrix before cropdetect sees it.
    const QSize area = crop.hasMatch() ? QSize(crop.captured(1).toInt(), crop.captured(2).toInt())
                                       : CSourceFit::turnedFrameSize(aFacts);
    const QRegularExpressionMatch sar = kSar.match(description(aPath));
    const double pixel = sar.hasMatch() && sar.captured(2).toInt() > 0
                             ? sar.captured(1).toDouble() / sar.captured(2).toDouble()
                             : 1.0;
    return area.width() * pixel < area.height();
}

void check(Cell& aCell, const CFormatInfo& aFormat, const QString& aOutput, const Source& aSource)
{
    const QString described = description(aOutput);

    // Raw streams and Flash name no length: their pictures are counted by decoding.
    const double seconds =
        durationOf(described) > 0 ? durationOf(described) : decodedSeconds(aOutput);
    const double expected = aSource.readSeconds > 0 ? aSource.readSeconds : aSource.seconds;
    const double allowed = std::max(0.5, expected * 0.01);
    const CSourceFacts facts = CSourceFacts::fromProbeOutput(described);
    const bool timed =
        facts.has(CEncoderCapabilities::Video) || facts.has(CEncoderCapabilities::Audio);
    if (timed && expected > 0 && std::abs(seconds - expected) > allowed)
        aCell.failedChecks
            << QStringLiteral("%1 s of %2 s").arg(seconds, 0, 'f', 2).arg(expected, 0, 'f', 2);
    aCell.streams = streamsOf(facts);
    if (!facts.has(CEncoderCapabilities::Video))
        return;
    aCell.frame = facts.frameSize();
    if (aSource.label == kPhone && !isUpright(aOutput, facts))
        aCell.failedChecks << QStringLiteral("sideways");
    const CFormatAlternative* way =
        aFormat.alternatives.isEmpty() ? nullptr : &aFormat.alternatives.first();
    const bool keepsFields = way && way->keepsInterlacing;
    if (aSource.label == kInterlaced && !keepsFields && isCombed(aOutput))
        aCell.failedChecks << QStringLiteral("combed");
}

QString firstLine(const QString& aText)
{
    for (const QString& line : aText.split(QLatin1Char('\n'))) {
        const QString simplified = line.simplified();
        if (!simplified.isEmpty())
            return simplified.left(160).replace(QLatin1Char('|'), QLatin1Char('/'));
    }
    return QString();
}

QList<Cell> convert(CFormatInfo* apFormat, const CEncoderCapabilities& aCapabilities,
                    const QList<Source>& aSources, const QString& aOutput)
{
    CConversionEngine engine;
    QList<CSourceFile> files;
    for (const Source& source : aSources)
        files.append(CSourceFile::fromPath(source.path));
    QList<const CJobModel*> batch;
    for (const quint64 id : engine.addJobs(files))
        batch << engine.job(id);
    while (engine.isProbing())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    engine.setFormat(apFormat);
    engine.setOutputDirectory(aOutput);
    engine.setCapabilities(aCapabilities);
    CBatchSettings settings;
    settings.mSimultaneousConversions = kSimultaneous;
    engine.setBatchSettings(settings);
    QEventLoop loop;
    QObject::connect(&engine, &CConversionEngine::finished, &loop, &QEventLoop::quit);
    if (engine.start())
        loop.exec();

    QList<Cell> cells;
    for (qsizetype i = 0; i < aSources.size(); ++i) {
        Cell cell;
        const CJobModel* job = batch.at(i);
        cell.converted = job->mStatus == CJobModel::Complete;
        cell.refused = !cell.converted && job->encoderOutput().isEmpty();
        cell.reason = firstLine(job->errorText());
        cell.warning = firstLine(job->warningText());
        const QString written =
            CConvertCommand::outputPath(aSources.at(i).path, aOutput, apFormat->extention);
        if (cell.converted) {
            check(cell, *apFormat, written, aSources.at(i));
            // A picture padded into a size the codec takes is compared inside its bars.
            if (!aSources.at(i).size.isEmpty() && cell.frame.isValid())
                measure(cell, written, aSources.at(i), cell.frame != aSources.at(i).size);
        }
        cells << cell;
    }
    return cells;
}

QString statusText(const Cell& aCell)
{
    if (aCell.converted && !aCell.failedChecks.isEmpty())
        return QStringLiteral("ok?");
    if (aCell.converted)
        return aCell.warning.isEmpty() ? QStringLiteral("ok") : QStringLiteral("warn");
    return aCell.refused ? QStringLiteral("REFUSED") : QStringLiteral("FAILED");
}

QString psnrText(const Cell& aCell)
{
    return aCell.psnr < 0 ? QStringLiteral("-") : QString::number(aCell.psnr, 'f', 1);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // The engine reads the sources through the build's probe worker, which is not beside this.
    CProbeRunner::setDefaultWorker(QStringLiteral(KALVENOR_PROBE_WORKER));
    qInstallMessageHandler(quietDebug);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2;
    QTemporaryDir work;
    QList<Source> sources =
        makeSources(QDir(work.path()).filePath(QStringLiteral("sources")), seconds);
    if (sources.isEmpty()) {
        std::fprintf(stderr, "cannot generate the sources\n");
        return 1;
    }
    for (Source& source : sources) {
        source.seconds = durationOf(description(source.path));
        source.readSeconds = decodedSeconds(source.path);
        if (!source.size.isEmpty())
            source.pictures = pictureCount(source.path);
    }
    CCatalogue catalogue;
    catalogue.load();
    QList<const CFormatInfo*> offered;
    for (const QString& name : catalogue.outputFormatNames())
        offered << catalogue.outputFormat(name);
    const QString program = CEncoderLocator::locate(QStringLiteral("ffmpeg"));
    const CEncoderCapabilities capabilities = CCapabilitiesReader::read(
        program, CFormatSupport::muxersOf(offered), CFormatSupport::encodersOf(offered));
    std::printf("Encoder %s, version %s; %d s sources\n\n", qPrintable(program),
                qPrintable(capabilities.version()), seconds);

    QMap<QString, QList<Cell>> results;
    for (const QString& name : catalogue.outputFormatNames()) {
        const QString output = QDir(work.path()).filePath(name);
        QDir().mkpath(output);
        results.insert(name, convert(catalogue.outputFormat(name), capabilities, sources, output));
        // Raw and intra-only outputs of the large sources take gigabytes: only what is being
        // measured stays on disk.
        QDir(output).removeRecursively();
    }

    QStringList header{QStringLiteral("Format")};
    for (const Source& source : sources)
        header << source.label;
    std::printf("| %s |\n|%s\n", qPrintable(header.join(QStringLiteral(" | "))),
                qPrintable(QStringLiteral("---|").repeated(header.size())));
    int counts[4] = {}; // ok, checks failed, refused, failed
    QStringList reasons;
    QStringList failedChecks;
    QStringList kept;
    for (auto it = results.cbegin(); it != results.cend(); ++it) {
        QStringList row{it.key()};
        QStringList streams;
        for (qsizetype i = 0; i < sources.size(); ++i) {
            const Cell& cell = it.value().at(i);
            row << statusText(cell);
            ++counts[cell.converted ? (cell.failedChecks.isEmpty() ? 0 : 1)
                                    : (cell.refused ? 2 : 3)];
            if (!cell.converted || !cell.warning.isEmpty())
                reasons << QStringLiteral("| %1 | %2 | %3 | %4 |")
                               .arg(it.key(), sources.at(i).label, statusText(cell),
                                    cell.converted ? cell.warning : cell.reason);
            if (!cell.failedChecks.isEmpty())
                failedChecks << QStringLiteral("%1 from %2: %3")
                                    .arg(it.key(), sources.at(i).label,
                                         cell.failedChecks.join(QStringLiteral(", ")));
            streams << (cell.converted ? cell.streams : QStringLiteral("-"));
        }
        std::printf("| %s |\n", qPrintable(row.join(QStringLiteral(" | "))));
        kept << QStringLiteral("| %1 | %2 |").arg(it.key(), streams.join(QStringLiteral(" | ")));
    }
    std::printf("\n%d converted and checked, %d converted with a failed check, %d refused, %d "
                "failed, of %d pairs.\n",
                counts[0], counts[1], counts[2], counts[3], int(results.size() * sources.size()));
    std::printf("\n| Format | Source | Status | Reason or warning |\n|---|---|---|---|\n%s\n",
                qPrintable(reasons.join(QLatin1Char('\n'))));
    std::printf("\nFailed checks: %s\n", failedChecks.isEmpty()
                                             ? "none"
                                             : qPrintable(failedChecks.join(QStringLiteral("; "))));
    std::printf("\nStreams kept\n| %s |\n|%s\n%s\n", qPrintable(header.join(QStringLiteral(" | "))),
                qPrintable(QStringLiteral("---|").repeated(header.size())),
                qPrintable(kept.join(QLatin1Char('\n'))));

    QStringList belowReference;
    const QList<Cell> reference = results.value(kReference);
    for (auto it = results.cbegin(); it != results.cend(); ++it) {
        for (qsizetype i = 0; i < sources.size(); ++i) {
            const Cell& cell = it.value().at(i);
            if (cell.psnr >= 0 && reference.at(i).psnr >= 0 &&
                cell.psnr < reference.at(i).psnr - kAllowedLossDb)
                belowReference << QStringLiteral("%1 (%2: %3 dB against %4 dB)")
                                      .arg(it.key(), sources.at(i).label, psnrText(cell),
                                           psnrText(reference.at(i)));
        }
    }
    std::printf("\nMore than %.0f dB below %s: %s\n", kAllowedLossDb, qPrintable(kReference),
                belowReference.isEmpty() ? "none" : qPrintable(belowReference.join(", ")));
    return 0;
}
