/*
 * Works out what a format needs from an encoder and from a source, and words the reason when
 * something is lacking. A format has alternatives in order of preference, each with its command
 * switches; the muxer and codecs are read from those switches, and gaps are filled from the format
 * or the encoder's defaults. unusableReason() judges one alternative, and an empty text from it
 * means usable. chosenAlternative() takes the first usable one, on which unwritableReason() and
 * fitRefusal() build.
 */
#include "CFormatSupport.h"

#include "app/CFormatAlternative.h"
#include "app/CFormatInfo.h"
#include "engine/CConvertCommand.h"
#include "engine/CSourceFacts.h"
#include "engine/CSourceFit.h"

#include <QFileInfo>

namespace {

using Kind = CEncoderCapabilities::StreamKind;

// Ties a stream kind to the words that speak of it: its name in a format's needs, the switch that
// leaves such streams out, and the spellings of the switch that names its codec.
struct KindSwitches
{
    Kind kind;
    const char* name; // as the catalogue's Needs names it
    const char* drop;
    QStringList codecSwitches;
};

// The order is part of the contract: codecOf() uses the kind's value as the index, so each entry
// must stand at the position of its enum value. It also decides which missing stream
// missingStreamReason() names first.
const QList<KindSwitches>& kindSwitches()
{
    static const QList<KindSwitches> kinds{
        {CEncoderCapabilities::Video,
         "video",
         "-vn",
         {QStringLiteral("-vcodec"), QStringLiteral("-c:v"), QStringLiteral("-codec:v")}},
        {CEncoderCapabilities::Audio,
         "audio",
         "-an",
         {QStringLiteral("-acodec"), QStringLiteral("-c:a"), QStringLiteral("-codec:a")}},
        {CEncoderCapabilities::Subtitle,
         "subtitle",
         "-sn",
         {QStringLiteral("-scodec"), QStringLiteral("-c:s"), QStringLiteral("-codec:s")}},
    };
    return kinds;
}

// The word after the last of aSwitches in aWords; empty when none of them is there.
QString valueOf(const QStringList& aWords, const QStringList& aSwitches)
{
    QString value;
    // The loop runs on after a match, so a later switch overrides an earlier one: "-f mp4 -f mov"
    // gives "mov". It stops one word early, so a switch at the very end, with no word after it,
    // counts as absent.
    for (int i = 0; i + 1 < aWords.size(); ++i) {
        if (aSwitches.contains(aWords.at(i)))
            value = aWords.at(i + 1);
    }
    return value;
}

} // namespace

QString CFormatSupport::muxerOf(const CFormatInfo& aFormat, const CFormatAlternative& aAlternative)
{
    // An explicit "-f" in the alternative's switches comes first, then the format's own muxer, and
    // last its extension.
    const QString named =
        valueOf(CConvertCommand::words(aAlternative.switches), {QStringLiteral("-f")});
    if (!named.isEmpty())
        return named;
    return aFormat.muxer.isEmpty() ? aFormat.extention : aFormat.muxer;
}

QStringList CFormatSupport::muxersOf(const QList<const CFormatInfo*>& aFormats)
{
    QStringList muxers;
    for (const CFormatInfo* format : aFormats) {
        for (const CFormatAlternative& alternative : format->alternatives) {
            // Alternatives of one format can name different muxers, so each is asked; the list
            // keeps the order in which they are first met.
            const QString muxer = muxerOf(*format, alternative);
            if (!muxers.contains(muxer))
                muxers << muxer;
        }
    }
    return muxers;
}

QStringList CFormatSupport::encodersOf(const QList<const CFormatInfo*>& aFormats)
{
    QStringList encoders;
    for (const CFormatInfo* format : aFormats) {
        for (const CFormatAlternative& alternative : format->alternatives) {
            QStringList named = alternative.requiredEncoders;
            // Adds one entry for each kind, empty when the switches name no codec for it; the loop
            // below drops the empty ones. The encoder's default codecs are not included, as
            // finding them takes the capabilities that neededEncoders() is given.
            for (const KindSwitches& kind : kindSwitches())
                named << valueOf(CConvertCommand::words(alternative.switches), kind.codecSwitches);
            for (const QString& encoder : std::as_const(named)) {
                if (!encoder.isEmpty() && !encoders.contains(encoder))
                    encoders << encoder;
            }
        }
    }
    return encoders;
}

QString CFormatSupport::codecOf(const CFormatInfo& aFormat, const CFormatAlternative& aAlternative,
                                const CEncoderCapabilities& aCapabilities,
                                CEncoderCapabilities::StreamKind aKind)
{
    const QStringList words = CConvertCommand::words(aAlternative.switches);
    const KindSwitches& kind = kindSwitches().at(aKind);
    // A dropped kind has no codec, even if the switches name one or the muxer has a default for
    // it.
    if (words.contains(QLatin1String(kind.drop)))
        return {};
    const QString named = valueOf(words, kind.codecSwitches);
    return named.isEmpty() ? aCapabilities.defaultCodec(muxerOf(aFormat, aAlternative), aKind)
                           : named;
}

