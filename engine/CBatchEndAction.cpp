/*
 * Carries out one stored action when a countdown runs out. begin() stores the action and starts
 * mCountdown, whose elapsed signal calls act(); that either asks mPower for sleep or shutdown, or
 * emits quitRequested() and leaves the closing to the receiver.
 */
#include "CBatchEndAction.h"

CBatchEndAction::CBatchEndAction(CCountdown::Clock aClock)
    : mCountdown(kCountdownSeconds, std::move(aClock))
{
    connect(&mCountdown, &CCountdown::elapsed, this, &CBatchEndAction::act);
    connect(&mPower, &CPowerAction::answered, this, &CBatchEndAction::answered);
}

void CBatchEndAction::begin(CBatchSettings::BatchEnd aAction)
{
    // Tested before mAction is set, so a second call cannot swap the action being counted down:
    // Quit followed by ShutDown still quits.
    if (aAction == CBatchSettings::DoNothing || mCountdown.isRunning())
        return;
    mAction = aAction;
    mCountdown.start();
}

void CBatchEndAction::cancel()
{
    // mAction keeps its value, so isCounting(), not action(), tells whether something is pending.
    mCountdown.cancel();
}

QString CBatchEndAction::countdownText() const
{
    const int seconds = mCountdown.secondsLeft();
    switch (mAction) {
    case CBatchSettings::Sleep:
        return tr("Going to sleep in %1 s").arg(seconds);
    case CBatchSettings::ShutDown:
        return tr("Shutting down in %1 s").arg(seconds);
    case CBatchSettings::Quit:
        return tr("Quitting Kalvenor in %1 s").arg(seconds);
    default:
        return QString();
    }
}

void CBatchEndAction::act()
{
    switch (mAction) {
    case CBatchSettings::Sleep:
        mPower.request(CPowerAction::Sleep);
        break;
    case CBatchSettings::ShutDown:
        mPower.request(CPowerAction::ShutDown);
        break;
    case CBatchSettings::Quit:
        emit quitRequested();
        break;
    default:
        break;
    }
}
