#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A message bus of the test's own, made the system bus of the test's process, on which a
// stand-in answers as systemd-logind: whatever the program asks logind reaches the stand-in, and
// never the machine's own.
class StandInLogind
{
public:
    // Without a dbus-daemon there is no bus to run; the test skips.
    static bool daemonFound();

    ~StandInLogind();

    // apManager: the slots of org.freedesktop.login1.Manager, exported at logind's path; it
    // outlives the service. An empty text when it serves, else why it does not.
    QString serve(QObject* apManager);
    // Leaves the bus and ends it.
    void stop();

private:
    QTemporaryDir mFolder;
    QProcess mBus;
    bool mConnected = false;
};
