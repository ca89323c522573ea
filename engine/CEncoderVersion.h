#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

// Asks an encoder which version it is ("-version") without blocking the caller. The answer is
// the first line the encoder prints without its copyright, "ffmpeg version 5.1.6-0+deb12u1", or
// an empty text when it cannot be started, fails or does not answer in time.
class CEncoderVersion : public QObject
{
    Q_OBJECT

public:
    explicit CEncoderVersion(QObject* apParent = nullptr);
    // Ends and reaps an encoder that is still answering.
    ~CEncoderVersion() override;

    // Emits answered() once, later, from the event loop.
    void ask(const QString& aProgram);

    // The version line of an encoder's "-version" output, without the copyright that follows.
    static QString versionLine(const QByteArray& aOutput);

signals:
    void answered(const QString& aVersion);

private:
    void finish(const QString& aVersion);

    QProcess mProcess;
    QTimer mDeadline;
    bool mAnswered = false;
};
