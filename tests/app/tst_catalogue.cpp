/*
 * Runs CCatalogueLoader over small XML files and over the shipped ones, and checks which format
 * and option records come out. The edition file says which names are wanted for input, output,
 * video and audio, and the other three files supply the records. Fixture text is built by
 * edition() and format(), put on disk by write(), and loaded through Catalogue::load(), which
 * keeps the records and the reported problems; describe() then flattens the records into strings
 * that can be compared. Each test has its own Catalogue, but they share one temporary folder and
 * reuse file names, so a fixture must be written before the load that reads it.
 */
#include "app/CCatalogueLoader.h"
#include "app/CFormatInfo.h"
#include "app/CMediaOption.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Each argument is a list of names separated by semicolons, or a lone * for everything. The text
// goes in unescaped, so it must already be valid XML content.
QString edition(const QString& aInput, const QString& aOutput, const QString& aVideo,
                const QString& aAudio)
{
    // The four-string arg() fills all markers in one pass, so a percent sign inside an argument is
    // not expanded again.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Config>"
                          "<Input>%1</Input><Output>%2</Output><Video>%3</Video>"
                          "<Audio>%4</Audio></Config>\n")
        .arg(aInput, aOutput, aVideo, aAudio);
}

// The third argument is used twice: "flv" gives both the extension flv and the switches "-f flv".
// The element name Extention has to keep this spelling, as it is the one the loader reads.
QString format(const QString& aName, const QString& aDetails, const QString& aExtention)
{
    return QStringLiteral("<Format><Name>%1</Name><Details>%2</Details>"
                          "<Extention>%3</Extention><Ffmpeg>-f %3</Ffmpeg></Format>")
        .arg(aName, aDetails, aExtention);
}

// The three complete formats are deliberately not in alphabetical order, so the tests can tell map
// order from file order. The last two records lack a name or an extension and must not appear in a
// result, even under the wildcard.
const QString kFormats =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- fixture -->\n<Formats>") +
    format(QStringLiteral("FLV"), QStringLiteral("FLV format"), QStringLiteral("flv")) +
    format(QStringLiteral("MP4"), QStringLiteral("MPEG-4 video"), QStringLiteral("mp4")) +
    format(QStringLiteral("AVI"), QStringLiteral("AVI format"), QStringLiteral("avi")) +
    QStringLiteral("<Format><Name>NOEXT</Name></Format>"
                   "<Format><Extention>noname</Extention></Format></Formats>\n");

// The third option has no Name element and is dropped even under the wildcard, so a full load
// gives two video options. An option whose Name is present but empty is a different case, covered
// by a row of selection_data().
const QString kVideo = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Video>"
    "<Option><Name>Size</Name><Ffmpeg>-s</Ffmpeg>"
    "<Item><Value>640x480</Value></Item><Item><Value>800x600</Value></Item></Option>"
    "<Option><Name>fps</Name><Ffmpeg>-r</Ffmpeg><Item><Value>25</Value></Item></Option>"
    "<Option><Ffmpeg>-x</Ffmpeg></Option></Video>\n");

const QString kAudio = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Audio>"
    "<Option><Name>Bitrate</Name><Ffmpeg>-ab</Ffmpeg><Item><Value>128k</Value></Item></Option>"
    "</Audio>\n");

// "name|switch|value,value" for each option, in list order.
QStringList describe(const QList<CMediaOption*>& aOptions)
{
    // Values are joined with commas, so an empty value after another one shows as a trailing
    // comma, as in "Size|-s|1x1,".
    QStringList described;
    for (const CMediaOption* option : aOptions)
        described << QStringLiteral("%1|%2|%3")
                         .arg(option->name, option->ffmpeg, option->values.join(QLatin1Char(',')));
    return described;
}

// QMap iterates in key order, so the result is sorted by format name whatever the order in the
// file. The overload for options keeps list order instead.
QStringList describe(const QMap<QString, CFormatInfo*>& aFormats)
{
    QStringList described;
    for (const CFormatInfo* format : aFormats)
        described
            << QStringLiteral("%1|%2|%3").arg(format->name, format->details, format->extention);
    return described;
}

