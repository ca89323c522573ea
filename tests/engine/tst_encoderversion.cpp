/*
 * Checks how the version line is cut out of an encoder's output and how a running program is asked
 * for it. The parsing rows work on fixed bytes and start no process. The other tests call ask()
 * and then either wait in the event loop for the answered signal or destroy the asker before
 * waiting at all.
 */
#include "TestMedia.h"
#include "engine/CEncoderVersion.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestEncoderVersion : public QObject
{
    Q_OBJECT

private slots:
    void versionLine_data();
    void versionLine();
    void realEncoderAnswers();
    void missingProgramAnswersEmpty();
    void goingAwayWhileAskingEndsTheEncoder();
};

void TestEncoderVersion::versionLine_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Debian 12")
        << QByteArray("ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2026 the FFmpeg "
                      "developers\nbuilt with gcc 12 (Debian 12.2.0-14+deb12u1)\n")
        << QStringLiteral("ffmpeg version 5.1.9-0+deb12u1");
    QTest::newRow("static build with an address")
        << QByteArray("ffmpeg version N-47683-g0e8eb07980-static https://johnvansickle.com/ffmpeg/"
                      "  Copyright (c) 2000-2018 the FFmpeg developers\n")
        << QStringLiteral(
               "ffmpeg version N-47683-g0e8eb07980-static https://johnvansickle.com/ffmpeg/");
    QTest::newRow("Windows line ends")
        << QByteArray("ffmpeg version 7.1.5 Copyright (c) 2000-2026\r\nbuilt with gcc\r\n")
        << QStringLiteral("ffmpeg version 7.1.5");
    QTest::newRow("no copyright") << QByteArray("ffmpeg version 6.0\n")
                                  << QStringLiteral("ffmpeg version 6.0");
    QTest::newRow("nothing") << QByteArray() << QString();
}

void TestEncoderVersion::versionLine()
{
    QFETCH(QByteArray, output);
    QTEST(CEncoderVersion::versionLine(output), "expected");
}

void TestEncoderVersion::realEncoderAnswers()
{
    CEncoderVersion version;
    // The spy is connected before ask(), so even an answer given during that call would be
    // counted.
    QSignalSpy answered(&version, &CEncoderVersion::answered);
    version.ask(TestMedia::encoder());
    QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 1, 20000);
    QVERIFY2(answered.at(0).at(0).toString().startsWith(QLatin1String("ffmpeg version ")),
             qPrintable(answered.at(0).at(0).toString()));
}

void TestEncoderVersion::missingProgramAnswersEmpty()
{
    // A fresh temporary directory holds no ffmpeg, so the start fails whatever is installed. The
    // answer must still come, exactly once and empty, or a caller would wait for ever.
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    CEncoderVersion version;
    QSignalSpy answered(&version, &CEncoderVersion::answered);
    version.ask(empty.filePath(QStringLiteral("ffmpeg")));
    QTRY_COMPARE(answered.size(), 1);
    QCOMPARE(answered.at(0).at(0).toString(), QString());
}

// The About box may close before the encoder answers: the encoder is ended and reaped with it.
void TestEncoderVersion::goingAwayWhileAskingEndsTheEncoder()
{
    // Held by pointer so that reset() can run the destructor right after ask(), with no event loop
    // turn between them.
    auto version = std::make_unique<CEncoderVersion>();
    version->ask(TestMedia::encoder());
    version.reset();
}

QTEST_GUILESS_MAIN(TestEncoderVersion)
#include "tst_encoderversion.moc"
