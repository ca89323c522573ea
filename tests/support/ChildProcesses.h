#pragma once

// The child processes this process has started and not yet reaped. Platform spot: read from
// Linux's /proc; elsewhere the check is not made and the answer is 0.
int runningChildProcesses();
