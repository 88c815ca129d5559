/*
 * Draws a 3-D scene behind a window in two passes. render clears the window's rectangle, sets up
 * projection and view and hands over to renderPasses, which runs renderScene and then the models
 * that submit queued meanwhile. The file-wide pointer current ties the two together: submit is
 * static and finds the running renderer through it. Guard objects undo the matrices, the depth
 * mode and current when their scope ends, also when the scene throws.
 */
#include "engine/interface/BackgroundRenderer3D.h"

#include "engine/base/Engine.h"
#include "engine/geometry/Model.h"
#include "engine/graphics/AccessMode.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/RenderTarget.h"
#include "engine/interface/ClientWindow.h"
#include "engine/math/TQuaternion.h"

#include <cmath>

namespace Quor::Interface {

namespace {

// The one 3-D background render running in the whole program.
BackgroundRenderer3D* current = nullptr;

using Graphics::AccessMode;
using Graphics::MatrixMode;

// An invalid box counts as zero by zero, which render then treats as a window without area. The
// max corner is exclusive, so 10 to 110 is 100 wide with no extra one.
Vector2f sizeOf(const TBoundingBox<2, int>& box) {
    if (!box.valid)
        return Vector2f(0.0f, 0.0f);
    return Vector2f(static_cast<float>(box.max[0] - box.min[0]),
                    static_cast<float>(box.max[1] - box.min[1]));
}

// Clears the colour and depth of the rectangle (desktop pixels, y down) of a target H
// pixels high.
void clearRectangle(Graphics::RenderContext& context, const TBoundingBox<2, int>& rect, int H) {
    TBoundingBox<2, int> scissor;
    // The scissor counts y upwards from the target's bottom edge, so the two y corners swap roles.
    // With H = 600, a rectangle from y = 100 to 300 becomes 300 to 500.
    scissor.min = Vector2i(rect.min[0], H - rect.max[1]);
    scissor.max = Vector2i(rect.max[0], H - rect.min[1]);
    scissor.valid = rect.valid;
    if (!scissor.valid)
        return;
    context.setScissor(scissor);
    context.clear();
    context.setScissor(TBoundingBox<2, int>());
}

} // namespace

// The frustum is symmetric, so the two off-centre terms come out as zero. For aspect 4/3, top is
// about 0.256 and right about 0.342, giving scales of about 1.61 across and 2.14 up. An aspect of
// zero would make right - left zero, which is why render turns away empty windows first.
Matrix44f BackgroundRenderer3D::perspective(float aspect) {
    const float top = NEAR * std::tan(HALF_FIELD_OF_VIEW), bottom = -top;
    const float right = top * aspect, left = -right;
    Matrix44f m;
    m.at(0, 0) = 2.0f * NEAR / (right - left);
    m.at(1, 1) = 2.0f * NEAR / (top - bottom);
    m.at(0, 2) = (right + left) / (right - left);
    m.at(1, 2) = (top + bottom) / (top - bottom);
    m.at(2, 2) = -(FAR + NEAR) / (FAR - NEAR); // -1.0022024
    m.at(3, 2) = -1.0f;
    m.at(2, 3) = -2.0f * FAR * NEAR / (FAR - NEAR); // -1.1012113
    return m;
}

bool BackgroundRenderer3D::isRendering() const { return current == this; }

BackgroundRenderer3D* BackgroundRenderer3D::getCurrent() { return current; }

void BackgroundRenderer3D::render(ClientWindow* window) {
    // Checked before anything is changed, so a refused nested call leaves the matrices and the
    // queue of the outer render alone.
    if (current)
        throw "Can't recursively render 3D scenes yet";
    if (!window) {
        Engine* engine = Engine::getInstance();
        if (Graphics::RenderContext* context = engine ? engine->getRenderContext() : nullptr)
            renderPasses(*context, nullptr);
        return;
    }
    Graphics::RenderContext* context = window->getRenderContext();
    Graphics::RenderTarget* target = context ? context->getCurrentTarget() : nullptr;
    if (!target)
        return;
    const Vector2f targetSize(static_cast<float>(target->getSize()[0]),
                              static_cast<float>(target->getSize()[1]));
    // The clear precedes the size checks below, so a window without area still gets it.
    clearRectangle(*context, window->getAbsoluteBounds(), target->getSize()[1]);
    context->setDepthRange(0.0f, 1.0f);
    const Vector2f size = sizeOf(window->getBounds());
    // No area, no picture; the projection would divide by zero.
    if (size[0] <= 0.0f || size[1] <= 0.0f || targetSize[0] <= 0.0f || targetSize[1] <= 0.0f)
        return;

    // The scene's middle goes on the window's middle.
    Vector2i corner = window->getBounds().min;
    // The window's bounds are in its parent's client coordinates, so the parent converts the
    // corner; without a parent they are used as they stand.
    if (const Component* parent = window->getParent())
        parent->clientToDesktop(corner);
    const Vector2f half(targetSize[0] / 2.0f, targetSize[1] / 2.0f);
    const Vector2f centre(static_cast<float>(corner[0]) + size[0] / 2.0f,
                          static_cast<float>(corner[1]) + size[1] / 2.0f);
    // The distance from the window's middle to the target's, in units of half the target. For an
    // 800 by 600 target and a 400 by 300 window in its top left corner, the offset is (0.5, 0.5).
    const Vector2f offset((half[0] - centre[0]) / half[0], (half[1] - centre[1]) / half[1]);

    // The x sign flips because offset points from the window to the target's middle; y keeps its
    // sign because desktop y runs down and projected y runs up. The example above shifts the
    // picture by (-0.5, 0.5), to the upper left.
    context->pushSetTransform(MatrixMode::PROJECTION,
                              Transform(Vector3f(-offset[0], offset[1], 0.0f)));
    context->multiplyMatrix(MatrixMode::PROJECTION, perspective(size[0] / size[1]));
    Transform zUpToYUp;
    zUpToYUp.setRotation(TQuaternion::fromAxisAngle(-90.0f, Vector3f(1.0f, 0.0f, 0.0f)));
    context->pushSetTransform(MatrixMode::VIEW, zUpToYUp);
    // Undone whatever the scene throws.
    struct Framed {
        Graphics::RenderContext& context;
        ~Framed() {
            context.setDepthMode(AccessMode::NONE);
            context.popMatrix(MatrixMode::VIEW);
            context.popMatrix(MatrixMode::PROJECTION);
            context.useMaterial(nullptr);
        }
    } framed{*context};
    renderPasses(*context, window);
}

void BackgroundRenderer3D::renderPasses(Graphics::RenderContext& context, ClientWindow* window) {
    struct Running {
        BackgroundRenderer3D& self;
        explicit Running(BackgroundRenderer3D& r) : self(r) {
            // Set in the constructor, so whatever ends the passes, the destructor resets current
            // and the next render can start.
            current = &self;
            self.renderList_.clear();
        }
        ~Running() {
            self.deferredPass_ = false;
            self.renderList_.clear();
            current = nullptr;
        }
    } running(*this);
    const bool framed = window != nullptr;
    // Nothing else in the scene writes depth: without writes here the terrain, drawn after
    // the actors, would cover them.
    if (framed)
        context.setDepthMode(AccessMode::READ_WRITE);
    renderScene(window);

    // In the order handed over, unsorted, each under the view it was handed with, in front
    // of the scene or behind it but hiding nothing.
    deferredPass_ = true;
    if (framed && !renderList_.empty())
        context.setDepthMode(AccessMode::READ_ONLY);
    for (RenderRecord& record : renderList_) {
        context.pushSetTransform(MatrixMode::VIEW, record.transform);
        record.model->renderGeometry();
        context.popMatrix(MatrixMode::VIEW);
    }
}

bool BackgroundRenderer3D::submit(Geometry::Model* model) {
    if (!current)
        throw "No current renderer";
    if (current->deferredPass_)
        return false;
    RenderRecord record;
    // Keeps the view of this moment, because the scene may have changed the matrix by the time the
    // model is drawn.
    Engine::getInstance()->getRenderContext()->getTransform(MatrixMode::VIEW, record.transform);
    record.model = model;
    current->renderList_.push_back(record);
    return true;
}

} // namespace Quor::Interface
