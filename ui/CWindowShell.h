#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QSize>

#include <optional>

class QMainWindow;
class QPushButton;
class QSizeGrip;

namespace Ui {
class CMainWindow;
}

// The main window's frame: the skin it wears at whatever size the user gives the window, its title
// strip (minimize, maximize, close) and where it stands on the screen.
class CWindowShell : public QObject
{
    Q_OBJECT

public:
    // Dresses the window in the skin at once.
    CWindowShell(QMainWindow& aWindow, Ui::CMainWindow& aUi);

    void center();
    // Where the window stood last time, unless that is out of reach now, and its size; then the
    // window is moved and, if need be, shrunk to lie wholly on its screen.
    void restoreFrame(const std::optional<QPoint>& aPosition, const std::optional<QSize>& aSize,
                      bool aMaximized);
    QPoint position() const;
    // The size the window has when not maximized.
    QSize normalSize() const;
    bool isMaximized() const;
    // Shown, not minimized, active and on top: as after a second start of the program.
    void bringToFront();

signals:
    // The window's size or its maximized state changed.
    void frameChanged();

protected:
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override;

private:
    void applySkin();
    void makeResizable();
    void addTitleButtons();
    QPushButton* addTitleButton(const char* apName, const QString& aDescription);
    void toggleMaximized();
    void showMaximizeLook();
    void wearSkinAtSize();
    void fitOnScreen();
    bool titleBandWithinReach(const QPoint& aPosition) const;

    QMainWindow& mWindow;
    Ui::CMainWindow& mUi;
    QPixmap mFace;
    QPushButton* mpMinimizeButton = nullptr;
    QPushButton* mpMaximizeButton = nullptr;
    QSizeGrip* mpSizeGrip = nullptr;
};
