#include "CSingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalSocket>

namespace {

// A running instance answers at once; these only bound a start against one that hangs.
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 3000;
const char kTaken = '1';

} // namespace

CSingleInstance::CSingleInstance(const QString& aServerName, QObject* apParent)
    : QObject(apParent)
    , mServerName(aServerName)
{
    mServer.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&mServer, &QLocalServer::newConnection, this, &CSingleInstance::onNewConnection);
}

CSingleInstance::~CSingleInstance() = default;

// Local socket names are shared by all users of the machine; the home folder tells users apart.
QString CSingleInstance::userServerName()
{
    const QByteArray home = QDir::homePath().toUtf8();
    return QStringLiteral("kalvenor-") +
           QString::fromLatin1(
               QCryptographicHash::hash(home, QCryptographicHash::Sha256).toHex().left(16));
}

bool CSingleInstance::handOver(const QStringList& aPaths)
{
    QLocalSocket socket;
    socket.connectToServer(mServerName);
    if (!socket.waitForConnected(kConnectMs)) {
        if (socket.error() == QLocalSocket::ConnectionRefusedError)
            QLocalServer::removeServer(mServerName);
        return false;
    }
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << aPaths;
    socket.write(message);
    if (!socket.waitForBytesWritten(kAnswerMs))
        return false;
    while (socket.bytesAvailable() == 0) {
        if (!socket.waitForReadyRead(kAnswerMs))
            return false;
    }
    return socket.read(1).startsWith(kTaken);
}

bool CSingleInstance::listen()
{
    return mServer.listen(mServerName);
}

void CSingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = mServer.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A message may come in pieces: it is read once it is whole.
            QDataStream stream(socket);
            stream.startTransaction();
            QStringList paths;
            stream >> paths;
            if (!stream.commitTransaction())
                return;
            socket->write(&kTaken, 1);
            emit pathsReceived(paths);
        });
    }
}
