#include "engine/entities/Scene.h"
#include "engine/entities/DefaultActorParent.h"
#include "engine/entities/Light.h"
#include "engine/graphics/opengl/RenderContext_OpenGL.h"

#include "tests/engine/entities/ActorTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace QuorTest;
using Quor::Vector3f;
using Quor::Entities::Actor;
using Quor::Entities::DefaultActorParent;
using Quor::Entities::Light;
using Quor::Entities::Scene;

namespace {

using Lights = std::vector<Light*>;

} // namespace

TEST_F(ActorTest, ALightKeepsItselfListedWithTheNearestSceneAboveIt) {
    Scene* first = add(new Scene);
    Scene* second = add(new Scene);
    DefaultActorParent* group = add(new DefaultActorParent, first);
    DefaultActorParent* loose = add(new DefaultActorParent);

    Light* direct = add(new Light, first);
    Light* nested = add(new Light(Light::DIRECTIONAL), group);
    EXPECT_EQ(first->getLights(), (Lights{direct, nested}));
    EXPECT_EQ(Light::findScene(group), first);
    EXPECT_EQ(Light::findScene(loose), nullptr);

    add(nested, second);
    EXPECT_EQ(first->getLights(), (Lights{direct}));
    EXPECT_EQ(second->getLights(), (Lights{nested}));
    add(nested, loose); // no scene above: listed nowhere
    EXPECT_TRUE(second->getLights().empty());
    add(nested, first);
    nested->destroy();
    EXPECT_EQ(first->getLights(), (Lights{direct}));

    // A scene ending with its lights leaves nothing behind (checked by the sanitizer).
    first->destroy();
}

// A group moved to another scene keeps its lights in the first scene's list; a light that
// ends then still leaves that list, so the first scene never switches on a light that has gone.
TEST_F(ActorTest, ALightLeavesTheListItIsInEvenAfterItsGroupMoved) {
    Scene* first = add(new Scene);
    Scene* second = add(new Scene);
    DefaultActorParent* group = add(new DefaultActorParent, first);
    Light* lamp = add(new Light, group);
    add(group, second);
    EXPECT_EQ(first->getLights(), (Lights{lamp}));

    lamp->destroy();
    EXPECT_TRUE(first->getLights().empty());
    EXPECT_TRUE(second->getLights().empty());

    // Deleted outright, a light still takes itself off.
    Light* loose = add(new Light, second);
    delete loose;
    EXPECT_TRUE(second->getLights().empty());
}

TEST_F(ActorTest, ALightStartsWithTheDefaultsOfAFixedFunctionLight) {
    Light light(Light::DIRECTIONAL);
    EXPECT_EQ(light.getType(), Light::DIRECTIONAL);
    EXPECT_EQ(light.getAmbient(), Quor::Vector4f(0.1f, 0.1f, 0.1f, 0.1f));
    EXPECT_EQ(light.getSpecular(), Quor::Vector4f(0.6f, 0.6f, 0.6f, 0.6f));
    EXPECT_EQ(light.getDiffuse(), Quor::Vector4f(0.7f, 0.7f, 0.7f, 0.7f));
    EXPECT_EQ(light.getRange(), -1.0f);
    EXPECT_EQ(light.getSpotCutoff(), 180.0f);
    EXPECT_EQ(light.getTransform().getTranslation(), Quor::THE_ZERO_VECTOR);
    light.setType(Light::POSITIONAL);
    EXPECT_EQ(light.getType(), Light::POSITIONAL);
}

// What the OpenGL context sends for a light: its colours and shape, and its origin in world
// space, as a direction for a directional light.
TEST_F(ActorTest, ALightIsDescribedWithItsWorldPosition) {
    Scene* scene = add(new Scene);
    scene->editTransform().setTranslation(Vector3f(0, 0, 100));
    scene->editTransform().setRotation(Quor::TQuaternion::fromAxisAngle(90, Quor::THE_Z_AXIS));
    Light* light = add(new Light(Light::DIRECTIONAL), scene);
    light->editTransform().setTranslation(Vector3f(1, 0, 0));
    light->setDiffuse(Quor::Vector4f(0.6f, 0.6f, 0.6f, 0.6f));
    const Quor::Graphics::OpenGL::LightParameters p = Quor::Graphics::OpenGL::describeLight(*light);
    EXPECT_TRUE(p.directional);
    expectNear(Vector3f(p.position[0], p.position[1], p.position[2]), Vector3f(0, 1, 100));
    EXPECT_EQ(p.diffuse[0], 0.6f);
    EXPECT_EQ(p.ambient[3], 0.1f);
    EXPECT_EQ(p.specular[1], 0.6f);
    EXPECT_EQ(p.range, -1.0f);
    EXPECT_EQ(p.spotCutoff, 180.0f);
    light->setType(Light::POSITIONAL);
    EXPECT_FALSE(Quor::Graphics::OpenGL::describeLight(*light).directional);
}

TEST_F(ActorTest, ASceneSwitchesItsLightsOnAroundItsContents) {
    Scene* scene = add(new Scene);
    Actor* child = add(new Actor, scene);
    child->editTransform().setTranslation(Vector3f(1, 0, 0));
    Light* a = add(new Light, scene);
    Light* b = add(new Light, scene);
    scene->addLight(a); // listed twice now
    scene->setVisible(false);
    scene->render();
    EXPECT_EQ(context->calls, (Log{"addLight " + slot(a), "addLight " + slot(b),
                                   "addLight " + slot(a), "removeLights(3)"}));
    EXPECT_EQ(context->getLightCount(), 0);

    EXPECT_TRUE(scene->removeLight(a));
    EXPECT_EQ(scene->getLights(), (Lights{b, a}));
    EXPECT_TRUE(scene->removeLight(a));
    EXPECT_FALSE(scene->removeLight(a));
    scene->setVisible(true);
    context->clearCalls();
    scene->render();
    const std::string none = " VIEW t(0,0,0) r(1,0,0,0)";
    EXPECT_EQ(context->calls, (Log{"addLight " + slot(b), "push" + none,
                                   "push VIEW t(1,0,0) r(1,0,0,0)", "pop VIEW t(1,0,0) r(1,0,0,0)",
                                   "push" + none, "pop" + none, // the lights as actors
                                   "push" + none, "pop" + none, "pop" + none, "removeLights(1)"}));
}
