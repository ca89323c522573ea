#include "CMainWindow.h"

#include "app/CApplication.h"

CMainWindow::CMainWindow(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
    setWindowTitle(qobject_cast<CApplication*>(QCoreApplication::instance())->title());
}

int CMainWindow::init()
{
    return 0;
}
