/*
 * Gives each output its final name, and puts the finished file there only once it is complete.
 * prepare() claims a name among the batch's reservations, holds it on disk with a placeholder
 * unless an existing file is to be replaced, and picks a temporary name in a private folder for
 * the encoder to write. publish() then moves the result to the final name, or discard() gives
 * everything up. What a job holds travels in its Target, whose folder pointer is owned by
 * mFolders, so clear() has to wait until no target is in use.
 */
#include "COutputPublisher.h"

#include "engine/COutputReservations.h"

#include <QDir>
#include <QFileInfo>

namespace {

using fileSystemPlatform::Creation;
using fileSystemPlatform::Identity;

QString nameOf(const QString& aPath)
{
    return QFileInfo(aPath).fileName();
}

// The result is the key of mFolders, so a relative path and its absolute form have to come out
// alike, or one output folder would get two private ones.
QString folderOf(const QString& aPath)
{
    return QDir::toNativeSeparators(QFileInfo(aPath).absolutePath());
}

} // namespace

COutputPublisher::COutputPublisher() = default;
COutputPublisher::~COutputPublisher() = default;

QString COutputPublisher::prepare(const QString& aWanted, CBatchSettings::ExistingOutput aPolicy,
                                  const QStringList& aSources, const QString& aExtension,
                                  COutputReservations& aReservations, Target* apTarget)
{
    QString problem;
    CPrivateFolder* folder = folderFor(folderOf(aWanted), &problem);
    if (!folder)
        return problem;
    // This has to come before the claim, so that names are already compared by this folder's own
    // rule when one is chosen.
    aReservations.setComparison(folder->outputFolder(), folder->comparison());
    const COutputReservations::Claim claim = aReservations.claim(aWanted, aPolicy, aSources);
    *apTarget = Target();
    apTarget->mWanted = aWanted;
    apTarget->mFinalPath = claim.mPath;
    apTarget->mReplace = claim.mReplace;
    apTarget->mpFolder = folder;
    // An empty claim is no error: the result is an empty problem and a target without a final
    // path, which the caller has to tell from a prepared one.
    if (claim.mPath.isEmpty())
        return QString();
    if (!reserve(*apTarget, aReservations)) {
        // The text describes the last system error, so it is taken before discard() touches files
        // and may change that error.
        problem = qt_error_string();
        discard(*apTarget, aReservations);
        return problem;
    }
    // An encoder that writes by path must find the folder where it was made.
    if (folder->inheritedHandle() == fileSystemPlatform::kNoFolder && !folder->isIntact()) {
        discard(*apTarget, aReservations);
        // The discard has reset the target, but the folder still lives in mFolders and can be
        // named.
        return QStringLiteral("%1 was moved").arg(folder->path());
    }
    apTarget->mTemporaryName = folder->newFileName(aExtension);
    return QString();
}

QString COutputPublisher::publish(Target& aTarget, COutputReservations& aReservations)
{
    // The name is checked again because the disk may have changed during the encoding. If the file
    // to be replaced has gone or is now a link, or something else sits where the placeholder was,
    // the output moves on to the next free name. From then on mReplace is false and the
    // placeholder is what gets checked.
    while (!(aTarget.mReplace ? isReplaceable(aTarget) : isOurPlaceholder(aTarget))) {
        if (!reserveNextFree(aTarget, aReservations))
            return QString();
    }
    // On failure the target keeps its temporary name, so discard() can still remove the encoder's
    // file.
    if (!aTarget.mpFolder->publish(aTarget.mTemporaryName, nameOf(aTarget.mFinalPath)))
        return QString();
    // The file now belongs under its final name. A later discard() must find no temporary name to
    // remove and no identity by which to take the output for a placeholder.
    aTarget.mTemporaryName.clear();
    aTarget.mPlaceholder = Identity();
    return aTarget.mFinalPath;
}

void COutputPublisher::discard(Target& aTarget, COutputReservations& aReservations)
{
    if (!aTarget.mpFolder)
        return;
    if (!aTarget.mTemporaryName.isEmpty())
        aTarget.mpFolder->removeFile(aTarget.mTemporaryName);
    // With mReplace set, the file under the final name is the user's existing one, not a
    // placeholder, so it stays.
    if (!aTarget.mReplace && !aTarget.mFinalPath.isEmpty())
        aTarget.mpFolder->removePlaceholder(nameOf(aTarget.mFinalPath), aTarget.mPlaceholder);
    aReservations.release(aTarget.mFinalPath);
    aTarget = Target();
}

void COutputPublisher::clear()
{
    mFolders.clear();
}

// One private folder per output folder and batch, made when its first job starts.
CPrivateFolder* COutputPublisher::folderFor(const QString& aOutputFolder, QString* apError)
{
    auto found = mFolders.find(aOutputFolder);
    if (found == mFolders.end()) {
        std::shared_ptr<CPrivateFolder> folder = CPrivateFolder::create(aOutputFolder, apError);
        // A failure is not remembered, so the next job for this folder tries again.
        if (!folder)
            return nullptr;
        found = mFolders.insert(aOutputFolder, folder);
    }
    return found.value().get();
}

// Overwriting replaces only the user's own regular file: never a folder, a link, a device or
// another user's file.
bool COutputPublisher::isReplaceable(const Target& aTarget) const
{
    const Identity there = aTarget.mpFolder->identifyOutput(nameOf(aTarget.mFinalPath));
    return there.mKind == Identity::Regular && there.mOurs;
}

// The name alone proves nothing, as another file may have taken it since; the identity stored when
// the placeholder was made has to match too.
bool COutputPublisher::isOurPlaceholder(const Target& aTarget) const
{
    return aTarget.mpFolder->isPlaceholder(nameOf(aTarget.mFinalPath), aTarget.mPlaceholder);
}

bool COutputPublisher::reserveNextFree(Target& aTarget, COutputReservations& aReservations)
{
    // The lost name is released before the next is claimed, so the target never holds two. The
    // search starts from the name first wanted, not from the one just lost.
    aReservations.release(aTarget.mFinalPath);
    aTarget.mFinalPath = aReservations.claimNext(aTarget.mWanted);
    aTarget.mReplace = false;
    return reserve(aTarget, aReservations);
}

// Holds the claimed name on disk; a name something else holds gives way to the next free one.
bool COutputPublisher::reserve(Target& aTarget, COutputReservations& aReservations)
{
    while (!aTarget.mFinalPath.isEmpty()) {
        if (aTarget.mReplace) {
            if (isReplaceable(aTarget))
                return true;
        } else {
            const Creation made =
                aTarget.mpFolder->reserve(nameOf(aTarget.mFinalPath), &aTarget.mPlaceholder);
            // Only a taken name is worth another try. Any other failure to create the placeholder
            // ends the search with false.
            if (made != Creation::Taken)
                return made == Creation::Created;
        }
        aReservations.release(aTarget.mFinalPath);
        aTarget.mFinalPath = aReservations.claimNext(aTarget.mWanted);
        // Once the first name is given up, the output only goes to a new name and no longer
        // overwrites anything. The loop ends when claimNext() has no name left to give.
        aTarget.mReplace = false;
    }
    return false;
}
