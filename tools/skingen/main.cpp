// Draws every image of the Kalvenor skin and the program's icon. The images are committed under
// resources/images/video/ and resources/icons/hicolor/, so building the program never runs this
// tool; after changing the look, regenerate them with
//
//     cmake -S . -B build -DKALVENOR_BUILD_TOOLS=ON
//     cmake --build build --target kalvenor_skin
//
// which runs  kalvenor_skingen <skin directory> <icon theme directory> [contact sheet file]  with
// the offscreen platform, rewriting the PNGs in the source tree, each skin image also at twice
// the size as "name@2x.png" for screens with a device pixel ratio above 1, and writing
// build/tools/skingen/contact-sheet.png for review. The images use the DejaVu Sans font (Debian
// package fonts-dejavu-core); the contact sheet's stand-ins for the windows' own widgets use
// Liberation Sans.

#include "ContactSheet.h"
#include "SkinCatalogue.h"
#include "SkinIcon.h"

#include <QDir>
#include <QFileInfo>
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
    if (QDir().mkpath(QFileInfo(aPath).path()) && aImage.save(aPath, "PNG")) {
        return 0;
    }
    errorStream() << "cannot write " << aPath << Qt::endl;
    return 1;
}

// Returns the scale-1 images in catalogue order, for the contact sheet.
QList<QImage> writeSkin(const QList<SkinImage>& aCatalogue, const QDir& aOutput, int& aFailures)
{
    QList<QImage> images;
    for (const SkinImage& entry : aCatalogue) {
        for (const int scale : skinScales) {
            const QImage image = renderSkinImage(entry, scale);
            aFailures += writeImage(image, aOutput.filePath(scaledFileName(entry.fileName, scale)));
            if (scale == 1)
                images.append(image);
        }
    }
    return images;
}

int writeIcons(const QDir& aTheme)
{
    int failures = 0;
    for (const int size : SkinIcon::iconSizes)
        failures +=
            writeImage(SkinIcon::drawProgramIcon(size), aTheme.filePath(SkinIcon::iconPath(size)));
    return failures;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 3 || arguments.size() > 4) {
        errorStream() << "usage: kalvenor_skingen <skin directory> <icon theme directory> "
                         "[contact sheet file]"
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
    int failures = 0;
    const QList<QImage> images = writeSkin(catalogue, output, failures);
    failures += writeIcons(QDir(arguments.at(2)));
    if (arguments.size() == 4) {
        failures += writeImage(composeContactSheet(catalogue, images), arguments.at(3));
    }
    return failures == 0 ? 0 : 1;
}
