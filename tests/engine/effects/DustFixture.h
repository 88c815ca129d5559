// A running engine on a scripted clock whose frames last 100 ms, with the OpenGL geometry
// subsystem the dust draws through.
#pragma once
#include <gtest/gtest.h>

#include "engine/base/Engine.h"
#include "engine/geometry/opengl/GeometrySubsystem_OpenGL.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedScene.h"

namespace QuorTest {

using Scene = QuorTest::ScriptedScene;

class DustFactory : public RecordingFactory {
public:
    Quor::Base::Subsystem* createGeometrySubsystem(Engine&) override {
        return new Quor::Geometry::OpenGL::GeometrySubsystem_OpenGL();
    }
};

class DustEngineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        clock.now = 1000;
        engine = Engine::createInstance(factory);
        app = RecordingApplication::current();
        ASSERT_NE(app, nullptr);
    }

    void frame() {
        clock.now += 100;
        engine->update();
        engine->render();
        engine->postRender();
    }

    FakeClock clock;
    DustFactory factory;
    Engine* engine = nullptr;
    RecordingApplication* app = nullptr;
};

} // namespace QuorTest
