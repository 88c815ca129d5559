/*
 * Computes a surface's byte size from the registry's description of its format, and allocates a
 * pixel buffer of that size on first demand.
 */
#include "engine/image/SoftwareSurface.h"

#include "engine/image/ImageLimits.h"
#include "engine/image/PixelFormatRegistry.h"
#include "engine/std/ErrorCode.h"

namespace Quor::Image {

SoftwareSurface::SoftwareSurface(SurfaceSize size, uint32_t format)
    : width_(size.width), height_(size.height), format_(format) {}

SoftwareSurface::~SoftwareSurface() = default;

uint64_t SoftwareSurface::getDataSize() const {
    const PixelFormatDescription* description = thePixelFormatRegistry().getDescription(format_);
    if (!description)
        throw Std::BAD_VALUE;
    // A zero-sized image is allowed here; the limit guards the product against wrapping.
    if (width_ == 0 || height_ == 0)
        return 0;
    // 16384 x 16384 at one byte a pixel is exactly the limit and passes; at two bytes it throws.
    if (!isImageSizeAllowed(width_, height_, description->bytesPerPixel))
        throw Std::BAD_VALUE;
    return uint64_t(width_) * height_ * description->bytesPerPixel;
}

uint8_t* SoftwareSurface::getData() {
    // If the size check throws, data_ stays null, so a later call checks again.
    if (!data_)
        data_.reset(new uint8_t[getDataSize()]);
    return data_.get();
}

} // namespace Quor::Image
