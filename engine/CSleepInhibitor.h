#pragma once

#include <QObject>

#include <memory>

// Keeps the machine from going to sleep while it is held: the idle timer would otherwise cut a
// long batch short. Where the platform has no such request, or refuses it, holding it does
// nothing and the batch goes on all the same.
class CSleepInhibitor : public QObject
{
    Q_OBJECT

public:
    CSleepInhibitor();
    // Releases a request still held.
    ~CSleepInhibitor() override;

    // aFiles: how many files the batch converts; the system may show the reason to the user.
    // A second hold while one is held changes nothing.
    virtual void hold(int aFiles);
    virtual void release();
    // Whether the system has granted the request held now.
    bool isGranted() const;

signals:
    // The system's answer to a request that is still held.
    void answered(bool aGranted);

private:
    class Platform;

    bool mHeld = false;
    std::unique_ptr<Platform> mpPlatform;
};
