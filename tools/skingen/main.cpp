// Draws every image of the Kalvenor skin. The images are committed under
// resources/images/video/, so building the program never runs this tool; after changing the look,
// regenerate them with
//
//     cmake -S . -B build -DKALVENOR_BUILD_TOOLS=ON
//     cmake --build build --target kalvenor_skin
//
// which runs  kalvenor_skingen <output directory> [contact sheet file]  with the offscreen
// platform, rewriting the PNGs in the source tree, each also at twice the size as "name@2x.png"
// for screens with a device pixel ratio above 1, and writing build/tools/skingen/contact-sheet.png
// for review. The images use the DejaVu Sans font (Debian package fonts-dejavu-core); the
// contact sheet's stand-ins for the windows' own widgets use Liberation Sans.

#include "ContactSheet.h"
#include "SkinCatalogue.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextStream>

namespace {

QTextStream& errorStream()
{
    static QTextStream stream(stderr);
    return stream;
}

int writeImage(const QImage& aImage, const QString& aPath)
{
    if (aImage.save(aPath, "PNG")) {
        return 0;
    }
    errorStream() << "cannot write " << aPath << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        errorStream() << "usage: kalvenor_skingen <output directory> [contact sheet file]"
                      << Qt::endl;
        return 2;
    }
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))) {
        errorStream() << "the font family \"DejaVu Sans\" is not installed" << Qt::endl;
        return 1;
    }
    const QDir output(arguments.at(1));
    if (!output.mkpath(QStringLiteral("."))) {
        errorStream() << "cannot create " << output.path() << Qt::endl;
        return 1;
    }

    const QList<SkinImage> catalogue = skinCatalogue();
    QList<QImage> images;
    int failures = 0;
    for (const SkinImage& entry : catalogue) {
        for (const int scale : skinScales) {
            const QImage image = renderSkinImage(entry, scale);
            failures += writeImage(image, output.filePath(scaledFileName(entry.fileName, scale)));
            if (scale == 1)
                images.append(image);
        }
    }
    if (arguments.size() == 3) {
        failures += writeImage(composeContactSheet(catalogue, images), arguments.at(2));
    }
    return failures == 0 ? 0 : 1;
}
