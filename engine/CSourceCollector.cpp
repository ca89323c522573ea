#include "CSourceCollector.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

namespace {

// Large enough that a big folder costs few model updates, small enough that rows start to show
// while a slow share is still being listed.
constexpr int kChunkSize = 500;

} // namespace

class CSourceCollector::CListing
{
public:
    CListing(CSourceCollector* apOwner, const QStringList& aExtensions, bool aSubfolders)
        : mpOwner(apOwner)
        , mExtensions(aExtensions)
        , mSubfolders(aSubfolders)
    {
    }

    void run(const QStringList& aPaths)
    {
        for (const QString& path : aPaths) {
            if (mpOwner->mStopping)
                return;
            const QFileInfo info(path);
            if (info.isDir())
                listFolder(path, QString());
            else
                take(path, info, QString());
        }
        flush();
        QMetaObject::invokeMethod(
            mpOwner, [owner = mpOwner, leftOut = mLeftOut] { owner->finish(leftOut); },
            Qt::QueuedConnection);
    }

private:
    void listFolder(const QString& aFolder, const QString& aSubfolder)
    {
        const QDir folder(aFolder);
        const QFileInfoList files =
            folder.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& file : files)
            take(QDir::toNativeSeparators(file.filePath()), file, aSubfolder);
        if (!mSubfolders)
            return;
        const QFileInfoList folders =
            folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& subfolder : folders) {
            // A link back up the tree would never end.
            if (mpOwner->mStopping || subfolder.isSymLink())
                continue;
            listFolder(subfolder.filePath(),
                       aSubfolder.isEmpty() ? subfolder.fileName()
                                            : aSubfolder + QLatin1Char('/') + subfolder.fileName());
        }
    }

    void take(const QString& aPath, const QFileInfo& aInfo, const QString& aSubfolder)
    {
        QStringList* leftOut = reasonToLeaveOut(aInfo);
        if (leftOut) {
            leftOut->append(aPath);
            return;
        }
        mFiles << CSourceFile::fromPath(aPath, aSubfolder);
        if (mFiles.size() >= kChunkSize)
            flush();
    }

    // The list of the reason the file is left out for; null for a file to take.
    QStringList* reasonToLeaveOut(const QFileInfo& aInfo)
    {
        // Bytes that are not valid in the file system's encoding decode to replacement
        // characters; such a name also seems not to exist.
        if (aInfo.fileName().contains(QChar::ReplacementCharacter))
            return &mLeftOut.mUnreadableNames;
        if (!aInfo.exists())
            return &mLeftOut.mMissing;
        if (!mExtensions.contains(aInfo.suffix(), Qt::CaseInsensitive))
            return &mLeftOut.mNotMedia;
        return nullptr;
    }

    void flush()
    {
        if (mFiles.isEmpty())
            return;
        QMetaObject::invokeMethod(
            mpOwner, [owner = mpOwner, files = mFiles] { owner->deliver(files); },
            Qt::QueuedConnection);
        mFiles.clear();
    }

    CSourceCollector* mpOwner;
    const QStringList mExtensions;
    const bool mSubfolders;
    QList<CSourceFile> mFiles;
    CLeftOutFiles mLeftOut;
};

CSourceCollector::CSourceCollector(QObject* apParent)
    : QObject(apParent)
{
    // One listing at a time keeps the rows in the order they were asked for.
    mThread.setMaxThreadCount(1);
}

CSourceCollector::~CSourceCollector()
{
    mStopping = true;
    mThread.waitForDone();
}

void CSourceCollector::collect(const QStringList& aPaths, const QStringList& aExtensions,
                               bool aSubfolders)
{
    ++mPending;
    mThread.start([this, aPaths, aExtensions, aSubfolders] {
        CListing(this, aExtensions, aSubfolders).run(aPaths);
    });
}

void CSourceCollector::deliver(const QList<CSourceFile>& aFiles)
{
    emit collected(aFiles);
}

void CSourceCollector::finish(const CLeftOutFiles& aLeftOut)
{
    --mPending;
    emit finished(aLeftOut);
}
