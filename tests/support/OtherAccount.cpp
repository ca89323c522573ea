/*
 * Makes a system account named after the process id for as long as one object lives, and runs work
 * in a forked child that has switched to it. The constructor either fills in both ids or leaves a
 * reason in mProblem with mUserId still at -1, which run() checks before it forks. The destructor
 * goes by mName instead, so an account that was made but could not be looked up is removed as
 * well.
 */
#include "OtherAccount.h"

#include <QCoreApplication>
#include <QProcess>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

constexpr int kAccountToolMs = 30000;

bool runTool(const QString& aProgram, const QStringList& aArguments, QString* apError)
{
    QProcess tool;
    // With both channels merged, the tool's own complaint ends up in the error text.
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(aProgram, aArguments);
    if (!tool.waitForFinished(kAccountToolMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        *apError = QStringLiteral("%1 failed: %2")
                       .arg(aProgram, QString::fromLocal8Bit(tool.readAll()).trimmed());
        return false;
    }
    return true;
}

} // namespace

OtherAccount::OtherAccount()
{
#if defined(Q_OS_UNIX)
    if (::geteuid() != 0) {
        mProblem = QStringLiteral("Only root can make a second account for the test.");
        return;
    }
    mName = QStringLiteral("kalvenor-t%1").arg(QCoreApplication::applicationPid());
    if (!runTool(QStringLiteral("useradd"),
                 {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                  QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"), mName},
                 &mProblem)) {
        // An empty name tells the destructor that there is no account to remove.
        mName.clear();
        return;
    }
    const passwd* account = ::getpwnam(mName.toLatin1().constData());
    if (!account) {
        mProblem = QStringLiteral("useradd made no account %1").arg(mName);
        return;
    }
    mUserId = account->pw_uid;
    mGroupId = account->pw_gid;
#else
    mProblem = QStringLiteral("Accounts are made for tests only where they are POSIX accounts.");
#endif
}

OtherAccount::~OtherAccount()
{
    if (mName.isEmpty())
        return;
    QString error;
    if (!runTool(QStringLiteral("userdel"), {mName}, &error))
        qWarning("%s", qPrintable(error));
}

int OtherAccount::run(const std::function<int()>& aWork) const
{
#if defined(Q_OS_UNIX)
    if (!isValid())
        return -1;
    const pid_t child = ::fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The user id goes last: once setuid() has given up root, the other two calls would be
        // refused.
        if (::setgroups(0, nullptr) != 0 || ::setgid(static_cast<gid_t>(mGroupId)) != 0 ||
            ::setuid(static_cast<uid_t>(mUserId)) != 0)
            ::_exit(255);
        ::_exit(aWork() & 0xff);
    }
    int status = 0;
    pid_t reaped = -1;
    // A signal may interrupt the wait before the child has ended; without another try the child
    // would stay behind unreaped.
    do {
        reaped = ::waitpid(child, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    // 255 is the child's report that it could not switch accounts, so it becomes -1, as does an
    // end by a signal.
    if (reaped != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
        return -1;
    return WEXITSTATUS(status);
#else
    Q_UNUSED(aWork)
    return -1;
#endif
}
