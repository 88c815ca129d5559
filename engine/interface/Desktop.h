// The user interface of one render target: the root of its window tree. Once a frame it
// turns the state of the mouse and the keyboard into interface events and sends them down
// the tree (no event queue: every event follows from the devices' previous and current
// states); at the end of the frame it draws the tree in a pixel-exact orthographic
// projection. The render target holds it by reference count; the interface subsystem lists
// it while it lives.
#pragma once
#include "engine/interface/KeyCharacterMap.h"
#include "engine/interface/MouseTracker.h"
#include "engine/std/Observer.h"
#include "engine/std/Ref.h"
#include "engine/std/ReferencedObject.h"

#include <cstdint>

namespace Quor::Graphics {
class RenderTarget;
}
namespace Quor::Base {
class Subsystem;
}
namespace Quor::Input {
class InputSubsystem;
}

namespace Quor::Interface {

class Component;
class DesktopWindow;
class InterfaceSubsystem;
class ToolTip;

class Desktop : public Std::ReferencedObjectImpl, public Std::Observer {
public:
    // How long the cursor rests on an element before its tool tip shows.
    static constexpr float TOOL_TIP_DELAY = 1.0f;
    static constexpr uint32_t TOOL_TIP_DELAY_MS = 1000;
    // The tool tip's top edge below the cursor.
    static constexpr int TOOL_TIP_OFFSET = 11;

    static Std::Ref<Desktop> create(InterfaceSubsystem* interfaceSubsystem,
                                    Base::Subsystem* inputSubsystem,
                                    Graphics::RenderTarget* renderTarget);
    // Any of the three may be none: without an input subsystem no event arrives, without a
    // render target nothing is drawn.
    Desktop(InterfaceSubsystem* interfaceSubsystem, Base::Subsystem* inputSubsystem,
            Graphics::RenderTarget* renderTarget);
    // The tool tip, then the window tree, then the remaining observations.
    ~Desktop() override;

    // Event 1: a dying tool-tip subject or capture holder is forgotten.
    void notify(Std::Subject* subject, int event) override;
    // The frame's input: the mouse (only while the cursor is shown), then the keys.
    virtual void update();
    // Leaves the interface subsystem's list, then ends the object.
    void destroy() override;

    // Draws the window tree, then the tool tip; nothing for a target without area.
    void render();
    // The desktop window takes the size; a negative side leaves it without valid bounds.
    void onResize(int width, int height);
    // A counted request to show the cursor (true) or the release of one (false); while no
    // request stands the desktop sends no mouse events at all.
    void showCursor(bool show);

    // Every mouse event goes to the holder of the capture (none releases it); the element
    // that held it before is told it lost it.
    void setMouseCapture(Component* component);
    // False when the component does not hold the capture.
    bool releaseMouseCapture(Component* component);
    Component* getMouseCapture() const { return capture_; }
    bool isCaptureInside() const { return captureInside_; }

    // The element whose tool tip may show; a change restarts the rest and hides the tip.
    void setToolTipSubject(Component* component);
    Component* getToolTipSubject() const { return toolTipSubject_; }
    ToolTip* getToolTip() const { return toolTip_; }
    // Seconds of rest; summed in the frame clock's whole milliseconds, so frames that add up
    // to the delay reach it exactly.
    float getHoverTime() const { return static_cast<float>(hoverMs_) / 1000.0f; }

    // The next frame sends a mouse move even when the cursor stays put, so the element under
    // it is found again; nothing without a desktop.
    static void setMouseDirty(Desktop* desktop);
    bool isMouseDirty() const { return mouseDirty_; }

    DesktopWindow* getDesktopWindow() const { return window_; }
    InterfaceSubsystem* getInterfaceSubsystem() const { return interfaceSubsystem_; }
    Base::Subsystem* getInputSubsystem() const { return inputSubsystem_; }
    Graphics::RenderTarget* getRenderTarget() const { return renderTarget_; }
    const KeyCharacterMap& getKeyCharacterMap() const { return keyCharacterMap_; }
    const MouseTracker& getMouseTracker() const { return mouseTracker_; }
    unsigned getCursorShowCount() const { return cursorShowCount_; }

    // Called by a dying interface subsystem.
    void forgetInterfaceSubsystem() { interfaceSubsystem_ = nullptr; }

private:
    // The capture holder, else the desktop window; looked up again before every event, since
    // an event may end the element that held the capture.
    Component* getMouseTarget() const;
    // The cursor in the coordinates of the target's bounds.
    Vector2i positionFor(const Component* target) const;
    void processMouse();
    void processKeys();
    void showToolTip();
    void dropToolTip();

    InterfaceSubsystem* interfaceSubsystem_;
    Base::Subsystem* inputSubsystem_;
    Input::InputSubsystem* input_; // the same, when it is the engine's input subsystem
    Graphics::RenderTarget* renderTarget_;
    DesktopWindow* window_ = nullptr; // owned
    KeyCharacterMap keyCharacterMap_;
    MouseTracker mouseTracker_;
    unsigned cursorShowCount_ = 1;
    Component* capture_ = nullptr;
    bool captureInside_ = false;
    Component* toolTipSubject_ = nullptr;
    ToolTip* toolTip_ = nullptr; // owned
    uint32_t hoverMs_ = 0;
    bool mouseDirty_ = false;
};

} // namespace Quor::Interface
