/*
 * Works out the switches and filters that make one source acceptable to a chosen way of writing a
 * format. The constructor does the whole fit: video first, then audio, each against the limits of
 * the encoder narrowed by those of the container. Pictures go either into one of a few fixed
 * frames or through scaling and padding, and the filters gathered on the way end up in a single
 * switch. The results are collected in the option words, the arguments and the refusal, which the
 * caller reads afterwards. The static helpers hold the arithmetic and depend only on what they are
 * given.
 */
#include "CSourceFit.h"

#include "app/CFormatAlternative.h"
#include "app/CFormatInfo.h"
#include "engine/CConvertCommand.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CFormatSupport.h"
#include "engine/CSourceFacts.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int kLeastFittedRate = 44100;
constexpr int kMacroblock = 16;
// Each step down keeps 99 % of the sides: a picture shrinks no more than it must.
constexpr double kShrinkStep = 0.99;

const QString kSizeSwitch = QStringLiteral("-s");

QString sizeText(const QSize& aSize)
{
    return QStringLiteral("%1x%2").arg(aSize.width()).arg(aSize.height());
}

// The value after aSwitch in aWords; empty when it is not there.
QString valueAfter(const QStringList& aWords, const QString& aSwitch)
{
    // The last occurrence counts, as it does for the encoder when an option is repeated.
    const qsizetype at = aWords.lastIndexOf(aSwitch);
    return at >= 0 && at + 1 < aWords.size() ? aWords.at(at + 1) : QString();
}

QStringList withoutSwitch(QStringList aWords, const QString& aSwitch)
{
    // Each round removes the switch with its value. The minimum covers a switch that is the last
    // word and has no value: then one word goes instead of two.
    for (qsizetype at = aWords.indexOf(aSwitch); at >= 0; at = aWords.indexOf(aSwitch))
        aWords.remove(at, std::min<qsizetype>(2, aWords.size() - at));
    return aWords;
}

// Integer division drops the remainder, so adding one less than the multiple first rounds up: 1080
// to 16 gives 1095 / 16 = 68, times 16 = 1088. The multiple must not be 0.
int roundedUp(int aValue, int aMultiple)
{
    return (aValue + aMultiple - 1) / aMultiple * aMultiple;
}

// Blocks cut by the edge count whole: 1920x1080 is 120 x 68 = 8160 blocks. The product is taken in
// 64 bits so that large sides do not overflow.
qint64 macroblocks(const QSize& aSize)
{
    return qint64(roundedUp(aSize.width(), kMacroblock) / kMacroblock) *
           (roundedUp(aSize.height(), kMacroblock) / kMacroblock);
}

bool fits(const QSize& aPadded, const CEncoderLimits& aLimits)
{
    // An invalid largest size, like a block count of 0 or less below, means that there is no such
    // limit.
    if (aLimits.maxSize.isValid() &&
        (aPadded.width() > aLimits.maxSize.width() || aPadded.height() > aLimits.maxSize.height()))
        return false;
    return aLimits.maxMacroblocks <= 0 || macroblocks(aPadded) <= aLimits.maxMacroblocks;
}

// The sizes of aFrames ("pal:720x576", or "176x144" for every norm) that belong to aNorm.
QStringList framesOf(const QStringList& aFrames, const QString& aNorm)
{
    QStringList frames;
    for (const QString& frame : aFrames) {
        const qsizetype colon = frame.indexOf(QLatin1Char(':'));
        if (colon < 0)
            frames << frame;
        else if (frame.left(colon) == aNorm)
            frames << frame.mid(colon + 1);
    }
    return frames;
}

QString joinedRates(const QList<int>& aRates)
{
    QStringList texts;
    for (int rate : aRates)
        texts << QString::number(rate);
    return texts.join(QStringLiteral(", "));
}

} // namespace

