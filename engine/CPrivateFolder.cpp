/*
 * Gives a session a hidden, randomly named folder inside an output folder, where unfinished files
 * are written before one rename puts them in place. A held lock file marks the folder as live:
 * create() hands out an object only once it has the lock, and removeStale() takes over folders
 * whose lock it can get. Empty placeholders in the output folder are kept in a map mirrored to a
 * record file, so that a later session can remove what a dead one left. The destructor does the
 * cleaning for both.
 */
#include "CPrivateFolder.h"

#include "engine/engineLog.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

using namespace fileSystemPlatform;

const QString kPrefix = QStringLiteral(".kalvenor-");
const QString kLockName = QStringLiteral("lock");
const QString kRecordName = QStringLiteral("placeholders");
// isPrivateFolderName() demands this length too, so with another value, folders already on disk
// are no longer found as stale.
constexpr int kFolderLetters = 6;
constexpr int kFileLetters = 12;
// Far beyond any chance of meeting as many folders of live sessions.
constexpr int kAttempts = 100;

QString randomLetters(int aCount)
{
    // isPrivateFolderName() accepts just these characters; a change here must be made there as
    // well.
    static const QLatin1String letters(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString text;
    for (int i = 0; i < aCount; ++i)
        text.append(letters.at(QRandomGenerator::global()->bounded(int(letters.size()))));
    return text;
}

} // namespace

std::unique_ptr<CPrivateFolder> CPrivateFolder::create(const QString& aOutputFolder,
                                                       QString* apError)
{
    const int output = openFolder(aOutputFolder, true);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString name = kPrefix + randomLetters(kFolderLetters);
        const Creation made = makePrivateFolder(output, aOutputFolder, name);
        if (made == Creation::Taken)
            continue;
        if (made == Creation::Failed)
            break;
        // From here the object owns the output handle and closes it in its destructor; only the
        // way out after the loop, where no object was made, closes it by hand.
        std::unique_ptr<CPrivateFolder> folder(new CPrivateFolder(aOutputFolder, output, name));
        auto lock = std::make_unique<QLockFile>(folder->lockPath());
        lock->setStaleLockTime(0);
        if (folder->isIntact() && lock->tryLock(0)) {
            // Set only on success: without mpLock the destructor removes nothing from the disk.
            folder->mpLock = std::move(lock);
            folder->mComparison = CNameComparison::detect(folder->encoderPath(QString()));
            // Where case matters no probe is needed; elsewhere file numbers count only if one file
            // shows the same number under both spellings.
            folder->mInodesIdentifyFiles =
                !folder->mComparison.ignoresCase() || folder->numbersFilesOnce();
            return folder;
        }
        // Nothing of ours is in it yet: only an empty folder is removed.
        if (folder->isIntact())
            removeEmptyFolder(output, aOutputFolder, name);
        *apError = QStringLiteral("cannot lock %1").arg(folder->path());
        return nullptr;
    }
    *apError = qt_error_string();
    // Closed after the error text is read, since closing may change the system's last error.
    closeFolder(output);
    return nullptr;
}

// Takes over aOutputHandle. Members are initialised in the order the class declares them, not in
// this list's: mHandle needs mOutputFolder and mName through path(), and mIdentity needs mHandle.
CPrivateFolder::CPrivateFolder(const QString& aOutputFolder, int aOutputHandle,
                               const QString& aName)
    : mOutputFolder(aOutputFolder)
    , mOutputHandle(aOutputHandle)
    , mName(aName)
    , mHandle(openFolder(path(), false))
    , mIdentity(identifyOpen(mHandle, path()))
{
}

CPrivateFolder::~CPrivateFolder()
{
    // removeStale() also builds objects for folders it then leaves alone; those only close their
    // handles.
    if (mpLock) {
        removePlaceholders();
        // The lock file stays until the rest is gone, so the folder counts as live meanwhile;
        // unlocking then deletes it and leaves the folder empty.
        removeContents({kLockName});
        if (mHandle != kNoFolder || isIntact())
            mpLock.reset();
        else
            // Unlocking goes by path, and the path now leads somewhere else: the lock file is
            // left where the folder went.
            static_cast<void>(mpLock.release());
        const QString name = currentName();
        if (name.isEmpty() || !removeEmptyFolder(mOutputHandle, mOutputFolder, name))
            qCWarning(lcEngine) << "cannot remove" << path();
    }
    closeFolder(mHandle);
    closeFolder(mOutputHandle);
}

