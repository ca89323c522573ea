/*
 * Lets the user drag a window by a label inside it. Under Wayland a press hands the whole move to
 * the compositor; elsewhere press, move and release share mDragging and mLastPos to move the
 * window step by step.
 */
#include "CTitleLabel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

namespace {

// A Wayland client cannot place its own window; only the compositor can move it.
bool windowSystemMovesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

CTitleLabel::CTitleLabel(QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
    , mpTopWidget(this)
{
    // Looked up once, so the parent must already sit in its final window; a label without a parent
    // moves itself.
    while (mpTopWidget->parentWidget())
        mpTopWidget = mpTopWidget->parentWidget();
}

CTitleLabel::~CTitleLabel() = default;

void CTitleLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (windowSystemMovesWindows()) {
        if (QWindow* window = mpTopWidget->windowHandle())
            window->startSystemMove();
        return;
    }
    mLastPos = event->globalPosition().toPoint();
    mDragging = true;
}

void CTitleLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        mDragging = false;
}

void CTitleLabel::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || !mDragging)
        return;
    // Global positions are needed because the label travels with the window. A cursor going from
    // (500, 300) to (510, 305) moves a window at (100, 100) to (110, 105).
    const QPoint globalPos = event->globalPosition().toPoint();
    mpTopWidget->move(mpTopWidget->pos() + (globalPos - mLastPos));
    mLastPos = globalPos;
}
