#include "singleInstancePlatform.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#if defined(Q_OS_UNIX)
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const QLatin1String kSocketName("kalvenor-instance");

#if defined(Q_OS_UNIX)
// Not a link, this user's, and closed to everybody else.
bool isPrivateFolder(const QString& aPath)
{
    struct stat status = {};
    if (::lstat(QFile::encodeName(aPath).constData(), &status) != 0)
        return false;
    return S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
           (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

QString fallbackFolder(QString* apProblem)
{
    const QString path =
        QDir(QDir::tempPath()).filePath(QStringLiteral("kalvenor-%1").arg(::geteuid()));
    const QByteArray name = QFile::encodeName(path);
    ::mkdir(name.constData(), S_IRWXU);
    struct stat status = {};
    // A folder of ours that someone loosened is closed again; everything in it is checked anyway.
    if (::lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_uid == ::geteuid())
        ::chmod(name.constData(), S_IRWXU);
    if (isPrivateFolder(path))
        return path;
    *apProblem =
        QCoreApplication::translate("CSingleInstance", "%1 is not a folder of this user's only")
            .arg(path);
    return QString();
}
#endif

} // namespace

namespace singleInstancePlatform {

QString userServerName(QString* apProblem)
{
#if defined(Q_OS_UNIX)
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivateFolder(runtime))
        return QDir(runtime).filePath(kSocketName);
    const QString folder = fallbackFolder(apProblem);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kSocketName);
#else
    // Named pipes share one name space and live in no folder: the home folder tells users apart,
    // and the server's access option closes the pipe to everybody else.
    Q_UNUSED(apProblem)
    const QByteArray home = QDir::homePath().toUtf8();
    return kSocketName + QLatin1Char('-') +
           QString::fromLatin1(
               QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16));
#endif
}

bool peerIsThisUser(qintptr aDescriptor)
{
#if defined(Q_OS_LINUX)
    struct ucred peer = {};
    socklen_t size = sizeof(peer);
    if (::getsockopt(static_cast<int>(aDescriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return false;
    return peer.uid == ::geteuid();
#elif defined(Q_OS_UNIX)
    uid_t user = 0;
    gid_t group = 0;
    if (::getpeereid(static_cast<int>(aDescriptor), &user, &group) != 0)
        return false;
    return user == ::geteuid();
#else
    Q_UNUSED(aDescriptor)
    return true;
#endif
}

bool isOwnSocket(const QString& aPath)
{
#if defined(Q_OS_UNIX)
    struct stat status = {};
    if (::lstat(QFile::encodeName(aPath).constData(), &status) != 0)
        return false;
    return S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
#else
    Q_UNUSED(aPath)
    return true;
#endif
}

} // namespace singleInstancePlatform
