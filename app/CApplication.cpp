#include "CApplication.h"

#include "CCatalogueLoader.h"
#include "CFormatInfo.h"
#include "CMediaOption.h"

#include <QSettings>

namespace {

// Opened and flushed so the platform's per-user store exists for the program; nothing is stored.
QSettings* gpSettings = nullptr;

} // namespace

CApplication::CApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The title is translated only after the application name is set, and the settings store is
    // created from the names, so this order matters.
    setOrganizationName(QStringLiteral("Orbanel"));
    setOrganizationDomain(QString());
    setApplicationVersion(QString());
    setApplicationName(QStringLiteral("Kalvenor"));
    mTitle = tr("Kalvenor");
    initSettings();
    loadConfiguration(QStringLiteral(":/configs/quorvex.xml"));
}

CApplication::~CApplication()
{
    if (gpSettings) {
        gpSettings->sync();
        delete gpSettings;
        gpSettings = nullptr;
    }
    qDeleteAll(mInputFormats);
    qDeleteAll(mOutputFormats);
    qDeleteAll(mVideoOptions);
    qDeleteAll(mAudioOptions);
}

QString CApplication::optionArguments() const
{
    QString arguments;
    for (const QList<CMediaOption*>* options : {&mVideoOptions, &mAudioOptions}) {
        for (const CMediaOption* option : *options) {
            if (option->selected >= 0)
                arguments =
                    QStringLiteral("%1 %2 %3")
                        .arg(arguments, option->ffmpeg, option->values.at(option->selected));
        }
    }
    return arguments;
}

void CApplication::initSettings()
{
    gpSettings = new QSettings(QSettings::NativeFormat, QSettings::UserScope, organizationName(),
                               applicationName(), this);
    gpSettings->sync();
}

void CApplication::loadConfiguration(const QString& aConfigPath)
{
    CCatalogueLoader(mInputFormats, mOutputFormats, mVideoOptions, mAudioOptions)
        .load(aConfigPath, QStringLiteral(":/configs/formats.xml"),
              QStringLiteral(":/configs/video.xml"), QStringLiteral(":/configs/audio.xml"));
}
