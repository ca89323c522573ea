#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

// One window per user: a later window start hands its files to the running one over a local
// socket that only this user can reach, and exits.
class CSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit CSingleInstance(const QString& aServerName = userServerName(),
                             QObject* apParent = nullptr);
    ~CSingleInstance() override;

    static QString userServerName();

    // True when a running instance took aPaths (which should be absolute): this start is then
    // done. A socket left behind by a crashed instance refuses the connection and is removed.
    bool handOver(const QStringList& aPaths);
    // Serves later starts from now on; false when that is impossible (the window still runs).
    bool listen();
    // Where later starts connect: the socket file, where local sockets are files.
    QString fullServerName() const { return mServer.fullServerName(); }

signals:
    void pathsReceived(const QStringList& aPaths);

private:
    void onNewConnection();

    QString mServerName;
    QLocalServer mServer;
};
