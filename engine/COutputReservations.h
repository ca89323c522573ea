#pragma once

#include "app/CBatchSettings.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The output names the running batch has claimed. A job claims its final name before its
// encoder starts, so no two jobs ever aim at one file and none aims at a file that is there.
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
    void clear() { mClaimed.clear(); }

    // "name (N).ext" beside aPath; the number goes before the last dot only.
    static QString numbered(const QString& aPath, int aNumber);

private:
    bool isClaimed(const QString& aPath) const;
    bool isFree(const QString& aPath) const;
    QString claimed(const QString& aPath);
    static bool isSource(const QString& aPath, const QStringList& aSources);
    static QString key(const QString& aPath);

    QSet<QString> mClaimed;
};
