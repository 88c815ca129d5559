// A running engine for the actor, level and camera tests: a basic application as the
// registry, a render context that writes every placement it is given, and a keyboard whose
// presses a test scripts.
#pragma once
#include "engine/base/Engine.h"
#include "engine/entities/Actor.h"
#include "engine/entities/EntityHandle.h"
#include "engine/entities/Light.h"
#include "engine/input/InputSubsystem.h"
#include "engine/input/Keyboard.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

namespace QuorTest {

// The rotation is written w first and each number with %g, six significant digits, so a quarter
// turn about z reads r(0.707107,0,0,0.707107). The tests compare whole strings, so a change of
// order, spacing or format breaks their expected logs.
inline std::string describe(const Quor::Transform& t) {
    char text[160];
    const Quor::Vector3f& p = t.getTranslation();
    const Quor::TQuaternion& q = t.getRotation();
    std::snprintf(text, sizeof text, "t(%g,%g,%g) r(%g,%g,%g,%g)", p[0], p[1], p[2], q.w, q.x, q.y,
                  q.z);
    return text;
}

// Writes the placement of every push and pop and the light of every addLight.
class PlacementRecorder : public QuorTest::RecordingRenderContext {
public:
    void pushTransform(const Quor::Graphics::MatrixMode& mode, const Quor::Transform& t) override {
        record("push " + mode.getName() + " " + describe(t));
    }
    void pushInverseTransform(const Quor::Graphics::MatrixMode& mode,
                              const Quor::Transform& t) override {
        record("pushInverse " + mode.getName() + " " + describe(t));
    }
    void popTransform(const Quor::Graphics::MatrixMode& mode, const Quor::Transform& t) override {
        record("pop " + mode.getName() + " " + describe(t));
    }
    // This takes the place of the base method, so it has to raise the light count itself. The
    // logged number is the low 16 bits of the id, the same number slot() gives.
    void addLight(const Quor::Entities::Light& light) override {
        record("addLight " + std::to_string(light.getId() & 0xFFFF));
        setLightCount(getLightCount() + 1);
    }
};

// Answers "pressed this frame" for the keys a test puts in pressed.
class ScriptedKeyboard : public Quor::Input::Keyboard {
public:
    bool hasChanged() const override { return !pressed.empty(); }
    bool isDown(const Quor::Input::KeyEnumeration& key) const override { return wasPressed(key); }
    bool isHeld(const Quor::Input::KeyEnumeration&) const override { return false; }
    bool hasKeyChanged(const Quor::Input::KeyEnumeration& key) const override {
        return wasPressed(key);
    }
    bool wasPressed(const Quor::Input::KeyEnumeration& key) const override {
        // Keys are matched by address, so a test has to insert the shared object itself, such as
        // &KeyEnumeration::P; a copy would not be found.
        return pressed.count(&key) != 0;
    }
    bool wasReleased(const Quor::Input::KeyEnumeration&) const override { return false; }
    // Nothing in this class empties the set: a key counts as pressed in every frame until the test
    // takes it out.
    std::set<const Quor::Input::KeyEnumeration*> pressed;
};

class ScriptedInput : public Quor::Input::InputSubsystem {
protected:
    Quor::Input::Mouse* createMouse(Quor::Graphics::SystemWindow*) override { return nullptr; }
    Quor::Input::Keyboard* createKeyboard(Quor::Graphics::SystemWindow*) override {
        return new ScriptedKeyboard;
    }
};

class ActorFactory : public RecordingFactory {
public:
    // The keyboard is made here rather than on first use, so keyboard() has one to return as soon
    // as the engine is up.
    Quor::Base::Subsystem* createInputSubsystem(Engine&) override {
        auto* input = new ScriptedInput;
        input->createDevice(Quor::Input::InputSubsystem::KEYBOARD, nullptr);
        return input;
    }
    // Besides making the subsystem, this gives the engine its render context. The unchecked cast
    // to PlacementRecorder in SetUp depends on it.
    Quor::Base::Subsystem* createGraphicsSubsystem(Engine& engine) override {
        engine.setRenderContext(
            Quor::Std::Ref<Quor::Graphics::RenderContext>(new PlacementRecorder));
        return new RecordingSubsystem("Graphics");
    }
};

class ActorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::createInstance(factory);
        app = RecordingApplication::current();
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests use app
        // without checking it again.
        ASSERT_NE(app, nullptr);
        context = static_cast<PlacementRecorder*>(Engine::getInstance()->getRenderContext());
        // Drops what was recorded while the engine started, so that a test's expected calls begin
        // with its own.
        context->clearCalls();
    }

    // The cast is unchecked; it holds because ScriptedInput creates no other kind of keyboard.
    ScriptedKeyboard& keyboard() {
        return *static_cast<ScriptedKeyboard*>(
            Quor::Input::InputSubsystem::ofEngine()->getKeyboard());
    }
    // Makes an entity a child of the application, or of parent.
    template <class T>
    T* add(T* entity, Quor::Entities::EntityParent* parent = nullptr) {
        (parent ? parent : app)
            ->addChild(Quor::Entities::EntityHandle<Quor::Entities::Entity>(entity));
        return entity;
    }
    static std::string slot(const Quor::Entities::AbstractEntity* e) {
        return std::to_string(e->getId() & 0xFFFF);
    }

    // A member rather than a local of SetUp, so it stays alive until the fixture is destroyed,
    // after TearDown.
    ActorFactory factory;
    RecordingApplication* app = nullptr;
    PlacementRecorder* context = nullptr;
};

inline void expectNear(const Quor::Vector3f& actual, const Quor::Vector3f& expected,
                       float tolerance = 1e-4f) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

// The same rotation: q and -q both count.
inline void expectSameRotation(const Quor::TQuaternion& actual, const Quor::TQuaternion& expected,
                               float tolerance = 1e-4f) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so its
    // size is 1 for equal rotations. The default tolerance accepts angles up to about 1.6 degrees,
    // since cos(0.81 degrees) is about 0.9999.
    EXPECT_NEAR(std::fabs(actual.dot(expected)), 1.0f, tolerance)
        << "(" << actual.w << "," << actual.x << "," << actual.y << "," << actual.z << ") vs ("
        << expected.w << "," << expected.x << "," << expected.y << "," << expected.z << ")";
}

} // namespace QuorTest
