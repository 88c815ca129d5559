// A running engine whose render context is a recording one, initialised and with its log
// emptied, and a 3-D background renderer whose scene is whatever the test gives it.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include "engine/base/Engine.h"
#include "engine/graphics/BlendFactor.h"
#include "engine/graphics/FullMaterial.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RecordingRenderContext.h"
#include "tests/support/ScriptedScene.h"
#include "tests/support/ThrownText.h"

namespace QuorTest {

using Calls = std::vector<std::string>;

using Scene = QuorTest::ScriptedScene;

// Also writes the translation of a set view into the log.
class ViewRecordingContext : public QuorTest::RecordingRenderContext {
public:
    void pushSetTransform(const Quor::Graphics::MatrixMode& mode,
                          const Quor::Transform& transform) override {
        const Quor::Vector3f& t = transform.getTranslation();
        record("pushSetTransform(" + mode.getName() + "," + std::to_string(int(t[0])) + "," +
               std::to_string(int(t[1])) + "," + std::to_string(int(t[2])) + ")");
    }
};

class GeometryTest : public RecordingContextTest<ViewRecordingContext> {
protected:
    // The calls that start with one of the prefixes, in order.
    Calls callsOf(const std::vector<std::string>& prefixes) const {
        Calls out;
        for (const std::string& call : context->calls)
            for (const std::string& prefix : prefixes)
                if (call.compare(0, prefix.size(), prefix) == 0) {
                    out.push_back(call);
                    break;
                }
        return out;
    }

    // A material recognisable in the log by the colour it applies.
    static Quor::Std::Ref<Quor::Graphics::FullMaterial> colored(float red) {
        Quor::Std::Ref<Quor::Graphics::FullMaterial> m(new Quor::Graphics::FullMaterial());
        m->setColor(red, 0.0f, 0.0f);
        return m;
    }
    static Quor::Std::Ref<Quor::Graphics::FullMaterial> blended() {
        Quor::Std::Ref<Quor::Graphics::FullMaterial> m(new Quor::Graphics::FullMaterial());
        m->setBlendSource(Quor::Graphics::BlendFactor::SOURCE_ALPHA);
        m->setBlendDestination(Quor::Graphics::BlendFactor::ONE_MINUS_SOURCE_ALPHA);
        return m;
    }
};

using QuorTest::thrownText;

} // namespace QuorTest
