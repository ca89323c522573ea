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
// and, when asked, at a lower scheduling priority.
void separateProcessGroup(QProcess& aProcess, ProcessPriority aPriority = ProcessPriority::Normal);
