// The engine's constructs by file name: each model file is read once and its construct shared
// by every user until the engine shuts down. A file that can't be loaded gives the empty
// reference, and asking again tries again.
#pragma once
#include "engine/geometry/Construct.h"
#include "engine/geometry/DefaultConstructLoader.h"
#include "engine/std/TDefaultManager.h"
#include "engine/std/TReferencedObjectDeleter.h"

namespace Quor::Geometry {

using ConstructManagerBase =
    Std::TDefaultManager<Construct, Std::NoParameters, DefaultConstructLoader,
                         Std::TReferencedObjectDeleter<Construct>>;

class ConstructManager : public ConstructManagerBase {
public:
    // Takes over the loader.
    explicit ConstructManager(DefaultConstructLoader* loader)
        : ConstructManagerBase(loader, new Std::TReferencedObjectDeleter<Construct>()) {}
};

} // namespace Quor::Geometry
