#include "jobs/SHeaderView.h"

#include "jobs/CJobsTableModel.h"

namespace {

constexpr int ProgressSectionWidth = 132;

} // namespace

SHeaderView::SHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    connect(this, &QHeaderView::sectionResized, this, &SHeaderView::updateSizes);
    // Fitting all sections at once reports each new size before it is stored, so a correction
    // made during the report is overwritten; the queued one runs after the sizes are in place.
    connect(this, &QHeaderView::sectionResized, this, &SHeaderView::updateSizes,
            Qt::QueuedConnection);
}

SHeaderView::~SHeaderView() = default;

void SHeaderView::updateSizes()
{
    resizeSection(CJobsTableModel::ProgressColumn, ProgressSectionWidth);
}
