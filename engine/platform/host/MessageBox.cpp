/*
 * Shows a blocking warning through SDL and sends the text to the debug output when boxes are
 * turned off or SDL can't show one. Callers reach the box through one global pointer, with SDL's
 * box used while it is null.
 */
#include "engine/platform/host/MessageBox.h"

#include "engine/platform/host/DebugOutput.h"

#include <SDL.h>

#include <cstdlib>

namespace Quor::Platform::Host {

const char* const MESSAGE_BOX_CAPTION = "Morvane";

namespace {

void writeToDebugOutput(const std::string& text) {
    std::string line = std::string(MESSAGE_BOX_CAPTION) + ": " + text + "\n";
    theDebugOutput().write(line.data(), line.size());
}

class SdlMessageBox final : public MessageBox {
public:
    int show(const std::string& text) override {
        // Only the variable's presence counts, not its value; the answer is 1, as if the user had
        // pressed OK.
        if (std::getenv("QUOR_NO_MESSAGE_BOX")) {
            writeToDebugOutput(text);
            return 1;
        }
        // Owned by the window that has the focus, when there is one.
        SDL_Window* owner = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyboardFocus() : nullptr;
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, MESSAGE_BOX_CAPTION, text.c_str(),
                                     owner) != 0) {
            writeToDebugOutput(text);
            return 0;
        }
        return 1;
    }
};

MessageBox* installed = nullptr;

} // namespace

MessageBox& theMessageBox() {
    static SdlMessageBox sdlBox;
    return installed ? *installed : sdlBox;
}

// Only the pointer is kept, so the box must outlive its installation.
void installMessageBox(MessageBox* box) { installed = box; }

} // namespace Quor::Platform::Host
