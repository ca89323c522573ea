#pragma once

#include "engine/CLeftOutFiles.h"
#include "engine/CSourceFile.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <atomic>

// Lists what the user adds (files, folders, with or without their subfolders) on a worker
// thread, so that a large or slow folder never holds up the window. Results arrive on the
// owner's thread, in the order asked, in chunks as they are found.
class CSourceCollector : public QObject
{
    Q_OBJECT

public:
    explicit CSourceCollector(QObject* apParent = nullptr);
    // Stops a listing in progress and waits for its thread; nothing is delivered afterwards.
    ~CSourceCollector() override;

    // aExtensions are the accepted inputs, compared without regard to case. A file named on its
    // own is taken whatever its kind, so that a pipe or device can be shown as such; a folder's
    // entries are its regular files only.
    void collect(const QStringList& aPaths, const QStringList& aExtensions, bool aSubfolders);
    bool isIdle() const { return mPending == 0; }

signals:
    void collected(const QList<CSourceFile>& aFiles);
    // Once per collect, after its last files: those left out (a path that is gone, an extension
    // that is not an accepted input, a name the file system's encoding cannot carry).
    void finished(const CLeftOutFiles& aLeftOut);

private:
    class CListing;

    void deliver(const QList<CSourceFile>& aFiles);
    void finish(const CLeftOutFiles& aLeftOut);

    QThreadPool mThread;
    std::atomic<bool> mStopping{false};
    int mPending = 0;
};
