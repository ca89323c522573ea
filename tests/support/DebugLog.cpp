#include "DebugLog.h"

#include <QMutexLocker>

namespace {

DebugLog* gpActive = nullptr;

} // namespace

DebugLog::DebugLog()
{
    gpActive = this;
    mPrevious = qInstallMessageHandler(&DebugLog::handler);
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
        if (aType != QtDebugMsg && log->mPrevious)
            log->mPrevious(aType, aContext, aText);
    }
}
