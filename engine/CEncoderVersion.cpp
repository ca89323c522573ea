/*
 * Starts the encoder with "-version" and reports one cleaned line through answered(). A normal
 * exit, a failed start and the deadline all lead to finish(), where the first to arrive decides
 * the answer. The flag set there is not reset, so an object serves a single ask().
 */
#include "CEncoderVersion.h"

namespace {

// An encoder answers "-version" at once; one that takes longer is hung, not busy.
constexpr int kDeadlineMs = 10000;

} // namespace

CEncoderVersion::CEncoderVersion(QObject* apParent)
    : QObject(apParent)
{
    mProcess.setProcessChannelMode(QProcess::SeparateChannels);
    mDeadline.setSingleShot(true);
    mDeadline.setInterval(kDeadlineMs);
    connect(&mProcess, &QProcess::finished, this,
            [this](int aExitCode, QProcess::ExitStatus aStatus) {
                const bool normal = aStatus == QProcess::NormalExit && aExitCode == 0;
                finish(normal ? versionLine(mProcess.readAllStandardOutput()) : QString());
            });
    // A process that failed to start emits no finished(), so this is answered here.
    connect(&mProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError aError) {
        if (aError == QProcess::FailedToStart)
            finish(QString());
    });
    connect(&mDeadline, &QTimer::timeout, this, [this] {
        // The killed process still emits finished() later, and finish() ignores it because the
        // answer has been given.
        mProcess.kill();
        finish(QString());
    });
}

CEncoderVersion::~CEncoderVersion()
{
    disconnect(&mProcess, nullptr, this, nullptr);
    if (mProcess.state() != QProcess::NotRunning) {
        mProcess.kill();
        mProcess.waitForFinished();
    }
}

void CEncoderVersion::ask(const QString& aProgram)
{
    mDeadline.start();
    mProcess.start(aProgram, {QStringLiteral("-version")}, QIODevice::ReadOnly);
}

QString CEncoderVersion::versionLine(const QByteArray& aOutput)
{
    const QString firstLine = QString::fromUtf8(aOutput).section(QLatin1Char('\n'), 0, 0);
    return firstLine.section(QLatin1String(" Copyright"), 0, 0).trimmed();
}

void CEncoderVersion::finish(const QString& aVersion)
{
    if (mAnswered)
        return;
    mAnswered = true;
    mDeadline.stop();
    emit answered(aVersion);
}