const CFormatAlternative*
CFormatSupport::chosenAlternative(const CFormatInfo& aFormat,
                                  const CEncoderCapabilities& aCapabilities)
{
    // The result points into aFormat's own list, so it is valid only as long as that list lives
    // unchanged. Null means that no alternative can be used.
    for (const CFormatAlternative& alternative : aFormat.alternatives) {
        if (unusableReason(aFormat, alternative, aCapabilities).isEmpty())
            return &alternative;
    }
    return nullptr;
}

QString CFormatSupport::unwritableReason(const CFormatInfo& aFormat,
                                         const CEncoderCapabilities& aCapabilities)
{
    if (chosenAlternative(aFormat, aCapabilities))
        return {};
    // The preferred way's reason: it names what to install for the best result.
    return unusableReason(aFormat, aFormat.alternatives.first(), aCapabilities);
}

QString CFormatSupport::missingStreamReason(const CFormatInfo& aFormat, const CSourceFacts& aFacts,
                                            const QString& aSourcePath)
{
    // Without known facts nothing is refused here, as a stream cannot be called missing from a
    // source that was not examined.
    if (!aFacts.isKnown() || aFormat.needs.isEmpty())
        return {};
    for (const KindSwitches& kind : kindSwitches()) {
        // The first missing kind ends the search: a format that needs video and audio, given a
        // source with neither, is refused for its video alone.
        if (aFormat.needs.contains(QLatin1String(kind.name)) && !aFacts.has(kind.kind)) {
            const QString name = QFileInfo(aSourcePath).fileName();
            switch (kind.kind) {
            case CEncoderCapabilities::Video:
                return CSourceFit::hasCoverPicture(aFacts)
                           ? tr("%1 has no video stream, only a cover picture").arg(name)
                           : tr("%1 has no video stream").arg(name);
            case CEncoderCapabilities::Audio:
                return tr("%1 has no audio stream").arg(name);
            case CEncoderCapabilities::Subtitle:
                return tr("%1 has no subtitle stream").arg(name);
            }
        }
    }
    return {};
}

QString CFormatSupport::fitRefusal(const CFormatInfo& aFormat,
                                   const CEncoderCapabilities& aCapabilities,
                                   const CSourceFacts& aFacts, const QString& aOptionText)
{
    const CFormatAlternative* chosen = chosenAlternative(aFormat, aCapabilities);
    // When this encoder can write none of the alternatives, the fit is still judged by the
    // preferred one, the same one whose reason unwritableReason() gives.
    const CFormatAlternative& alternative = chosen ? *chosen : aFormat.alternatives.first();
    const QStringList options = CConvertCommand::words(aOptionText);
    return CSourceFit(aFormat, alternative, aCapabilities, aFacts, options,
                      CConvertCommand::televisionNorm(options, aFacts))
        .refusal();
}

QString CFormatSupport::unusableReason(const CFormatInfo& aFormat,
                                       const CFormatAlternative& aAlternative,
                                       const CEncoderCapabilities& aCapabilities)
{
    // The muxer is asked first, because without it no encoder would help. Only the first thing
    // lacking is named.
    if (!aCapabilities.hasMuxer(muxerOf(aFormat, aAlternative)))
        return tr("%1: this ffmpeg has no muxer for %2 files")
            .arg(aFormat.name, aFormat.extention.toUpper());
    for (const QString& encoder : neededEncoders(aFormat, aAlternative, aCapabilities)) {
        // Both values go into one arg() call, which fills them in together, so a "%2" inside a
        // format's name would not be taken for a place marker.
        if (!aCapabilities.hasEncoder(encoder))
            return tr("%1: this ffmpeg has no %2 encoder").arg(aFormat.name, encoder);
    }
    return {};
}

QStringList CFormatSupport::neededEncoders(const CFormatInfo& aFormat,
                                           const CFormatAlternative& aAlternative,
                                           const CEncoderCapabilities& aCapabilities)
{
    // Starts from the encoders the alternative lists itself and adds the codec of each kind. An
    // encoder can appear twice, which does no harm where each is only looked up.
    QStringList encoders = aAlternative.requiredEncoders;
    for (const KindSwitches& kind : kindSwitches()) {
        const QString encoder = codecOf(aFormat, aAlternative, aCapabilities, kind.kind);
        // "copy" passes a stream through without encoding it, so no encoder is needed. With
        // "-vcodec copy -an" neither video nor audio adds one, and only the muxer's default
        // subtitle codec, if it has one, is added.
        if (!encoder.isEmpty() && encoder != QLatin1String("copy"))
            encoders << encoder;
    }
    return encoders;
}
