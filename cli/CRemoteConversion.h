#pragma once

#include "app/CBatchSettings.h"
#include "engine/CShard.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class CCatalogue;
class CCommandLine;
class CFormatInfo;
class CInterruptWatcher;
class CRemoteBatch;
class CSourceFile;
class QEventLoop;

// `kalvenor --convert --hosts`: the files converted on the machines named, reported on the
// terminal as a local batch is, with the host that converted each.
class CRemoteConversion : public QObject
{
    Q_OBJECT

public:
    CRemoteConversion(const CCommandLine& aCommandLine, const CCatalogue& aCatalogue,
                      const CFormatInfo& aFormat, const CBatchSettings& aSettings,
                      const QString& aOutputDirectory, const CShard& aShard);
    ~CRemoteConversion() override;

    // Converts and returns the process exit status.
    int exec();

private:
    QList<CSourceFile> collect();
    bool checkHosts();
    QStringList workerArguments() const;
    void onJobChanged(int aIndex);
    void onInterrupted(int aCount);
    void reportEnd(int aIndex);
    void printSummary();
    void showLive();
    void printLine(const QString& aText, bool aFailure);
    int exitStatus() const;

    const CCommandLine& mCommandLine;
    const CCatalogue& mCatalogue;
    const CFormatInfo& mFormat;
    CBatchSettings mSettings;
    QString mOutputDirectory;
    CShard mShard;
    std::unique_ptr<CRemoteBatch> mpBatch;
    std::unique_ptr<CInterruptWatcher> mpWatcher;
    QEventLoop* mpLoop = nullptr;
    QSet<int> mReported;
    int mNotFound = 0;
    bool mInterrupted = false;
    bool mLive = false;
    int mLiveLength = 0;
    QTimer mLiveTimer;
};
