/*
 * Shows one job's source path and encoder output in a skinned dialog. The constructor sets the
 * look once; setOutput() replaces both texts and can be called again for another job.
 */
#include "CEncoderOutputDialog.h"

#include "app/centerOnScreen.h"
#include "ui/skinDialog.h"
#include "ui_CEncoderOutputDialog.h"

#include <QDir>
#include <QFontDatabase>
#include <QScrollBar>

namespace {

// Over the dialogs' shared look: the file's name in plain weight.
const char* const kSourceStyleSheet =
    "QLabel#mpSourceLabel{font: 9pt \"Arial\";color: rgb(224, 206, 238);}";

} // namespace

CEncoderOutputDialog::CEncoderOutputDialog(QWidget* parent)
    : QDialog(parent)
    , mpUi(new Ui::CEncoderOutputDialog)
{
    mpUi->setupUi(this);
    skinDialog(this, QStringLiteral("EncoderOutputBackground.png"));
    // Appended, because setting a sheet discards the one already there.
    setStyleSheet(styleSheet() + QString::fromLatin1(kSourceStyleSheet));
    skinTextPanel(this);
    skinCloseButton(mpUi->mpCloseButton);
    useDialogKeys(this, mpUi->mpCloseButton);
    // The encoder lines up its stream descriptions and reports in columns.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(9);
    mpUi->mpOutputEdit->setFont(fixed);
}

CEncoderOutputDialog::~CEncoderOutputDialog()
{
    delete mpUi;
}

void CEncoderOutputDialog::setOutput(const QString& aSource, const QString& aOutput)
{
    const QString source = QDir::toNativeSeparators(aSource);
    mpUi->mpSourceLabel->setText(source);
    mpUi->mpSourceLabel->setToolTip(source);
    // Set as plain text, so characters such as < in the output are not taken for markup.
    mpUi->mpOutputEdit->setPlainText(aOutput);
    mpUi->mpOutputEdit->moveCursor(QTextCursor::End);
    // Moving to the end of a long last line can scroll sideways; this brings the start of the
    // lines back into view.
    mpUi->mpOutputEdit->horizontalScrollBar()->setValue(0);
}

// Centres the dialog; the result is always 0.
int CEncoderOutputDialog::init()
{
    centerOnScreen(this);
    return 0;
}

void CEncoderOutputDialog::on_mpCloseButton_clicked(bool)
{
    accept();
}
