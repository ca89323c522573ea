#pragma once

#include <QCoreApplication>
#include <QString>

// What --help tells after the options: the exit statuses and the environment variables read.
class CHelpEpilogue
{
    Q_DECLARE_TR_FUNCTIONS(CHelpEpilogue)

public:
    static QString text();
};
