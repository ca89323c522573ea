// Format matrix: every offered output format written by the engine, with the encoder installed
// here, from three generated sources (a 320x240 MPEG-4 + MP3 AVI, a 640x360 H.264 + AAC MP4 and
// a WAV). Prints one table row per format: each source's status and, for video outputs, the
// output's PSNR against its source, then the formats more than 3 dB below Matroska's output of
// the same source. The encoder is the one the program finds; put another first on PATH to
// measure it.
// Usage: formatmatrix [seconds]
#include "TestMedia.h"
#include "app/CCatalogue.h"
#include "app/CFormatAlternative.h"
#include "app/CFormatInfo.h"
#include "engine/CCapabilitiesReader.h"
#include "engine/CConvertCommand.h"
#include "engine/CConvertThread.h"
#include "engine/CEncoderLocator.h"
#include "engine/CFormatSupport.h"
#include "engine/CJobModel.h"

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
    QSize size;        // empty for the audio source
    int pictures = -1; // of the video sources
};

QList<Source> makeSources(const QString& aDirectory, int aSeconds)
{
    const QString seconds = QString::number(aSeconds);
    const auto make = [&](const QString& aName, const QString& aArguments) {
        return TestMedia::generate(aArguments.arg(seconds).split(QLatin1Char(' ')),
                                   QDir(aDirectory).filePath(aName));
    };
    return {
        {QStringLiteral("AVI"),
         make(QStringLiteral("source-avi.avi"),
              QStringLiteral("-f lavfi -i testsrc2=size=320x240:rate=25:duration=%1 -f lavfi -i "
                             "sine=frequency=440:duration=%1 -c:v mpeg4 -q:v 2 -c:a libmp3lame "
                             "-shortest")),
         QSize(320, 240)},
        {QStringLiteral("MP4"),
         make(QStringLiteral("source-mp4.mp4"),
              QStringLiteral("-f lavfi -i testsrc2=size=640x360:rate=25:duration=%1 -f lavfi -i "
                             "sine=frequency=440:duration=%1 -c:v libx264 -pix_fmt yuv420p -c:a "
                             "aac -shortest")),
         QSize(640, 360)},
        {QStringLiteral("WAV"),
         make(QStringLiteral("source-wav.wav"),
              QStringLiteral("-f lavfi -i sine=frequency=440:duration=%1")),
         QSize()},
    };
}

// The picture area of an output: the whole frame, or, where the picture was padded into a size
// the codec takes, the part inside the bars (the largest centred area of the source's shape).
QString pictureArea(bool aPadded, const QSize& aSource)
{
    if (!aPadded)
        return QStringLiteral("null");
    return QStringLiteral("crop='trunc(min(iw/%1,ih/%2)*%1/2)*2':'trunc(min(iw/%1,ih/%2)*%2/2)*2'")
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
    QString reason;
    double psnr = -1;
    int pictures = -1; // in the output, for video sources
    int skipped = 0;   // see psnr()
};

// An encoder that repeats or drops a picture to keep a constant rate (a source whose timestamps
// have a gap) shifts every later picture: the PSNR of the pictures that belong together is the
// best one over the shifts the counts allow.
void measure(Cell& aCell, const QString& aOutput, const Source& aSource, bool aPadded)
{
    aCell.pictures = pictureCount(aOutput);
    const int surplus = std::clamp(aCell.pictures - aSource.pictures, -kMostShift, kMostShift);
    for (int skipped = std::min(0, surplus); skipped <= std::max(0, surplus); ++skipped) {
        const double value = psnr(aOutput, aSource, aPadded, skipped);
        if (value > aCell.psnr) {
            aCell.psnr = value;
            aCell.skipped = skipped;
        }
    }
}

QString firstLine(const QString& aText)
{
    for (const QString& line : aText.split(QLatin1Char('\n'))) {
        const QString simplified = line.simplified();
        if (!simplified.isEmpty())
            return simplified.left(90).replace(QLatin1Char('|'), QLatin1Char('/'));
    }
    return QString();
}