CSourceFit::CSourceFit(const CFormatInfo& aFormat, const CFormatAlternative& aAlternative,
                       const CEncoderCapabilities& aCapabilities, const CSourceFacts& aFacts,
                       const QStringList& aOptionWords, const QString& aNorm)
    : mFormat(aFormat)
    , mAlternative(aAlternative)
    , mCapabilities(aCapabilities)
    , mFacts(aFacts)
    , mNorm(aNorm)
    , mWayWords(CConvertCommand::words(aAlternative.switches))
    , mOptionWords(aOptionWords)
{
    const QString muxer = CFormatSupport::muxerOf(aFormat, aAlternative);
    const QString videoCodec =
        CFormatSupport::codecOf(aFormat, aAlternative, aCapabilities, CEncoderCapabilities::Video);
    // A way that takes a few frame sizes only writes video even where its codec is not known.
    const bool writesVideo = !videoCodec.isEmpty() || (!aAlternative.sizes.isEmpty() &&
                                                       !mWayWords.contains(QStringLiteral("-vn")));
    // Nothing known about the source: it is taken to have video, as the fixed frames need one.
    if (writesVideo && (!aFacts.isKnown() || aFacts.has(CEncoderCapabilities::Video)))
        fitVideo(videoCodec, muxer);
    else if (!videoCodec.isEmpty() && hasCoverPicture(aFacts) &&
             !aFormat.needs.contains(QLatin1String("audio")))
        // A cover picture is no video: a container for both gets the sound alone, while an
        // audio format keeps the picture as its cover.
        mArguments << QStringLiteral("-vn");
    const QString audioCodec =
        CFormatSupport::codecOf(aFormat, aAlternative, aCapabilities, CEncoderCapabilities::Audio);
    // A target sets the rate and channels of its own standard.
    if (!audioCodec.isEmpty() && aFacts.has(CEncoderCapabilities::Audio) &&
        !mWayWords.contains(QStringLiteral("-target")))
        fitAudio(audioCodec, muxer);
}

void CSourceFit::fitAudio(const QString& aCodec, const QString& aMuxer)
{
    const CEncoderLimits limits =
        mCapabilities.limits(aCodec).narrowedBy(mCapabilities.muxerLimits(aMuxer));
    const QString chosenRate = valueAfter(mOptionWords, QStringLiteral("-ar"));
    // A rate the user chose is never replaced, only accepted or refused. An empty list of rates
    // accepts any; text that is no number turns into 0 and is refused unless the list is empty or
    // holds 0.
    if (!chosenRate.isEmpty()) {
        if (!limits.sampleRates.isEmpty() && !limits.sampleRates.contains(chosenRate.toInt()))
            mRefusal = tr("%1 cannot store %2 Hz audio; choose %3 under Frequency")
                           .arg(mFormat.name, chosenRate, joinedRates(limits.sampleRates));
    } else if (!mWayWords.contains(QStringLiteral("-ar"))) {
        // The source's own rate comes back when it is supported or unknown, and then no switch is
        // added.
        const int rate = fittingSampleRate(limits.sampleRates, mFacts.sampleRate());
        if (rate != mFacts.sampleRate())
            mArguments << QStringLiteral("-ar") << QString::number(rate);
    }
    // A channel count set by the way itself stands. Mono, stereo and an unknown count of 0 are
    // left alone.
    if (mWayWords.contains(QStringLiteral("-ac")) || mFacts.channels() <= 2)
        return;
    // Named even where the encoder takes them all: surround channels whose layout the container
    // did not name, or named unusually ("5.1(side)"), are refused by some encoders; the count
    // gives them the usual layout.
    const int channels = limits.maxChannels > 0 ? std::min(limits.maxChannels, mFacts.channels())
                                                : mFacts.channels();
    // Six channels give 2 where the limit is 2, and 6 where there is no limit.
    mArguments << QStringLiteral("-ac") << QString::number(channels);
}

