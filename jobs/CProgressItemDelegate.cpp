#include "jobs/CProgressItemDelegate.h"

#include "engine/CBatchReport.h"
#include "jobs/CJobsTableModel.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int SegmentCount = 10;
constexpr int BarOffset = 5;
constexpr int TextGap = 4;

const QImage& emptySegment()
{
    static const QImage image(QStringLiteral(":quorvex/images/video/tv_pb_bkg.png"));
    return image;
}

const QImage& filledSegment()
{
    static const QImage image(QStringLiteral(":quorvex/images/video/tv_pb_chnk.png"));
    return image;
}

QPixmap barPixmap(int aFilledSegments)
{
    const QImage& empty = emptySegment();
    if (empty.isNull())
        return QPixmap();
    QPixmap bar(empty.width() * SegmentCount, empty.height());
    bar.fill(Qt::transparent);
    QPainter painter(&bar);
    for (int segment = 0; segment < SegmentCount; ++segment)
        painter.drawImage(segment * empty.width(), 0,
                          segment < aFilledSegments ? filledSegment() : empty);
    return bar;
}

} // namespace

CProgressItemDelegate::CProgressItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void CProgressItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    // Without a length to measure against there is no bar to fill, only how far the job has come.
    if (index.data(ConvertedSecondsRole).isValid()) {
        const QRect textRect(option.rect.left() + BarOffset, option.rect.top() + BarOffset + 1,
                             option.rect.width() - BarOffset, emptySegment().height());
        painter->drawText(textRect, text(index), QTextOption());
        return;
    }
    const int progress = index.data(JobDataRole).toInt();
    const QPixmap bar = barPixmap(progress / 10);
    const QRect barRect(option.rect.left() + BarOffset, option.rect.top() + BarOffset, bar.width(),
                        bar.height());
    painter->drawPixmap(barRect, bar);
    const QRect textRect(barRect.right() + TextGap, barRect.top() + 1,
                         option.rect.right() - barRect.right() - TextGap, bar.height());
    painter->drawText(textRect, text(index), QTextOption());
}

// "45%", or with the time left while the job runs, "45% 1:20"; "0:01:02 converted" while a job of
// unknown length runs.
QString CProgressItemDelegate::text(const QModelIndex& aIndex)
{
    const QVariant converted = aIndex.data(ConvertedSecondsRole);
    if (converted.isValid())
        return tr("%1 converted")
            .arg(CBatchReport::clockText(converted.toInt(), CBatchReport::Hours::Always));
    const QString percent = QStringLiteral("%1%").arg(aIndex.data(JobDataRole).toInt());
    const QVariant left = aIndex.data(SecondsLeftRole);
    if (!left.isValid() || left.toInt() < 0)
        return percent;
    return percent + QLatin1Char(' ') + CBatchReport::clockText(left.toInt());
}
