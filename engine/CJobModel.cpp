#include "CJobModel.h"

#include "engine/CMediaProbe.h"

#include <QMutexLocker>

CJobModel::CJobModel(const QString& aFilePath, const int& aRow)
    : mFilePath(aFilePath)
    , mRow(aRow)
{
    static const int kMetaTypeId = qRegisterMetaType<CJobModel*>("CJobModel *");
    Q_UNUSED(kMetaTypeId)
    readMediaInfo();
}

CJobModel::~CJobModel() = default;

QString CJobModel::errorText() const
{
    QMutexLocker locker(&mErrorTextMutex);
    return mErrorText;
}

void CJobModel::setErrorText(const QString& aErrorText)
{
    QMutexLocker locker(&mErrorTextMutex);
    mErrorText = aErrorText;
}

void CJobModel::readMediaInfo()
{
    CMediaInfo info;
    if (!CMediaProbe().probe(mFilePath, info))
        return;
    mFormatName = info.mFormatName;
    mDurationText = info.mDurationText;
    mDuration = info.mDuration;
    mBitrate = info.mBitrate;
    mResolution = info.mResolution;
    mSizeText = info.mSizeText;
}
