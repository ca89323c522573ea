/*
 * Stores one set of encoder switches and splits white-space separated name lists.
 */
#include "CFormatAlternative.h"

CFormatAlternative::CFormatAlternative(const QString& aSwitches,
                                       const QStringList& aRequiredEncoders,
                                       const QString& aQualitySwitches, const QStringList& aSizes)
    : switches(aSwitches)
    , requiredEncoders(aRequiredEncoders)
    , qualitySwitches(aQualitySwitches)
    , sizes(aSizes)
{
}

QStringList CFormatAlternative::nameList(const QString& aText)
{
    // "  a   b " gives {"a", "b"}; blank text needs its own case because splitting it would give
    // one empty name.
    const QString simplified = aText.simplified();
    return simplified.isEmpty() ? QStringList() : simplified.split(QLatin1Char(' '));
}
