#include "CStreamMapping.h"

#include "app/CFormatAlternative.h"
#include "app/CFormatInfo.h"
#include "engine/CConvertCommand.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CFormatSupport.h"
#include "engine/CSourceFacts.h"

#include <algorithm>

namespace {

using Kind = CStreamFacts::Kind;

// The kinds a container may hold, in the order the output lists them.
const Kind kKinds[] = {CStreamFacts::Video, CStreamFacts::Audio, CStreamFacts::Subtitle};

struct KindWords
{
    CEncoderCapabilities::StreamKind muxerKind;
    const char* drop;
    QStringList codecSwitches;
    const char* specifier; // as a stream specifier names the kind
};

const KindWords& wordsOf(Kind aKind)
{
    static const KindWords kVideo{
        CEncoderCapabilities::Video,
        "-vn",
        {QStringLiteral("-vcodec"), QStringLiteral("-c:v"), QStringLiteral("-codec:v")},
        "v"};
    static const KindWords kAudio{
        CEncoderCapabilities::Audio,
        "-an",
        {QStringLiteral("-acodec"), QStringLiteral("-c:a"), QStringLiteral("-codec:a")},
        "a"};
    static const KindWords kSubtitle{
        CEncoderCapabilities::Subtitle,
        "-sn",
        {QStringLiteral("-scodec"), QStringLiteral("-c:s"), QStringLiteral("-codec:s")},
        "s"};
    return aKind == CStreamFacts::Video ? kVideo
                                        : (aKind == CStreamFacts::Audio ? kAudio : kSubtitle);
}

bool namesCodec(const QStringList& aWords, Kind aKind)
{
    return std::any_of(aWords.cbegin(), aWords.cend(), [aKind](const QString& aWord) {
        return wordsOf(aKind).codecSwitches.contains(aWord);
    });
}

CFormatTracks::Count countOf(const CFormatTracks& aTracks, Kind aKind)
{
    if (aKind == CStreamFacts::Video)
        return aTracks.video;
    return aKind == CStreamFacts::Audio ? aTracks.audio : aTracks.subtitles;
}

bool isCover(const CStreamFacts& aStream)
{
    return aStream.mKind == CStreamFacts::Video && aStream.mAttachedPicture;
}

// The default track of aCandidates, else the first; null when there is none.
const CStreamFacts* preferred(const QList<const CStreamFacts*>& aCandidates)
{
    const auto found =
        std::find_if(aCandidates.cbegin(), aCandidates.cend(),
                     [](const CStreamFacts* apStream) { return apStream->mDefault; });
    if (found != aCandidates.cend())
        return *found;
    return aCandidates.isEmpty() ? nullptr : aCandidates.first();
}

} // namespace

// One way of writing a format, as far as the tracks it keeps go.
class CStreamMapping::Container
{
public:
    Container(const CFormatInfo& aFormat, const CFormatAlternative& aAlternative,
              const CEncoderCapabilities& aCapabilities)
        : mTracks(aFormat.tracks)
        , mWords(CConvertCommand::words(aAlternative.switches))
        , mMuxer(CFormatSupport::muxerOf(aFormat, aAlternative))
        , mCapabilities(aCapabilities)
    {
    }

    // Whether any track of aKind goes into the file: the catalogue allows it, the switches do
    // not drop it, and the muxer takes it. Subtitles are the catalogue's alone to allow, as
    // several muxers that take them print no default codec for them.
    bool holds(Kind aKind) const
    {
        if (countOf(mTracks, aKind) == CFormatTracks::None ||
            mWords.contains(QLatin1String(wordsOf(aKind).drop)))
            return false;
        return aKind == CStreamFacts::Subtitle || namesCodec(mWords, aKind) ||
               !mCapabilities.defaultCodec(mMuxer, wordsOf(aKind).muxerKind).isEmpty();
    }

    // A muxer whose help said nothing of its codecs is not one to choose streams for.
    bool isKnown() const
    {
        return mCapabilities.isKnown() &&
               std::any_of(std::cbegin(kKinds), std::cend(kKinds), [this](Kind aKind) {
                   return !mCapabilities.defaultCodec(mMuxer, wordsOf(aKind).muxerKind).isEmpty();
               });
    }

