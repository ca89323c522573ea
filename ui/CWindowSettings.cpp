/*
 * Copies the remembered settings into the panel, the shell and the application's option records,
 * and gathers them from the same places to save them. Changes in the panel and the window frame
 * both lead to store(), which writes nothing until restore() has run through.
 */
#include "CWindowSettings.h"

#include "app/CApplication.h"
#include "app/CSettings.h"
#include "ui/CBatchPanel.h"
#include "ui/CWindowShell.h"

CWindowSettings::CWindowSettings(CWindowShell& aShell, CBatchPanel& aPanel)
    : QObject(&aPanel)
    , mShell(aShell)
    , mPanel(aPanel)
{
    connect(&mPanel, &CBatchPanel::changed, this, &CWindowSettings::store);
    connect(&mShell, &CWindowShell::frameChanged, this, &CWindowSettings::store);
}

void CWindowSettings::restore()
{
    const CApplication* application = CApplication::current();
    const CSettings settings = CSettings::load(application->settingsStore());
    // A format the catalogue no longer offers leaves the default one current.
    mPanel.setFormat(settings.mOutputFormat);
    mPanel.setOutputDirectory(settings.mOutputDirectory);
    mPanel.setSavesBesideSource(settings.mSaveBesideSource);
    CSettings::applyChoices(settings.mVideoChoices, application->videoOptions());
    CSettings::applyChoices(settings.mAudioChoices, application->audioOptions());
    mPanel.setBatchSettings(settings.mBatch);
    mShell.restoreFrame(settings.mWindowPosition, settings.mWindowSize, settings.mWindowMaximized);
    // Set last: a setter above may itself report a change, and storing midway would overwrite
    // settings not yet shown with whatever the widgets hold.
    mRemembers = true;
}

void CWindowSettings::store()
{
    if (!mRemembers)
        return;
    const CApplication* application = CApplication::current();
    // Starts from a fresh record, not the stored one, so a setting not filled in below loses its
    // remembered value; a new one needs a line in restore() too.
    CSettings settings;
    settings.mOutputFormat = mPanel.format();
    settings.mVideoChoices = CSettings::choicesOf(application->videoOptions());
    settings.mAudioChoices = CSettings::choicesOf(application->audioOptions());
    settings.mOutputDirectory = mPanel.outputDirectory();
    settings.mSaveBesideSource = mPanel.savesBesideSource();
    settings.mWindowPosition = mShell.position();
    settings.mWindowSize = mShell.normalSize();
    settings.mWindowMaximized = mShell.isMaximized();
    settings.mBatch = mPanel.batchSettings();
    settings.save(application->settingsStore());
}
