#include "separateProcessGroup.h"

#include <QProcess>

// Platform spot: each platform has its own way to start a child outside the terminal's group.
#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <unistd.h>
#endif

void separateProcessGroup(QProcess& aProcess)
{
#if defined(Q_OS_WIN)
    aProcess.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* apArguments) {
        apArguments->flags |= CREATE_NEW_PROCESS_GROUP;
    });
#elif defined(Q_OS_UNIX)
    // Runs in the child between fork and exec: one system call, nothing that allocates.
    aProcess.setChildProcessModifier([] { ::setpgid(0, 0); });
#else
    static_cast<void>(aProcess);
#endif
}
