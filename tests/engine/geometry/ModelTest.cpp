/*
 * Renders models against a context that records its calls, and compares the resulting log with the
 * order expected. NamedModel writes its hooks into that same log, so a single list shows how
 * preparing, placing and drawing interleave. An opaque model is drawn inside its own render call.
 * A blended one is only handed over there, and is drawn once the scene's callback has returned, so
 * those tests go through scene.render rather than calling render alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include "engine/geometry/SingleMaterialModelImpl.h"
#include "engine/graphics/MatrixMode.h"
#include "tests/engine/geometry/GeometryFixture.h"

using namespace Quor;
using namespace Quor::Geometry;
using namespace Quor::Graphics;
using QuorTest::Calls;
using QuorTest::thrownText;

namespace {

// Writes its two hooks into the context's log under its name.
class NamedModel : public SingleMaterialModelImpl {
public:
    NamedModel(QuorTest::RecordingRenderContext& log, const char* modelName)
        : context_(log), name_(modelName) {}
    void preRender() override { context_.record(name_ + ".preRender"); }
    void draw() override {
        // Logged before the base class draws, and inside runs after it. Whatever inside renders
        // therefore appears after this entry but before the matrix is popped.
        context_.record(name_ + ".draw");
        SingleMaterialModelImpl::draw();
        if (inside)
            inside();
    }
    // May stay empty. draw tests it first, because calling an empty std::function throws.
    std::function<void()> inside;

private:
    QuorTest::RecordingRenderContext& context_;
    std::string name_;
};

class ModelTest : public QuorTest::GeometryTest {
protected:
    Std::Ref<NamedModel> model(const char* name, Material* material = nullptr) {
        Std::Ref<NamedModel> m(new NamedModel(*context, name));
        m->setMaterial(material);
        return m;
    }
    // Models have to be named a, b or c for their hooks to be picked out here.
    Calls log() const { return callsOf({"push", "pop", "a.", "b.", "c."}); }
    // The view the scene is drawn under: a translation of (x, 0, 0).
    void setView(float x) {
        // The matrix is assigned directly in the context's table, so changing the view leaves no
        // entry in the log.
        Matrix44f view = Matrix44f::identity();
        view.at(0, 3) = x;
        context->matrices[MatrixMode::VIEW.getOrdinal()] = view;
    }
    QuorTest::Scene scene;
};

} // namespace

TEST_F(ModelTest, OpaqueUnlessTheMaterialBlendsIntoWhatIsBehind) {
    struct Row {
        const char* what;
        Std::Ref<FullMaterial> material;
        bool opaque;
    };
    // Starts out like the plain material and changes only the blend destination, which is enough
    // to make the model not opaque.
    Std::Ref<FullMaterial> added = colored(1.0f);
    added->setBlendDestination(BlendFactor::ONE);
    const Row rows[] = {
        {"no material", {}, true},
        {"plain material", colored(1.0f), true},
        {"alpha blended", blended(), false},
        {"additive", added, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(model("a", row.material.get())->isOpaque(), row.opaque);
    }
}

TEST_F(ModelTest, RenderPreparesPlacesAndDrawsWithTheMaterial) {
    Std::Ref<FullMaterial> red = colored(1.0f);
    Std::Ref<NamedModel> a = model("a", red.get());
    // One reference is held by red, the other by the model.
    EXPECT_EQ(red->getRefCount(), 2u);
    a->getTransform().setTranslation(Vector3f(1, 2, 3));
    a->render();
    EXPECT_EQ(log(), (Calls{"a.preRender", "pushTransform(VIEW)", "a.draw", "popTransform(VIEW)"}));
    EXPECT_EQ(context->getCurrentMaterial(), red.get());

    context->clearCalls();
    // Skips preRender and the placement, leaving both to the caller.
    a->renderGeometry();
    EXPECT_EQ(log(), (Calls{"a.draw"}));

    a->setMaterial(nullptr);
    // The model has dropped the material and the context stops using it, so the single reference
    // left is the test's own.
    context->useMaterial(nullptr);
    EXPECT_EQ(red->getRefCount(), 1u);
}

TEST_F(ModelTest, BlendedModelsAreDrawnAfterTheSceneUnderTheViewTheyWereHandedWith) {
    Std::Ref<FullMaterial> glass = blended();
    Std::Ref<NamedModel> a = model("a", glass.get());
    Std::Ref<NamedModel> b = model("b");
    Std::Ref<NamedModel> c = model("c", glass.get());
    scene.scene = [&] {
        // The view moves on to 7 before a is drawn. The 5 in its later pushSetTransform shows that
        // the view was kept from the moment of handing over.
        setView(5);
        a->render();
        b->render();
        setView(7);
        c->render();
    };
    scene.render(nullptr);
    // For a and c the first push and pop enclose no draw, while b, being opaque, draws between its
    // own. The two blended models follow in the order they were handed over.
    EXPECT_EQ(log(), (Calls{"a.preRender", "pushTransform(VIEW)", "popTransform(VIEW)",
                            "b.preRender", "pushTransform(VIEW)", "b.draw", "popTransform(VIEW)",
                            "c.preRender", "pushTransform(VIEW)", "popTransform(VIEW)",
                            "pushSetTransform(VIEW,5,0,0)", "a.draw", "popMatrix(VIEW)",
                            "pushSetTransform(VIEW,7,0,0)", "c.draw", "popMatrix(VIEW)"}));

    // The next frame starts with an empty list.
    context->clearCalls();
    scene.scene = nullptr;
    scene.render(nullptr);
    EXPECT_EQ(log(), Calls{});
}

TEST_F(ModelTest, ABlendedModelReachedWhileTheHandedModelsAreDrawnIsDrawnAtOnce) {
    Std::Ref<FullMaterial> glass = blended();
    Std::Ref<NamedModel> a = model("a", glass.get());
    Std::Ref<NamedModel> b = model("b", glass.get());
    a->inside = [&] { b->render(); };
    scene.scene = [&] { a->render(); };
    scene.render(nullptr);
    // b is blended too, yet its draw stands between its own push and pop, and all of it comes
    // before a's popMatrix. It is not added to the list being worked through.
    EXPECT_EQ(log(),
              (Calls{"a.preRender", "pushTransform(VIEW)", "popTransform(VIEW)",
                     "pushSetTransform(VIEW,0,0,0)", "a.draw", "b.preRender", "pushTransform(VIEW)",
                     "b.draw", "popTransform(VIEW)", "popMatrix(VIEW)"}));
}

TEST_F(ModelTest, BlendedModelsNeedARunningSceneAndScenesDontNest) {
    Std::Ref<NamedModel> a = model("a", blended().get());
    // The throw comes after the placement was pushed, so the pop in the log must have happened on
    // the way out.
    EXPECT_EQ(thrownText([&] { a->render(); }), "No current renderer");
    EXPECT_EQ(log(), (Calls{"a.preRender", "pushTransform(VIEW)", "popTransform(VIEW)"}))
        << "the placement is taken off again";

    QuorTest::Scene inner;
    // A second Scene object is used, so the refusal covers any running scene and not just a scene
    // rendering itself.
    scene.scene = [&] { inner.render(nullptr); };
    EXPECT_EQ(thrownText([&] { scene.render(nullptr); }), "Can't recursively render 3D scenes yet");
    EXPECT_FALSE(scene.isRendering());
    // A scene that threw leaves no render running behind it.
    EXPECT_EQ(thrownText([&] { a->render(); }), "No current renderer");
}
