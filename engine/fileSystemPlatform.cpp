/*
 * Looks at, creates, renames and removes single names inside a folder. Callers pass the folder
 * both as a handle and as a path: on POSIX a handle of 0 or more decides and the path is ignored,
 * while a negative one falls back to the path; elsewhere the path alone counts. A handle comes
 * from openFolder and is given back with closeFolder. Failures come back as a Missing identity, a
 * Creation value or false.
 */
#include "fileSystemPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Platform spot: POSIX reaches names through folder descriptors (openat and its kin); Windows
// through paths, with the calls that neither follow a reparse point nor copy.
#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace fileSystemPlatform {

namespace {

#if defined(Q_OS_UNIX)
QByteArray encoded(const QString& aName)
{
    return QFile::encodeName(aName);
}

// Expects a stat taken without following links, otherwise Link could not come up. Ownership is
// judged by the effective user.
Identity fromStat(const struct stat& aStat)
{
    Identity identity;
    if (S_ISREG(aStat.st_mode))
        identity.mKind = Identity::Regular;
    else if (S_ISDIR(aStat.st_mode))
        identity.mKind = Identity::Folder;
    else if (S_ISLNK(aStat.st_mode))
        identity.mKind = Identity::Link;
    else
        identity.mKind = Identity::Other;
    identity.mDevice = quint64(aStat.st_dev);
    identity.mInode = quint64(aStat.st_ino);
    identity.mSize = qint64(aStat.st_size);
    identity.mOurs = aStat.st_uid == ::geteuid();
    return identity;
}

// Takes the result of mkdir (0 on success) as well as that of open (a descriptor). It reads errno,
// so nothing that may change errno belongs between the system call and this one.
Creation creation(int aResult)
{
    if (aResult >= 0)
        return Creation::Created;
    return errno == EEXIST ? Creation::Taken : Creation::Failed;
}
#else
QString joined(const QString& aFolderPath, const QString& aName)
{
    return QDir(aFolderPath).filePath(aName);
}

Identity fromInfo(const QFileInfo& aInfo)
{
    Identity identity;
    // Links are asked for first, because isFile and isDir look at the target: a link to a folder
    // would otherwise pass for a Folder.
    if (aInfo.isSymLink() || aInfo.isJunction())
        identity.mKind = Identity::Link;
    else if (aInfo.isFile())
        identity.mKind = Identity::Regular;
    else if (aInfo.isDir())
        identity.mKind = Identity::Folder;
    else if (aInfo.exists())
        identity.mKind = Identity::Other;
    // exists() follows links as well, so a link with a missing target gets -1 although its kind is
    // Link.
    identity.mSize = aInfo.exists() ? aInfo.size() : -1;
    // No inode to compare: the creation time stands in for the object's identity.
    identity.mInode = quint64(aInfo.birthTime().toMSecsSinceEpoch());
    // No owner is looked up here; mDevice also stays 0, which leaves kind and creation time for
    // isSameObject to compare.
    identity.mOurs = aInfo.exists();
    return identity;
}
#endif

} // namespace

int openFolder(const QString& aPath, bool aFollowLink)
{
#if defined(Q_OS_UNIX)
    // O_DIRECTORY refuses anything but a folder, and O_NOFOLLOW refuses a link as the last part of
    // the path only; links further up are still followed. O_CLOEXEC keeps the handle out of
    // children, except the one for which setUpChildProcess clears the flag. A failed open gives
    // -1, the same value as kNoFolder.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (aFollowLink ? 0 : O_NOFOLLOW);
    return ::open(encoded(aPath).constData(), flags);
#else
    static_cast<void>(aPath);
    static_cast<void>(aFollowLink);
    return kNoFolder;
#endif
}

// Accepts kNoFolder, so the result of openFolder can be passed on unchecked.
void closeFolder(int aFolder)
{
#if defined(Q_OS_UNIX)
    if (aFolder >= 0)
        ::close(aFolder);
#else
    static_cast<void>(aFolder);
#endif
}