void CSourceFit::fitVideo(const QString& aCodec, const QString& aMuxer)
{
    const bool keepsFields = mFacts.isInterlaced() && mAlternative.keepsInterlacing;
    // Deinterlacing has to be the first filter: scaling the height beforehand would blend lines of
    // the two fields, and they could no longer be told apart.
    if (mFacts.isInterlaced() && !keepsFields)
        mFilters << QStringLiteral("yadif");
    const QStringList frames = framesOf(mAlternative.sizes, mNorm);
    if (!frames.isEmpty()) {
        // The codec takes a few sizes only: the size the user chose, or the source's, is fitted
        // into one of them instead of being asked of the encoder.
        const QSize chosenSize = CEncoderLimits::parsedSize(valueAfter(mOptionWords, kSizeSwitch));
        const QSize wanted = chosenSize.isValid() ? chosenSize : mFacts.displaySize();
        // Left among the options, the size switch would make the encoder scale once more after the
        // filters and undo the fixed frame.
        mOptionWords = withoutSwitch(mOptionWords, kSizeSwitch);
        mFilters << frameFilter(CConvertCommand::fittingSize(frames, wanted), mAlternative.aspect,
                                keepsFields);
    } else {
        fitPicture(mCapabilities.limits(aCodec).narrowedBy(mCapabilities.muxerLimits(aMuxer)));
    }
    // All filters go into one switch, since the encoder uses only the last one given for a stream.
    if (!mFilters.isEmpty())
        mArguments << QStringLiteral("-vf") << mFilters.join(QLatin1Char(','));
    if (keepsFields)
        mArguments += CConvertCommand::words(mAlternative.interlacedSwitches);
}

void CSourceFit::fitPicture(const CEncoderLimits& aLimits)
{
    const QSize chosenSize = CEncoderLimits::parsedSize(valueAfter(mOptionWords, kSizeSwitch));
    // A chosen size gets no scaling or padding of its own here: it stays in the option words, or
    // the job is refused.
    if (chosenSize.isValid()) {
        mRefusal = sizeRefusal(mFormat.name, chosenSize, aLimits);
        return;
    }
    // The encoder turns a rotated picture before the filters see it, so they must be given the
    // turned sides: 1920x1080 rotated by 90 counts as 1080x1920. Without a known size no filter is
    // added.
    const QSize source = turnedFrameSize(mFacts);
    if (source.isEmpty())
        return;
    const QSize scaled = scaledSize(source, aLimits);
    const QSize padded = paddedSize(scaled, aLimits);
    if (scaled != source)
        mFilters << QStringLiteral("scale=%1:%2").arg(scaled.width()).arg(scaled.height());
    // Padding follows scaling and centres the picture: 1920x1080 with sides in multiples of 16
    // becomes 1920x1088, with 4 black lines above and 4 below.
    if (padded != scaled)
        mFilters << QStringLiteral("pad=%1:%2:(ow-iw)/2:(oh-ih)/2")
                        .arg(padded.width())
                        .arg(padded.height());
}

bool CSourceFit::hasCoverPicture(const CSourceFacts& aFacts)
{
    const QList<CStreamFacts> videos = aFacts.streams(CStreamFacts::Video);
    return std::any_of(videos.cbegin(), videos.cend(),
                       [](const CStreamFacts& aStream) { return aStream.mAttachedPicture; });
}

QSize CSourceFit::turnedFrameSize(const CSourceFacts& aFacts)
{
    const QSize stored = aFacts.frameSize();
    return aFacts.rotation() == 90 || aFacts.rotation() == 270 ? stored.transposed() : stored;
}

int CSourceFit::fittingSampleRate(const QList<int>& aSupported, int aSource)
{
    if (aSupported.isEmpty() || aSource <= 0 || aSupported.contains(aSource))
        return aSource;
    const auto nearer = [aSource](int aLeft, int aRight) {
        return std::abs(aLeft - aSource) < std::abs(aRight - aSource);
    };
    // Lower rates are set aside first, so that sound does not lose its high tones to a near but
    // low rate. For a 32000 Hz source and 22050, 44100 and 48000 supported, 22050 is nearest, yet
    // 44100 is taken. With only 8000 and 16000 supported, the highest, 16000, is used.
    QList<int> high = aSupported;
    high.removeIf([](int aRate) { return aRate < kLeastFittedRate; });
    return high.isEmpty() ? *std::max_element(aSupported.cbegin(), aSupported.cend())
                          : *std::min_element(high.cbegin(), high.cend(), nearer);
}

