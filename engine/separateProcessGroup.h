#pragma once

class QProcess;

// Makes the process start in a process group of its own, so that a terminal's Ctrl+C reaches only
// this program, which then stops its encoders itself (and can remove what they leave behind).
void separateProcessGroup(QProcess& aProcess);
