#pragma once

#include "app/CBatchSettings.h"
#include "app/CCountdown.h"
#include "engine/CPowerAction.h"

#include <QObject>
#include <QString>

#include <memory>

// What happens once a batch the user started has ended: after a countdown that the user may
// cancel, the machine sleeps or shuts down, or the program quits.
class CBatchEndAction : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCountdownSeconds = 60;

    explicit CBatchEndAction(CCountdown::Clock aClock = CCountdown::steadyClock());

    // Starts the countdown; DoNothing does nothing, and a countdown already running goes on.
    void begin(CBatchSettings::BatchEnd aAction);
    void cancel();
    bool isCounting() const { return mCountdown.isRunning(); }
    CBatchSettings::BatchEnd action() const { return mAction; }
    CCountdown& countdown() { return mCountdown; }
    // "Shutting down in 42 s"
    QString countdownText() const;

signals:
    // The countdown ended on Quit: the program is to close as the user would close it.
    void quitRequested();
    // The system's answer to a sleep or shut-down request; empty when it took it.
    void answered(const QString& aError);

private:
    void act();

    CCountdown mCountdown;
    CPowerAction mPower;
    CBatchSettings::BatchEnd mAction = CBatchSettings::DoNothing;
};
