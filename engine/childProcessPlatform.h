#pragma once

class QProcess;

enum class ProcessPriority
{
    Normal,
    // Below the desktop, so that several encoders at once leave it responsive.
    Lower
};

// Makes the process start in a process group of its own, so that a terminal's Ctrl+C reaches only
// this program, which then stops its encoders itself (and can remove what they leave behind);
// ties its life to this program's, so that it never outlives a crash or a kill; and, when asked,
// starts it at a lower scheduling priority. aInheritedFolder, a folder handle of
// fileSystemPlatform, stays open in this child alone. Called before the process is started.
void setUpChildProcess(QProcess& aProcess, ProcessPriority aPriority = ProcessPriority::Normal,
                       int aInheritedFolder = -1);

// Freezes a running child where it is, and lets it go on; false when the platform refused.
bool suspendChildProcess(const QProcess& aProcess);
bool resumeChildProcess(const QProcess& aProcess);
