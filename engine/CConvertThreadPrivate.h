#pragma once

#include "app/CBatchSettings.h"
#include "engine/CBatchReport.h"
#include "engine/CBatchSnapshot.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/COutputPublisher.h"
#include "engine/COutputReservations.h"
#include "engine/CSleepInhibitor.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QFutureWatcher>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <map>
#include <memory>

class CEncoderRun;
class CFormatInfo;
class CJobModel;

// The conversion engine's state; touched only from the thread the engine lives in.
class CConvertThreadPrivate
{
public:
    // One job whose encoder has been started.
    struct Conversion
    {
        CJobModel* mpJob = nullptr;
        std::unique_ptr<CEncoderRun> mpRun;
        COutputPublisher::Target mTarget;
        QElapsedTimer mClock;
    };

    CConvertThreadPrivate();
    ~CConvertThreadPrivate();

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
    // The batch has started but takes no job before the capabilities are read.
    bool mAwaitingCapabilities = false;
    QFutureWatcher<CEncoderCapabilities> mCapabilitiesWatcher;
    int mMaxProgress = 0;
    int mTotalProgress = 0;
    CBatchReport mReport;
    QElapsedTimer mClock;
    COutputReservations mReservations;
    // Declared before the conversions, whose targets point into it, so that it outlives them.
    COutputPublisher mPublisher;

    // Jobs by id: waiting in the queue, and converting.
    quint64 mNextId = 1;
    QList<quint64> mQueue;
    QHash<quint64, CJobModel*> mQueued; // not owned
    std::map<quint64, Conversion> mConversions;
    // Every source the engine was told of: an output never replaces one of them.
    QSet<QString> mSources;
};
