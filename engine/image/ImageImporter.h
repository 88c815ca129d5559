// The importer type of the image loader, and what the importers share.
#pragma once
#include "engine/graphics/TextureLoadParameters.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/std/Ref.h"
#include "engine/std/TImporter.h"

namespace Quor::Image {

using ImageImporter = Std::TImporter<SoftwareSurface, Graphics::TextureLoadParameters>;

// Passes the holder's reference to the caller and empties the holder. Importers keep the
// surface they are filling in a holder, so that every early return and every throw frees it.
inline SoftwareSurface* handOver(Std::Ref<SoftwareSurface>& surface) {
    SoftwareSurface* result = surface.get();
    if (result)
        result->addRef();
    surface.reset();
    return result;
}

} // namespace Quor::Image
