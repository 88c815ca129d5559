// Every element of the user interface: a subject (event 0 when a control reports a user's
// action, 1 when the element ends) with an id, the desktop it belongs to, a rectangle in
// its parent's client coordinates (x right, y down, the max corner exclusive), a visible
// flag, an optional background quad and one-pixel frame, the render pipeline, the point
// conversions to and from the desktop's coordinates, and the empty input hooks that the
// desktop and the containers call.
#pragma once
#include "engine/interface/ModifierMask.h"
#include "engine/math/TBoundingBox.h"
#include "engine/math/TVectorN.h"
#include "engine/std/Subject.h"

#include <memory>
#include <string>

namespace Quor::Graphics {
class RenderContext;
class VertexBuffer;
} // namespace Quor::Graphics
namespace Quor::Input {
class KeyEnumeration;
class MouseButtonEvent;
} // namespace Quor::Input

namespace Quor::Interface {

class Desktop;
class Window;

using Colour = Vector4f;

class Component : public Std::Subject {
public:
    // The quad's 6 vertices, then the frame's 8: two floats each.
    static constexpr int DECORATION_VERTICES = 14;

    explicit Component(Desktop* desktop);
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // ---- Virtual operations, after the subject's.

    virtual void setVisible(bool visible);
    virtual const Colour& getFrameColour() const { return frameColour_; }
    // onRender, when visible with valid bounds.
    virtual void render();
    // The container or parent window holding the element, or none.
    virtual Component* getParent() const = 0;
    virtual const Window* getWindow() const = 0;
    virtual Window* getWindow() = 0;
    virtual std::string getToolTipText() const { return std::string(); }
    // Stores a box that differs from the bounds and calls onBoundsChanged.
    virtual void setBounds(const TBoundingBox<2, int>& bounds);
    virtual void layout() {}
    // In place, from the coordinates of this element's client area to the desktop's and back;
    // an element that is no container forwards to its parent.
    virtual void clientToDesktop(Vector2i& point) const;
    virtual void desktopToClient(Vector2i& point) const;
    virtual void onMouseEnter() { mouseOver_ = true; }
    virtual void onMouseLeave() { mouseOver_ = false; }
    virtual void onCaptureLost() {}
    // The position is in the coordinates of this element's bounds; the movement is the
    // cursor's since the last frame.
    virtual void onMouseMove(const Vector2i& position, const Vector2i& movement);
    // True when handled.
    virtual bool onMouseButton(const Input::MouseButtonEvent& event);
    virtual void reservedHook() {}
    virtual bool onKeyReleased(ModifierMask mask, const Input::KeyEnumeration& key);
    virtual bool onKeyPressed(ModifierMask mask, const Input::KeyEnumeration& key);
    virtual bool onCharacter(ModifierMask mask, char character);
    virtual bool isMouseOver() const { return mouseOver_; }
    virtual bool isHovered() const { return isMouseOver(); }
    virtual void onVisibilityChanged() {}
    // Lays out, then rebuilds the decoration.
    virtual void onBoundsChanged();
    // Blending and the line width, then background, content and overlay.
    virtual void onRender();
    // The quad, and the frame when it is not on top.
    virtual void renderBackground();
    virtual void renderContent() {}
    // The frame when it is on top.
    virtual void renderOverlay();
    // The box the decoration is built from.
    virtual TBoundingBox<2, int> getLocalBounds() const { return bounds_; }

    // ---- The rest.

    int getId() const { return id_; }
    void setId(int id) { id_ = id; }
    Desktop* getDesktop() const { return desktop_; }
    // The render context of the desktop's render target; none without one.
    Graphics::RenderContext* getRenderContext() const;
    const TBoundingBox<2, int>& getBounds() const { return bounds_; }
    // The bounds in the desktop's coordinates.
    TBoundingBox<2, int> getAbsoluteBounds() const;

    bool isVisible() const { return visible_; }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    bool isBackgroundVisible() const { return backgroundVisible_; }
    void setBackgroundVisible(bool visible);
    const Colour& getBackgroundColour() const { return backgroundColour_; }
    // Colours are read at each render: nothing is rebuilt.
    void setBackgroundColour(const Colour& colour) { backgroundColour_ = colour; }
    bool isFrameVisible() const { return frameVisible_; }
    void setFrameVisible(bool visible);
    void setFrameColour(const Colour& colour) { frameColour_ = colour; }
    bool isFrameOnTop() const { return frameOnTop_; }
    void setFrameOnTop(bool onTop) { frameOnTop_ = onTop; }

    // The quad and frame vertices; none while neither shows or the bounds are invalid.
    Graphics::VertexBuffer* getDecoration() const { return decoration_.get(); }

protected:
    // Makes, rewrites or drops the decoration to match the bounds and the two flags.
    void rebuildDecoration();
    // Writes the 2-D vertices (two floats each) into the buffer, making it first when there
    // is none; nothing without a render context.
    void writeVertices(std::unique_ptr<Graphics::VertexBuffer>& buffer, const float* xy,
                       uint32_t vertexCount) const;
    void drawFrame();
    // Draws filled triangles from the current vertex buffer, half a pixel up and to the left
    // of where lines with the same coordinates go. The desktop's view puts whole coordinates
    // on pixel centres, which is where lines belong; a fill there would have its edges run
    // through pixel centres and the rasteriser would give it the row below its bottom edge.
    // Nudged, its edges fall between pixels and it covers exactly its rectangle.
    void drawFill(uint32_t first, uint32_t count);

private:
    Desktop* desktop_;
    int id_;
    TBoundingBox<2, int> bounds_;
    bool visible_ = true;
    bool mouseOver_ = false;
    bool backgroundVisible_ = false;
    Colour backgroundColour_{0.5f, 0.5f, 0.5f, 1.0f};
    bool frameVisible_ = false;
    bool frameOnTop_ = true;
    Colour frameColour_{1.0f, 1.0f, 1.0f, 1.0f};
    std::unique_ptr<Graphics::VertexBuffer> decoration_;
};

} // namespace Quor::Interface
