/*
 * Checks the German translation from two sides: lupdate compares the translation files with the
 * sources, and the windows themselves are built in English and in German to compare texts and
 * measure captions. Windows come from factories in the data rows, because a window has to be built
 * anew after the language changes. Installed translators are shared by the whole application, so
 * each test gathers its English results before installing German, and cleanup() takes the
 * translators away again.
 */
#include "KalvenorTestMain.h"
#include "UiTest.h"
#include "app/installTranslations.h"
#include "engine/CJobModel.h"
#include "jobs/CJobsTableModel.h"
#include "ui/CAboutDialog.h"
#include "ui/CBatchSettingsDialog.h"
#include "ui/CCaptionLabel.h"
#include "ui/CMainWindow.h"
#include "ui/COptionsDialog.h"
#include "ui/CSkinButton.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTranslator>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

using namespace UiTest;

namespace {

// What the user reads the same in both languages: names, and words German shares with English.
const QStringList kSameInBothLanguages{
    QStringLiteral("Kalvenor"),
    QStringLiteral("Format"),
    QStringLiteral("Status"),
};

// A message of a translation file and the state of its translation.
struct Message
{
    QString context;
    QString source;
    QString translation;
    QString type; // empty when finished
};

// Fills the list in reading order: a context's name applies to the messages after it, each message
// starts an empty entry, and source and translation complete the last entry. A file that cannot be
// opened or is not well-formed gives an empty list, never a partial one.
QList<Message> readMessages(const QString& aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            messages.append({context, {}, {}, {}});
        } else if (xml.name() == QLatin1String("source")) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attributes have to be read before the text: readElementText moves the reader on
            // to the end tag, where they are gone.
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            // Plural translations sit in child elements. Without this flag the reader would report
            // them as an error and the whole file would count as unreadable.
            messages.last().translation =
                xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    return xml.hasError() ? QList<Message>() : messages;
}

// A widget's place in its window, the same for every window built alike.
QString place(const QWidget* apWidget, const QWidget* apWindow)
{
    QStringList steps;
    // Climbs from the widget to the window and puts each step in front, so the path reads from the
    // outside in. A named object gives its name, an unnamed one its class and its index among its
    // parent's children, such as "QLabel#3". That index is what requires both windows to create
    // their children in the same order.
    for (const QObject* object = apWidget; object && object != apWindow;
         object = object->parent()) {
        const QObject* parent = object->parent();
        steps.prepend(object->objectName().isEmpty()
                          ? QStringLiteral("%1#%2")
                                .arg(QLatin1String(object->metaObject()->className()))
                                .arg(parent ? parent->children().indexOf(object) : 0)
                          : object->objectName());
    }
    return steps.join(QLatin1Char('/'));
}

// Every text the user reads or hears on apWindow (texts, items, headers, tool tips, accessible
// names), by where it shows.
QMap<QString, QString> shownTexts(QWidget* apWindow)
{
    QMap<QString, QString> texts;
    // Rich text is reduced to its words, so markup neither counts as text nor hides an
    // untranslated word. Empty texts leave no entry, and a second text for the same place replaces
    // the first.
    const auto add = [&texts](const QString& aPlace, const QString& aText) {
        const QString plain = QTextDocumentFragment::fromHtml(aText).toPlainText().trimmed();
        if (!plain.isEmpty())
            texts.insert(aPlace, plain);
    };
    add(QStringLiteral("window title"), apWindow->windowTitle());
    for (QWidget* child : apWindow->findChildren<QWidget*>()) {
        // Asks whether the child would show along with the window, which leaves out parts the
        // window itself keeps hidden.
        if (!child->isVisibleTo(apWindow))
            continue;
        const QString where = place(child, apWindow);
        add(where + QStringLiteral(" tool tip"), child->toolTip());
        add(where + QStringLiteral(" accessible name"), child->accessibleName());
        add(where + QStringLiteral(" accessible description"), child->accessibleDescription());
        if (const auto* label = qobject_cast<QLabel*>(child))
            add(where, label->text());
        if (const auto* button = qobject_cast<QAbstractButton*>(child))
            add(where, button->text());
        if (const auto* combo = qobject_cast<QComboBox*>(child)) {
            // Items are data of the combo box rather than child widgets, so the search for
            // children does not find them, nor their tool tips.
            for (int item = 0; item < combo->count(); ++item) {
                add(QStringLiteral("%1 item %2").arg(where).arg(item), combo->itemText(item));
                add(QStringLiteral("%1 item %2 tool tip").arg(where).arg(item),
                    combo->itemData(item, Qt::ToolTipRole).toString());
            }
        }
        // A header view may have no model yet, and then has no texts to ask for.
        if (const auto* header = qobject_cast<QHeaderView*>(child); header && header->model()) {
            for (int section = 0; section < header->count(); ++section) {
                if (!header->isSectionHidden(section))
                    add(QStringLiteral("%1 section %2").arg(where).arg(section),
                        header->model()->headerData(section, header->orientation()).toString());
            }
        }
    }
    return texts;
}

