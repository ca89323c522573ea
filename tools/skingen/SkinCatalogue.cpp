#include "SkinCatalogue.h"

#include "SkinBackgrounds.h"
#include "SkinButtons.h"
#include "SkinPieces.h"

#include <QPainter>

namespace {

using PainterDrawing = std::function<void(QPainter&, const QRect&)>;
using SkinButtons::State;
using SkinButtons::Tone;

std::function<void(QImage&)> withPainter(const PainterDrawing& aDrawing)
{
    return [aDrawing](QImage& aImage) {
        QPainter painter(&aImage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        aDrawing(painter, QRect(QPoint(0, 0), aImage.deviceIndependentSize().toSize()));
    };
}

SkinImage button(const QString& aFileName, QSize aSize, Tone aTone, State aState,
                 const QString& aText, int aFontPixels, const SkinDrawing::Glyph& aGlyph,
                 qreal aGlyphSize)
{
    return {aFileName, aSize, withPainter([=](QPainter& aPainter, const QRect& aRect) {
                SkinButtons::drawButton(aPainter, aRect, aTone, aState, aText, aFontPixels, aGlyph,
                                        aGlyphSize);
            })};
}

SkinImage painted(const QString& aFileName, QSize aSize, const PainterDrawing& aDrawing)
{
    return {aFileName, aSize, withPainter(aDrawing)};
}

QList<SkinImage> mainWindowImages()
{
    using namespace SkinDrawing;
    const QSize toolSize(123, 30);
    const QSize startSize(157, 36);
    const QSize footerHelpSize(61, 24);
    const QSize footerAboutSize(153, 24);
    const QSize indicatorSize(12, 13);
    return {
        painted(QStringLiteral("MainBackround.png"), QSize(702, 590),
                SkinBackgrounds::drawMainWindow),
        button(QStringLiteral("Add.png"), toolSize, Tone::Purple, State::Normal,
               QStringLiteral("Add File"), 12, glyphPlus, 12),
        button(QStringLiteral("add_pressed.png"), toolSize, Tone::Purple, State::Pressed,
               QStringLiteral("Add File"), 12, glyphPlus, 12),
        button(QStringLiteral("AddFolder.png"), toolSize, Tone::Purple, State::Normal,
               QStringLiteral("Add Folder"), 12, glyphFolder, 15),
        button(QStringLiteral("adddir_pressed.png"), toolSize, Tone::Purple, State::Pressed,
               QStringLiteral("Add Folder"), 12, glyphFolder, 15),
        button(QStringLiteral("Remove.png"), toolSize, Tone::Purple, State::Normal,
               QStringLiteral("Remove"), 12, glyphMinus, 12),
        button(QStringLiteral("remove_pressed.png"), toolSize, Tone::Purple, State::Pressed,
               QStringLiteral("Remove"), 12, glyphMinus, 12),
        button(QStringLiteral("remove_disabled.png"), toolSize, Tone::Purple, State::Disabled,
               QStringLiteral("Remove"), 12, glyphMinus, 12),
        button(QStringLiteral("convert.png"), startSize, Tone::Green, State::Normal,
               QStringLiteral("Convert"), 16, glyphPlay, 14),
        button(QStringLiteral("convert_pressed.png"), startSize, Tone::Green, State::Pressed,
               QStringLiteral("Convert"), 16, glyphPlay, 14),
        button(QStringLiteral("stop.png"), startSize, Tone::Red, State::Normal,
               QStringLiteral("Stop"), 16, glyphStop, 13),
        button(QStringLiteral("stop_pressed.png"), startSize, Tone::Red, State::Pressed,
               QStringLiteral("Stop"), 16, glyphStop, 13),
        painted(QStringLiteral("CloseWindow.png"), QSize(20, 20), SkinButtons::drawCloseIcon),
        painted(QStringLiteral("AdvancedOptions.png"), QSize(142, 20),
                SkinButtons::drawOptionsLink),
        painted(QStringLiteral("OpenOutFolder.png"), QSize(32, 27),
                SkinButtons::drawOpenFolderIcon),
        button(QStringLiteral("help.png"), footerHelpSize, Tone::Purple, State::Normal,
               QStringLiteral("Help"), 11, glyphQuestion, 13),
        button(QStringLiteral("about.png"), footerAboutSize, Tone::Purple, State::Normal,
               QStringLiteral("About Kalvenor"), 11, glyphInfo, 13),
        button(QStringLiteral("batch_settings.png"), footerAboutSize, Tone::Purple, State::Normal,
               QStringLiteral("Batch Settings"), 11, glyphSliders, 13),
        painted(QStringLiteral("checkbox_unchecked.png"), indicatorSize,
                [](QPainter& aPainter, const QRect& aRect) {
                    SkinPieces::drawWindowCheckBox(aPainter, aRect, false);
                }),
        painted(QStringLiteral("checkbox_checked.png"), indicatorSize,
                [](QPainter& aPainter, const QRect& aRect) {
                    SkinPieces::drawWindowCheckBox(aPainter, aRect, true);
                }),
        painted(QStringLiteral("combo_arrow.png"), QSize(31, 26), SkinPieces::drawComboArrow),
        {QStringLiteral("pb_bkg.png"), QSize(11, 23), SkinPieces::drawProgressTrack, true},
        painted(QStringLiteral("tv_checkbox_unchecked.png"), indicatorSize,
                [](QPainter& aPainter, const QRect& aRect) {
                    SkinPieces::drawTableCheckBox(aPainter, aRect, false);
                }),
        painted(QStringLiteral("tv_checkbox_checked.png"), indicatorSize,
                [](QPainter& aPainter, const QRect& aRect) {
                    SkinPieces::drawTableCheckBox(aPainter, aRect, true);
                }),
    };
}

QList<SkinImage> optionsDialogImages()
{
    using namespace SkinDrawing;
    const QSize buttonSize(128, 30);
    return {
        painted(QStringLiteral("OptionsBackground.png"), QSize(495, 255),
                SkinBackgrounds::drawOptionsDialog),
        button(QStringLiteral("options_apply.png"), buttonSize, Tone::Green, State::Normal,
               QStringLiteral("Save"), 13, glyphCheck, 12),
        button(QStringLiteral("options_apply_pressed.png"), buttonSize, Tone::Green, State::Pressed,
               QStringLiteral("Save"), 13, glyphCheck, 12),
        button(QStringLiteral("options_cancel.png"), buttonSize, Tone::Dusk, State::Normal,
               QStringLiteral("Cancel"), 13, glyphCross, 11),
        button(QStringLiteral("options_cancel_pressed.png"), buttonSize, Tone::Dusk, State::Pressed,
               QStringLiteral("Cancel"), 13, glyphCross, 11),
        button(QStringLiteral("options_reset.png"), buttonSize, Tone::Dusk, State::Normal,
               QStringLiteral("Reset"), 13, glyphReset, 12),
        button(QStringLiteral("options_reset_pressed.png"), buttonSize, Tone::Dusk, State::Pressed,
               QStringLiteral("Reset"), 13, glyphReset, 12),
        painted(QStringLiteral("options_combo_dropdown.png"), QSize(23, 18),
                SkinPieces::drawOptionsComboArrow),
    };
}

// The batch settings dialog shares the options dialog's Save and Cancel faces.
QList<SkinImage> batchSettingsImages()
{
    using namespace SkinDrawing;
    const QSize smallSize(30, 21);
    return {
        painted(QStringLiteral("BatchSettingsBackground.png"), QSize(495, 255),
                SkinBackgrounds::drawBatchSettingsDialog),
        button(QStringLiteral("batch_browse.png"), smallSize, Tone::Dusk, State::Normal, QString(),
               11, glyphFolder, 14),
        button(QStringLiteral("batch_browse_pressed.png"), smallSize, Tone::Dusk, State::Pressed,
               QString(), 11, glyphFolder, 14),
        button(QStringLiteral("batch_clear.png"), smallSize, Tone::Dusk, State::Normal, QString(),
               11, glyphCross, 10),
        button(QStringLiteral("batch_clear_pressed.png"), smallSize, Tone::Dusk, State::Pressed,
               QString(), 11, glyphCross, 10),
    };
}

QList<SkinImage> aboutBoxImages()
{
    using namespace SkinDrawing;
    const QSize buttonSize(128, 30);
    return {
        painted(QStringLiteral("AboutBackground.png"), QSize(440, 255),
                SkinBackgrounds::drawAboutBox),
        button(QStringLiteral("about_close.png"), buttonSize, Tone::Dusk, State::Normal,
               QStringLiteral("Close"), 13, glyphCross, 11),
        button(QStringLiteral("about_close_pressed.png"), buttonSize, Tone::Dusk, State::Pressed,
               QStringLiteral("Close"), 13, glyphCross, 11),
    };
}

QList<SkinImage> tableImages()
{
    const QSize segmentSize(7, 17);
    return {
        {QStringLiteral("tv_pb_bkg.png"), segmentSize, SkinPieces::drawEmptySegment, true},
        {QStringLiteral("tv_pb_chnk.png"), segmentSize, SkinPieces::drawFilledSegment, true},
        painted(QStringLiteral("error.png"), QSize(14, 14), SkinPieces::drawErrorMark),
    };
}

} // namespace

QList<SkinImage> skinCatalogue()
{
    return mainWindowImages() + optionsDialogImages() + batchSettingsImages() + aboutBoxImages() +
           tableImages();
}

QImage renderSkinImage(const SkinImage& aImage, int aScale)
{
    const int drawnScale = aImage.pixelTile ? 1 : aScale;
    QImage image(aImage.size * drawnScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(drawnScale);
    image.fill(Qt::transparent);
    aImage.draw(image);
    if (drawnScale == aScale)
        return image;
    QImage repeated =
        image.scaled(aImage.size * aScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    repeated.setDevicePixelRatio(aScale);
    return repeated;
}

QString scaledFileName(const QString& aFileName, int aScale)
{
    if (aScale == 1)
        return aFileName;
    const qsizetype dot = aFileName.lastIndexOf(QLatin1Char('.'));
    return aFileName.left(dot) + QStringLiteral("@%1x").arg(aScale) + aFileName.mid(dot);
}
