/*
 * Totals and merges the three lists of rejected paths; duplicates are kept and counted.
 */
#include "CLeftOutFiles.h"

int CLeftOutFiles::count() const
{
    return int(mMissing.size() + mNotMedia.size() + mUnreadableNames.size());
}

void CLeftOutFiles::add(const CLeftOutFiles& aOther)
{
    mMissing += aOther.mMissing;
    mNotMedia += aOther.mNotMedia;
    mUnreadableNames += aOther.mUnreadableNames;
}
