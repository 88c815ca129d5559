#include "engine/interface/BackgroundRenderer3D.h"

namespace Quor::Interface {

namespace {
// One 3-D background render at a time in the whole program.
bool anyRendering = false;
} // namespace

void BackgroundRenderer3D::render(ClientWindow* window) {
    if (anyRendering)
        throw "Can't recursively render 3D scenes yet";
    struct Running {
        bool& own;
        Running(bool& o) : own(o) { own = anyRendering = true; }
        ~Running() { own = anyRendering = false; }
    } running(rendering_);
    renderScene(window);
}

} // namespace Quor::Interface
