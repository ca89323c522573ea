/*
 * Sends a title and a body to the desktop as one asynchronous D-Bus Notify call and turns its
 * outcome into a signal. notify() builds the message and returns; a watcher then emits shown()
 * with the id the service gave, or refused() with the same texts, so that a listener can present
 * them some other way. The id of the last success is kept and sent with the next call.
 */
#include "CFreedesktopNotifications.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

const char* const CFreedesktopNotifications::kService = "org.freedesktop.Notifications";
const char* const CFreedesktopNotifications::kPath = "/org/freedesktop/Notifications";
const char* const CFreedesktopNotifications::kInterface = "org.freedesktop.Notifications";
const char* const CFreedesktopNotifications::kDesktopEntry = KALVENOR_APP_ID;

namespace {

// The server's own default time-out.
constexpr qint32 kServerTimeout = -1;

} // namespace

CFreedesktopNotifications::CFreedesktopNotifications(const QDBusConnection& aBus, QObject* parent)
    : QObject(parent)
    , mBus(aBus)
{
}

void CFreedesktopNotifications::notify(const QString& aTitle, const QString& aBody)
{
    if (!mBus.isConnected()) {
        // Said from the event loop, as an answer from the bus would be.
        QMetaObject::invokeMethod(
            this,
            [this, aTitle, aBody] { emit refused(aTitle, aBody, mBus.lastError().message()); },
            Qt::QueuedConnection);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kInterface), QStringLiteral("Notify"));
    const QString entry = QString::fromLatin1(kDesktopEntry);
    // Notify takes its arguments by position and type: program name, id to replace, icon, title,
    // body, actions, hints, time-out. The time-out must stay a 32-bit signed integer, and an id of
    // 0 replaces nothing.
    call << QCoreApplication::applicationName() << mShownId << entry << aTitle << aBody
         << QStringList() << QVariantMap{{QStringLiteral("desktop-entry"), entry}}
         << kServerTimeout;
    auto* watcher = new QDBusPendingCallWatcher(mBus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, aTitle, aBody](QDBusPendingCallWatcher* apWatcher) {
                apWatcher->deleteLater();
                const QDBusPendingReply<uint> reply = *apWatcher;
                if (reply.isError()) {
                    emit refused(aTitle, aBody, reply.error().message());
                    return;
                }
                // After a reply of 7 the next call sends 7; an error leaves the id as it was.
                mShownId = reply.value();
                emit shown(mShownId);
            });
}
