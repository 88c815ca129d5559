// A 3-D background renderer whose scene is whatever the test gives it.
#pragma once
#include "engine/interface/BackgroundRenderer3D.h"

#include <functional>

namespace QuorTest {

class ScriptedScene : public Quor::Interface::BackgroundRenderer3D {
public:
    std::function<void()> scene;
    void renderScene(Quor::Interface::ClientWindow*) override {
        if (scene)
            scene();
    }
};

} // namespace QuorTest
