/*
 * Wraps payloads in length-prefixed frames and unwraps them, and packs an answer as a kind byte
 * followed by its body in QDataStream form. takeFrame() works on a buffer that its caller keeps
 * filling, so a frame may arrive in pieces or several at once.
 */
#include "CProbeProtocol.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace {

constexpr int kLengthBytes = 4;
constexpr quint8 kDescribed = 0;
constexpr quint8 kCannotOpen = 1;
// Both ends are the same build; the version keeps a stale worker from being misread.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_4;

template <typename Body>
QByteArray answer(quint8 aKind, const Body& aBody)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << aKind << aBody;
    return payload;
}

} // namespace

QByteArray CProbeProtocol::greeting()
{
    return QByteArrayLiteral("kalvenor probe worker 1");
}

QByteArray CProbeProtocol::frame(const QByteArray& aPayload)
{
    QByteArray framed(kLengthBytes, '\0');
    // A payload of 5 bytes becomes 00 00 00 05 and the payload, 9 bytes in all.
    qToBigEndian(quint32(aPayload.size()), framed.data());
    return framed + aPayload;
}

bool CProbeProtocol::takeFrame(QByteArray& aBuffer, quint32 aLimit, QByteArray& aPayload,
                               bool& aBroken)
{
    aBroken = false;
    if (aBuffer.size() < kLengthBytes)
        return false;
    const quint32 length = qFromBigEndian<quint32>(aBuffer.constData());
    // Checked before the body has arrived, so that an absurd length is refused at once instead of
    // being waited for.
    if (length > aLimit) {
        aBroken = true;
        return false;
    }
    // Summed in 64 bits: a length near the 32-bit maximum would otherwise wrap.
    if (quint64(aBuffer.size()) < kLengthBytes + quint64(length))
        return false;
    aPayload = aBuffer.mid(kLengthBytes, length);
    aBuffer.remove(0, kLengthBytes + length);
    return true;
}

QByteArray CProbeProtocol::describedAnswer(const CMediaInfo& aInfo)
{
    return answer(kDescribed, aInfo);
}

QByteArray CProbeProtocol::cannotOpenAnswer(const QString& aError)
{
    return answer(kCannotOpen, aError);
}

bool CProbeProtocol::readAnswer(const QByteArray& aPayload, bool& aDescribed, CMediaInfo& aInfo,
                                QString& aError)
{
    QDataStream stream(aPayload);
    stream.setVersion(kStreamVersion);
    quint8 kind = 0xff;
    stream >> kind;
    aDescribed = kind == kDescribed;
    if (kind == kDescribed)
        stream >> aInfo;
    else if (kind == kCannotOpen)
        stream >> aError;
    // A cut-off body or an empty payload fails by the stream's status. The output arguments may
    // have been written even then, so they count only when this is true.
    return stream.status() == QDataStream::Ok && (kind == kDescribed || kind == kCannotOpen);
}
