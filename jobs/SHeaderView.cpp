#include "jobs/SHeaderView.h"

#include "jobs/CJobsTableModel.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

namespace {

constexpr int ProgressSectionWidth = 132;
constexpr qreal kArrowWidth = 8;
constexpr qreal kArrowHeight = 4;
constexpr qreal kArrowMargin = 2;

} // namespace

SHeaderView::SHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    connect(this, &QHeaderView::sectionResized, this, &SHeaderView::updateSizes);
    connect(this, &QHeaderView::sectionResized, this, &SHeaderView::scheduleCheck);
}

SHeaderView::~SHeaderView() = default;

// The style's own indicator would not match the skin; the arrow is painted over the section.
void SHeaderView::initStyleOptionForIndex(QStyleOptionHeader* apOption, int aLogicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(apOption, aLogicalIndex);
    apOption->sortIndicator = QStyleOptionHeader::None;
}

void SHeaderView::paintSection(QPainter* apPainter, const QRect& aRect, int aLogicalIndex) const
{
    // The style leaves the painter clipped to what it drew.
    apPainter->save();
    QHeaderView::paintSection(apPainter, aRect, aLogicalIndex);
    apPainter->restore();
    if (!isSortIndicatorShown() || sortIndicatorSection() != aLogicalIndex)
        return;
    // Above the title, where a narrow column still has room.
    const bool ascending = sortIndicatorOrder() == Qt::AscendingOrder;
    const qreal middle = aRect.left() + aRect.width() / 2.0;
    const qreal top = aRect.top() + kArrowMargin;
    const qreal tip = ascending ? top : top + kArrowHeight;
    const qreal base = ascending ? top + kArrowHeight : top;
    QPainterPath arrow;
    arrow.moveTo(middle - kArrowWidth / 2, base);
    arrow.lineTo(middle + kArrowWidth / 2, base);
    arrow.lineTo(middle, tip);
    arrow.closeSubpath();
    apPainter->save();
    apPainter->setRenderHint(QPainter::Antialiasing);
    apPainter->fillPath(arrow, palette().color(QPalette::ButtonText));
    apPainter->restore();
}

void SHeaderView::updateSizes()
{
    resizeSection(CJobsTableModel::ProgressColumn, ProgressSectionWidth);
}

// Fitting all sections at once reports each new size before it is stored, so a correction made
// during the report is overwritten; one check after the sizes are in place puts it right, however
// many sections the fitting changed.
void SHeaderView::scheduleCheck()
{
    if (mCheckScheduled)
        return;
    mCheckScheduled = true;
    QMetaObject::invokeMethod(this, &SHeaderView::check, Qt::QueuedConnection);
}

void SHeaderView::check()
{
    mCheckScheduled = false;
    if (sectionSize(CJobsTableModel::ProgressColumn) != ProgressSectionWidth)
        updateSizes();
}
