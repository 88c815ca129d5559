/*
 * Sets up the construct loader on the given storage by registering its one importer, for 3DS.
 */
#include "engine/geometry/DefaultConstructLoader.h"

#include "engine/geometry/ConstructImporter3DS.h"

namespace Quor::Geometry {

DefaultConstructLoader::DefaultConstructLoader(Filesystem::StorageDevice* storage)
    : ConstructLoader(storage) {
    registerImporter(new ConstructImporter3DS());
}

} // namespace Quor::Geometry
