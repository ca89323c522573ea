#include "CFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

CFirstPaint::CFirstPaint(QWidget* apWindow)
    : QObject(apWindow)
    , mpWindow(apWindow)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool CFirstPaint::eventFilter(QObject* apWatched, QEvent* apEvent)
{
    if (!mSeen && apEvent->type() == QEvent::Paint && apWatched->isWidgetType() &&
        static_cast<QWidget*>(apWatched)->window() == mpWindow) {
        mSeen = true;
        // The window and all its children are painted and flushed in one pass; a zero timer
        // runs once that pass is over.
        QTimer::singleShot(0, this, &CFirstPaint::report);
    }
    return false;
}

void CFirstPaint::report()
{
    std::printf("painted %d %d\n", mpWindow->width(), mpWindow->height());
    std::fflush(stdout);
    QCoreApplication::quit();
}