// The records a load produced; owns them, as the application object does.
struct Catalogue
{
    // Each container's records are deleted separately, so a record held by both format maps would
    // be deleted twice. formatInBothMapsHasTwoRecords() checks that the loader makes two.
    ~Catalogue()
    {
        qDeleteAll(inputs);
        qDeleteAll(outputs);
        qDeleteAll(video);
        qDeleteAll(audio);
    }
    void load(const QString& aEdition, const QString& aFormats, const QString& aVideo,
              const QString& aAudio)
    {
        // The loader puts its records straight into these members, while the problems have to be
        // fetched before it goes out of scope. Loading twice into one Catalogue is not done here;
        // every test and data row starts with empty containers.
        CCatalogueLoader loader(inputs, outputs, video, audio);
        loader.load(aEdition, aFormats, aVideo, aAudio);
        problems = loader.problems();
    }

    CCatalogueLoader::FormatMap inputs;
    CCatalogueLoader::FormatMap outputs;
    CCatalogueLoader::OptionList video;
    CCatalogueLoader::OptionList audio;
    QStringList problems;
};

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void selection_data();
    void selection();
    void parseErrorIsReportedAndOtherFilesStillLoad_data();
    void parseErrorIsReportedAndOtherFilesStillLoad();
    void missingEditionLoadsNothing();
    void shippedFormatsFileHoldsEveryFormatInOrder();
    void formatInBothMapsHasTwoRecords();
    void noShippedSwitchesNameAFile();
    void alternativesInOrderOfPreference_data();
    void alternativesInOrderOfPreference();

private:
    QString write(const QString& aName, const QString& aContent);

    // One folder serves the whole run; it is removed with its contents when the test object is
    // destroyed.
    QTemporaryDir mDir;
};

// Returns the path so that calls can be nested in the arguments of Catalogue::load(). An existing
// fixture of the same name is replaced, which lets every data row use the same four names.
QString TestCatalogue::write(const QString& aName, const QString& aContent)
{
    const QString path = mDir.filePath(aName);
    QFile file(path);
    // QVERIFY cannot be used here, because on failure it returns without a value; qFatal() ends
    // the run instead of letting tests go on without their fixture.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture %s", qPrintable(path));
    // The file is closed, and so flushed, when it goes out of scope, which is before the caller
    // can hand the path to a loader.
    file.write(aContent.toUtf8());
    return path;
}

