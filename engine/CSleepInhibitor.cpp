#include "CSleepInhibitor.h"

#include "engine/engineLog.h"

// Platform spot: systemd-logind's inhibitor lock over the system bus on Linux, the thread's
// execution state on Windows, nothing elsewhere.
#if defined(Q_OS_LINUX)
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

#if defined(Q_OS_LINUX)

namespace {

QString reason(int aFiles)
{
    return aFiles == 1 ? CSleepInhibitor::tr("Converting 1 file")
                       : CSleepInhibitor::tr("Converting %1 files").arg(aFiles);
}

} // namespace

// The lock lasts as long as the descriptor logind hands out stays open. It is asked for
// asynchronously, so that a slow or missing system bus never holds up a batch.
class CSleepInhibitor::Platform
{
public:
    explicit Platform(CSleepInhibitor* apOwner)
        : mpOwner(apOwner)
    {
    }

    void hold(int aFiles)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
        call << QStringLiteral("sleep:idle") << QStringLiteral("Kalvenor") << reason(aFiles)
             << QStringLiteral("block");
        auto* watcher =
            new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call), mpOwner);
        const int request = ++mRequest;
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, mpOwner,
                         [this, watcher, request] { take(*watcher, request); });
    }

    void release()
    {
        ++mRequest;
        mLock = QDBusUnixFileDescriptor();
    }

    bool isGranted() const { return mLock.isValid(); }

private:
    void take(QDBusPendingCallWatcher& aWatcher, int aRequest)
    {
        aWatcher.deleteLater();
        // An answer to a request released meanwhile closes its descriptor with the reply.
        if (aRequest != mRequest)
            return;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = aWatcher;
        if (reply.isError())
            qCDebug(lcEngine) << "the machine may sleep during the batch:"
                              << reply.error().message();
        else
            mLock = reply.value();
        emit mpOwner->answered(mLock.isValid());
    }

    CSleepInhibitor* mpOwner;
    int mRequest = 0;
    QDBusUnixFileDescriptor mLock;
};

#elif defined(Q_OS_WIN)

class CSleepInhibitor::Platform
{
public:
    explicit Platform(CSleepInhibitor* apOwner)
        : mpOwner(apOwner)
    {
    }

    // The state belongs to the calling thread, which is the engine's for hold and release.
    void hold(int)
    {
        mGranted = SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED) != 0;
        if (!mGranted)
            qCDebug(lcEngine) << "the machine may sleep during the batch";
        emit mpOwner->answered(mGranted);
    }

    void release()
    {
        SetThreadExecutionState(ES_CONTINUOUS);
        mGranted = false;
    }

    bool isGranted() const { return mGranted; }

private:
    CSleepInhibitor* mpOwner;
    bool mGranted = false;
};

#else

class CSleepInhibitor::Platform
{
public:
    explicit Platform(CSleepInhibitor*) {}
    void hold(int) {}
    void release() {}
    bool isGranted() const { return false; }
};

#endif

CSleepInhibitor::CSleepInhibitor()
    : mpPlatform(std::make_unique<Platform>(this))
{
}

CSleepInhibitor::~CSleepInhibitor()
{
    CSleepInhibitor::release();
}

void CSleepInhibitor::hold(int aFiles)
{
    if (mHeld)
        return;
    mHeld = true;
    mpPlatform->hold(aFiles);
}

void CSleepInhibitor::release()
{
    if (!mHeld)
        return;
    mHeld = false;
    mpPlatform->release();
}

bool CSleepInhibitor::isGranted() const
{
    return mpPlatform->isGranted();
}
