/*
 * Turns the raw facts of one stream into usable values and carries them through a data stream.
 * Rotation is brought to one of four quarter turns, on which displaySize() relies when it swaps
 * the sides. The two operators share one field order, and the reading one replaces enumeration
 * values outside their range.
 */
#include "CStreamFacts.h"

#include <QStringList>

#include <cmath>

int CStreamFacts::uprightRotation(double aDegrees)
{
    // Rounding NaN or infinity to an integer has no defined result, so they count as no rotation.
    if (!std::isfinite(aDegrees))
        return 0;
    // The sign is turned round and the angle rounded to the nearest quarter: -90 gives 1 and so
    // 90, while 90 gives -1, which the next line wraps to 3 and so 270.
    const long quarters = std::lround(std::fmod(-aDegrees, 360.0) / 90.0);
    return int(((quarters % 4) + 4) % 4) * 90;
}

QSize CStreamFacts::displaySize() const
{
    QSize size = mFrameSize;
    // The pixel shape belongs to the stored frame, so the width is stretched before the sides are
    // swapped: 720x576 with 16:15 pixels becomes 768x576. An empty aspect is skipped, which also
    // rules out dividing by 0.
    if (!mSampleAspect.isEmpty() && size.isValid())
        size.setWidth(int(
            std::lround(double(size.width()) * mSampleAspect.width() / mSampleAspect.height())));
    return mRotation == 90 || mRotation == 270 ? size.transposed() : size;
}

bool CStreamFacts::isBitmapSubtitleCodec(const QString& aCodec)
{
    static const QStringList kBitmapCodecs{
        QStringLiteral("dvd_subtitle"), QStringLiteral("dvb_subtitle"),
        QStringLiteral("hdmv_pgs_subtitle"), QStringLiteral("xsub")};
    return kBitmapCodecs.contains(aCodec);
}

// In the two-letter names the first letter is the field coded first, the second the one shown
// first. An unknown order gives an empty text.
QString CStreamFacts::fieldOrderName() const
{
    switch (mFieldOrder) {
    case Progressive:
        return QStringLiteral("progressive");
    case TopFirst:
        return QStringLiteral("tt");
    case BottomFirst:
        return QStringLiteral("bb");
    case TopCodedBottomShown:
        return QStringLiteral("tb");
    case BottomCodedTopShown:
        return QStringLiteral("bt");
    case UnknownOrder:
        break;
    }
    return {};
}

QDataStream& operator<<(QDataStream& aStream, const CStreamFacts& aFacts)
{
    // Enumerations and integers are written as 32 bits, so that the layout does not depend on
    // their size in memory.
    return aStream << qint32(aFacts.mKind) << qint32(aFacts.mIndex) << aFacts.mCodec
                   << aFacts.mLanguage << aFacts.mTitle << aFacts.mDefault
                   << aFacts.mAttachedPicture << aFacts.mBitmapSubtitle << aFacts.mFrameSize
                   << aFacts.mSampleAspect << aFacts.mFrameRate << qint32(aFacts.mFieldOrder)
                   << qint32(aFacts.mRotation) << qint32(aFacts.mSampleRate)
                   << qint32(aFacts.mChannels) << aFacts.mChannelLayout << aFacts.mDuration;
}

QDataStream& operator>>(QDataStream& aStream, CStreamFacts& aFacts)
{
    // Read into plain integers first, as the enumerations may only be set after the range checks
    // below.
    qint32 kind = 0;
    qint32 index = 0;
    qint32 fieldOrder = 0;
    qint32 rotation = 0;
    qint32 sampleRate = 0;
    qint32 channels = 0;
    aStream >> kind >> index >> aFacts.mCodec >> aFacts.mLanguage >> aFacts.mTitle >>
        aFacts.mDefault >> aFacts.mAttachedPicture >> aFacts.mBitmapSubtitle >> aFacts.mFrameSize >>
        aFacts.mSampleAspect >> aFacts.mFrameRate >> fieldOrder >> rotation >> sampleRate >>
        channels >> aFacts.mChannelLayout >> aFacts.mDuration;
    // Whatever arrives, the enumerations hold only their own values.
    aFacts.mKind = kind >= CStreamFacts::Video && kind <= CStreamFacts::Attachment
                       ? CStreamFacts::Kind(kind)
                       : CStreamFacts::Data;
    aFacts.mFieldOrder =
        fieldOrder >= CStreamFacts::UnknownOrder && fieldOrder <= CStreamFacts::BottomCodedTopShown
            ? CStreamFacts::FieldOrder(fieldOrder)
            : CStreamFacts::UnknownOrder;
    aFacts.mIndex = index;
    aFacts.mRotation = rotation;
    aFacts.mSampleRate = sampleRate;
    aFacts.mChannels = channels;
    return aStream;
}
