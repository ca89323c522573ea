/*
 * Probes small directive files in place of real media and compares what is read back with known
 * values. The script() helper writes lines such as "stderr ...", "exit 1" or "hang" into a
 * temporary folder, and the path it returns is what gets probed. The data-driven tests inspect the
 * job that probedJob hands back, while the last test calls CMediaProbe directly to check its time
 * bound and that a failed probe leaves the caller's info alone.
 */
#include "BatchRecorder.h"
#include "engine/CJobModel.h"
#include "engine/CMediaProbe.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The first word is the directive, the rest is the text to print. No exit line is included, so a
// row can append its own ending. The duration 00:01:23.45 is 60 + 23.45 = 83.45 seconds.
const QStringList kDescription{
    QStringLiteral("stderr Input #0, avi, from 'clip.avi':"),
    QStringLiteral("stderr   Duration: 00:01:23.45, start: 0.000000, bitrate: 1152 kb/s"),
    QStringLiteral("stderr     Stream #0:0: Video: h264 (High), yuv420p(tv, bt709, progressive), "
                   "640x360 [SAR 1:1 DAR 16:9], 25 fps"),
    QStringLiteral("stderr     Stream #0:1: Audio: mp3, 44100 Hz, stereo, fltp, 128 kb/s"),
    QStringLiteral("stderr At least one output file must be specified"),
    QStringLiteral("stdout something on standard output")};

} // namespace

class TestMediaProbe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void description_data();
    void description();
    void exitCodes_data();
    void exitCodes();
    void probeRunningPastItsBoundIsKilled();

private:
    QString script(const QString& aName, const QStringList& aDirectives);

    // Shared by the tests, so script names must differ: opening a name again with WriteOnly
    // empties the earlier file.
    QTemporaryDir mDir;
};

void TestMediaProbe::initTestCase()
{
    QVERIFY(mDir.isValid());
}

QString TestMediaProbe::script(const QString& aName, const QStringList& aDirectives)
{
    const QString path = mDir.filePath(aName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(aDirectives.join(QLatin1Char('\n')).toUtf8());
    // The QFile closes as it goes out of scope, so the directives are on disk before the caller
    // probes the path.
    return path;
}

void TestMediaProbe::description_data()
{
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<QString>("durationText");
    QTest::addColumn<double>("duration");
    QTest::addColumn<QString>("bitrate");
    QTest::addColumn<QString>("resolution");

    QTest::newRow("today's stream line") << kDescription << "00:01:23.45" << 83.45 << "1152 kb/s"
                                         << "640x360";
    QTest::newRow("old stream line")
        << QStringList{"stderr Input #0, avi, from 'clip.avi':",
                       "stderr   Duration: 00:00:10.00, start: 0.000000, bitrate: 64 kb/s",
                       "stderr     Stream #0.0: Video: mpeg4, yuv420p, 320x240 [PAR 1:1 DAR 4:3], "
                       "25 tbr"}
        << "00:00:10.00" << 10.0 << "64 kb/s"
        << "320x240";
    // With N/A the duration text becomes "--" and the number 0, while the bitrate is passed on as
    // written. Without a stream line the resolution is empty.
    QTest::newRow("unknown duration") << QStringList{"stderr Input #0, avi, from 'clip.avi':",
                                                     "stderr   Duration: N/A, bitrate: N/A"}
                                      << "--" << 0.0 << "N/A"
                                      << "";
}

void TestMediaProbe::description()
{
    QFETCH(QStringList, directives);
    const auto job = probedJob(script(QString::fromLatin1(QTest::currentDataTag()), directives));
    QCOMPARE(job->formatName(), QStringLiteral("avi"));
    QTEST(job->durationText(), "durationText");
    QTEST(job->mDuration, "duration");
    QTEST(job->bitrate(), "bitrate");
    QTEST(job->resolution(), "resolution");
}

void TestMediaProbe::exitCodes_data()
{
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<bool>("described");

    // ffmpeg ends with 1 when it is given an input but no output, so 1, not 0, marks a finished
    // description.
    QTest::newRow("1 is success") << kDescription + QStringList{"exit 1"} << true;
    QTest::newRow("0 fails") << kDescription + QStringList{"exit 0"} << false;
    QTest::newRow("2 fails") << kDescription + QStringList{"exit 2"} << false;
    QTest::newRow("crash fails") << kDescription + QStringList{"crash"} << false;
}

void TestMediaProbe::exitCodes()
{
    QFETCH(QStringList, directives);
    QFETCH(bool, described);
    const QString path = script(QString::fromLatin1(QTest::currentDataTag()), directives);
    const auto job = probedJob(path);

    // A failed probe is not a failed job: it stays Ready with no error text and merely lacks its
    // description.
    QCOMPARE(job->mStatus, int(CJobModel::Ready));
    QCOMPARE(job->mProgress, 0);
    QVERIFY(job->errorText().isNull());
    QCOMPARE(job->durationText(), described ? QStringLiteral("00:01:23.45") : QString());
    QCOMPARE(job->mDuration, described ? 83.45 : 0);
    QCOMPARE(job->formatName(), described ? QStringLiteral("avi") : QString());
    QCOMPARE(job->bitrate(), described ? QStringLiteral("1152 kb/s") : QString());
    QCOMPARE(job->resolution(), described ? QStringLiteral("640x360") : QString());
    // The size comes from the file itself, so it is expected even when the probe fails.
    const QString size = QString::number(QFileInfo(path).size()) + QStringLiteral(".00B");
    QCOMPARE(job->sizeText(), size);
}

void TestMediaProbe::probeRunningPastItsBoundIsKilled()
{
    const QString path = script(QStringLiteral("hang"), {QStringLiteral("hang")});
    // QProcess prints this warning when it is destroyed with its child still running, so a probe
    // that gives up without ending the process fails here.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Destroyed while process")));
    QElapsedTimer timer;
    timer.start();
    CMediaInfo info;
    // A marker value: it must survive, since a failed probe may not write to the info.
    info.mFormatName = QStringLiteral("untouched");
    QVERIFY(!CMediaProbe(1000).probe(path, info));
    QVERIFY(timer.elapsed() < 10000);
    QCOMPARE(info.mFormatName, QStringLiteral("untouched"));
}

// No application object of the window: the engine runs without one.
QTEST_GUILESS_MAIN(TestMediaProbe)
#include "tst_mediaprobe.moc"
