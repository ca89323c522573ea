#include "jobs/SHeaderView.h"

#include "jobs/CJobsTableModel.h"

namespace {

constexpr int ProgressSectionWidth = 132;

} // namespace

SHeaderView::SHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    connect(this, &QHeaderView::sectionResized, this, &SHeaderView::updateSizes);
    connect(this, &QHeaderView::sectionResized, this, &SHeaderView::scheduleCheck);
}

SHeaderView::~SHeaderView() = default;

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
