/*
 * Maps a job status to one translated word; a status other than Complete, Failed or Skipped, even
 * that of a job still running, reads as "interrupted".
 */
#include "jobEndText.h"

#include "engine/CJobModel.h"

#include <QCoreApplication>

QString jobEndText(int aStatus)
{
    switch (aStatus) {
    case CJobModel::Complete:
        return QCoreApplication::translate("CConsoleConversion", "converted");
    case CJobModel::Failed:
        return QCoreApplication::translate("CConsoleConversion", "failed");
    case CJobModel::Skipped:
        return QCoreApplication::translate("CConsoleConversion", "skipped");
    default:
        return QCoreApplication::translate("CConsoleConversion", "interrupted");
    }
}
