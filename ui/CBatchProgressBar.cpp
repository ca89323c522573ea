/*
 * Paints the bar without its text, then draws the same text twice, each time clipped to one part
 * of the bar, so that a letter crossing the edge changes colour there.
 */
#include "CBatchProgressBar.h"

#include <QPainter>
#include <QStyleOptionProgressBar>
#include <QStylePainter>

const QColor CBatchProgressBar::kTextOnFilled(16, 28, 8);
const QColor CBatchProgressBar::kTextOnEmpty(255, 255, 255);

CBatchProgressBar::CBatchProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
}

void CBatchProgressBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionProgressBar option;
    initStyleOption(&option);
    const bool showText = option.textVisible;
    option.textVisible = false;
    painter.drawControl(QStyle::CE_ProgressBar, option);
    if (!showText)
        return;
    const QRect filled(rect().left(), rect().top(), filledWidth(), rect().height());
    // With 50 of 200 pixels filled, this part starts at 50 and is 150 wide: no overlap, no gap.
    const QRect empty(filled.right() + 1, rect().top(), rect().width() - filled.width(),
                      rect().height());
    for (const auto& [part, colour] :
         {std::pair{filled, kTextOnFilled}, std::pair{empty, kTextOnEmpty}}) {
        painter.save();
        painter.setClipRect(part);
        painter.setPen(colour);
        painter.drawText(rect(), int(alignment()), text());
        painter.restore();
    }
}

int CBatchProgressBar::filledWidth() const
{
    const qint64 range = qint64(maximum()) - minimum();
    if (range <= 0)
        return 0;
    // Multiplied first, in 64 bits: width 200 at 100 of 300 gives 66.
    return int(qint64(width()) * (qint64(value()) - minimum()) / range);
}
