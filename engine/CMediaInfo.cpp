/*
 * Turns the text ffmpeg prints about an input into format names, duration, bitrate and frame size.
 * fromProbeOutput first cuts out the input's section, then hands each line to the reader whose
 * pattern it matches; lines that match none are passed over. The static helpers parse single
 * values and judge from output and exit code whether a file was readable. The text holds no file
 * size, so mSizeBytes must be set by the caller before expectedSeconds can estimate a length.
 */
#include "CMediaInfo.h"

#include "app/CCatalogue.h"
#include "app/CFormatInfo.h"
#include "engine/CEncoderOutput.h"
#include "engine/COutputLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

const QRegularExpression kLineEnd(QStringLiteral("[\\r\\n]"));
// The capture is lazy and stops at the first ", from '": "Input #0, mov,mp4, from 'a.mp4':" gives
// "mov,mp4".
const QRegularExpression kInputLine(QStringLiteral("^Input #0, (.*?), from '"));
const QRegularExpression kDurationLine(QStringLiteral("^\\s+Duration: "));
// Between the stream number and ": Video: " there may be an id or language, as in "Stream
// #0:0[0x1](und): Video: ".
const QRegularExpression kVideoStreamLine(QStringLiteral("^\\s+Stream #0[:.]\\d+[^:]*: Video: "));
const QRegularExpression kClock(QStringLiteral("^(\\d+):(\\d+):(\\d+(?:\\.\\d*)?)$"));
const QRegularExpression kBitrate(QStringLiteral("^(\\d+(?:\\.\\d*)?) (k|M)?b/s$"));
// A cover picture is a video stream too, but says nothing of the video's frame size.
const QLatin1String kAttachedPicture("(attached pic)");
constexpr int kDescribedExitCode = 1;

// The lines from the input's own line up to the next line that is not indented.
QStringList inputSection(const QString& aOutput)
{
    const QStringList lines = aOutput.split(kLineEnd);
    QStringList section;
    for (const QString& line : lines) {
        if (section.isEmpty()) {
            if (kInputLine.match(line).hasMatch())
                section.append(line);
        } else if (line.isEmpty() || line.front().isSpace()) {
            // The empty test comes first because front() needs at least one character. An empty
            // line does not end the section.
            section.append(line);
        } else {
            break;
        }
    }
    return section;
}

// "-f mp4" names the muxer "mp4"; empty for switches without one.
QString muxerName(const CFormatInfo& aFormat)
{
    const QStringList words = aFormat.ffmpeg.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype at = words.indexOf(QStringLiteral("-f"));
    // A "-f" that is the last word has no name after it and counts as none.
    return at >= 0 && at + 1 < words.size() ? words.at(at + 1) : QString();
}

bool agrees(const CFormatInfo* apFormat, const QString& aExtension, const QStringList& aDemuxers)
{
    if (!apFormat || apFormat->extention.compare(aExtension, Qt::CaseInsensitive) != 0)
        return false;
    // The extension alone is not enough: the encoder must name the format too. A ".mkv" file read
    // as "matroska,webm" agrees through a "-f matroska" switch, although "mkv" is not among the
    // demuxers.
    return aDemuxers.contains(apFormat->extention, Qt::CaseInsensitive) ||
           aDemuxers.contains(muxerName(*apFormat));
}

} // namespace

const QString CMediaInfo::kUnknownDurationText = QStringLiteral("--");

CMediaInfo CMediaInfo::fromProbeOutput(const QString& aOutput)
{
    CMediaInfo info;
    const QStringList section = inputSection(aOutput);
    info.readInput(section);
    // The facts are read from the same section, so the banner and closing messages cannot be
    // mistaken for streams.
    info.mSourceFacts = CSourceFacts::fromProbeOutput(section.join(QLatin1Char('\n')));
    return info;
}

void CMediaInfo::readInput(const QStringList& aSection)
{
    for (const QString& line : aSection) {
        if (kInputLine.match(line).hasMatch())
            readInputLine(line);
        else if (kDurationLine.match(line).hasMatch())
            readDurationLine(line);
        else if (kVideoStreamLine.match(line).hasMatch())
            readVideoStreamLine(line);
    }
}

QString CMediaInfo::sizeText(qint64 aBytes)
{
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = kKilo * 1024;
    constexpr qint64 kGiga = kMega * 1024;
    // Two decimals in every unit: 1536 bytes are 1536 / 1024, shown as "1.50KB", and 512 bytes as
    // "512.00B".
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
    // The text after the last comma is a field too, so even an empty line gives one field and the
    // result is never empty.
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
    // "00:01:23.45" gives (0 * 60 + 1) * 60 + 23.45 = 83.45.
    const double total = (hours * 60 + minutes) * 60 + seconds;
    // The pattern allows any number of digits, so a huge value can overflow a double; it then
    // counts as unknown.
    return std::isfinite(total) ? total : 0;
}

