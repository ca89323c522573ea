/*
 * Separates the program's own switches from the encoder's in a batch's option text, then turns the
 * quality steps into switches that suit a given format and source. The constructor does the
 * splitting once, and the other methods only read its result. The video step goes into a copy of
 * the format, through withVideoStep(), while the audio step is added to the words of each source
 * by wordsFor(), since it depends on the channel count. The loudness target is only kept here: the
 * audio filter reaches wordsFor() ready made.
 */
#include "COptionChoices.h"

#include "app/CFormatInfo.h"
#include "app/CQualitySteps.h"
#include "engine/CConvertCommand.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CFormatSupport.h"
#include "engine/CSourceFacts.h"
#include "engine/CSourceFit.h"

#include <algorithm>

namespace {

const QString kVideoStep = QStringLiteral("-quality");
const QString kAudioStep = QStringLiteral("-quality:a");
const QString kLoudness = QStringLiteral("-loudness");

// Takes the last occurrence, as ffmpeg lets a later option win: "-ac 6 -ac 2" gives "2". Empty
// when the switch is absent or has no word after it.
QString valueAfter(const QStringList& aWords, const QString& aSwitch)
{
    const qsizetype at = aWords.lastIndexOf(aSwitch);
    return at >= 0 && at + 1 < aWords.size() ? aWords.at(at + 1) : QString();
}

bool choosesAny(const QStringList& aWords, const QStringList& aSwitches)
{
    return std::any_of(aSwitches.cbegin(), aSwitches.cend(),
                       [&aWords](const QString& aSwitch) { return aWords.contains(aSwitch); });
}

} // namespace

COptionChoices::COptionChoices(const QString& aOptionText)
{
    const QStringList words = CConvertCommand::words(aOptionText);
    // An own switch takes the next word with it, whatever that is. The words "-quality high -ac 2
    // -loudness -16" leave "-ac 2" for the encoder, "high" as the video step and -16 as the
    // target. When a switch is repeated, the later value replaces the earlier one.
    for (qsizetype at = 0; at < words.size(); ++at) {
        const QString& word = words.at(at);
        const bool ownChoice = word == kVideoStep || word == kAudioStep || word == kLoudness;
        if (!ownChoice) {
            mEncoderWords.append(word);
            continue;
        }
        // A switch at the very end gets an empty value, which counts as no step chosen, or as 0
        // for the loudness.
        const QString value = at + 1 < words.size() ? words.at(++at) : QString();
        if (word == kVideoStep)
            mVideoStep = value;
        else if (word == kAudioStep)
            mAudioStep = value;
        else
            mLoudnessTarget = value.toInt();
    }
    // A bitrate the user chose is what they asked for; a step would be taken over it.
    if (choosesAny(mEncoderWords, {QStringLiteral("-b"), QStringLiteral("-b:v")}))
        mVideoStep.clear();
    // Both bitrate checks wait until the loop is done, because the bitrate may come after the
    // step: "-quality:a high -ab 128k" must drop the step too.
    if (choosesAny(mEncoderWords, {QStringLiteral("-ab"), QStringLiteral("-b:a")}))
        mAudioStep.clear();
}

CFormatInfo COptionChoices::withVideoStep(const CFormatInfo& aFormat,
                                          const CEncoderCapabilities& aCapabilities) const
{
    // The changes go into this copy, so aFormat keeps its own quality switches.
    QList<CFormatAlternative> alternatives = aFormat.alternatives;
    if (!mVideoStep.isEmpty()) {
        for (CFormatAlternative& alternative : alternatives) {
            const QString encoder = CFormatSupport::codecOf(aFormat, alternative, aCapabilities,
                                                            CEncoderCapabilities::Video);
            // The last argument is the channel count, which wordsFor() works out for sound; it has
            // no part in a video step.
            const QStringList step = CQualitySteps::shipped().switches(encoder, mVideoStep, 0);
            // An encoder without switches for this step keeps the quality the format gave it.
            // Otherwise the new switches replace the old ones entirely, so the two never mix.
            if (!step.isEmpty())
                alternative.qualitySwitches = step.join(QLatin1Char(' '));
        }
    }
    return CFormatInfo(aFormat.name, aFormat.details, aFormat.extention, alternatives,
                       aFormat.muxer, aFormat.needs, aFormat.tracks);
}

QStringList COptionChoices::wordsFor(const CFormatInfo& aFormat,
                                     const CEncoderCapabilities& aCapabilities,
                                     const CSourceFacts& aFacts, const QString& aAudioFilter) const
{
    // Without a chosen alternative the first one serves, so the format must have at least one.
    const CFormatAlternative* chosen = CFormatSupport::chosenAlternative(aFormat, aCapabilities);
    const CFormatAlternative& way = chosen ? *chosen : aFormat.alternatives.first();
    const QStringList wayWords = CConvertCommand::words(way.switches);
    const QString encoder =
        CFormatSupport::codecOf(aFormat, way, aCapabilities, CEncoderCapabilities::Audio);
    // The user's words come first, then the audio step's, then the filter's. The member is copied,
    // so one object can serve source after source.
    QStringList words = mEncoderWords;
    if (!mAudioStep.isEmpty())
        words += CQualitySteps::shipped().switches(
            encoder, mAudioStep, channelCount(wayWords, aCapabilities.limits(encoder), aFacts));
    if (!aAudioFilter.isEmpty())
        words += filterWords(aAudioFilter, wayWords, aCapabilities.limits(encoder), aFacts);
    return words;
}

// The channels the sound is written with: those chosen, else those the way sets, else the
// source's as far as the encoder takes them; two when nothing is known.
int COptionChoices::channelCount(const QStringList& aWayWords, const CEncoderLimits& aLimits,
                                 const CSourceFacts& aFacts) const
{
    // A channel count set by "-ac" is used as it stands, without regard to the encoder's limit,
    // and the user's goes before the way's.
    QString chosen = valueAfter(mEncoderWords, QStringLiteral("-ac"));
    if (chosen.isEmpty())
        chosen = valueAfter(aWayWords, QStringLiteral("-ac"));
    if (!chosen.isEmpty())
        return chosen.toInt();
    // A limit of 0 counts as no limit. Six source channels give 2 for an encoder that takes at
    // most 2, and stay 6 where the limit is 0.
    const int source = aFacts.channels() > 0 ? aFacts.channels() : 2;
    return aLimits.maxChannels > 0 ? std::min(aLimits.maxChannels, source) : source;
}

QStringList COptionChoices::filterWords(const QString& aAudioFilter, const QStringList& aWayWords,
                                        const CEncoderLimits& aLimits,
                                        const CSourceFacts& aFacts) const
{
    QStringList words{QStringLiteral("-af"), aAudioFilter};
    // The loudness filter works at 192 kHz and leaves its output there: the sound goes back to
    // the rate it would have had without it.
    const QString rate = QStringLiteral("-ar");
    // A rate already chosen stands: these words follow the user's, so another "-ar" here would
    // override it. A source whose rate is unknown gets no "-ar" at all, as there is nothing to go
    // back to.
    if (!mEncoderWords.contains(rate) && !aWayWords.contains(rate) && aFacts.sampleRate() > 0)
        words << rate
              << QString::number(
                     CSourceFit::fittingSampleRate(aLimits.sampleRates, aFacts.sampleRate()));
    return words;
}
