#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class QMainWindow;

namespace Ui {
class CMainWindow;
}

// The main window's frame: the skin it wears, its title strip and where it stands on the screen.
class CWindowShell : public QObject
{
    Q_OBJECT

public:
    // Dresses the window in the skin at once.
    CWindowShell(QMainWindow& aWindow, Ui::CMainWindow& aUi);

    void center();
    // Where the window stood last time, unless that is out of reach now.
    void restorePosition(const std::optional<QPoint>& aPosition);
    QPoint position() const;
    // Shown, not minimized, active and on top: as after a second start of the program.
    void bringToFront();

private:
    void applySkin();
    bool titleBandWithinReach(const QPoint& aPosition) const;

    QMainWindow& mWindow;
    Ui::CMainWindow& mUi;
};