    bool holdsCovers() const
    {
        return holds(CStreamFacts::Video) && mTracks.video == CFormatTracks::Cover;
    }

    bool takesAsItIs(const CStreamFacts& aSubtitle) const
    {
        return mTracks.subtitleCodecs.contains(aSubtitle.mCodec);
    }

    bool canConvert(const CStreamFacts& aStream) const
    {
        return aStream.mKind != CStreamFacts::Subtitle || takesAsItIs(aStream) ||
               (!aStream.mBitmapSubtitle && !mTracks.subtitleEncoder.isEmpty());
    }

    const CFormatTracks& tracks() const { return mTracks; }

private:
    const CFormatTracks& mTracks;
    const QStringList mWords;
    const QString mMuxer;
    const CEncoderCapabilities& mCapabilities;
};

CStreamMapping CStreamMapping::plan(const CFormatInfo& aFormat,
                                    const CFormatAlternative& aAlternative,
                                    const CEncoderCapabilities& aCapabilities,
                                    const CSourceFacts& aFacts)
{
    CStreamMapping mapping;
    mapping.mFormatName = aFormat.name;
    const Container container(aFormat, aAlternative, aCapabilities);
    if (!container.isKnown() || aFacts.streams().isEmpty())
        return mapping;
    mapping.mChoosesStreams = true;
    for (const Kind kind : kKinds)
        mapping.choose(container, kind, aFacts);
    // The output's streams follow the source's order.
    std::stable_sort(mapping.mKept.begin(), mapping.mKept.end(),
                     [](const CStreamFacts& aLeft, const CStreamFacts& aRight) {
                         return aLeft.mIndex < aRight.mIndex;
                     });
    int perKind[std::size(kKinds)] = {};
    for (const CStreamFacts& stream : mapping.mKept)
        mapping.mArguments += argumentsFor(stream, perKind[stream.mKind]++, container.tracks());
    return mapping;
}

void CStreamMapping::choose(const Container& aContainer, CStreamFacts::Kind aKind,
                            const CSourceFacts& aFacts)
{
    const bool held = aContainer.holds(aKind);
    const bool coversOnly = aKind == CStreamFacts::Video && aContainer.holdsCovers();
    QList<const CStreamFacts*> candidates;
    QList<int> numbers;
    int trackNumber = 0;
    int coverNumber = 0;
    for (const CStreamFacts& stream : aFacts.streams()) {
        if (stream.mKind != aKind)
            continue;
        const int number = isCover(stream) ? ++coverNumber : ++trackNumber;
        if (isCover(stream) != coversOnly) {
            // A cover where no covers go is lost; moving video where only covers go is not
            // what an audio file is for.
            if (isCover(stream))
                drop(stream, number, NoCover);
            continue;
        }
        if (!held) {
            // A format without sound or without pictures is what the user asked for; lost
            // subtitles always deserve a word.
            if (aKind == CStreamFacts::Subtitle)
                drop(stream, number, NoTracksOfKind);
            continue;
        }
        if (!aContainer.canConvert(stream)) {
            drop(stream, number, stream.mBitmapSubtitle ? PictureSubtitle : NoTracksOfKind);
            continue;
        }
        candidates << &stream;
        numbers << number;
    }
    const CFormatTracks::Count count = countOf(aContainer.tracks(), aKind);
    const CStreamFacts* chosen = preferred(candidates);
    for (int i = 0; i < candidates.size(); ++i) {
        if (count != CFormatTracks::One || candidates.at(i) == chosen)
            mKept << *candidates.at(i);
        else
            drop(*candidates.at(i), numbers.at(i), TooManyTracks);
    }
}

