#pragma once

#include "TestSettingsFolder.h"
#include "app/CApplication.h"

#include <QtTest>

// Like QTEST_MAIN, but with the program's own application object, so that code reaching
// CApplication through the application instance works in tests as it does in the program, and
// with a settings store of the test's own.
#define KALVENOR_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        TestSettingsFolder settingsFolder;                                                         \
        CApplication application(argc, argv);                                                      \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
