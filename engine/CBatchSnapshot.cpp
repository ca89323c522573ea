#include "CBatchSnapshot.h"

#include "engine/CConvertCommand.h"

#include <algorithm>

CBatchSnapshot::CBatchSnapshot(const CFormatInfo* apFormat, const QString& aOptionText,
                               const QString& aOutputDirectory, const CBatchSettings& aSettings,
                               const QString& aProgram)
    : mOptionText(aOptionText)
    , mOutputDirectory(aOutputDirectory)
    , mSettings(aSettings)
    , mProgram(aProgram)
{
    if (apFormat)
        mpFormat = std::make_shared<const CFormatInfo>(*apFormat);
}

QString CBatchSnapshot::extension() const
{
    return mpFormat ? mpFormat->extention : QString();
}

int CBatchSnapshot::simultaneousConversions() const
{
    return std::max(1, mSettings.mSimultaneousConversions);
}

QStringList CBatchSnapshot::arguments(const QString& aSourcePath, const QString& aOutputPath) const
{
    return CConvertCommand::arguments(aSourcePath, mOptionText,
                                      mpFormat ? mpFormat->ffmpeg : QString(), aOutputPath);
}
