/*
 * Installs a static function as Qt's message handler on construction and puts the earlier handler
 * back on destruction. The static function finds the collecting object through one global pointer,
 * so one object collects at a time.
 */
#include "DebugLog.h"

#include <QMutexLocker>

#include <atomic>

namespace {

// Read by the handler on whichever thread logs.
std::atomic<DebugLog*> gpActive{nullptr};

} // namespace

DebugLog::DebugLog()
{
    mPrevious = qInstallMessageHandler(&DebugLog::handler);
    gpActive = this;
}

DebugLog::~DebugLog()
{
    qInstallMessageHandler(mPrevious);
    gpActive = nullptr;
}

QStringList DebugLog::lines() const
{
    QMutexLocker locker(&mMutex);
    return mLines;
}

bool DebugLog::contains(const QString& aText) const
{
    // Works on a copy: lines() locks the mutex itself, and it is not recursive.
    const QStringList all = lines();
    for (const QString& line : all) {
        if (line.contains(aText))
            return true;
    }
    return false;
}

void DebugLog::clear()
{
    QMutexLocker locker(&mMutex);
    mLines.clear();
}

void DebugLog::handler(QtMsgType aType, const QMessageLogContext& aContext, const QString& aText)
{
    if (DebugLog* log = gpActive) {
        QMutexLocker locker(&log->mMutex);
        log->mLines.append(aText);
        // Debug lines stop here; warnings and worse also reach the earlier handler.
        if (aType != QtDebugMsg && log->mPrevious)
            log->mPrevious(aType, aContext, aText);
    }
}
