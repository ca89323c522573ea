#pragma once

#include "app/CBatchSettings.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CFolderWatch.h"
#include "engine/CWatchRecord.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class CCatalogue;
class CConversionEngine;
class CFormatInfo;

// One watch folder at work: each file that arrives whole is converted to the folder's format
// into its output folder, by an engine of the watch's own, so that neither the window's batch
// nor its end-of-batch action has any part in it. Every file that ended is written into the
// record with the size and time it arrived with, and so are its results, which may land in
// the watched folder itself.
class CWatchConversion : public QObject
{
    Q_OBJECT

public:
    // apFormat and apCatalogue outlive the watch; aRecord too.
    CWatchConversion(const CBatchSettings::WatchFolder& aFolder, const CFormatInfo* apFormat,
                     const QString& aOptionText, const CBatchSettings& aSettings,
                     const CCatalogue* apCatalogue, CWatchRecord& aRecord,
                     CFolderWatch::Timing aTiming = CFolderWatch::Timing());
    ~CWatchConversion() override;

    void setCapabilities(const CEncoderCapabilities& aCapabilities);
    void start();
    CFolderWatch& watch() { return *mpWatch; }
    CConversionEngine& engine() { return *mpEngine; }

signals:
    // A job of the watch has ended; it is removed from the engine right after.
    void jobEnded(quint64 aId);

private:
    void onArrived(const QString& aPath, const CWatchRecord::Stamp& aStamp);
    void onJobChanged(quint64 aId);
    bool isResultOfOurs(const QString& aPath) const;

    CBatchSettings::WatchFolder mFolder;
    CWatchRecord& mRecord;
    std::unique_ptr<CConversionEngine> mpEngine;
    std::unique_ptr<CFolderWatch> mpWatch;
    // The jobs waiting or converting, with the file as it arrived.
    QHash<quint64, std::pair<QString, CWatchRecord::Stamp>> mPending;
};
