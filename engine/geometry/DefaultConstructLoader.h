// The construct loader: 3DS files (the only construct importer) from a storage device. A
// name without an extension is tried with ".3ds"; any other extension, a missing file or a
// failed import gives no construct.
#pragma once
#include "engine/geometry/Construct.h"
#include "engine/std/TLoader.h"
#include "engine/std/TManager.h"

namespace Quor::Geometry {

using ConstructLoader = Std::TLoader<Construct, Std::NoParameters>;

class DefaultConstructLoader : public ConstructLoader {
public:
    // The storage device is not owned.
    explicit DefaultConstructLoader(Filesystem::StorageDevice* storage);

    using ConstructLoader::load;
    // A new construct holding one reference for the caller, or null.
    Construct* load(const Filesystem::Path& name) { return load(name, Std::NoParameters()); }
};

} // namespace Quor::Geometry
