#include "CEncoderLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QLatin1String kExeSuffix(".exe");

} // namespace

QString CEncoderLocator::platformProgramName(const QString& aProgramName)
{
    QString name = aProgramName;
#ifdef Q_OS_WIN
    if (!name.endsWith(kExeSuffix, Qt::CaseInsensitive))
        name += kExeSuffix;
#else
    if (name.endsWith(kExeSuffix, Qt::CaseInsensitive))
        name.chop(kExeSuffix.size());
#endif
    return name;
}

QString CEncoderLocator::locate(const QString& aProgramName)
{
    const QString name = platformProgramName(aProgramName);
    const QFileInfo besideProgram(QDir(QCoreApplication::applicationDirPath()).filePath(name));
    if (besideProgram.isFile() && besideProgram.isExecutable())
        return besideProgram.absoluteFilePath();
    return QStandardPaths::findExecutable(name);
}

QString CEncoderLocator::encoder()
{
    return locate(QStringLiteral("ffmpeg"));
}

QString CEncoderLocator::missingText()
{
    return QCoreApplication::translate(
        "CEncoderLocator",
        "ffmpeg was not found beside Kalvenor or on the search path. Install it (for example "
        "\"sudo apt install ffmpeg\" on Debian or Ubuntu, or from ffmpeg.org) and try again.");
}
