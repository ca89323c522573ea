/*
 * Holds a batch's format, options and settings by value and answers questions about single sources
 * from them. refusal() tells whether a source can be converted at all, mapping() which tracks are
 * kept, and arguments() builds the encoder's command line. Each of these passes the stored format
 * and capabilities on to the helper classes, and each has its own answer for a batch without a
 * format.
 */
#include "CBatchSnapshot.h"

#include "engine/CConvertCommand.h"
#include "engine/CFormatSupport.h"
#include "engine/CStreamMapping.h"

#include <algorithm>

CBatchSnapshot::CBatchSnapshot(const CFormatInfo* apFormat, const QString& aOptionText,
                               const QString& aOutputDirectory, const CBatchSettings& aSettings,
                               const QString& aProgram, const CEncoderCapabilities& aCapabilities)
    : mChoices(aOptionText)
    , mOutputDirectory(aOutputDirectory)
    , mSettings(aSettings)
    , mProgram(aProgram)
    , mCapabilities(aCapabilities)
{
    // Copies the caller's record, so the pointer need not outlive this call; a null one leaves the
    // snapshot without a format.
    if (apFormat)
        mpFormat = std::make_shared<const CFormatInfo>(*apFormat);
}

QString CBatchSnapshot::formatName() const
{
    return mpFormat ? mpFormat->name : QString();
}

QString CBatchSnapshot::extension() const
{
    return mpFormat ? mpFormat->extention : QString();
}

int CBatchSnapshot::simultaneousConversions() const
{
    // A setting of 0 or less still gives 1, so a batch can always run a job.
    return std::max(1, mSettings.mSimultaneousConversions);
}

QStringList CBatchSnapshot::arguments(const QString& aSourcePath, const CSourceFacts& aFacts,
                                      const QString& aOutputPath, const QString& aAudioFilter) const
{
    // Without a format the option text goes to the encoder as it stands, with no capabilities or
    // source facts consulted.
    if (!mpFormat)
        return CConvertCommand::arguments(aSourcePath, mChoices.encoderText(), QString(),
                                          aOutputPath);
    // The adjusted format is a local copy, as mpFormat is shared between snapshots. Both the
    // option words and the command must be built from this same copy to agree with each other.
    const CFormatInfo format = mChoices.withVideoStep(*mpFormat, mCapabilities);
    const QString options =
        mChoices.wordsFor(format, mCapabilities, aFacts, aAudioFilter).join(QLatin1Char(' '));
    return CConvertCommand::arguments(aSourcePath, options, format, mCapabilities, aFacts,
                                      aOutputPath);
}

CStreamMapping CBatchSnapshot::mapping(const CSourceFacts& aFacts) const
{
    return mpFormat ? CConvertCommand::mapping(*mpFormat, mCapabilities, aFacts) : CStreamMapping();
}

QString CBatchSnapshot::refusal(const CSourceFacts& aFacts, const QString& aSourcePath) const
{
    if (!mpFormat)
        return {};
    // The first reason found wins: what the encoder cannot write at all, then a stream the source
    // lacks, and only then whether the source fits the format with the chosen options.
    const QString unwritable = CFormatSupport::unwritableReason(*mpFormat, mCapabilities);
    if (!unwritable.isEmpty())
        return unwritable;
    const QString missing = CFormatSupport::missingStreamReason(*mpFormat, aFacts, aSourcePath);
    return missing.isEmpty() ? CFormatSupport::fitRefusal(*mpFormat, mCapabilities, aFacts,
                                                          mChoices.encoderText())
                             : missing;
}
