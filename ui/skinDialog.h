#pragma once

#include <QString>

class QDialog;
class QPushButton;

// The dark look the dialogs share: the background image as window face and outline, white bold
// labels, dark combo boxes and the focus mark.
void skinDialog(QDialog* apDialog, const QString& aBackgroundFile);
// The green Save and the dusk Cancel faces.
void skinSaveAndCancel(QPushButton* apSaveButton, QPushButton* apCancelButton);
