#pragma once

#include <QString>

// The terminal a mode without a window talks to: results on standard output, progress and
// problems on standard error.
class CConsole
{
public:
    // A program built for the desktop may start without any standard streams; this connects it to
    // the terminal it was started from, where there is one.
    static void attach();

    // aText as a terminal shows it harmlessly: control characters (a line break in a file name,
    // ESC, BEL) and the marks that reorder the text after them are written as escapes ("\n").
    static QString printable(const QString& aText);

    static void out(const QString& aText);
    static void err(const QString& aText);
    // Whether standard error is a terminal, which can take a line that rewrites itself.
    static bool errIsTerminal();
    // How many characters a line of that terminal holds.
    static int errColumns();
};
