#pragma once

#include "app/CBatchSettings.h"
#include "engine/CNameComparison.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// The output names the running batch has claimed. A job claims its final name before its
// encoder starts, so no two jobs ever aim at one file and none aims at a file that is there.
// Names are compared as the folder's file system compares them, and fitted to the longest name
// it takes before anything is written.
class COutputReservations
{
public:
    struct Claim
    {
        QString mPath;         // empty when the job is to be skipped
        bool mReplace = false; // the file at mPath existed before and is to be replaced
    };

    // aSources: the sources of the jobs the engine knows; an existing file that is one of them is
    // never replaced, whatever the policy says.
    Claim claim(const QString& aWanted, CBatchSettings::ExistingOutput aPolicy,
                const QStringList& aSources);
    // The first free "name (N).ext" after aWanted, claimed; for a name taken since it was claimed.
    QString claimNext(const QString& aWanted);
    void release(const QString& aPath);
    void clear();
    // How names in aFolder are compared from now on; the platform's usual rule until then.
    void setComparison(const QString& aFolder, const CNameComparison& aComparison);

    // "name (N).ext" beside aPath; the number goes before the last dot only. Both this and
    // fitted() cut the name's stem, at a character's end, where the whole would be longer
    // than the file system takes.
    static QString numbered(const QString& aPath, int aNumber);
    static QString fitted(const QString& aPath);

private:
    bool isClaimed(const QString& aPath) const;
    bool isFree(const QString& aPath) const;
    QString claimed(const QString& aPath);
    bool isSource(const QString& aPath, const QStringList& aSources) const;
    QString key(const QString& aPath) const;
    static QString withTail(const QString& aPath, const QString& aNumberText);

    QSet<QString> mClaimed;
    QHash<QString, CNameComparison> mComparisons; // by folder
};
