// Plain pixel containers that the image writers take. Row 0 is the row a file stores first:
// for BMP and for TGA with a bottom-left origin that is the bottom row of the picture, for PGM
// the first text row. The game's importers never flip rows, so row 0 is also texture row 0.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Tools::Formats {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Pixels of type P, row by row from row 0, each row from the left.
template <typename P>
class Raster {
public:
    Raster() = default;
    Raster(int width, int height, P fill = P())
        : width_(width), height_(height), pixels_(checkedCount(width, height), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    P& at(int x, int y) { return pixels_[index(x, y)]; }
    const P& at(int x, int y) const { return pixels_[index(x, y)]; }
    std::vector<P>& pixels() { return pixels_; }
    const std::vector<P>& pixels() const { return pixels_; }

private:
    static std::size_t checkedCount(int width, int height) {
        if (width < 0 || height < 0)
            throw std::invalid_argument("negative image size");
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
    std::size_t index(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            throw std::out_of_range("pixel outside the image");
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<P> pixels_;
};

using RgbImage = Raster<Rgb>;
using RgbaImage = Raster<Rgba>;
// Grey samples of up to 16 bits (a PGM's samples).
using GreyImage = Raster<std::uint16_t>;

// One palette index per pixel and up to 256 palette colours.
struct IndexedImage {
    Raster<std::uint8_t> indices;
    std::vector<Rgb> palette;
};

} // namespace Tools::Formats
