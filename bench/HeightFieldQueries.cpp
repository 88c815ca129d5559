// The ground queries the horseshoe physics and the actor placement ask on every collision
// search: a 129 x 129 field over 80 x 80 (cells of 0.625) with rolling heights up to 12,
// the height under a point and the geometry near a box of a horseshoe's sweep (0.5 across,
// 1 high, at ground level). Points and boxes come from a fixed table, so runs compare.
#include "engine/geometry/HeightFieldGrid.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/PixelFormatRegistry.h"
#include "engine/image/SoftwareSurface.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

using Quor::Geometry::HeightFieldGrid;

constexpr uint32_t SIDE = 129;
constexpr float EXTENT = 80.0f, SCALE = 12.0f;

const HeightFieldGrid& field() {
    static std::unique_ptr<HeightFieldGrid> grid = [] {
        Quor::Std::Ref<Quor::Image::SoftwareSurface> image(
            new Quor::Image::SoftwareSurface(SIDE, SIDE, Quor::Image::FORMAT_GREY16));
        auto* samples = reinterpret_cast<uint16_t*>(image->getData());
        for (uint32_t r = 0; r < SIDE; ++r)
            for (uint32_t c = 0; c < SIDE; ++c) {
                const double h = 0.5 + 0.25 * std::sin(c * 0.11) * std::cos(r * 0.07) +
                                 0.2 * std::sin((c + 2 * r) * 0.031);
                samples[r * SIDE + c] = uint16_t(h * 65535.0);
            }
        return std::make_unique<HeightFieldGrid>(*image, Quor::Vector3f(EXTENT, EXTENT, SCALE),
                                                 Quor::Image::thePixelFormatRegistry());
    }();
    return *grid;
}

std::vector<Quor::Vector2f> points() {
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> u(-EXTENT / 2, EXTENT / 2);
    std::vector<Quor::Vector2f> out;
    for (int i = 0; i < 4096; ++i)
        out.emplace_back(u(random), u(random));
    return out;
}

void GetHeight(benchmark::State& state) {
    const HeightFieldGrid& grid = field();
    const std::vector<Quor::Vector2f> at = points();
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.getHeight(at[i]));
        i = (i + 1) & 4095;
    }
}
BENCHMARK(GetHeight);

void GetGeometryInHorseshoeBox(benchmark::State& state) {
    const HeightFieldGrid& grid = field();
    std::vector<Quor::BoundingBox3f> boxes;
    for (const Quor::Vector2f& p : points()) {
        const float ground = grid.getHeight(p);
        boxes.emplace_back(Quor::Vector3f(p[0] - 0.25f, p[1] - 0.25f, ground - 0.5f),
                           Quor::Vector3f(p[0] + 0.25f, p[1] + 0.25f, ground + 0.5f));
    }
    // Kept between calls, as the physics keeps them.
    std::vector<HeightFieldGrid::Triangle> triangles;
    std::vector<HeightFieldGrid::Plane> planes;
    std::vector<HeightFieldGrid::Edge> edges;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        grid.getGeometryInBox(boxes[i], triangles, planes, edges);
        found += triangles.size();
        i = (i + 1) & 4095;
    }
    state.counters["triangles"] =
        benchmark::Counter(double(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(GetGeometryInHorseshoeBox);

void ProjectRing(benchmark::State& state) {
    // A scoring ring of 24 points, 0.8 across, draped where the pit lies.
    const HeightFieldGrid& grid = field();
    std::vector<Quor::Vector3f> ring, out;
    for (int k = 0; k < 24; ++k) {
        const float a = 6.2831855f * k / 24;
        ring.emplace_back(0.4f * std::cos(a) + 3.1f, 0.4f * std::sin(a) - 7.3f, 0.0f);
    }
    const Quor::Matrix34f identity = Quor::Matrix34f::identity();
    for (auto _ : state) {
        grid.projectPolyline(ring, true, out, identity);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(ProjectRing);

} // namespace

BENCHMARK_MAIN();
