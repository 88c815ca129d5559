/*
 * Runs one render target's interface: update() turns device states into calls on the capture
 * holder or the desktop window, and render() draws the tree with the tool tip last. Handlers may
 * end or replace elements while they run, so the mouse target is looked up again between calls,
 * and notify() clears the capture and the tool-tip subject when they end. Containers answer
 * through setToolTipSubject() and setMouseDirty(), which steer the rest timer and the next search
 * under the cursor. Most pointers here may be null, and each step checks those it needs.
 */
#include "engine/interface/Desktop.h"

#include "engine/base/Engine.h"
#include "engine/fonts/FontManager.h"
#include "engine/fonts/TextStyle.h"
#include "engine/graphics/AccessMode.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "engine/input/MouseButtonEvent.h"
#include "engine/interface/DesktopWindow.h"
#include "engine/interface/InterfaceSubsystem.h"
#include "engine/interface/TextAlignment.h"
#include "engine/interface/ToolTip.h"
#include "engine/math/Transform.h"

#include <algorithm>
#include <cstdint>

namespace Quor::Interface {

namespace {

const Std::Subject* asSubject(const Component* component) { return component; }

// The milliseconds of the engine's last frame; none without an engine.
uint32_t frameMilliseconds() {
    Engine* engine = Engine::getInstance();
    return engine ? engine->getFrameClock().getDeltaMilliseconds() : 0;
}

} // namespace

Std::Ref<Desktop> Desktop::create(InterfaceSubsystem* interfaceSubsystem,
                                  Base::Subsystem* inputSubsystem,
                                  Graphics::RenderTarget* renderTarget) {
    return Std::Ref<Desktop>(new Desktop(interfaceSubsystem, inputSubsystem, renderTarget));
}

Desktop::Desktop(InterfaceSubsystem* interfaceSubsystem, Base::Subsystem* inputSubsystem,
                 Graphics::RenderTarget* renderTarget)
    : interfaceSubsystem_(interfaceSubsystem), inputSubsystem_(inputSubsystem),
      input_(dynamic_cast<Input::InputSubsystem*>(inputSubsystem)), renderTarget_(renderTarget) {
    mouseTracker_.bind(input_ ? input_->getMouse() : nullptr, renderTarget_);
    mouseTracker_.reset();
    window_ = new DesktopWindow(this);
    // The first size comes from the target itself; later ones arrive through onResize().
    if (renderTarget_)
        onResize(renderTarget_->getSize()[0], renderTarget_->getSize()[1]);
}

Desktop::~Desktop() {
    // Already null when destroy() ran first, so the desktop leaves the list only once.
    if (interfaceSubsystem_)
        interfaceSubsystem_->removeDesktop(this);
    dropToolTip();
    // The tree ends through the subjects' own road, so its observers hear of it; the capture
    // and the tool-tip subject are forgotten as their holders go.
    DesktopWindow* window = window_;
    // Cleared before the tree ends, so a call that comes back during the teardown finds no window
    // to resize, draw or send events to.
    window_ = nullptr;
    window->destroy();
    capture_ = nullptr;
    toolTipSubject_ = nullptr;
}

void Desktop::destroy() {
    if (interfaceSubsystem_) {
        interfaceSubsystem_->removeDesktop(this);
        interfaceSubsystem_ = nullptr;
    }
    ReferencedObjectImpl::destroy();
}

void Desktop::notify(Std::Subject* subject, int event) {
    if (event != Std::Subject::EVENT_DELETED)
        return;
    // An element may be both: each role is cleared on its own.
    if (toolTipSubject_ && asSubject(toolTipSubject_) == subject) {
        // Cleared directly and not through setToolTipSubject(), which would call detach() on the
        // ending subject.
        toolTipSubject_ = nullptr;
        dropToolTip();
        hoverMs_ = 0;
    }
    if (capture_ && asSubject(capture_) == subject)
        capture_ = nullptr;
}

Component* Desktop::getMouseTarget() const {
    if (capture_)
        return capture_;
    return window_;
}

// A component's bounds are given in its parent's client coordinates, so the cursor is converted by
// the parent. The desktop window has no parent to ask and takes the position as it is.
Vector2i Desktop::positionFor(const Component* target) const {
    Vector2i p = mouseTracker_.getPosition();
    if (const Component* parent = target->getParent())
        parent->desktopToClient(p);
    return p;
}

void Desktop::update() {
    // A hidden cursor stops only the mouse half; keys are still processed.
    if (cursorShowCount_ > 0) {
        mouseTracker_.update(true);
        processMouse();
    }
    processKeys();
}

void Desktop::processMouse() {
    Component* target = getMouseTarget();
    if (!target)
        return;
    // While an element holds the capture, moves bypass the containers' hover tracking, so the
    // desktop itself sends enter and leave when the cursor crosses the holder's bounds.
    if (target == capture_) {
        const bool inside = target->getBounds().contains(positionFor(target));
        if (inside != captureInside_) {
            captureInside_ = inside;
            if (inside)
                target->onMouseEnter();
            else
                target->onMouseLeave();
        }
    }

    const Vector2i movement = mouseTracker_.getMovement();
    const bool moved = movement != Vector2i(0, 0);
    if (moved)
        hoverMs_ = 0;
    if (moved || mouseDirty_) {
        // Cleared before the call, so a handler that sets it again gets another move in the next
        // frame.
        mouseDirty_ = false;
        if ((target = getMouseTarget()))
            target->onMouseMove(positionFor(target), movement);
    }
    if (!moved) {
        const uint32_t frame = frameMilliseconds();
        // Adds no more than the room left below UINT32_MAX, so a very long rest stays at the top
        // and does not wrap to zero and show the tip again.
        const uint32_t rested = hoverMs_ + std::min(frame, UINT32_MAX - hoverMs_);
        // Fires only in the frame that crosses the delay: at 990 ms a 16 ms frame gives 1006 and
        // shows the tip, and the next frame starts from 1006 and fails the first comparison. A
        // subject with empty text is therefore not asked again until the rest restarts.
        if (toolTipSubject_ && hoverMs_ < TOOL_TIP_DELAY_MS && rested >= TOOL_TIP_DELAY_MS &&
            !toolTip_)
            showToolTip();
        hoverMs_ = rested;
    }

    Input::Mouse* mouse = mouseTracker_.getMouse();
    if (!mouse)
        return;
    for (int button = 0; button < mouse->getButtonCount(); ++button) {
        if (!mouse->getButton(button).hasChanged())
            continue;
        // The handler of an earlier button may have released the capture or ended its holder.
        if (!(target = getMouseTarget()))
            return;
        target->onMouseButton(Input::MouseButtonEvent(button, positionFor(target), *mouse));
    }
}

void Desktop::processKeys() {
    Input::Keyboard* keyboard = input_ ? input_->getKeyboard() : nullptr;
    if (!keyboard || !window_)
        return;
    const ModifierMask mask(Input::modifierMask(*keyboard));
    if (!keyboard->hasChanged())
        return;
    // Keys go to the desktop window whatever holds the mouse.
    for (const Input::KeyEnumeration* key : Input::KeyEnumeration::values()) {
        if (!keyboard->hasKeyChanged(*key))
            continue;
        if (keyboard->wasReleased(*key)) {
            window_->onKeyReleased(mask, *key);
            continue;
        }
        char character = 0;
        // The character is sent only when nobody used the press and the map has one for the key,
        // so a shortcut that was handled types nothing.
        if (!window_->onKeyPressed(mask, *key) && keyCharacterMap_.translate(mask, *key, character))
            window_->onCharacter(mask, character);
    }
}

void Desktop::showToolTip() {
    const std::string text = toolTipSubject_->getToolTipText();
    if (text.empty())
        return;
    toolTip_ = new ToolTip(this, text);
    Graphics::RenderContext* context = renderTarget_ ? renderTarget_->getRenderContext() : nullptr;
    Fonts::FontManager* fonts = context ? context->getFontManager().get() : nullptr;
    // Without a font the text cannot be measured; the tip object exists all the same but is given
    // no bounds here.
    if (!fonts || fonts->getFontCount() == 0)
        return;
    TBoundingBox<2, int> box;
    const int font = interfaceSubsystem_ ? interfaceSubsystem_->getDefaultFont()
                                         : Fonts::TextStyle::DEFAULT_FONT;
    fonts->getTextBounds(text, Fonts::TextStyle(font), box);
    // Under the cursor in the desktop's coordinates, where the tip is drawn; as wide as the
    // text with its margin on both sides, so the text is neither cut nor runs off the white.
    box.moveTo(mouseTracker_.getPosition() + Vector2i(0, TOOL_TIP_OFFSET));
    box.max[0] += 2 * JustifyText::MARGIN;
    toolTip_->setBounds(box);
}

void Desktop::dropToolTip() {
    // The member is cleared before the tip ends, so getToolTip() never hands out a tip that is
    // being destroyed.
    ToolTip* tip = toolTip_;
    toolTip_ = nullptr;
    if (tip)
        tip->destroy();
}

void Desktop::setToolTipSubject(Component* component) {
    // Naming the same element again must not restart its rest or hide its tip.
    if (component == toolTipSubject_)
        return;
    if (toolTipSubject_)
        toolTipSubject_->detach(this);
    toolTipSubject_ = component;
    if (component)
        component->attach(this);
    dropToolTip();
    hoverMs_ = 0;
}

void Desktop::setMouseCapture(Component* component) {
    if (Component* old = capture_) {
        // Cleared before onCaptureLost(), so the old holder already sees itself without the
        // capture. This holds even when the present holder asks for it again: it is told of the
        // loss, then takes it anew.
        capture_ = nullptr;
        old->detach(this);
        old->onCaptureLost();
    }
    capture_ = component;
    if (!component)
        return;
    component->attach(this);
    // Records the starting side, so the first enter or leave follows a real crossing and not the
    // capture itself.
    captureInside_ = component->getBounds().contains(positionFor(component));
}

// Unlike setMouseCapture(nullptr), this does not call onCaptureLost(), since the holder gives the
// capture up itself. The dirty mark makes the next frame find the element under the cursor.
bool Desktop::releaseMouseCapture(Component* component) {
    if (!component || component != capture_)
        return false;
    component->detach(this);
    capture_ = nullptr;
    mouseDirty_ = true;
    return true;
}

void Desktop::setMouseDirty(Desktop* desktop) {
    if (desktop)
        desktop->mouseDirty_ = true;
}

void Desktop::showCursor(bool show) {
    Input::Mouse* mouse = mouseTracker_.getMouse();
    if (show) {
        // The count starts at 1 with the cursor shown. One release takes it to 0 and hides the
        // cursor; the next request takes it back to 1 and shows it. The tracker was not updated in
        // between, so it is reset first.
        if (cursorShowCount_++ == 0) {
            mouseTracker_.reset();
            if (mouse)
                mouse->setCursorVisible(true);
        }
        return;
    }
    // A surplus release is ignored; the unsigned count would otherwise wrap to a huge value.
    if (cursorShowCount_ == 0)
        return;
    if (--cursorShowCount_ == 0 && mouse)
        mouse->setCursorVisible(false);
}

void Desktop::onResize(int width, int height) {
    if (!window_)
        return;
    window_->setBounds(TBoundingBox<2, int>(Vector2i(0, 0), Vector2i(width, height)));
}

void Desktop::render() {
    Graphics::RenderContext* context = renderTarget_ ? renderTarget_->getRenderContext() : nullptr;
    if (!context || !window_)
        return;
    const int width = renderTarget_->getSize()[0], height = renderTarget_->getSize()[1];
    // A target without area has no pixels, and its projection would divide by zero.
    if (width <= 0 || height <= 0)
        return;
    using Graphics::MatrixMode;
    // x from 0 to W, y from 0 to H, depth from 0 to 1; then y runs downwards from the top row.
    Matrix44f ortho;
    // Maps x to 2x / W - 1: with W = 800, 0 goes to -1, 400 to 0 and 800 to 1.
    ortho.at(0, 0) = 2.0f / static_cast<float>(width);
    ortho.at(1, 1) = 2.0f / static_cast<float>(height);
    ortho.at(2, 2) = -2.0f;
    ortho.at(0, 3) = -1.0f;
    ortho.at(1, 3) = -1.0f;
    ortho.at(2, 3) = -1.0f;
    ortho.at(3, 3) = 1.0f;
    context->setMatrix(MatrixMode::PROJECTION, ortho);
    // With the flip below, y becomes (H - 1) - y: for H = 600, row 0 goes to 599 and row 599 to 0.
    context->multiplyTransform(MatrixMode::PROJECTION,
                               Transform(Vector3f(0.0f, static_cast<float>(height - 1), 0.0f)));
    context->scale(MatrixMode::PROJECTION, 1.0f, -1.0f, 1.0f);
    // Half a pixel across and up: lines and points land on pixel centres.
    context->pushSetTransform(MatrixMode::VIEW, Transform(Vector3f(0.5f, -0.5f, 0.0f)));
    // With depth out of play the drawing order decides what is on top, so the tool tip has to come
    // last.
    context->setDepthMode(Graphics::AccessMode::NONE);
    window_->render();
    if (toolTip_)
        toolTip_->render();
    context->popMatrix(MatrixMode::VIEW);
}

} // namespace Quor::Interface
