#pragma once

#include <QDataStream>
#include <QSize>
#include <QString>

// What the probe knows of one stream of a source: enough to decide how it is converted, kept or
// dropped. Fields that do not apply to a stream's kind stay at their defaults.
class CStreamFacts
{
public:
    enum Kind
    {
        Video,
        Audio,
        Subtitle,
        Data,
        Attachment
    };

    enum FieldOrder
    {
        UnknownOrder,
        Progressive,
        TopFirst,    // "tt": top field coded and shown first
        BottomFirst, // "bb"
        TopCodedBottomShown,
        BottomCodedTopShown
    };

    // A video stream that is one picture shown for the whole file (a cover) is no video.
    bool isMovingVideo() const { return mKind == Video && !mAttachedPicture; }
    bool isInterlaced() const { return mFieldOrder >= TopFirst; }
    // The frame as it is shown: stretched by its sample aspect ratio and turned upright.
    QSize displaySize() const;
    // A subtitle codec whose pictures cannot become text ("dvd_subtitle", "hdmv_pgs_subtitle").
    static bool isBitmapSubtitleCodec(const QString& aCodec);
    // mRotation for a display matrix that turns the picture aDegrees counter-clockwise.
    static int uprightRotation(double aDegrees);
    // ffmpeg's short names: "progressive", "tt", "bb", "tb", "bt"; empty when unknown.
    QString fieldOrderName() const;

    Kind mKind = Data;
    int mIndex = -1; // the stream's index in the container, as ffmpeg's "0:N" counts it
    QString mCodec;  // ffmpeg's codec name ("h264", "aac", "subrip")
    QString mLanguage;
    QString mTitle;
    bool mDefault = false;
    bool mAttachedPicture = false;
    bool mBitmapSubtitle = false;
    // Seconds, from the media library: a stream may end before or after the file's length
    // (subtitles that outlast the picture). 0 when unknown; the encoder's text never gives it.
    double mDuration = 0;

    QSize mFrameSize;
    // Of one sample (pixel), width:height; empty when unknown, and then taken as square.
    QSize mSampleAspect;
    double mFrameRate = 0; // 0 when unknown
    FieldOrder mFieldOrder = UnknownOrder;
    // Degrees, clockwise, the picture must be turned to show upright: 0, 90, 180 or 270.
    int mRotation = 0;

    int mSampleRate = 0;    // Hz, 0 when unknown
    int mChannels = 0;      // 0 when unknown
    QString mChannelLayout; // ffmpeg's name ("stereo", "5.1(side)"); empty when unknown
};

QDataStream& operator<<(QDataStream& aStream, const CStreamFacts& aFacts);
QDataStream& operator>>(QDataStream& aStream, CStreamFacts& aFacts);
