// The terrain's grid of height samples and everything the ground queries read: the scaled
// heights, one plane per grid triangle, the extent and the bounds. It is pure data and
// arithmetic (no graphics), built whole from a height image and then only read, so the
// height field can rebuild a new grid and swap it in once the rebuild has succeeded.
//
// Sample (c, r) lies at (-X/2 + c*cellX, -Y/2 + r*cellY, h(c, r)); the last column and row
// lie exactly on X/2 and Y/2. Every grid position comes from columnX/rowY, so a corner shared
// by neighbouring cells, triangles or queries is the same float everywhere. Cell (c, r) is cut
// along its diagonal from (c+1, r) to (c, r+1): triangle 2k (k = r*(W-1) + c) has the corners
// (c+1, r), (c, r+1), (c, r); triangle 2k+1 has (c, r+1), (c+1, r), (c+1, r+1); both are
// counter-clockwise seen from +z and begin with the diagonal's ends.
#pragma once
#include "engine/math/ClipResult.h"
#include "engine/math/TBoundingBox.h"
#include "engine/math/TMatrixMN.h"
#include "engine/math/TVectorN.h"
#include "engine/std/Ref.h"

#include <cstdint>
#include <vector>

namespace Quor::Image {
class PixelFormatRegistry;
class SoftwareSurface;
} // namespace Quor::Image

namespace Quor::Geometry {

class HeightFieldGrid {
public:
    // A grid triangle's plane: unit normal (a, b, c) with c > 0, and a*x + b*y + c*z = d.
    struct Plane {
        float a, b, c, d;
    };
    // Corners counter-clockwise seen from +z; the first two are the ends of the diagonal.
    struct Triangle {
        Vector3f vertices[3];
    };
    // A grid edge between two samples.
    struct Edge {
        Vector3f ends[2];
        float tolerance;
    };
    static constexpr float EDGE_TOLERANCE = 0.0001f;

    // The most samples a side: the game's terrains have 161, and a field of this size still
    // draws a frame in a fraction of a second with software rendering.
    static constexpr uint32_t MAX_SIDE = 1025;
    static constexpr const char* TOO_LARGE = "A height map has at most 1025 x 1025 samples";

    // Checks what every grid needs: from 2 x 2 to MAX_SIDE x MAX_SIDE samples (TOO_LARGE
    // above) and finite positive extents in x and y. Throws a message text otherwise.
    static void checkSize(uint32_t width, uint32_t height, const Vector3f& dimensions);

    // Converts the image's samples to heights (grey value times Z) and computes the planes
    // and the bounds. Throws a message text when checkSize refuses the image or when the
    // registry has no conversion from the image's pixel format to float grey.
    HeightFieldGrid(Image::SoftwareSurface& image, const Vector3f& dimensions,
                    const Image::PixelFormatRegistry& registry);
    ~HeightFieldGrid();
    HeightFieldGrid(const HeightFieldGrid&) = delete;
    HeightFieldGrid& operator=(const HeightFieldGrid&) = delete;

    // ---- Grid facts.

    uint32_t getColumns() const { return width_; } // W, samples in x
    uint32_t getRows() const { return height_; }   // H, samples in y
    const Vector3f& getDimensions() const { return dimensions_; }
    const Vector2f& getCellSize() const { return cellSize_; }
    const Vector2f& getOrigin() const { return origin_; }
    const BoundingBox2f& getExtent() const { return extent_; }
    const BoundingBox3f& getBounds() const { return bounds_; }
    float getLowestHeight() const { return lowest_; }
    float getHighestHeight() const { return highest_; }
    // The W x H heights as float grey.
    const Std::Ref<Image::SoftwareSurface>& getHeights() const { return heights_; }
    const std::vector<Plane>& getPlanes() const { return planes_; }

