// Height images made in the test, and a reference surface computed straight from the
// samples (barycentric interpolation over the grid triangles), against which the grid's
// planes and queries are checked.
#pragma once
#include "engine/geometry/HeightFieldGrid.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/PixelFormatRegistry.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/std/Ref.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace QuorTest {

using Quor::Vector2f;
using Quor::Vector3f;
using Quor::Geometry::HeightFieldGrid;
using Quor::Image::SoftwareSurface;
using Quor::Std::Ref;

// A float grey image whose sample (c, r) is value(c, r); row 0 first.
inline Ref<SoftwareSurface> floatImage(uint32_t w, uint32_t h,
                                       const std::function<float(uint32_t, uint32_t)>& value) {
    Ref<SoftwareSurface> image(new SoftwareSurface(w, h, Quor::Image::FORMAT_GREY32F));
    float* data = reinterpret_cast<float*>(image->getData());
    for (uint32_t r = 0; r < h; ++r)
        for (uint32_t c = 0; c < w; ++c)
            data[r * w + c] = value(c, r);
    return image;
}

// Values in 0..1 from a fixed seed: a bumpy field whose cells are not planar.
inline Ref<SoftwareSurface> bumpyImage(uint32_t w, uint32_t h, uint32_t seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<float> values(size_t(w) * h);
    for (float& v : values)
        v = unit(random);
    return floatImage(w, h, [&](uint32_t c, uint32_t r) { return values[r * w + c]; });
}

inline std::unique_ptr<HeightFieldGrid> makeGrid(const Ref<SoftwareSurface>& image,
                                                 const Vector3f& dimensions) {
    return std::make_unique<HeightFieldGrid>(*image, dimensions,
                                             Quor::Image::thePixelFormatRegistry());
}

// The grid as the samples define it, in double precision and independent of the planes.
struct ReferenceSurface {
    uint32_t w, h;
    double X, Y, Z;
    std::vector<double> heights; // already scaled by Z

    ReferenceSurface(const SoftwareSurface& floatGrey, const Vector3f& dims)
        : w(floatGrey.getWidth()), h(floatGrey.getHeight()), X(dims[0]), Y(dims[1]), Z(dims[2]) {
        const float* data =
            reinterpret_cast<const float*>(const_cast<SoftwareSurface&>(floatGrey).getData());
        for (size_t i = 0; i < size_t(w) * h; ++i)
            heights.push_back(double(data[i]) * Z);
    }
    double x(uint32_t c) const { return -X / 2 + c * X / (w - 1); }
    double y(uint32_t r) const { return -Y / 2 + r * Y / (h - 1); }
    double height(uint32_t c, uint32_t r) const { return heights[size_t(r) * w + c]; }

    struct Corner {
        uint32_t c, r;
    };
    // The corners of triangle t in their record order.
    void corners(uint32_t t, Corner out[3]) const {
        const uint32_t k = t / 2, c = k % (w - 1), r = k / (w - 1);
        if (t % 2 == 0) {
            out[0] = {c + 1, r};
            out[1] = {c, r + 1};
            out[2] = {c, r};
        } else {
            out[0] = {c, r + 1};
            out[1] = {c + 1, r};
            out[2] = {c + 1, r + 1};
        }
    }
    // Barycentric weights of p in triangle t.
    void weights(uint32_t t, double px, double py, double out[3]) const {
        Corner k[3];
        corners(t, k);
        const double ax = x(k[0].c), ay = y(k[0].r), bx = x(k[1].c), by = y(k[1].r);
        const double cx = x(k[2].c), cy = y(k[2].r);
        const double area = (bx - ax) * (cy - ay) - (cx - ax) * (by - ay);
        out[0] = ((bx - px) * (cy - py) - (cx - px) * (by - py)) / area;
        out[1] = ((cx - px) * (ay - py) - (ax - px) * (cy - py)) / area;
        out[2] = 1.0 - out[0] - out[1];
    }
    bool contains(uint32_t t, double px, double py, double slack) const {
        double wgt[3];
        weights(t, px, py, wgt);
        return wgt[0] >= -slack && wgt[1] >= -slack && wgt[2] >= -slack;
    }
    double heightIn(uint32_t t, double px, double py) const {
        Corner k[3];
        corners(t, k);
        double wgt[3];
        weights(t, px, py, wgt);
        return wgt[0] * height(k[0].c, k[0].r) + wgt[1] * height(k[1].c, k[1].r) +
               wgt[2] * height(k[2].c, k[2].r);
    }
    uint32_t triangleCount() const { return 2 * (w - 1) * (h - 1); }
    // The surface height over p, by search over every triangle; NaN off the grid.
    double heightAt(double px, double py) const {
        for (uint32_t t = 0; t < triangleCount(); ++t)
            if (contains(t, px, py, 1e-9))
                return heightIn(t, px, py);
        return std::nan("");
    }
};

} // namespace QuorTest
