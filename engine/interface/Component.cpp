#include "engine/interface/Component.h"

namespace Quor::Interface {

namespace {
// Automatic ids count down from -1, so they never meet the positive ids the program sets.
int nextId = -1;
} // namespace

Component::Component(Desktop* desktop) : desktop_(desktop), id_(nextId--) {}

} // namespace Quor::Interface
