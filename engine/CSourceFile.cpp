/*
 * Takes a snapshot of a path's kind and size; a path that is no regular file gets size 0.
 */
#include "CSourceFile.h"

#include <QFileInfo>

CSourceFile CSourceFile::fromPath(const QString& aPath, const QString& aOutputSubfolder)
{
    const QFileInfo info(aPath);
    CSourceFile file;
    file.mPath = aPath;
    file.mOutputSubfolder = aOutputSubfolder;
    file.mRegular = info.isFile();
    file.mSize = file.mRegular ? info.size() : 0;
    return file;
}
