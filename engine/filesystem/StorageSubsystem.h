// The engine's storage: the multi-storage device that every file user opens files
// through, as a subsystem that the engine owns. It holds the native device, and it has
// nothing to do in the per-frame steps.
#pragma once
#include "engine/base/Subsystem.h"
#include "engine/filesystem/DefaultMultiStorageDevice.h"

namespace Quor::Filesystem {

class StorageSubsystem : public Base::Subsystem, public DefaultMultiStorageDevice {
public:
    StorageSubsystem() : Base::Subsystem("Storage Subsystem") {}
};

} // namespace Quor::Filesystem
