#pragma once

#include <QObject>
#include <QString>

// Puts the machine to sleep or shuts it down, as the user asked before a long batch. The system
// may refuse (a policy, another user logged in); answered() says so, and nothing else happens.
class CPowerAction : public QObject
{
    Q_OBJECT

public:
    enum Action
    {
        Sleep,
        ShutDown
    };

    // Asks the system without waiting for its answer.
    void request(Action aAction);

signals:
    // aError: the system's reason when it refused; empty when it took the request.
    void answered(const QString& aError);
};
