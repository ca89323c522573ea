/*
 * Turns the facts of streams and chapters into single lines of text that tests can compare. A
 * stream's line starts with its index, kind and codec; video and audio add their own figures, and
 * the optional marks follow in a fixed order, so equal facts give equal text.
 */
#include "StreamSummary.h"

namespace {

QString kindName(CStreamFacts::Kind aKind)
{
    // The kind's value is the index here, so the names must stay in the order of
    // CStreamFacts::Kind and cover each of its values.
    static const char* const kNames[] = {"video", "audio", "subtitle", "data", "attachment"};
    return QString::fromLatin1(kNames[aKind]);
}

} // namespace

QString streamSummary(const CStreamFacts& aStream)
{
    QString line = QStringLiteral("#%1 %2 %3")
                       .arg(aStream.mIndex)
                       .arg(kindName(aStream.mKind), aStream.mCodec);
    if (aStream.mKind == CStreamFacts::Video)
        line += QStringLiteral(" %1x%2 sar%3:%4 %5fps %6 rot%7")
                    .arg(aStream.mFrameSize.width())
                    .arg(aStream.mFrameSize.height())
                    .arg(aStream.mSampleAspect.width())
                    .arg(aStream.mSampleAspect.height())
                    .arg(aStream.mFrameRate)
                    .arg(aStream.fieldOrderName())
                    .arg(aStream.mRotation);
    if (aStream.mKind == CStreamFacts::Audio)
        line += QStringLiteral(" %1Hz %2ch %3")
                    .arg(aStream.mSampleRate)
                    .arg(aStream.mChannels)
                    .arg(aStream.mChannelLayout);
    // Each pair holds whether a mark applies and its text. A German track with no title and no
    // flag set adds just " lang=ger".
    for (const auto& [set, text] :
         {std::pair{!aStream.mLanguage.isEmpty(), QStringLiteral("lang=") + aStream.mLanguage},
          std::pair{!aStream.mTitle.isEmpty(), QStringLiteral("title=") + aStream.mTitle},
          std::pair{aStream.mDefault, QStringLiteral("default")},
          std::pair{aStream.mAttachedPicture, QStringLiteral("cover")},
          std::pair{aStream.mBitmapSubtitle, QStringLiteral("bitmap")}}) {
        if (set)
            line += QLatin1Char(' ') + text;
    }
    return line;
}

QString chapterSummary(const CSourceFacts::Chapter& aChapter)
{
    return QStringLiteral("chapter %1-%2 %3")
        .arg(aChapter.mStart)
        .arg(aChapter.mEnd)
        .arg(aChapter.mTitle);
}
