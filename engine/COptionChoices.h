#pragma once

#include <QString>
#include <QStringList>

class CEncoderCapabilities;
class CEncoderLimits;
class CFormatInfo;
class CSourceFacts;

// The option text of a batch split into what goes to the encoder as it stands and the choices
// that are no encoder switches: the quality steps ("-quality", "-quality:a", turned into each
// encoder's own switches by CQualitySteps) and the loudness target ("-loudness", done by
// CLoudnessPass). A chosen bitrate wins over a quality step of the same kind.
class COptionChoices
{
public:
    COptionChoices() = default;
    explicit COptionChoices(const QString& aOptionText);

    // The choices that are encoder switches.
    QStringList encoderWords() const { return mEncoderWords; }
    QString encoderText() const { return mEncoderWords.join(QLatin1Char(' ')); }
    // In LUFS; 0 when the loudness is left as it is.
    int loudnessTarget() const { return mLoudnessTarget; }

    // aFormat with each way's quality switches those of the chosen video step, where its video
    // encoder has one.
    CFormatInfo withVideoStep(const CFormatInfo& aFormat,
                              const CEncoderCapabilities& aCapabilities) const;
    // The encoder words for one source: the switches, the audio step's for the encoder of the
    // way chosen, and aAudioFilter when there is one.
    QStringList wordsFor(const CFormatInfo& aFormat, const CEncoderCapabilities& aCapabilities,
                         const CSourceFacts& aFacts, const QString& aAudioFilter) const;

private:
    int channelCount(const QStringList& aWayWords, const CEncoderLimits& aLimits,
                     const CSourceFacts& aFacts) const;
    QStringList filterWords(const QString& aAudioFilter, const QStringList& aWayWords,
                            const CEncoderLimits& aLimits, const CSourceFacts& aFacts) const;

    QStringList mEncoderWords;
    QString mVideoStep;
    QString mAudioStep;
    int mLoudnessTarget = 0;
};
