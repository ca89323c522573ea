#include "separateProcessGroup.h"

#include <QProcess>

// Platform spot: each platform has its own way to start a child outside the terminal's group and
// below the desktop's priority.
#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

#if defined(Q_OS_UNIX)
// Well below the desktop, still above batch jobs that asked for the lowest priority.
constexpr int kNiceIncrement = 10;
#endif

} // namespace

void separateProcessGroup(QProcess& aProcess, ProcessPriority aPriority)
{
    const bool lower = aPriority == ProcessPriority::Lower;
#if defined(Q_OS_WIN)
    aProcess.setCreateProcessArgumentsModifier(
        [lower](QProcess::CreateProcessArguments* apArguments) {
            apArguments->flags |= CREATE_NEW_PROCESS_GROUP;
            if (lower)
                apArguments->flags |= BELOW_NORMAL_PRIORITY_CLASS;
        });
#elif defined(Q_OS_UNIX)
    // Runs in the child between fork and exec: system calls only, nothing that allocates.
    aProcess.setChildProcessModifier([lower] {
        ::setpgid(0, 0);
        if (lower) {
            const int niceness = ::nice(kNiceIncrement);
            static_cast<void>(niceness);
        }
    });
#else
    static_cast<void>(aProcess);
    static_cast<void>(lower);
#endif
}
