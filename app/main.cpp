#include "app/CApplication.h"
#include "ui/CMainWindow.h"

#include <QMessageBox>
#include <QObject>

int main(int argc, char* argv[])
{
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
