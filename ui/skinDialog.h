#pragma once

#include <QString>

class QDialog;
class QPushButton;

// The dark look the dialogs share: the background image as window face and outline, white bold
// labels, dark combo boxes and the focus mark.
void skinDialog(QDialog* apDialog, const QString& aBackgroundFile);
// Return presses apDefault (Save, or Close) wherever the focus is, even on another button:
// a button is pressed by the keyboard only with Space. Escape cancels, as in every QDialog.
void useDialogKeys(QDialog* apDialog, QPushButton* apDefault);
// A large text (an encoder's output, the user guide) in the dark field of the dialogs' boxes,
// with scroll bars in the skin's purple.
void skinTextPanel(QDialog* apDialog);
// The face of the one button of a dialog that only shows something.
void skinCloseButton(QPushButton* apButton);
// The green Save and the dusk Cancel faces.
void skinSaveAndCancel(QPushButton* apSaveButton, QPushButton* apCancelButton);
// The dusk Cancel face alone.
void skinCancelButton(QPushButton* apButton);
