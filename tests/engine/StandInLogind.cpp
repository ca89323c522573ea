/*
 * Runs a private dbus-daemon as a child process and registers an object on it under logind's bus
 * name and path. serve() starts the daemon, reads the address it prints, puts that address in the
 * environment and connects to it by a fixed connection name. stop(), which the destructor also
 * calls, drops that connection first and then ends the daemon.
 */
#include "StandInLogind.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QStandardPaths>

namespace {

constexpr int kBusStartMs = 30000;
const QString kConnection = QStringLiteral("login1");

QString daemon()
{
    return QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
}

} // namespace

bool StandInLogind::daemonFound()
{
    return !daemon().isEmpty();
}

StandInLogind::~StandInLogind()
{
    stop();
}

QString StandInLogind::serve(QObject* apManager)
{
    if (!mFolder.isValid())
        return QStringLiteral("no folder for the bus");
    mBus.start(daemon(), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                          QStringLiteral("--nosyslog"), QStringLiteral("--print-address"),
                          QStringLiteral("--address=unix:dir=") + mFolder.path()});
    if (!mBus.waitForStarted(kBusStartMs))
        return mBus.errorString();
    // The address may arrive in pieces, so this waits until a whole line is there or a wait fails.
    while (!mBus.canReadLine() && mBus.waitForReadyRead(kBusStartMs)) {
    }
    const QByteArray address = mBus.readLine().trimmed();
    if (address.isEmpty())
        return QString::fromLocal8Bit(mBus.readAllStandardError());
    // Read when the program first reaches for the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);

    QDBusConnection service =
        QDBusConnection::connectToBus(QString::fromLatin1(address), kConnection);
    // Set before the connection is checked, so that stop() also drops a named connection that
    // failed.
    mConnected = true;
    if (!service.isConnected())
        return service.lastError().message();
    if (!service.registerObject(QStringLiteral("/org/freedesktop/login1"), apManager,
                                QDBusConnection::ExportAllSlots) ||
        !service.registerService(QStringLiteral("org.freedesktop.login1")))
        return service.lastError().message();
    return QString();
}

void StandInLogind::stop()
{
    if (mConnected)
        QDBusConnection::disconnectFromBus(kConnection);
    mConnected = false;
    // A second stop(), or one without serve(), ends here.
    if (mBus.state() == QProcess::NotRunning)
        return;
    mBus.terminate();
    if (!mBus.waitForFinished(kBusStartMs)) {
        mBus.kill();
        mBus.waitForFinished(kBusStartMs);
    }
}
