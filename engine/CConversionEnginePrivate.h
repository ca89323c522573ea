#pragma once

#include "app/CBatchSettings.h"
#include "engine/CBatchReport.h"
#include "engine/CBatchSnapshot.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CLoudnessPass.h"
#include "engine/COutputPublisher.h"
#include "engine/COutputReservations.h"
#include "engine/CPausableClock.h"
#include "engine/CProbePool.h"
#include "engine/CSleepInhibitor.h"
#include "engine/CSourceCleanup.h"
#include "engine/CTimeLeftEstimator.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QSet>
#include <QString>

#include <map>
#include <memory>
#include <set>

class CCatalogue;
class CEncoderRun;
class CFormatInfo;
class CResultCheck;
class CJobModel;

// The conversion engine's state; touched only from the thread the engine lives in.
class CConversionEnginePrivate
{
public:
    // One job whose encoder has been started, known by its job's id.
    struct Conversion
    {
        CJobModel* mpJob = nullptr;
        std::unique_ptr<CEncoderRun> mpRun;
        // Set when the sound is normalised: mpRun measures first, then converts.
        std::unique_ptr<CLoudnessPass> mpLoudness;
        COutputPublisher::Target mTarget;
        CPausableClock mClock;
        // Reads the finished file back once the encoder has exited; null before.
        std::unique_ptr<CResultCheck> mpCheck;
        // The tracks the result goes without, one sentence each; empty when it keeps them all.
        QString mDroppedTracks;
    };

    CConversionEnginePrivate();
    ~CConversionEnginePrivate();

    // Every job, by id; ids grow in adding order, so the map's order is the table's.
    std::map<quint64, std::unique_ptr<CJobModel>> mJobs;
    quint64 mNextId = 1;
    CProbePool mProbes;
    const CCatalogue* mpCatalogue = nullptr;
    // Checked jobs whose probe has not ended: a running batch waits for them.
    std::set<quint64> mCheckedProbing;
    // No job starts before a checked one added ahead of it has been read.
    bool mInAddingOrder = false;
    // Every source the engine was told of, by its file name: an output never replaces one of
    // them.
    QSet<QString> mSources;

    // What the next batch's snapshot is taken from.
    QString mOutputDirectory;
    const CFormatInfo* mpFormat = nullptr;
    QString mOptionText;
    CEncoderCapabilities mCapabilities;
    // With mUsesReading, the capabilities are this reading's result instead.
    QFuture<CEncoderCapabilities> mCapabilitiesReading;
    bool mUsesReading = false;
    CBatchSettings mSettings;
    int mStallLimitMs;
    int mStopGraceMs;
    std::unique_ptr<CSleepInhibitor> mpSleepInhibitor;

    // The batch.
    CBatchSnapshot mSnapshot;
    bool mRunning = false;
    bool mStopRequested = false;
    bool mStartFailed = false;
    bool mFilling = false;
    bool mFillScheduled = false;
    bool mPaused = false;
    // The batch has started but takes no job before the capabilities are read.
    bool mAwaitingCapabilities = false;
    QFutureWatcher<CEncoderCapabilities> mCapabilitiesWatcher;
    int mMaxProgress = 0;
    int mTotalProgress = 0;
    CBatchReport mReport;
    CPausableClock mClock;
    // Asking it moves its smoothed values on, which a reader of the engine may do.
    mutable CTimeLeftEstimator mTimeLeft;
    COutputReservations mReservations;
    // Declared before the conversions, whose targets point into it, so that it outlives them.
    COutputPublisher mPublisher;
    // The Queued jobs; the first is the highest in the table.
    std::set<quint64> mQueue;
    // Jobs of the batch held back by pause() before they started.
    std::set<quint64> mHeld;
    std::map<quint64, Conversion> mConversions;
    // Converted jobs whose results are decoded before their sources go to the trash; the batch
    // ends after them.
    std::map<quint64, std::unique_ptr<CSourceCleanup>> mCleanups;
};
