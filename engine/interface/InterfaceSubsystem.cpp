#include "engine/interface/InterfaceSubsystem.h"

#include "engine/interface/Desktop.h"

#include <algorithm>

namespace Quor::Interface {

InterfaceSubsystem::InterfaceSubsystem() : Subsystem("Interface Subsystem") {}

// A desktop that outlives the subsystem must not reach back into it.
InterfaceSubsystem::~InterfaceSubsystem() {
    for (Desktop* d : desktops_)
        d->forgetInterfaceSubsystem();
}

void InterfaceSubsystem::render() {
    Subsystem::render();
    for (size_t i = 0; i < desktops_.size(); ++i)
        desktops_[i]->update();
}

Quor::Std::Ref<Desktop> InterfaceSubsystem::createDesktop(Quor::Base::Subsystem* input,
                                                          Quor::Graphics::RenderTarget* target) {
    Quor::Std::Ref<Desktop> desktop = Desktop::create(this, input, target);
    desktops_.push_back(desktop.get());
    return desktop;
}

void InterfaceSubsystem::removeDesktop(Desktop* desktop) {
    desktops_.erase(std::remove(desktops_.begin(), desktops_.end(), desktop), desktops_.end());
}

} // namespace Quor::Interface
