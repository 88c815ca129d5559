/*
 * Turns a height image into float heights and two planes per cell, and answers ground queries from
 * them. The constructor runs in a fixed order (size check, cell size, heights, planes, bounds),
 * because later steps read what earlier ones set. A point query finds the cell with cellOf, picks
 * one of its two triangles by the sign of diagonalSide, and solves that triangle's plane for z.
 * Segment and polyline queries walk from cell to cell with the same helpers. The queries are const
 * and leave the grid as it is.
 */
#include "engine/geometry/HeightFieldGrid.h"

#include "engine/image/ColorConverter.h"
#include "engine/image/PixelFormat.h"
#include "engine/image/PixelFormatRegistry.h"
#include "engine/image/SoftwareSurface.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>

namespace Quor::Geometry {

namespace {

// A grid index from a floored or ceiled quotient, kept in 0..highest; NaN gives 0, so no
// float reaches an integer conversion out of range.
uint32_t clampIndex(double value, uint32_t highest) {
    // The negated test also catches NaN, for which the comparison is false.
    if (!(value >= 0.0))
        return 0;
    if (value >= double(highest))
        return highest;
    return uint32_t(value);
}

// -1 at or below the box's height range, +1 at or above it, 0 strictly inside.
int heightClass(float h, float low, float high) {
    // A height that just touches a limit counts as outside, so a triangle lying flat on the box's
    // top or bottom is dropped.
    if (h <= low)
        return -1;
    if (h >= high)
        return 1;
    return 0;
}

// With a box from z 0 to 2, ends at 3 and 5 are both above and the edge is dropped; ends at 3 and
// -1 lie on different sides, so the edge may pass through the box and is kept.
bool sameOutsideClass(int a, int b) { return a == b && a != 0; }
bool sameOutsideClass(int a, int b, int c) { return a == b && b == c && a != 0; }

} // namespace

void HeightFieldGrid::checkSize(uint32_t width, uint32_t height, const Vector3f& dimensions) {
    if (width < 2 || height < 2)
        throw "A height field needs at least 2 x 2 samples";
    if (!(dimensions[0] > 0.0f && dimensions[0] <= FLT_MAX && dimensions[1] > 0.0f &&
          dimensions[1] <= FLT_MAX))
        throw "A height field needs a positive extent in x and y";
    if (width > MAX_SIDE || height > MAX_SIDE)
        throw TOO_LARGE;
}

HeightFieldGrid::HeightFieldGrid(Image::SoftwareSurface& image, const Vector3f& dimensions,
                                 const Image::PixelFormatRegistry& registry)
    : width_(image.getWidth()), height_(image.getHeight()), dimensions_(dimensions) {
    // Must come before the divisions below: a width or height of 1 would divide by zero in the
    // cell size.
    checkSize(width_, height_, dimensions_);
    halfX_ = dimensions_[0] * 0.5f;
    halfY_ = dimensions_[1] * 0.5f;
    origin_ = Vector2f(-halfX_, -halfY_);
    // Samples sit on the cell corners, so W samples span W - 1 cells: 5 samples over X = 8 give
    // cells 2 wide, from -4 to 4.
    cellSize_ = Vector2f(dimensions_[0] / float(width_ - 1), dimensions_[1] / float(height_ - 1));
    extent_ = BoundingBox2f(origin_, Vector2f(halfX_, halfY_));

    convertHeights(image, dimensions_[2], registry);
    computePlanes();
    bounds_ =
        BoundingBox3f(Vector3f(-halfX_, -halfY_, lowest_), Vector3f(halfX_, halfY_, highest_));
}

HeightFieldGrid::~HeightFieldGrid() = default;

void HeightFieldGrid::convertHeights(Image::SoftwareSurface& image, float scale,
                                     const Image::PixelFormatRegistry& registry) {
    Image::ColorConverter* converter =
        registry.getConverter(image.getFormat(), Image::FORMAT_GREY32F);
    const Image::PixelFormatDescription* description = registry.getDescription(image.getFormat());
    if (!converter || !description)
        throw "The height image's pixel format has no conversion to grey";

    heights_ = Std::Ref<Image::SoftwareSurface>(
        new Image::SoftwareSurface(width_, height_, Image::FORMAT_GREY32F));
    float* heights = reinterpret_cast<float*>(heights_->getData());
    const uint8_t* source = image.getData();
    const size_t sourcePitch = size_t(width_) * description->bytesPerPixel;

    lowest_ = FLT_MAX;
    highest_ = -FLT_MAX;
    for (uint32_t r = 0; r < height_; ++r) {
        float* row = heights + size_t(r) * width_;
        converter->convertRun(source + r * sourcePitch, row, width_);
        for (uint32_t c = 0; c < width_; ++c) {
            const float h = row[c] * scale;
            row[c] = h;
            lowest_ = std::min(lowest_, h);
            highest_ = std::max(highest_, h);
        }
    }
    samples_ = heights;
}

void HeightFieldGrid::computePlanes() {
    // Cell k = r * (W - 1) + c owns planes 2k and 2k + 1; getGeometryInBox computes the same
    // index.
    planes_.resize(size_t(2) * (width_ - 1) * (height_ - 1));
    // In double, rounded once: the plane then passes through its float corners as closely
    // as a float plane can.
    auto planeOf = [](const Vector3f& A, const Vector3f& B, const Vector3f& C) {
        const double ux = double(B[0]) - A[0], uy = double(B[1]) - A[1], uz = double(B[2]) - A[2];
        const double vx = double(C[0]) - A[0], vy = double(C[1]) - A[1], vz = double(C[2]) - A[2];
        // Cross product of the edges from A. With the corner orders used below, nz is the cell's
        // width times its depth, so the normals point to +z.
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
        Plane plane;
        plane.a = float(nx / len);
        plane.b = float(ny / len);
        plane.c = float(nz / len);
        auto offset = [&plane](const Vector3f& p) {
            return double(plane.a) * p[0] + double(plane.b) * p[1] + double(plane.c) * p[2];
        };
        // The plane satisfies a*x + b*y + c*z = d. Averaging over the three corners spreads the
        // rounding of the normal instead of favouring one corner.
        plane.d = float((offset(A) + offset(B) + offset(C)) / 3.0);
        return plane;
    };
    size_t k = 0;
    for (uint32_t r = 0; r + 1 < height_; ++r)
        for (uint32_t c = 0; c + 1 < width_; ++c, ++k) {
            const Vector3f s00 = samplePoint(c, r), s10 = samplePoint(c + 1, r);
            const Vector3f s01 = samplePoint(c, r + 1), s11 = samplePoint(c + 1, r + 1);
            // The first plane is the half holding s00, the second the half holding s11; they meet
            // along the diagonal from s10 to s01.
            planes_[2 * k] = planeOf(s10, s01, s00);
            planes_[2 * k + 1] = planeOf(s01, s10, s11);
        }
}

// Takes the slope in x and in y from the neighbouring samples, across two cells inside the grid
// and across one at its border, where a neighbour is lacking. Neighbours at heights 1 and 3 with
// cells 2 wide give dzx = 2 over dx = 4.
Vector3f HeightFieldGrid::vertexNormal(uint32_t c, uint32_t r) const {
    float dzx, dx, dzy, dy;
    if (c == 0) {
        dzx = sampleHeight(1, r) - sampleHeight(0, r);
        dx = cellSize_[0];
    } else if (c + 1 == width_) {
        dzx = sampleHeight(c, r) - sampleHeight(c - 1, r);
        dx = cellSize_[0];
    } else {
        dzx = sampleHeight(c + 1, r) - sampleHeight(c - 1, r);
        dx = 2.0f * cellSize_[0];
    }
    if (r == 0) {
        dzy = sampleHeight(c, 1) - sampleHeight(c, 0);
        dy = cellSize_[1];
    } else if (r + 1 == height_) {
        dzy = sampleHeight(c, r) - sampleHeight(c, r - 1);
        dy = cellSize_[1];
    } else {
        dzy = sampleHeight(c, r + 1) - sampleHeight(c, r - 1);
        dy = 2.0f * cellSize_[1];
    }
    Vector3f alongX(-dzx, 0.0f, dx), alongY(0.0f, -dzy, dy);
    // Scaled to unit length before the sum, so both directions weigh the same whatever the cell's
    // proportions. Both have a positive z, so the sum cannot vanish.
    alongX.normalize();
    alongY.normalize();
    Vector3f normal = alongX + alongY;
    normal.normalize();
    return normal;
}

HeightFieldGrid::Cell HeightFieldGrid::cellOf(const Vector2f& p) const {
    // The highest cell index is W - 2, so a point off the grid gets the nearest border cell. With
    // X = 8 and 5 columns, x = 1 gives (1 + 4) / 2 = 2.5 and cell 2, while x = 9 gives 6.5 and is
    // held to cell 3.
    uint32_t c = clampIndex(std::floor((p[0] - origin_[0]) / cellSize_[0]), width_ - 2);
    uint32_t r = clampIndex(std::floor((p[1] - origin_[1]) / cellSize_[1]), height_ - 2);
    // The quotient may round across a grid line; the grid lines themselves decide.
    while (c > 0 && p[0] < columnX(c))
        --c;
    while (c + 2 < width_ && p[0] > columnX(c + 1))
        ++c;
    while (r > 0 && p[1] < rowY(r))
        --r;
    while (r + 2 < height_ && p[1] > rowY(r + 1))
        ++r;
    return {c, r};
}

BoundingBox2f HeightFieldGrid::cellBox(Cell cell) const {
    return BoundingBox2f(Vector2f(columnX(cell.c), rowY(cell.r)),
                         Vector2f(columnX(cell.c + 1), rowY(cell.r + 1)));
}

double HeightFieldGrid::diagonalTolerance(Cell cell) const {
    // A few float steps at the field's largest coordinate, measured like diagonalSide.
    const double w = double(columnX(cell.c + 1)) - columnX(cell.c);
    const double h = double(rowY(cell.r + 1)) - rowY(cell.r);
    // diagonalSide multiplies a coordinate by w or h, so a coordinate error e grows to about e *
    // (w + h).
    return 4.0 * FLT_EPSILON * std::max(halfX_, halfY_) * (w + h);
}

double HeightFieldGrid::diagonalSide(Cell cell, const Vector2f& p) const {
    // Float products are exact in double, so the corners on the diagonal give exactly 0.
    const double x0 = columnX(cell.c), y0 = rowY(cell.r);
    // The result is negative on the s00 side and positive on the s11 side. In a cell 2 by 1, s00
    // gives -2, s11 gives +2 and s10 gives 0 + 2 - 2 = 0.
    const double w = columnX(cell.c + 1) - x0, h = rowY(cell.r + 1) - y0;
    return (p[1] - y0) * w + (p[0] - x0) * h - w * h;
}

float HeightFieldGrid::planeHeight(uint32_t triangle, const Vector2f& p) const {
    const Plane& plane = planes_[triangle];
    return float((double(plane.d) - (double(plane.a) * p[0] + double(plane.b) * p[1])) / plane.c);
}

uint32_t HeightFieldGrid::getTriangleIndex(const Vector2f& p) const {
    const Cell cell = cellOf(p);
    // A point right on the diagonal goes to half 0; both planes meet there, so the heights agree
    // to within rounding.
    return triangleOf(cell, diagonalSide(cell, p) > 0.0 ? 1 : 0);
}

float HeightFieldGrid::getHeight(const Vector2f& p) const {
    // Has no extent check, unlike getSurfacePoint, so a point off the field reads the extended
    // plane of its nearest cell.
    return planeHeight(getTriangleIndex(p), p);
}

bool HeightFieldGrid::getSurfacePoint(const Vector2f& p, Vector3f& point, Vector3f& normal) const {
    if (!extent_.contains(p))
        return false;
    const uint32_t triangle = getTriangleIndex(p);
    const Plane& plane = planes_[triangle];
    // The flat triangle's normal, not the smoothed one that vertexNormal makes for drawing.
    normal = Vector3f(plane.a, plane.b, plane.c);
    point = Vector3f(p[0], p[1], planeHeight(triangle, p));
    return true;
}

void HeightFieldGrid::getGeometryInBox(const BoundingBox3f& box, std::vector<Triangle>& triangles,
                                       std::vector<Plane>& planes, std::vector<Edge>& edges) const {
    triangles.clear();
    planes.clear();
    edges.clear();
    if (!box.intersects(bounds_))
        return;

    // The cell range is i0 up to but not including iEnd. With X = 8 and 5 columns, a box from x =
    // -1 to 1 gives floor(1.5) = 1 and ceil(2.5) = 3, so cells 1 and 2.
    const uint32_t i0 = clampIndex(std::floor((box.min[0] + halfX_) / cellSize_[0]), width_ - 2);
    const uint32_t j0 = clampIndex(std::floor((box.min[1] + halfY_) / cellSize_[1]), height_ - 2);
    // A box of no width on a grid line has equal floor and ceiling; i0 + 1 still gives it one
    // cell.
    const uint32_t iEnd =
        std::max(clampIndex(std::ceil((box.max[0] + halfX_) / cellSize_[0]), width_ - 1), i0 + 1);
    const uint32_t jEnd =
        std::max(clampIndex(std::ceil((box.max[1] + halfY_) / cellSize_[1]), height_ - 1), j0 + 1);
    const size_t nI = iEnd - i0, nJ = jEnd - j0;
    triangles.reserve(2 * nI * nJ);
    planes.reserve(2 * nI * nJ);
    // One diagonal per cell plus the sides between two cells of the range: 2 x 2 cells give 4 + 2
    // + 2 = 8.
    edges.reserve(nI * nJ + (nJ - 1) * nI + (nI - 1) * nJ);

    const float low = box.min[2], high = box.max[2];
    auto edge = [&edges](const Vector3f& a, const Vector3f& b) {
        edges.push_back(Edge{{a, b}, EDGE_TOLERANCE});
    };
    for (uint32_t j = j0; j < jEnd; ++j) {
        for (uint32_t i = i0; i < iEnd; ++i) {
            const Vector3f s00 = samplePoint(i, j), s01 = samplePoint(i, j + 1);
            const Vector3f s10 = samplePoint(i + 1, j), s11 = samplePoint(i + 1, j + 1);
            const int k00 = heightClass(s00[2], low, high), k01 = heightClass(s01[2], low, high);
            const int k10 = heightClass(s10[2], low, high), k11 = heightClass(s11[2], low, high);
            const size_t k = size_t(j) * (width_ - 1) + i;
            // A triangle and its plane are added or dropped together, which keeps the two lists
            // parallel. Edges follow their own test and have no such match.
            if (!sameOutsideClass(k10, k01, k00)) {
                triangles.push_back(Triangle{{s10, s01, s00}});
                planes.push_back(planes_[2 * k]);
            }
            if (!sameOutsideClass(k01, k10, k11)) {
                triangles.push_back(Triangle{{s01, s10, s11}});
                planes.push_back(planes_[2 * k + 1]);
            }
            if (!sameOutsideClass(k01, k10))
                edge(s01, s10);
            // A cell adds its left side, and then its lower side, when another cell of the range
            // lies beyond it. So a shared side appears once and the range's outer sides not at
            // all.
            if (i > i0 && !sameOutsideClass(k00, k01))
                edge(s00, s01);
            if (j > j0 && !sameOutsideClass(k00, k10))
                edge(s00, s10);
        }
    }
}

void HeightFieldGrid::appendSurfacePoint(const Vector3f& point, std::vector<Vector3f>& out,
                                         const Matrix34f& matrix, bool noTransform) {
    if (noTransform) {
        out.push_back(point);
        return;
    }
    Vector3f mapped;
    matrix.transformPoint(mapped, point);
    out.push_back(mapped);
}

// Appends the start of each cell piece and the point where a piece crosses the diagonal, so the
// line bends where the surface does. The end goes in only on request, which lets chained segments
// share their joint without a duplicate.
const ClipResult& HeightFieldGrid::projectSegment(const Vector2f& a, const Vector2f& b,
                                                  std::vector<Vector3f>& out, bool includeEnd,
                                                  bool clearFirst, const Matrix34f& matrix,
                                                  bool noTransform) const {
    if (clearFirst)
        out.clear();
    // A point with a coordinate that is no finite number lies on no part of the field.
    for (float v : {a[0], a[1], b[0], b[1]})
        if (!std::isfinite(v))
            return ClipResult::OUTSIDE;
    Vector2f p = a, q = b;
    const ClipResult& clipped = extent_.clipSegment(p, q);
    if (clipped == ClipResult::OUTSIDE)
        return clipped;

    // A piece of the segment inside the cell, longer than a point.
    auto pieceIn = [&](uint32_t c, uint32_t r, Vector2f& from, Vector2f& to) {
        if (c >= width_ - 1 || r >= height_ - 1) // a step below 0 wraps past the grid too
            return false;
        from = p;
        to = q;
        // A piece of no length, such as a touched corner, is refused because the walk would not
        // advance on it.
        return cellBox({c, r}).clipSegment(from, to) != ClipResult::OUTSIDE && from != to;
    };

    bool produced = false;
    // Every piece leaves a cell for good, so no segment needs more pieces than this; the
    // bound only ends a walk that rounding keeps from advancing.
    const uint32_t maxPieces = 2 * (width_ + height_) + 8;
    for (uint32_t piece = 0; p != q && piece < maxPieces; ++piece) {
        Cell cell = cellOf(p);
        Vector2f r, s;
        if (!pieceIn(cell.c, cell.r, r, s)) {
            // p lies on the cell's side or corner and the segment leaves the cell there:
            // try the neighbours across the nearer sides.
            const float fx = (p[0] - origin_[0]) / cellSize_[0] - float(cell.c);
            const float fy = (p[1] - origin_[1]) / cellSize_[1] - float(cell.r);
            const float ux = std::fabs(fx - 0.5f) - 0.5f, uy = std::fabs(fy - 0.5f) - 0.5f;
            // The half of the cell that p lies in picks the neighbour: fx = 1 steps to c + 1, fx =
            // 0 to c - 1. The last candidate, the diagonal one, serves a segment that leaves
            // through a corner.
            const uint32_t stepX = fx >= 0.5f ? cell.c + 1 : cell.c - 1; // wraps below 0
            const uint32_t stepY = fy >= 0.5f ? cell.r + 1 : cell.r - 1;
            const Cell tries[3] = {uy > ux ? Cell{stepX, cell.r} : Cell{cell.c, stepY},
                                   uy > ux ? Cell{cell.c, stepY} : Cell{stepX, cell.r},
                                   Cell{stepX, stepY}};
            bool found = false;
            for (const Cell& next : tries)
                if (pieceIn(next.c, next.r, r, s)) {
                    cell = next;
                    found = true;
                    break;
                }
            if (!found)
                break;
        }

        const double sideR = diagonalSide(cell, r), sideS = diagonalSide(cell, s);
        const uint32_t halfR = sideR > 0.0 ? 1 : 0, halfS = sideS > 0.0 ? 1 : 0;
        appendSurfacePoint(Vector3f(r[0], r[1], planeHeight(triangleOf(cell, halfR), r)), out,
                           matrix, noTransform);
        produced = true;
        // Ends within rounding of the diagonal count as on it: a piece running along the
        // diagonal crosses nothing, and a crossing at an end would repeat that end.
        const double onDiagonal = diagonalTolerance(cell);
        if ((sideR > onDiagonal && sideS < -onDiagonal) ||
            (sideR < -onDiagonal && sideS > onDiagonal)) {
            // The piece crosses the diagonal where the side measure passes 0; the measure
            // is linear along the piece, so the crossing always lies on it.
            const double t = sideR / (sideR - sideS);
            const Vector2f crossing(float(r[0] + t * (double(s[0]) - r[0])),
                                    float(r[1] + t * (double(s[1]) - r[1])));
            appendSurfacePoint(
                Vector3f(crossing[0], crossing[1], planeHeight(triangleOf(cell, halfS), crossing)),
                out, matrix, noTransform);
        }
        p = s;
    }

    // Covers a segment cut down to a single point, which still yields a surface point. getHeight
    // also takes points on the far edges, which getSurfacePoint refuses.
    if (!produced)
        appendSurfacePoint(Vector3f(p[0], p[1], getHeight(p)), out, matrix, noTransform);
    if (includeEnd)
        appendSurfacePoint(Vector3f(q[0], q[1], getHeight(q)), out, matrix, noTransform);
    return clipped;
}

void HeightFieldGrid::projectPolylineTransformed(const std::vector<Vector3f>& points, bool closed,
                                                 std::vector<Vector3f>& out, const Matrix34f& into,
                                                 const Matrix34f& outOf) const {
    const Matrix34f identity = Matrix34f::identity();
    const bool intoIdentity = TVectorN<3, float>::compare(into.m, identity.m, Matrix34f::SIZE) == 0;
    const bool outOfIdentity =
        TVectorN<3, float>::compare(outOf.m, identity.m, Matrix34f::SIZE) == 0;
    auto mapIn = [&](const Vector3f& p) {
        if (intoIdentity)
            return p;
        Vector3f mapped;
        into.transformPoint(mapped, p);
        return mapped;
    };

    // points and out must be different vectors, since out is emptied before points is read.
    out.clear();
    if (points.empty())
        return;
    if (points.size() == 1) {
        const Vector3f p = mapIn(points[0]);
        Vector3f point, normal;
        if (getSurfacePoint(Vector2f(p[0], p[1]), point, normal))
            appendSurfacePoint(point, out, outOf, outOfIdentity);
        return;
    }
    const Vector3f first = mapIn(points[0]);
    Vector3f previous = first;
    for (size_t i = 1; i < points.size(); ++i) {
        const Vector3f current = mapIn(points[i]);
        // The end is left out because the next segment adds it as its start. Segments wholly off
        // the field add nothing.
        projectSegment(Vector2f(previous[0], previous[1]), Vector2f(current[0], current[1]), out,
                       false, false, outOf, outOfIdentity);
        previous = current;
    }
    if (closed)
        projectSegment(Vector2f(previous[0], previous[1]), Vector2f(first[0], first[1]), out, false,
                       false, outOf, outOfIdentity);
}

void HeightFieldGrid::projectPolyline(const std::vector<Vector3f>& points, bool closed,
                                      std::vector<Vector3f>& out, const Matrix34f& into) const {
    Matrix34f outOf = into;
    // Inverted as a rigid transform, so into may rotate and move but not scale; for another matrix
    // call projectPolylineTransformed with a matching outOf.
    outOf.invertRigid();
    projectPolylineTransformed(points, closed, out, into, outOf);
}

} // namespace Quor::Geometry