QStringList CStreamMapping::argumentsFor(const CStreamFacts& aStream, int aWithinKind,
                                         const CFormatTracks& aTracks)
{
    const QString specifier = QStringLiteral("%1:%2")
                                  .arg(QLatin1String(wordsOf(aStream.mKind).specifier))
                                  .arg(aWithinKind);
    QStringList arguments{QStringLiteral("-map"), QStringLiteral("0:%1").arg(aStream.mIndex)};
    if (isCover(aStream))
        return arguments + QStringList{QStringLiteral("-c:") + specifier, QStringLiteral("copy"),
                                       QStringLiteral("-disposition:") + specifier,
                                       QStringLiteral("attached_pic")};
    if (aStream.mKind == CStreamFacts::Subtitle) {
        const bool asItIs = aTracks.subtitleCodecs.contains(aStream.mCodec);
        arguments << QStringLiteral("-c:") + specifier
                  << (asItIs ? QStringLiteral("copy") : aTracks.subtitleEncoder);
    }
    if (aStream.mKind != CStreamFacts::Video) {
        // A container of one track plays that one; elsewhere the source's choice stands.
        const bool isDefault =
            aStream.mDefault || countOf(aTracks, aStream.mKind) == CFormatTracks::One;
        arguments << QStringLiteral("-disposition:") + specifier
                  << (isDefault ? QStringLiteral("default") : QStringLiteral("0"));
    }
    // The encoder carries a title over by itself only where the container calls it a title.
    if (!aStream.mTitle.isEmpty() && aTracks.titleTag != QLatin1String("title"))
        arguments << QStringLiteral("-metadata:s:") + specifier
                  << QStringLiteral("%1=%2").arg(aTracks.titleTag, aStream.mTitle);
    return arguments;
}

QStringList CStreamMapping::arguments() const
{
    // Asked for by name, the file's tags keep the recording date, which the encoder leaves out
    // when it copies them on its own.
    return mArguments + QStringList{QStringLiteral("-map_metadata"), QStringLiteral("0"),
                                    QStringLiteral("-map_chapters"), QStringLiteral("0")};
}

int CStreamMapping::keptCount(CStreamFacts::Kind aKind) const
{
    return int(std::count_if(mKept.cbegin(), mKept.cend(), [aKind](const CStreamFacts& aStream) {
        return aStream.mKind == aKind;
    }));
}

QString CStreamMapping::warning() const
{
    QStringList sentences;
    for (const Dropped& dropped : mDropped)
        sentences << describe(dropped);
    return sentences.join(QLatin1Char('\n'));
}

void CStreamMapping::drop(const CStreamFacts& aStream, int aNumber, Loss aLoss)
{
    mDropped << Dropped{aStream, aNumber, aLoss};
}

QString CStreamMapping::trackName(const Dropped& aDropped)
{
    const CStreamFacts& stream = aDropped.mStream;
    QStringList names;
    // "und" is the tag for a language nobody determined.
    if (!stream.mLanguage.isEmpty() && stream.mLanguage != QLatin1String("und"))
        names << stream.mLanguage;
    if (!stream.mTitle.isEmpty())
        names << stream.mTitle;
    const QString label =
        names.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(names.join(QStringLiteral(", ")));
    if (isCover(stream))
        return tr("Cover picture %1%2").arg(aDropped.mNumber).arg(label);
    if (stream.mKind == CStreamFacts::Video)
        return tr("Video track %1%2").arg(aDropped.mNumber).arg(label);
    if (stream.mKind == CStreamFacts::Audio)
        return tr("Audio track %1%2").arg(aDropped.mNumber).arg(label);
    return tr("Subtitle track %1%2").arg(aDropped.mNumber).arg(label);
}

QString CStreamMapping::describe(const Dropped& aDropped) const
{
    const QString track = trackName(aDropped);
    const CStreamFacts::Kind kind = aDropped.mStream.mKind;
    switch (aDropped.mLoss) {
    case TooManyTracks:
        if (kind == CStreamFacts::Video)
            return tr("%1 was not kept: %2 holds one video track.").arg(track, mFormatName);
        if (kind == CStreamFacts::Audio)
            return tr("%1 was not kept: %2 holds one audio track.").arg(track, mFormatName);
        return tr("%1 was not kept: %2 holds one subtitle track.").arg(track, mFormatName);
    case NoTracksOfKind:
        return tr("%1 was not kept: %2 holds no subtitles.").arg(track, mFormatName);
    case PictureSubtitle:
        return tr("%1 was not kept: it is drawn as pictures, and %2 holds text subtitles only.")
            .arg(track, mFormatName);
    case NoCover:
        return tr("%1 was not kept: %2 holds no cover pictures.").arg(track, mFormatName);
    }
    return {};
}
