#pragma once

#include <QList>
#include <QString>

// The saved queue of a window or of a command line run with --queue: one entry per job, in the
// table's order, written whole with QSaveFile so that a crash never leaves half a file. A file
// that cannot be read, or that a newer Kalvenor wrote, is set aside under a new name and never
// trusted.
class CQueueFile
{
public:
    static constexpr int kVersion = 1;

    struct Entry
    {
        QString mPath;
        QString mOutputSubfolder;
        bool mChecked = true;
        bool mCheckable = true;
        int mStatus = 0; // a CJobModel::Status
        int mProgress = 0;
        QString mOutputPath;
        // The final name a job in progress had claimed.
        QString mReservedPath;
        QString mErrorText;
        QString mWarningText;
        QString mDurationText;
        double mDuration = 0;
        double mExpectedSeconds = 0;
        QString mFormatName;
        QString mSizeText;
        QString mResolution;
        QString mBitrate;
    };

    enum Outcome
    {
        Missing, // nothing saved yet
        Read,
        SetAside // unreadable or newer: moved to setAsidePath()
    };

    explicit CQueueFile(const QString& aPath);

    QString path() const { return mPath; }
    Outcome read(QList<Entry>* apEntries);
    QString setAsidePath() const { return mSetAsidePath; }
    bool write(const QList<Entry>& aEntries) const;

private:
    void setAside();

    QString mPath;
    QString mSetAsidePath;
};
