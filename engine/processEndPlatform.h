#pragma once

#include <QString>

// The plain reason for an encoder that did not exit on its own, from what the platform reports:
// on Unix, the signal that ended it ("The encoder was ended by signal 9 (killed) after 0:12",
// "The encoder crashed (signal 11)"); on Windows, the exception that crashed it. aCode is
// QProcess::exitCode() after a crash exit, aRunMs how long the encoder had run.
QString processEndReason(int aCode, qint64 aRunMs);
