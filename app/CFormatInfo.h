#pragma once

#include "app/CFormatAlternative.h"
#include "app/CFormatTracks.h"

#include <QList>
#include <QString>

// One media format of the catalogue. Created once while loading and never changed afterwards.
class CFormatInfo
{
public:
    CFormatInfo(const QString& aName, const QString& aDetails, const QString& aExtention,
                const QString& aFfmpeg);
    // aAlternatives in order of preference; `ffmpeg` is the first one's switches.
    CFormatInfo(const QString& aName, const QString& aDetails, const QString& aExtention,
                const QList<CFormatAlternative>& aAlternatives, const QString& aMuxer,
                const QStringList& aNeeds, const CFormatTracks& aTracks = CFormatTracks());

    const QString name;
    const QString details;
    const QString extention; // without the leading dot
    const QString ffmpeg;    // encoder switches separated by spaces; may be empty
    // Never empty: a format without alternatives of its own has one made of `ffmpeg`.
    const QList<CFormatAlternative> alternatives;
    // The encoder's muxer when the switches name none with "-f"; empty when the extension names
    // it.
    const QString muxer;
    // The stream kinds a source must have ("audio", "video", "subtitle"); empty when any stream
    // the format can hold will do.
    const QStringList needs;
    const CFormatTracks tracks;
};
