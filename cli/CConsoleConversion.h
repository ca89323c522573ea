#pragma once

#include "app/CBatchSettings.h"
#include "app/CPreset.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CShard.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class CCatalogue;
class CCommandLine;
class CConversionEngine;
class CFormatInfo;
class CInterruptWatcher;
class CJobModel;
class CLeftOutFiles;
class CQueueKeeper;
class CSourceCollector;
class CSourceFile;
class CWorkerReport;
class QEventLoop;

// A conversion asked for on the command line: the same engine, catalogue and rules as the
// window's batch, reported on the terminal instead of in a table.
class CConsoleConversion : public QObject
{
    Q_OBJECT

public:
    CConsoleConversion(const CCommandLine& aCommandLine, CCatalogue& aCatalogue);
    ~CConsoleConversion() override;

    // Checks the request, converts, and returns the process exit status.
    int exec();

private:
    bool prepare();
    bool chooseFormat();
    bool choosePreset();
    bool chooseOptions();
    bool chooseSettings();
    bool chooseOutputDirectory();
    bool chooseMachines();
    bool checkFormatIsWritable();
    bool refuse(const QString& aText, int aStatus);
    void addSources();
    void addJobs(const QList<CSourceFile>& aFiles);
    void restoreQueue();
    void onListed(const CLeftOutFiles& aLeftOut);
    void startIfIdle();
    void onBatchEnded();
    void configure();
    void onJobChanged(quint64 aId);
    void onInterrupted(int aCount);
    void onFinished();
    void reportEnd(quint64 aId);
    static QString endLine(const CJobModel& aJob);
    // Failed, interrupted, skipped or with a warning: said even to a quiet call.
    static bool endsBadly(const CJobModel& aJob);
    int watch();
    void endBatch();
    void reportNotFound(const QString& aPath);
    void printSummary();
    void showLive();
    void clearLive();
    void printLine(const QString& aText, bool aFailure);
    int exitStatus() const;
    int batchStatus() const;

    const CCommandLine& mCommandLine;
    CCatalogue& mCatalogue;
    CFormatInfo* mpFormat = nullptr;
    CBatchSettings mSettings;
    CEncoderCapabilities mCapabilities;
    // The preset chosen, if any: its format and options are the conversion's.
    CPreset mPreset;
    QString mOutputDirectory;
    std::unique_ptr<CConversionEngine> mpEngine;
    // The files of this task of a job array, or all of them.
    CShard mShard;
    // Set on a node of a conversion on other machines.
    std::unique_ptr<CWorkerReport> mpWorker;
    // With --queue: keeps the engine's jobs in the file, and is gone before the engine.
    std::unique_ptr<CQueueKeeper> mpKeeper;
    // The engine's jobs of this run, in the order given, after those of the kept queue.
    QList<quint64> mIds;
    QSet<QString> mQueuedPaths;
    QSet<quint64> mReported;
    std::unique_ptr<CSourceCollector> mpCollector;
    std::unique_ptr<CInterruptWatcher> mpWatcher;
    QEventLoop* mpLoop = nullptr;
    bool mListed = false;
    QString mStopReason;
    QElapsedTimer mClock;
    int mNotFound = 0;
    int mStatus = 0;
    bool mInterrupted = false;
    bool mLive = false;
    int mLiveLength = 0;
    // The time left changes while no job reports anything.
    QTimer mLiveTimer;
};
