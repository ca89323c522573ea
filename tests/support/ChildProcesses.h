#pragma once

#include <QList>
#include <QtGlobal>

// The child processes this process has started and not yet reaped. Platform spot: read from
// Linux's /proc; elsewhere the check is not made and the answer is 0.
int runningChildProcesses();

// Their process ids; empty where runningChildProcesses() makes no check.
QList<qint64> runningChildProcessIds();
