/*
 * Turns a bare file name into its resource path and loads it.
 */
#include "skinPixmap.h"

QPixmap skinPixmap(const QString& aFileName)
{
    return QPixmap(QStringLiteral(":/quorvex/images/video/%1").arg(aFileName));
}
