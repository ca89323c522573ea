/*
 * Clears the old sheet first, so the new one applies afresh.
 */
#include "restyle.h"

#include <QString>
#include <QWidget>

void restyle(QWidget* apWidget, const char* apStyleSheet)
{
    apWidget->setStyleSheet(QString());
    apWidget->setStyleSheet(QString::fromLatin1(apStyleSheet));
}
