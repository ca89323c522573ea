/*
 * Answers status questions about a conversion job and fills in its source's details, either from a
 * finished probe or, for a path that is not a regular file, as an immediate failure.
 */
#include "CJobModel.h"

#include "engine/CMediaInfo.h"

#include <QCoreApplication>
#include <QDir>

CJobModel::CJobModel(quint64 aId, const QString& aFilePath)
    : mId(aId)
    , mFilePath(aFilePath)
{
}

bool CJobModel::hasEnded() const
{
    return mStatus == Complete || mStatus == Failed || mStatus == Interrupted || mStatus == Skipped;
}

bool CJobModel::isInBatch() const
{
    return mStatus == Queued || mStatus == InProgress || mStatus == Paused;
}

void CJobModel::refuseNotRegular()
{
    // Only "/" needs looking for after this; a path without one gives index -1, so mid(0) keeps
    // the whole name.
    const QString path = QDir::fromNativeSeparators(mFilePath);
    mErrorText = QCoreApplication::translate("CJobModel", "%1 is not a regular file")
                     .arg(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    mStatus = Failed;
    // Both flags are cleared, so the job leaves the batch and cannot be checked again.
    mChecked = false;
    mCheckable = false;
}

void CJobModel::describe(const CMediaInfo& aInfo, const CCatalogue* apCatalogue)
{
    mFormatName = apCatalogue ? CMediaInfo::formatName(aInfo.mDemuxers, mFilePath, *apCatalogue)
                              : aInfo.mFormatName;
    mDurationText = aInfo.mDurationText;
    mDuration = aInfo.mDuration;
    mExpectedSeconds = aInfo.expectedSeconds();
    mBitrate = aInfo.mBitrate;
    mResolution = aInfo.mResolution;
    mSizeText = aInfo.mSizeText;
    mSourceFacts = aInfo.mSourceFacts;
}
