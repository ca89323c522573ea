#include "CEncoderOutputDialog.h"

#include "app/centerOnScreen.h"
#include "ui/skinDialog.h"
#include "ui_CEncoderOutputDialog.h"

#include <QDir>
#include <QFontDatabase>
#include <QScrollBar>

namespace {

// Over the dialogs' shared look: the output in the dark field of the dialogs' boxes, with scroll
// bars in the skin's purple.
const char* const kOutputStyleSheet =
    "QLabel#mpSourceLabel{font: 9pt \"Arial\";color: rgb(224, 206, 238);}"
    "QPlainTextEdit{background-color: rgb(22, 9, 30);color: rgb(236, 228, 242);border: 1px solid;"
    "border-top-color:rgb(10,10,10);border-left-color:rgb(10,10,10);"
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

CEncoderOutputDialog::CEncoderOutputDialog(QWidget* parent)
    : QDialog(parent)
    , mpUi(new Ui::CEncoderOutputDialog)
{
    mpUi->setupUi(this);
    skinDialog(this, QStringLiteral("EncoderOutputBackground.png"));
    setStyleSheet(styleSheet() + QString::fromLatin1(kOutputStyleSheet));
    mpUi->mpCloseButton->setStyleSheet(QString::fromLatin1(kCloseStyleSheet));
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
    mpUi->mpOutputEdit->setPlainText(aOutput);
    mpUi->mpOutputEdit->moveCursor(QTextCursor::End);
    mpUi->mpOutputEdit->horizontalScrollBar()->setValue(0);
}

int CEncoderOutputDialog::init()
{
    centerOnScreen(this);
    return 0;
}

void CEncoderOutputDialog::on_mpCloseButton_clicked(bool)
{
    accept();
}
