#pragma once

#include "app/CBatchSettings.h"
#include "engine/CEncoderCapabilities.h"
#include "engine/CFolderWatch.h"
#include "engine/CWatchRecord.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class CCatalogue;
class CWatchConversion;

// The window's watch folders, each at work on its own; one record of converted files serves
// them all. A folder whose format the catalogue does not know, or that does not exist, is left
// unwatched.
class CWatchFolders : public QObject
{
    Q_OBJECT

public:
    // aRecordPath: where the record of converted files is kept.
    explicit CWatchFolders(const QString& aRecordPath = CWatchRecord::defaultPath(),
                           CFolderWatch::Timing aTiming = CFolderWatch::Timing());
    ~CWatchFolders() override;

    // Starts watching the settings' folders anew; a conversion running for a folder that is no
    // longer in them is stopped. apCatalogue outlives this object.
    void apply(const CBatchSettings& aSettings, const CCatalogue* apCatalogue,
               const QString& aOptionText, const CEncoderCapabilities& aCapabilities);
    int count() const { return int(mWatches.size()); }
    CWatchConversion& watch(int aIndex) { return *mWatches.at(size_t(aIndex)); }

private:
    CWatchRecord mRecord;
    CFolderWatch::Timing mTiming;
    std::vector<std::unique_ptr<CWatchConversion>> mWatches;
};
