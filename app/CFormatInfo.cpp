/*
 * Fills the constant fields of a format once, at construction. The short constructor wraps its
 * switches in a single alternative and hands over to the long one, so both kinds of format are
 * read the same way afterwards.
 */
#include "CFormatInfo.h"

namespace {

// Used twice below: it keeps first() from being called on an empty list, and keeps `alternatives`
// from being empty.
QList<CFormatAlternative> orOnlyWay(const QList<CFormatAlternative>& aAlternatives)
{
    return aAlternatives.isEmpty() ? QList<CFormatAlternative>{CFormatAlternative()}
                                   : aAlternatives;
}

} // namespace

CFormatInfo::CFormatInfo(const QString& aName, const QString& aDetails, const QString& aExtention,
                         const QString& aFfmpeg)
    : CFormatInfo(aName, aDetails, aExtention, {CFormatAlternative(aFfmpeg, {}, {}, {})}, {}, {})
{
}

CFormatInfo::CFormatInfo(const QString& aName, const QString& aDetails, const QString& aExtention,
                         const QList<CFormatAlternative>& aAlternatives, const QString& aMuxer,
                         const QStringList& aNeeds, const CFormatTracks& aTracks)
    : name(aName)
    , details(aDetails)
    , extention(aExtention)
    , ffmpeg(orOnlyWay(aAlternatives).first().switches)
    , alternatives(orOnlyWay(aAlternatives))
    , muxer(aMuxer)
    , needs(aNeeds)
    , tracks(aTracks)
{
}
