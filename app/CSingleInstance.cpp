#include "CSingleInstance.h"

#include "app/singleInstancePlatform.h"

#include <QFile>
#include <QLocalSocket>
#include <QtEndian>

#include <memory>

namespace {

// A running instance answers at once; these only bound a start against one that hangs.
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 3000;
constexpr int kHeaderBytes = 4;
// How much of a message one turn of the event loop reads, so that a big one never stalls the
// window.
constexpr qint64 kReadChunk = 64 * 1024;
const char kTaken = '1';
const char kSeparator = '\0';

// The paths split into messages that each stay within the limit.
QList<QStringList> inMessages(const QStringList& aPaths)
{
    QList<QStringList> messages{{}};
    qint64 size = 0;
    for (const QString& path : aPaths) {
        const qint64 bytes = QFile::encodeName(path).size() + 1;
        if (size + bytes > CSingleInstance::kMessageLimit && !messages.constLast().isEmpty()) {
            messages.append(QStringList());
            size = 0;
        }
        messages.last().append(path);
        size += bytes;
    }
    return messages;
}

QStringList pathsOf(const QByteArray& aPayload)
{
    QStringList paths;
    if (aPayload.isEmpty())
        return paths;
    for (const QByteArray& path : aPayload.split(kSeparator))
        paths << QFile::decodeName(path);
    return paths;
}

bool writeAll(QLocalSocket& aSocket, const QByteArray& aBytes)
{
    aSocket.write(aBytes);
    while (aSocket.bytesToWrite() > 0) {
        if (!aSocket.waitForBytesWritten(kAnswerMs))
            return false;
    }
    return true;
}

bool waitForTaken(QLocalSocket& aSocket)
{
    while (aSocket.bytesAvailable() == 0) {
        if (!aSocket.waitForReadyRead(kAnswerMs))
            return false;
    }
    return aSocket.read(1).startsWith(kTaken);
}

// What a connection has received of its current message.
struct Incoming
{
    qint64 mExpected = -1;
    QByteArray mPayload;
};

} // namespace

CSingleInstance::CSingleInstance(const QString& aServerName, QObject* apParent)
    : QObject(apParent)
    , mServerName(aServerName)
{
    mServer.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&mServer, &QLocalServer::newConnection, this, &CSingleInstance::onNewConnection);
}

CSingleInstance::~CSingleInstance() = default;

QString CSingleInstance::userServerName()
{
    QString problem;
    const QString name = singleInstancePlatform::userServerName(&problem);
    if (name.isEmpty())
        qWarning().noquote()
            << tr("Files of a later start open in a window of their own: %1.").arg(problem);
    return name;
}

QByteArray CSingleInstance::message(const QStringList& aPaths)
{
    QByteArrayList names;
    for (const QString& path : aPaths)
        names << QFile::encodeName(path);
    const QByteArray payload = names.join(kSeparator);
    QByteArray header(kHeaderBytes, Qt::Uninitialized);
    qToBigEndian(static_cast<quint32>(payload.size()), header.data());
    return header + payload;
}

bool CSingleInstance::handOver(const QStringList& aPaths)
{
    if (mServerName.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(mServerName);
    if (!socket.waitForConnected(kConnectMs)) {
        if (socket.error() == QLocalSocket::ConnectionRefusedError)
            QLocalServer::removeServer(mServerName);
        return false;
    }
    // Another user's server would learn the names of this user's files.
    if (!singleInstancePlatform::peerIsThisUser(socket.socketDescriptor()))
        return false;
    for (const QStringList& paths : inMessages(aPaths)) {
        if (!writeAll(socket, message(paths)) || !waitForTaken(socket))
            return false;
    }
    return true;
}

bool CSingleInstance::listen()
{
    if (mServerName.isEmpty())
        return false;
    if (mServer.listen(mServerName))
        return true;
    if (mServer.serverError() != QAbstractSocket::AddressInUseError || nameIsServed())
        return false;
    QLocalServer::removeServer(mServerName);
    return mServer.listen(mServerName);
}

// Only a socket of this user that a server of this user answers on keeps the name; a start that
// found it busy a moment ago may just have lost a race against another start.
bool CSingleInstance::nameIsServed() const
{
    if (!singleInstancePlatform::isOwnSocket(mServerName))
        return false;
    QLocalSocket socket;
    socket.connectToServer(mServerName);
    return socket.waitForConnected(kConnectMs) &&
           singleInstancePlatform::peerIsThisUser(socket.socketDescriptor());
}

void CSingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = mServer.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!singleInstancePlatform::peerIsThisUser(socket->socketDescriptor())) {
            qWarning().noquote() << tr("Refused a hand-over from another user.");
            socket->abort();
            socket->deleteLater();
            continue;
        }
        serve(socket);
    }
}

void CSingleInstance::serve(QLocalSocket* apSocket)
{
    apSocket->setReadBufferSize(kReadChunk);
    auto incoming = std::make_shared<Incoming>();
    // The read buffer holds one chunk, so one turn of the event loop takes no more.
    connect(apSocket, &QLocalSocket::readyRead, this, [this, apSocket, incoming] {
        while (apSocket->bytesAvailable() > 0) {
            if (incoming->mExpected < 0) {
                if (apSocket->bytesAvailable() < kHeaderBytes)
                    return;
                const QByteArray header = apSocket->read(kHeaderBytes);
                incoming->mExpected = qFromBigEndian<quint32>(header.constData());
                if (incoming->mExpected > kMessageLimit) {
                    qWarning().noquote()
                        << tr("Refused a hand-over of %1 bytes.").arg(incoming->mExpected);
                    apSocket->abort();
                    return;
                }
            }
            incoming->mPayload += apSocket->read(incoming->mExpected - incoming->mPayload.size());
            if (incoming->mPayload.size() < incoming->mExpected)
                return;
            const QStringList paths = pathsOf(incoming->mPayload);
            *incoming = Incoming();
            apSocket->write(&kTaken, 1);
            emit pathsReceived(paths);
        }
    });
}
