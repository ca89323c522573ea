#pragma once

#include "engine/CSourceFacts.h"

#include <QMetaType>
#include <QMutex>
#include <QString>

#include <atomic>

class CCatalogue;
class CMediaInfo;

// One source file to convert. Created by the jobs table model on the GUI thread, which has it
// described by a background probe; converted by the conversion thread.
//
// Sharing between the two threads: mStatus and mProgress are single atomic words; the error text
// is copied and replaced under the job's own lock. Every other field is written before the job is
// first queued (a job is queued only once it is Ready, after its probe), except mRow, which only
// the GUI thread touches.
class CJobModel
{
public:
    enum Status
    {
        Ready = 0,
        InProgress = 1,
        Complete = 2,
        Failed = 3,
        Interrupted = 4,
        Skipped = 5,
        Probing = 6
    };

    enum class Probe
    {
        Now,  // the constructor runs the probe and returns a described, Ready job
        Later // the job starts Probing; whoever probes it calls describe
    };

    CJobModel(const QString& aFilePath, const int& aRow, Probe aProbe = Probe::Now);
    ~CJobModel();
    CJobModel(const CJobModel&) = delete;
    CJobModel& operator=(const CJobModel&) = delete;

    QString filePath() const { return mFilePath; }
    QString durationText() const { return mDurationText; }
    QString formatName() const { return mFormatName; }
    QString sizeText() const { return mSizeText; }
    QString resolution() const { return mResolution; }
    QString bitrate() const { return mBitrate; }
    QString errorText() const;
    void setErrorText(const QString& aErrorText);
    // What the encoder printed while converting the job, as CEncoderLog keeps it; only for a
    // failed conversion, so that a long batch does not hold the output of every job.
    QString encoderOutput() const;
    void setEncoderOutput(const QString& aOutput);

    // With a catalogue, the Format cell uses its names where the file agrees with one.
    void describe(const CMediaInfo& aInfo, const CCatalogue* apCatalogue = nullptr);
    // A pipe, device or folder: the encoder would wait on it for good, or fail. The job fails
    // with that reason and is never probed.
    void refuseNotRegular();
    // Whether progress can be measured against a length; without one the job is followed by the
    // time it has converted.
    bool hasLength() const { return mExpectedSeconds > 0; }

    const QString mFilePath;
    std::atomic<int> mStatus{Ready};
    std::atomic<int> mProgress{0};
    // The running conversion's estimate; negative when there is none.
    std::atomic<int> mSecondsLeft{-1};
    // How much of the source the running conversion has converted, in whole seconds; followed
    // only when there is no length to measure progress against.
    std::atomic<int> mConvertedSeconds{0};
    // The converted file, with its final name (another one than planned when the planned one was
    // taken); empty unless the job is Complete. Touched only on the engine's thread.
    QString mOutputPath;
    int mRow;
    QString mDurationText;
    double mDuration = 0; // seconds, with their fractions; 0 when unknown
    // What progress is measured against: the duration, or when the encoder does not know it, an
    // estimate from the file's size and bitrate; 0 when neither is known.
    double mExpectedSeconds = 0;
    QString mFormatName;
    QString mSizeText;
    QString mResolution;
    QString mBitrate;
    // Where the output goes below a chosen output directory: the source's folder relative to the
    // folder it was added with, so that same-named files from different subfolders never meet.
    // Empty for a file added on its own.
    QString mOutputSubfolder;
    CSourceFacts mSourceFacts;

private:
    void readMediaInfo();

    mutable QMutex mErrorTextMutex;
    QString mErrorText;
    QString mEncoderOutput;
};

Q_DECLARE_METATYPE(CJobModel*)
