// The system's message box: a text under the caption "Morvane" with one OK button. Tests
// install a box that records instead, so that nothing ever waits for a click.
#pragma once
#include <string>

namespace Quor::Platform::Host {

// The caption of every box the program shows.
extern const char* const MESSAGE_BOX_CAPTION;

class MessageBox {
public:
    virtual ~MessageBox() = default;
    // Shows the text and returns when the user has closed the box: 1 (OK), or 0 when no box
    // could be shown (the text then goes to the debug output).
    virtual int show(const std::string& text) = 0;
};

// The box in use: SDL's, unless a test installed another. With QUOR_NO_MESSAGE_BOX set in
// the environment (unattended runs) SDL's box writes its text to the debug output instead.
MessageBox& theMessageBox();
// Installs a box (not owned); nullptr puts the system one back.
void installMessageBox(MessageBox* box);

} // namespace Quor::Platform::Host
