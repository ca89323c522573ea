/*
 * Runs the program either on the console or with a window. A window start first offers its files
 * to a running instance and exits when they are taken; otherwise it listens for later starts
 * itself, opens the main window and adds its own files there.
 */
#include "app/CApplication.h"
#include "app/CCommandLine.h"
#include "app/CSingleInstance.h"
#include "app/chooseDebugLines.h"
#include "app/installTranslations.h"
#include "cli/CConsoleMode.h"
#include "ui/CMainWindow.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QObject>

namespace {

// The running instance may have another working folder.
QStringList absolutePaths(const QStringList& aPaths)
{
    QStringList paths;
    for (const QString& path : aPaths)
        paths << QFileInfo(path).absoluteFilePath();
    return paths;
}

} // namespace

int main(int argc, char* argv[])
{
    // Decided before any application object exists: only the window may need a display.
    if (!CCommandLine::startsWindow(argc, argv))
        return CConsoleMode::run(argc, argv);

    chooseDebugLines(CCommandLine::asksVerbose(argc, argv));
    CApplication application(argc, argv);
    // Comes before the validity check, so that the error box below can already be translated.
    installTranslations(translationLocale());
    if (!application.isValid()) {
        QMessageBox::critical(nullptr, QObject::tr("Application error"), application.errorString(),
                              QMessageBox::Ok);
        return 1;
    }

    CCommandLine commandLine;
    commandLine.parse(application.arguments());
    const QStringList paths = absolutePaths(commandLine.paths());
    CSingleInstance instance;
    if (instance.handOver(paths))
        return 0;
    instance.listen();

    // Stays 1, as the exit code, when init() returns anything but 0.
    int result = 1;
    {
        CMainWindow window;
        if (window.init() == 0) {
            // Has to be connected before exec(): a later start is told its files were taken
            // whether or not a slot receives them.
            QObject::connect(&instance, &CSingleInstance::pathsReceived, &window,
                             &CMainWindow::addSourcesFromAnotherStart);
            window.addSources(paths);
            window.show();
            application.setQuitOnLastWindowClosed(true);
            result = application.exec();
        }
    }
    return result;
}
