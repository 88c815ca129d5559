// An image in main memory: width, height, a pixel format code and the pixels, rows one
// after another with no padding. The rows are in the order their importer stored them.
#pragma once
#include "engine/std/ReferencedObject.h"

#include <cstdint>
#include <memory>

namespace Quor::Image {

struct SurfaceSize {
    uint32_t width;
    uint32_t height;
};

class SoftwareSurface : public Std::ReferencedObjectImpl {
public:
    // Holds one reference for its maker; the pixel buffer comes with the first getData.
    SoftwareSurface(SurfaceSize size, uint32_t format);
    SoftwareSurface(uint32_t width, uint32_t height, uint32_t format)
        : SoftwareSurface(SurfaceSize{width, height}, format) {}
    SoftwareSurface(const SoftwareSurface&) = delete;
    SoftwareSurface& operator=(const SoftwareSurface&) = delete;

    // width x height x the format's bytes per pixel, allocated on the first call (its
    // contents are undefined until written); later calls give the same buffer. Throws
    // Std::BAD_VALUE when the format isn't described or the image is beyond the size limit.
    uint8_t* getData();

    SurfaceSize getSize() const { return {width_, height_}; }
    uint32_t getWidth() const { return width_; }
    uint32_t getHeight() const { return height_; }
    uint32_t getFormat() const { return format_; }
    // The buffer's size in bytes, by the same rule as getData.
    uint64_t getDataSize() const;

protected:
    ~SoftwareSurface() override;

private:
    uint32_t width_;
    uint32_t height_;
    uint32_t format_;
    std::unique_ptr<uint8_t[]> data_;
};

} // namespace Quor::Image
