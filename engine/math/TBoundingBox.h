// Axis-aligned boxes {valid, min, max}: 3-D float for bounds and collision, 2-D float for the
// terrain's plane, 2-D int for rectangles (max corner exclusive). An invalid box is empty and
// its corners mean nothing. Segments are clipped to boxes Cohen-Sutherland style.
#pragma once
#include "engine/math/ClipResult.h"
#include "engine/math/TVectorN.h"

#include <type_traits>

namespace Quor {

template <int N, class T>
class TBoundingBox {
public:
    using Point = TVectorN<N, T>;
    // Outcode bit 2k: coordinate k below min; bit 2k + 1: above max.
    static constexpr int OUTCODE_BITS = 2 * N;

    bool valid = false;
    Point min;
    Point max;

    // A box made without corners is invalid.
    constexpr TBoundingBox() = default;
    TBoundingBox(const Point& minCorner, const Point& maxCorner) : min(minCorner), max(maxCorner) {
        validate();
    }

    bool isValid() const { return valid; }
    void invalidate() { valid = false; }

    // Valid when min <= max on every axis (a NaN makes the box invalid).
    bool validate() {
        valid = true;
        for (int k = 0; k < N; ++k)
            if (!(min[k] <= max[k]))
                valid = false;
        return valid;
    }

    void include(const Point& p) {
        if (!valid) {
            min = p;
            max = p;
            valid = true;
            return;
        }
        for (int k = 0; k < N; ++k) {
            if (p[k] < min[k])
                min[k] = p[k];
            else if (p[k] > max[k])
                max[k] = p[k];
        }
    }

    void merge(const TBoundingBox& other) {
        if (!other.valid)
            return;
        if (!valid) {
            *this = other;
            return;
        }
        for (int k = 0; k < N; ++k) {
            if (other.min[k] < min[k])
                min[k] = other.min[k];
            if (other.max[k] > max[k])
                max[k] = other.max[k];
        }
    }
    void unite(const TBoundingBox& other) { merge(other); }

    // Touching faces count as overlap.
    bool intersects(const TBoundingBox& other) const {
        if (!valid || !other.valid)
            return false;
        for (int k = 0; k < N; ++k)
            if (other.max[k] < min[k] || max[k] < other.min[k])
                return false;
        return true;
    }

    // min <= p < max on every axis.
    bool contains(const Point& p) const {
        if (!valid)
            return false;
        for (int k = 0; k < N; ++k)
            if (!(min[k] <= p[k] && p[k] < max[k]))
                return false;
        return true;
    }

    // Every bit set for an invalid box, so every segment is outside it.
    int getOutcode(const Point& p) const {
        if (!valid)
            return -1;
        int code = 0;
        for (int k = 0; k < N; ++k) {
            if (p[k] < min[k])
                code |= 1 << (2 * k);
            if (p[k] > max[k])
                code |= 1 << (2 * k + 1);
        }
        return code;
    }

    // Clips the segment to the box in place. Each face is tried once, in the order x-min,
    // x-max, y-min, y-max, z-min, z-max, so the loop always ends.
    const ClipResult& clipSegment(Point& start, Point& end) const {
        static_assert(std::is_floating_point_v<T>, "segments are clipped in floating point");
        int c0 = getOutcode(start), c1 = getOutcode(end);
        bool startMoved = false, endMoved = false;
        int bit = 0;
        do {
            if ((c0 & c1) != 0)
                return ClipResult::OUTSIDE;
            if (c0 == 0 && c1 == 0)
                break;
            while (bit < OUTCODE_BITS && ((c0 ^ c1) & (1 << bit)) == 0)
                ++bit;
            if (bit == OUTCODE_BITS)
                break; // only faces already handled differ, by rounding
            const int axis = bit / 2;
            const T plane = (bit & 1) ? max[axis] : min[axis];
            const T t = (plane - start[axis]) / (end[axis] - start[axis]);
            Point q = start;
            q.addScaled(end - start, t);
            q[axis] = plane;
            if (c0 & (1 << bit)) {
                start = q;
                startMoved = true;
                c0 = getOutcode(q);
            } else {
                end = q;
                endMoved = true;
                c1 = getOutcode(q);
            }
            ++bit;
        } while (bit < OUTCODE_BITS);
        return getClipResult(startMoved, endMoved);
    }

    // max - min along the axis; 0 for an invalid box.
    T getExtent(int axis) const { return valid ? max[axis] - min[axis] : T(0); }

    // Puts the min corner at p and keeps the size; validity is untouched.
    void moveTo(const Point& p) {
        max += p - min;
        min = p;
    }

    // Moves both corners; an invalid box is left alone.
    void translate(const Point& delta) {
        if (!valid)
            return;
        min += delta;
        max += delta;
    }

    // Two invalid boxes are equal whatever their corners.
    friend bool operator==(const TBoundingBox& a, const TBoundingBox& b) {
        if (!a.valid || !b.valid)
            return a.valid == b.valid;
        return a.min == b.min && a.max == b.max;
    }
    friend bool operator!=(const TBoundingBox& a, const TBoundingBox& b) { return !(a == b); }
};

using BoundingBox3f = TBoundingBox<3, float>;
using BoundingBox2f = TBoundingBox<2, float>;
using BoundingBox2i = TBoundingBox<2, int>;

// The rectangle from (x0, y0) to (x1, y1), the max corner exclusive.
inline BoundingBox2i rect(int x0, int y0, int x1, int y1) {
    return BoundingBox2i(Vector2i(x0, y0), Vector2i(x1, y1));
}

} // namespace Quor
