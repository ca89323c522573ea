#include "CFormatInfo.h"

CFormatInfo::CFormatInfo(const QString& aName, const QString& aDetails, const QString& aExtention,
                         const QString& aFfmpeg)
    : name(aName)
    , details(aDetails)
    , extention(aExtention)
    , ffmpeg(aFfmpeg)
{
}
