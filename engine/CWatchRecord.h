#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// The files that watch folders have already converted, kept apart from the queue, whose rows
// the user may remove: a file is known by its path, size and modification time, so that it is
// never converted twice, but again once it has changed. Saved at once with every change; a file
// that cannot be read is set aside and the record starts empty.
class CWatchRecord
{
public:
    struct Stamp
    {
        qint64 mSize = -1;
        qint64 mModifiedMs = 0;
        bool operator==(const Stamp& aOther) const
        {
            return mSize == aOther.mSize && mModifiedMs == aOther.mModifiedMs;
        }
    };

    // The file as it is on disk now; a size of -1 when it is not there.
    static Stamp stampOf(const QString& aPath);
    // In the program's data folder.
    static QString defaultPath();

    explicit CWatchRecord(const QString& aPath = defaultPath());

    bool contains(const QString& aPath, const Stamp& aStamp) const;
    // Replaces what was known of aPath.
    void remember(const QString& aPath, const Stamp& aStamp);
    int size() const { return int(mFiles.size()); }

private:
    void read();
    void write() const;

    QString mPath;
    QHash<QString, Stamp> mFiles;
};
