// The glyphs among the recorded draws of a frame, back in the desktop's pixels (x right,
// y down): how many were drawn, the box that holds them all, and the colour of the last.
// A text is one triangle strip of its glyphs' quads, four corners each and two repeated
// vertices between two quads.
#pragma once
#include "tests/support/InterfaceRenderContext.h"

#include <vector>

namespace QuorTest {

struct Glyphs {
    int count = 0;
    Quor::TBoundingBox<2, float> box;
    Vector4f colour;
};

// How many glyph quads a draw holds: 0 unless it is a text's strip.
inline int glyphQuads(const InterfaceRenderContext::Draw& d) {
    return d.mode == "TRIANGLE_STRIP" ? static_cast<int>(d.count + 2) / 6 : 0;
}

inline Glyphs glyphsOf(const std::vector<InterfaceRenderContext::Draw>& draws) {
    Glyphs out;
    for (const InterfaceRenderContext::Draw& d : draws) {
        if (glyphQuads(d) == 0)
            continue;
        out.count += glyphQuads(d);
        out.colour = d.colour;
        // A glyph quad's edges lie between pixels: its window coordinates are the bounds of
        // the pixels it covers.
        for (const Vector2f& w : d.window)
            out.box.include(Vector2f(w[0], static_cast<float>(d.size[1]) - w[1]));
    }
    return out;
}

// Whether the glyphs lie inside the rectangle (desktop pixels, max corner exclusive), to a
// hundredth of a pixel.
inline bool inside(const Glyphs& glyphs, const Quor::TBoundingBox<2, int>& rect) {
    constexpr float e = 0.01f;
    return glyphs.box.valid && glyphs.box.min[0] >= float(rect.min[0]) - e &&
           glyphs.box.min[1] >= float(rect.min[1]) - e &&
           glyphs.box.max[0] <= float(rect.max[0]) + e &&
           glyphs.box.max[1] <= float(rect.max[1]) + e;
}

} // namespace QuorTest
