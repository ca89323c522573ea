#pragma once

#include "engine/CEncoderLimits.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QStringList>

class CEncoderCapabilities;
class CFormatAlternative;
class CFormatInfo;
class CSourceFacts;

// How one source is adapted to what a way of writing a format takes, with the least change:
// audio resampled or down-mixed only where the encoder cannot take it, pictures scaled down only
// past the codec's largest size, padded to the sides it needs, fitted into a fixed frame without
// stretching, and deinterlaced where the output is progressive. A choice the user made wins;
// where it cannot work, the fit refuses the job instead.
class CSourceFit
{
    Q_DECLARE_TR_FUNCTIONS(CSourceFit)

public:
    // aOptionWords are the user's choices, aNorm the television norm the way is written in.
    CSourceFit(const CFormatInfo& aFormat, const CFormatAlternative& aAlternative,
               const CEncoderCapabilities& aCapabilities, const CSourceFacts& aFacts,
               const QStringList& aOptionWords, const QString& aNorm);

    // Why the user's choices cannot be written; empty when they can.
    QString refusal() const { return mRefusal; }
    // The user's choices as they go to the encoder (a size the fit replaces is left out).
    QStringList optionWords() const { return mOptionWords; }
    // The switches the fit adds after the way's own.
    QStringList arguments() const { return mArguments; }

    // The source holds a cover picture (an attached picture, which is no video).
    static bool hasCoverPicture(const CSourceFacts& aFacts);
    // The first video's frame as it is stored, turned the way it is shown.
    static QSize turnedFrameSize(const CSourceFacts& aFacts);

    // The supported rate nearest to aSource among those at or above 44.1 kHz, else the highest
    // below; aSource itself when it is supported or nothing is known.
    static int fittingSampleRate(const QList<int>& aSupported, int aSource);
    // The size a picture of aSize is scaled to (keeping its shape) so that, padded to the
    // multiples aLimits asks for, it fits within its largest size and macroblock count.
    static QSize scaledSize(const QSize& aSize, const CEncoderLimits& aLimits);
    static QSize paddedSize(const QSize& aSize, const CEncoderLimits& aLimits);
    // Why a size the user chose cannot be written; empty when it can.
    static QString sizeRefusal(const QString& aFormat, const QSize& aSize,
                               const CEncoderLimits& aLimits);
    // Scales a picture into the fixed aFrame, shown at aAspect ("4:3"; square pixels when
    // empty), without stretching: the rest is black.
    static QString frameFilter(const QSize& aFrame, const QString& aAspect, bool aInterlaced);

private:
    void fitAudio(const QString& aCodec, const QString& aMuxer);
    void fitVideo(const QString& aCodec, const QString& aMuxer);
    void fitPicture(const CEncoderLimits& aLimits);

    const CFormatInfo& mFormat;
    const CFormatAlternative& mAlternative;
    const CEncoderCapabilities& mCapabilities;
    const CSourceFacts& mFacts;
    const QString mNorm;
    QStringList mWayWords;
    QStringList mOptionWords;
    QStringList mArguments;
    QStringList mFilters;
    QString mRefusal;
};
