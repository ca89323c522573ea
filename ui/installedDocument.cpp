/*
 * Looks for a document in two folders, each relative to the program's directory.
 */
#include "installedDocument.h"

#include <QDir>
#include <QFileInfo>

QString installedDocument(const QString& aProgramDirectory, const QString& aFileName)
{
    const QDir program(aProgramDirectory);
    // The order matters: when both folders hold the file, the installation's copy wins.
    for (const QString& folder :
         {QStringLiteral(KALVENOR_DOCDIR_FROM_PROGRAM), QStringLiteral("doc")}) {
        const QFileInfo document(program.filePath(folder + QLatin1Char('/') + aFileName));
        if (document.isFile())
            return document.absoluteFilePath();
    }
    return QString();
}