// Numbers, sizes and rates ("640x480", "128k") and the words both languages share.
bool needsNoTranslation(const QString& aText)
{
    // A word is two letters or more in a row. "640x480" and "128k" have single letters only and
    // pass; "Format:" passes because ":" is all that remains once the shared word is removed;
    // "Output Format" still holds "Output" and needs a translation.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QString rest = aText;
    for (const QString& same : kSameInBothLanguages)
        rest.remove(same);
    return !rest.contains(word);
}

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

// Returns a factory instead of a window, so that the test decides when, and in which language, the
// window is built. The arguments are captured by value because the factory runs long after the
// data function has returned, and more than once. The caller owns each window.
template <class TWindow, class... TArguments>
WindowMaker maker(TArguments... aArguments)
{
    return [=]() -> std::unique_ptr<QWidget> {
        // Every window starts from the same settings; otherwise one built earlier could change
        // what the next one shows, and the texts would no longer match place by place.
        resetSettings();
        auto window = std::make_unique<TWindow>(aArguments...);
        window->init();
        window->show();
        return window;
    };
}

void addWindowRows()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::newRow("main window") << maker<CMainWindow>();
    QTest::newRow("options dialog") << maker<COptionsDialog>();
    QTest::newRow("batch settings dialog") << maker<CBatchSettingsDialog>();
    QTest::newRow("about box") << maker<CAboutDialog>(QStringLiteral("https://maker.example"));
}

// Where apWidget paints when it shows its caption, and not without it.
QRect captionArea(QWidget* apWidget, const std::function<void(bool)>& aShowCaption)
{
    aShowCaption(false);
    const QImage without = apWidget->grab().toImage();
    // The caption comes second so that the widget is left with its text in place.
    aShowCaption(true);
    const QImage with = apWidget->grab().toImage();
    QRect area;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

} // namespace

// Lets the test data table store the factories and QFETCH take them out again. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(WindowMaker)

// The program speaks German completely: every entry of every translation is translated, and
// every text the windows show is German.
class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void translationFollowsTheSources_data();
    void translationFollowsTheSources();
    void everyShownTextIsTranslated_data();
    void everyShownTextIsTranslated();
    void statusTextsAreTranslated();
    void captionsFitTheirFaces_data();
    void captionsFitTheirFaces();
    void unknownLanguageSpeaksEnglish_data();
    void unknownLanguageSpeaksEnglish();
};

// Runs after every test function and every data row, failed ones included, so the next one starts
// in English. It finds the translators as children of the application object, so a translator with
// another parent would stay installed.
void TestTranslations::cleanup()
{
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void TestTranslations::translationFollowsTheSources_data()
{
    QTest::addColumn<QString>("file");
    for (const QString& file : QStringLiteral(KALVENOR_TS_FILES).split(QLatin1Char('|')))
        QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
}

// lupdate, run over the sources as the build runs it, finds nothing new to translate, nothing
// left unfinished and nothing gone from the sources.
void TestTranslations::translationFollowsTheSources()
{
    QFETCH(QString, file);
    const QList<Message> committed = readMessages(file);
    // An unreadable file gives no messages; without this check it would look like one with nothing
    // left to translate.
    QVERIFY2(!committed.isEmpty(), qPrintable(file));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString updated = folder.filePath(QFileInfo(file).fileName());
    // lupdate rewrites the file it is given, so it works on a copy and the source tree stays as it
    // was.
    QVERIFY(QFile::copy(file, updated));

    QProcess lupdate;
    // Merged, so that the failure message below also carries what lupdate wrote to its error
    // output.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(KALVENOR_LUPDATE),
                  QStringLiteral(KALVENOR_LUPDATE_OPTIONS).split(QLatin1Char('|')) +
                      QStringList{QStringLiteral("@" KALVENOR_LUPDATE_SOURCES),
                                  QStringLiteral("-ts"), updated});
    QVERIFY(lupdate.waitForFinished(60000));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAll().constData());

    const QList<Message> messages = readMessages(updated);
    QStringList untranslated;
    for (const Message& message : messages) {
        // A finished entry has no type, so any type counts against the file, whether it marks new
        // text or text gone from the sources. An empty translation without a type is caught as
        // well.
        if (!message.type.isEmpty() || message.translation.isEmpty())
            untranslated << QStringLiteral("%1: \"%2\" (%3)")
                                .arg(message.context, message.source,
                                     message.type.isEmpty() ? QStringLiteral("empty")
                                                            : message.type);
    }
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("%1 is not up to date; run the build's target "
                                       "update_translations and translate:\n%2")
                            .arg(file, untranslated.join(QLatin1Char('\n')))));
}

