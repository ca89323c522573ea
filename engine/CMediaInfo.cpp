/*
 * Holds the conversions between the encoder's textual figures and numbers, the choice of a format
 * name, and the judgement whether a probed file is readable. The clock and bitrate parsers return
 * 0 for text they do not recognise, and expectedSeconds relies on that to tell known values from
 * unknown ones. Probe text is parsed by CProbeTextReader and failure lines are found by
 * CEncoderOutput; the code here combines their answers with the exit code. The stream operators
 * carry a description between processes or buffers as a fixed sequence of fields.
 */
#include "CMediaInfo.h"

#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "engine/CEncoderOutput.h"
#include "engine/COutputLine.h"
#include "engine/CProbeTextReader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Hours, minutes and seconds may have any number of digits, and values of 60 or more are not
// refused; the fraction is optional.
const QRegularExpression kClock(QStringLiteral("^(\\d+):(\\d+):(\\d+(?:\\.\\d*)?)$"));
const QRegularExpression kBitrate(QStringLiteral("^(\\d+(?:\\.\\d*)?) (k|M)?b/s$"));
// With this exit code the description decides: present, the file is readable; absent, it is not.
constexpr int kDescribedExitCode = 1;

// "-f mp4" names the muxer "mp4"; empty for switches without one.
QString muxerName(const CFormatInfo& aFormat)
{
    const QStringList words = aFormat.ffmpeg.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype at = words.indexOf(QStringLiteral("-f"));
    // A "-f" at the very end has no name after it and counts as no muxer.
    return at >= 0 && at + 1 < words.size() ? words.at(at + 1) : QString();
}

// The extension must match first, and then a demuxer must bear either that extension or the
// format's muxer name. A "clip.mp4" read by "mov,mp4,m4a" agrees with an mp4 format through the
// extension.
bool agrees(const CFormatInfo* apFormat, const QString& aExtension, const QStringList& aDemuxers)
{
    if (!apFormat || apFormat->extention.compare(aExtension, Qt::CaseInsensitive) != 0)
        return false;
    return aDemuxers.contains(apFormat->extention, Qt::CaseInsensitive) ||
           aDemuxers.contains(muxerName(*apFormat));
}

} // namespace

const QString CMediaInfo::kUnknownDurationText = QStringLiteral("--");

CMediaInfo CMediaInfo::fromProbeOutput(const QString& aOutput)
{
    return CProbeTextReader::read(aOutput);
}

QString CMediaInfo::sizeText(qint64 aBytes)
{
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = kKilo * 1024;
    constexpr qint64 kGiga = kMega * 1024;
    // The suffix follows without a space: 1536 bytes gives "1.50KB", and 1023 gives "1023.00B".
    const auto format = [aBytes](qint64 aUnit, QLatin1String aSuffix) {
        return QString::number(static_cast<double>(aBytes) / static_cast<double>(aUnit), 'f', 2) +
               aSuffix;
    };
    if (aBytes < kKilo)
        return format(1, QLatin1String("B"));
    if (aBytes < kMega)
        return format(kKilo, QLatin1String("KB"));
    if (aBytes < kGiga)
        return format(kMega, QLatin1String("MB"));
    return format(kGiga, QLatin1String("GB"));
}

