#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalSocket;

// One window per user: a later window start hands its files to the running one over a local
// socket that only this user can reach, and exits.
class CSingleInstance : public QObject
{
    Q_OBJECT

public:
    // The most one message may carry; a later start sends more files in several messages.
    static constexpr qint64 kMessageLimit = 1024 * 1024;

    explicit CSingleInstance(const QString& aServerName = userServerName(),
                             QObject* apParent = nullptr);
    ~CSingleInstance() override;

    // Empty, after a warning that says why, where this user has no private place for the socket.
    static QString userServerName();

    // True when a running instance of this user took aPaths (which should be absolute): this
    // start is then done. A socket left behind by a crashed instance refuses the connection and
    // is removed; one of another user is never talked to.
    bool handOver(const QStringList& aPaths);
    // Serves later starts from now on; false when that is impossible (the window still runs).
    // Whatever else holds the name, a plain file, a stale or a foreign socket, gives way.
    bool listen();
    // Where later starts connect: the socket file, where local sockets are files.
    QString fullServerName() const { return mServer.fullServerName(); }

    // A message: its length as four bytes, most significant first, then the paths, each in the
    // file system's encoding, separated by zero bytes.
    static QByteArray message(const QStringList& aPaths);

signals:
    void pathsReceived(const QStringList& aPaths);

private:
    void onNewConnection();
    void serve(QLocalSocket* apSocket);
    bool nameIsServed() const;

    QString mServerName;
    QLocalServer mServer;
};
