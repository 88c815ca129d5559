#include "engine/base/Subsystem.h"

namespace Quor::Base {

Subsystem::Subsystem(const std::string& name) : name_(name), updateList_(new UpdateList) {}

// The list goes first (and with it the members it owns), then the name.
Subsystem::~Subsystem() { updateList_.reset(); }

void Subsystem::update() { updateList_->update(); }
void Subsystem::render() { updateList_->render(); }
void Subsystem::postRender() { updateList_->postRender(); }

} // namespace Quor::Base
