#include "CConvertCommand.h"

#include "app/CFormatAlternative.h"
#include "app/CFormatInfo.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CFormatSupport.h"
#include "engine/CSourceFacts.h"
#include "engine/CStreamMapping.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// A file that does not exist yet has no canonical path; its directory may still have one.
QString canonicalPath(const QString& aPath)
{
    const QFileInfo info(aPath);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString directory = QFileInfo(info.absolutePath()).canonicalFilePath();
    return directory.isEmpty() ? info.absoluteFilePath()
                               : QDir(directory).filePath(info.fileName());
}

constexpr double kPalRate = 25.0;
constexpr double kNtscRate = 30000.0 / 1001.0;
// What an unknown source is taken to be when a codec's frame size is chosen for it.
const QSize kTypicalFrameSize(320, 240);

const QString kSizeSwitch = QStringLiteral("-s");
const QString kRateSwitch = QStringLiteral("-r");

QSize parsedSize(const QString& aText)
{
    const QStringList parts = aText.split(QLatin1Char('x'));
    return parts.size() == 2 ? QSize(parts.at(0).toInt(), parts.at(1).toInt()) : QSize();
}

// The value after aSwitch in aWords; empty when it is not there.
QString valueAfter(const QStringList& aWords, const QString& aSwitch)
{
    const qsizetype at = aWords.lastIndexOf(aSwitch);
    return at >= 0 && at + 1 < aWords.size() ? aWords.at(at + 1) : QString();
}

QStringList withoutSwitch(QStringList aWords, const QString& aSwitch)
{
    for (qsizetype at = aWords.indexOf(aSwitch); at >= 0; at = aWords.indexOf(aSwitch))
        aWords.remove(at, std::min<qsizetype>(2, aWords.size() - at));
    return aWords;
}

bool choosesVideoBitrate(const QStringList& aOptionWords)
{
    return aOptionWords.contains(QStringLiteral("-b")) ||
           aOptionWords.contains(QStringLiteral("-b:v"));
}

// Scaled to fit inside aSize without distortion, the rest filled with black.
QStringList fitFilter(const QSize& aSize)
{
    const QString size = QStringLiteral("%1:%2").arg(aSize.width()).arg(aSize.height());
    return {QStringLiteral("-vf"),
            QStringLiteral("scale=%1:force_original_aspect_ratio=decrease,pad=%1:(ow-iw)/2:"
                           "(oh-ih)/2")
                .arg(size)};
}

} // namespace

QStringList CConvertCommand::words(const QString& aText)
{
    const QString simplified = aText.simplified();
    if (simplified.isEmpty())
        return {};
    return simplified.split(QLatin1Char(' '));
}

QString CConvertCommand::outputPath(const QString& aSourcePath, const QString& aOutputDirectory,
                                    const QString& aExtension, const QString& aSubfolder)
{
    const QFileInfo source(aSourcePath);
    // An empty directory text means "none chosen" too; it must not put results in the root.
    const QString directory =
        aOutputDirectory.isEmpty()
            ? source.absolutePath()
            : (aSubfolder.isEmpty() ? aOutputDirectory
                                    : QStringLiteral("%1/%2").arg(aOutputDirectory, aSubfolder));
    return QDir::toNativeSeparators(
        QStringLiteral("%1/%2.%3").arg(directory, source.completeBaseName(), aExtension));
}

QStringList CConvertCommand::arguments(const QString& aSourcePath, const QString& aOptionText,
                                       const QString& aFormatText, const QString& aOutputPath)
{
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-i"), aSourcePath};
    arguments += words(aOptionText);
    arguments += words(aFormatText);
    arguments.append(aOutputPath);
    return arguments;
}

bool CConvertCommand::isSameFile(const QString& aSourcePath, const QString& aOutputPath)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    if (canonicalPath(aSourcePath).compare(canonicalPath(aOutputPath), kCase) == 0)
        return true;
    // The same file under another name: a hard link, or another letter case on a volume that
    // ignores case (a camera card's FAT file system, say).
    std::error_code error;
    return std::filesystem::equivalent(QFileInfo(aSourcePath).filesystemFilePath(),
                                       QFileInfo(aOutputPath).filesystemFilePath(), error);
}

QStringList CConvertCommand::arguments(const QString& aSourcePath, const QString& aOptionText,
                                       const CFormatInfo& aFormat,
                                       const CEncoderCapabilities& aCapabilities,
                                       const CSourceFacts& aFacts, const QString& aOutputPath)
{
    const CFormatAlternative* chosen = CFormatSupport::chosenAlternative(aFormat, aCapabilities);
    const CFormatAlternative& alternative = chosen ? *chosen : aFormat.alternatives.first();
    QStringList options = words(aOptionText);
    const QString chosenRate = valueAfter(options, kRateSwitch);
    const double rate = chosenRate.isEmpty() ? aFacts.frameRate() : chosenRate.toDouble();
    QString switches = alternative.switches;
    switches.replace(QStringLiteral("{norm}"), televisionNorm(rate));
    QStringList formatWords = words(switches);
    if (!alternative.sizes.isEmpty()) {
        // The codec takes a few sizes only: the size the user chose, or the source's, is fitted
        // into one of them instead of being asked of the encoder.
        const QSize chosenSize = parsedSize(valueAfter(options, kSizeSwitch));
        const QSize wanted = chosenSize.isValid() ? chosenSize : aFacts.frameSize();
        options = withoutSwitch(options, kSizeSwitch);
        formatWords += fitFilter(fittingSize(alternative.sizes, wanted));
    }
    if (!choosesVideoBitrate(options))
        formatWords += words(alternative.qualitySwitches);
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-i"), aSourcePath};
    arguments += options;
    arguments += formatWords;
    arguments += CStreamMapping::plan(aFormat, alternative, aCapabilities, aFacts).arguments();
    arguments.append(aOutputPath);
    return arguments;
}

QString CConvertCommand::televisionNorm(double aFrameRate)
{
    // A rate the source cannot have (a broken header) is no rate; halving it would never end.
    double rate = std::isfinite(aFrameRate) ? aFrameRate : 0;
    // Field rates and doubled frame rates belong to the same norm as their half.
    while (rate > (kNtscRate + 2 * kPalRate) / 2)
        rate /= 2;
    if (rate <= 0 || std::abs(rate - kPalRate) <= std::abs(rate - kNtscRate))
        return QStringLiteral("pal");
    return QStringLiteral("ntsc");
}

QSize CConvertCommand::fittingSize(const QStringList& aSizes, const QSize& aWanted)
{
    const QSize wanted = aWanted.isValid() && !aWanted.isEmpty() ? aWanted : kTypicalFrameSize;
    QSize smallestHolding;
    QSize largest;
    for (const QString& text : aSizes) {
        const QSize size = parsedSize(text);
        const qint64 area = qint64(size.width()) * size.height();
        if (area > qint64(largest.width()) * largest.height())
            largest = size;
        const bool holds = size.width() >= wanted.width() && size.height() >= wanted.height();
        if (holds && (smallestHolding.isEmpty() ||
                      area < qint64(smallestHolding.width()) * smallestHolding.height()))
            smallestHolding = size;
    }
    return smallestHolding.isEmpty() ? largest : smallestHolding;
}
