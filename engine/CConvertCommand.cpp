/*
 * Builds the argument list for one conversion and works out where its result goes. The fuller
 * arguments() picks the way of writing the format, derives the television norm from the typed
 * options or the source, lets CSourceFit adjust options and switches, and asks CStreamMapping for
 * the tracks. mapping() makes the same plan from the same inputs, so its report matches what
 * arguments() requests. No state is kept between calls. Paths go in as whole arguments, while
 * option and switch texts are cut at spaces.
 */
#include "CConvertCommand.h"

#include "app/CFormatAlternative.h"
#include "app/CFormatInfo.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CEncoderLimits.h"
#include "engine/CFormatSupport.h"
#include "engine/CSourceFacts.h"
#include "engine/CSourceFit.h"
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
    // For a missing file in an existing folder, links in the folder part are still resolved, so
    // two spellings of a future output compare equal.
    const QString directory = QFileInfo(info.absolutePath()).canonicalFilePath();
    return directory.isEmpty() ? info.absoluteFilePath()
                               : QDir(directory).filePath(info.fileName());
}

constexpr double kPalRate = 25.0;
constexpr double kNtscRate = 30000.0 / 1001.0;
// What an unknown source is taken to be when a codec's frame size is chosen for it.
const QSize kTypicalFrameSize(320, 240);

bool choosesVideoBitrate(const QStringList& aOptionWords)
{
    return aOptionWords.contains(QStringLiteral("-b")) ||
           aOptionWords.contains(QStringLiteral("-b:v"));
}

} // namespace

QStringList CConvertCommand::words(const QString& aText)
{
    // simplified() trims the ends and folds runs of whitespace, so the split yields no empty
    // words. Quotes have no meaning here: a value containing a space becomes two words.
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
    // With completeBaseName(), "trip.day1.avi" and the extension "mp4" give "trip.day1.mp4", inner
    // dot included.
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
    // With an error code passed in, a failure such as an output that does not exist yet gives
    // false instead of an exception, and the files count as different.
    return std::filesystem::equivalent(QFileInfo(aSourcePath).filesystemFilePath(),
                                       QFileInfo(aOutputPath).filesystemFilePath(), error);
}

QStringList CConvertCommand::arguments(const QString& aSourcePath, const QString& aOptionText,
                                       const CFormatInfo& aFormat,
                                       const CEncoderCapabilities& aCapabilities,
                                       const CSourceFacts& aFacts, const QString& aOutputPath)
{
    const CFormatAlternative& alternative = alternativeOf(aFormat, aCapabilities);
    const QStringList chosenOptions = words(aOptionText);
    // The norm comes from the words as typed, because CSourceFit itself needs it. The placeholder
    // is filled before the switches are split into words.
    const QString norm = televisionNorm(chosenOptions, aFacts);
    QString switches = alternative.switches;
    switches.replace(QStringLiteral("{norm}"), norm);
    const CSourceFit fit(aFormat, alternative, aCapabilities, aFacts, chosenOptions, norm);
    const QStringList options = fit.optionWords();
    QStringList formatWords = words(switches) + fit.arguments();
    // Looks at the options after the fit, which are the ones passed on. The quality switches would
    // otherwise compete with a bitrate the user gave.
    if (!choosesVideoBitrate(options))
        formatWords += words(alternative.qualitySwitches);
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-i"), aSourcePath};
    arguments += options;
    arguments += formatWords;
    arguments += CStreamMapping::plan(aFormat, alternative, aCapabilities, aFacts).arguments();
    arguments.append(aOutputPath);
    return arguments;
}

CStreamMapping CConvertCommand::mapping(const CFormatInfo& aFormat,
                                        const CEncoderCapabilities& aCapabilities,
                                        const CSourceFacts& aFacts)
{
    return CStreamMapping::plan(aFormat, alternativeOf(aFormat, aCapabilities), aCapabilities,
                                aFacts);
}

const CFormatAlternative& CConvertCommand::alternativeOf(const CFormatInfo& aFormat,
                                                         const CEncoderCapabilities& aCapabilities)
{
    const CFormatAlternative* chosen = CFormatSupport::chosenAlternative(aFormat, aCapabilities);
    // first() needs a format with at least one alternative.
    return chosen ? *chosen : aFormat.alternatives.first();
}

QString CConvertCommand::televisionNorm(const QStringList& aOptionWords, const CSourceFacts& aFacts)
{
    // The last "-r" counts, so "-r 24 -r 25" is judged as 25; a "-r" with no word after it gives
    // way to the source's rate.
    const qsizetype at = aOptionWords.lastIndexOf(QStringLiteral("-r"));
    const bool chosen = at >= 0 && at + 1 < aOptionWords.size();
    return televisionNorm(chosen ? aOptionWords.at(at + 1).toDouble() : aFacts.frameRate());
}

QString CConvertCommand::televisionNorm(double aFrameRate)
{
    // A rate the source cannot have (a broken header) is no rate; halving it would never end.
    double rate = std::isfinite(aFrameRate) ? aFrameRate : 0;
    // Field rates and doubled frame rates belong to the same norm as their half.
    while (rate > (kNtscRate + 2 * kPalRate) / 2)
        rate /= 2;
    // 24 lies 1 from PAL and about 5.97 from NTSC, so it becomes "pal"; a tie goes there too.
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
        const QSize size = CEncoderLimits::parsedSize(text);
        const qint64 area = qint64(size.width()) * size.height();
        if (area > qint64(largest.width()) * largest.height())
            largest = size;
        // Among 176x144, 352x288 and 704x576, a wanted 320x240 gets 352x288, the smallest that is
        // large enough both ways; a wanted 800x600 fits in none and gets 704x576.
        const bool holds = size.width() >= wanted.width() && size.height() >= wanted.height();
        if (holds && (smallestHolding.isEmpty() ||
                      area < qint64(smallestHolding.width()) * smallestHolding.height()))
            smallestHolding = size;
    }
    return smallestHolding.isEmpty() ? largest : smallestHolding;
}
