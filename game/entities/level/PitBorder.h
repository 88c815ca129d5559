// The pit's border on the terrain: the outline triangulated and painted into the terrain's
// colour map, which the level file's reader does for a file with exactly one pit. Points
// are (x, y) on the field.
#pragma once
#include "engine/math/TVectorN.h"
#include "engine/math/Transform.h"

#include <cstdint>
#include <vector>

namespace Quor::Image {
class SoftwareSurface;
}

namespace Vantor::Entities {

class PitBorder {
public:
    // A triangle of a polygon by its vertex indices, counter-clockwise seen from above.
    struct Triangle {
        uint32_t a, b, c;
        bool operator==(const Triangle& o) const { return a == o.a && b == o.b && c == o.c; }
    };

    // Ear clipping of a simple counter-clockwise polygon given by the indices; stops where no
    // ear is found (a clockwise polygon gives none).
    static void triangulatePolygon(const std::vector<Quor::Vector2f>& points,
                                   const std::vector<uint32_t>& indices,
                                   std::vector<Triangle>& triangles);
    // Strictly inside.
    static bool pointInTriangle(const std::vector<Quor::Vector2f>& points, const Triangle& triangle,
                                const Quor::Vector2f& point);
    // Where point p lies against the line through s and t: 1 on it (within 1e-6, or when
    // the line has no length), 2 above or right of it, 0 below or left.
    static int sideOfLine(const std::vector<Quor::Vector2f>& points, uint32_t p, uint32_t s,
                          uint32_t t);

    // Paints the pit's border (its points mapped by pitToField into the field's space) into
    // the colour map of a field of that extent: a cell of the image takes 60 % of the pit
    // colour when a border point lies in it or one of its corners lies inside the polygon.
    // The image must be 8-bit red, green, blue.
    static void paintPit(Quor::Image::SoftwareSurface& colourMap,
                         const std::vector<Quor::Vector3f>& border,
                         const Quor::Transform& pitToField, const Quor::Vector2f& fieldExtent,
                         const Quor::Vector3f& pitColour);
};

} // namespace Vantor::Entities
