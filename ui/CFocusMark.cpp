#include "CFocusMark.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>

namespace {

// Amber on the purple and green faces, with a dark edge for the light bands.
const QColor kEdgeTone(74, 28, 104);
const QColor kRingTone(255, 176, 32);
constexpr int kRingWidth = 3;
constexpr qreal kCornerRadius = 6.0;

// Gives the ring its width: the frame lies that far around its control.
class CRingWidth : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric aMetric, const QStyleOption* apOption,
                    const QWidget* apWidget) const override
    {
        if (aMetric == PM_FocusFrameHMargin || aMetric == PM_FocusFrameVMargin)
            return kRingWidth;
        return QProxyStyle::pixelMetric(aMetric, apOption, apWidget);
    }
};

// A control that hands its focus to an inner widget is marked as a whole.
QWidget* controlOf(QWidget* apFocused)
{
    QWidget* control = apFocused;
    while (control->parentWidget() && control->parentWidget()->focusProxy() == control)
        control = control->parentWidget();
    return control;
}

} // namespace

CFocusMark::CFocusMark(QWidget* apWindow)
    : QFocusFrame(apWindow)
    , mpWindow(apWindow)
{
    setObjectName(QStringLiteral("mpFocusMark"));
    auto* ringWidth = new CRingWidth;
    ringWidth->setParent(this);
    setStyle(ringWidth);
    // Until it has a control to ring, shown with its window.
    hide();
    connect(qApp, &QApplication::focusChanged, this, &CFocusMark::follow);
}

void CFocusMark::follow()
{
    QWidget* focused = mpWindow->focusWidget();
    if (focused != mpKeyTarget) {
        if (mpKeyTarget)
            mpKeyTarget->removeEventFilter(this);
        mpKeyTarget = focused;
        if (focused)
            focused->installEventFilter(this);
    }
    const bool byKeyboard = mpWindow->testAttribute(Qt::WA_KeyboardFocusChange);
    setWidget(focused && byKeyboard ? controlOf(focused) : nullptr);
}

bool CFocusMark::eventFilter(QObject* apWatched, QEvent* apEvent)
{
    if (apWatched == mpKeyTarget && apEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(apEvent)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            mpWindow->setAttribute(Qt::WA_KeyboardFocusChange);
            follow();
        }
    }
    return QFocusFrame::eventFilter(apWatched, apEvent);
}

// The frame is masked to the band around its control.
void CFocusMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const QRectF edge = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(kEdgeTone, 1.0));
    painter.drawRoundedRect(edge, kCornerRadius, kCornerRadius);
    const qreal inset = 0.5 + (kRingWidth - 1) / 2.0;
    const QRectF ring =
        QRectF(rect()).adjusted(inset + 0.5, inset + 0.5, -inset - 0.5, -inset - 0.5);
    painter.setPen(QPen(kRingTone, kRingWidth - 1.0));
    painter.drawRoundedRect(ring, kCornerRadius - 1.5, kCornerRadius - 1.5);
}
