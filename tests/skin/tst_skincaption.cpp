#include "KalvenorTestMain.h"
#include "ui/CSkinButton.h"

#include <QImage>

namespace {

const char* const kFaceStyleSheet =
    "QPushButton{border: none;background-image: url(:/quorvex/images/video/Add.png);}"
    "QPushButton:pressed{border: none;"
    "background-image: url(:/quorvex/images/video/add_pressed.png);}";

// Where the button paints its caption: the pixels that differ from its face without words.
QRect captionArea(CSkinButton& aButton)
{
    const QString caption = aButton.text();
    aButton.setText(QString());
    const QImage face = aButton.grab().toImage();
    aButton.setText(caption);
    const QImage shown = aButton.grab().toImage();
    QRect area;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != face.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

// The skin's buttons draw their own words over faces that hold none.
class TestSkinCaption : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void captionStaysOnItsFace_data();
    void captionStaysOnItsFace();
    void captionSinksWhilePressed();

private:
    std::unique_ptr<CSkinButton> mpButton;
};

void TestSkinCaption::init()
{
    mpButton = std::make_unique<CSkinButton>();
    mpButton->setFixedSize(123, 30);
    mpButton->setStyleSheet(QString::fromLatin1(kFaceStyleSheet));
    mpButton->setGlyph(QStringLiteral("glyph_plus.png"));
    mpButton->setCaptionPixelSize(12);
}

void TestSkinCaption::captionStaysOnItsFace_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("short") << "Add File";
    QTest::newRow("as wide as the face") << "Datei hinzufügen";
    QTest::newRow("far too wide") << "Dateien und Ordner hinzufügen, alle zusammen";
}

// A caption too wide for the face is drawn smaller, never cut at the face's rounded ends.
void TestSkinCaption::captionStaysOnItsFace()
{
    QFETCH(QString, caption);
    mpButton->setText(caption);
    const QRect area = captionArea(*mpButton);
    QVERIFY(!area.isEmpty());
    QVERIFY2(mpButton->rect().adjusted(4, 2, -4, -2).contains(area),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(area.x())
                            .arg(area.y())
                            .arg(area.width())
                            .arg(area.height())));
}

// As the pressed faces were drawn: the words sink by one pixel right and down.
void TestSkinCaption::captionSinksWhilePressed()
{
    mpButton->setText(QStringLiteral("Add File"));
    const QRect up = captionArea(*mpButton);
    mpButton->setDown(true);
    const QRect down = captionArea(*mpButton);
    QVERIFY(!up.isEmpty());
    QCOMPARE(down, up.translated(1, 1));
}

KALVENOR_TEST_MAIN(TestSkinCaption)
#include "tst_skincaption.moc"
