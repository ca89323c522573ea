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

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kBatchTimeoutMs = 600000;
constexpr double kAllowedLossDb = 3.0;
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
    QSize size; // empty for the audio source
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

// The picture area of an output: the whole frame, or, where the picture was fitted into a size
// the codec takes, the part inside the black bars.
QString pictureArea(bool aFitted, const QSize& aSource)
{
    if (!aFitted)
        return QStringLiteral("null");
    return QStringLiteral("crop='trunc(min(iw/%1,ih/%2)*%1/2)*2':'trunc(min(iw/%1,ih/%2)*%2/2)*2'")
        .arg(aSource.width())
        .arg(aSource.height());
}

// Average PSNR (dB) of the output's first video stream against the source's; -1 when there is
// no picture to compare.
double psnr(const QString& aOutput, const Source& aSource, bool aFitted)
{
    const QString graph =
        QStringLiteral("[0:v]%1,scale=%2:%3,format=yuv420p,setpts=PTS-STARTPTS[o];"
                       "[1:v]format=yuv420p,setpts=PTS-STARTPTS[s];[o][s]psnr=shortest=1")
            .arg(pictureArea(aFitted, aSource.size))
            .arg(aSource.size.width())
            .arg(aSource.size.height());
    QProcess encoder;
    encoder.start(CEncoderLocator::locate(QStringLiteral("ffmpeg")),
                  {QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-i"),
                   aOutput, QStringLiteral("-i"), aSource.path, QStringLiteral("-lavfi"), graph,
                   QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    if (!encoder.waitForFinished(kBatchTimeoutMs) || encoder.exitCode() != 0)
        return -1;
    static const QRegularExpression kAverage(QStringLiteral("PSNR .* average:([0-9.]+|inf)"));
    const QRegularExpressionMatch match =
        kAverage.match(QString::fromUtf8(encoder.readAllStandardError()));
    if (!match.hasMatch())
        return -1;
    return match.captured(1) == QLatin1String("inf") ? 99.0 : match.captured(1).toDouble();
}

struct Cell
{
    bool converted = false;
    QString reason;
    double psnr = -1;
};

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
    const bool fitted = way && !way->sizes.isEmpty();
    QList<Cell> cells;
    for (qsizetype i = 0; i < aSources.size(); ++i) {
        Cell cell;
        cell.converted = batch.at(i)->mStatus == CJobModel::Complete;
        cell.reason = firstLine(batch.at(i)->errorText());
        const QString written =
            CConvertCommand::outputPath(aSources.at(i).path, aOutput, apFormat->extention);
        if (cell.converted && !aSources.at(i).size.isEmpty())
            cell.psnr = psnr(written, aSources.at(i), fitted);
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
    const QList<Source> sources = makeSources(work.path(), seconds);
    for (const Source& source : sources) {
        if (source.path.isEmpty()) {
            std::fprintf(stderr, "cannot generate the %s source\n", qPrintable(source.label));
            return 1;
        }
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
        }
    }
    std::printf("\n%d of %d formats convert both video sources.\n", bothVideo, int(results.size()));
    std::printf("More than %.0f dB below %s: %s\n", kAllowedLossDb, qPrintable(kReference),
                belowReference.isEmpty() ? "none" : qPrintable(belowReference.join(", ")));
    return 0;
}
