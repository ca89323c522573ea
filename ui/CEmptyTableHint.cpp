/*
 * Lays a centred hint over a view's viewport and shows it while the model has no rows. Model
 * changes and viewport resizes all lead to follow(), which works out size and visibility afresh.
 */
#include "CEmptyTableHint.h"

#include <QAbstractItemView>
#include <QEvent>

namespace {

// Light lilac on the table's purple: plainly a hint, still easily read.
const char* const kHintStyleSheet =
    "QLabel{color: rgb(236, 228, 242); background: transparent; font: 11pt \"Arial\";}";

} // namespace

CEmptyTableHint::CEmptyTableHint(QAbstractItemView* apView)
    : QLabel(apView->viewport())
    , mpView(apView)
{
    setObjectName(QStringLiteral("mpEmptyTableHint"));
    setText(tr("Drop media files here, or use Add File and Add Folder"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setStyleSheet(QString::fromLatin1(kHintStyleSheet));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QAbstractItemModel* model = apView->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &CEmptyTableHint::follow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &CEmptyTableHint::follow);
    connect(model, &QAbstractItemModel::modelReset, this, &CEmptyTableHint::follow);
    // No layout manages the label, so it has to hear of the viewport's resizes itself.
    apView->viewport()->installEventFilter(this);
    // The signals report later changes only; this sets the first state.
    follow();
}

bool CEmptyTableHint::eventFilter(QObject* apWatched, QEvent* apEvent)
{
    if (apEvent->type() == QEvent::Resize)
        follow();
    // The event is passed on, so the viewport still handles its own resize.
    return QLabel::eventFilter(apWatched, apEvent);
}

void CEmptyTableHint::follow()
{
    setGeometry(mpView->viewport()->rect());
    setVisible(mpView->model()->rowCount() == 0);
}
