#include "jobs/CStatusItemDelegate.h"

#include "app/skinPixmap.h"
#include "jobs/CJobsTableModel.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Empty unless the cell carries an error text that is more than white space.
QString errorText(const QModelIndex& index)
{
    const QString text = index.data(JobDataRole).toString();
    return text.simplified().isEmpty() ? QString() : text;
}

} // namespace

CStatusItemDelegate::CStatusItemDelegate(QObject* parent)
    : CNoFocusItemDelegate(parent)
{
}

void CStatusItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    CNoFocusItemDelegate::paint(painter, option, index);
    if (errorText(index).isEmpty())
        return;
    // Drawn for the device the cell is painted on, so that it is sharp on a dense screen.
    if (index.data(Qt::DisplayRole).toString() == CJobsTableModel::statusText(CJobModel::Failed))
        painter->drawPixmap(
            QRect(option.rect.right() - 20, option.rect.top() + 7, 14, 14),
            skinPixmap(QStringLiteral("error.png"), painter->device()->devicePixelRatioF()));
}

// Returns false always, so that the view still selects the row the click landed on.
bool CStatusItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!model->flags(index).testFlag(Qt::ItemIsEnabled) ||
        event->type() != QEvent::MouseButtonRelease)
        return false;
    const QString text = errorText(index);
    const auto* mouseEvent = static_cast<const QMouseEvent*>(event);
    const QRect hotZone(option.rect.right() - 20, option.rect.top() + 5, 17, 17);
    if (!text.isEmpty() && hotZone.contains(mouseEvent->position().toPoint()))
        QToolTip::showText(mouseEvent->globalPosition().toPoint(), text);
    return false;
}
