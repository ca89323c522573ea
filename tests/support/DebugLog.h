#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Collects the debug lines written while it exists, from any thread, so that tests can check the
// program's log lines without depending on where the toolkit prints them.
class DebugLog
{
public:
    DebugLog();
    ~DebugLog();
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

    QStringList lines() const;
    bool contains(const QString& aText) const; // some line holds aText
    void clear();

private:
    static void handler(QtMsgType aType, const QMessageLogContext& aContext, const QString& aText);

    mutable QMutex mMutex;
    QStringList mLines;
    QtMessageHandler mPrevious;
};
