/*
 * Lists the images of the skin and renders one entry at a chosen scale. The group functions build
 * their entries through button(), glyph() and painted(), which wrap a painter drawing into the
 * image drawing that SkinImage stores; pixel tiles store their image function directly. Building
 * the catalogue paints nothing: the work happens when renderSkinImage() prepares an image and
 * calls the entry's draw. The image must have its pixel ratio and transparent fill by then,
 * because the wrapped drawings take their coordinates from the ratio and leave parts uncovered.
 */
#include "SkinCatalogue.h"

#include "SkinBackgrounds.h"
#include "SkinButtons.h"
#include "SkinPieces.h"

#include <QPainter>

namespace {

using PainterDrawing = std::function<void(QPainter&, const QRect&)>;
using SkinButtons::State;
using SkinButtons::Tone;

// Adapts a drawing that wants a painter and a rectangle to the image signature of SkinImage::draw.
// The painter lives only inside the lambda, so painting has ended before the image is scaled or
// returned.
std::function<void(QImage&)> withPainter(const PainterDrawing& aDrawing)
{
    // Captured by value, because the lambda is stored in the catalogue and runs long after the
    // parameter is gone.
    return [aDrawing](QImage& aImage) {
        QPainter painter(&aImage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // The rectangle is in device-independent pixels. At scale 2 a button of 123 by 30 has 246
        // by 60 device pixels, yet the drawing still gets 123 by 30 and the painter applies the
        // ratio, so the drawing code needs no knowledge of the scale.
        aDrawing(painter, QRect(QPoint(0, 0), aImage.deviceIndependentSize().toSize()));
    };
}

// A glyph needs its size given with it, since the default is 0. Without a glyph the face stays
// blank for the caption.
SkinImage button(const QString& aFileName, QSize aSize, Tone aTone, State aState,
                 const SkinDrawing::Glyph& aGlyph = {}, qreal aGlyphSize = 0)
{
    // Everything is copied into the lambda, as the arguments are often temporaries that end before
    // the entry is drawn.
    return {aFileName, aSize, withPainter([=](QPainter& aPainter, const QRect& aRect) {
                SkinButtons::drawButton(aPainter, aRect, aTone, aState, aGlyph, aGlyphSize);
            })};
}

// A glyph that a button draws before its caption, white on transparent: the button tints it with
// the colours of its caption.
SkinImage glyph(const QString& aName, int aSize, const SkinDrawing::Glyph& aGlyph)
{
    // The short name becomes the file name: "plus" gives "glyph_plus.png".
    return {QStringLiteral("glyph_%1.png").arg(aName), QSize(aSize, aSize),
            withPainter([=](QPainter& aPainter, const QRect& aRect) {
                // The glyph fills the whole image, with no margin added here. It is called without
                // a check, so an empty one would throw std::bad_function_call; drawButton(), in
                // contrast, accepts an empty glyph.
                aGlyph(aPainter, aRect, SkinDrawing::Colour::white);
            })};
}

// For drawings that need just a painter and a rectangle. One that takes further arguments has to
// be wrapped in a lambda first, as the check boxes are.
SkinImage painted(const QString& aFileName, QSize aSize, const PainterDrawing& aDrawing)
{
    return {aFileName, aSize, withPainter(aDrawing)};
}

QList<SkinImage> mainWindowImages()
{
    using namespace SkinDrawing;
    // Sizes are in device-independent pixels. The normal, pressed and disabled faces of a button
    // share one constant, so that a change of state cannot change its size.
    const QSize toolSize(123, 30);
    const QSize startSize(157, 36);
    const QSize footerHelpSize(61, 24);
    // The batch settings button uses this size too, so both change together.
    const QSize footerAboutSize(153, 24);
    // Shared by the checked and unchecked images of the window and of the table, so that ticking a
    // box does not move what stands beside it.
    const QSize indicatorSize(12, 13);
    return {
        painted(QStringLiteral("MainBackround.png"), QSize(702, 590),
                SkinBackgrounds::drawMainWindow),
        button(QStringLiteral("Add.png"), toolSize, Tone::Purple, State::Normal),
        button(QStringLiteral("add_pressed.png"), toolSize, Tone::Purple, State::Pressed),
        button(QStringLiteral("AddFolder.png"), toolSize, Tone::Purple, State::Normal),
        button(QStringLiteral("adddir_pressed.png"), toolSize, Tone::Purple, State::Pressed),
        button(QStringLiteral("Remove.png"), toolSize, Tone::Purple, State::Normal),
        button(QStringLiteral("remove_pressed.png"), toolSize, Tone::Purple, State::Pressed),
        button(QStringLiteral("remove_disabled.png"), toolSize, Tone::Purple, State::Disabled),
        button(QStringLiteral("convert.png"), startSize, Tone::Green, State::Normal),
        button(QStringLiteral("convert_pressed.png"), startSize, Tone::Green, State::Pressed),
        button(QStringLiteral("stop.png"), startSize, Tone::Red, State::Normal),
        button(QStringLiteral("stop_pressed.png"), startSize, Tone::Red, State::Pressed),
        painted(QStringLiteral("CloseWindow.png"), QSize(20, 20), SkinButtons::drawCloseIcon),
        painted(QStringLiteral("MinimizeWindow.png"), QSize(20, 20), SkinButtons::drawMinimizeIcon),
        painted(QStringLiteral("MaximizeWindow.png"), QSize(20, 20), SkinButtons::drawMaximizeIcon),
        painted(QStringLiteral("RestoreWindow.png"), QSize(20, 20), SkinButtons::drawRestoreIcon),
        painted(QStringLiteral("AdvancedOptions.png"), QSize(142, 20),
                SkinButtons::drawOptionsLink),
        painted(QStringLiteral("OpenOutFolder.png"), QSize(32, 27),
                SkinButtons::drawOpenFolderIcon),
        button(QStringLiteral("help.png"), footerHelpSize, Tone::Purple, State::Normal),
        button(QStringLiteral("about.png"), footerAboutSize, Tone::Purple, State::Normal),
        button(QStringLiteral("batch_settings.png"), footerAboutSize, Tone::Purple, State::Normal),
        painted(QStringLiteral("checkbox_unchecked.png"), indicatorSize,
                [](QPainter& aPainter, const QRect& aRect) {
                    // The lambda fixes the checked flag, for which the catalogue's drawing
                    // signature has no room.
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

// The apply and cancel faces listed here are also meant for the batch settings and message
// dialogs, whose own lists have none. A new size or tone for them therefore shows in those dialogs
// as well.
QList<SkinImage> optionsDialogImages()
{
    using namespace SkinDrawing;
    const QSize buttonSize(128, 30);
    return {
        painted(QStringLiteral("OptionsBackground.png"), QSize(495, 255),
                SkinBackgrounds::drawOptionsDialog),
        button(QStringLiteral("options_apply.png"), buttonSize, Tone::Green, State::Normal),
        button(QStringLiteral("options_apply_pressed.png"), buttonSize, Tone::Green,
               State::Pressed),
        button(QStringLiteral("options_cancel.png"), buttonSize, Tone::Dusk, State::Normal),
        button(QStringLiteral("options_cancel_pressed.png"), buttonSize, Tone::Dusk,
               State::Pressed),
        button(QStringLiteral("options_reset.png"), buttonSize, Tone::Dusk, State::Normal),
        button(QStringLiteral("options_reset_pressed.png"), buttonSize, Tone::Dusk, State::Pressed),
        painted(QStringLiteral("options_combo_dropdown.png"), QSize(23, 18),
                SkinPieces::drawOptionsComboArrow),
    };
}

// The batch settings dialog shares the options dialog's Save and Cancel faces.
QList<SkinImage> batchSettingsImages()
{
    using namespace SkinDrawing;
    // These buttons have no caption, so the glyph is part of the face. The pressed face repeats
    // the glyph size of the normal one, and so the glyph only shifts: a folder of 14 centred in a
    // height of 21 spans 3.5 to 17.5, and 4.5 to 18.5 when pressed.
    const QSize smallSize(30, 21);
    return {
        painted(QStringLiteral("BatchSettingsBackground.png"), QSize(495, 390),
                SkinBackgrounds::drawBatchSettingsDialog),
        button(QStringLiteral("batch_browse.png"), smallSize, Tone::Dusk, State::Normal,
               glyphFolder, 14),
        button(QStringLiteral("batch_browse_pressed.png"), smallSize, Tone::Dusk, State::Pressed,
               glyphFolder, 14),
        button(QStringLiteral("batch_clear.png"), smallSize, Tone::Dusk, State::Normal, glyphCross,
               10),
        button(QStringLiteral("batch_clear_pressed.png"), smallSize, Tone::Dusk, State::Pressed,
               glyphCross, 10),
    };
}

// The encoder output dialog shares the About box's Close faces.
QList<SkinImage> encoderOutputImages()
{
    return {painted(QStringLiteral("EncoderOutputBackground.png"), QSize(600, 400),
                    SkinBackgrounds::drawEncoderOutputDialog)};
}

QList<SkinImage> aboutBoxImages()
{
    using namespace SkinDrawing;
    // Equal to the button size of the options dialog but a separate constant, so changing one
    // leaves the other as it is.
    const QSize buttonSize(128, 30);
    return {
        painted(QStringLiteral("AboutBackground.png"), QSize(440, 255),
                SkinBackgrounds::drawAboutBox),
        button(QStringLiteral("about_close.png"), buttonSize, Tone::Dusk, State::Normal),
        button(QStringLiteral("about_close_pressed.png"), buttonSize, Tone::Dusk, State::Pressed),
    };
}

// The questions and notices share the options dialog's Save and Cancel faces.
QList<SkinImage> messageDialogImages()
{
    return {painted(QStringLiteral("MessageBackground.png"), QSize(440, 200),
                    SkinBackgrounds::drawMessageDialog)};
}

// One white image serves each glyph in all states, since the colour is applied later. The number
// is the side of a square in device-independent pixels; the folder's 15 becomes 30 device pixels
// at scale 2.
QList<SkinImage> glyphImages()
{
    using namespace SkinDrawing;
    return {
        glyph(QStringLiteral("plus"), 12, glyphPlus),
        glyph(QStringLiteral("folder"), 15, glyphFolder),
        glyph(QStringLiteral("minus"), 12, glyphMinus),
        glyph(QStringLiteral("play"), 14, glyphPlay),
        glyph(QStringLiteral("stop"), 13, glyphStop),
        glyph(QStringLiteral("gear"), 12, glyphGear),
        glyph(QStringLiteral("question"), 13, glyphQuestion),
        glyph(QStringLiteral("info"), 13, glyphInfo),
        glyph(QStringLiteral("sliders"), 13, glyphSliders),
        glyph(QStringLiteral("check"), 12, glyphCheck),
        glyph(QStringLiteral("cross"), 11, glyphCross),
        glyph(QStringLiteral("reset"), 12, glyphReset),
    };
}

// The three segments bypass withPainter() and are marked as pixel tiles, so their functions get
// the bare image at scale 1. They share one size, which lets them stand in the same bar. The error
// mark is an ordinary painted image.
QList<SkinImage> tableImages()
{
    const QSize segmentSize(7, 17);
    return {
        {QStringLiteral("tv_pb_bkg.png"), segmentSize, SkinPieces::drawEmptySegment, true},
        {QStringLiteral("tv_pb_chnk.png"), segmentSize, SkinPieces::drawFilledSegment, true},
        {QStringLiteral("tv_pb_fail.png"), segmentSize, SkinPieces::drawFailedSegment, true},
        painted(QStringLiteral("error.png"), QSize(14, 14), SkinPieces::drawErrorMark),
    };
}

} // namespace

// The order matters beyond the listing: main() hands the contact sheet this list together with the
// images rendered from it, in the same order. File names have to be unique, because a later entry
// with the same name would overwrite the earlier file.
QList<SkinImage> skinCatalogue()
{
    return mainWindowImages() + optionsDialogImages() + batchSettingsImages() + aboutBoxImages() +
           glyphImages() + encoderOutputImages() + messageDialogImages() + tableImages();
}

// Expects a scale of at least 1, as 0 would give an image without pixels.
QImage renderSkinImage(const SkinImage& aImage, int aScale)
{
    const int drawnScale = aImage.pixelTile ? 1 : aScale;
    QImage image(aImage.size * drawnScale, QImage::Format_ARGB32_Premultiplied);
    // Has to come before the drawing: withPainter() derives the rectangle from this ratio, and a
    // painter takes its scaling from it when it starts.
    image.setDevicePixelRatio(drawnScale);
    // A new QImage holds uninitialised pixels, which would show through wherever the drawing is
    // translucent or leaves a gap.
    image.fill(Qt::transparent);
    aImage.draw(image);
    // Painted images return here at every scale, and tiles at scale 1.
    if (drawnScale == aScale)
        return image;
    // The fast transformation takes the nearest pixel without blending. The progress track of 11
    // by 23 becomes 22 by 46 at scale 2, each pixel a block of 2 by 2; smooth scaling would blur
    // the seams.
    QImage repeated =
        image.scaled(aImage.size * aScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Without this ratio the enlarged tile would count as 22 by 46 device-independent pixels
    // instead of 11 by 23.
    repeated.setDevicePixelRatio(aScale);
    return repeated;
}

QString scaledFileName(const QString& aFileName, int aScale)
{
    if (aScale == 1)
        return aFileName;
    // The name must have an extension, as the suffix goes in at the last dot. For "glyph_plus.png"
    // the dot is at 10, giving "glyph_plus", "@2x" and ".png". Qt looks for this suffix when it
    // loads icons for screens with a higher pixel ratio.
    const qsizetype dot = aFileName.lastIndexOf(QLatin1Char('.'));
    return aFileName.left(dot) + QStringLiteral("@%1x").arg(aScale) + aFileName.mid(dot);
}
