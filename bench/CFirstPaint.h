#pragma once

#include <QObject>

class QWidget;

// Reports on standard output, once the first paint of aWindow is done, "painted <width>
// <height>", and quits the application: how a start-up benchmark's child tells its parent that
// the user sees the window.
class CFirstPaint : public QObject
{
public:
    explicit CFirstPaint(QWidget* apWindow);

protected:
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override;

private:
    void report();

    QWidget* mpWindow;
    bool mSeen = false;
};
