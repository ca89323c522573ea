/*
 * Picks the stream lines out of the probe's text and notes which kinds occur. Size and rate come
 * from the first video stream alone; later ones change neither. A value whose pattern is not found
 * keeps its default.
 */
#include "CSourceFacts.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// "Stream #0:1: Audio: aac, 48000 Hz" captures "Audio" and "aac, 48000 Hz".
const QRegularExpression
    kStreamLine(QStringLiteral("^\\s*Stream #\\d+[:.]\\d+.*?: (Video|Audio|Subtitle): (.*)$"));
// Two digits are required before the x, so a hexadecimal tag such as 0x31637661 is not taken for a
// size.
const QRegularExpression kFrameSize(QStringLiteral("(?:^|[ ,])(\\d{2,5})x(\\d{2,5})(?=[ ,\\[]|$)"));
// "25 fps" where the encoder knows the rate, else the base rate it guessed ("29.97 tbr").
const QRegularExpression kFrameRate(QStringLiteral("[ ,]([\\d.]+)(k?) (fps|tbr)\\b"));

CEncoderCapabilities::StreamKind kindOf(const QString& aName)
{
    if (aName == QLatin1String("Video"))
        return CEncoderCapabilities::Video;
    // The pattern lets only three names through, so the remaining one is Subtitle.
    return aName == QLatin1String("Audio") ? CEncoderCapabilities::Audio
                                           : CEncoderCapabilities::Subtitle;
}

double rateOf(const QRegularExpressionMatch& aMatch)
{
    const double rate = aMatch.captured(1).toDouble();
    // "1k tbr" gives 1 * 1000 = 1000.
    return aMatch.captured(2).isEmpty() ? rate : rate * 1000;
}

} // namespace

CSourceFacts CSourceFacts::fromProbeOutput(const QString& aOutput)
{
    CSourceFacts facts;
    for (const QString& line : aOutput.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch stream = kStreamLine.match(line.trimmed());
        if (stream.hasMatch())
            facts.readStream(kindOf(stream.captured(1)), stream.captured(2));
    }
    return facts;
}

void CSourceFacts::readStream(CEncoderCapabilities::StreamKind aKind, const QString& aDescription)
{
    // Must be worked out before mHas is set below.
    const bool firstVideo = aKind == CEncoderCapabilities::Video && !mHas[aKind];
    mKnown = true;
    mHas[aKind] = true;
    if (!firstVideo)
        return;
    const QRegularExpressionMatch size = kFrameSize.match(aDescription);
    if (size.hasMatch())
        mFrameSize = QSize(size.captured(1).toInt(), size.captured(2).toInt());
    // "fps" is preferred over "tbr" when both are printed, and it comes first.
    const QRegularExpressionMatch rate = kFrameRate.match(aDescription);
    if (rate.hasMatch())
        mFrameRate = rateOf(rate);
}
