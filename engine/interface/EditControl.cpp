#include "engine/interface/EditControl.h"

#include "engine/base/Engine.h"
#include "engine/fonts/FontManager.h"
#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RectVertices.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/input/KeyEnumeration.h"
#include "engine/input/MouseButtonEvent.h"
#include "engine/interface/ControlContainer.h"
#include "engine/math/Transform.h"
#include "engine/std/UTF8.h"

namespace Quor::Interface {

namespace {

constexpr int LEFT_BUTTON = 0;
constexpr uint32_t CARET_VERTICES = 6;

} // namespace

EditControl::EditControl(Desktop* desktop) : Component(desktop), TextControl(desktop) {
    setFrameVisible(true);
    setFrameColour(Colour(1.0f, 1.0f, 1.0f, 1.0f));
    setFrameOnTop(true);
    rebuildCaret();
}

EditControl::~EditControl() = default;

bool EditControl::onMouseButton(const Input::MouseButtonEvent& event) {
    if (event.getButton() == LEFT_BUTTON && !event.isReleased())
        return true;
    return Component::onMouseButton(event);
}

bool EditControl::onKeyPressed(ModifierMask mask, const Input::KeyEnumeration& key) {
    if (&key == &Input::KeyEnumeration::BACKSPACE && !getCurrentText().empty()) {
        // A whole character: the text is UTF-8, and half a character is none.
        const std::string& text = getCurrentText();
        setText(text.substr(0, Std::previousCharacterStart(text, text.size())));
    }
    return Component::onKeyPressed(mask, key);
}

bool EditControl::onCharacter(ModifierMask, char character) {
    setText(getCurrentText() + character);
    return true;
}

void EditControl::onBoundsChanged() {
    TextControl::onBoundsChanged();
    rebuildCaret();
}

void EditControl::rebuildCaret() {
    const TBoundingBox<2, int>& bounds = getBounds();
    const int height = bounds.valid ? bounds.max[1] - bounds.min[1] : 0;
    float quad[2 * CARET_VERTICES];
    Graphics::buildRectTriangles(
        TBoundingBox<2, int>(Vector2i(0, 0), Vector2i(CARET_WIDTH, height)), quad);
    writeVertices(caretQuad_, quad, CARET_VERTICES);
}

bool EditControl::isCaretShown() const {
    const ControlContainer* container = getParentContainer();
    if (!container || container->getFocusControl() != this)
        return false;
    const Engine* engine = Engine::getInstance();
    return engine && (engine->getFrameClock().getElapsedMilliseconds() & CARET_BLINK_BIT) != 0;
}

void EditControl::renderContent() {
    Graphics::RenderContext* context = getRenderContext();
    if (context && caretQuad_ && isCaretShown()) {
        int width = 0;
        if (Fonts::FontManager* fonts = getFontManager()) {
            TBoundingBox<2, int> text;
            fonts->getTextBounds(getCurrentText(), getTextStyle(), text);
            width = text.valid ? text.max[0] - text.min[0] : 0;
        }
        const TBoundingBox<2, int>& bounds = getBounds();
        const Transform at(
            Vector3f(static_cast<float>(bounds.min[0] + getTextPosition()[0] + width),
                     static_cast<float>(bounds.min[1]), 0.0f));
        context->setColorRGB(0.0f, 0.0f, 0.0f);
        context->setVertexBuffer(caretQuad_.get());
        context->setIndexBuffer(nullptr);
        context->pushTransform(Graphics::MatrixMode::VIEW, at);
        drawFill(0, CARET_VERTICES);
        context->popTransform(Graphics::MatrixMode::VIEW, at);
    }
    TextControl::renderContent();
}

} // namespace Quor::Interface