QSize CSourceFit::scaledSize(const QSize& aSize, const CEncoderLimits& aLimits)
{
    // The padded size is what gets encoded, so that is what is tested, here and in the loop below.
    if (aSize.isEmpty() || fits(paddedSize(aSize, aLimits), aLimits))
        return aSize;
    // Starts from the largest factor that meets the side limits, and never above 1, so nothing is
    // enlarged: 3840x2160 under 1920x1080 starts at 0.5.
    double scale = 1.0;
    if (aLimits.maxSize.isValid())
        scale = std::min({scale, double(aLimits.maxSize.width()) / aSize.width(),
                          double(aLimits.maxSize.height()) / aSize.height()});
    // The starting factor knows nothing of padding or the block count, so the picture shrinks
    // until both fit. The sides stop at 2, which ends the loop at 2x2 even under limits that no
    // size can meet.
    for (;; scale *= kShrinkStep) {
        // Even sides, so that the shape survives the chroma of every codec.
        const QSize scaled(std::max(2, int(aSize.width() * scale) / 2 * 2),
                           std::max(2, int(aSize.height() * scale) / 2 * 2));
        if (fits(paddedSize(scaled, aLimits), aLimits) || scaled == QSize(2, 2))
            return scaled;
    }
}

QSize CSourceFit::paddedSize(const QSize& aSize, const CEncoderLimits& aLimits)
{
    return QSize(roundedUp(aSize.width(), aLimits.widthMultiple),
                 roundedUp(aSize.height(), aLimits.heightMultiple));
}

QString CSourceFit::sizeRefusal(const QString& aFormat, const QSize& aSize,
                                const CEncoderLimits& aLimits)
{
    // Tested before the largest size, so that the next test sees a size that needs no padding. The
    // message names one number for both sides, the least common multiple: 16 for the width and 2
    // for the height gives 16.
    if (paddedSize(aSize, aLimits) != aSize)
        return tr("%1 cannot store %2 pictures: their sides must divide by %3; choose another "
                  "size under Size")
            .arg(aFormat, sizeText(aSize))
            .arg(std::lcm(aLimits.widthMultiple, aLimits.heightMultiple));
    // The size suggested is the chosen one shrunk by scaledSize(), so it keeps about the same
    // shape.
    if (!fits(aSize, aLimits))
        return tr("%1 cannot store pictures as large as %2; choose %3 or smaller under Size")
            .arg(aFormat, sizeText(aSize), sizeText(scaledSize(aSize, aLimits)));
    return {};
}

QString CSourceFit::frameFilter(const QSize& aFrame, const QString& aAspect, bool aInterlaced)
{
    // The frame's pixel shape: a 720x576 frame shown at 4:3 has pixels 16:15 wide.
    const QStringList aspect = aAspect.split(QLatin1Char(':'));
    // Square pixels, used when the aspect does not have two parts.
    qint64 pixelWidth = 1;
    qint64 pixelHeight = 1;
    if (aspect.size() == 2) {
        // Pixel shape is display shape divided by frame shape: 4:3 on 720x576 gives 4 x 576 = 2304
        // to 3 x 720 = 2160, which divided by 144 is 16:15.
        pixelWidth = aspect.at(0).toLongLong() * aFrame.height();
        pixelHeight = aspect.at(1).toLongLong() * aFrame.width();
        const qint64 divisor = std::gcd(pixelWidth, pixelHeight);
        pixelWidth /= divisor;
        pixelHeight /= divisor;
    }
    const int w = aFrame.width();
    const int h = aFrame.height();
    // Here dar is the source's display aspect. A 16:9 source in 720x576 with 16:15 pixels gets
    // width min(720, 960) = 720 and height min(576, 432) = 432, then 72 black lines above and
    // below. The quotes keep the commas inside min() from ending the filter. The pixel shape is
    // set after scaling, because scaling changes it to preserve the source's aspect. For
    // interlaced output the scaler treats the two fields separately.
    return QStringLiteral("scale=w='trunc(min(%1,%2*dar*%4/%3)/2)*2':h='trunc(min(%2,%1*%3/(%4*"
                          "dar))/2)*2'%5,setsar=%3/%4,pad=%1:%2:(ow-iw)/2:(oh-ih)/2")
        .arg(w)
        .arg(h)
        .arg(pixelWidth)
        .arg(pixelHeight)
        .arg(aInterlaced ? QStringLiteral(":interl=1") : QString());
}
