#include "CApplication.h"

#include "CSettings.h"
#include "nameProgram.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// The platform's per-user store, opened for the whole life of the process.
QSettings* gpSettings = nullptr;

} // namespace

CApplication::CApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The title is translated only after the application name is set, and the settings store is
    // created from the names, so this order matters.
    nameProgram();
    // Wayland and the desktop's task bar match the window to its launcher by this name.
    setDesktopFileName(QStringLiteral(KALVENOR_APP_ID));
    mTitle = tr("Kalvenor");
    initSettings();
    loadConfiguration(CCatalogue::shippedEdition());
}

CApplication::~CApplication()
{
    if (gpSettings) {
        gpSettings->sync();
        delete gpSettings;
        gpSettings = nullptr;
    }
}

QSettings& CApplication::settingsStore() const
{
    return *gpSettings;
}

void CApplication::initSettings()
{
    gpSettings = CSettings::openStore(this);
    gpSettings->sync();
}

void CApplication::loadConfiguration(const QString& aConfigPath)
{
    mCatalogue.load(aConfigPath);
}

QString CApplication::watchRecordFile() const
{
    return QFileInfo(queueFile()).dir().filePath(QStringLiteral("watched.json"));
}

QString CApplication::queueFile() const
{
    if (!mQueueFile.isEmpty())
        return mQueueFile;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/queue.json");
}
