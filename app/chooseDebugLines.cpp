/*
 * Turns aVerbose into one Qt logging filter rule; neither rule touches warnings.
 */
#include "chooseDebugLines.h"

#include <QLoggingCategory>

void chooseDebugLines(bool aVerbose)
{
    QLoggingCategory::setFilterRules(aVerbose ? QStringLiteral("kalvenor.*.debug=true")
                                              : QStringLiteral("*.debug=false"));
}
