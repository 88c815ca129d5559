// A desktop on an 800 x 600 recording target, with no engine and no input: enough for the
// elements' own behaviour, their decoration and their drawing.
#pragma once
#include "engine/interface/Desktop.h"
#include "engine/interface/DesktopWindow.h"

#include "tests/support/InterfaceRenderContext.h"

#include <gtest/gtest.h>

namespace QuorTest {

class DesktopFixture : public ::testing::Test {
protected:
    void SetUp() override {
        context = Quor::Std::Ref<InterfaceRenderContext>(new InterfaceRenderContext);
        context->initialize();
        target = context->makeTarget(800, 600);
        context->viewport = Vector2i(800, 600);
        desktop = Quor::Interface::Desktop::create(nullptr, nullptr, target.get());
        context->clearCalls();
    }
    void TearDown() override {
        desktop.reset();
        target.reset();
        context.reset();
    }

    Quor::Interface::DesktopWindow& root() const { return *desktop->getDesktopWindow(); }
    void draw() {
        context->draws.clear();
        desktop->render();
    }

    Quor::Std::Ref<InterfaceRenderContext> context;
    Quor::Std::Ref<QuorTest::RecordingRenderTarget> target;
    Quor::Std::Ref<Quor::Interface::Desktop> desktop;
};

} // namespace QuorTest
