/*
 * Draws a check box in the middle of its cell and turns clicks and keys into changes of the
 * model's check state. Painting and hit testing take their rectangle from the same checkRect, so
 * the spot that reacts is the spot that shows. A toggle goes from editorEvent to the model's
 * setData and draws nothing here; the new state is read from the model at the next paint.
 */
#include "jobs/CCheckableItemDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

namespace {

// Only a mouse release is tested against aCheckRect; a key acts on the current cell, wherever the
// mouse is. The casts rely on the event type checked just before them.
bool isToggleEvent(const QEvent* event, const QRect& aCheckRect)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        return aCheckRect.contains(static_cast<const QMouseEvent*>(event)->position().toPoint());
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Space || key == Qt::Key_Select;
    }
    default:
        return false;
    }
}

} // namespace

CCheckableItemDelegate::CCheckableItemDelegate(QObject* parent)
    : CNoFocusItemDelegate(parent)
    , mCheckAlignment(Qt::AlignCenter)
{
}

// The style sheet may paint the selection over the indicator, so a selected cell draws it again.
void CCheckableItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    CNoFocusItemDelegate::paint(painter, option, index);
    if (!option.state.testFlag(QStyle::State_Selected))
        return;
    const QVariant value = index.data(Qt::CheckStateRole);
    if (value.isValid())
        drawCheck(painter, option, QRect(), static_cast<Qt::CheckState>(value.toInt()));
}

bool CCheckableItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                         const QStyleOptionViewItem& option,
                                         const QModelIndex& index)
{
    const Qt::ItemFlags flags = model->flags(index);
    if (!flags.testFlag(Qt::ItemIsUserCheckable) || !flags.testFlag(Qt::ItemIsEnabled))
        return false;
    const QVariant value = index.data(Qt::CheckStateRole);
    if (!value.isValid() || !isToggleEvent(event, checkRect(option)))
        return false;
    // Anything but Checked becomes Checked, so a partially checked cell is completed first and
    // cleared by the next toggle.
    const Qt::CheckState state = value.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    return model->setData(index, static_cast<int>(state), Qt::CheckStateRole);
}

// The given rectangle is ignored because the base class lays the box out at the cell's edge; this
// is also why paint can pass an empty one.
void CCheckableItemDelegate::drawCheck(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QRect&, Qt::CheckState state) const
{
    QItemDelegate::drawCheck(painter, option, checkRect(option), state);
}

QRect CCheckableItemDelegate::checkRect(const QStyleOptionViewItem& option) const
{
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
    // Only the size is used here. The state passed merely has to be a valid value, as an invalid
    // one yields an empty rectangle.
    const QSize size = doCheck(option, option.rect, Qt::Checked).size();
    // With a margin of 3, a cell 30 wide leaves an area 24 wide, starting 3 to the right of its
    // left edge.
    const QRect area(option.rect.left() + margin, option.rect.top(),
                     option.rect.width() - 2 * margin, option.rect.height());
    return QStyle::alignedRect(option.direction, mCheckAlignment, size, area);
}
