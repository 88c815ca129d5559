// The options under which an image is loaded: whether a pixel format is wanted, and which.
#pragma once
#include <cstdint>

namespace Quor::Image {

class SurfaceLoadParameters {
public:
    SurfaceLoadParameters() = default;
    SurfaceLoadParameters(const SurfaceLoadParameters&) = default;
    SurfaceLoadParameters& operator=(const SurfaceLoadParameters&) = default;
    virtual ~SurfaceLoadParameters() = default;

    // No format before a wanted one; two values with a format order by their codes.
    virtual bool operator<(const SurfaceLoadParameters& other) const {
        if (hasFormat_ != other.hasFormat_)
            return !hasFormat_;
        return hasFormat_ && format_ < other.format_;
    }

    bool hasFormat() const { return hasFormat_; }
    int32_t getFormat() const { return format_; }
    // Asks for the format code.
    void setFormat(int32_t format) {
        hasFormat_ = true;
        format_ = format;
    }
    void clearFormat() { hasFormat_ = false; }

private:
    bool hasFormat_ = false;
    int32_t format_ = 0;
};

} // namespace Quor::Image
