#pragma once

#include <QFocusFrame>
#include <QPointer>

// Shows where the keyboard is in one window: a ring in the skin's colours around the control
// that has the focus. The skin's image faces draw no focus of their own. As on the desktops the
// program runs on, the ring shows once the keyboard has moved the focus in that window; a click
// alone shows none.
class CFocusMark : public QFocusFrame
{
    Q_OBJECT

public:
    explicit CFocusMark(QWidget* apWindow);

protected:
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override;
    void paintEvent(QPaintEvent* apEvent) override;

private:
    void follow();

    QWidget* mpWindow;
    // Where the keys go: a Tab there shows the mark even when it has nowhere else to move the
    // focus (a window with one control).
    QPointer<QWidget> mpKeyTarget;
};

// For the style sheet over the controls of a window with a mark: the style's own focus cue would
// tint the skin's faces under the ring.
inline constexpr char kNoStyleFocusCue[] =
    "QPushButton{outline: none;}QCheckBox{outline: none;border: none;}";
