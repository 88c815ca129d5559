/*
 * Tracks where a window lies and carries that place to and from the settings. A change starts in
 * setRect, which notes the wanted client rectangle in requestedRect_ and asks the system for the
 * matching outer one. The system's answer comes back through onSized or onMoved, and both end in
 * updateClientRect, which brings clientRect_, the render-target size and outerRect_ into step. The
 * corner insets link client and outer rectangles, so each change of an inset recomputes
 * outerRect_. The static helpers work on plain rectangles and need no window.
 */
#include "engine/graphics/SystemWindow.h"

#include "engine/base/Engine.h"
#include "engine/base/Settings.h"
#include "engine/graphics/Adapter.h"
#include "engine/graphics/GraphicsConstants.h"
#include "engine/platform/win32/ProcessGlobals.h"
#include "engine/std/ErrorCode.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Quor::Graphics {

namespace {

bool saveSettingsOn = true;

// Corners count even when both rectangles are invalid, so two invalid ones with different corners
// are not the same.
bool sameRect(const BoundingBox2i& a, const BoundingBox2i& b) {
    return a.valid == b.valid && a.min == b.min && a.max == b.max;
}

// A corner plus a size from the settings, which may hold any int: summed in 64 bits and
// kept in the int range, so that the far corner never wraps and max - min always fits.
int farCorner(int corner, int size) {
    // A corner of 2147483000 and a size of 1000 make 2147484000, which is held at 2147483647.
    const int64_t sum = int64_t(corner) + size;
    return int(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int screenSide(const DisplayMode& mode, int k) {
    return static_cast<int>(k == 0 ? mode.width : mode.height);
}

// The side a window takes on the screen: the system holds a window at its least size, and
// no more of it than the screen can be seen.
int placedSide(int side, int least, int screen) { return std::min(std::max(side, least), screen); }

// An invalid rectangle counts as 0 wide and its corners are not read, so sizeOf gives it the size
// (0, 0).
int widthOf(const BoundingBox2i& r) { return r.valid ? r.max[0] - r.min[0] : 0; }
int heightOf(const BoundingBox2i& r) { return r.valid ? r.max[1] - r.min[1] : 0; }

} // namespace

SystemWindow::SystemWindow(Adapter* windowAdapter, RenderContext* context,
                           const BoundingBox2i& rect, bool fullScreenWindow)
    : RenderTarget(context, sizeOf(rect)), adapter_(windowAdapter), clientRect_(rect),
      fullScreen_(fullScreenWindow), title_(DEFAULT_WINDOW_TITLE) {
    // Done in the body because the insets are declared after outerRect_ and have no values yet
    // while it is being initialized. They are 0 here, so both rectangles start out equal.
    outerRect_ = clientToOuter(clientRect_);
}

SystemWindow::~SystemWindow() = default;

TVectorN<2, int> SystemWindow::sizeOf(const BoundingBox2i& rect) {
    return TVectorN<2, int>(widthOf(rect), heightOf(rect));
}

bool SystemWindow::setRect(const BoundingBox2i& rect) {
    if (sameRect(rect, clientRect_))
        return true;
    // Noted before applyRect, so that an onSized arriving while that call still runs finds the
    // request. A refusal withdraws it again, or a later onSized would take its corner.
    requestedRect_.valid = rect.valid;
    if (rect.valid) {
        requestedRect_.min = rect.min;
        requestedRect_.max = rect.max;
    }
    if (!applyRect(clientToOuter(rect))) {
        requestedRect_.invalidate();
        return false;
    }
    return true;
}

void SystemWindow::setTitle(const std::string& text) {
    if (text == title_)
        return;
    // The system is told first: if applyTitle throws, title_ keeps the old text and the same call
    // can be repeated.
    applyTitle(text);
    title_ = text;
}

void SystemWindow::show(bool visible) {
    if (!fullScreen_ || !adapter_)
        return;
    // Starting from the initial mode keeps its other fields; only the width and height are
    // replaced while the window is visible.
    DisplayMode mode = adapter_->getInitialMode();
    if (visible) {
        mode.width = static_cast<uint32_t>(getSize()[0]);
        mode.height = static_cast<uint32_t>(getSize()[1]);
    }
    adapter_->setDisplayMode(mode);
}

void SystemWindow::destroy() {
    // Saved before the base clean-up, while the window's state is still whole. It is the client
    // rectangle that is stored, not the outer one.
    saveSettings(clientRect_, fullScreen_);
    RenderTarget::destroy();
}

// The insets are added at both corners, so a frame around the client area has a negative min inset
// and a positive max inset. With -8 and 8, a client side from 100 to 900 becomes 92 to 908. The
// valid flag is carried over by the copy, and outerToClient is the exact inverse.
BoundingBox2i SystemWindow::clientToOuter(const BoundingBox2i& client) const {
    BoundingBox2i outer = client;
    for (int k = 0; k < 2; ++k) {
        outer.min[k] = client.min[k] + minCornerInset_[k];
        outer.max[k] = client.max[k] + maxCornerInset_[k];
    }
    return outer;
}

BoundingBox2i SystemWindow::outerToClient(const BoundingBox2i& outer) const {
    BoundingBox2i client = outer;
    for (int k = 0; k < 2; ++k) {
        client.min[k] = outer.min[k] - minCornerInset_[k];
        client.max[k] = outer.max[k] - maxCornerInset_[k];
    }
    return client;
}

// The client rectangle stays where it is; only the outer one is worked out anew.
void SystemWindow::setMinCornerInset(int x, int y) {
    minCornerInset_[0] = x;
    minCornerInset_[1] = y;
    outerRect_ = clientToOuter(clientRect_);
}

void SystemWindow::setMaxCornerInset(int x, int y) {
    maxCornerInset_[0] = x;
    maxCornerInset_[1] = y;
    outerRect_ = clientToOuter(clientRect_);
}

void SystemWindow::updateClientRect(const BoundingBox2i& rect) {
    if (sameRect(rect, clientRect_))
        return;
    clientRect_ = rect;
    setSize(sizeOf(rect));
    outerRect_ = clientToOuter(clientRect_);
}

bool SystemWindow::onSized(int width, int height) {
    const TVectorN<2, int> size(width, height);
    // An unchanged size is still news when a pending request moves the min corner.
    if (size == getSize() && (!requestedRect_.valid || requestedRect_.min == clientRect_.min))
        return true;
    BoundingBox2i rect;
    if (requestedRect_.valid) {
        rect.min = requestedRect_.min;
        // The corner comes from the request but the size from the system, which may grant another
        // one than was asked. A request at (100, 50) answered with 800 by 600 gives (100, 50) to
        // (900, 650).
        rect.max = TVectorN<2, int>(requestedRect_.min[0] + width, requestedRect_.min[1] + height);
    } else {
        rect.min = TVectorN<2, int>(0, 0);
        rect.max = size;
    }
    rect.validate();
    updateClientRect(rect);
    requestedRect_.invalidate();
    return true;
}

// The point is the new min corner of the client area, and the max corner moves by the same amount,
// so the size is unchanged.
bool SystemWindow::onMoved(int x, int y) {
    BoundingBox2i rect;
    rect.valid = clientRect_.valid;
    rect.min = TVectorN<2, int>(x, y);
    rect.max = TVectorN<2, int>(x + clientRect_.max[0] - clientRect_.min[0],
                                y + clientRect_.max[1] - clientRect_.min[1]);
    updateClientRect(rect);
    return true;
}

void SystemWindow::onSizing(BoundingBox2i& outer, int edges) {
    BoundingBox2i client = outerToClient(outer);
    // The edge being dragged gives way and the opposite one stays. For a client side from 300 to
    // 900, 60 short of 660, dragging the left edge puts min at 240; otherwise max goes to 960.
    if (widthOf(client) < minClientWidth_) {
        if (edges & EDGE_LEFT)
            client.min[0] = client.max[0] - minClientWidth_;
        else
            client.max[0] = client.min[0] + minClientWidth_;
        client.validate();
    }
    if (heightOf(client) < minClientHeight_) {
        if (edges & EDGE_TOP)
            client.min[1] = client.max[1] - minClientHeight_;
        else
            client.max[1] = client.min[1] + minClientHeight_;
        client.validate();
    }
    // Remembered because a left or top drag moves the min corner, while onSized is told only a
    // size and takes the corner from here.
    requestedRect_.valid = client.valid;
    if (client.valid) {
        requestedRect_.min = client.min;
        requestedRect_.max = client.max;
    }
    outer = clientToOuter(client);
}

void SystemWindow::showOnce() {
    if (shown_)
        return;
    // Set before the call, so that a showOnce reached from within show does nothing.
    shown_ = true;
    show(true);
}

void SystemWindow::centerOnScreen() {
    if (fullScreen_ || !adapter_)
        return;
    const DisplayMode& mode = adapter_->getCurrentMode();
    const TVectorN<2, int>& size = getSize();
    const int least[2] = {minClientWidth_, minClientHeight_};
    BoundingBox2i rect = clientRect_;
    for (int k = 0; k < 2; ++k) {
        const int screen = screenSide(mode, k);
        // With a screen 1920 wide, a window of 800 gets the corner 560. One of 400 is reckoned as
        // 660 and gets 630.
        const int corner = (screen - placedSide(size[k], least[k], screen)) / 2;
        // The max corner shifts by as much as the min corner, so the requested rectangle keeps its
        // size even where the placing used another.
        rect.max[k] += corner - clientRect_.min[k];
        rect.min[k] = corner;
    }
    setRect(rect);
}

bool SystemWindow::fitToScreen(BoundingBox2i& rect, const DisplayMode& mode) {
    bool changed = false;
    const int screen[2] = {static_cast<int>(mode.width), static_cast<int>(mode.height)};
    for (int k = 0; k < 2; ++k) {
        // A side from 100 to 2100 on a screen of 1920 ends at 2020, so the result may still reach
        // past the screen edge; centreIfOffScreen deals with the position.
        if (rect.valid && rect.max[k] - rect.min[k] > screen[k]) {
            rect.max[k] = rect.min[k] + screen[k];
            changed = true;
        }
    }
    return changed;
}

bool SystemWindow::sizeUnsetSides(BoundingBox2i& rect) {
    bool changed = false;
    const int least[2] = {MIN_CLIENT_WIDTH, MIN_CLIENT_HEIGHT};
    for (int k = 0; k < 2; ++k) {
        if (rect.max[k] > rect.min[k])
            continue;
        // Lowers the min corner just enough for the addition below not to overflow. For a width,
        // 2147483647 becomes 2147482987, and max then lands on 2147483647.
        rect.min[k] = std::min(rect.min[k], std::numeric_limits<int>::max() - least[k]);
        rect.max[k] = rect.min[k] + least[k];
        changed = true;
    }
    rect.validate();
    return changed;
}

bool SystemWindow::centreIfOffScreen(BoundingBox2i& rect, const DisplayMode& mode) {
    if (!rect.valid)
        return false;
    const int least[2] = {MIN_CLIENT_WIDTH, MIN_CLIENT_HEIGHT};
    int corner[2];
    bool onScreen = true;
    for (int k = 0; k < 2; ++k) {
        const int screen = screenSide(mode, k);
        const int side = placedSide(rect.max[k] - rect.min[k], least[k], screen);
        corner[k] = (screen - side) / 2;
        // Summed in 64 bits, since a corner from the settings may lie near the end of the int
        // range. A corner of 1500 with a side of 800 reaches 2300, which is off a screen of 1920.
        onScreen = onScreen && rect.min[k] >= 0 && int64_t(rect.min[k]) + side <= screen;
    }
    if (onScreen)
        return false;
    // Both axes are centred even if only one was off the screen. The max corner is set first
    // because its length is taken from the old min corner.
    for (int k = 0; k < 2; ++k) {
        rect.max[k] = corner[k] + (rect.max[k] - rect.min[k]);
        rect.min[k] = corner[k];
    }
    return true;
}

void SystemWindow::loadSettings(BoundingBox2i& rect, bool& fullScreenFlag) {
    Engine* engine = Engine::getInstance();
    // Loading cannot go on without settings and throws before touching either output; saving in
    // the same situation quietly does nothing.
    if (!engine || !engine->getSettings())
        throw Std::BAD_VALUE;
    loadSettings(*engine->getSettings(), rect, fullScreenFlag);
}

void SystemWindow::loadSettings(const Base::Settings& settings, BoundingBox2i& rect,
                                bool& fullScreenFlag) {
    const int minY = settings.getInt("graphics.min.y");
    const int minX = settings.getInt("graphics.min.x");
    const int sizeY = settings.getInt("graphics.size.y");
    const int sizeX = settings.getInt("graphics.size.x");
    fullScreenFlag = settings.getBool("graphics.fullscreen");
    if (fullScreenFlag)
        rect.min = TVectorN<2, int>(0, 0);
    else
        rect.min = TVectorN<2, int>(minX, minY);
    // The settings hold a corner and a size, so min must be set first: 100 with a size of 800
    // gives 900.
    rect.max = TVectorN<2, int>(farCorner(rect.min[0], sizeX), farCorner(rect.min[1], sizeY));
    rect.validate();
}

void SystemWindow::saveSettings(const BoundingBox2i& rect, bool fullScreenFlag) {
    if (!saveSettingsOn)
        return;
    Engine* engine = Engine::getInstance();
    if (engine && engine->getSettings())
        saveSettings(*engine->getSettings(), rect, fullScreenFlag);
}

void SystemWindow::saveSettings(Base::Settings& settings, const BoundingBox2i& rect,
                                bool fullScreenFlag) {
    // Tested here as well, because this overload can be called directly.
    if (!saveSettingsOn)
        return;
    settings.setIntAndSave("graphics.min.x", rect.min[0]);
    settings.setIntAndSave("graphics.min.y", rect.min[1]);
    // Sizes are stored rather than the max corner, matching what loadSettings adds up. An invalid
    // rectangle is stored with size 0, a case sizeUnsetSides can fill in after loading.
    settings.setIntAndSave("graphics.size.x", widthOf(rect));
    settings.setIntAndSave("graphics.size.y", heightOf(rect));
    settings.setBoolAndSave("graphics.fullscreen", fullScreenFlag);
}

void SystemWindow::setSaveSettings(bool save) { saveSettingsOn = save; }
bool SystemWindow::getSaveSettings() { return saveSettingsOn; }

void SystemWindow::setIconId(uint16_t id) { Platform::Win32::setIconId(id); }

} // namespace Quor::Graphics
