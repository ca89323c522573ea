/*
 * Sets the application-wide names that Qt classes such as QSettings use when they are given none.
 */
#include "nameProgram.h"

#include <QCoreApplication>

void nameProgram()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orbanel"));
    QCoreApplication::setOrganizationDomain(QString());
    // QStringLiteral needs KALVENOR_VERSION to expand to a string literal.
    QCoreApplication::setApplicationVersion(QStringLiteral(KALVENOR_VERSION));
    QCoreApplication::setApplicationName(QStringLiteral("Kalvenor"));
}
