#include "engine/platform/win32/AcquisitionObject.h"

#include "engine/io/Logger.h"

#include <utility>

namespace Quor::Platform::Win32 {

AcquisitionObject::AcquisitionObject(const std::string& objectName, Function acquire,
                                     Function releaseFunction)
    : name(objectName), release(std::move(releaseFunction)), acquired(acquire ? acquire() : true) {}

AcquisitionObject::~AcquisitionObject() { shutdown(); }

void AcquisitionObject::shutdown() {
    if (!acquired)
        return;
    Function releaseOnce;
    releaseOnce.swap(release);
    if (releaseOnce && !releaseOnce())
        theLogger.print(2, "Shutdown failed for acquisition object '")
            .print(2, name)
            .print(2, "'")
            .println(2);
}

} // namespace Quor::Platform::Win32
