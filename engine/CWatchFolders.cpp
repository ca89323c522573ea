/*
 * Builds one CWatchConversion for each usable watch folder of the settings and starts it. Each
 * apply replaces the whole set, while mRecord and mTiming stay and are handed to every new watch.
 */
#include "CWatchFolders.h"

#include "app/CCatalogue.h"
#include "engine/CWatchConversion.h"

#include <QFileInfo>

CWatchFolders::CWatchFolders(const QString& aRecordPath, CFolderWatch::Timing aTiming)
    : mRecord(aRecordPath)
    , mTiming(std::move(aTiming))
{
}

// Defined here, where CWatchConversion is a complete type, as the unique_ptrs in mWatches need to
// delete it.
CWatchFolders::~CWatchFolders() = default;

void CWatchFolders::apply(const CBatchSettings& aSettings, const CCatalogue* apCatalogue,
                          const QString& aOptionText, const CEncoderCapabilities& aCapabilities)
{
    // The earlier watches go first, so that none of them runs beside its replacement.
    mWatches.clear();
    for (const CBatchSettings::WatchFolder& folder : aSettings.mWatchFolders) {
        const CFormatInfo* format = apCatalogue->outputFormat(folder.mFormat);
        if (!format || !QFileInfo(folder.mFolder).isDir())
            continue;
        auto watch = std::make_unique<CWatchConversion>(folder, format, aOptionText, aSettings,
                                                        apCatalogue, mRecord, mTiming);
        watch->setCapabilities(aCapabilities);
        watch->start();
        mWatches.push_back(std::move(watch));
    }
}
