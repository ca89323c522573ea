#include "CWindowShell.h"

#include "app/centerOnScreen.h"
#include "app/skinPixmap.h"
#include "ui/CFocusMark.h"
#include "ui/shapeWindow.h"
#include "ui_CMainWindow.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSizeGrip>

#include <algorithm>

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

const QString kFaceFile = QStringLiteral("MainBackround.png");

// The face is drawn for 702x590. Stretched to another size, only its plain middles grow: the
// table's middle rows downwards, the column right of the panel's last divider across. Around them
// the title strip, the toolbar band, the panel with its dividers and the footer keep their places
// from the nearest edge, as the form's layout keeps its widgets.
const QMargins kFixedFaceEdges(520, 150, 22, 190);
constexpr qreal kCornerRadius = 10;
// Room for eleven rows of the table; it fits a 1366x768 screen at 125 % beside a panel.
const QSize kMinimumSize(702, 460);
constexpr int kTableMinimumHeight = 120;
constexpr int kTitleStripHeight = 75;

QPixmap stretchedFace(const QPixmap& aFace, const QSize& aSize)
{
    const qreal ratio = aFace.devicePixelRatio();
    QPixmap face(aSize * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(Qt::transparent);
    const QSize drawn = aFace.deviceIndependentSize().toSize();
    const int fromX[] = {0, kFixedFaceEdges.left(), drawn.width() - kFixedFaceEdges.right(),
                         drawn.width()};
    const int fromY[] = {0, kFixedFaceEdges.top(), drawn.height() - kFixedFaceEdges.bottom(),
                         drawn.height()};
    const int toX[] = {0, kFixedFaceEdges.left(), aSize.width() - kFixedFaceEdges.right(),
                       aSize.width()};
    const int toY[] = {0, kFixedFaceEdges.top(), aSize.height() - kFixedFaceEdges.bottom(),
                       aSize.height()};
    QPainter painter(&face);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRectF target(toX[column], toY[row], toX[column + 1] - toX[column],
                                toY[row + 1] - toY[row]);
            const QRectF source(fromX[column] * ratio, fromY[row] * ratio,
                                (fromX[column + 1] - fromX[column]) * ratio,
                                (fromY[row + 1] - fromY[row]) * ratio);
            painter.drawPixmap(target, aFace, source);
        }
    }
    return face;
}

// The face's outline, a rounded rectangle, at the window's size.
QRegion outlineAt(const QSize& aSize)
{
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(aSize)), kCornerRadius, kCornerRadius);
    return QRegion(outline.toFillPolygon().toPolygon());
}

} // namespace

CWindowShell::CWindowShell(QMainWindow& aWindow, Ui::CMainWindow& aUi)
    : QObject(&aWindow)
    , mWindow(aWindow)
    , mUi(aUi)
{
    applySkin();
    addTitleButtons();
    makeResizable();
    connect(mUi.mpCloseButton, &QPushButton::clicked, &mWindow, &QWidget::close);
    mWindow.installEventFilter(this);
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

    mFace = skinPixmap(kFaceFile);
    QPalette skin = mWindow.palette();
    skin.setBrush(QPalette::All, QPalette::WindowText, QBrush(Qt::white));
    skin.setBrush(QPalette::All, QPalette::ButtonText, QBrush(Qt::white));
    mWindow.setPalette(skin);
    mWindow.setAutoFillBackground(true);
    wearSkinAtSize();
}

// The table takes every row of room the window gains; in the panel, the Convert column takes the
// width, so that the folder and format columns stay over the face's dividers.
void CWindowShell::makeResizable()
{
    mWindow.setMinimumSize(kMinimumSize);
    mWindow.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    mUi.mpTableView->setMinimumHeight(kTableMinimumHeight);
    mUi.mpTableView->setMaximumHeight(QWIDGETSIZE_MAX);
    mUi.mpTableView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The strip is as high as its face: the gap under the window buttons asked for more, which
    // the fixed window never gave.
    const int stripGap = mUi.verticalSpacer_6->sizeHint().height() -
                         (mUi.horizontalLayoutLogo->sizeHint().height() - kTitleStripHeight);
    mUi.verticalSpacer_6->changeSize(mUi.verticalSpacer_6->sizeHint().width(),
                                     std::max(0, stripGap), QSizePolicy::Minimum,
                                     QSizePolicy::Fixed);
    QBoxLayout* rows = mUi.verticalLayout_4;
    for (int item = 0; item < rows->count(); ++item)
        rows->setStretch(item, rows->itemAt(item)->layout() == mUi.horizontalLayoutTable ? 1 : 0);
    QBoxLayout* panel = mUi.horizontalLayoutInputOutput;
    const int beforeConvert = panel->indexOf(mUi.horizontalSpacer_10);
    const QSize gap = mUi.horizontalSpacer_10->sizeHint();
    mUi.horizontalSpacer_10->changeSize(gap.width(), gap.height(), QSizePolicy::Expanding,
                                        QSizePolicy::Minimum);
    panel->setStretch(beforeConvert, 1);
    // Frameless, the window has no edges for the window manager to drag.
    mpSizeGrip = new QSizeGrip(&mWindow);
    mpSizeGrip->setObjectName(QStringLiteral("mpSizeGrip"));
}

