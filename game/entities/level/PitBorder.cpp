/*
 * Darkens or tints the texels of a colour map that a polygon covers. paintPit moves the outline
 * into the field's space, has it cut into triangles, then tests the cells around it against the
 * outline's points and those triangles. The triangles hold indices, so they mean something only
 * together with the point list they were made from. Nothing is kept between calls; the result is
 * the changed pixels.
 */
#include "game/entities/level/PitBorder.h"

#include "engine/image/PixelFormat.h"
#include "engine/image/SoftwareSurface.h"
#include "engine/math/TBoundingBox.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Vantor::Entities {

using Quor::Vector2f;
using Quor::Vector3f;

namespace {

// The part of [lo, hi) of a coordinate that covers cells of the image, as whole cells
// clamped to [0, size); empty when the numbers are not finite.
void cellRange(float lo, float hi, float origin, float cell, uint32_t size, uint32_t& first,
               uint32_t& end) {
    // With origin -50, cells of 0.5 and the span -2 to 2, a is 96 and b is 104, so cells 96 to 103
    // are taken.
    const float a = std::floor((lo - origin) / cell);
    const float b = std::ceil((hi - origin) / cell);
    first = end = 0;
    if (!std::isfinite(a) || !std::isfinite(b))
        return;
    // Clamping comes before the cast because converting a negative or too large floating value to
    // an unsigned integer is undefined.
    const double limit = double(size);
    first = uint32_t(std::clamp(double(a), 0.0, limit));
    end = uint32_t(std::clamp(double(b), 0.0, limit));
}

// 60 % of the pit colour over 40 % of the old one.
uint8_t blend(float pit, uint8_t old) {
    const float diff = float(old) - pit;
    // Pit 100 over old 200 gives 100 + 100 * 0.4 = 140. The result depends on the old value, so
    // painting the same map again moves it on, here to 116.
    const float v = float(double(pit) + double(diff) * 0.4);
    // Written as a negation so that a NaN also ends as 0 and never reaches the cast.
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    return uint8_t(v);
}

constexpr float EPSILON = 1e-6f;

} // namespace

void PitBorder::paintPit(Quor::Image::SoftwareSurface& colourMap,
                         const std::vector<Vector3f>& border, const Quor::Transform& pitToField,
                         const Vector2f& fieldExtent, const Vector3f& pitColour) {
    // The texel arithmetic below counts on three bytes a texel. What is thrown is a string
    // literal, so a handler must catch const char*.
    if (colourMap.getFormat() != Quor::Image::FORMAT_R8G8B8)
        throw "The colour map is not 8-bit red, green, blue";
    const uint32_t width = colourMap.getWidth();
    const uint32_t height = colourMap.getHeight();
    if (width == 0 || height == 0 || border.empty())
        return;

    std::vector<Vector2f> polygon;
    polygon.reserve(border.size());
    Quor::BoundingBox2f bounds;
    // Each point is taken by copy, since transformPoint changes it in place and the border is
    // const.
    for (Vector3f p : border) {
        pitToField.transformPoint(p);
        polygon.emplace_back(p[0], p[1]);
        bounds.include(polygon.back());
    }
    std::vector<uint32_t> indices(polygon.size());
    for (uint32_t i = 0; i < indices.size(); ++i)
        indices[i] = i;
    std::vector<Triangle> triangles;
    triangulatePolygon(polygon, indices, triangles);

    // The field is centred on its own origin: an extent of 100 runs from -50 to 50, and row 0 lies
    // at the lowest y.
    const Vector2f origin(-fieldExtent[0] / 2.0f, -fieldExtent[1] / 2.0f);
    const Vector2f cell(fieldExtent[0] / float(width), fieldExtent[1] / float(height));
    uint32_t firstColumn, endColumn, firstRow, endRow;
    cellRange(bounds.min[0] - 1.0f, bounds.max[0] + 1.0f, origin[0], cell[0], width, firstColumn,
              endColumn);
    cellRange(bounds.min[1] - 1.0f, bounds.max[1] + 1.0f, origin[1], cell[1], height, firstRow,
              endRow);

    uint8_t* pixels = colourMap.getData();
    for (uint32_t i = firstRow; i < endRow; ++i) {
        const float y0 = origin[1] + float(i) * cell[1];
        const float y1 = y0 + cell[1];
        for (uint32_t j = firstColumn; j < endColumn; ++j) {
            const float x0 = origin[0] + float(j) * cell[0];
            const float x1 = x0 + cell[0];
            bool paint = false;
            // The ranges are half open, so a point on the side shared by two cells counts for one
            // of them only.
            for (const Vector2f& p : polygon)
                if (x0 <= p[0] && p[0] < x1 && y0 <= p[1] && p[1] < y1) {
                    paint = true;
                    break;
                }
            const Vector2f corners[4] = {Vector2f(x0, y0), Vector2f(x1, y1), Vector2f(x0, y1),
                                         Vector2f(x1, y0)};
            // The break leaves just the corner loop; the test of paint ends the outer one. Each
            // cell is thus blended at most once, however many triangles hold its corners.
            for (size_t t = 0; !paint && t < triangles.size(); ++t)
                for (const Vector2f& corner : corners)
                    if (pointInTriangle(polygon, triangles[t], corner)) {
                        paint = true;
                        break;
                    }
            if (!paint)
                continue;
            // Rows follow each other without padding; the widening to size_t keeps the product out
            // of 32-bit overflow.
            uint8_t* texel = pixels + (size_t(i) * width + j) * 3;
            for (int k = 0; k < 3; ++k)
                texel[k] = blend(pitColour[k], texel[k]);
        }
    }
}

