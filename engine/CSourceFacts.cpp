/*
 * Holds what a probe learned about one source and answers questions about it. The readers fill it
 * through the add methods and setDuration, which cap the lists, cut long texts and drop numbers
 * that are not finite. Two flags remember whether the latest stream or tag was kept, so that
 * detail arriving afterwards goes to the right entry or nowhere. The questions about picture and
 * sound go through video() and audio(), which each choose one stream. The stream operators write
 * the lists behind their counts and rebuild them through the same add methods.
 */
#include "CSourceFacts.h"

#include "engine/CProbeTextReader.h"

#include <algorithm>
#include <climits>
#include <cmath>

CSourceFacts CSourceFacts::fromProbeOutput(const QString& aOutput)
{
    // Text that describes an input is read as a whole probe output; other text is taken for the
    // bare lines of an input section.
    if (CMediaInfo::describesInput(aOutput))
        return CProbeTextReader::read(aOutput).mSourceFacts;
    return CProbeTextReader::readSection(aOutput).mSourceFacts;
}

bool CSourceFacts::has(CEncoderCapabilities::StreamKind aKind) const
{
    for (const CStreamFacts& stream : mStreams) {
        switch (aKind) {
        case CEncoderCapabilities::Video:
            if (stream.isMovingVideo())
                return true;
            break;
        case CEncoderCapabilities::Audio:
            if (stream.mKind == CStreamFacts::Audio)
                return true;
            break;
        case CEncoderCapabilities::Subtitle:
            if (stream.mKind == CStreamFacts::Subtitle)
                return true;
            break;
        }
    }
    return false;
}

// The pointer leads into mStreams, so it holds only until the list changes or this object goes.
const CStreamFacts* CSourceFacts::video() const
{
    for (const CStreamFacts& stream : mStreams) {
        if (stream.isMovingVideo())
            return &stream;
    }
    return nullptr;
}

QSize CSourceFacts::frameSize() const
{
    const CStreamFacts* first = video();
    return first ? first->mFrameSize : QSize();
}

double CSourceFacts::frameRate() const
{
    const CStreamFacts* first = video();
    return first ? first->mFrameRate : 0;
}

bool CSourceFacts::isInterlaced() const
{
    const CStreamFacts* first = video();
    return first && first->isInterlaced();
}

int CSourceFacts::rotation() const
{
    const CStreamFacts* first = video();
    return first ? first->mRotation : 0;
}

QSize CSourceFacts::displaySize() const
{
    const CStreamFacts* first = video();
    return first ? first->displaySize() : QSize();
}

const CStreamFacts* CSourceFacts::audio() const
{
    const CStreamFacts* first = nullptr;
    for (const CStreamFacts& stream : mStreams) {
        if (stream.mKind != CStreamFacts::Audio)
            continue;
        // A default stream wins even when it comes later: with a plain track first and a default
        // one second, the second is returned, and the first only serves when no audio stream is
        // marked.
        if (stream.mDefault)
            return &stream;
        if (!first)
            first = &stream;
    }
    return first;
}

int CSourceFacts::sampleRate() const
{
    const CStreamFacts* chosen = audio();
    return chosen ? chosen->mSampleRate : 0;
}

int CSourceFacts::channels() const
{
    const CStreamFacts* chosen = audio();
    return chosen ? chosen->mChannels : 0;
}

QList<CStreamFacts> CSourceFacts::streams(CStreamFacts::Kind aKind) const
{
    QList<CStreamFacts> found;
    for (const CStreamFacts& stream : mStreams) {
        if (stream.mKind == aKind)
            found.append(stream);
    }
    return found;
}

QString CSourceFacts::tag(const QString& aKey) const
{
    // When a key occurs more than once, the earliest tag wins.
    for (const Tag& tag : mTags) {
        if (tag.first.compare(aKey, Qt::CaseInsensitive) == 0)
            return tag.second;
    }
    return {};
}

void CSourceFacts::addStream(const CStreamFacts& aStream)
{
    // Cleared before the early returns below, so that after a refused stream lastStream() gives
    // null and its detail lines do not overwrite the stream before it.
    mLastStreamKept = false;
    if (mStreams.size() >= kMaxStreams)
        return;
    // A negative index is not compared, so several streams without a number can stand side by
    // side.
    if (aStream.mIndex >= 0) {
        for (const CStreamFacts& stream : std::as_const(mStreams)) {
            if (stream.mIndex == aStream.mIndex)
                return;
        }
    }
    CStreamFacts stream = aStream;
    stream.mCodec = bounded(stream.mCodec);
    stream.mLanguage = bounded(stream.mLanguage);
    stream.mTitle = bounded(stream.mTitle);
    stream.mChannelLayout = bounded(stream.mChannelLayout);
    mStreams.append(stream);
    mLastStreamKept = true;
}

