#pragma once

#include "engine/CProbeRunner.h"

#include <QCoreApplication>
#include <QtTest>

// Like QTEST_GUILESS_MAIN, for the engine's tests that probe: files are read by the build's probe
// worker, which is not beside the test.
#define KALVENOR_GUILESS_TEST_MAIN(TestObject)                                                     \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QCoreApplication application(argc, argv);                                                  \
        CProbeRunner::setDefaultWorker(QStringLiteral(KALVENOR_PROBE_WORKER));                     \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