// The first three columns are file contents, the last four the expected records as describe()
// writes them. The audio file is kAudio for all rows, so only its selection varies.
void TestCatalogue::selection_data()
{
    QTest::addColumn<QString>("editionXml");
    QTest::addColumn<QString>("formatsXml");
    QTest::addColumn<QString>("videoXml");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");
    QTest::addColumn<QStringList>("video");
    QTest::addColumn<QStringList>("audio");

    const QString flv = QStringLiteral("FLV|FLV format|flv");
    const QString mp4 = QStringLiteral("MP4|MPEG-4 video|mp4");
    const QString avi = QStringLiteral("AVI|AVI format|avi");
    const QString size = QStringLiteral("Size|-s|640x480,800x600");
    const QString fps = QStringLiteral("fps|-r|25");
    const QString bitrate = QStringLiteral("Bitrate|-ab|128k");
    const QString all = QStringLiteral("*");

    // The formats come back as AVI, FLV, MP4 although the file lists FLV, MP4, AVI, because they
    // live in a map. The options live in a list and keep file order, Size before fps.
    QTest::newRow("lone wildcard selects every complete record")
        << edition(all, all, all, all) << kFormats << kVideo << QStringList{avi, flv, mp4}
        << QStringList{avi, flv, mp4} << QStringList{size, fps} << QStringList{bitrate};
    // "*;FLV" asks for a format called "*" and one called FLV. No record has the first name, so
    // only FLV is selected.
    QTest::newRow("wildcard among names is an ordinary entry")
        << edition(QStringLiteral("*;FLV"), QStringLiteral("*;FLV"), QStringLiteral("*;fps"), all)
        << kFormats << kVideo << QStringList{flv} << QStringList{flv} << QStringList{fps}
        << QStringList{bitrate};
    // "FLV; MP4" splits into "FLV" and " MP4", and the second matches nothing. The outputs asked
    // for as "MP4;AVI" still come in map order, and the empty audio list selects no audio option.
    QTest::newRow("a blank after the separator is part of the name")
        << edition(QStringLiteral("FLV; MP4"), QStringLiteral("MP4;AVI"), QStringLiteral("fps"),
                   QString())
        << kFormats << kVideo << QStringList{flv} << QStringList{avi, mp4} << QStringList{fps}
        << QStringList();
    QTest::newRow("names are case-sensitive")
        << edition(QStringLiteral("flv"), QStringLiteral("Avi;AVI"), QStringLiteral("SIZE"),
                   QStringLiteral("bitrate"))
        << kFormats << kVideo << QStringList() << QStringList{avi} << QStringList()
        << QStringList();
    // The empty Video element wants the empty name, so the option with an empty Name is taken and
    // Size is left out. An empty selection is therefore not the same as a wildcard.
    QTest::newRow("an empty element selects only an empty name")
        << edition(all, all, QString(), all) << kFormats
        << QStringLiteral("<Video><Option><Name></Name><Ffmpeg>-e</Ffmpeg>"
                          "<Item><Value>1</Value></Item></Option>"
                          "<Option><Name>Size</Name></Option></Video>")
        << QStringList{avi, flv, mp4} << QStringList{avi, flv, mp4}
        << QStringList{QStringLiteral("|-e|1")} << QStringList{bitrate};
    // Both records share the key FLV, and a map holds one record per key, so the new one with
    // extension f4v is what remains in each direction.
    QTest::newRow("the later of two formats with one name wins")
        << edition(all, QStringLiteral("FLV"), all, all)
        << QStringLiteral("<Formats>") +
               format(QStringLiteral("FLV"), QStringLiteral("old"), QStringLiteral("flv")) +
               format(QStringLiteral("FLV"), QStringLiteral("new"), QStringLiteral("f4v")) +
               QStringLiteral("</Formats>")
        << kVideo << QStringList{QStringLiteral("FLV|new|f4v")}
        << QStringList{QStringLiteral("FLV|new|f4v")} << QStringList{size, fps}
        << QStringList{bitrate};
    // Unlike formats, options are not merged by name. The first record ends in a comma because the
    // Item without a Value adds an empty value, and the second has an empty switch because it has
    // no Ffmpeg element.
    QTest::newRow("options of one name each give a record; Item without Value is empty")
        << edition(all, all, QStringLiteral("Size"), all) << kFormats
        << QStringLiteral("<Video><Option><Name>Size</Name><Ffmpeg>-s</Ffmpeg>"
                          "<Item><Value>1x1</Value></Item><Item/></Option>"
                          "<Option><Name>Size</Name><Item><Value>2x2</Value></Item></Option>"
                          "</Video>")
        << QStringList{avi, flv, mp4} << QStringList{avi, flv, mp4}
        << QStringList{QStringLiteral("Size|-s|1x1,"), QStringLiteral("Size||2x2")}
        << QStringList{bitrate};
    // Reading starts at the first element with the expected name and then takes every following
    // sibling, whatever it is called. So BEFORE and early are skipped, while AFTER and late are
    // taken. Inside Size the same holds for Item: the bare Value x comes too early, Foo adds b,
    // and Bar, having no Value, adds an empty value, giving "a,b,".
    QTest::newRow("siblings of any name after the first are visited, those before are not")
        << edition(all, all, all, all)
        << QStringLiteral("<Formats><Junk><Name>BEFORE</Name><Extention>b</Extention></Junk>") +
               format(QStringLiteral("FLV"), QStringLiteral("FLV format"), QStringLiteral("flv")) +
               QStringLiteral("<Junk><Name>AFTER</Name><Extention>a</Extention></Junk>"
                              "</Formats>")
        << QStringLiteral("<Video><Foo><Name>early</Name></Foo>"
                          "<Option><Name>Size</Name><Ffmpeg>-s</Ffmpeg><Value>x</Value>"
                          "<Item><Value>a</Value></Item><Foo><Value>b</Value></Foo><Bar/>"
                          "</Option><Other><Name>late</Name></Other></Video>")
        << QStringList{QStringLiteral("AFTER||a"), flv}
        << QStringList{QStringLiteral("AFTER||a"), flv}
        << QStringList{QStringLiteral("Size|-s|a,b,"), QStringLiteral("late||")}
        << QStringList{bitrate};
    // The blanks around r survive because text is not trimmed, while Details, made of nothing but
    // blanks, comes out empty.
    QTest::newRow("text is taken as it stands; whitespace-only text is dropped")
        << edition(all, all, all, all)
        << QStringLiteral("<Formats><Format><Name>RAW</Name><Details>   </Details>"
                          "<Extention> r </Extention></Format></Formats>")
        << kVideo << QStringList{QStringLiteral("RAW|| r ")}
        << QStringList{QStringLiteral("RAW|| r ")} << QStringList{size, fps}
        << QStringList{bitrate};
}

