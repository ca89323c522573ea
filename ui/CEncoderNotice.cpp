/*
 * Keeps at most one label over the job table. The setters store what they are given and call
 * update(), which picks the text and creates or deletes the label; place() then positions it, and
 * runs again when rows change or the viewport is resized.
 */
#include "CEncoderNotice.h"

#include "engine/CEncoderLocator.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QLabel>
#include <QTableView>

namespace {

const char* const kStyleSheet =
    "QLabel{color: rgb(255, 255, 255); background-color: rgb(119, 75, 144);"
    "border: 1px solid rgb(157, 120, 180); padding: 8px;}";
constexpr int kMargin = 12;

} // namespace

// Owned by the table. Nothing is shown until a setter or update() is called.
CEncoderNotice::CEncoderNotice(QTableView& aTable, const QAbstractItemModel& aJobs)
    : QObject(&aTable)
    , mTable(aTable)
    , mJobs(aJobs)
{
    mTable.viewport()->installEventFilter(this);
    connect(&mJobs, &QAbstractItemModel::rowsInserted, this, &CEncoderNotice::place);
    connect(&mJobs, &QAbstractItemModel::rowsRemoved, this, &CEncoderNotice::place);
    connect(&mJobs, &QAbstractItemModel::modelReset, this, &CEncoderNotice::place);
}

void CEncoderNotice::setStopReason(const QString& aReason)
{
    mStopReason = aReason;
    update();
}

void CEncoderNotice::setChosenEncoder(const QString& aPath)
{
    mChosenEncoder = aPath;
    update();
}

void CEncoderNotice::update()
{
    // A stop reason goes first; the encoder is looked up only when there is none.
    QString text = mStopReason;
    if (text.isEmpty() && CEncoderLocator::encoder(mChosenEncoder).isEmpty())
        text = CEncoderLocator::missingText(mChosenEncoder);
    if (!text.isEmpty() && !mpLabel) {
        mpLabel = new QLabel(mTable.viewport());
        mpLabel->setObjectName(QStringLiteral("mpEncoderNotice"));
        mpLabel->setWordWrap(true);
        mpLabel->setAlignment(Qt::AlignCenter);
        mpLabel->setStyleSheet(QString::fromLatin1(kStyleSheet));
        mpLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else if (text.isEmpty() && mpLabel) {
        delete mpLabel;
        // A null pointer means no notice, which place() and the next update() test.
        mpLabel = nullptr;
    }
    if (mpLabel)
        mpLabel->setText(text);
    place();
}

// Over the top of the empty table; at the bottom once there are rows, however the files came, so
// that the first rows stay readable.
void CEncoderNotice::place()
{
    if (!mpLabel)
        return;
    const QRect area = mTable.viewport()->rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const int height = mpLabel->heightForWidth(area.width());
    // QRect's bottom() is the last row inside, hence the 1. In a viewport 300 high the area ends
    // at 287, so a label 40 high starts at 248.
    const int top = mJobs.rowCount() == 0 ? area.top() : area.bottom() + 1 - height;
    mpLabel->setGeometry(area.left(), top, area.width(), height);
    // A child created after its parent was shown stays hidden until shown itself.
    mpLabel->show();
}

bool CEncoderNotice::eventFilter(QObject* apWatched, QEvent* apEvent)
{
    if (apWatched == mTable.viewport() && apEvent->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(apWatched, apEvent);
}
