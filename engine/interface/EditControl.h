// A one-line text field: a framed text control whose typed characters are appended to its
// text and whose BACKSPACE removes the last one (a whole UTF-8 character). The caret always stands
// after the text, 2 pixels wide and as high as the field, black, blinking (512 ms shown out of
// every 1024) while the field is its container's focused control.
#pragma once
#include "engine/interface/TextControl.h"

#include <memory>

namespace Quor::Graphics {
class VertexBuffer;
}

namespace Quor::Interface {

class EditControl : public TextControl {
public:
    static constexpr int CARET_WIDTH = 2;
    // The bit of the engine clock's milliseconds that shows the caret.
    static constexpr uint32_t CARET_BLINK_BIT = 512;

    explicit EditControl(Desktop* desktop);
    ~EditControl() override;

    // A left press is taken: the container has made the field its focused control already.
    bool onMouseButton(const Input::MouseButtonEvent& event) override;
    // Removes the last character (all the bytes of its UTF-8 form) on BACKSPACE, yet counts
    // the key as not used.
    bool onKeyPressed(ModifierMask mask, const Input::KeyEnumeration& key) override;
    // Every character is appended.
    bool onCharacter(ModifierMask mask, char character) override;
    // Then the caret follows the new height.
    void onBoundsChanged() override;
    // The caret, then the text.
    void renderContent() override;

    // Whether the caret shows now.
    bool isCaretShown() const;

private:
    void rebuildCaret();

    std::unique_ptr<Graphics::VertexBuffer> caretQuad_;
};

} // namespace Quor::Interface
