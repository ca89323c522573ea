#include "app/CApplication.h"
#include "app/CCommandLine.h"
#include "cli/CConsoleMode.h"
#include "ui/CMainWindow.h"

#include <QMessageBox>
#include <QObject>

int main(int argc, char* argv[])
{
    // Decided before any application object exists: only the window may need a display.
    if (!CCommandLine::startsWindow(argc, argv))
        return CConsoleMode::run(argc, argv);

    CApplication application(argc, argv);
    if (!application.isValid()) {
        QMessageBox::critical(nullptr, QObject::tr("Application error"), application.errorString(),
                              QMessageBox::Ok);
        return 1;
    }

    int result = 1;
    {
        CMainWindow window;
        if (window.init() == 0) {
            window.show();
            application.setQuitOnLastWindowClosed(true);
            result = application.exec();
        }
    }
    return result;
}
