#include "jobs/CProgressItemDelegate.h"

#include "engine/CBatchReport.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"

#include <QPainter>
#include <QPixmap>

namespace {

constexpr int SegmentCount = 10;
constexpr int BarOffset = 5;
constexpr int TextGap = 4;
// Faint enough to read as "did not finish", strong enough that the point it reached shows.
constexpr qreal DimmedOpacity = 0.4;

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

const QImage& failedSegment()
{
    static const QImage image(QStringLiteral(":quorvex/images/video/tv_pb_fail.png"));
    return image;
}

QPixmap barPixmap(int aFilledSegments, const QImage& aFilled)
{
    const QImage& empty = emptySegment();
    if (empty.isNull())
        return QPixmap();
    QPixmap bar(empty.width() * SegmentCount, empty.height());
    bar.fill(Qt::transparent);
    QPainter painter(&bar);
    for (int segment = 0; segment < SegmentCount; ++segment)
        painter.drawImage(segment * empty.width(), 0, segment < aFilledSegments ? aFilled : empty);
    return bar;
}

} // namespace

CProgressItemDelegate::CProgressItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// A failed job's bar is red and full, whatever it reached, with no percentage: the engine counts
// it as done, and a share of a failure means nothing. A job that was interrupted or skipped keeps
// its value, dimmed. A selected row is painted in the selection's colours, so that the text stays
// readable on it.
void CProgressItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const QVariant statusData = index.data(JobStatusRole);
    const int status = statusData.isValid() ? statusData.toInt() : int(CJobModel::Ready);
    const bool failed = status == CJobModel::Failed;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    // "45% 1:20" on one line, even where the cell is a little narrow for it.
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);

    painter->save();
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    painter->setPen(
        option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    // Without a length to measure against there is no bar to fill, only how far the job has come.
    if (index.data(ConvertedSecondsRole).isValid()) {
        const QRect textRect(option.rect.left() + BarOffset, option.rect.top() + BarOffset + 1,
                             option.rect.width() - BarOffset, emptySegment().height());
        painter->drawText(textRect, text(index), oneLine);
        painter->restore();
        return;
    }
    if (status == CJobModel::Interrupted || status == CJobModel::Skipped)
        painter->setOpacity(DimmedOpacity);
    const QPixmap bar = failed ? barPixmap(SegmentCount, failedSegment())
                               : barPixmap(index.data(JobDataRole).toInt() / 10, filledSegment());
    const QRect barRect(option.rect.left() + BarOffset, option.rect.top() + BarOffset, bar.width(),
                        bar.height());
    painter->drawPixmap(barRect, bar);
    if (!failed) {
        const QRect textRect(barRect.right() + TextGap, barRect.top() + 1,
                             option.rect.right() - barRect.right() - TextGap, bar.height());
        painter->drawText(textRect, text(index), oneLine);
    }
    painter->restore();
}

// "45%", or with the time left while the job runs, "45% 1:20" ("45% estimating…" before there is
// an estimate); "0:01:02 converted" while a job of unknown length runs.
QString CProgressItemDelegate::text(const QModelIndex& aIndex)
{
    const QVariant converted = aIndex.data(ConvertedSecondsRole);
    if (converted.isValid())
        return tr("%1 converted")
            .arg(CBatchReport::clockText(converted.toInt(), CBatchReport::Hours::Always));
    const QString percent = QStringLiteral("%1%").arg(aIndex.data(JobDataRole).toInt());
    const QVariant left = aIndex.data(SecondsLeftRole);
    if (!left.isValid() || left.toInt() < 0) {
        // A running job has no estimate until it has shown its speed for a while.
        const bool running = aIndex.data(JobStatusRole).toInt() == CJobModel::InProgress;
        return running ? percent + QLatin1Char(' ') + tr("estimating…") : percent;
    }
    return percent + QLatin1Char(' ') + CBatchReport::clockText(left.toInt());
}