void TestCatalogue::selection()
{
    QFETCH(QString, editionXml);
    QFETCH(QString, formatsXml);
    QFETCH(QString, videoXml);

    Catalogue catalogue;
    catalogue.load(write(QStringLiteral("edition.xml"), editionXml),
                   write(QStringLiteral("formats.xml"), formatsXml),
                   write(QStringLiteral("video.xml"), videoXml),
                   write(QStringLiteral("audio.xml"), kAudio));

    QTEST(describe(catalogue.inputs), "inputs");
    QTEST(describe(catalogue.outputs), "outputs");
    QTEST(describe(catalogue.video), "video");
    QTEST(describe(catalogue.audio), "audio");
    // Records left out because they are incomplete or not selected are not errors; these fixtures
    // are all well formed, so nothing may be reported.
    QCOMPARE(catalogue.problems, QStringList());
}

// The last three columns are record counts: a full load gives 3 formats, 2 video options and 1
// audio option, and a broken file brings only its own count to 0.
void TestCatalogue::parseErrorIsReportedAndOtherFilesStillLoad_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("video");
    QTest::addColumn<int>("audio");

    // Without a readable edition nothing is selected, so every count is 0. The expected message
    // contains the path of the temporary file, which is known only at run time, so the column is
    // left empty and the test fills it in.
    QTest::newRow("edition") << QStringLiteral("edition") << QString() << 0 << 0 << 0;
    QTest::newRow("formats") << QStringLiteral("formats")
                             << QStringLiteral("Error while opening 'Formats' config file \"") << 0
                             << 2 << 1;
    QTest::newRow("video") << QStringLiteral("video")
                           << QStringLiteral("Error while opening 'Video' config file \"") << 3 << 0
                           << 1;
    QTest::newRow("audio") << QStringLiteral("audio")
                           << QStringLiteral("Error while opening 'Audio' config file \"") << 3 << 2
                           << 0;
}

void TestCatalogue::parseErrorIsReportedAndOtherFilesStillLoad()
{
    QFETCH(QString, broken);
    QFETCH(QString, expectedStart);

    const QString all = QStringLiteral("*");
    const QString malformed = QStringLiteral("<?xml version=\"1.0\"?>\n<Root>\n  <Open>\n</Root>");
    // Puts the malformed text in place of the one file the row names and leaves the others as they
    // should be.
    const auto content = [&](const QString& aName, const QString& aGood) {
        return aName == broken ? malformed : aGood;
    };
    const QString editionPath =
        write(QStringLiteral("edition.xml"),
              content(QStringLiteral("edition"), edition(all, all, all, all)));
    // QFETCH made a local copy, so changing it here does not touch the row's data.
    if (expectedStart.isEmpty())
        expectedStart =
            QStringLiteral("Error while opening ' \"%1\" ' config file  \"").arg(editionPath);

    Catalogue catalogue;
    catalogue.load(
        editionPath,
        write(QStringLiteral("formats.xml"), content(QStringLiteral("formats"), kFormats)),
        write(QStringLiteral("video.xml"), content(QStringLiteral("video"), kVideo)),
        write(QStringLiteral("audio.xml"), content(QStringLiteral("audio"), kAudio)));

    // On failure QCOMPARE leaves the test, so first() below is reached only with a list that has
    // an entry.
    QCOMPARE(catalogue.problems.size(), 1);
    const QString line = catalogue.problems.first();
    QVERIFY2(line.startsWith(expectedStart), qPrintable(line));
    // The parser's message in quotes, then the error's line and column.
    QVERIFY2(QRegularExpression(QStringLiteral("\" 4 \\d+$")).match(line).hasMatch(),
             qPrintable(line));
    // QTEST needs the same type on both sides, and the columns are int whatever type size() has.
    QTEST(int(catalogue.inputs.size()), "inputs");
    QTEST(int(catalogue.video.size()), "video");
    QTEST(int(catalogue.audio.size()), "audio");
}

