#pragma once

#include <QTemporaryDir>

// Keeps a test process's remembered settings to itself: the per-user store lives in a folder of
// its own, removed when the process ends, so tests running side by side never meet each other's
// settings nor the user's. Construct it before the application object opens the store.
class TestSettingsFolder
{
public:
    TestSettingsFolder();

    QString path() const { return mFolder.path(); }

private:
    QTemporaryDir mFolder;
};
