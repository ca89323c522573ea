#include "TestSettingsFolder.h"

#include <QSettings>
#include <QStandardPaths>

TestSettingsFolder::TestSettingsFolder()
{
    QStandardPaths::setTestModeEnabled(true);
    // Test mode alone would still share one folder between every test process of the user.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, mFolder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, mFolder.path());
}
