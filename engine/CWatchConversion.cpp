#include "CWatchConversion.h"

#include "app/CCatalogue.h"
#include "app/acceptedExtensions.h"
#include "engine/CConversionEngine.h"
#include "engine/CJobModel.h"
#include "engine/CSourceFile.h"
#include "engine/engineLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Below the output folder, the file keeps the place it has below the watched one.
QString subfolderOf(const QString& aPath, const QString& aWatched)
{
    const QString relative = QDir(aWatched).relativeFilePath(QFileInfo(aPath).absolutePath());
    return relative == QLatin1String(".") ? QString() : relative;
}

} // namespace

CWatchConversion::CWatchConversion(const CBatchSettings::WatchFolder& aFolder,
                                   const CFormatInfo* apFormat, const QString& aOptionText,
                                   const CBatchSettings& aSettings, const CCatalogue* apCatalogue,
                                   CWatchRecord& aRecord, CFolderWatch::Timing aTiming)
    : mFolder(aFolder)
    , mRecord(aRecord)
    , mpEngine(std::make_unique<CConversionEngine>())
{
    mpEngine->setCatalogue(apCatalogue);
    mpEngine->setFormat(apFormat);
    mpEngine->setOptionArguments(aOptionText);
    mpEngine->setOutputDirectory(aFolder.mOutputFolder);
    CBatchSettings settings = aSettings;
    settings.mBatchEnd = CBatchSettings::DoNothing;
    mpEngine->setBatchSettings(settings);
    const QStringList extensions =
        apCatalogue ? acceptedExtensions(apCatalogue->inputFormats()) : QStringList();
    // An output folder that is the watched folder itself holds results beside their sources,
    // which the record knows.
    const bool apart = QDir::cleanPath(aFolder.mOutputFolder) != QDir::cleanPath(aFolder.mFolder);
    mpWatch = std::make_unique<CFolderWatch>(
        aFolder.mFolder, extensions, apart ? QStringList{aFolder.mOutputFolder} : QStringList(),
        std::move(aTiming));
    connect(mpWatch.get(), &CFolderWatch::arrived, this, &CWatchConversion::onArrived);
    connect(mpEngine.get(), &CConversionEngine::jobChanged, this, &CWatchConversion::onJobChanged);
}

// The engine stops its running conversions and removes their unfinished files; the jobs it
// ends on the way are no longer the watch's business.
CWatchConversion::~CWatchConversion()
{
    mpEngine->disconnect(this);
}

void CWatchConversion::setCapabilities(const CEncoderCapabilities& aCapabilities)
{
    mpEngine->setCapabilities(aCapabilities);
}

void CWatchConversion::start()
{
    mpWatch->start();
}

void CWatchConversion::onArrived(const QString& aPath, const CWatchRecord::Stamp& aStamp)
{
    if (mRecord.contains(aPath, aStamp) || isResultOfOurs(aPath))
        return;
    for (const auto& [path, stamp] : qAsConst(mPending)) {
        if (path == aPath && stamp == aStamp)
            return;
    }
    qCDebug(lcEngine) << "watch folder: converting" << QDir::toNativeSeparators(aPath);
    CSourceFile file = CSourceFile::fromPath(aPath, subfolderOf(aPath, mpWatch->folder()));
    const quint64 id = mpEngine->addJobs({file}).constFirst();
    mPending.insert(id, {aPath, aStamp});
    if (!mpEngine->isRunning())
        mpEngine->start();
    // A file refused at once has ended already.
    onJobChanged(id);
}

void CWatchConversion::onJobChanged(quint64 aId)
{
    const CJobModel* job = mpEngine->job(aId);
    const auto pending = mPending.constFind(aId);
    if (!job || pending == mPending.constEnd() || !job->hasEnded())
        return;
    // One the watch stopped is converted when the watch starts again.
    if (job->mStatus != CJobModel::Interrupted)
        mRecord.remember(pending->first, pending->second);
    if (!job->mOutputPath.isEmpty())
        mRecord.remember(QDir::cleanPath(job->mOutputPath),
                         CWatchRecord::stampOf(job->mOutputPath));
    mPending.erase(pending);
    emit jobEnded(aId);
    mpEngine->removeJobs({aId});
}

bool CWatchConversion::isResultOfOurs(const QString& aPath) const
{
    for (const quint64 id : mpEngine->jobIds()) {
        const CJobModel* job = mpEngine->job(id);
        if (QDir::cleanPath(job->mReservedPath) == aPath ||
            QDir::cleanPath(job->mOutputPath) == aPath)
            return true;
    }
    return false;
}