    float columnX(uint32_t c) const {
        return c + 1 >= width_ ? halfX_ : origin_[0] + float(c) * cellSize_[0];
    }
    float rowY(uint32_t r) const {
        return r + 1 >= height_ ? halfY_ : origin_[1] + float(r) * cellSize_[1];
    }
    float sampleHeight(uint32_t c, uint32_t r) const { return samples_[size_t(r) * width_ + c]; }
    Vector3f samplePoint(uint32_t c, uint32_t r) const {
        return Vector3f(columnX(c), rowY(r), sampleHeight(c, r));
    }
    // The shaded normal of a vertex, from the slopes towards its neighbours (one-sided on
    // the border): the normalised sum of the normalised x and y slope normals.
    Vector3f vertexNormal(uint32_t c, uint32_t r) const;

    // ---- Surface queries, in the field's own space.

    // The triangle under p. Points off the grid (and on its far edges) count as lying in the
    // nearest cell, so the index always names a triangle.
    uint32_t getTriangleIndex(const Vector2f& p) const;
    // The height of that triangle's plane at p.
    float getHeight(const Vector2f& p) const;
    // False, leaving the outputs alone, when p is outside [-X/2, X/2) x [-Y/2, Y/2).
    bool getSurfacePoint(const Vector2f& p, Vector3f& point, Vector3f& normal) const;

    // The triangles (with their planes) and grid edges of the cells under the box that may
    // reach into its height range; the outputs are emptied first and reserved once at their
    // largest size, so reused vectors stop allocating.
    void getGeometryInBox(const BoundingBox3f& box, std::vector<Triangle>& triangles,
                          std::vector<Plane>& planes, std::vector<Edge>& edges) const;

    // Appends the surface points of the segment a-b clipped to the extent: its start, the
    // point where it enters each further cell and every diagonal crossing, in walking
    // order; the end only on request. Each point goes through the matrix unless noTransform.
    // Returns how clipping to the extent went; nothing is appended when it is outside.
    const ClipResult& projectSegment(const Vector2f& a, const Vector2f& b,
                                     std::vector<Vector3f>& out, bool includeEnd, bool clearFirst,
                                     const Matrix34f& matrix, bool noTransform) const;
    // Drapes the polyline, mapped by `into` into the field's space, and maps every point it
    // produces by `outOf`. A matrix exactly equal to the identity is not applied.
    void projectPolylineTransformed(const std::vector<Vector3f>& points, bool closed,
                                    std::vector<Vector3f>& out, const Matrix34f& into,
                                    const Matrix34f& outOf) const;
    // The same, mapping back by the inverse of `into` (a rotation, uniform scale and shift).
    void projectPolyline(const std::vector<Vector3f>& points, bool closed,
                         std::vector<Vector3f>& out, const Matrix34f& into) const;

    static void appendSurfacePoint(const Vector3f& point, std::vector<Vector3f>& out,
                                   const Matrix34f& matrix, bool noTransform);

private:
    struct Cell {
        uint32_t c, r;
    };
    // The cell holding p, clamped to the grid, with p between its grid lines where it can be.
    Cell cellOf(const Vector2f& p) const;
    BoundingBox2f cellBox(Cell cell) const;
    // Positive strictly above the cell's diagonal (the second triangle), 0 on it, negative
    // below; twice the signed area of p with the diagonal, in the field's units.
    double diagonalSide(Cell cell, const Vector2f& p) const;
    // How far from 0 diagonalSide may be for a point that rounding put beside the diagonal.
    double diagonalTolerance(Cell cell) const;
    uint32_t triangleOf(Cell cell, uint32_t side) const {
        return 2 * (cell.r * (width_ - 1) + cell.c) + side;
    }
    float planeHeight(uint32_t triangle, const Vector2f& p) const;
    void convertHeights(Image::SoftwareSurface& image, float scale,
                        const Image::PixelFormatRegistry& registry);
    void computePlanes();

    uint32_t width_;
    uint32_t height_;
    Vector3f dimensions_;
    float halfX_;
    float halfY_;
    Vector2f origin_;
    Vector2f cellSize_;
    BoundingBox2f extent_;
    BoundingBox3f bounds_;
    float lowest_;
    float highest_;
    Std::Ref<Image::SoftwareSurface> heights_;
    const float* samples_ = nullptr;
    std::vector<Plane> planes_;
};

} // namespace Quor::Geometry
