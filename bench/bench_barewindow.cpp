// A bare Qt window of the given size, shown until its first paint: the reference of
// bench_startup, linked with Qt's widgets alone.
// Usage: bench_barewindow <width> <height>
#include "CFirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QWidget window;
    if (arguments.size() > 2)
        window.resize(arguments.at(1).toInt(), arguments.at(2).toInt());
    new CFirstPaint(&window);
    window.show();
    return application.exec();
}
