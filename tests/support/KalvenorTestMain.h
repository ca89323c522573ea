#pragma once

#include "TestSettingsFolder.h"
#include "app/CApplication.h"
#include "engine/CCapabilitiesCache.h"
#include "engine/CProbeRunner.h"

#include <QGuiApplication>
#include <QtTest>

// Like QTEST_MAIN, but with the program's own application object, so that code reaching
// CApplication through the application instance works in tests as it does in the program, and
// with a settings store and an encoder answer cache of the test's own. Files are read by the
// build's probe worker, which is not beside the test.
#define KALVENOR_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        TestSettingsFolder settingsFolder;                                                         \
        CApplication application(argc, argv);                                                      \
        CProbeRunner::setDefaultWorker(QStringLiteral(KALVENOR_PROBE_WORKER));                     \
        application.setQueueFile(settingsFolder.path() + QStringLiteral("/queue.json"));           \
        CCapabilitiesCache::setFolder(settingsFolder.path() + QStringLiteral("/cache"));           \
        TestObject test;                                                                           \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// For tests of what only a real X server shows (window masks, screen grabs): without one the test
// runs on the offscreen platform it falls back to, and skips. tools/test.sh provides Xvfb.
#define KALVENOR_SKIP_WITHOUT_X_SERVER()                                                           \
    do {                                                                                           \
        if (QGuiApplication::platformName() != QLatin1String("xcb"))                               \
            QSKIP("Needs an X server, and none could be reached (is DISPLAY set?)");               \
    } while (false)