void CSourceFacts::setDuration(double aSeconds)
{
    // Zero stands for an unknown duration; NaN, infinity and negative values all become that.
    mDuration = std::isfinite(aSeconds) && aSeconds > 0 ? aSeconds : 0;
}

void CSourceFacts::addTag(const QString& aKey, const QString& aValue)
{
    // Remembered for replaceLastTag(): once the list is full, the further lines of a dropped tag
    // must not change the last one that was kept.
    mLastTagKept = mTags.size() < kMaxTags;
    if (mLastTagKept)
        mTags.append({bounded(aKey), bounded(aValue)});
}

void CSourceFacts::replaceLastTag(const QString& aValue)
{
    // The new text takes the place of the old value instead of being appended, so the caller
    // passes the whole value gathered so far.
    if (mLastTagKept)
        mTags.last().second = bounded(aValue);
}

void CSourceFacts::addChapter(const Chapter& aChapter)
{
    // Counted even when the chapter is not kept. The count stops at INT_MAX, as going past it
    // would be undefined.
    if (mChapterCount < INT_MAX)
        ++mChapterCount;
    const auto finite = [](double aSeconds) { return std::isfinite(aSeconds) ? aSeconds : 0.0; };
    if (mChapters.size() < kMaxChapters)
        mChapters.append(
            {finite(aChapter.mStart), finite(aChapter.mEnd), bounded(aChapter.mTitle)});
}

CStreamFacts* CSourceFacts::lastStream()
{
    // The flag is only set right after an append, so the list cannot be empty here. The pointer
    // must not be used after the next addStream(), which may move the elements.
    return mLastStreamKept ? &mStreams.last() : nullptr;
}

CSourceFacts::Chapter* CSourceFacts::lastChapter()
{
    // Both numbers agree only while every chapter was kept. At the 1001st the count is 1001 and
    // the list still holds 1000, so the result is null and the 1000th chapter stays as it is.
    return mChapterCount == mChapters.size() && !mChapters.isEmpty() ? &mChapters.last() : nullptr;
}

QString CSourceFacts::bounded(const QString& aText)
{
    return aText.size() > kMaxTextLength ? aText.left(kMaxTextLength) : aText;
}

QDataStream& operator<<(QDataStream& aStream, const CSourceFacts& aFacts)
{
    // The reading operator takes the fields in exactly this order and width; a change here needs
    // the same change there.
    aStream << qint32(aFacts.mStreams.size());
    for (const CStreamFacts& stream : aFacts.mStreams)
        aStream << stream;
    aStream << aFacts.mDuration << qint32(aFacts.mTags.size());
    for (const CSourceFacts::Tag& tag : aFacts.mTags)
        aStream << tag.first << tag.second;
    aStream << qint32(aFacts.mChapterCount) << qint32(aFacts.mChapters.size());
    for (const CSourceFacts::Chapter& chapter : aFacts.mChapters)
        aStream << chapter.mStart << chapter.mEnd << chapter.mTitle;
    return aStream;
}

// Read through the builders, so that the bounds hold whoever wrote the stream.
QDataStream& operator>>(QDataStream& aStream, CSourceFacts& aFacts)
{
    aFacts = CSourceFacts();
    qint32 count = 0;
    aStream >> count;
    // The status check ends the loop when the data runs out, whatever count was claimed. A
    // negative count gives no rounds at all.
    for (qint32 i = 0; i < count && aStream.status() == QDataStream::Ok; ++i) {
        CStreamFacts stream;
        aStream >> stream;
        aFacts.addStream(stream);
    }
    double duration = 0;
    aStream >> duration >> count;
    aFacts.setDuration(duration);
    for (qint32 i = 0; i < count && aStream.status() == QDataStream::Ok; ++i) {
        QString key;
        QString value;
        aStream >> key >> value;
        aFacts.addTag(key, value);
    }
    qint32 chapterCount = 0;
    aStream >> chapterCount >> count;
    for (qint32 i = 0; i < count && aStream.status() == QDataStream::Ok; ++i) {
        CSourceFacts::Chapter chapter;
        aStream >> chapter.mStart >> chapter.mEnd >> chapter.mTitle;
        aFacts.addChapter(chapter);
    }
    // addChapter() has counted only the chapters in the stream. With 1500 in the file and 1000
    // kept, the stored 1500 is restored here; a stored number below the count just reached is
    // ignored.
    aFacts.mChapterCount = std::max(aFacts.mChapterCount, int(chapterCount));
    return aStream;
}
