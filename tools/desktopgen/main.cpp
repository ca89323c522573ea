// Writes the program's desktop entry from its template, with the media types of the edition's
// accepted inputs, so that "Open With" offers the program for every file it reads.
//
//     kalvenor_desktopgen <template.desktop.in> <entry.desktop>
//
// The template's "@KALVENOR_MIME_TYPES@" becomes the list.

#include "app/CCatalogue.h"
#include "app/acceptedExtensions.h"
#include "app/acceptedMimeTypes.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream errors(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        errors << "usage: kalvenor_desktopgen <template.desktop.in> <entry.desktop>" << Qt::endl;
        return 2;
    }
    QFile source(arguments.at(1));
    if (!source.open(QIODevice::ReadOnly)) {
        errors << "cannot read " << source.fileName() << Qt::endl;
        return 1;
    }
    CCatalogue catalogue;
    catalogue.load();
    const QStringList types = acceptedMimeTypes(acceptedExtensions(catalogue.inputFormats()));
    if (types.isEmpty()) {
        errors << "the catalogue accepts no media type" << Qt::endl;
        return 1;
    }
    QString entry = QString::fromUtf8(source.readAll());
    entry.replace(QLatin1String("@KALVENOR_MIME_TYPES@"),
                  types.join(QLatin1Char(';')) + QLatin1Char(';'));
    QFile target(arguments.at(2));
    if (!target.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        target.write(entry.toUtf8()) < 0) {
        errors << "cannot write " << target.fileName() << Qt::endl;
        return 1;
    }
    return 0;
}
