#include "KalvenorTestMain.h"
#include "ui/CMainWindow.h"
#include "ui/COptionsDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBitmap>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QRegion>

namespace {

QRegion windowShape(const QString& aBackground)
{
    return QRegion(
        QPixmap(QStringLiteral(":/quorvex/images/video/") + aBackground).createHeuristicMask(true));
}

// Layout containers and empty labels paint nothing; everything else shows on the face.
bool paintsItself(const QWidget* apWidget)
{
    if (const auto* label = qobject_cast<const QLabel*>(apWidget))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(apWidget) ||
           qobject_cast<const QComboBox*>(apWidget) || qobject_cast<const QLineEdit*>(apWidget) ||
           qobject_cast<const QAbstractItemView*>(apWidget) ||
           qobject_cast<const QProgressBar*>(apWidget);
}

// Names of the visible widgets of the window that the shape cuts, with their areas.
QStringList widgetsOutside(QWidget* apWindow, const QRegion& aShape)
{
    QStringList outside;
    for (QWidget* widget : apWindow->findChildren<QWidget*>()) {
        if (widget->window() != apWindow || !widget->isVisible() || !paintsItself(widget))
            continue;
        const QRect area(widget->mapTo(apWindow, QPoint(0, 0)), widget->size());
        if (!QRegion(area).subtracted(aShape).isEmpty()) {
            outside << QStringLiteral("%1 %2 at %3,%4 %5x%6")
                           .arg(QLatin1String(widget->metaObject()->className()),
                                widget->objectName())
                           .arg(area.x())
                           .arg(area.y())
                           .arg(area.width())
                           .arg(area.height());
        }
    }
    return outside;
}

} // namespace

// The faces are drawn for the windows' layouts; every widget the user sees must lie inside the
// shape cut from its window's face.
class TestSkinFit : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowWidgetsLieInsideItsShape();
    void optionsDialogWidgetsLieInsideItsShape();
};

void TestSkinFit::mainWindowWidgetsLieInsideItsShape()
{
    CMainWindow window;
    QCOMPARE(window.init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QStringList outside =
        widgetsOutside(&window, windowShape(QStringLiteral("MainBackround.png")));
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
}

void TestSkinFit::optionsDialogWidgetsLieInsideItsShape()
{
    COptionsDialog dialog;
    QCOMPARE(dialog.init(), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList outside =
        widgetsOutside(&dialog, windowShape(QStringLiteral("OptionsBackground.png")));
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
}

KALVENOR_TEST_MAIN(TestSkinFit)
#include "tst_skinfit.moc"