// An edition file that does not exist is passed over silently, whereas a malformed one is
// reported. The other three paths are the shipped files, so the empty result comes from the
// missing edition alone.
void TestCatalogue::missingEditionLoadsNothing()
{
    Catalogue catalogue;
    catalogue.load(mDir.filePath(QStringLiteral("no-such-edition.xml")),
                   QStringLiteral(":/configs/formats.xml"), QStringLiteral(":/configs/video.xml"),
                   QStringLiteral(":/configs/audio.xml"));
    QVERIFY(catalogue.inputs.isEmpty());
    QVERIFY(catalogue.outputs.isEmpty());
    QVERIFY(catalogue.video.isEmpty());
    QVERIFY(catalogue.audio.isEmpty());
    QCOMPARE(catalogue.problems, QStringList());
}

void TestCatalogue::shippedFormatsFileHoldsEveryFormatInOrder()
{
    const QString all = QStringLiteral("*");
    Catalogue catalogue;
    catalogue.load(write(QStringLiteral("edition.xml"), edition(all, all, all, all)),
                   QStringLiteral(":/configs/formats.xml"), QStringLiteral(":/configs/video.xml"),
                   QStringLiteral(":/configs/audio.xml"));
    // With the wildcard this counts every complete record with a name of its own, so adding a
    // format to the shipped file changes the number.
    QCOMPARE(catalogue.outputs.size(), 58);
    // value() gives null for a missing key and adds nothing to the map, so the check that follows
    // protects the dereference after it.
    const CFormatInfo* gxf = catalogue.outputs.value(QStringLiteral("GXF"));
    QVERIFY(gxf);
    // The muxer writes into the one output named last; a stray file name would be a second one.
    QVERIFY(!gxf->ffmpeg.contains(QStringLiteral(".gxf")));
    // A format may have no switches of its own and still name a muxer.
    QCOMPARE(catalogue.outputs.value(QStringLiteral("DVD"))->ffmpeg, QString());
    QCOMPARE(catalogue.outputs.value(QStringLiteral("DVD"))->muxer, QStringLiteral("vob"));
    QCOMPARE(catalogue.outputs.value(QStringLiteral("3GP"))->alternatives.size(), 2);
    QCOMPARE(catalogue.outputs.value(QStringLiteral("APE"))->details,
             QStringLiteral("Monkey's audio"));
    // The format's name and its file extension are independent: the key is AVM2, the extension
    // swf.
    QCOMPARE(catalogue.outputs.value(QStringLiteral("AVM2"))->extention, QStringLiteral("swf"));
}

void TestCatalogue::formatInBothMapsHasTwoRecords()
{
    const QString all = QStringLiteral("*");
    Catalogue catalogue;
    // The option files do not exist, which is enough here, because only the two format maps are
    // compared.
    catalogue.load(write(QStringLiteral("edition.xml"), edition(all, all, all, all)),
                   write(QStringLiteral("formats.xml"), kFormats),
                   mDir.filePath(QStringLiteral("none.xml")),
                   mDir.filePath(QStringLiteral("none.xml")));
    QVERIFY(catalogue.inputs.value(QStringLiteral("FLV")) !=
            catalogue.outputs.value(QStringLiteral("FLV")));
}

// The engine names the one output file itself; a bare word that no option takes would be a
// second output, written wherever the program happens to run.
void TestCatalogue::noShippedSwitchesNameAFile()
{
    // These switches take no value; any other word in switch position is assumed to be followed by
    // one. A new switch without a value has to be added here, or the word after it would be passed
    // over as its value.
    const QStringList flags{"-an", "-vn", "-sn", "-dn", "-y", "-n"};
    const QString all = QStringLiteral("*");
    Catalogue catalogue;
    catalogue.load(write(QStringLiteral("edition.xml"), edition(all, all, all, all)),
                   QStringLiteral(":/configs/formats.xml"), QStringLiteral(":/configs/video.xml"),
                   QStringLiteral(":/configs/audio.xml"));
    // Without this the loops would pass on an empty catalogue without checking a single switch.
    QVERIFY(!catalogue.outputs.isEmpty());
    // qAsConst() keeps the range loop from detaching the map.
    for (const CFormatInfo* format : qAsConst(catalogue.outputs)) {
        for (const CFormatAlternative& way : format->alternatives) {
            // The blank keeps the last word of one string from running into the first of the
            // other, and both are checked as one sequence.
            const QString switches = way.switches + QLatin1Char(' ') + way.qualitySwitches;
            const QStringList words = switches.simplified().split(' ', Qt::SkipEmptyParts);
            bool valueExpected = false;
            for (const QString& word : words) {
                // A value is skipped before its first character is looked at, so a negative number
                // is accepted as one. In "-f avi -an out.avi" the word avi belongs to -f, -an
                // takes nothing, and out.avi then fails the test for a leading dash.
                if (valueExpected) {
                    valueExpected = false;
                    continue;
                }
                QVERIFY2(word.startsWith('-'), qPrintable(format->name + ": " + switches));
                valueExpected = !flags.contains(word);
            }
        }
    }
}