void TestTranslations::everyShownTextIsTranslated_data()
{
    addWindowRows();
}

void TestTranslations::everyShownTextIsTranslated()
{
    QFETCH(WindowMaker, make);
    // The temporary window lives until shownTexts has returned and is gone before German is
    // installed.
    const QMap<QString, QString> english = shownTexts(make().get());
    QVERIFY(installTranslations(QLocale(QLocale::German)));
    const QMap<QString, QString> german = shownTexts(make().get());

    // The places must match before the texts are compared: a place missing in German would yield
    // an empty string, which differs from the English text and would pass as translated.
    QCOMPARE(german.keys(), english.keys());
    QStringList untranslated;
    for (auto text = english.cbegin(); text != english.cend(); ++text) {
        if (german.value(text.key()) == text.value() && !needsNoTranslation(text.value()))
            untranslated << QStringLiteral("%1: \"%2\"").arg(text.key(), text.value());
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

void TestTranslations::statusTextsAreTranslated()
{
    const QList<int> statuses{CJobModel::Probing,  CJobModel::Ready,  CJobModel::InProgress,
                              CJobModel::Complete, CJobModel::Failed, CJobModel::Interrupted,
                              CJobModel::Skipped};
    QStringList english;
    for (const int status : statuses)
        english << CJobsTableModel::statusText(status);
    QVERIFY(installTranslations(QLocale(QLocale::German)));
    // Strict comparison, without the exception for shared words: every status needs a German text
    // that differs from its English one.
    for (int index = 0; index < statuses.size(); ++index)
        QVERIFY2(CJobsTableModel::statusText(statuses.at(index)) != english.at(index),
                 qPrintable(english.at(index)));
}

void TestTranslations::captionsFitTheirFaces_data()
{
    addWindowRows();
}

// Longer words are drawn smaller rather than cut at the face's ends, in either language.
void TestTranslations::captionsFitTheirFaces()
{
    QFETCH(WindowMaker, make);
    // English has to come first, because a translator installed in the second round stays until
    // cleanup().
    for (const bool german : {false, true}) {
        if (german)
            QVERIFY(installTranslations(QLocale(QLocale::German)));
        const std::unique_ptr<QWidget> window = make();
        for (CSkinButton* button : window->findChildren<CSkinButton*>()) {
            const QString caption = button->text();
            const QRect area = captionArea(button, [button, caption](bool aShown) {
                button->setText(aShown ? caption : QString());
            });
            const QString what = QStringLiteral("%1 \"%2\"").arg(button->objectName(), caption);
            // An empty area would mean that the caption was not drawn at all, which the check of
            // the edges could not tell.
            QVERIFY2(!area.isEmpty(), qPrintable(what));
            // Keeps 3 pixels free at the left and right and 1 at the top and bottom. On a face of
            // 100x30 the caption may cover columns 3 to 96 and rows 1 to 28.
            QVERIFY2(button->rect().adjusted(3, 1, -3, -1).contains(area), qPrintable(what));
        }
        for (CCaptionLabel* label : window->findChildren<CCaptionLabel*>()) {
            const QString caption = label->text();
            const QRect area = captionArea(label, [label, caption](bool aShown) {
                label->setText(aShown ? caption : QString());
            });
            const QString what = QStringLiteral("%1 \"%2\"").arg(label->objectName(), caption);
            QVERIFY2(!area.isEmpty(), qPrintable(what));
            // The label's last column must stay unpainted, as a caption cut off at the end would
            // run into it. With a width of 100 the caption may reach column 98.
            QVERIFY2(area.right() < label->width() - 1, qPrintable(what));
        }
    }
}

void TestTranslations::unknownLanguageSpeaksEnglish_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("English") << "en_GB";
    QTest::newRow("a language the program does not speak") << "fi_FI";
    QTest::newRow("the C locale") << "C";
}

void TestTranslations::unknownLanguageSpeaksEnglish()
{
    QFETCH(QString, locale);
    QVERIFY(!installTranslations(QLocale(locale)));
    // A refused language must leave no translator behind, not even one that failed to load.
    QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());
    QCOMPARE(CJobsTableModel::statusText(CJobModel::Ready), QStringLiteral("Ready"));
}

KALVENOR_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
