/*
 * Decides whether the end of a batch is worth a notice and passes it to a replaceable sender, by
 * default the desktop. Depending on the build, that is the freedesktop service, with the tray as
 * its fallback, or the tray directly. Both helpers are made at the first notice that needs them
 * and kept for later ones.
 */
#include "CBatchNotifier.h"

#include "engine/CBatchReport.h"
#include "ui/uiLog.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWidget>

#ifdef KALVENOR_FREEDESKTOP_NOTIFICATIONS
#include "ui/CFreedesktopNotifications.h"

#include <QDBusConnection>
#endif

namespace {

// How long a tray icon stays for its message; the desktop may show the message for less.
constexpr int kTrayMessageMs = 10000;

} // namespace

CBatchNotifier::CBatchNotifier(QWidget* apWindow)
    : QObject(apWindow)
    , mpWindow(apWindow)
    , mSender([this](const Notice& aNotice) { sendToDesktop(aNotice); })
{
}

CBatchNotifier::~CBatchNotifier() = default;

void CBatchNotifier::batchEnded(const CBatchReport& aReport, const QString& aSummary)
{
    // A minimised window still counts as visible in Qt, so its user is told; one that was hidden
    // is not reported on.
    if (aReport.ended() == 0 || !mpWindow->isVisible() || mpWindow->isActiveWindow())
        return;
    const QString title =
        aReport.mFailed > 0 ? tr("Batch finished with failures") : tr("Batch finished");
    mSender({title, aSummary});
}

void CBatchNotifier::setSender(const Sender& aSender)
{
    // The sender is called without a check, so it must not be an empty function.
    mSender = aSender;
}

// The platform's way. Where the desktop's service is missing, a tray that is there still serves.
void CBatchNotifier::sendToDesktop(const Notice& aNotice)
{
#ifdef KALVENOR_FREEDESKTOP_NOTIFICATIONS
    if (!mpNotifications) {
        mpNotifications = new CFreedesktopNotifications(QDBusConnection::sessionBus(), this);
        // Connected once, along with the object's creation, so one refusal gives one tray message.
        // The signal carries the title and body back, so nothing has to be remembered between the
        // two.
        connect(mpNotifications, &CFreedesktopNotifications::refused, this,
                [this](const QString& aTitle, const QString& aBody, const QString& aError) {
                    qCInfo(lcUi) << "no desktop notification:" << aError;
                    showTrayMessage({aTitle, aBody});
                });
    }
    mpNotifications->notify(aNotice.mTitle, aNotice.mBody);
#else
    showTrayMessage(aNotice);
#endif
}

void CBatchNotifier::showTrayMessage(const Notice& aNotice)
{
    // With no tray the notice is dropped silently.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (!mpTrayIcon) {
        // A tray icon needs an image to appear, hence the style's stock one when the application
        // has none.
        QIcon icon = QApplication::windowIcon();
        if (icon.isNull())
            icon = mpWindow->style()->standardIcon(QStyle::SP_MediaPlay);
        mpTrayIcon = new QSystemTrayIcon(icon, this);
        mpTrayIcon->setToolTip(QApplication::applicationName());
        connect(mpTrayIcon, &QSystemTrayIcon::messageClicked, mpWindow, [this] {
            // Raising alone would not bring back a minimised window.
            mpWindow->showNormal();
            mpWindow->raise();
            mpWindow->activateWindow();
        });
    }
    // The icon has to be showing before it can carry a message.
    mpTrayIcon->show();
    mpTrayIcon->showMessage(aNotice.mTitle, aNotice.mBody, QSystemTrayIcon::Information,
                            kTrayMessageMs);
    QTimer::singleShot(kTrayMessageMs, mpTrayIcon, &QSystemTrayIcon::hide);
}
