#pragma once

#include "app/CBatchSettings.h"
#include "app/CFormatInfo.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/COptionChoices.h"

#include <QString>
#include <QStringList>

#include <memory>

class CSourceFacts;
class CStreamMapping;

// Everything a batch needs, copied when it starts: nothing a batch reads can change under it,
// whatever the window or the option records do meanwhile.
class CBatchSnapshot
{
public:
    CBatchSnapshot() = default;
    CBatchSnapshot(const CFormatInfo* apFormat, const QString& aOptionText,
                   const QString& aOutputDirectory, const CBatchSettings& aSettings,
                   const QString& aProgram, const CEncoderCapabilities& aCapabilities);

    bool hasFormat() const { return mpFormat != nullptr; }
    QString formatName() const;
    // Empty: beside each source.
    QString outputDirectory() const { return mOutputDirectory; }
    QString extension() const;
    CBatchSettings::ExistingOutput existingOutput() const { return mSettings.mExistingOutput; }
    bool keepsSourceDate() const { return mSettings.mKeepSourceDate; }
    bool trashesSources() const { return mSettings.mTrashSources; }
    int simultaneousConversions() const;
    QString program() const { return mProgram; }
    // The encoder chosen in Batch Settings; empty when the program was found.
    QString chosenEncoder() const { return mSettings.mEncoderPath; }
    // aAudioFilter: the loudness correction measured for this source, if any.
    QStringList arguments(const QString& aSourcePath, const CSourceFacts& aFacts,
                          const QString& aOutputPath, const QString& aAudioFilter = {}) const;
    // The loudness the sound is brought to, in LUFS; 0 when it is left as it is.
    int loudnessTarget() const { return mChoices.loudnessTarget(); }
    // The tracks the conversion of a source keeps and drops; none without a format.
    CStreamMapping mapping(const CSourceFacts& aFacts) const;
    // Why a source cannot be converted to the format without starting the encoder: the
    // encoder cannot write the format, or the source lacks a stream it needs. Empty otherwise.
    QString refusal(const CSourceFacts& aFacts, const QString& aSourcePath) const;
    // Capabilities still being read when the batch started; set before its first job.
    void setCapabilities(const CEncoderCapabilities& aCapabilities)
    {
        mCapabilities = aCapabilities;
    }

private:
    // Shared by the snapshot's copies; never changed.
    std::shared_ptr<const CFormatInfo> mpFormat;
    COptionChoices mChoices;
    QString mOutputDirectory;
    CBatchSettings mSettings;
    QString mProgram;
    CEncoderCapabilities mCapabilities;
};
