// The dialog that reports a fatal error; closing it ends the program, because the
// application watches for its deletion by its id.
#pragma once
#include "engine/interface/Window.h"

#include <string>

namespace Quor::Interface {

class FatalDialog : public Window {
public:
    static constexpr int ID = 666;

    FatalDialog(Desktop* desktop, const std::string& message, bool draggable)
        : Component(desktop), Window(desktop, draggable), message_(message) {
        setId(ID);
    }

    const std::string& getMessage() const { return message_; }

private:
    std::string message_;
};

} // namespace Quor::Interface
