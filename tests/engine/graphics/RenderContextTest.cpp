/*
 * Runs the render context's shared logic on a recording context, whose hooks write entries such as
 * applyColor(1,0.5,0,1) to a list that the tests compare by content and order. Setters are
 * expected to reach a hook when they change cached state, a material stays locked while it is
 * current, and draws and frames appear between their begin and end entries. The fixture
 * initialises the context and empties its list first, so later entries come from the test itself.
 * Vertex definitions, transforms and the point state are checked mainly through what they return.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/ModifiedTextureMaterial.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/TestTexture.h"
#include "tests/support/ThrownText.h"

using namespace Quor;
using namespace Quor::Graphics;
using QuorTest::RecordingRenderContext;
using QuorTest::RecordingRenderTarget;
using QuorTest::thrownText;
using Calls = std::vector<std::string>;

namespace {

// A context on one window of 800 x 600, initialised, with its log emptied.
class RenderContextTest : public ::testing::Test {
protected:
    explicit RenderContextTest(uint32_t units = 2) {
        // The target has to exist before the context that takes it in its constructor, so it is
        // made with a null context.
        target = Std::Ref<RecordingRenderTarget>(
            new RecordingRenderTarget(nullptr, TVectorN<2, int>(800, 600)));
        context = Std::Ref<RecordingRenderContext>(new RecordingRenderContext(target, units));
        context->initialize();
        // This empties the context's list alone. The target keeps a list of its own, which still
        // holds the makeCurrent from initialize.
        context->clearCalls();
    }
    ~RenderContextTest() override {
        // Members are destroyed in reverse order of declaration, which would end the context
        // first. A target that goes away removes itself from its context, so it is released here
        // while the context still exists.
        target.reset();
        context.reset();
    }

    static Std::Ref<FullMaterial> material() { return Std::Ref<FullMaterial>(new FullMaterial()); }

    // This is the test's counted reference, and giving it up ends the target: the context's
    // knowledge of a target doesn't keep it alive.
    Std::Ref<RecordingRenderTarget> target;
    Std::Ref<RecordingRenderContext> context;
};

} // namespace

TEST_F(RenderContextTest, CachedStateReachesTheHookOnlyWhenItChanges) {
    struct Row {
        const char* name;
        std::function<void(RenderContext&)> set;
        Calls expected;
    };
    // Each row runs a few setters and lists the hook entries they may cause. An empty list means
    // that the cached value already matched, as with blend ONE and ZERO, which a new context holds
    // from the start.
    const Row rows[] = {
        {"blend function as constructed",
         [](RenderContext& c) { c.setBlendFunction(BlendFactor::ONE, BlendFactor::ZERO); },
         {}},
        {"blend function twice",
         [](RenderContext& c) {
             c.setBlendFunction(BlendFactor::SOURCE_ALPHA, BlendFactor::ONE_MINUS_SOURCE_ALPHA);
             c.setBlendFunction(BlendFactor::SOURCE_ALPHA, BlendFactor::ONE_MINUS_SOURCE_ALPHA);
             c.setBlendFunction(BlendFactor::SOURCE_ALPHA, BlendFactor::ONE);
         },
         {"applyBlendFunction(SOURCE_ALPHA,ONE_MINUS_SOURCE_ALPHA)",
          "applyBlendFunction(SOURCE_ALPHA,ONE)"}},
        {"first colour always applies",
         [](RenderContext& c) {
             // No colour counts as cached at first, so even all zeros must go through. The repeat
             // is dropped, and setColorRGB fills in alpha 1, which makes the last call a repeat as
             // well.
             c.setColor(0, 0, 0, 0);
             c.setColor(0, 0, 0, 0);
             c.setColorRGB(1, 0.5f, 0);
             c.setColor(1, 0.5f, 0, 1);
         },
         {"applyColor(0,0,0,0)", "applyColor(1,0.5,0,1)"}},
        {"polygon offset",
         [](RenderContext& c) {
             // The cached offset starts at 0, so this call is silent and -2 is the first to reach
             // the hook.
             c.setPolygonOffset(0.0f);
             c.setPolygonOffset(-2.0f);
             c.setPolygonOffset(-2.0f);
         },
         {"applyPolygonOffset(-2)"}},
        {"depth mode",
         [](RenderContext& c) {
             // WRITE_ONLY is the starting mode, so setting it changes nothing.
             c.setDepthMode(AccessMode::WRITE_ONLY);
             c.setDepthMode(AccessMode::READ_WRITE);
             c.setDepthMode(AccessMode::READ_WRITE);
         },
         {"applyDepthMode(READ_WRITE)"}},
        {"lighting needs a lit material and a light",
         [](RenderContext& c) {
             // The hook sees whether lighting is enabled and the light count is above 0, taken
             // together. Enabling with no lights is silent, count 2 switches it on, count 1
             // changes nothing, and disabling switches it off. After that the count is 0, so
             // enabling again stays silent.
             c.setLightingEnabled(true);
             c.setLightCount(2);
             c.setLightCount(1);
             c.setLightingEnabled(false);
             c.setLightingEnabled(false);
             c.setLightCount(0);
             c.setLightingEnabled(true);
         },
         {"applyLighting(on)", "applyLighting(off)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new context per row keeps the state cached by one row from hiding or adding entries in
        // the next.
        Std::Ref<RecordingRenderContext> fresh(new RecordingRenderContext());
        fresh->initialize();
        fresh->clearCalls();
        row.set(*fresh);
        EXPECT_EQ(fresh->calls, row.expected);
    }
}

TEST_F(RenderContextTest, SetDepthModeReturnsThePreviousMode) {
    EXPECT_EQ(&context->getDepthMode(), &AccessMode::WRITE_ONLY);
    // The setter returns the mode it replaces, so a caller can put it back later. When the mode
    // doesn't change, it returns the current one.
    EXPECT_EQ(&context->setDepthMode(AccessMode::NONE), &AccessMode::WRITE_ONLY);
    EXPECT_EQ(&context->setDepthMode(AccessMode::NONE), &AccessMode::NONE);
}

TEST_F(RenderContextTest, NoMaterialMeansTheDefaultOneAppliedOnce) {
    context->setMaterial(nullptr, RenderContext::NO_SKIPPED_UNIT);
    EXPECT_EQ(context->getCurrentMaterial(), context->getDefaultMaterial());
    EXPECT_TRUE(context->getDefaultMaterial()->isLocked());
    // Lit with no lights: nothing to switch; blend ONE/ZERO is cached already.
    EXPECT_EQ(context->calls, (Calls{"setLayer(0)", "setLayer(1)", "applyColor(1,1,1,1)"}));
    context->clearCalls();
    // The default material is current already, so nothing is applied again, not even the layers
    // that a change of material sets.
    context->useMaterial(nullptr);
    EXPECT_TRUE(context->calls.empty());
}

TEST_F(RenderContextTest, TheCurrentMaterialIsLockedUntilAnotherTakesItsPlace) {
    auto first = material();
    auto second = material();
    context->useMaterial(first.get());
    EXPECT_EQ(thrownText([&] { first->setColor(1, 0, 0); }), "Cannot modify locked Material");
    // Making the second material current unlocks the first and locks the second, so at most one of
    // the two refuses changes.
    context->useMaterial(second.get());
    EXPECT_FALSE(first->isLocked());
    EXPECT_TRUE(second->isLocked());
    first->setColor(1, 0, 0);
    EXPECT_EQ(first->getColor()[0], 1.0f);
    // The context's counted reference keeps the current material alive.
    EXPECT_EQ(second->getRefCount(), 2u);
}

TEST_F(RenderContextTest, ApplyMaterialAppliesOnlyWhatDiffers) {
    auto m = material();
    m->setLit(false);
    m->setBlendSource(BlendFactor::SOURCE_ALPHA);
    m->setBlendDestination(BlendFactor::ONE_MINUS_SOURCE_ALPHA);
    // White is the material's default colour. Caching it beforehand keeps applyColor out of the
    // list expected below.
    context->setColor(1, 1, 1, 1);
    context->setLightingEnabled(true);
    // Enabled lighting with one light is switched on at this point, so the unlit material has
    // something to switch off.
    context->setLightCount(1);
    context->clearCalls();

    context->useMaterial(m.get());
    // The order counts as well as the content: lighting first, then the layers, then blending.
    // Colour and polygon offset are missing because the cached values match.
    EXPECT_EQ(context->calls, (Calls{"applyLighting(off)", "setLayer(0)", "setLayer(1)",
                                     "applyBlendFunction(SOURCE_ALPHA,ONE_MINUS_SOURCE_ALPHA)"}));

    // A second material with the same state reaches only the layer step.
    auto same = material();
    same->setLit(false);
    same->setBlendSource(BlendFactor::SOURCE_ALPHA);
    same->setBlendDestination(BlendFactor::ONE_MINUS_SOURCE_ALPHA);
    context->clearCalls();
    context->useMaterial(same.get());
    // Layers are set on each change of material, even between materials of equal state, while the
    // other state is compared with the cache and dropped.
    EXPECT_EQ(context->calls, (Calls{"setLayer(0)", "setLayer(1)"}));
}

TEST_F(RenderContextTest, ASkippedUnitKeepsItsLayer) {
    auto m = material();
    auto texture = QuorTest::makeTestTexture();
    m->editLayer(0).setTexture(texture);
    // The second argument names a unit that the material must leave alone. The modified material
    // test below depends on this, as it puts its own texture there.
    context->setMaterial(m.get(), 0);
    // count also finds longer entries that start with the text, so "setLayer" covers every unit.
    // One in total and one for unit 1 leave none for unit 0.
    EXPECT_EQ(context->count("setLayer"), 1);
    EXPECT_EQ(context->count("setLayer(1)"), 1);
    EXPECT_EQ(context->getUnitLayer(0).getTexture().get(), nullptr);
}

TEST(RenderContextUnits, OnlyUnitsZeroAndOneAreEverBound) {
    struct Row {
        uint32_t units;
        Calls layers;
    };
    // The number of layers set is the smaller of the unit count and 2. With four units, asking the
    // material for layer 2 would throw out_of_range, so the loop over units has to stop before it.
    const Row rows[] = {{1, {"setLayer(0)"}},
                        {2, {"setLayer(0)", "setLayer(1)"}},
                        {4, {"setLayer(0)", "setLayer(1)"}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.units);
        Std::Ref<RecordingRenderContext> context(new RecordingRenderContext({}, row.units));
        context->initialize();
        EXPECT_EQ(context->getTextureUnitCount(), row.units);
        context->clearCalls();
        Std::Ref<FullMaterial> m(new FullMaterial());
        m->setLit(false);
        context->useMaterial(m.get());
        Calls layers;
        // rfind with position 0 tests for a match at the start of the entry, which filters out
        // colour and other entries.
        for (const std::string& call : context->calls)
            if (call.rfind("setLayer", 0) == 0)
                layers.push_back(call);
        EXPECT_EQ(layers, row.layers);
        // Valid unit indices end one below the unit count, so the count itself is the first to
        // throw.
        EXPECT_THROW(context->getUnitLayer(row.units), std::out_of_range);
    }
}

TEST_F(RenderContextTest, AModifiedMaterialMakesItsBaseCurrentAndSetsItsTexture) {
    auto base = material();
    auto baseTexture = QuorTest::makeTestTexture();
    auto replacement = QuorTest::makeTestTexture();
    base->editLayer(0).setTexture(baseTexture);
    Std::Ref<ModifiedTextureMaterial> modified(new ModifiedTextureMaterial(base));
    modified->setTexture(replacement);

    context->useMaterial(modified.get());
    // The context makes the base current and not the modified material, so the lock falls on the
    // base, and the modified one may still change its texture.
    EXPECT_EQ(context->getCurrentMaterial(), base.get());
    EXPECT_TRUE(base->isLocked());
    EXPECT_FALSE(modified->isLocked());
    // Unit 0 is skipped for the base, so the base's texture is never set there. The replacement
    // arrives through setTexture instead.
    EXPECT_EQ(context->count("setLayer(0)"), 0);
    EXPECT_EQ(context->count("setLayer(1)"), 1);
    EXPECT_EQ(context->count("setTexture(0)"), 1);
    EXPECT_EQ(context->getUnitLayer(0).getTexture().get(), replacement.get());

    // The base stays locked while one of its modified forms is drawn.
    modified->setTexture(nullptr);
    EXPECT_EQ(thrownText([&] { base->setLit(false); }), "Cannot modify locked Material");
}

TEST_F(RenderContextTest, LockErrorsPassThroughSetMaterial) {
    Std::Ref<RecordingRenderContext> other(new RecordingRenderContext());
    other->initialize();
    auto shared = material();
    other->useMaterial(shared.get());
    // The lock belongs to the material and not to a context, so a material that is current in one
    // context can't become current in another until the first gives it up.
    EXPECT_EQ(thrownText([&] { context->useMaterial(shared.get()); }),
              "Material is already locked");
    // Falling back to the default material unlocks the shared one.
    other->useMaterial(nullptr);
}

TEST_F(RenderContextTest, VertexDefinitionIdsAreTheirCrc) {
    // Three floats take bytes 0 to 11, so the second component starts at 12, and its two floats
    // bring the vertex size to 20.
    const VertexDefinition layout{
        {0, &VertexAttribute::VERTEX, &DataType::FLOAT, 3, 0},
        {12, &VertexAttribute::TEXCOORD, &DataType::FLOAT, 2, 1},
    };
    uint32_t first = 0, second = 0;
    // The id comes back twice, as the result and through the first argument.
    EXPECT_EQ(context->createVertexDefinition(first, layout), layout.computeId());
    EXPECT_EQ(first, layout.computeId());
    // An equal layout yields the same id and is not registered again, so the hook for a new
    // definition runs once for both calls.
    context->createVertexDefinition(second, layout);
    EXPECT_EQ(second, first);
    EXPECT_EQ(context->count("onVertexDefinitionAdded"), 1);
    ASSERT_NE(context->getVertexDefinition(first), nullptr);
    EXPECT_EQ(*context->getVertexDefinition(first), layout);
    EXPECT_EQ(context->getVertexDefinition(first)->getVertexSize(), 20u);
    // A layout made by a caller matches no standard format, so its format is UNKNOWN even though
    // its definition can be found.
    EXPECT_EQ(&context->getVertexFormat(first), &VertexFormat::UNKNOWN);
}

TEST_F(RenderContextTest, StandardDefinitionsAnswerToOrdinalsAndIds) {
    for (const VertexFormat* format : VertexFormat::values()) {
        SCOPED_TRACE(format->getName());
        const VertexDefinition* byOrdinal = context->getVertexDefinition(format->getOrdinal());
        ASSERT_NE(byOrdinal, nullptr);
        EXPECT_EQ(byOrdinal->getVertexSize(), format->getStride());
        const uint32_t id = byOrdinal->computeId();
        // Ordinal and computed id must lead to the same object, not merely to equal definitions,
        // so callers may use either as a key.
        EXPECT_EQ(context->getVertexDefinition(id), byOrdinal);
        EXPECT_EQ(&context->getVertexFormat(id), format);
        EXPECT_EQ(&context->getVertexFormat(format->getOrdinal()), format);
    }
    const VertexDefinition* v2f = context->getVertexDefinition(0);
    ASSERT_EQ(v2f->getComponentCount(), 1u);
    EXPECT_EQ(v2f->getComponents()[0].attribute, &VertexAttribute::VERTEX);
    EXPECT_EQ(v2f->getComponents()[0].count, 2u);
    const VertexDefinition* t2fc4f = context->getVertexDefinition(11);
    ASSERT_EQ(t2fc4f->getComponentCount(), 4u);
    EXPECT_EQ(t2fc4f->getComponents()[2].attribute, &VertexAttribute::NORMAL);
    EXPECT_EQ(t2fc4f->getComponents()[2].offset, 24u);
    // UNKNOWN has a definition too, one with no components, so looking it up doesn't return null.
    EXPECT_EQ(context->getVertexDefinition(VertexFormat::UNKNOWN.getOrdinal())->getComponentCount(),
              0u);
    // An id that was never registered.
    EXPECT_EQ(context->getVertexDefinition(12345), nullptr);
    // For an id without a definition the two lookups differ: the definition is null, while the
    // format is a reference and falls back to UNKNOWN.
    EXPECT_EQ(&context->getVertexFormat(12345), &VertexFormat::UNKNOWN);
}

TEST_F(RenderContextTest, AFailingDefinitionHookLeavesNothingRegistered) {
    const VertexDefinition layout{{0, &VertexAttribute::COLOR, &DataType::BYTE, 4, 0}};
    uint32_t id = 0;
    // The failure applies to one call. The second attempt below succeeds without resetting it, and
    // it shows that the failed layout can still be registered.
    context->failNextDefinition = "no room";
    EXPECT_EQ(thrownText([&] { context->createVertexDefinition(id, layout); }), "no room");
    EXPECT_EQ(context->getVertexDefinition(layout.computeId()), nullptr);
    context->createVertexDefinition(id, layout);
    EXPECT_NE(context->getVertexDefinition(id), nullptr);
}

TEST_F(RenderContextTest, PointAndLineDrawsAreBracketed) {
    auto buffer = context->createVertexBuffer(96, BufferUsage::STATIC_DRAW, 1);
    // draw does nothing without a vertex buffer, so one has to be set before any row can log an
    // entry.
    context->setVertexBuffer(buffer.get());
    struct Row {
        const DrawMode* mode;
        Calls expected;
    };
    // Points and both line modes run inside begin and end of their state object, while triangles
    // go straight to the draw. The numbers 2 and 5 are the arguments of draw, passed on unchanged.
    const Row rows[] = {
        {&DrawMode::POINTS, {"pointState.begin", "drawVertices(POINTS,2,5)", "pointState.end"}},
        {&DrawMode::LINES, {"lineState.begin", "drawVertices(LINES,2,5)", "lineState.end"}},
        {&DrawMode::LINE_STRIP,
         {"lineState.begin", "drawVertices(LINE_STRIP,2,5)", "lineState.end"}},
        {&DrawMode::TRIANGLES, {"drawVertices(TRIANGLES,2,5)"}},
        {&DrawMode::TRIANGLE_FAN, {"drawVertices(TRIANGLE_FAN,2,5)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode->getName());
        context->clearCalls();
        context->draw(*row.mode, 2, 5);
        EXPECT_EQ(context->calls, row.expected);
    }
}

TEST_F(RenderContextTest, TheIndexBufferDrawsWhenThereIsOne) {
    context->draw(DrawMode::POINTS, 0, 3); // no buffer: nothing at all
    EXPECT_TRUE(context->calls.empty());

    auto vertices = context->createVertexBuffer(48, BufferUsage::STATIC_DRAW, 1);
    auto indices = context->createIndexBuffer(12, BufferUsage::STATIC_DRAW, IndexType::UINT16);
    EXPECT_TRUE(context->setVertexBuffer(vertices.get()));
    EXPECT_TRUE(context->setIndexBuffer(indices.get()));
    // The setters return whether the buffer changed. Setting the same one again returns false and
    // binds nothing.
    EXPECT_FALSE(context->setIndexBuffer(indices.get()));
    EXPECT_EQ(context->calls, (Calls{"bindVertexBuffer", "bindIndexBuffer"}));
    context->clearCalls();
    context->draw(DrawMode::TRIANGLES, 0, 6);
    // Null counts as a change but logs no bind. From here on, draw goes back to plain vertices.
    EXPECT_TRUE(context->setIndexBuffer(nullptr));
    context->draw(DrawMode::TRIANGLES, 0, 4);
    EXPECT_EQ(context->calls, (Calls{"drawIndices(TRIANGLES,0,6)", "drawVertices(TRIANGLES,0,4)"}));
}

TEST_F(RenderContextTest, InitializeMakesTheFirstTargetCurrent) {
    EXPECT_EQ(context->getCurrentTarget(), target.get());
    EXPECT_EQ(target->calls, (Calls{"makeCurrent"}));
    EXPECT_EQ(context->getLightCount(), 0);
}

TEST_F(RenderContextTest, RenderingATargetBracketsItsFrame) {
    auto second = context->makeTarget(320, 200);
    // The fixture's target is current already, so makeCurrent is missing here, while the second
    // target needs it before its frame begins.
    context->renderTarget(target.get());
    EXPECT_EQ(context->calls, (Calls{"beginFrame", "flush", "swapBuffers"}));
    context->clearCalls();
    second->render();
    EXPECT_EQ(context->calls, (Calls{"makeCurrent", "beginFrame", "flush", "swapBuffers"}));
    EXPECT_EQ(context->getCurrentTarget(), second.get());
    EXPECT_EQ(second->calls, (Calls{"makeCurrent", "swapBuffers"}));

    // An inactive target is drawn only when asked to repaint.
    context->clearCalls();
    second->setActive(false);
    // update skips an inactive target, but render draws it regardless, so the activity check
    // belongs to update.
    second->update();
    EXPECT_TRUE(context->calls.empty());
    second->render();
    EXPECT_EQ(context->count("beginFrame"), 1);
}

TEST_F(RenderContextTest, AForeignTargetIsRefused) {
    Std::Ref<RecordingRenderContext> other(new RecordingRenderContext());
    auto foreign = other->makeTarget(64, 64);
    // Both entry points check who made the target before they touch it: its list stays empty, and
    // the context keeps its current target.
    EXPECT_EQ(thrownText([&] { context->setRenderTarget(foreign.get()); }),
              "Render target was not created by this render context");
    EXPECT_EQ(thrownText([&] { context->renderTarget(foreign.get()); }),
              "Render target was not created by this render context");
    EXPECT_EQ(context->getCurrentTarget(), target.get());
    EXPECT_TRUE(foreign->calls.empty());
    foreign.reset();
}

TEST_F(RenderContextTest, RemovingTargets) {
    auto stranger = context->makeTarget(10, 10); // made here but never registered
    // Removing a target that isn't registered changes nothing, not even the current target.
    context->removeRenderTarget(stranger.get());
    EXPECT_EQ(context->getCurrentTarget(), target.get());
    EXPECT_EQ(context->getRenderTargets().size(), 1u);

    // Removing the current target leaves none current, and present must cope with that.
    context->removeRenderTarget(target.get());
    EXPECT_EQ(context->getCurrentTarget(), nullptr);
    EXPECT_TRUE(context->getRenderTargets().empty());
    context->present(); // no current target: no swap
    EXPECT_EQ(context->count("swapBuffers"), 0);
}

TEST_F(RenderContextTest, AReleasedTargetLeavesItsContext) {
    target.reset();
    EXPECT_EQ(context->getCurrentTarget(), nullptr);
    EXPECT_TRUE(context->getRenderTargets().empty());
}

TEST_F(RenderContextTest, GetTransformRefusesAProjectiveMatrix) {
    Matrix44f m = Matrix44f::identity();
    // Element 12 holds the x translation. Element 3 lies in the bottom row, which is 0,0,0,1 in an
    // affine matrix, so 0.5 there can't be expressed as a Transform and makes the call return
    // false.
    m.m[12] = 5.0f;
    context->setMatrix(MatrixMode::VIEW, m);
    Transform t;
    EXPECT_TRUE(context->getTransform(MatrixMode::VIEW, t));
    EXPECT_EQ(t.getTranslation()[0], 5.0f);
    m.m[3] = 0.5f;
    context->setMatrix(MatrixMode::PROJECTION, m);
    EXPECT_FALSE(context->getTransform(MatrixMode::PROJECTION, t));
}

TEST(RenderTarget, ANewSizeIsToldBeforeItIsStored) {
    Std::Ref<RecordingRenderContext> context(new RecordingRenderContext());
    auto target = context->makeTarget(640, 480);
    target->setSize(TVectorN<2, int>(640, 480));
    EXPECT_TRUE(target->calls.empty());
    target->setSize(TVectorN<2, int>(800, 600));
    // The hook gets the new size while the stored one is still 640 by 480, so an override can
    // compare the two. Storing the size first would break that.
    EXPECT_EQ(target->calls, (Calls{"onResize(800,600) stored(640,480)"}));
    EXPECT_EQ(target->getSize(), (TVectorN<2, int>(800, 600)));
}

TEST_F(RenderContextTest, PointStateRefusesSpriteChangesWhileDrawing) {
    PointState& points = *context->getPointState();
    points.begin();
    // begin can't be nested. The failed second call leaves the state as it was, so a single end is
    // enough.
    EXPECT_EQ(thrownText([&] { points.begin(); }), "Currently rendering!");
    EXPECT_EQ(thrownText([&] { points.setSpriteMode(true); }), "Currently rendering!");
    EXPECT_FALSE(points.getSpriteMode());
    points.end();
    points.begin(); // works again after end
    points.end();
    // The result tells whether the mode changed, so the repeat returns false.
    EXPECT_TRUE(points.setSpriteMode(true));
    EXPECT_FALSE(points.setSpriteMode(true));
    EXPECT_TRUE(points.getSpriteMode());
}