// Nothing is deleted in the loop itself: each object that got the lock cleans up in its destructor
// at the end of its turn. The result counts folders taken over, even where the removal then fails.
int CPrivateFolder::removeStale(const QStringList& aFolders)
{
    int removed = 0;
    for (const QString& outputFolder : aFolders) {
        const QStringList names = QDir(outputFolder)
                                      .entryList({kPrefix + QLatin1Char('*')},
                                                 QDir::Dirs | QDir::Hidden | QDir::NoSymLinks);
        for (const QString& name : names) {
            // The wildcard takes anything after the prefix: ".kalvenor-old" passes it, but has
            // three characters there instead of six.
            if (!isPrivateFolderName(name))
                continue;
            // The output folder is opened anew for each name, because each object closes its own
            // handle.
            CPrivateFolder folder(outputFolder, openFolder(outputFolder, true), name);
            // A folder without a lock may be a live session's that has not taken it yet.
            if (!folder.isIntact() || !folder.mIdentity.mOurs ||
                identify(folder.mHandle, folder.path(), kLockName).mKind != Identity::Regular)
                continue;
            auto lock = std::make_unique<QLockFile>(folder.lockPath());
            // Never by age: only a lock whose process is gone from this very host is stale.
            lock->setStaleLockTime(0);
            if (!lock->tryLock(0))
                continue;
            folder.mpLock = std::move(lock);
            // Must come before the object ends: with an empty map the destructor would leave the
            // placeholders and still delete the record that names them.
            folder.readRecord();
            qCDebug(lcEngine) << "removing the stale" << folder.path();
            ++removed;
        }
    }
    return removed;
}

bool CPrivateFolder::isPrivateFolderName(const QString& aName)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.kalvenor-[A-Za-z0-9]{%1}").arg(kFolderLetters)));
    return pattern.match(aName).hasMatch();
}

QString CPrivateFolder::path() const
{
    return QDir(mOutputFolder).filePath(mName);
}

QString CPrivateFolder::newFileName(const QString& aExtension) const
{
    return randomLetters(kFileLetters) + QLatin1Char('.') + aExtension;
}

// An empty aName gives the folder itself, as create() and removeContents() need it.
QString CPrivateFolder::encoderPath(const QString& aName) const
{
    const QString throughHandle = handlePath(mHandle, aName);
    return throughHandle.isEmpty() ? QDir::toNativeSeparators(QDir(path()).filePath(aName))
                                   : throughHandle;
}

// A handle path for the empty name shows that encoderPath() goes through the handle; publish()
// checks the folder's plain path only when it does not.
int CPrivateFolder::inheritedHandle() const
{
    return handlePath(mHandle, QString()).isEmpty() ? kNoFolder : mHandle;
}

// Looks the name up afresh and compares it with the object identified at construction, so another
// folder put under the same name fails.
bool CPrivateFolder::isIntact() const
{
    const Identity now = identify(mOutputHandle, mOutputFolder, mName);
    return now.mKind == Identity::Folder && now.mOurs && now.isSameObject(mIdentity);
}

qint64 CPrivateFolder::sizeOf(const QString& aName) const
{
    return identify(mHandle, path(), aName).mSize;
}

void CPrivateFolder::removeFile(const QString& aName)
{
    // Without a handle the removal goes by path, and is silently dropped when the path no longer
    // leads to this folder.
    if (mHandle == kNoFolder && !isIntact())
        return;
    fileSystemPlatform::removeFile(mHandle, path(), aName);
}

// Fills apPlaceholder only when the file was created. That identity is what later tells this file
// from another one under the same name.
Creation CPrivateFolder::reserve(const QString& aName, Identity* apPlaceholder)
{
    const Creation made = createExclusive(mOutputHandle, mOutputFolder, aName);
    if (made == Creation::Created) {
        *apPlaceholder = identifyOutput(aName);
        remember(aName, *apPlaceholder);
    }
    return made;
}

Identity CPrivateFolder::identifyOutput(const QString& aName) const
{
    return identify(mOutputHandle, mOutputFolder, aName);
}

bool CPrivateFolder::publish(const QString& aName, const QString& aFinalName)
{
    // An encoder that wrote by path may have written somewhere else.
    if (inheritedHandle() == kNoFolder && !isIntact())
        return false;
    if (!renameOver(mHandle, path(), aName, mOutputHandle, mOutputFolder, aFinalName))
        return false;
    // Only after the rename: a failed one leaves the placeholder remembered, so it can still be
    // removed later.
    forget(aFinalName);
    return true;
}

bool CPrivateFolder::isPlaceholder(const QString& aName, const Identity& aPlaceholder) const
{
    // Asked from the disk each time, so that a file which took the name meanwhile is noticed; a
    // single byte in it is enough to fail.
    const Identity now = identifyOutput(aName);
    if (now.mKind != Identity::Regular || now.mSize != 0 || !now.mOurs)
        return false;
    // Without numbers to go by, an empty file of the user's own is taken for the one made.
    return !mInodesIdentifyFiles || now.isSameObject(aPlaceholder);
}

