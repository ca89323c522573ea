#pragma once

#include <QList>
#include <QMutex>
#include <QString>

class CFormatInfo;
class CJobModel;

// The conversion thread's state. The queue lock and the stop lock are never held together, and
// neither is held while the encoder runs.
class CConvertThreadPrivate
{
public:
    bool mStop = false;     // mStopMutex
    int mMaxProgress = 0;   // mJobsMutex
    int mTotalProgress = 0; // worker thread only
    QString mOutputDirectory;
    QString mOptionArguments;
    CFormatInfo* mpFormat = nullptr;
    QMutex mJobsMutex;
    QMutex mStopMutex;
    QList<CJobModel*> mJobs; // mJobsMutex; not owned
};
