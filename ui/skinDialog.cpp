/*
 * Gives dialogs their skin through palette, window mask and style sheets. skinDialog lays the base
 * for the whole dialog and has to run before skinTextPanel, which adds its rules to the sheet
 * already set. The button functions set a sheet on the button itself, so they don't depend on that
 * order.
 */
#include "skinDialog.h"

#include "app/skinPixmap.h"
#include "ui/CFocusMark.h"
#include "ui/shapeWindow.h"

#include <QDialog>
#include <QPalette>
#include <QPushButton>

namespace {

// Set on the dialog, these rules reach its child widgets too, so each one names the widget class
// it is for.
const char* const kDialogStyleSheet =
    "QLabel{border: none;background-color: transparent;font: bold 9pt \"Arial\";color: #ffffff;}"
    "QComboBox{background-color: rgb(22, 9, 30);color: rgb(255, 255, 255);border: 1px solid;"
    "border-top-color:rgb(10,10,10);border-left-color:rgb(10,10,10);"
    "border-bottom-color:rgb(94,94,94);border-right-color:transparent;}"
    "QComboBox::drop-down{image: url(:/quorvex/images/video/options_combo_dropdown.png);}";

const char* const kSaveStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/options_apply.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/options_apply_pressed.png);}";

const char* const kCancelStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/options_cancel.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/options_cancel_pressed.png);}";

// The arrow buttons shrink to nothing, leaving only the handle, whose minimum of 24 pixels keeps
// it easy to grab however long the text is.
const char* const kTextPanelStyleSheet =
    "QPlainTextEdit, QTextBrowser{background-color: rgb(22, 9, 30);color: rgb(236, 228, 242);"
    "border: 1px solid;border-top-color:rgb(10,10,10);border-left-color:rgb(10,10,10);"
    "border-bottom-color:rgb(94,94,94);border-right-color:rgb(94,94,94);"
    "selection-background-color: rgb(255, 255, 255);selection-color: rgb(0, 0, 0);}"
    "QScrollBar{background: rgb(40, 16, 56);border: none;}"
    "QScrollBar:vertical{width: 12px;}"
    "QScrollBar:horizontal{height: 12px;}"
    "QScrollBar::handle{background: rgb(119, 75, 144);border: 1px solid rgb(157, 120, 180);"
    "border-radius: 4px;}"
    "QScrollBar::handle:vertical{min-height: 24px;}"
    "QScrollBar::handle:horizontal{min-width: 24px;}"
    "QScrollBar::add-line, QScrollBar::sub-line{width: 0px;height: 0px;}"
    "QScrollBar::add-page, QScrollBar::sub-page{background: none;}";

const char* const kCloseStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/about_close.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/about_close_pressed.png);}";

} // namespace

void skinDialog(QDialog* apDialog, const QString& aBackgroundFile)
{
    const QPixmap background = skinPixmap(aBackgroundFile);
    // Starts from the dialog's own palette, so roles other than the two set here keep their
    // colours.
    QPalette skin = apDialog->palette();
    skin.setBrush(QPalette::All, QPalette::WindowText, QColor(50, 100, 110));
    skin.setBrush(QPalette::All, QPalette::Window, QBrush(background));
    apDialog->setAutoFillBackground(true);
    apDialog->setPalette(skin);
    shapeWindow(apDialog, aBackgroundFile);
    // Replaces whatever sheet the dialog had, including rules added earlier by skinTextPanel.
    apDialog->setStyleSheet(QString::fromLatin1(kDialogStyleSheet) +
                            QString::fromLatin1(kNoStyleFocusCue));
    new CFocusMark(apDialog);
}

// Call this once all the buttons exist: findChildren sees only those already in the dialog, at any
// depth.
void useDialogKeys(QDialog* apDialog, QPushButton* apDefault)
{
    // Push buttons in a QDialog are auto-default from the start, so the focused one would take
    // Return from apDefault.
    for (QPushButton* button : apDialog->findChildren<QPushButton*>())
        button->setAutoDefault(false);
    apDefault->setDefault(true);
}

void skinSaveAndCancel(QPushButton* apSaveButton, QPushButton* apCancelButton)
{
    apSaveButton->setStyleSheet(QString::fromLatin1(kSaveStyleSheet));
    skinCancelButton(apCancelButton);
}

void skinCancelButton(QPushButton* apButton)
{
    apButton->setStyleSheet(QString::fromLatin1(kCancelStyleSheet));
}

void skinTextPanel(QDialog* apDialog)
{
    // Appends, because setStyleSheet alone would drop the label and combo box rules. A second call
    // would append the same rules again.
    apDialog->setStyleSheet(apDialog->styleSheet() + QString::fromLatin1(kTextPanelStyleSheet));
}

void skinCloseButton(QPushButton* apButton)
{
    apButton->setStyleSheet(QString::fromLatin1(kCloseStyleSheet));
}
