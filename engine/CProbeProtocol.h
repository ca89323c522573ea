#pragma once

#include "engine/CMediaInfo.h"

#include <QByteArray>
#include <QString>

// What the probe workers and the program say to each other over the worker's standard input and
// output: frames of a 4-byte big-endian length and that many bytes. The worker greets first;
// then each request (a file's path, UTF-8) gets one answer.
class CProbeProtocol
{
public:
    static constexpr quint32 kMaxRequestBytes = 64 * 1024;
    // Far above what the bounded facts of a file take.
    static constexpr quint32 kMaxAnswerBytes = 16 * 1024 * 1024;

    static QByteArray greeting();
    static QByteArray frame(const QByteArray& aPayload);
    // Takes the first whole frame off aBuffer into aPayload. False while none is whole, or when
    // the frame would be longer than aLimit (aBroken then).
    static bool takeFrame(QByteArray& aBuffer, quint32 aLimit, QByteArray& aPayload, bool& aBroken);

    static QByteArray describedAnswer(const CMediaInfo& aInfo);
    static QByteArray cannotOpenAnswer(const QString& aError);
    // False for an answer that is neither; aDescribed tells which it is.
    static bool readAnswer(const QByteArray& aPayload, bool& aDescribed, CMediaInfo& aInfo,
                           QString& aError);
};
