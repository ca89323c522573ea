// Writes the user guide that the program's Help button opens: the README's opening and the
// sections named on the command line, as one HTML page.
//
//     kalvenor_guidegen <README.md> <user-guide.html> <section heading>...
//
// The README stays the one text to keep up to date; the page keeps its links and pictures, whose
// paths are relative to the README's folder.

#include <QCoreApplication>
#include <QFile>
#include <QTextDocument>
#include <QTextStream>

namespace {

const QLatin1String kSectionMark("## ");

// Browsers read the page, not Qt: give it the spacing and measure that Qt's output leaves out.
const char* const kPageStyle =
    "<style>body{font-family:sans-serif !important;max-width:48em;margin:2em auto !important;"
    "padding:0 1em;line-height:1.45;color:#2b1a38}"
    "p,li,pre,h1,h2,table{margin-top:0.6em !important;margin-bottom:0.6em !important}"
    "h1,h2{color:#4c2068}img{max-width:100%}</style>";

// The lines before the first section, then each section whose heading is in aSections.
QString chosenSections(const QString& aMarkdown, const QStringList& aSections)
{
    QStringList kept;
    bool keeping = true;
    for (const QString& line : aMarkdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(kSectionMark))
            keeping = aSections.contains(line.mid(kSectionMark.size()).trimmed());
        if (keeping)
            kept << line;
    }
    return kept.join(QLatin1Char('\n'));
}

QString pageFrom(const QString& aMarkdown)
{
    QTextDocument document;
    document.setMarkdown(aMarkdown);
    document.setMetaInformation(QTextDocument::DocumentTitle,
                                QStringLiteral("Kalvenor user guide"));
    QString page = document.toHtml();
    page.replace(QLatin1String("</head>"), QLatin1String(kPageStyle) + QLatin1String("</head>"));
    return page;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream errors(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        errors << "usage: kalvenor_guidegen <README.md> <user-guide.html> <section heading>..."
               << Qt::endl;
        return 2;
    }
    QFile readme(arguments.at(1));
    if (!readme.open(QIODevice::ReadOnly)) {
        errors << "cannot read " << readme.fileName() << Qt::endl;
        return 1;
    }
    const QString markdown = QString::fromUtf8(readme.readAll());
    QFile guide(arguments.at(2));
    if (!guide.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        guide.write(pageFrom(chosenSections(markdown, arguments.mid(3))).toUtf8()) < 0) {
        errors << "cannot write " << guide.fileName() << Qt::endl;
        return 1;
    }
    return 0;
}
