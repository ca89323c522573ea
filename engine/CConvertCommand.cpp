#include "CConvertCommand.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace {

// A file that does not exist yet has no canonical path; its directory may still have one.
QString canonicalPath(const QString& aPath)
{
    const QFileInfo info(aPath);
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString directory = QFileInfo(info.absolutePath()).canonicalFilePath();
    return directory.isEmpty() ? info.absoluteFilePath()
                               : QDir(directory).filePath(info.fileName());
}

} // namespace

QStringList CConvertCommand::words(const QString& aText)
{
    const QString simplified = aText.simplified();
    if (simplified.isEmpty())
        return {};
    return simplified.split(QLatin1Char(' '));
}

QString CConvertCommand::outputPath(const QString& aSourcePath, const QString& aOutputDirectory,
                                    const QString& aExtension, const QString& aSubfolder)
{
    const QFileInfo source(aSourcePath);
    // An empty directory text means "none chosen" too; it must not put results in the root.
    const QString directory =
        aOutputDirectory.isEmpty()
            ? source.absolutePath()
            : (aSubfolder.isEmpty() ? aOutputDirectory
                                    : QStringLiteral("%1/%2").arg(aOutputDirectory, aSubfolder));
    return QDir::toNativeSeparators(
        QStringLiteral("%1/%2.%3").arg(directory, source.completeBaseName(), aExtension));
}

QStringList CConvertCommand::arguments(const QString& aSourcePath, const QString& aOptionText,
                                       const QString& aFormatText, const QString& aOutputPath)
{
    QStringList arguments{QStringLiteral("-y"), QStringLiteral("-i"), aSourcePath};
    arguments += words(aOptionText);
    arguments += words(aFormatText);
    arguments.append(aOutputPath);
    return arguments;
}

bool CConvertCommand::isSameFile(const QString& aSourcePath, const QString& aOutputPath)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity kCase = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity kCase = Qt::CaseSensitive;
#endif
    if (canonicalPath(aSourcePath).compare(canonicalPath(aOutputPath), kCase) == 0)
        return true;
    // The same file under another name: a hard link, or another letter case on a volume that
    // ignores case (a camera card's FAT file system, say).
    std::error_code error;
    return std::filesystem::equivalent(QFileInfo(aSourcePath).filesystemFilePath(),
                                       QFileInfo(aOutputPath).filesystemFilePath(), error);
}
