#include "childProcessPlatform.h"

#include <QProcess>

// Platform spot: each platform has its own way to start a child outside the terminal's group and
// below the desktop's priority, to end it with its parent, and to freeze it.
#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <csignal>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>
#endif
#if defined(Q_OS_LINUX)
#include <sys/prctl.h>
#endif

namespace {

#if defined(Q_OS_UNIX)
// Well below the desktop, still above batch jobs that asked for the lowest priority.
constexpr int kNiceIncrement = 10;

bool signalChild(const QProcess& aProcess, int aSignal)
{
    const qint64 id = aProcess.processId();
    return id > 0 && ::kill(pid_t(id), aSignal) == 0;
}
#endif

#if defined(Q_OS_WIN)
// One job object for the whole program, never closed by us: the system closes it when the
// program ends, however it ends, and every child in it is ended with it.
HANDLE killOnCloseJob()
{
    static const HANDLE job = [] {
        HANDLE handle = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        if (handle && !SetInformationJobObject(handle, JobObjectExtendedLimitInformation, &limits,
                                               sizeof limits)) {
            CloseHandle(handle);
            handle = nullptr;
        }
        return handle;
    }();
    return job;
}

void joinKillOnCloseJob(qint64 aProcessId)
{
    const HANDLE job = killOnCloseJob();
    const HANDLE process =
        job ? OpenProcess(PROCESS_SET_QUOTA | PROCESS_TERMINATE, FALSE, DWORD(aProcessId))
            : nullptr;
    if (!process)
        return;
    AssignProcessToJobObject(job, process);
    CloseHandle(process);
}

// The documented Win32 API has no call that freezes a whole process; ntdll's has, since XP.
bool callOnProcess(const char* apName, const QProcess& aProcess)
{
    using ProcessCall = LONG(NTAPI*)(HANDLE);
    const auto call =
        reinterpret_cast<ProcessCall>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), apName));
    const HANDLE process =
        call ? OpenProcess(PROCESS_SUSPEND_RESUME, FALSE, DWORD(aProcess.processId())) : nullptr;
    if (!process)
        return false;
    const bool done = call(process) >= 0;
    CloseHandle(process);
    return done;
}
#endif

} // namespace

void setUpChildProcess(QProcess& aProcess, ProcessPriority aPriority, int aInheritedFolder)
{
    const bool lower = aPriority == ProcessPriority::Lower;
#if defined(Q_OS_WIN)
    aProcess.setCreateProcessArgumentsModifier(
        [lower](QProcess::CreateProcessArguments* apArguments) {
            apArguments->flags |= CREATE_NEW_PROCESS_GROUP;
            if (lower)
                apArguments->flags |= BELOW_NORMAL_PRIORITY_CLASS;
        });
    QObject::connect(&aProcess, &QProcess::started, &aProcess,
                     [&aProcess] { joinKillOnCloseJob(aProcess.processId()); });
#elif defined(Q_OS_UNIX)
    const pid_t parent = ::getpid();
    // Runs in the child between fork and exec: system calls only, nothing that allocates.
    aProcess.setChildProcessModifier([lower, parent, aInheritedFolder] {
        ::setpgid(0, 0);
        if (aInheritedFolder >= 0)
            ::fcntl(aInheritedFolder, F_SETFD, 0);
#if defined(Q_OS_LINUX)
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before the request was made: then nothing would come.
        if (::getppid() != parent)
            ::_exit(127);
#else
        static_cast<void>(parent);
#endif
        if (lower) {
            const int niceness = ::nice(kNiceIncrement);
            static_cast<void>(niceness);
        }
    });
#else
    static_cast<void>(aProcess);
    static_cast<void>(lower);
#endif
#if !defined(Q_OS_UNIX)
    static_cast<void>(aInheritedFolder);
#endif
}

bool suspendChildProcess(const QProcess& aProcess)
{
#if defined(Q_OS_WIN)
    return callOnProcess("NtSuspendProcess", aProcess);
#elif defined(Q_OS_UNIX)
    return signalChild(aProcess, SIGSTOP);
#else
    static_cast<void>(aProcess);
    return false;
#endif
}

bool resumeChildProcess(const QProcess& aProcess)
{
#if defined(Q_OS_WIN)
    return callOnProcess("NtResumeProcess", aProcess);
#elif defined(Q_OS_UNIX)
    return signalChild(aProcess, SIGCONT);
#else
    static_cast<void>(aProcess);
    return false;
#endif
}
