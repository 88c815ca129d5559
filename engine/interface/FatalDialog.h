// The dialog that reports a fatal error: the message and an OK button on a small grey
// dialog. Closing it, by OK, ENTER or ESCAPE, ends the program, because the application
// watches for the end of the component with its id.
#pragma once
#include "engine/interface/OkDialog.h"

#include <string>

namespace Quor::Interface {

class FatalDialog : public OkDialog {
public:
    static constexpr int ID = 666;

    FatalDialog(Desktop* desktop, const std::string& message);
};

} // namespace Quor::Interface
