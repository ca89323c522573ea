/*
 * Finds the program file to start, trying the user's choice first, then the application's
 * directory, then the search path. The choice is a process-wide text behind a mutex, and locate()
 * works on a copy of it, so the lock is not held during file checks. With a choice set, the
 * requested program name plays no part.
 */
#include "CEncoderLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

namespace {

const QLatin1String kExeSuffix(".exe");

QMutex gChosenMutex;
QString gChosenEncoder;

QString executableOrNothing(const QString& aPath)
{
    // The absolute path keeps the result valid if the working directory changes later.
    return CEncoderLocator::isProgram(aPath) ? QFileInfo(aPath).absoluteFilePath() : QString();
}

} // namespace

QString CEncoderLocator::platformProgramName(const QString& aProgramName)
{
    QString name = aProgramName;
#ifdef Q_OS_WIN
    if (!name.endsWith(kExeSuffix, Qt::CaseInsensitive))
        name += kExeSuffix;
#else
    // Here "ffmpeg.exe" becomes "ffmpeg", and a name without the suffix stays as it is.
    if (name.endsWith(kExeSuffix, Qt::CaseInsensitive))
        name.chop(kExeSuffix.size());
#endif
    return name;
}

QString CEncoderLocator::locate(const QString& aProgramName)
{
    const QString chosen = chosenEncoder();
    if (!chosen.isEmpty())
        return executableOrNothing(chosen);
    const QString name = platformProgramName(aProgramName);
    const QString besideProgram =
        executableOrNothing(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    return besideProgram.isEmpty() ? QStandardPaths::findExecutable(name) : besideProgram;
}

bool CEncoderLocator::isProgram(const QString& aPath)
{
    const QFileInfo file(aPath);
    // Directories can carry the executable permission too, so that test alone would accept them.
    return file.isFile() && file.isExecutable();
}

void CEncoderLocator::setChosenEncoder(const QString& aPath)
{
    const QMutexLocker lock(&gChosenMutex);
    gChosenEncoder = aPath;
}

QString CEncoderLocator::chosenEncoder()
{
    const QMutexLocker lock(&gChosenMutex);
    return gChosenEncoder;
}

QString CEncoderLocator::encoder()
{
    return locate(QStringLiteral("ffmpeg"));
}

QString CEncoderLocator::missingText()
{
    return QCoreApplication::translate(
        "CEncoderLocator",
        "ffmpeg was not found beside Kalvenor or on the search path. Install it (on Debian or "
        "Ubuntu: sudo apt install ffmpeg) and start Kalvenor again.");
}