void CWindowShell::addTitleButtons()
{
    mpMinimizeButton = addTitleButton("mpMinimizeButton", tr("Minimize"));
    mpMinimizeButton->setAccessibleDescription(tr("Puts the window away to the task bar"));
    mpMaximizeButton = addTitleButton("mpMaximizeButton", tr("Maximize"));
    mpMaximizeButton->setAccessibleDescription(
        tr("Gives the window the whole screen, or its own size again"));
    // After Close, as they come after it in the form's order of reading.
    QWidget::setTabOrder(mUi.mpCloseButton, mpMinimizeButton);
    QWidget::setTabOrder(mpMinimizeButton, mpMaximizeButton);
    mpMinimizeButton->setIcon(QIcon(skinPixmap(QStringLiteral("MinimizeWindow.png"))));
    showMaximizeLook();
    connect(mpMinimizeButton, &QPushButton::clicked, &mWindow, &QWidget::showMinimized);
    connect(mpMaximizeButton, &QPushButton::clicked, this, &CWindowShell::toggleMaximized);
    QBoxLayout* column = mUi.verticalLayout_5;
    const int place = column->indexOf(mUi.mpCloseButton);
    column->removeWidget(mUi.mpCloseButton);
    auto* row = new QHBoxLayout;
    constexpr int kButtonGap = 4;
    row->setSpacing(kButtonGap);
    row->addWidget(mpMinimizeButton);
    row->addWidget(mpMaximizeButton);
    row->addWidget(mUi.mpCloseButton);
    column->insertLayout(place, row);
}

// Made like Close: a flat disc of the skin's, reached with Tab.
QPushButton* CWindowShell::addTitleButton(const char* apName, const QString& aDescription)
{
    auto* button = new QPushButton(mUi.centralwidget);
    button->setObjectName(QLatin1String(apName));
    button->setAccessibleName(aDescription);
    button->setFixedSize(mUi.mpCloseButton->size().expandedTo(mUi.mpCloseButton->minimumSize()));
    button->setIconSize(mUi.mpCloseButton->iconSize());
    button->setCursor(mUi.mpCloseButton->cursor());
    button->setFocusPolicy(mUi.mpCloseButton->focusPolicy());
    button->setFlat(true);
    return button;
}

void CWindowShell::toggleMaximized()
{
    if (mWindow.isMaximized())
        mWindow.showNormal();
    else
        mWindow.showMaximized();
}

// The restoring face is read only once the window is maximized.
void CWindowShell::showMaximizeLook()
{
    const bool maximized = mWindow.isMaximized();
    mpMaximizeButton->setIcon(QIcon(skinPixmap(maximized ? QStringLiteral("RestoreWindow.png")
                                                         : QStringLiteral("MaximizeWindow.png"))));
    mpMaximizeButton->setAccessibleName(maximized ? tr("Restore") : tr("Maximize"));
}

void CWindowShell::wearSkinAtSize()
{
    const QSize size = mWindow.size();
    QPalette skin = mWindow.palette();
    skin.setBrush(QPalette::All, QPalette::Window, QBrush(stretchedFace(mFace, size)));
    mWindow.setPalette(skin);
    shapeWindow(&mWindow, outlineAt(size));
    if (mpSizeGrip) {
        const QSize grip = mpSizeGrip->sizeHint();
        mpSizeGrip->setGeometry(QRect(
            QPoint(size.width() - grip.width() - 4, size.height() - grip.height() - 4), grip));
        mpSizeGrip->raise();
    }
}

bool CWindowShell::eventFilter(QObject* apWatched, QEvent* apEvent)
{
    if (apWatched == &mWindow && apEvent->type() == QEvent::Resize) {
        wearSkinAtSize();
        emit frameChanged();
    }
    if (apWatched == &mWindow && apEvent->type() == QEvent::WindowStateChange) {
        showMaximizeLook();
        emit frameChanged();
    }
    return QObject::eventFilter(apWatched, apEvent);
}

void CWindowShell::center()
{
    centerOnScreen(&mWindow);
}

void CWindowShell::restoreFrame(const std::optional<QPoint>& aPosition,
                                const std::optional<QSize>& aSize, bool aMaximized)
{
    if (aSize)
        mWindow.resize(aSize->expandedTo(mWindow.minimumSize()));
    if (aPosition && titleBandWithinReach(*aPosition))
        mWindow.move(*aPosition);
    else
        center();
    fitOnScreen();
    if (aMaximized)
        mWindow.setWindowState(mWindow.windowState() | Qt::WindowMaximized);
}

// Shrunk to the screen's free area where it is larger, down to its smallest size, and moved
// inside it.
void CWindowShell::fitOnScreen()
{
    const QScreen* screen = QGuiApplication::screenAt(mWindow.geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QSize size = mWindow.size().boundedTo(area.size()).expandedTo(mWindow.minimumSize());
    mWindow.resize(size);
    // Still too large: the title strip's right end, with Close, and its top stay on the screen.
    const int x = size.width() > area.width()
                      ? area.right() + 1 - size.width()
                      : std::clamp(mWindow.x(), area.left(), area.right() + 1 - size.width());
    const int y = size.height() > area.height()
                      ? area.top()
                      : std::clamp(mWindow.y(), area.top(), area.bottom() + 1 - size.height());
    mWindow.move(x, y);
}

QSize CWindowShell::normalSize() const
{
    return mWindow.isMaximized() ? mWindow.normalGeometry().size() : mWindow.size();
}

bool CWindowShell::isMaximized() const
{
    return mWindow.isMaximized();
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
