// The background renderers: the 3-D background's clear of its window's rectangle, the
// perspective whose middle lies on the window's middle, the view turned from z-up to y-up,
// the scene pass with depth written and the blended models after it in the order handed
// over, the undoing of a render that threw, and the filter's ownership of its inner
// renderer. Recorded, without a graphics library.
#include "engine/geometry/SingleMaterialModelImpl.h"
#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/MatrixMode.h"
#include "engine/interface/BackgroundRenderer3D.h"
#include "engine/interface/ClientWindow.h"
#include "engine/interface/FilterBackgroundRenderer.h"
#include "engine/math/TQuaternion.h"

#include "tests/engine/interface/Probes.h"
#include "tests/support/InterfaceEngine.h"
#include "tests/support/ScriptedScene.h"
#include "tests/support/ThrownText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace QuorTest {
namespace {

using namespace Quor::Interface;
using Quor::Transform;
using Quor::Vector3f;
using Quor::Graphics::MatrixMode;
using Quor::Std::Ref;

// A model that writes down each draw: its name, the depth mode and the view's translation.
class ProbeModel : public Quor::Geometry::SingleMaterialModelImpl {
public:
    ProbeModel(std::vector<std::string>& log, std::string name) : log_(log), name_(name) {}
    void draw() override {
        SingleMaterialModelImpl::draw();
        auto& context = static_cast<InterfaceRenderContext&>(renderContext());
        const Quor::Matrix44f& view = context.top(MatrixMode::VIEW);
        log_.push_back(name_ + " " + context.getDepthMode().getName() + " " +
                       std::to_string(int(std::lround(view.at(0, 3)))));
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

Quor::Vector4f apply(const Quor::Matrix44f& m, const Quor::Vector4f& v) {
    Quor::Vector4f out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r] += m.at(r, c) * v[c];
    return out;
}

class BackgroundTest : public InterfaceEngineTest {
protected:
    // The target becomes its context's current one by being drawn.
    void SetUp() override {
        InterfaceEngineTest::SetUp();
        draw();
    }
    ClientWindow* window(const TBoundingBox<2, int>& bounds) {
        auto* w = new ClientWindow(desktop);
        w->setBounds(bounds);
        root().addChild(w, ParentWindow::FRONT);
        return w;
    }
    // A window at the bounds in a window at (100, 100) of the desktop; destroyed with it.
    ClientWindow* nestedWindow(const TBoundingBox<2, int>& bounds) {
        auto* parent = new ParentWindow(desktop);
        parent->setBounds(rect(100, 100, 800, 600));
        root().addChild(parent, ParentWindow::FRONT);
        auto* w = new ClientWindow(desktop);
        w->setBounds(bounds);
        parent->addChild(w, ParentWindow::FRONT);
        return w;
    }
    Ref<ProbeModel> model(const std::string& name, bool blended) {
        Ref<ProbeModel> made(new ProbeModel(draws, name));
        if (blended) {
            Ref<Quor::Graphics::FullMaterial> glass(new Quor::Graphics::FullMaterial);
            glass->setBlendSource(Quor::Graphics::BlendFactor::SOURCE_ALPHA);
            glass->setBlendDestination(Quor::Graphics::BlendFactor::ONE_MINUS_SOURCE_ALPHA);
            made->setMaterial(glass.get());
        }
        return made;
    }
    // The calls among the log that start with one of the prefixes.
    std::vector<std::string> callsOf(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        for (const std::string& call : context->calls)
            for (const char* prefix : prefixes)
                if (call.rfind(prefix, 0) == 0)
                    out.push_back(call);
        return out;
    }

