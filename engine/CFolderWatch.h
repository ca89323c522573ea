#pragma once

#include "app/CCountdown.h"
#include "engine/CWatchRecord.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

// Watches a folder and its subfolders for accepted files that have arrived whole: a file is
// announced once its size and time have stayed the same for the stability wait, so that one
// still being copied is left until the copy ends. The system's change notices start a look at
// the folder; a periodic rescan catches what they miss, as on network folders. Hidden files, the
// program's own temporary folders and the folders given as excluded are never looked into.
class CFolderWatch : public QObject
{
    Q_OBJECT

public:
    // A few seconds of stability, a rescan every half a minute, on the steady clock.
    struct Timing
    {
        Timing();
        int mStableMs;
        int mRescanMs;
        CCountdown::Clock mClock;
    };

    // aExtensions: the accepted ones, without dots; compared without case.
    CFolderWatch(const QString& aFolder, const QStringList& aExtensions,
                 const QStringList& aExcludedFolders, Timing aTiming = Timing());

    QString folder() const { return mFolder; }
    // Takes the first look at once.
    void start();
    // Looks at the folder now; the change notices and the rescan call it too.
    void scan();

signals:
    // The file, as it was when it had stayed the same for the stability wait. It comes again
    // only after the file has changed.
    void arrived(const QString& aPath, const CWatchRecord::Stamp& aStamp);

private:
    struct Candidate
    {
        CWatchRecord::Stamp mStamp;
        qint64 mSinceMs = 0;
    };

    bool isExcluded(const QString& aFolderPath) const;
    bool isAccepted(const QString& aName) const;
    // How long until the file may have settled; the largest value when nothing is awaited.
    qint64 look(const QString& aPath, qint64 aNowMs);
    void watchFolders(const QStringList& aFolders);

    QString mFolder;
    QSet<QString> mExtensions;
    QStringList mExcluded;
    Timing mTiming;
    QFileSystemWatcher mWatcher;
    QTimer mRescan;
    // Wakes the watch when a file that is still changing may have settled.
    QTimer mSettle;
    QHash<QString, Candidate> mCandidates;
    QHash<QString, CWatchRecord::Stamp> mAnnounced;
};
