#include "CWindowShell.h"

#include "app/centerOnScreen.h"
#include "app/skinPixmap.h"
#include "ui/CFocusMark.h"
#include "ui/shapeWindow.h"
#include "ui_CMainWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

const char* const kApplicationStyleSheet =
    "QCheckBox::indicator:unchecked {image: url(:/quorvex/images/video/checkbox_unchecked.png);}"
    "QCheckBox::indicator:checked {image: url(:/quorvex/images/video/checkbox_checked.png);}"
    "QComboBox{background-color: rgb(96, 96, 96);color: rgb(255, 255, 255);border: 1px solid;"
    "border-top-color:rgb(57,57,57);border-left-color:rgb(106,106,106);"
    "border-bottom-color:rgb(191,191,191);border-right-color:transparent;}"
    "QComboBox::drop-down{image: url(:/quorvex/images/video/combo_arrow.png);}"
    "QProgressBar{border: 1px; border-color: transparent; "
    "background-image: url(:/quorvex/images/video/pb_bkg.png);}"
    "QProgressBar::chunk{background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
    "stop: 0 rgb(136,195,73), stop: 1 rgb(27,163,73));border: 1px;border-style: solid;"
    "border-color: rgb(124,174,65) transparent rgb(255,255,255) rgb(157,200,155);width: 9px;}"
    "QTableView{background-color: rgb(103, 55, 131);alternate-background-color: rgb(97, 46, 126);"
    "gridline-color: rgb(119, 75, 144);color: rgb(255,255,255);selection-color: rgb(0, 0, 0);"
    "selection-background-color: rgb(255,255,255);}"
    "QTableView::indicator:checked {image: url(:/quorvex/images/video/tv_checkbox_checked.png);}"
    "QTableView::indicator:unchecked "
    "{image: url(:/quorvex/images/video/tv_checkbox_unchecked.png);}";

} // namespace

CWindowShell::CWindowShell(QMainWindow& aWindow, Ui::CMainWindow& aUi)
    : QObject(&aWindow)
    , mWindow(aWindow)
    , mUi(aUi)
{
    applySkin();
    connect(mUi.mpCloseButton, &QPushButton::clicked, &mWindow, &QWidget::close);
}

void CWindowShell::applySkin()
{
    // Setting the same sheet again repolishes every widget, this window's too, and a widget
    // repolished before it gets its palette loses that palette when it is shown.
    const QString applicationStyleSheet = QString::fromLatin1(kApplicationStyleSheet);
    if (qApp->styleSheet() != applicationStyleSheet)
        qApp->setStyleSheet(applicationStyleSheet);
    mUi.centralwidget->setStyleSheet(QString::fromLatin1(kNoStyleFocusCue));
    mUi.mpCloseButton->setIcon(QIcon(skinPixmap(QStringLiteral("CloseWindow.png"))));
    mUi.mpAboutButton->setIcon(QIcon(skinPixmap(QStringLiteral("about.png"))));
    mUi.mpHelpButton->setIcon(QIcon(skinPixmap(QStringLiteral("help.png"))));
    mUi.mpLogoLabel->hide();
    mUi.mpConverterLogoLabel->hide();
    mUi.mpConverterLogoLabel2->hide();

    const QString backgroundFile = QStringLiteral("MainBackround.png");
    QPalette skin = mWindow.palette();
    skin.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::white));
    skin.setBrush(QPalette::All, QPalette::ButtonText, QBrush(Qt::white));
    skin.setBrush(QPalette::All, QPalette::Window, QBrush(skinPixmap(backgroundFile)));
    mWindow.setPalette(skin);
    mWindow.setAutoFillBackground(true);
    shapeWindow(&mWindow, backgroundFile);
}

void CWindowShell::center()
{
    centerOnScreen(&mWindow);
}

void CWindowShell::restorePosition(const std::optional<QPoint>& aPosition)
{
    if (aPosition && titleBandWithinReach(*aPosition))
        mWindow.move(*aPosition);
}

QPoint CWindowShell::position() const
{
    return mWindow.pos();
}

// A window remembered on a screen that is gone, or moved off every screen, would be out of
// reach: it starts centred instead.
bool CWindowShell::titleBandWithinReach(const QPoint& aPosition) const
{
    const QPoint titleBand = aPosition + QPoint(mWindow.width() / 2, 20);
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(titleBand))
            return true;
    }
    return false;
}

void CWindowShell::bringToFront()
{
    mWindow.show();
    mWindow.setWindowState(mWindow.windowState() & ~Qt::WindowMinimized);
    mWindow.activateWindow();
    mWindow.raise();
}
