#pragma once

#include <QProcess>

// A child process that is never left running when it goes away: it is asked to terminate,
// then killed after a grace period, and reaped. It runs in a process group of its own.
class CEncoderProcess : public QProcess
{
public:
    CEncoderProcess();
    ~CEncoderProcess() override;

    void end();
};
