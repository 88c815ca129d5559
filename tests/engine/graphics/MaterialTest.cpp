/*
 * Checks materials and their layers with no render context involved: defaults, the lock that
 * refuses changes, what a copy or an assignment carries over, and how a modified material puts its
 * own texture in front of a base. Materials and textures are held by counted references, and
 * several tests compare exact counts, so one more reference held in a test changes the expected
 * numbers. Refusals are checked by the text of the exception, which thrownText hands back for
 * comparison.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include "engine/graphics/FullMaterial.h"
#include "engine/graphics/ModifiedTextureMaterial.h"
#include "tests/support/TestTexture.h"
#include "tests/support/ThrownText.h"

using namespace Quor;
using namespace Quor::Graphics;
using QuorTest::makeTestTexture;
using QuorTest::thrownText;

namespace {

Std::Ref<FullMaterial> makeMaterial() { return Std::Ref<FullMaterial>(new FullMaterial()); }

} // namespace

TEST(FullMaterial, StartsWithItsDefaults) {
    auto m = makeMaterial();
    EXPECT_TRUE(m->isLit());
    EXPECT_EQ(m->getPolygonOffset(), 0.0f);
    // Blend factors are compared by address, here and in the tests below, so the getters must
    // return the shared constants themselves and not copies of them.
    EXPECT_EQ(&m->getBlendSource(), &BlendFactor::ONE);
    EXPECT_EQ(&m->getBlendDestination(), &BlendFactor::ZERO);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m->getColor()[i], 1.0f);
    EXPECT_FALSE(m->hasTexture());
    EXPECT_FALSE(m->isLocked());
    for (uint32_t unit = 0; unit < 2; ++unit) {
        const Layer* layer = m->getLayer(unit);
        EXPECT_EQ(layer->getTexture().get(), nullptr);
        // A new layer reports set -1, and a later test sets -1 again to bring a layer back to this
        // state.
        EXPECT_EQ(layer->getTexCoordSet(), -1);
        EXPECT_EQ(layer->getTextureScale()[0], 1.0f);
        EXPECT_EQ(layer->getTextureScale()[1], 1.0f);
    }
    // A material has units 0 and 1, so 2 is the first index refused. It throws instead of
    // returning null, and callers with more units must stop by themselves.
    EXPECT_THROW(m->getLayer(2), std::out_of_range);
}

// The setter takes three components and alpha ends at 1, so a colour set this way can't carry
// transparency.
TEST(FullMaterial, SetColorMakesItOpaque) {
    auto m = makeMaterial();
    m->setColor(0.5f, 0.25f, 0.0f);
    EXPECT_EQ(m->getColor()[0], 0.5f);
    EXPECT_EQ(m->getColor()[1], 0.25f);
    EXPECT_EQ(m->getColor()[2], 0.0f);
    EXPECT_EQ(m->getColor()[3], 1.0f);
}

TEST(FullMaterial, ALockedMaterialRefusesEverySetter) {
    auto m = makeMaterial();
    auto texture = makeTestTexture();
    Material::lock(m.get());
    EXPECT_EQ(thrownText([&] { m->setLit(false); }), "Cannot modify locked Material");
    EXPECT_EQ(thrownText([&] { m->setBlendSource(BlendFactor::SOURCE_ALPHA); }),
              "Cannot modify locked Material");
    EXPECT_EQ(thrownText([&] { m->setBlendDestination(BlendFactor::ONE); }),
              "Cannot modify locked Material");
    EXPECT_EQ(thrownText([&] { m->setColor(0, 0, 0); }), "Cannot modify locked Material");
    // editLayer throws by itself, before it hands out a writable layer, so the refusal doesn't
    // wait for a change to the layer.
    EXPECT_EQ(thrownText([&] { m->editLayer(0); }), "Cannot modify locked Material");
    // Nothing changed.
    EXPECT_TRUE(m->isLit());
    EXPECT_EQ(&m->getBlendSource(), &BlendFactor::ONE);
    EXPECT_EQ(m->getColor()[0], 1.0f);

    // Unlocking makes the same object writable again, and the setters that threw above now take
    // effect.
    Material::unlock(m.get());
    m->setLit(false);
    m->editLayer(1).setTexture(texture);
    EXPECT_FALSE(m->isLit());
    EXPECT_TRUE(m->hasTexture());
}

TEST(Material, LockAndUnlockAreChecked) {
    auto m = makeMaterial();
    // Null is accepted by both calls and does nothing, so a caller without a material needs no
    // check of its own.
    Material::lock(nullptr);
    Material::unlock(nullptr);
    EXPECT_EQ(thrownText([&] { Material::unlock(m.get()); }), "Material is already unlocked");
    Material::lock(m.get());
    EXPECT_TRUE(m->isLocked());
    // The lock is a flag and not a count: the second lock throws, the material stays locked, and
    // one unlock is enough to free it.
    EXPECT_EQ(thrownText([&] { Material::lock(m.get()); }), "Material is already locked");
    EXPECT_TRUE(m->isLocked());
    Material::unlock(m.get());
    EXPECT_FALSE(m->isLocked());
}

TEST(FullMaterial, CopyTakesLayersTexturesAndSetsButNotScalesOrOffset) {
    auto t0 = makeTestTexture();
    auto t1 = makeTestTexture();
    auto source = makeMaterial();
    source->setLit(false);
    source->setBlendSource(BlendFactor::SOURCE_ALPHA);
    source->setBlendDestination(BlendFactor::ONE_MINUS_SOURCE_ALPHA);
    source->setColor(0.1f, 0.2f, 0.3f);
    source->editLayer(0).setTexture(t0);
    LayerImpl& layer1 = source->editLayer(1);
    layer1.setTexture(t1);
    layer1.setTexCoordSet(0);
    // The scale differs from the default of 1, so the value 1 found in the copy below proves that
    // the scale was left behind.
    layer1.setTextureScale(63.0f, 63.0f);
    // The source is locked while it is copied: copying needs no unlocked source, and the copy must
    // start unlocked.
    Material::lock(source.get());

    Std::Ref<FullMaterial> copy(new FullMaterial(*source));
    EXPECT_FALSE(copy->isLocked());
    EXPECT_FALSE(copy->isLit());
    EXPECT_EQ(&copy->getBlendSource(), &BlendFactor::SOURCE_ALPHA);
    EXPECT_EQ(&copy->getBlendDestination(), &BlendFactor::ONE_MINUS_SOURCE_ALPHA);
    EXPECT_EQ(copy->getColor()[2], 0.3f);
    EXPECT_EQ(copy->getLayer(0)->getTexture().get(), t0.get());
    EXPECT_EQ(copy->getLayer(1)->getTexture().get(), t1.get());
    EXPECT_EQ(copy->getLayer(1)->getTexCoordSet(), 0);
    EXPECT_EQ(copy->getLayer(1)->getTextureScale()[0], 1.0f);
    EXPECT_EQ(copy->getLayer(1)->getTextureScale()[1], 1.0f);
    EXPECT_EQ(copy->getRefCount(), 1u);
    // Each layer that holds the texture holds its own reference.
    EXPECT_EQ(t1->getRefCount(), 3u);
    copy.reset();
    EXPECT_EQ(t1->getRefCount(), 2u);
    Material::unlock(source.get());
}

TEST(Layer, DiffersComparesTextureAndSetButNotScale) {
    auto t = makeTestTexture();
    auto other = makeTestTexture();
    LayerImpl a, b;
    a.setTexture(t);
    b.setTexture(t);
    // Both layers share texture and set here, so the scale is the one difference, and differs must
    // overlook it.
    b.setTextureScale(4.0f, 2.0f);
    EXPECT_FALSE(a.differs(b));
    b.setTexCoordSet(1);
    EXPECT_TRUE(a.differs(b));
    b.setTexCoordSet(-1);
    b.setTexture(other);
    EXPECT_TRUE(a.differs(b));
    // Storing null releases the layer's reference, which leaves the local one as the last.
    b.setTexture(nullptr);
    EXPECT_EQ(other->getRefCount(), 1u);
}

TEST(LayerImpl, AssignKeepsTheScale) {
    auto t = makeTestTexture();
    LayerImpl source, target;
    source.setTexture(t);
    source.setTexCoordSet(-2);
    source.setTextureScale(3.0f, 3.0f);
    target.setTextureScale(2.0f, 5.0f);
    // assign takes texture and set but leaves the target's own 2 by 5 scale, unlike the copy
    // constructor used further down.
    target.assign(source);
    EXPECT_EQ(target.getTexture().get(), t.get());
    EXPECT_EQ(target.getTexCoordSet(), -2);
    EXPECT_EQ(target.getTextureScale()[0], 2.0f);
    EXPECT_EQ(target.getTextureScale()[1], 5.0f);

    LayerImpl copy(source); // a copy keeps all three
    EXPECT_EQ(copy.getTextureScale()[0], 3.0f);
    // The four holders are the local t and the layers source, target and copy.
    EXPECT_EQ(t->getRefCount(), 4u);
}

TEST(ModifiedTextureMaterial, ReplacesOnlyTheFirstLayersTexture) {
    auto baseTexture = makeTestTexture();
    auto replacement = makeTestTexture();
    auto base = makeMaterial();
    base->setLit(false);
    base->setColor(0.5f, 0.5f, 0.5f);
    LayerImpl& layer0 = base->editLayer(0);
    layer0.setTexture(baseTexture);
    layer0.setTexCoordSet(1);
    layer0.setTextureScale(2.0f, 3.0f);

    Std::Ref<ModifiedTextureMaterial> modified(new ModifiedTextureMaterial(base));
    EXPECT_EQ(modified->getBaseMaterial().get(), base.get());
    EXPECT_FALSE(modified->isLit());
    EXPECT_EQ(modified->getColor()[0], 0.5f);
    // The base's layers decide hasTexture, before and after a replacement is set.
    EXPECT_TRUE(modified->hasTexture());
    // With no replacement set, the first layer shows no texture at all: the base's texture doesn't
    // come through, although its coordinate set and scale do.
    EXPECT_EQ(modified->getLayer(0)->getTexture().get(), nullptr);
    EXPECT_EQ(modified->getLayer(0)->getTexCoordSet(), 1);
    EXPECT_EQ(modified->getLayer(0)->getTextureScale()[1], 3.0f);
    // The pointers are equal because the second layer is the base's own object, not a copy, so
    // later changes to the base show here too.
    EXPECT_EQ(modified->getLayer(1), base->getLayer(1));

    modified->setTexture(replacement);
    EXPECT_EQ(modified->getTexture().get(), replacement.get());
    EXPECT_EQ(modified->getLayer(0)->getTexture().get(), replacement.get());
    EXPECT_EQ(base->getLayer(0)->getTexture().get(), baseTexture.get());

    Material::lock(modified.get());
    EXPECT_EQ(thrownText([&] { modified->setTexture(nullptr); }), "Cannot modify locked Material");
    Material::unlock(modified.get());

    // The modified material keeps its base alive and lets both go when it dies.
    base.reset();
    // The local reference and the base's layer make 2, which shows that the base outlives the
    // test's own handle to it.
    EXPECT_EQ(baseTexture->getRefCount(), 2u);
    modified.reset();
    EXPECT_EQ(baseTexture->getRefCount(), 1u);
    EXPECT_EQ(replacement->getRefCount(), 1u);
}
