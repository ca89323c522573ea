#pragma once

#include "app/CBatchSettings.h"
#include "engine/CBatchEndAction.h"

#include <QFrame>

class CSkinButton;
class QLabel;

// The countdown before the end-of-batch action, on a band across the foot of the job table:
// what will happen and in how many seconds, and a Cancel button. Gone when the countdown ends
// or is cancelled; a refusal by the system stays until the next batch.
class CBatchEndBanner : public QFrame
{
    Q_OBJECT

public:
    // apTable: the widget whose foot the band covers; it is its parent.
    explicit CBatchEndBanner(QWidget* apTable);

    CBatchEndAction& action() { return mAction; }
    void begin(CBatchSettings::BatchEnd aAction);

protected:
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override;

private:
    void showText(const QString& aText, bool aCancellable);
    void place();

    CBatchEndAction mAction;
    QLabel* mpText;
    CSkinButton* mpCancel;
};
