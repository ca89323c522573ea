/*
 * Copies an option's name and switch; the loader appends the values afterwards.
 */
#include "CMediaOption.h"

CMediaOption::CMediaOption(const QString& aName, const QString& aFfmpeg)
    : name(aName)
    , ffmpeg(aFfmpeg)
{
}
