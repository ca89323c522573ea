#include "CInterruptWatcher.h"

#include <QMetaObject>
#include <QSocketNotifier>

// Platform spot: each platform has its own way to catch the terminal's interrupt.
#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The system's handlers are plain functions without a context argument, so the Windows one finds
// the watcher here.
CInterruptWatcher* gpWatcher = nullptr;

#if defined(Q_OS_WIN)

// Runs on a thread the system creates for it.
BOOL WINAPI onConsoleControl(DWORD aType)
{
    // FALSE passes other events, such as the console being closed, on to the next handler.
    if (aType != CTRL_C_EVENT && aType != CTRL_BREAK_EVENT)
        return FALSE;
    QMetaObject::invokeMethod(gpWatcher, "onRequest", Qt::QueuedConnection);
    // TRUE stops the default handler, which would end the process.
    return TRUE;
}

#elif defined(Q_OS_UNIX)

// The signal handler may only write to a pipe; the notifier reads it on the watcher's thread.
int gPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    const ssize_t written = ::write(gPipe[1], &byte, 1);
    static_cast<void>(written);
}

void handle(int aSignal, void (*apHandler)(int))
{
    struct sigaction action = {};
    action.sa_handler = apHandler;
    sigemptyset(&action.sa_mask);
    // System calls that a signal interrupts are restarted where the system allows it, instead of
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(aSignal, &action, nullptr);
}

#endif

} // namespace

CInterruptWatcher::CInterruptWatcher(QObject* apParent)
    : QObject(apParent)
{
    gpWatcher = this;
#if defined(Q_OS_WIN)
    SetConsoleCtrlHandler(onConsoleControl, TRUE);
#elif defined(Q_OS_UNIX)
    if (::pipe(gPipe) == 0) {
        for (const int end : gPipe)
            ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
        mpNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
        connect(mpNotifier, &QSocketNotifier::activated, this, [this] {
            char bytes[16];
            ssize_t count = 0;
            while ((count = ::read(gPipe[0], bytes, sizeof bytes)) > 0) {
                for (ssize_t i = 0; i < count; ++i)
                    onRequest();
            }
        });
        handle(SIGINT, onSignal);
        handle(SIGTERM, onSignal);
        // A closed terminal: its encoders, in groups of their own, would not hear of it.
        handle(SIGHUP, onSignal);
    }
#endif
}

CInterruptWatcher::~CInterruptWatcher()
{
#if defined(Q_OS_WIN)
    SetConsoleCtrlHandler(onConsoleControl, FALSE);
#elif defined(Q_OS_UNIX)
    handle(SIGINT, SIG_DFL);
    handle(SIGTERM, SIG_DFL);
    handle(SIGHUP, SIG_DFL);
    delete mpNotifier;
    for (int& end : gPipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
#endif
    gpWatcher = nullptr;
}

void CInterruptWatcher::onRequest()
{
    emit interrupted(++mCount);
}
