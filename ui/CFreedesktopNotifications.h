#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

// A client of the desktop's notification service (org.freedesktop.Notifications) on one bus.
// Calls never wait for the desktop; each notice replaces the one this object showed before, so
// that notices of several batches do not pile up.
class CFreedesktopNotifications : public QObject
{
    Q_OBJECT

public:
    static const char* const kService;
    static const char* const kPath;
    static const char* const kInterface;
    // The desktop entry and icon theme name the program is installed under.
    static const char* const kDesktopEntry;

    explicit CFreedesktopNotifications(const QDBusConnection& aBus, QObject* parent = nullptr);

    void notify(const QString& aTitle, const QString& aBody);

signals:
    // The service took the notice and shows it as aId.
    void shown(uint aId);
    // No service took the notice: there is no bus, no service on it, or it answered with an error.
    void refused(const QString& aTitle, const QString& aBody, const QString& aError);

private:
    QDBusConnection mBus;
    uint mShownId = 0;
};
