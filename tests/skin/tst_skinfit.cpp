/*
 * Checks for five windows that their background picture leaves room for the widgets painted on it.
 * Each data row pairs a window key with a picture name; the test builds and initialises the
 * matching window, shows it, and subtracts the picture's outline from the rectangle of each
 * painting widget. Hidden widgets are skipped, so the window has to be on screen before the
 * comparison, or there would be nothing to compare.
 */
#include "KalvenorTestMain.h"
#include "ui/CAboutDialog.h"
#include "ui/CBatchSettingsDialog.h"
#include "ui/CEncoderOutputDialog.h"
#include "ui/CMainWindow.h"
#include "ui/COptionsDialog.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QBitmap>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QRegion>

#include <memory>

namespace {

// The heuristic mask works inwards from the picture's edges and drops the backdrop colour, so the
// region holds the pixels of the face. A picture that fails to load gives an empty region; every
// painting widget then counts as outside and the test fails instead of passing unnoticed.
QRegion windowShape(const QString& aBackground)
{
    return QRegion(
        QPixmap(QStringLiteral(":/quorvex/images/video/") + aBackground).createHeuristicMask(true));
}

// Layout containers and empty labels paint nothing; everything else shows on the face.
bool paintsItself(const QWidget* apWidget)
{
    // The label's text alone decides, so a label that shows only a picture counts as painting
    // nothing.
    if (const auto* label = qobject_cast<const QLabel*>(apWidget))
        return !label->text().isEmpty();
    return qobject_cast<const QAbstractButton*>(apWidget) ||
           qobject_cast<const QComboBox*>(apWidget) || qobject_cast<const QLineEdit*>(apWidget) ||
           qobject_cast<const QAbstractScrollArea*>(apWidget) ||
           qobject_cast<const QProgressBar*>(apWidget);
}

// Names of the visible widgets of the window that the shape cuts, with their areas.
QStringList widgetsOutside(QWidget* apWindow, const QRegion& aShape)
{
    QStringList outside;
    for (QWidget* widget : apWindow->findChildren<QWidget*>()) {
        // The search also finds widgets of dialogs parented to this window; those have a window of
        // their own and are left out.
        if (widget->window() != apWindow || !widget->isVisible() || !paintsItself(widget))
            continue;
        // A nested widget's position is relative to its parent, so it is mapped to window
        // coordinates, the ones the shape uses.
        const QRect area(widget->mapTo(apWindow, QPoint(0, 0)), widget->size());
        // One pixel beyond the shape is enough: a 100x20 widget with a single corner pixel cut off
        // leaves a region of one pixel and is reported.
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
    void widgetsLieInsideTheShape_data();
    void widgetsLieInsideTheShape();
};

// The window keys must match the strings compared in the test below, where a key that matches none
// of them opens the about box.
void TestSkinFit::widgetsLieInsideTheShape_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("background");
    QTest::newRow("main window") << "main"
                                 << "MainBackround.png";
    QTest::newRow("options dialog") << "options"
                                    << "OptionsBackground.png";
    QTest::newRow("batch settings dialog") << "batch"
                                           << "BatchSettingsBackground.png";
    QTest::newRow("about box") << "about"
                               << "AboutBackground.png";
    QTest::newRow("encoder output dialog") << "output"
                                           << "EncoderOutputBackground.png";
}

void TestSkinFit::widgetsLieInsideTheShape()
{
    QFETCH(QString, window);
    QFETCH(QString, background);
    std::unique_ptr<QWidget> shown;
    int initialised = -1;
    if (window == QLatin1String("main")) {
        auto main = std::make_unique<CMainWindow>();
        initialised = main->init();
        shown = std::move(main);
    } else if (window == QLatin1String("options")) {
        auto options = std::make_unique<COptionsDialog>();
        initialised = options->init();
        shown = std::move(options);
    } else if (window == QLatin1String("batch")) {
        auto batch = std::make_unique<CBatchSettingsDialog>();
        initialised = batch->init();
        shown = std::move(batch);
    } else if (window == QLatin1String("output")) {
        auto output = std::make_unique<CEncoderOutputDialog>();
        output->setOutput(QStringLiteral("/videos/clip.avi"), QStringLiteral("Conversion failed!"));
        initialised = output->init();
        shown = std::move(output);
    } else {
        auto about = std::make_unique<CAboutDialog>(QStringLiteral("https://www.orbanel.example"));
        initialised = about->init();
        shown = std::move(about);
    }
    // Each branch stores what its window's init() returned; anything but 0 ends the test here,
    // before the window is shown.
    QCOMPARE(initialised, 0);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    const QStringList outside = widgetsOutside(shown.get(), windowShape(background));
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
}

KALVENOR_TEST_MAIN(TestSkinFit)
#include "tst_skinfit.moc"
