#pragma once

#include "engine/CQueueFile.h"

#include <QObject>
#include <QSet>
#include <QTimer>

class CConversionEngine;

// Keeps the engine's queue on disk: restored before any other job is added, written at every
// change, a few times a second at most however many jobs change, and at once when a job becomes
// Complete, so that a crash never makes a finished job run again.
class CQueueKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCoalesceMs = 300;

    CQueueKeeper(CConversionEngine& aEngine, const QString& aPath, QObject* apParent = nullptr);
    // Writes what is still pending.
    ~CQueueKeeper() override;

    // The saved jobs join the engine; a file that cannot be read is set aside and the queue
    // starts empty. With aInterruptedRunAgain, a job a stop interrupted comes back to be
    // converted again, as one the program's end interrupted: a command run again goes on with
    // everything it did not finish.
    CQueueFile::Outcome restore(bool aInterruptedRunAgain = false);
    // Where an unreadable file was set aside; empty when it could not be moved.
    QString setAsidePath() const { return mFile.setAsidePath(); }
    // The folders the restored jobs wrote into, for the clean-up of an earlier session's files.
    QStringList outputFolders() const { return mOutputFolders; }
    void saveNow();

private:
    void onJobChanged(quint64 aId);
    void schedule();

    CConversionEngine& mEngine;
    CQueueFile mFile;
    QTimer mTimer;
    QSet<quint64> mComplete;
    QStringList mOutputFolders;
};
