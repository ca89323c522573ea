#include "CConsole.h"

#include <cstdio>

// Platform spot: attaching to the parent's console and asking whether a stream is a terminal, and
// how wide it is.
#if defined(Q_OS_WIN)
#include <io.h>
#include <windows.h>
#elif defined(Q_OS_UNIX)
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

// What a terminal that does not say is taken to hold.
constexpr int kDefaultColumns = 80;

void write(std::FILE* apStream, const QString& aText)
{
    const QByteArray bytes = aText.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), apStream);
    std::fflush(apStream);
}

bool reordersText(char16_t aCharacter)
{
    return (aCharacter >= 0x202a && aCharacter <= 0x202e) ||
           (aCharacter >= 0x2066 && aCharacter <= 0x2069);
}

} // namespace

QString CConsole::printable(const QString& aText)
{
    QString text;
    text.reserve(aText.size());
    for (const QChar character : aText) {
        const char16_t code = character.unicode();
        if (code == u'\n')
            text += QLatin1String("\\n");
        else if (code == u'\r')
            text += QLatin1String("\\r");
        else if (code == u'\t')
            text += QLatin1String("\\t");
        else if (character.category() == QChar::Other_Control || reordersText(code))
            text += (code > 0xff ? QStringLiteral("\\u%1") : QStringLiteral("\\x%1"))
                        .arg(int(code), code > 0xff ? 4 : 2, 16, QLatin1Char('0'));
        else
            text += character;
    }
    return text;
}

void CConsole::attach()
{
#if defined(Q_OS_WIN)
    // A GUI-subsystem program gets no streams, even from a console; streams that were redirected
    // already are kept.
    if (_fileno(stdout) < 0 || _fileno(stderr) < 0) {
        if (AttachConsole(ATTACH_PARENT_PROCESS)) {
            if (_fileno(stdout) < 0)
                std::freopen("CONOUT$", "w", stdout);
            if (_fileno(stderr) < 0)
                std::freopen("CONOUT$", "w", stderr);
        }
    }
#endif
}

void CConsole::out(const QString& aText)
{
    write(stdout, aText);
}

void CConsole::err(const QString& aText)
{
    write(stderr, aText);
}

bool CConsole::errIsTerminal()
{
#if defined(Q_OS_WIN)
    return _isatty(_fileno(stderr)) != 0;
#elif defined(Q_OS_UNIX)
    return isatty(fileno(stderr)) != 0;
#else
    return false;
#endif
}

int CConsole::errColumns()
{
#if defined(Q_OS_WIN)
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info))
        return info.srWindow.Right - info.srWindow.Left + 1;
#elif defined(Q_OS_UNIX)
    struct winsize size = {};
    if (ioctl(fileno(stderr), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
#endif
    return kDefaultColumns;
}