QList<Cell> convert(CFormatInfo* apFormat, const CEncoderCapabilities& aCapabilities,
                    const QList<Source>& aSources, const QString& aOutput)
{
    std::vector<std::unique_ptr<CJobModel>> jobs;
    QList<CJobModel*> batch;
    for (const Source& source : aSources) {
        jobs.push_back(std::make_unique<CJobModel>(source.path, int(jobs.size())));
        batch << jobs.back().get();
    }
    CConvertThread thread;
    thread.setFormat(apFormat);
    thread.setOutputDirectory(aOutput);
    thread.setCapabilities(aCapabilities);
    thread.refreshJobs(batch, {}, false);
    QEventLoop loop;
    QObject::connect(&thread, &CConvertThread::finished, &loop, &QEventLoop::quit);
    thread.start();
    loop.exec();

    const CFormatAlternative* way = CFormatSupport::chosenAlternative(*apFormat, aCapabilities);
    const bool padded =
        way && (!way->sizes.isEmpty() || way->switches.contains(QLatin1String("pad=")));
    QList<Cell> cells;
    for (qsizetype i = 0; i < aSources.size(); ++i) {
        Cell cell;
        cell.converted = batch.at(i)->mStatus == CJobModel::Complete;
        cell.reason = firstLine(batch.at(i)->errorText());
        const QString written =
            CConvertCommand::outputPath(aSources.at(i).path, aOutput, apFormat->extention);
        if (cell.converted && !aSources.at(i).size.isEmpty())
            measure(cell, written, aSources.at(i), padded);
        cells << cell;
    }
    return cells;
}

QString statusText(const Cell& aCell)
{
    return aCell.converted ? QStringLiteral("ok") : QStringLiteral("FAILED");
}

QString psnrText(const Cell& aCell)
{
    return aCell.psnr < 0 ? QStringLiteral("-") : QString::number(aCell.psnr, 'f', 1);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    qInstallMessageHandler(quietDebug);
    const int seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    QTemporaryDir work;
    QList<Source> sources = makeSources(work.path(), seconds);
    for (const Source& source : sources) {
        if (source.path.isEmpty()) {
            std::fprintf(stderr, "cannot generate the %s source\n", qPrintable(source.label));
            return 1;
        }
    }
    for (Source& source : sources) {
        if (!source.size.isEmpty())
            source.pictures = pictureCount(source.path);
    }
    CCatalogue catalogue;
    catalogue.load();
    QList<const CFormatInfo*> offered;
    for (const QString& name : catalogue.outputFormatNames())
        offered << catalogue.outputFormat(name);
    const QString program = CEncoderLocator::locate(QStringLiteral("ffmpeg"));
    const CEncoderCapabilities capabilities =
        CCapabilitiesReader::read(program, CFormatSupport::muxersOf(offered));
    std::printf("Encoder %s, version %s; %d s sources\n\n", qPrintable(program),
                qPrintable(capabilities.version()), seconds);

    QMap<QString, QList<Cell>> results;
    for (const QString& name : catalogue.outputFormatNames()) {
        const QString output = QDir(work.path()).filePath(name);
        QDir().mkpath(output);
        results.insert(name, convert(catalogue.outputFormat(name), capabilities, sources, output));
    }

    std::printf(
        "| Format | AVI | PSNR | MP4 | PSNR | WAV | Reason |\n|---|---|---|---|---|---|---|\n");
    int bothVideo = 0;
    QStringList belowReference;
    QStringList otherPictureCounts;
    const QList<Cell> reference = results.value(kReference);
    for (auto it = results.cbegin(); it != results.cend(); ++it) {
        const QList<Cell>& cells = it.value();
        QString reason;
        for (const Cell& cell : cells) {
            if (!cell.converted && reason.isEmpty())
                reason = cell.reason;
        }
        std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", qPrintable(it.key()),
                    qPrintable(statusText(cells.at(0))), qPrintable(psnrText(cells.at(0))),
                    qPrintable(statusText(cells.at(1))), qPrintable(psnrText(cells.at(1))),
                    qPrintable(statusText(cells.at(2))), qPrintable(reason));
        if (cells.at(0).converted && cells.at(1).converted)
            ++bothVideo;
        for (int i = 0; i < 2; ++i) {
            if (cells.at(i).psnr >= 0 && reference.at(i).psnr >= 0 &&
                cells.at(i).psnr < reference.at(i).psnr - kAllowedLossDb)
                belowReference << QStringLiteral("%1 (%2: %3 dB against %4 dB)")
                                      .arg(it.key(), sources.at(i).label, psnrText(cells.at(i)),
                                           psnrText(reference.at(i)));
            if (cells.at(i).pictures >= 0 && cells.at(i).pictures != sources.at(i).pictures)
                otherPictureCounts << QStringLiteral("%1 (%2: %3 against %4, shifted by %5)")
                                          .arg(it.key(), sources.at(i).label)
                                          .arg(cells.at(i).pictures)
                                          .arg(sources.at(i).pictures)
                                          .arg(cells.at(i).skipped);
        }
    }
    std::printf("\n%d of %d formats convert both video sources.\n", bothVideo, int(results.size()));
    std::printf("More than %.0f dB below %s: %s\n", kAllowedLossDb, qPrintable(kReference),
                belowReference.isEmpty() ? "none" : qPrintable(belowReference.join(", ")));
    std::printf("Picture count other than the source's (PSNR of the best shift): %s\n",
                otherPictureCounts.isEmpty() ? "none" : qPrintable(otherPictureCounts.join(", ")));
    return 0;
}
