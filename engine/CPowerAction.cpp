#include "CPowerAction.h"

#include "engine/engineLog.h"

// Platform spot: systemd-logind over the system bus on Linux, the power calls on Windows,
// nothing elsewhere.
#if defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#elif defined(Q_OS_WIN)
#include <powrprof.h>
#include <windows.h>
#endif

#if defined(Q_OS_LINUX)

// Not interactive: nobody may be at the machine to answer a password prompt, and a refusal is
// better than a prompt that waits all night.
void CPowerAction::request(Action aAction)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"),
        aAction == Sleep ? QStringLiteral("Suspend") : QStringLiteral("PowerOff"));
    call << false;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<> reply = *watcher;
        const QString error = reply.isError() ? reply.error().message() : QString();
        if (!error.isEmpty())
            qCDebug(lcEngine) << "the system refused the end of batch action:" << error;
        emit answered(error);
    });
}

#elif defined(Q_OS_WIN)

namespace {

// A process may shut the machine down only with the privilege enabled in its own token.
bool enableShutdownPrivilege()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return false;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    const bool found =
        LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid) != 0;
    const bool adjusted =
        found && AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) != 0 &&
        GetLastError() == ERROR_SUCCESS;
    CloseHandle(token);
    return adjusted;
}

} // namespace

void CPowerAction::request(Action aAction)
{
    bool done = false;
    if (aAction == Sleep)
        done = SetSuspendState(FALSE, FALSE, FALSE) != 0;
    else
        done = enableShutdownPrivilege() &&
               ExitWindowsEx(EWX_POWEROFF,
                             SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_FLAG_PLANNED) != 0;
    emit answered(done ? QString() : tr("Windows refused (error %1)").arg(GetLastError()));
}

#else

void CPowerAction::request(Action)
{
    emit answered(tr("This system offers no way to do it"));
}

#endif
