// The probe worker's program: the window and the command line start it to read media files with
// libavformat, so that only this small program loads the library, and a file that crashes or
// hangs the library takes only this process down.
#include "engine/CProbeWorker.h"

int main()
{
    return CProbeWorker::run();
}
