#pragma once

#include "engine/CSourceFacts.h"

#include <QString>
#include <QtGlobal>

class CCatalogue;
class CMediaInfo;

// One source file to convert, as the conversion engine keeps it. The engine owns every job and
// is the only one that writes it; the table and the command line read it by its id.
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
        Probing = 6,
        Queued = 7,
        Paused = 8,
        Added = 9
    };

    CJobModel(quint64 aId, const QString& aFilePath);
    CJobModel(const CJobModel&) = delete;
    CJobModel& operator=(const CJobModel&) = delete;

    quint64 id() const { return mId; }
    QString filePath() const { return mFilePath; }
    QString durationText() const { return mDurationText; }
    QString formatName() const { return mFormatName; }
    QString sizeText() const { return mSizeText; }
    QString resolution() const { return mResolution; }
    QString bitrate() const { return mBitrate; }
    QString errorText() const { return mErrorText; }
    // What the encoder printed while converting the job, as CEncoderLog keeps it; only for a
    // failed conversion, so that a long batch does not hold the output of every job.
    QString encoderOutput() const { return mEncoderOutput; }
    // Why a converted result is not all the source held; empty for a faithful one.
    QString warningText() const { return mWarningText; }
    bool isCompleteWithWarning() const { return mStatus == Complete && !mWarningText.isEmpty(); }
    // Complete, Failed, Interrupted or Skipped: nothing more happens unless it is asked to run
    // again.
    bool hasEnded() const;
    // Waiting in the running batch, converting or held there.
    bool isInBatch() const;

    // With a catalogue, the Format cell uses its names where the file agrees with one.
    void describe(const CMediaInfo& aInfo, const CCatalogue* apCatalogue = nullptr);
    // A pipe, device or folder: the encoder would wait on it for good, or fail. The job fails
    // with that reason and is never probed.
    void refuseNotRegular();
    // Whether progress can be measured against a length; without one the job is followed by the
    // time it has converted.
    bool hasLength() const { return mExpectedSeconds > 0; }

    const quint64 mId;
    const QString mFilePath;
    int mStatus = Added;
    int mProgress = 0;
    // The running conversion's estimate; negative when there is none.
    int mSecondsLeft = -1;
    // How much of the source the running conversion has converted, in whole seconds; followed
    // only when there is no length to measure progress against.
    int mConvertedSeconds = 0;
    // Whether the job takes part in the next or the running batch; a job the encoder cannot
    // read can never be checked.
    bool mChecked = true;
    bool mCheckable = true;
    // The converted file, with its final name (another one than planned when the planned one was
    // taken); empty unless the job is Complete.
    QString mOutputPath;
    // The final name a running conversion has claimed; empty otherwise.
    QString mReservedPath;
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
    // Why the job did not convert; for a Complete one, what became of its source when the batch
    // moves sources to the trash.
    QString mErrorText;
    QString mEncoderOutput;
    QString mWarningText;
};
