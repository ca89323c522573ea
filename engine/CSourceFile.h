#pragma once

#include <QString>
#include <QtGlobal>

// A file about to become a job, as the file system described it when it was listed.
class CSourceFile
{
public:
    static CSourceFile fromPath(const QString& aPath, const QString& aOutputSubfolder = QString());

    QString mPath;
    QString mOutputSubfolder;
    qint64 mSize = 0;
    // False for a pipe, device, socket or folder: the encoder would wait on it or fail.
    bool mRegular = true;
};
