/*
 * Runs the acquire function during construction and lets the release function run at most once,
 * whether shutdown or the destructor gets there first.
 */
#include "engine/platform/win32/AcquisitionObject.h"

#include "engine/io/Logger.h"

#include <utility>

namespace Quor::Platform::Win32 {

AcquisitionObject::AcquisitionObject(const std::string& objectName, Function acquire,
                                     Function releaseFunction)
    : name_(objectName), release_(std::move(releaseFunction)),
      acquired_(acquire ? acquire() : true) {}

AcquisitionObject::~AcquisitionObject() { shutdown(); }

void AcquisitionObject::shutdown() {
    if (!acquired_)
        return;
    Function releaseOnce;
    // Swapping empties the member before the call, so a repeated shutdown finds no function to
    // run.
    releaseOnce.swap(release_);
    if (releaseOnce && !releaseOnce())
        theLogger.print(2, "Shutdown failed for acquisition object '")
            .print(2, name_)
            .print(2, "'")
            .println(2);
}

} // namespace Quor::Platform::Win32
