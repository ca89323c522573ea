#include "binaryStandardStreams.h"

#include <QtGlobal>

// Platform spot: only Windows has text-mode standard streams.
#if defined(Q_OS_WIN)
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

void binaryStandardStreams()
{
#if defined(Q_OS_WIN)
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}