// The XML column is what follows Name inside a single Format element. Each expected alternative
// reads "switches|required encoders|quality switches|sizes".
void TestCatalogue::alternativesInOrderOfPreference_data()
{
    QTest::addColumn<QString>("formatXml");
    QTest::addColumn<QStringList>("alternatives");
    QTest::addColumn<QString>("ffmpeg");
    QTest::addColumn<QString>("muxer");
    QTest::addColumn<QStringList>("needs");

    // A format without an Ffmpeg element still gets one alternative, with all four fields empty,
    // so "|||" is expected and not an empty list.
    QTest::newRow("no Ffmpeg: one way without switches")
        << QStringLiteral("<Extention>x</Extention>") << QStringList{"|||"} << QString()
        << QString() << QStringList();
    QTest::newRow("one plain way")
        << QStringLiteral("<Extention>x</Extention><Ffmpeg>-f x</Ffmpeg>") << QStringList{"-f x|||"}
        << QStringLiteral("-f x") << QString() << QStringList();
    // Doubled blanks in requires and Needs do not produce empty entries. The second Ffmpeg is
    // found although Muxer and Needs stand between, and it inherits none of the first one's
    // attributes, hence "-f x|||".
    QTest::newRow("two ways, attributes, muxer and needs")
        << QStringLiteral("<Extention>x</Extention>"
                          "<Ffmpeg requires=\"enc1  enc2\" sizes=\"176x144 352x288\" "
                          "quality=\"-q:v 3\">-f x -acodec enc1</Ffmpeg>"
                          "<Muxer>mx</Muxer><Needs>video  audio</Needs><Ffmpeg>-f x</Ffmpeg>")
        << QStringList{"-f x -acodec enc1|enc1,enc2|-q:v 3|176x144,352x288", "-f x|||"}
        << QStringLiteral("-f x -acodec enc1") << QStringLiteral("mx")
        << QStringList{"video", "audio"};
}

void TestCatalogue::alternativesInOrderOfPreference()
{
    QFETCH(QString, formatXml);
    QFETCH(QStringList, alternatives);
    QFETCH(QString, ffmpeg);
    QFETCH(QString, muxer);
    QFETCH(QStringList, needs);
    Catalogue catalogue;
    const QString all = QStringLiteral("*");
    catalogue.load(write(QStringLiteral("edition.xml"), edition(all, all, all, all)),
                   write(QStringLiteral("formats.xml"),
                         QStringLiteral("<?xml version=\"1.0\"?><Formats><Format><Name>X</Name>"
                                        "%1</Format></Formats>")
                             .arg(formatXml)),
                   mDir.filePath(QStringLiteral("none.xml")),
                   mDir.filePath(QStringLiteral("none.xml")));
    const CFormatInfo* format = catalogue.outputs.value(QStringLiteral("X"));
    QVERIFY(format);
    QStringList described;
    for (const CFormatAlternative& alternative : format->alternatives)
        described << QStringLiteral("%1|%2|%3|%4")
                         .arg(alternative.switches,
                              alternative.requiredEncoders.join(QLatin1Char(',')),
                              alternative.qualitySwitches,
                              alternative.sizes.join(QLatin1Char(',')));
    QCOMPARE(described, alternatives);
    // The record's own ffmpeg field repeats the switches of the first alternative, the preferred
    // one.
    QCOMPARE(format->ffmpeg, ffmpeg);
    QCOMPARE(format->muxer, muxer);
    QCOMPARE(format->needs, needs);
}

// The guiless main creates only a QCoreApplication, so these tests need no display. The moc output
// is included below because the class is defined in this source file.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
