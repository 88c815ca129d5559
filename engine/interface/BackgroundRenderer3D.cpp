#include "engine/interface/BackgroundRenderer3D.h"

#include "engine/base/Engine.h"
#include "engine/geometry/Model.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/interface/ClientWindow.h"

namespace Quor::Interface {

namespace {
// The one 3-D background render running in the whole program.
BackgroundRenderer3D* current = nullptr;
} // namespace

void BackgroundRenderer3D::render(ClientWindow* window) {
    if (current)
        throw "Can't recursively render 3D scenes yet";
    // The scene is the first thing drawn each frame.
    if (Graphics::RenderContext* context = window ? window->getRenderContext() : nullptr)
        context->clear();
    struct Running {
        BackgroundRenderer3D& self;
        explicit Running(BackgroundRenderer3D& r) : self(r) {
            current = &self;
            self.rendering_ = true;
            self.submitted_.clear();
        }
        ~Running() {
            self.submitted_.clear();
            self.drawingSubmitted_ = false;
            self.rendering_ = false;
            current = nullptr;
        }
    } running(*this);
    renderScene(window);

    // In the order handed over, unsorted, each under the view it was handed with.
    drawingSubmitted_ = true;
    Graphics::RenderContext& context = *Engine::getInstance()->getRenderContext();
    for (Submitted& entry : submitted_) {
        context.pushSetTransform(Graphics::MatrixMode::VIEW, entry.transform);
        entry.model->renderGeometry();
        context.popMatrix(Graphics::MatrixMode::VIEW);
    }
}

bool BackgroundRenderer3D::submit(Geometry::Model* model) {
    if (!current)
        throw "No current renderer";
    if (current->drawingSubmitted_)
        return false;
    Transform view;
    Engine::getInstance()->getRenderContext()->getTransform(Graphics::MatrixMode::VIEW, view);
    current->submitted_.push_back(Submitted{Std::Ref<Geometry::Model>(), view});
    current->submitted_.back().model = model;
    return true;
}

} // namespace Quor::Interface
