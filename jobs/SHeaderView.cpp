#include "jobs/SHeaderView.h"

#include "jobs/CJobsTableModel.h"

namespace {

constexpr int ProgressSectionWidth = 132;

} // namespace

SHeaderView::SHeaderView(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    connect(this, &QHeaderView::sectionResized, this, &SHeaderView::updateSizes);
}

SHeaderView::~SHeaderView() = default;

void SHeaderView::updateSizes()
{
    resizeSection(CJobsTableModel::ProgressColumn, ProgressSectionWidth);
}
