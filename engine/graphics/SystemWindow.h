// A render target that is an operating-system window: its client rectangle in screen pixels
// (the max corner exclusive), the frame around it, the full-screen flag, the title, and the
// graphics settings of "Quor.ini" that place it. A platform window supplies the system calls
// (applyTitle, applyRect, and the showing itself) and reports moves and size changes back
// through onMoved, onSized and onSizing; the client rectangle changes only then.
#pragma once
#include "engine/graphics/DisplayMode.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/math/TBoundingBox.h"

#include <cstdint>
#include <string>

namespace Quor::Base {
class Settings;
}

namespace Quor::Graphics {

class Adapter;

class SystemWindow : public RenderTarget {
public:
    // Edge flags of onSizing: the edges being dragged.
    static constexpr int EDGE_LEFT = 1;
    static constexpr int EDGE_RIGHT = 2;
    static constexpr int EDGE_TOP = 4;
    static constexpr int EDGE_BOTTOM = 8;
    static constexpr int MIN_CLIENT_WIDTH = 660;
    static constexpr int MIN_CLIENT_HEIGHT = 500;

    // A rectangle equal to the client rectangle is done at once; otherwise it is asked of
    // the system (as the outer rectangle) and remembered until the system confirms it.
    virtual bool setRect(const BoundingBox2i& clientRect);
    virtual void setTitle(const std::string& text);
    virtual void applyTitle(const std::string& text) = 0;
    // A full-screen window switches the display to its own size while shown and back to the
    // initial mode while hidden.
    virtual void show(bool visible);
    virtual bool applyRect(const BoundingBox2i& outerRect) = 0;

    // Saves the graphics settings (while saving is on), then the render target's clean-up.
    void destroy() override;

    BoundingBox2i clientToOuter(const BoundingBox2i& client) const;
    BoundingBox2i outerToClient(const BoundingBox2i& outer) const;
    void setMinCornerInset(int x, int y);
    void setMaxCornerInset(int x, int y);
    // The render-target size follows the rectangle (the desktop is told first).
    void updateClientRect(const BoundingBox2i& rect);

    // The system's notifications, from the platform window's message handler.
    bool onSized(int width, int height);
    bool onMoved(int x, int y);
    // Keeps the client area at its minimum size while an edge is dragged; outer is the
    // proposed outer rectangle and is replaced by the adjusted one.
    void onSizing(BoundingBox2i& outer, int edges);

    // show(true) the first time only.
    void showOnce();
    // Windowed only: the client area in the middle of the adapter's current mode, placed by
    // the size the system gives it (never below the least client size).
    void centerOnScreen();
    // Shrinks a client rectangle wider or taller than the mode to the mode's size, keeping
    // its min corner; true when it was changed.
    static bool fitToScreen(BoundingBox2i& rect, const DisplayMode& mode);
    // A side of a client rectangle of no length, or turned inside out, becomes the least
    // client size, keeping its min corner where the int range allows; true when one did.
    static bool sizeUnsetSides(BoundingBox2i& rect);
    // Centres a client rectangle that would not lie wholly on the mode's screen at the size
    // the system gives it (never below the least client size), keeping its stored size;
    // true when it was moved.
    static bool centreIfOffScreen(BoundingBox2i& rect, const DisplayMode& mode);

    // The window's place from the engine's settings; a full-screen rectangle starts at (0, 0).
    // A far corner beyond the int range is held at its end. The typed getters' errors pass
    // on.
    static void loadSettings(BoundingBox2i& rect, bool& fullScreen);
    static void loadSettings(const Base::Settings& settings, BoundingBox2i& rect, bool& fullScreen);
    // Writes the five keys (each rewriting the file) while saving is switched on.
    static void saveSettings(const BoundingBox2i& rect, bool fullScreen);
    static void saveSettings(Base::Settings& settings, const BoundingBox2i& rect, bool fullScreen);
    // A process-wide switch, on at start.
    static void setSaveSettings(bool save);
    static bool getSaveSettings();
    // The icon's resource id for the windows of this process, set before the first is made.
    static void setIconId(uint16_t id);

    Adapter* getAdapter() const { return adapter_; }
    const BoundingBox2i& getClientRect() const { return clientRect_; }
    TVectorN<2, int> getScreenPosition() const override { return clientRect_.min; }
    const BoundingBox2i& getOuterRect() const { return outerRect_; }
    const BoundingBox2i& getRequestedRect() const { return requestedRect_; }
    bool isFullScreen() const { return fullScreen_; }
    const std::string& getTitle() const { return title_; }
    bool isShown() const { return shown_; }
    int getMinClientWidth() const { return minClientWidth_; }
    int getMinClientHeight() const { return minClientHeight_; }

protected:
    // The adapter is not counted; the context may be none (a bare window).
    SystemWindow(Adapter* windowAdapter, RenderContext* context, const BoundingBox2i& rect,
                 bool fullScreenWindow);
    ~SystemWindow() override;

private:
    static TVectorN<2, int> sizeOf(const BoundingBox2i& rect);

    Adapter* adapter_;
    BoundingBox2i clientRect_;
    BoundingBox2i outerRect_;
    bool fullScreen_;
    std::string title_;
    bool shown_ = false;
    int minCornerInset_[2] = {0, 0};
    int maxCornerInset_[2] = {0, 0};
    BoundingBox2i requestedRect_;
    int minClientWidth_ = MIN_CLIENT_WIDTH;
    int minClientHeight_ = MIN_CLIENT_HEIGHT;
};

} // namespace Quor::Graphics
