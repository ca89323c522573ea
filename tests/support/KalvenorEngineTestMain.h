#pragma once

#include "engine/CProbeWorker.h"

#include <QCoreApplication>
#include <QtTest>

// Like QTEST_GUILESS_MAIN, for the engine's tests that probe: the test program is its own probe
// worker.
#define KALVENOR_GUILESS_TEST_MAIN(TestObject)                                                     \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        if (CProbeWorker::isRequested(argc, argv))                                                 \
            return CProbeWorker::run();                                                            \
        QCoreApplication application(argc, argv);                                                  \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