double CMediaInfo::bitsPerSecond(const QString& aBitrate)
{
    const QRegularExpressionMatch match = kBitrate.match(aBitrate);
    if (!match.hasMatch())
        return 0;
    const QString unit = match.captured(2);
    // The prefixes are decimal, unlike the 1024 steps of sizeText. A bare "b/s" leaves the unit
    // empty and the scale 1.
    const double scale = unit == QLatin1String("M") ? 1e6 : unit == QLatin1String("k") ? 1e3 : 1;
    return match.captured(1).toDouble() * scale;
}

QString CMediaInfo::formatName(const QStringList& aDemuxers, const QString& aFilePath,
                               const CCatalogue& aCatalogue)
{
    const QString extension = QFileInfo(aFilePath).suffix();
    const QStringList inputNames = aCatalogue.inputFormatNames();
    // Input formats are tried before output formats, so where both agree with the file the input's
    // name wins.
    for (const QString& name : inputNames) {
        if (agrees(aCatalogue.inputFormat(name), extension, aDemuxers))
            return name;
    }
    const QStringList outputNames = aCatalogue.outputFormatNames();
    for (const QString& name : outputNames) {
        if (agrees(aCatalogue.outputFormat(name), extension, aDemuxers))
            return name;
    }
    // value(0) gives an empty string when there are no demuxers.
    return aDemuxers.value(0);
}

bool CMediaInfo::describesInput(const QString& aOutput)
{
    return !inputSection(aOutput).isEmpty();
}

bool CMediaInfo::isUnreadable(const QString& aOutput, int aExitCode)
{
    // Exit code 0 or an input section rules out "unreadable" before the messages are looked at.
    if (aExitCode == 0 || describesInput(aOutput))
        return false;
    if (aExitCode == kDescribedExitCode)
        return true;
    // With any code other than 0 and 1 the encoder must also have printed a failure; without one
    // the run says nothing about the file.
    CEncoderOutput output;
    output.examineTail(aOutput);
    return !output.failureLines().isEmpty();
}

QString CMediaInfo::unreadableReason(const QString& aOutput, int aExitCode)
{
    if (aExitCode == kDescribedExitCode && describesInput(aOutput))
        return {};
    CEncoderOutput output;
    output.examineTail(aOutput);
    const QStringList lines = output.failureLines();
    // The last failure line is taken, without its tag, so that a colon inside the tag plays no
    // part in the cut below.
    QString cause = lines.isEmpty() ? QString() : COutputLine::withoutTag(lines.last());
    // "a.avi: Invalid data found..." and "Error opening input files: Invalid data found...": the
    // part after the last colon is the encoder's own wording of the cause.
    const qsizetype colon = cause.lastIndexOf(QLatin1String(": "));
    if (colon >= 0)
        cause = cause.mid(colon + 2);
    if (cause.isEmpty())
        return QCoreApplication::translate("CMediaInfo", "This file cannot be read as media.");
    return QCoreApplication::translate("CMediaInfo", "This file cannot be read as media: %1")
        .arg(cause);
}

double CMediaInfo::expectedSeconds() const
{
    if (mDuration > 0)
        return mDuration;
    const double bits = bitsPerSecond(mBitrate);
    // 1000000 bytes at "1000 kb/s" are 8000000 bits / 1000000 = 8 seconds. Both values must be
    // positive, which also keeps the division from a zero bitrate.
    return bits > 0 && mSizeBytes > 0 ? static_cast<double>(mSizeBytes) * 8 / bits : 0;
}

void CMediaInfo::readInputLine(const QString& aLine)
{
    mDemuxers = kInputLine.match(aLine).captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Spaces around a name would defeat the exact comparison with muxer names in agrees.
    for (QString& name : mDemuxers)
        name = name.simplified();
    mFormatName = mDemuxers.value(0);
}

void CMediaInfo::readDurationLine(const QString& aLine)
{
    const QStringList fields = aLine.split(QLatin1Char(','));
    const QString clock = fields.at(0).section(QStringLiteral("Duration: "), 1).simplified();
    mDuration = clockSeconds(clock);
    // "00:00:00.00" is a valid clock of length 0 and is shown as it stands; "N/A" is no clock and
    // becomes the unknown text.
    mDurationText = mDuration > 0 || kClock.match(clock).hasMatch() ? clock : kUnknownDurationText;
    // Field 0 was the duration; the rest are "name: value" pairs, of which only "bitrate" is kept.
    for (int i = 1; i < fields.size(); ++i) {
        const QStringList parts = fields.at(i).split(QLatin1Char(':'));
        if (parts.size() >= 2 && parts.at(0).simplified() == QLatin1String("bitrate"))
            mBitrate = parts.at(1).simplified();
    }
}

void CMediaInfo::readVideoStreamLine(const QString& aLine)
{
    if (aLine.trimmed().endsWith(kAttachedPicture))
        return;
    const QStringList fields = splitOutsideParentheses(aLine);
    // In "Stream #0:0: Video: h264 (High), yuv420p(tv, bt709), 1920x1080 [SAR 1:1 DAR 16:9]" field
    // 2 is the size, and its first word "1920x1080" drops the aspect ratios. A line with fewer
    // fields leaves the resolution as it was.
    if (fields.size() >= 3)
        mResolution = fields.at(2).simplified().split(QLatin1Char(' ')).first();
}
