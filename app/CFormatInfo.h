#pragma once

#include <QString>

// One media format of the catalogue. Created once while loading and never changed afterwards.
class CFormatInfo
{
public:
    CFormatInfo(const QString& aName, const QString& aDetails, const QString& aExtention,
                const QString& aFfmpeg);

    const QString name;
    const QString details;
    const QString extention; // without the leading dot
    const QString ffmpeg;    // encoder switches separated by spaces; may be empty
};
