#pragma once

#include <QObject>

class CBatchPanel;
class CWindowShell;

// What the window remembers between runs: the batch panel's choices, the chosen options, the
// batch settings and where the window stood. Written at every change rather than only at the
// end, so a crash or a killed session loses nothing the user chose.
class CWindowSettings : public QObject
{
    Q_OBJECT

public:
    CWindowSettings(CWindowShell& aShell, CBatchPanel& aPanel);

    // Shows what was remembered; from then on every change is written.
    void restore();
    void store();

private:
    CWindowShell& mShell;
    CBatchPanel& mPanel;
    // Set once the remembered settings are shown: before that the widgets hold no choice of
    // the user's that could be written back.
    bool mRemembers = false;
};
