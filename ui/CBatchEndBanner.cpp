/*
 * Lays a band over the foot of its parent and lets the signals of its action drive it. begin()
 * only hands the action over: each tick of the countdown then shows the band with fresh text, and
 * its end or cancelling hides it. The parent's resizes are watched through an event filter, so the
 * band stays in place.
 */
#include "CBatchEndBanner.h"

#include "ui/CSkinButton.h"
#include "ui/skinDialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int kHeight = 44;
constexpr int kMargin = 8;

const char* const kBannerStyleSheet =
    "CBatchEndBanner{background-color: rgba(22, 9, 30, 235); border: 1px solid rgb(150, 110, 190);"
    "border-radius: 4px;}"
    "QLabel{font: bold 10pt \"Arial\"; color: #ffffff; background: transparent;}";

} // namespace

CBatchEndBanner::CBatchEndBanner(QWidget* apTable)
    : QFrame(apTable)
    , mpText(new QLabel(this))
    , mpCancel(new CSkinButton(this))
{
    setObjectName(QStringLiteral("mpBatchEndBanner"));
    setStyleSheet(QString::fromLatin1(kBannerStyleSheet));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(kMargin * 2, 0, kMargin, 0);
    layout->addWidget(mpText, 1);
    layout->addWidget(mpCancel);
    mpText->setObjectName(QStringLiteral("mpBatchEndText"));
    mpCancel->setObjectName(QStringLiteral("mpBatchEndCancelButton"));
    mpCancel->setText(tr("Cancel"));
    mpCancel->setAccessibleDescription(tr("Cancels what was to happen once the batch ended"));
    mpCancel->setFixedSize(128, 30);
    mpCancel->setGlyph(QStringLiteral("glyph_cross.png"));
    mpCancel->setCaptionPixelSize(13);
    skinCancelButton(mpCancel);
    // The button does not hide the band itself; that follows from the countdown's cancelled
    // signal.
    connect(mpCancel, &QPushButton::clicked, &mAction, &CBatchEndAction::cancel);
    connect(&mAction.countdown(), &CCountdown::ticked, this,
            [this] { showText(mAction.countdownText(), true); });
    connect(&mAction.countdown(), &CCountdown::cancelled, this, &QWidget::hide);
    connect(&mAction.countdown(), &CCountdown::elapsed, this, &QWidget::hide);
    // A refusal brings the band up without Cancel, as nothing is left to call off. An empty error
    // changes nothing.
    connect(&mAction, &CBatchEndAction::answered, this, [this](const QString& aError) {
        if (!aError.isEmpty())
            showText(tr("The system refused: %1").arg(aError), false);
    });
    apTable->installEventFilter(this);
    hide();
}

void CBatchEndBanner::begin(CBatchSettings::BatchEnd aAction)
{
    mAction.begin(aAction);
}

bool CBatchEndBanner::eventFilter(QObject* apWatched, QEvent* apEvent)
{
    // The parent already has its new size when this event arrives, so place() can read it. The
    // event is passed on, not consumed.
    if (apWatched == parent() && apEvent->type() == QEvent::Resize)
        place();
    return QFrame::eventFilter(apWatched, apEvent);
}

void CBatchEndBanner::showText(const QString& aText, bool aCancellable)
{
    mpText->setText(aText);
    mpCancel->setVisible(aCancellable);
    place();
    show();
    raise();
}

void CBatchEndBanner::place()
{
    const QRect area = parentWidget()->rect();
    // In a parent of 600 by 400, bottom() is 399: the band starts at x 8, y 347 and is 584 wide.
    setGeometry(area.left() + kMargin, area.bottom() - kHeight - kMargin,
                area.width() - 2 * kMargin, kHeight);
}