    ScriptedScene scene;
    std::vector<std::string> draws;
};

TEST_F(BackgroundTest, PutsTheScenesMiddleOnTheWindowsMiddle) {
    struct Case {
        TBoundingBox<2, int> bounds;
        bool nested;  // in a window at (100, 100)
        float tx, ty; // the projection's translation
        float px, py; // where the view's straight ahead lands, in desktop pixels
    };
    const Case cases[] = {
        {rect(0, 0, 800, 600), false, 0.0f, 0.0f, 400.0f, 300.0f},
        {rect(400, 0, 800, 300), false, 0.5f, 0.5f, 600.0f, 150.0f},
        {rect(0, 300, 200, 600), false, -0.75f, -0.5f, 100.0f, 450.0f},
        // From (400, 300) to (600, 600) of the desktop.
        {rect(300, 200, 500, 500), true, 0.25f, -0.5f, 500.0f, 450.0f},
    };
    for (const Case& c : cases) {
        ClientWindow* w = c.nested ? nestedWindow(c.bounds) : window(c.bounds);
        const int projections = context->depth(MatrixMode::PROJECTION);
        const int views = context->depth(MatrixMode::VIEW);
        Quor::Matrix44f projection, view;
        scene.scene = [&] {
            projection = context->top(MatrixMode::PROJECTION);
            view = context->top(MatrixMode::VIEW);
        };
        scene.render(w);
        const float w_ = float(c.bounds.max[0] - c.bounds.min[0]);
        const float h_ = float(c.bounds.max[1] - c.bounds.min[1]);
        Quor::Matrix44f expected;
        expected.setProduct(toMatrix44(Transform(Vector3f(c.tx, c.ty, 0.0f))),
                            BackgroundRenderer3D::perspective(w_ / h_));
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(projection.m[i], expected.m[i], 1e-5f) << i;
        const float top = 0.55f * std::tan(0.4363323f);
        EXPECT_NEAR(projection.at(1, 1), 1.1f / (2 * top), 1e-4f);
        EXPECT_NEAR(projection.at(2, 2), -1.0022024f, 1e-6f);
        EXPECT_NEAR(projection.at(2, 3), -1.1012113f, 1e-6f);
        EXPECT_EQ(projection.at(3, 2), -1.0f);
        // World y is straight ahead (the eye's -z), world z is up (the eye's y).
        const Quor::Vector4f ahead = apply(view, Quor::Vector4f(0, 10, 0, 1));
        const Quor::Vector4f up = apply(view, Quor::Vector4f(0, 0, 1, 0));
        EXPECT_NEAR(ahead[2], -10.0f, 1e-5f);
        EXPECT_NEAR(up[1], 1.0f, 1e-5f);
        const Quor::Vector4f clip = apply(projection, ahead);
        EXPECT_NEAR((clip[0] / clip[3] + 1) / 2 * 800, c.px, 1e-3f);
        EXPECT_NEAR((1 - clip[1] / clip[3]) / 2 * 600, c.py, 1e-3f);
        // Everything is taken off again.
        EXPECT_EQ(context->depth(MatrixMode::PROJECTION), projections);
        EXPECT_EQ(context->depth(MatrixMode::VIEW), views);
        EXPECT_EQ(context->getDepthMode().getName(), "NONE");
        EXPECT_EQ(context->getCurrentMaterial(), context->getDefaultMaterial());
        (c.nested ? w->getParentWindow() : w)->destroy();
    }
}

TEST_F(BackgroundTest, ClearsOnlyItsWindowsRectangle) {
    // In the target's pixels, whose rows count up from the bottom.
    struct Case {
        ClientWindow* window;
        const char* scissor;
    } cases[] = {
        {window(rect(400, 0, 800, 300)), "setScissor(400,300,800,600)"},
        {nestedWindow(rect(300, 200, 500, 500)), "setScissor(400,0,600,300)"},
    };
    for (const Case& c : cases) {
        context->clearCalls();
        scene.render(c.window);
        EXPECT_EQ(callsOf({"setScissor", "clear"}),
                  (std::vector<std::string>{c.scissor, "clear", "setScissor(off)"}));
    }
}

TEST_F(BackgroundTest, DrawsTheBlendedModelsAfterTheSceneInTheOrderHandedOver) {
    ClientWindow* w = window(rect(0, 0, 800, 600));
    Ref<ProbeModel> stake = model("stake", false), dust = model("dust", true),
                    terrain = model("terrain", false), glass = model("glass", true);
    glass->setTransform(Transform(Vector3f(7.0f, 0.0f, 0.0f)));
    auto place = [&](float x) {
        context->setMatrix(MatrixMode::VIEW, toMatrix44(Transform(Vector3f(x, 0.0f, 0.0f))));
    };
    scene.scene = [&] {
        place(5);
        dust->render();
        stake->render();
        place(2);
        glass->render();
        terrain->render();
        EXPECT_EQ(scene.getRenderList().size(), 2u);
    };
    scene.render(w);
    // The scene writes depth, so the terrain drawn last stays behind what stands on it;
    // the blended ones test it without writing, each under its own view.
    EXPECT_EQ(draws, (std::vector<std::string>{"stake READ_WRITE 5", "terrain READ_WRITE 2",
                                               "dust READ_ONLY 5", "glass READ_ONLY 9"}));
    EXPECT_TRUE(scene.getRenderList().empty());

    // A scene of opaque models only: nothing is handed over, nothing drawn after it.
    draws.clear();
    scene.scene = [&] { stake->render(); };
    context->clearCalls();
    scene.render(w);
    EXPECT_EQ(draws.size(), 1u);
    EXPECT_EQ(callsOf({"applyDepthMode"}),
              (std::vector<std::string>{"applyDepthMode(READ_WRITE)", "applyDepthMode(NONE)"}));
}

TEST_F(BackgroundTest, ASceneThatThrowsLeavesNothingBehind) {
    ClientWindow* w = window(rect(0, 0, 800, 600));
    ClientWindow* inner = window(rect(0, 0, 100, 100));
    ScriptedScene nested;
    const int projections = context->depth(MatrixMode::PROJECTION);
    const int views = context->depth(MatrixMode::VIEW);
    scene.scene = [&] { nested.render(inner); };
    EXPECT_EQ(thrownText([&] { scene.render(w); }), "Can't recursively render 3D scenes yet");
    EXPECT_EQ(context->depth(MatrixMode::PROJECTION), projections);
    EXPECT_EQ(context->depth(MatrixMode::VIEW), views);
    EXPECT_EQ(BackgroundRenderer3D::getCurrent(), nullptr);
    EXPECT_EQ(thrownText([&] { BackgroundRenderer3D::submit(model("late", true).get()); }),
              "No current renderer");
    // The next frame draws as ever.
    bool drawn = false;
    scene.scene = [&] {
        drawn = true;
        EXPECT_TRUE(scene.isRendering());
    };
    scene.render(w);
    EXPECT_TRUE(drawn);
}

TEST_F(BackgroundTest, AWindowWithoutAreaIsOnlyCleared) {
    ClientWindow* w = window(rect(100, 100, 100, 100));
    bool drawn = false;
    scene.scene = [&] { drawn = true; };
    context->clearCalls();
    scene.render(w);
    EXPECT_FALSE(drawn);
    EXPECT_EQ(callsOf({"clear", "pushSetTransform", "applyDepthMode"}),
              std::vector<std::string>{"clear"});
}

TEST_F(BackgroundTest, AWindowDrawsItsSceneBehindItsControls) {
    ClientWindow* w = window(rect(0, 0, 800, 600));
    w->setBackgroundRenderer(new FilterBackgroundRenderer(&scene, false));
    Log log;
    auto* control = new LoggedControl(log, "control", desktop);
    control->setBounds(rect(10, 10, 50, 50));
    w->addControl(control);
    scene.scene = [&] { log.push_back("scene"); };
    draw();
    EXPECT_EQ(log, (Log{"scene", "control draw"}));
    w->setBackgroundRenderer(nullptr);
}

TEST(FilterBackgroundRenderer, PassesTheCallOnAndDeletesItsInnerRendererOnlyWhenItOwnsIt) {
    struct Inner : BackgroundRenderer {
        Inner(int& renders, int& deletions) : renders_(renders), deletions_(deletions) {}
        ~Inner() override { ++deletions_; }
        void render(ClientWindow*) override { ++renders_; }
        int& renders_;
        int& deletions_;
    };
    int renders = 0, deletions = 0;
    {
        FilterBackgroundRenderer none(nullptr, true);
        none.render(nullptr); // draws nothing
    }
    Inner kept(renders, deletions);
    {
        FilterBackgroundRenderer filter(&kept, false);
        filter.render(nullptr);
    }
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(deletions, 0);
    {
        FilterBackgroundRenderer filter(new Inner(renders, deletions), true);
        filter.render(nullptr);
    }
    EXPECT_EQ(renders, 2);
    EXPECT_EQ(deletions, 1);
}

} // namespace
} // namespace QuorTest