Identity identify(int aFolder, const QString& aFolderPath, const QString& aName)
{
#if defined(Q_OS_UNIX)
    struct stat status;
    // With AT_FDCWD a relative folder path counts from the working directory, and an absolute one
    // ignores it.
    const int folder = aFolder >= 0 ? aFolder : AT_FDCWD;
    const QString name = aFolder >= 0 ? aName : QDir(aFolderPath).filePath(aName);
    // Any failure, a denied access included, comes back as Missing, not only a name that is
    // absent.
    if (::fstatat(folder, encoded(name).constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    return fromStat(status);
#else
    static_cast<void>(aFolder);
    return fromInfo(QFileInfo(joined(aFolderPath, aName)));
#endif
}

// Describes the folder itself. Compared through isSameObject with a later identify of its name, it
// shows whether that name still leads to the opened folder.
Identity identifyOpen(int aFolder, const QString& aFolderPath)
{
#if defined(Q_OS_UNIX)
    struct stat status;
    if (aFolder >= 0 ? ::fstat(aFolder, &status) != 0
                     : ::lstat(encoded(aFolderPath).constData(), &status) != 0)
        return {};
    return fromStat(status);
#else
    static_cast<void>(aFolder);
    return fromInfo(QFileInfo(aFolderPath));
#endif
}

Creation makePrivateFolder(int aParent, const QString& aParentPath, const QString& aName)
{
#if defined(Q_OS_UNIX)
    // S_IRWXU is mode 0700; the process's umask can take rights away from it but never add any.
    if (aParent >= 0)
        return creation(::mkdirat(aParent, encoded(aName).constData(), S_IRWXU));
    return creation(::mkdir(encoded(QDir(aParentPath).filePath(aName)).constData(), S_IRWXU));
#else
    static_cast<void>(aParent);
    // A new folder inherits the parent's access list, which on a user's own volume is theirs.
    const QString path = joined(aParentPath, aName);
    if (CreateDirectoryW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                         nullptr))
        return Creation::Created;
    return GetLastError() == ERROR_ALREADY_EXISTS ? Creation::Taken : Creation::Failed;
#endif
}

Creation createExclusive(int aFolder, const QString& aFolderPath, const QString& aName)
{
#if defined(Q_OS_UNIX)
    // O_CREAT with O_EXCL fails with EEXIST on any existing name, even a link that leads nowhere,
    // which creation reports as Taken.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    const int file = aFolder >= 0
                         ? ::openat(aFolder, encoded(aName).constData(), flags, S_IRUSR | S_IWUSR)
                         : ::open(encoded(QDir(aFolderPath).filePath(aName)).constData(), flags,
                                  S_IRUSR | S_IWUSR);
    const Creation result = creation(file);
    // The file is closed again at once: the call only claims the name, and whoever fills the file
    // opens it anew.
    if (file >= 0)
        ::close(file);
    return result;
#else
    static_cast<void>(aFolder);
    // CREATE_NEW fails on any name that is there, a reparse point included.
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(
                        QDir::toNativeSeparators(joined(aFolderPath, aName)).utf16()),
                    GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return Creation::Created;
    }
    // Kept in a variable at once, since a later system call may replace the last error.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? Creation::Taken
                                                                       : Creation::Failed;
#endif
}

bool renameOver(int aFromFolder, const QString& aFromPath, const QString& aFromName, int aToFolder,
                const QString& aToPath, const QString& aToName)
{
#if defined(Q_OS_UNIX)
    // Each side chooses between handle and path for itself, so a file can move from an open folder
    // to one known only by path.
    const int from = aFromFolder >= 0 ? aFromFolder : AT_FDCWD;
    const int to = aToFolder >= 0 ? aToFolder : AT_FDCWD;
    const QString fromName = aFromFolder >= 0 ? aFromName : QDir(aFromPath).filePath(aFromName);
    const QString toName = aToFolder >= 0 ? aToName : QDir(aToPath).filePath(aToName);
    return ::renameat(from, encoded(fromName).constData(), to, encoded(toName).constData()) == 0;
#else
    static_cast<void>(aFromFolder);
    static_cast<void>(aToFolder);
    // Without MOVEFILE_COPY_ALLOWED the move never turns into a copy.
    return MoveFileExW(reinterpret_cast<const wchar_t*>(
                           QDir::toNativeSeparators(joined(aFromPath, aFromName)).utf16()),
                       reinterpret_cast<const wchar_t*>(
                           QDir::toNativeSeparators(joined(aToPath, aToName)).utf16()),
                       MOVEFILE_REPLACE_EXISTING) != 0;
#endif
}

bool removeFile(int aFolder, const QString& aFolderPath, const QString& aName)
{
#if defined(Q_OS_UNIX)
    // Flag 0 removes a file or the link itself, not its target, and refuses a folder on Linux;
    // removeEmptyFolder needs AT_REMOVEDIR.
    if (aFolder >= 0)
        return ::unlinkat(aFolder, encoded(aName).constData(), 0) == 0;
    return ::unlink(encoded(QDir(aFolderPath).filePath(aName)).constData()) == 0;
#else
    static_cast<void>(aFolder);
    return QFile::remove(joined(aFolderPath, aName));
#endif
}

bool removeEmptyFolder(int aParent, const QString& aParentPath, const QString& aName)
{
#if defined(Q_OS_UNIX)
    // Fails on a folder that still has entries, so nothing inside is ever deleted along with it.
    if (aParent >= 0)
        return ::unlinkat(aParent, encoded(aName).constData(), AT_REMOVEDIR) == 0;
    return ::rmdir(encoded(QDir(aParentPath).filePath(aName)).constData()) == 0;
#else
    static_cast<void>(aParent);
    return QDir(aParentPath).rmdir(aName);
#endif
}

QString handlePath(int aFolder, const QString& aName)
{
#if defined(Q_OS_LINUX)
    // Looked up once per run, as /proc may not be mounted.
    static const bool hasProc = QFileInfo(QStringLiteral("/proc/self/fd")).isDir();
    if (aFolder < 0 || !hasProc)
        return QString();
    // Handle 5 and "a.flac" give "/proc/self/fd/5/a.flac". The name is put in last, so a "%1"
    // within it is not taken for a placeholder.
    return QStringLiteral("/proc/self/fd/%1/%2").arg(aFolder).arg(aName);
#else
    static_cast<void>(aFolder);
    static_cast<void>(aName);
    return QString();
#endif
}

int nameLength(const QString& aName)
{
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return int(aName.size());
#else
    // In UTF-8 a name such as "é.mp3", with a composed é, has 5 UTF-16 units but 6 bytes, and the
    // bytes count here.
    return int(QFile::encodeName(aName).size());
#endif
}

} // namespace fileSystemPlatform