void PitBorder::triangulatePolygon(const std::vector<Vector2f>& points,
                                   const std::vector<uint32_t>& indices,
                                   std::vector<Triangle>& triangles) {
    triangles.clear();
    std::vector<uint32_t> work = indices;
    const auto unit = [&](uint32_t from, uint32_t to, Vector2f& out) {
        const float dx = points[to][0] - points[from][0], dy = points[to][1] - points[from][1];
        const float length = std::sqrt(dx * dx + dy * dy);
        if (!(length > 0.0f))
            return false;
        out = Vector2f(dx / length, dy / length);
        return true;
    };
    // Whether the segment from vertex p to vertex q crosses the edge from e0 to e1, neither
    // touching the other's line.
    const auto crosses = [&](uint32_t p, uint32_t q, uint32_t e0, uint32_t e1) {
        const int sp = sideOfLine(points, p, e0, e1), sq = sideOfLine(points, q, e0, e1);
        if (sp == 1 || sq == 1 || sp == sq)
            return false;
        const int s0 = sideOfLine(points, e0, p, q), s1 = sideOfLine(points, e1, p, q);
        return s0 != 1 && s1 != 1 && s0 != s1;
    };

    while (work.size() >= 3) {
        const size_t count = work.size();
        // b is the tip being tried, between its neighbours a and c. Starting at the last two and 0
        // lets the round wrap without a modulo.
        size_t a = count - 2, b = count - 1, c = 0;
        bool clipped = false;
        while (c < count) {
            Vector2f u, w;
            bool ear = unit(work[b], work[a], u) && unit(work[b], work[c], w);
            if (ear) {
                // A dot product near 1 or -1 means the sides are in line and the ear would be
                // flat. The cross product is positive only at a convex corner of a
                // counter-clockwise outline.
                const float dot = u[0] * w[0] + u[1] * w[1];
                ear =
                    std::fabs(std::fabs(dot) - 1.0f) > EPSILON && w[0] * u[1] - w[1] * u[0] > 0.0f;
            }
            // Edges starting at a and b are the ear's own sides, so only the others are tested
            // against the new diagonal from c to a.
            for (size_t p = 0; ear && p < count; ++p) {
                if (p == a || p == b)
                    continue;
                if (crosses(work[c], work[a], work[p], work[(p + 1) % count]))
                    ear = false;
            }
            if (ear) {
                triangles.push_back({work[a], work[b], work[c]});
                // Removing the tip makes a and c neighbours. The positions no longer fit, so the
                // round starts anew; a square 0, 1, 2, 3 gives (2, 3, 0), then (1, 2, 0).
                work.erase(work.begin() + std::ptrdiff_t(b));
                clipped = true;
                break;
            }
            a = b;
            b = c;
            ++c;
        }
        // A full round without an ear would repeat unchanged forever; the triangles found so far
        // stay in the list.
        if (!clipped)
            return;
    }
}

bool PitBorder::pointInTriangle(const std::vector<Vector2f>& points, const Triangle& triangle,
                                const Vector2f& point) {
    const uint32_t edges[3][2] = {
        {triangle.c, triangle.a}, {triangle.a, triangle.b}, {triangle.b, triangle.c}};
    for (const auto& edge : edges) {
        const Vector2f& s = points[edge[0]];
        const Vector2f& t = points[edge[1]];
        const float ex = t[0] - s[0], ey = t[1] - s[1];
        const float qx = point[0] - s[0], qy = point[1] - s[1];
        // Positive means left of the edge, so the triangle must be counter-clockwise. A point on
        // an edge gives 0 and counts as outside.
        if (!(ex * qy - ey * qx > 0.0f))
            return false;
    }
    return true;
}

int PitBorder::sideOfLine(const std::vector<Vector2f>& points, uint32_t p, uint32_t s, uint32_t t) {
    const Vector2f& pp = points[p];
    const Vector2f& ps = points[s];
    const float dx = points[t][0] - ps[0], dy = points[t][1] - ps[1];
    if (dx == 0.0f && dy == 0.0f)
        return 1; // a line of no length: nothing crosses it
    // The gap is measured along y for flat lines and along x for others, so the divisor is the
    // larger difference and never 0. For the line (0, 0) to (4, 2) and the point (2, 3) it is 3 -
    // 1 = 2, hence side 2. Swapping s and t keeps the side.
    const float difference = std::fabs(dy) < std::fabs(dx)
                                 ? pp[1] - (ps[1] + dy * (pp[0] - ps[0]) / dx)
                                 : pp[0] - (ps[0] + dx * (pp[1] - ps[1]) / dy);
    if (std::fabs(difference) <= EPSILON)
        return 1;
    return difference > 0.0f ? 2 : 0;
}

} // namespace Vantor::Entities
