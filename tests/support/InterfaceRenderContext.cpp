/*
 * Keeps its own matrix stacks beside the recording base class, so that a draw can be stored with
 * its vertices already projected to window pixels. Calls that change a matrix go to the base first
 * and then to the stack of their mode. A draw copies the view, projection, colour, scissor and
 * viewport in force at that moment, so later changes don't alter earlier records.
 */
#include "tests/support/InterfaceRenderContext.h"

#include "engine/graphics/AccessMode.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/LineState.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/image/SoftwareSurface.h"

#include <cstring>

namespace QuorTest {

using namespace Quor::Graphics;

Matrix44f toMatrix44(const Quor::Transform& transform) {
    Quor::Matrix34f m;
    transform.toMatrix(m);
    // The 3 x 4 matrix fills the upper three rows; the last stays 0, 0, 0, 1 from the identity.
    Matrix44f out = Matrix44f::identity();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            out.at(r, c) = m.at(r, c);
    return out;
}

// Twice the triangle's area, positive when the corners run counter-clockwise with y up: (0, 0),
// (1, 0), (0, 1) gives 1. Corners on one line give 0.
float signedArea(const Vector2f& a, const Vector2f& b, const Vector2f& c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
}

InterfaceRenderContext::InterfaceRenderContext() {
    // A draw reads these two stacks through top(), which doesn't create a missing one, so both
    // need a matrix from the start.
    stacks_[MatrixMode::VIEW.getOrdinal()].push_back(Matrix44f::identity());
    stacks_[MatrixMode::PROJECTION.getOrdinal()].push_back(Matrix44f::identity());
}

std::vector<Matrix44f>& InterfaceRenderContext::stack(const MatrixMode& mode) {
    auto& s = stacks_[mode.getOrdinal()];
    // Other modes get their identity on first use, so back() is valid for every caller.
    if (s.empty())
        s.push_back(Matrix44f::identity());
    return s;
}

const Matrix44f& InterfaceRenderContext::top(const MatrixMode& mode) const {
    return stacks_.at(mode.getOrdinal()).back();
}

int InterfaceRenderContext::depth(const MatrixMode& mode) const {
    return static_cast<int>(stacks_.at(mode.getOrdinal()).size());
}

void InterfaceRenderContext::push(const MatrixMode& mode) {
    auto& s = stack(mode);
    // The new level starts as a copy, so what is multiplied in next combines with the outer
    // matrix, and a pop brings that one back.
    s.push_back(s.back());
}

void InterfaceRenderContext::pop(const MatrixMode& mode) {
    auto& s = stack(mode);
    // The bottom matrix is never removed, which keeps back() valid; one pop too many is written to
    // the record instead, where a test can see it.
    if (s.size() > 1)
        s.pop_back();
    else
        record("stack underflow(" + mode.getName() + ")");
}

void InterfaceRenderContext::multiply(const MatrixMode& mode, const Matrix44f& matrix) {
    Matrix44f& m = stack(mode).back();
    // The top is both a factor and the destination, so the result is built apart and then copied
    // over it.
    Matrix44f product;
    product.setProduct(m, matrix);
    m = product;
}

namespace {

Vector2f project(const Matrix44f& view, const Matrix44f& projection, const Vector2i& size,
                 const Vector2f& point) {
    // The point lies in the plane z = 0; view is applied first, then projection.
    const float p[4] = {point[0], point[1], 0.0f, 1.0f};
    float v[4], c[4];
    for (int r = 0; r < 4; ++r)
        v[r] = view.at(r, 0) * p[0] + view.at(r, 1) * p[1] + view.at(r, 2) * p[2] + view.at(r, 3);
    for (int r = 0; r < 4; ++r)
        c[r] = projection.at(r, 0) * v[0] + projection.at(r, 1) * v[1] +
               projection.at(r, 2) * v[2] + projection.at(r, 3) * v[3];
    // Divides by w, then maps -1..1 to 0..size. With identity matrices and a size of 800 x 600,
    // (0, 0) lands on (400, 300) and (1, -1) on (800, 0). The matrices must not give a w of 0.
    return Vector2f((c[0] / c[3] + 1.0f) * 0.5f * static_cast<float>(size[0]),
                    (c[1] / c[3] + 1.0f) * 0.5f * static_cast<float>(size[1]));
}

} // namespace

Vector2f InterfaceRenderContext::Draw::toWindow(const Vector2f& point) const {
    return project(view, projection, size, point);
}

Vector2i InterfaceRenderContext::getViewport() const {
    // A viewport of 0 x 0 counts as unset and the current target's size stands in; with no target
    // either, the size stays 0 x 0.
    if (viewport == Vector2i(0, 0) && getCurrentTarget())
        return getCurrentTarget()->getSize();
    return viewport;
}

Vector2f InterfaceRenderContext::toWindow(const Vector2f& point) const {
    return project(top(MatrixMode::VIEW), top(MatrixMode::PROJECTION), getViewport(), point);
}

void InterfaceRenderContext::draw(const DrawMode& mode, uint32_t first, uint32_t count) {
    Draw d;
    d.mode = mode.getName();
    d.first = first;
    d.count = count;
    d.colour = colour_;
    d.depthMode = getDepthMode().getName();
    d.lineWidth = getLineState() ? getLineState()->getWidth() : 1.0f;
    d.scissor = scissor_;
    d.view = top(MatrixMode::VIEW);
    d.projection = top(MatrixMode::PROJECTION);
    d.size = getViewport();
    // Without a vertex buffer the draw is still recorded, with no vertices.
    if (VertexBuffer* buffer = getVertexBuffer()) {
        // Every standard format ends with the position, of two or three floats.
        const VertexFormat& format = getVertexFormat(buffer->getVertexDefinition());
        const std::string& name = format.getName();
        // A stride of 0 is taken as two packed floats, which also keeps the division below from
        // being by zero.
        const uint32_t stride = format.getStride() ? format.getStride() : 2 * sizeof(float);
        // The position is found by counting back from the end of the vertex: with a stride of 20,
        // a name ending in V3F puts it at byte 8, another name at byte 12.
        const uint32_t position =
            stride - (name.size() >= 3 && name.compare(name.size() - 3, 3, "V3F") == 0 ? 3 : 2) *
                         static_cast<uint32_t>(sizeof(float));
        void* data = buffer->lock(BufferAccess::READ_ONLY);
        const auto* bytes = static_cast<const unsigned char*>(data);
        const uint32_t available = buffer->getSize() / stride;
        // Stops at the end of the buffer, so the record may hold fewer vertices than count: with 6
        // in the buffer, first 4 and count 4 give only vertices 4 and 5. A lock that returns null
        // gives none.
        for (uint32_t i = first; bytes && i < first + count && i < available; ++i) {
            float xy[2];
            // Copied bytewise, since the offset need not be aligned for a float. Only x and y are
            // kept, even from a position of three floats.
            std::memcpy(xy, bytes + i * stride + position, sizeof xy);
            d.vertices.emplace_back(xy[0], xy[1]);
            // Projects with the record's own view, projection and size, so these must be filled in
            // before this loop.
            d.window.push_back(d.toWindow(d.vertices.back()));
        }
        buffer->unlock(data);
    }
    draws.push_back(d);
    RecordingRenderContext::draw(mode, first, count);
}

void InterfaceRenderContext::setScissor(const Quor::TBoundingBox<2, int>& box) {
    RecordingRenderContext::setScissor(box);
    scissor_ = box;
    scissors.push_back(box);
}

void InterfaceRenderContext::drawPixels(const Quor::Image::SoftwareSurface& surface,
                                        const TVectorN<2, int>& position) {
    RecordingRenderContext::drawPixels(surface, position);
    // The number of draws so far is stored too, which places these pixels in order among the
    // draws: 2 means that two came before.
    pixelDraws.push_back(PixelDraw{
        Vector2i(static_cast<int>(surface.getWidth()), static_cast<int>(surface.getHeight())),
        position, top(MatrixMode::VIEW), draws.size()});
}

void InterfaceRenderContext::pushTransform(const MatrixMode& mode,
                                           const Quor::Transform& transform) {
    RecordingRenderContext::pushTransform(mode, transform);
    // An identity adds no level. popTransform makes the same test, so it must be given the
    // transform that was pushed, or the stack gets out of step.
    if (transform.isIdentity())
        return;
    push(mode);
    multiply(mode, toMatrix44(transform));
}

void InterfaceRenderContext::pushInverseTransform(const MatrixMode& mode,
                                                  const Quor::Transform& transform) {
    RecordingRenderContext::pushInverseTransform(mode, transform);
    if (transform.isIdentity())
        return;
    push(mode);
    Quor::Matrix34f inverse;
    transform.toInverseMatrix(inverse);
    // Widened to 4 x 4 as in toMatrix44, but from the inverse.
    Matrix44f m = Matrix44f::identity();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            m.at(r, c) = inverse.at(r, c);
    multiply(mode, m);
}

void InterfaceRenderContext::popTransform(const MatrixMode& mode,
                                          const Quor::Transform& transform) {
    RecordingRenderContext::popTransform(mode, transform);
    if (!transform.isIdentity())
        pop(mode);
}

void InterfaceRenderContext::pushSetTransform(const MatrixMode& mode,
                                              const Quor::Transform& transform) {
    RecordingRenderContext::pushSetTransform(mode, transform);
    // Pushes even for an identity, unlike pushTransform, so it pairs with popMatrix. The copied
    // top is then replaced, not multiplied, and the outer matrix has no effect until the pop.
    push(mode);
    stack(mode).back() = toMatrix44(transform);
}

void InterfaceRenderContext::popMatrix(const MatrixMode& mode) {
    RecordingRenderContext::popMatrix(mode);
    pop(mode);
}

void InterfaceRenderContext::setMatrix(const MatrixMode& mode, const Matrix44f& matrix) {
    RecordingRenderContext::setMatrix(mode, matrix);
    // Overwrites the top without adding a level, so no pop belongs to it.
    stack(mode).back() = matrix;
}

void InterfaceRenderContext::setTransform(const MatrixMode& mode,
                                          const Quor::Transform& transform) {
    RecordingRenderContext::setTransform(mode, transform);
    stack(mode).back() = toMatrix44(transform);
}

void InterfaceRenderContext::multiplyMatrix(const MatrixMode& mode, const Matrix44f& matrix) {
    RecordingRenderContext::multiplyMatrix(mode, matrix);
    multiply(mode, matrix);
}

void InterfaceRenderContext::multiplyTransform(const MatrixMode& mode,
                                               const Quor::Transform& transform) {
    RecordingRenderContext::multiplyTransform(mode, transform);
    multiply(mode, toMatrix44(transform));
}

void InterfaceRenderContext::scale(const MatrixMode& mode, float x, float y, float z) {
    RecordingRenderContext::scale(mode, x, y, z);
    Matrix44f s = Matrix44f::identity();
    s.at(0, 0) = x;
    s.at(1, 1) = y;
    s.at(2, 2) = z;
    multiply(mode, s);
}

void InterfaceRenderContext::getMatrix(const MatrixMode& mode, Matrix44f& out) {
    // Answers from the stack kept here; a mode not used before gives the identity.
    out = stack(mode).back();
}

void InterfaceRenderContext::applyColor(const float* rgba) {
    RecordingRenderContext::applyColor(rgba);
    // Held until the next colour comes, and copied into each draw made meanwhile.
    colour_ = Vector4f(rgba[0], rgba[1], rgba[2], rgba[3]);
}

} // namespace QuorTest
