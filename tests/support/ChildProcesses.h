#pragma once

#include <QList>
#include <QtGlobal>

// The child processes this process has started and not yet reaped. Platform spot: read from
// Linux's /proc; elsewhere the check is not made and the answer is 0.
int runningChildProcesses();

// Their process ids; empty where runningChildProcesses() makes no check.
QList<qint64> runningChildProcessIds();

// The state letter of process aId: 'T' stopped, 'S' sleeping, 'R' running, 'Z' a zombie, '?'
// when there is no such process. Platform spot: read from Linux's /proc; elsewhere '?'.
char processState(qint64 aId);
// Whether the process aId still runs: a zombie waiting to be reaped does not.
bool isProcessRunning(qint64 aId);
