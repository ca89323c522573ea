/*
 * Keeps one source file's state for the job list and the conversion. Construction either probes at
 * once through readMediaInfo or leaves the job Probing until describe copies a probe's findings
 * in. The error text and the encoder's output share one mutex, so both are reached through locking
 * accessors.
 */
#include "CJobModel.h"

#include "engine/CMediaInfo.h"
#include "engine/CMediaProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

CJobModel::CJobModel(const QString& aFilePath, const int& aRow, Probe aProbe)
    : mFilePath(aFilePath)
    , mRow(aRow)
{
    // A static local is initialised once, so the first job registers the pointer type and later
    // ones skip it.
    static const int kMetaTypeId = qRegisterMetaType<CJobModel*>("CJobModel *");
    Q_UNUSED(kMetaTypeId)
    if (aProbe == Probe::Now)
        readMediaInfo();
    else
        mStatus = Probing;
}

CJobModel::~CJobModel() = default;

void CJobModel::refuseNotRegular()
{
    const QString path = QDir::fromNativeSeparators(mFilePath);
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole name.
    setErrorText(QCoreApplication::translate("CJobModel", "%1 is not a regular file")
                     .arg(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)));
    // Set after the text, so a thread that sees Failed also finds the reason.
    mStatus = Failed;
}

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

QString CJobModel::encoderOutput() const
{
    QMutexLocker locker(&mErrorTextMutex);
    return mEncoderOutput;
}

void CJobModel::setEncoderOutput(const QString& aOutput)
{
    QMutexLocker locker(&mErrorTextMutex);
    mEncoderOutput = aOutput;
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

void CJobModel::readMediaInfo()
{
    // The size is known even when the encoder cannot describe the file, or is missing.
    mSizeText = CMediaInfo::sizeText(QFileInfo(mFilePath).size());
    CMediaInfo info;
    // A failed probe leaves the job Ready with only its size filled in.
    if (CMediaProbe().probe(mFilePath, info))
        describe(info);
}
