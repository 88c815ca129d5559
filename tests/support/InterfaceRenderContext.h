// A recording context for interface tests: besides the call log it keeps the VIEW and
// PROJECTION matrix stacks as the graphics library would, and writes down every draw with
// its vertices as given and as they land in window pixels (x right, y up from the bottom
// row, pixel centres at .5), the colour and the depth mode it was drawn with.
#pragma once
#include "tests/support/RecordingRenderContext.h"

#include <map>
#include <string>
#include <vector>

namespace QuorTest {

using Quor::Matrix44f;
using Quor::Vector2f;
using Quor::Vector2i;
using Quor::Vector4f;

class InterfaceRenderContext : public QuorTest::RecordingRenderContext {
public:
    struct Draw {
        std::string mode;
        uint32_t first = 0;
        uint32_t count = 0;
        // The x and y of each vertex of the current vertex buffer, [first, first + count).
        std::vector<Vector2f> vertices;
        std::vector<Vector2f> window;
        Vector4f colour;
        std::string depthMode;
        float lineWidth = 1.0f;
        // The scissor box in force (target pixels, y up); invalid while scissoring is off.
        Quor::TBoundingBox<2, int> scissor;
        // The matrices and the window size the draw was made with.
        Matrix44f view;
        Matrix44f projection;
        Vector2i size;

        // Any point as this draw would have placed it.
        Vector2f toWindow(const Vector2f& point) const;
    };

    InterfaceRenderContext();

    std::vector<Draw> draws;
    // Every pixel copy: the surface's size, the position and the view it was drawn with, and
    // how many draws came before it.
    struct PixelDraw {
        Vector2i size;
        Vector2i position;
        Matrix44f view;
        size_t drawsBefore = 0;
    };
    std::vector<PixelDraw> pixelDraws;
    // Every scissor box set, in order (invalid: scissoring switched off).
    std::vector<Quor::TBoundingBox<2, int>> scissors;
    // The window size the projection maps to; the current target's size when unset.
    Vector2i viewport;

    // The top of a stack.
    const Matrix44f& top(const Quor::Graphics::MatrixMode& mode) const;
    int depth(const Quor::Graphics::MatrixMode& mode) const;
    // A point through VIEW, then PROJECTION, then the viewport, as they stand now.
    Vector2f toWindow(const Vector2f& point) const;
    Vector2i getViewport() const;
    // The colour the next draw gets.
    const Vector4f& getColour() const { return colour_; }

    void draw(const Quor::Graphics::DrawMode& mode, uint32_t first, uint32_t count) override;
    void setScissor(const Quor::TBoundingBox<2, int>& box) override;
    void drawPixels(const Quor::Image::SoftwareSurface& surface,
                    const TVectorN<2, int>& position) override;
    void pushTransform(const Quor::Graphics::MatrixMode& mode,
                       const Quor::Transform& transform) override;
    void pushInverseTransform(const Quor::Graphics::MatrixMode& mode,
                              const Quor::Transform& transform) override;
    void popTransform(const Quor::Graphics::MatrixMode& mode,
                      const Quor::Transform& transform) override;
    void pushSetTransform(const Quor::Graphics::MatrixMode& mode,
                          const Quor::Transform& transform) override;
    void popMatrix(const Quor::Graphics::MatrixMode& mode) override;
    void setMatrix(const Quor::Graphics::MatrixMode& mode, const Matrix44f& matrix) override;
    void setTransform(const Quor::Graphics::MatrixMode& mode,
                      const Quor::Transform& transform) override;
    void multiplyMatrix(const Quor::Graphics::MatrixMode& mode, const Matrix44f& matrix) override;
    void multiplyTransform(const Quor::Graphics::MatrixMode& mode,
                           const Quor::Transform& transform) override;
    void scale(const Quor::Graphics::MatrixMode& mode, float x, float y, float z) override;
    void getMatrix(const Quor::Graphics::MatrixMode& mode, Matrix44f& out) override;

protected:
    void applyColor(const float* rgba) override;

private:
    std::vector<Matrix44f>& stack(const Quor::Graphics::MatrixMode& mode);
    void push(const Quor::Graphics::MatrixMode& mode);
    void pop(const Quor::Graphics::MatrixMode& mode);
    void multiply(const Quor::Graphics::MatrixMode& mode, const Matrix44f& matrix);

    std::map<uint32_t, std::vector<Matrix44f>> stacks_;
    Vector4f colour_;
    Quor::TBoundingBox<2, int> scissor_;
};

// The tests give interface rectangles by their corners.
using Quor::rect;

// The 4 x 4 form of a placement.
Matrix44f toMatrix44(const Quor::Transform& transform);
// Twice the signed area of a triangle: positive when its corners run counter-clockwise.
float signedArea(const Vector2f& a, const Vector2f& b, const Vector2f& c);

} // namespace QuorTest