// "h264 (High, level 4), yuv420p" splits into "h264 (High, level 4)" and " yuv420p"; spaces around
// a comma stay in the fields.
QStringList CMediaInfo::splitOutsideParentheses(const QString& aLine)
{
    QStringList fields;
    int depth = 0;
    int start = 0;
    for (int i = 0; i < aLine.size(); ++i) {
        const QChar c = aLine.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            fields.append(aLine.mid(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last comma is always added, so the result has at least one field, even
    // for an empty line.
    fields.append(aLine.mid(start));
    return fields;
}

double CMediaInfo::clockSeconds(const QString& aClock)
{
    const QRegularExpressionMatch match = kClock.match(aClock);
    if (!match.hasMatch())
        return 0;
    const double hours = match.captured(1).toDouble();
    const double minutes = match.captured(2).toDouble();
    const double seconds = match.captured(3).toDouble();
    // "01:02:03.5" gives (1 * 60 + 2) * 60 + 3.5 = 3723.5.
    const double total = (hours * 60 + minutes) * 60 + seconds;
    // An absurdly long run of digits parses as infinity and is treated as unknown.
    return std::isfinite(total) ? total : 0;
}

bool CMediaInfo::isClock(const QString& aText)
{
    // Tells a real "00:00:00" from text that is no clock; clockSeconds returns 0 for both.
    return kClock.match(aText).hasMatch();
}

QString CMediaInfo::durationText(qint64 aMicroseconds)
{
    if (aMicroseconds < 0)
        return kUnknownDurationText;
    // As the encoder prints it: half a hundredth added, then cut to hundredths.
    constexpr qint64 kHalfHundredth = 5000;
    // Near the top of the range the addition would overflow, so the value is then cut without
    // rounding.
    const qint64 rounded = aMicroseconds <= std::numeric_limits<qint64>::max() - kHalfHundredth
                               ? aMicroseconds + kHalfHundredth
                               : aMicroseconds;
    const qint64 seconds = rounded / 1000000;
    // 3723456000 microseconds becomes 3723461000 after rounding and prints as "01:02:03.46". Two
    // digits are a minimum, so 100 hours shows three.
    return QStringLiteral("%1:%2:%3.%4")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(rounded % 1000000 / 10000, 2, 10, QLatin1Char('0'));
}

double CMediaInfo::bitsPerSecond(const QString& aBitrate)
{
    const QRegularExpressionMatch match = kBitrate.match(aBitrate);
    if (!match.hasMatch())
        return 0;
    const QString unit = match.captured(2);
    // "1.5 Mb/s" gives 1500000; the prefixes are decimal, unlike the 1024 steps of sizeText.
    const double scale = unit == QLatin1String("M") ? 1e6 : unit == QLatin1String("k") ? 1e3 : 1;
    return match.captured(1).toDouble() * scale;
}

QString CMediaInfo::formatName(const QStringList& aDemuxers, const QString& aFilePath,
                               const CCatalogue& aCatalogue)
{
    const QString extension = QFileInfo(aFilePath).suffix();
    // Input formats are tried before output formats, and the first that agrees wins, so the
    // catalogue's order matters. Without a match the first demuxer name is used, or an empty
    // string when there is none.
    const QStringList inputNames = aCatalogue.inputFormatNames();
    for (const QString& name : inputNames) {
        if (agrees(aCatalogue.inputFormat(name), extension, aDemuxers))
            return name;
    }
    const QStringList outputNames = aCatalogue.outputFormatNames();
    for (const QString& name : outputNames) {
        if (agrees(aCatalogue.outputFormat(name), extension, aDemuxers))
            return name;
    }
    return aDemuxers.value(0);
}

bool CMediaInfo::describesInput(const QString& aOutput)
{
    CProbeTextReader reader;
    reader.addData(aOutput.toUtf8());
    reader.finish();
    return reader.describesInput();
}

bool CMediaInfo::isUnreadable(bool aDescribed, const QString& aTail, int aExitCode)
{
    // A description outweighs a failing exit code: a probe names no output file, so the encoder
    // can describe the input and still exit with an error.
    if (aExitCode == 0 || aDescribed)
        return false;
    if (aExitCode == kDescribedExitCode)
        return true;
    // Other exit codes do not prove the file bad on their own, so the output must also hold a
    // failure line.
    CEncoderOutput output;
    output.examineTail(aTail);
    return !output.failureLines().isEmpty();
}

QString CMediaInfo::unreadableReason(bool aDescribed, const QString& aTail, int aExitCode)
{
    if (aExitCode == kDescribedExitCode && aDescribed)
        return {};
    CEncoderOutput output;
    output.examineTail(aTail);
    const QStringList lines = output.failureLines();
    // The last failure line is taken, and its tag is removed before the cause is cut out.
    QString cause = lines.isEmpty() ? QString() : COutputLine::withoutTag(lines.last());
    // "a.avi: Invalid data found..." and "Error opening input files: Invalid data found...": the
    // part after the last colon is the encoder's own wording of the cause.
    const qsizetype colon = cause.lastIndexOf(QLatin1String(": "));
    // Without a ": " the whole line serves as the cause.
    if (colon >= 0)
        cause = cause.mid(colon + 2);
    if (cause.isEmpty())
        return QCoreApplication::translate("CMediaInfo", "This file cannot be read as media.");
    return QCoreApplication::translate("CMediaInfo", "This file cannot be read as media: %1")
        .arg(cause);
}

QString CMediaInfo::unreadableReason(const QString& aOutput, int aExitCode)
{
    return unreadableReason(describesInput(aOutput), aOutput, aExitCode);
}

double CMediaInfo::expectedSeconds() const
{
    if (mDuration > 0)
        return mDuration;
    const double bits = bitsPerSecond(mBitrate);
    // 1000000 bytes at "128 kb/s" give 8000000 / 128000 = 62.5 seconds; without a size or a rate
    // the result is 0.
    return bits > 0 && mSizeBytes > 0 ? static_cast<double>(mSizeBytes) * 8 / bits : 0;
}

QDataStream& operator<<(QDataStream& aStream, const CMediaInfo& aInfo)
{
    // The reading operator below must take the same fields in the same order. The size fields are
    // not written, so a reader keeps whatever its object already held there.
    return aStream << aInfo.mDemuxers << aInfo.mFormatName << aInfo.mDurationText << aInfo.mDuration
                   << aInfo.mBitrate << aInfo.mResolution << aInfo.mSourceFacts;
}

QDataStream& operator>>(QDataStream& aStream, CMediaInfo& aInfo)
{
    return aStream >> aInfo.mDemuxers >> aInfo.mFormatName >> aInfo.mDurationText >>
           aInfo.mDuration >> aInfo.mBitrate >> aInfo.mResolution >> aInfo.mSourceFacts;
}