void CPrivateFolder::removePlaceholder(const QString& aName, const Identity& aPlaceholder)
{
    if (isPlaceholder(aName, aPlaceholder))
        fileSystemPlatform::removeFile(mOutputHandle, mOutputFolder, aName);
    // Forgotten even when the file was left alone, since the name then holds something other than
    // the placeholder.
    forget(aName);
}

// Asked in the private folder, where nobody else makes files: one file under two spellings.
bool CPrivateFolder::numbersFilesOnce()
{
    const QString name = QStringLiteral("inode-probe");
    // If the probe cannot be made, the numbers are taken as usable.
    if (createExclusive(mHandle, path(), name) != Creation::Created)
        return true;
    const Identity made = identify(mHandle, path(), name);
    const Identity otherSpelling = identify(mHandle, path(), name.toUpper());
    fileSystemPlatform::removeFile(mHandle, path(), name);
    // With "inode-probe" numbered 7, an "INODE-PROBE" that is missing or also numbered 7 gives
    // true; one numbered 9 gives false.
    return otherSpelling.mKind == Identity::Missing || otherSpelling.isSameObject(made);
}

void CPrivateFolder::remember(const QString& aName, const Identity& aPlaceholder)
{
    mPlaceholders.insert(aName, aPlaceholder);
    writeRecord();
}

void CPrivateFolder::forget(const QString& aName)
{
    if (mPlaceholders.remove(aName))
        writeRecord();
}

// One line a placeholder: its device, its inode and its name (which may hold any character).
void CPrivateFolder::writeRecord()
{
    // QSaveFile replaces the old record only on commit(), so a session that dies while writing
    // leaves the previous one whole.
    QSaveFile file(encoderPath(kRecordName));
    if (!file.open(QIODevice::WriteOnly))
        return;
    for (auto it = mPlaceholders.cbegin(); it != mPlaceholders.cend(); ++it) {
        // Base64 holds neither spaces nor line breaks, so readRecord() can split on both: device
        // 5, inode 12 and the name "a b" become "5 12 YSBi".
        file.write(QByteArray::number(it.value().mDevice) + ' ' +
                   QByteArray::number(it.value().mInode) + ' ' + it.key().toUtf8().toBase64() +
                   '\n');
    }
    if (!file.commit())
        qCWarning(lcEngine) << "cannot record the placeholders in" << path();
}

void CPrivateFolder::readRecord()
{
    QFile file(encoderPath(kRecordName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Bounded: a session records one line per running job.
    const QList<QByteArray> lines = file.read(1 << 20).split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        // The empty text after the last line break has one field and is skipped here, like a
        // damaged line.
        if (fields.size() != 3)
            continue;
        Identity placeholder;
        // Size and owner are not recorded; isPlaceholder() reads them from the file itself.
        placeholder.mKind = Identity::Regular;
        placeholder.mDevice = fields.at(0).toULongLong();
        placeholder.mInode = fields.at(1).toULongLong();
        mPlaceholders.insert(QString::fromUtf8(QByteArray::fromBase64(fields.at(2))), placeholder);
    }
}

// Only what is still an empty file of ours, the very one made, goes.
void CPrivateFolder::removePlaceholders()
{
    for (auto it = mPlaceholders.cbegin(); it != mPlaceholders.cend(); ++it) {
        // Names may come from a record file; one with a slash could lead out of the output folder.
        if (isPlaceholder(it.key(), it.value()) && !it.key().contains(QLatin1Char('/')))
            fileSystemPlatform::removeFile(mOutputHandle, mOutputFolder, it.key());
    }
    // Clears the memory only; the record file goes with removeContents().
    mPlaceholders.clear();
}

void CPrivateFolder::removeContents(const QStringList& aKept)
{
    // Hidden and System bring in dotted names, broken links and special files, which would keep
    // the folder from being removed. Subfolders are not listed, so one inside makes that removal
    // fail.
    const QStringList names =
        QDir(encoderPath(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!aKept.contains(name))
            removeFile(name);
    }
}

// Another user who may write to the output folder may have renamed the folder; it is still
// ours, and still removed.
QString CPrivateFolder::currentName() const
{
    if (isIntact())
        return mName;
    const QStringList names =
        QDir(mOutputFolder)
            .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        // Found by identity, as the new name can be anything; a folder moved elsewhere is not
        // found, and the destructor only warns.
        if (identify(mOutputHandle, mOutputFolder, name).isSameObject(mIdentity))
            return name;
    }
    return QString();
}

QString CPrivateFolder::lockPath() const
{
    return encoderPath(kLockName);
}
