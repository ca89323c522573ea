#pragma once

#include <QObject>
#include <QString>

#include <functional>

class CBatchReport;
class CFreedesktopNotifications;
class QSystemTrayIcon;
class QWidget;

// Tells the desktop that a batch has ended while the user is looking elsewhere: on Linux through
// the desktop's notification service, since many desktops there have no tray; elsewhere as a
// message of a tray icon shown for it.
class CBatchNotifier : public QObject
{
    Q_OBJECT

public:
    struct Notice
    {
        QString mTitle;
        QString mBody;
    };
    using Sender = std::function<void(const Notice& aNotice)>;

    // apWindow: the window whose batches end; not owned.
    explicit CBatchNotifier(QWidget* apWindow);
    ~CBatchNotifier() override;

    // Sends the batch's summary unless the window is the active one, or no longer shown.
    void batchEnded(const CBatchReport& aReport, const QString& aSummary);
    // Takes the notices in place of the desktop.
    void setSender(const Sender& aSender);

private:
    void sendToDesktop(const Notice& aNotice);
    void showTrayMessage(const Notice& aNotice);

    QWidget* mpWindow;
    Sender mSender;
    CFreedesktopNotifications* mpNotifications = nullptr;
    QSystemTrayIcon* mpTrayIcon = nullptr;
};
