/*
 * Finds new files by scanning the whole folder tree, whatever woke it: a change notice, the
 * periodic rescan or the settle timer. Each accepted file goes through look(), which keeps it as a
 * candidate until its stamp has held for the stability wait and then announces it. The shortest
 * wait that look() returns sets the settle timer, so a quiet folder is looked at again in time.
 * All paths pass through cleanPath() first, since they are compared as text and used as keys.
 */
#include "CFolderWatch.h"

#include "engine/CPrivateFolder.h"
#include "engine/fileWriterPlatform.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

QString cleanPath(const QString& aPath)
{
    return QDir::cleanPath(QFileInfo(aPath).absoluteFilePath());
}

bool isWithin(const QString& aPath, const QString& aFolder)
{
    // The added slash keeps a folder from matching a sibling whose name only begins the same:
    // "/media/out2" is not within "/media/out".
    return aPath == aFolder || aPath.startsWith(aFolder + QLatin1Char('/'));
}

constexpr int kStableMs = 3000;
constexpr int kRescanMs = 30000;

} // namespace

CFolderWatch::Timing::Timing()
    : mStableMs(kStableMs)
    , mRescanMs(kRescanMs)
    , mClock(CCountdown::steadyClock())
{
}

CFolderWatch::CFolderWatch(const QString& aFolder, const QStringList& aExtensions,
                           const QStringList& aExcludedFolders, Timing aTiming)
    : mFolder(cleanPath(aFolder))
    , mTiming(std::move(aTiming))
{
    for (const QString& extension : aExtensions)
        mExtensions.insert(extension.toLower());
    for (const QString& excluded : aExcludedFolders) {
        if (!excluded.isEmpty())
            mExcluded.append(cleanPath(excluded));
    }
    mRescan.setInterval(mTiming.mRescanMs);
    connect(&mRescan, &QTimer::timeout, this, &CFolderWatch::scan);
    mSettle.setSingleShot(true);
    connect(&mSettle, &QTimer::timeout, this, &CFolderWatch::scan);
    connect(&mWatcher, &QFileSystemWatcher::directoryChanged, this, &CFolderWatch::scan);
}

void CFolderWatch::start()
{
    mRescan.start();
    scan();
}

// The watch's own output folder would feed its results back in; a private folder holds only
// unfinished ones.
bool CFolderWatch::isExcluded(const QString& aFolderPath) const
{
    if (CPrivateFolder::isPrivateFolderName(QFileInfo(aFolderPath).fileName()))
        return true;
    return std::any_of(mExcluded.cbegin(), mExcluded.cend(),
                       [&aFolderPath](const QString& aOut) { return isWithin(aFolderPath, aOut); });
}

bool CFolderWatch::isAccepted(const QString& aName) const
{
    // Both sides are in lower case, so "CLIP.MKV" is accepted for "mkv". The suffix is what
    // follows the last dot.
    return !aName.startsWith(QLatin1Char('.')) &&
           mExtensions.contains(QFileInfo(aName).suffix().toLower());
}

void CFolderWatch::scan()
{
    const qint64 now = mTiming.mClock();
    QStringList folders{mFolder};
    QSet<QString> seen;
    qint64 wait = std::numeric_limits<qint64>::max();
    // The list grows while it is walked, as subfolders are appended below, so it is walked by
    // index; iterators would not survive the appending.
    for (int i = 0; i < folders.size(); ++i) {
        const QString folder = folders.at(i);
        // Links are left out, so a link to a parent folder cannot make the walk go round for ever.
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo& entry : entries) {
            const QString path = cleanPath(entry.filePath());
            if (entry.isDir()) {
                if (!entry.fileName().startsWith(QLatin1Char('.')) && !isExcluded(path))
                    folders.append(path);
            } else if (isAccepted(entry.fileName())) {
                seen.insert(path);
                wait = std::min(wait, look(path, now));
            }
        }
    }
    // A file that went away is forgotten; should it come back, it is looked at anew.
    for (auto it = mCandidates.begin(); it != mCandidates.end();)
        it = seen.contains(it.key()) ? std::next(it) : mCandidates.erase(it);
    watchFolders(folders);
    // Starting the timer again replaces its pending wait, so only the latest scan decides when the
    // next look comes.
    if (wait != std::numeric_limits<qint64>::max())
        mSettle.start(int(std::max<qint64>(wait, 0)));
}

// An empty file is no media yet: a copy that has only begun, or a name the engine holds for a
// result. A file open for writing is still being copied, however long it has paused.
qint64 CFolderWatch::look(const QString& aPath, qint64 aNowMs)
{
    constexpr qint64 kNoWait = std::numeric_limits<qint64>::max();
    const CWatchRecord::Stamp stamp = CWatchRecord::stampOf(aPath);
    if (stamp.mSize <= 0 || mAnnounced.value(aPath) == stamp)
        return kNoWait;
    auto found = mCandidates.find(aPath);
    // A file that is new, changed or still open starts its wait from the beginning. The open check
    // comes last and is made only for a candidate whose stamp has held.
    if (found == mCandidates.end() || !(found->mStamp == stamp) || isOpenForWriting(aPath)) {
        mCandidates.insert(aPath, {stamp, aNowMs});
        return mTiming.mStableMs;
    }
    // With a wait of 3000 ms, a file first seen at 10000 and looked at again at 11000 has 2000
    // left; at 13000 it is announced.
    const qint64 settled = aNowMs - found->mSinceMs;
    if (settled < mTiming.mStableMs)
        return mTiming.mStableMs - settled;
    // Recorded before the signal goes out, so a receiver that calls scan() does not get the same
    // file twice. The record outlives the file: one that returns with the same stamp stays
    // unannounced.
    mCandidates.erase(found);
    mAnnounced.insert(aPath, stamp);
    emit arrived(aPath, stamp);
    return kNoWait;
}

void CFolderWatch::watchFolders(const QStringList& aFolders)
{
    // Only new folders are added. None needs removing here, because the watcher drops a folder by
    // itself once it is deleted.
    const QStringList watched = mWatcher.directories();
    QStringList added;
    for (const QString& folder : aFolders) {
        if (!watched.contains(folder))
            added.append(folder);
    }
    if (!added.isEmpty())
        mWatcher.addPaths(added);
}
