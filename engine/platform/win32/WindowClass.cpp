#include "engine/platform/win32/WindowClass.h"

#include "engine/platform/host/Video.h"

namespace Quor::Platform::Win32 {

namespace {
unsigned useCount = 0;
}

bool registerWindowClass() {
    if (useCount > 0) {
        ++useCount;
        return true;
    }
    if (!Host::theVideo().initialize())
        return false;
    ++useCount;
    return true;
}

bool unregisterWindowClass() {
    if (useCount == 0)
        return false;
    --useCount;
    // The host's window system stays up for the life of the process: nothing can fail here.
    return true;
}

unsigned getWindowClassUseCount() { return useCount; }

} // namespace Quor::Platform::Win32
