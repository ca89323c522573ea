#include "fileWriterPlatform.h"

#include <QFile>

#if defined(Q_OS_LINUX)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

#if defined(Q_OS_LINUX)

// A read lease is refused with EAGAIN exactly while the file is open for writing anywhere.
bool isOpenForWriting(const QString& aPath)
{
    const int descriptor =
        ::open(QFile::encodeName(aPath).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    bool writing = false;
    if (::fcntl(descriptor, F_SETLEASE, F_RDLCK) == 0)
        ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
    else
        writing = errno == EAGAIN;
    ::close(descriptor);
    return writing;
}

#elif defined(Q_OS_WIN)

// Opening without sharing the right to write fails while another handle may write.
bool isOpenForWriting(const QString& aPath)
{
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(aPath.utf16()), GENERIC_READ, FILE_SHARE_READ,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}

#else

bool isOpenForWriting(const QString&)
{
    return false;
}

#endif
