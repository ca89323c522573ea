#pragma once

#include <QStringList>

// The files a listing did not take, by why, as their paths were given or found.
class CLeftOutFiles
{
public:
    int count() const;
    bool isEmpty() const { return count() == 0; }
    // Appends aOther's files to this one's, reason by reason.
    void add(const CLeftOutFiles& aOther);

    QStringList mMissing;
    // Their extension is not one of an accepted input.
    QStringList mNotMedia;
    // Bytes that are not valid in the file system's encoding: the name opens nothing.
    QStringList mUnreadableNames;
};
