#pragma once

#include <QProcess>

// A child process that is never left running when it goes away: it is asked to terminate,
// then killed after a grace period, and reaped.
class CEncoderProcess : public QProcess
{
public:
    CEncoderProcess() = default;
    ~CEncoderProcess() override;

    void end();
};
