// The power meter: the colour of the bar against the full scale, the reference line and the
// bar as drawn, and the marker that freezes the bar.
#include "gamekit/interface/PowerMeter.h"
#include "gamekit/interface/ValueWatcher.h"

#include "engine/interface/ParentWindow.h"
#include "tests/support/InterfaceEngine.h"

#include <gtest/gtest.h>

namespace QuorTest {
namespace {

using QuorGK::Interface::PowerMeter;

class ScriptedWatcher : public QuorGK::Interface::ValueWatcher {
public:
    explicit ScriptedWatcher(float& value, int& asked) : value_(value), asked_(asked) {}
    float getValue() override {
        ++asked_;
        return value_;
    }

private:
    float& value_;
    int& asked_;
};

class PowerMeterTest : public InterfaceEngineTest {
protected:
    void SetUp() override {
        InterfaceEngineTest::SetUp();
        meter = new PowerMeter(desktop, new ScriptedWatcher(live, asked), Vector2i(100, 50));
        root().addControl(meter);
    }
    // The reference line and the bar of the last draw of the meter.
    struct Lines {
        const InterfaceRenderContext::Draw* reference = nullptr;
        const InterfaceRenderContext::Draw* bar = nullptr;
    };
    Lines drawMeter() {
        draw();
        Lines lines;
        for (const auto& d : context->draws) {
            if (d.mode != "LINES" || d.count != 2)
                continue;
            (d.first == 0 ? lines.reference : lines.bar) = &d;
        }
        return lines;
    }

    float live = 0.0f;
    int asked = 0;
    PowerMeter* meter = nullptr;
};

TEST_F(PowerMeterTest, TheBarRunsFromBlueOverGreenToRedAgainstTwiceTheReferenceValue) {
    struct Row {
        float value, x, red, green, blue;
    };
    const Row rows[] = {
        // Full scale 40: red rises over [20, 40], green peaks at 20 between 10 and 30, blue
        // falls over [0, 20].
        {20, -5, 0, 0, 1},
        {20, 0, 0, 0, 1},
        {20, 5, 0, 0, 0.75f},
        {20, 10, 0, 0, 0.5f},
        {20, 15, 0, 0.5f, 0.25f},
        {20, 20, 0, 1, 0},
        {20, 25, 0.25f, 0.5f, 0},
        {20, 30, 0.5f, 0, 0},
        {20, 40, 1, 0, 0},
        {20, 80, 1, 0, 0},
        // Before any reference value every middle interval is empty.
        {0, 0, 0, 0, 1},
        {0, 0.001f, 1, 0, 0},
        {0, -1, 0, 0, 1},
    };
    for (const Row& r : rows) {
        meter->setValue(r.value);
        const PowerMeter::Levels levels = meter->levelsOf(r.x);
        EXPECT_FLOAT_EQ(levels.red, r.red) << r.value << " " << r.x;
        EXPECT_FLOAT_EQ(levels.green + 0.0f, r.green) << r.value << " " << r.x;
        EXPECT_FLOAT_EQ(levels.blue, r.blue) << r.value << " " << r.x;
    }
}

TEST_F(PowerMeterTest, TheReferenceLineAndTheBarStandWhereTheValueSays) {
    EXPECT_EQ(meter->getBounds(), rect(100, 50, 130, 300));
    EXPECT_TRUE(meter->isBackgroundVisible());
    EXPECT_EQ(meter->getBackgroundColour(), Vector4f(0.2f, 0.2f, 0.2f, 0.5f));
    EXPECT_TRUE(meter->isFrameVisible());

    meter->setValue(10);
    struct Row {
        float x;
        float top; // the bar's upper end; its base is 10 above the bottom edge, at 290
        Vector4f colour;
    };
    const Row rows[] = {
        {0, 290, {0, 0, 1, 1}},
        {10, 170, {0, 1, 0, 1}},  // the reference value: 130 above the bottom edge
        {20, 50, {1, 0, 0, 1}},   // full scale reaches the top edge
        {40, -190, {1, 0, 0, 1}}, // no clamping
        {-5, 350, {0, 0, 1, 1}},
    };
    for (const Row& r : rows) {
        live = r.x;
        const Lines lines = drawMeter();
        ASSERT_NE(lines.reference, nullptr);
        ASSERT_NE(lines.bar, nullptr);
        EXPECT_EQ(lines.reference->vertices,
                  (std::vector<Vector2f>{Vector2f(100, 160), Vector2f(130, 160)}));
        EXPECT_EQ(lines.reference->colour, Vector4f(0, 1, 0, 1));
        EXPECT_EQ(lines.bar->vertices,
                  (std::vector<Vector2f>{Vector2f(115, 290), Vector2f(115, r.top)}))
            << r.x;
        EXPECT_EQ(lines.bar->colour, r.colour) << r.x;
        EXPECT_GT(lines.bar->lineWidth, 1.0f);
    }
    // The frame after the bar is drawn in the usual one-pixel lines.
    EXPECT_EQ(context->draws.back().lineWidth, 1.0f);
}

TEST_F(PowerMeterTest, AMarkerFreezesTheBarUntilANewReferenceValueOrItIsHidden) {
    meter->setValue(10);
    live = 15;
    meter->setMarker(5);
    asked = 0;
    Lines lines = drawMeter();
    EXPECT_EQ(asked, 1) << "the watcher is asked whatever the marker";
    EXPECT_EQ(lines.bar->vertices[1], Vector2f(115, 230));

    // The same reference value keeps the marker.
    meter->setValue(10);
    EXPECT_TRUE(meter->isMarkerVisible());
    EXPECT_EQ(meter->getMarkerValue(), 5);

    // Hidden, the meter is live again and keeps the frozen value.
    meter->setMarkerVisible(false);
    EXPECT_EQ(drawMeter().bar->vertices[1], Vector2f(115, 110));
    EXPECT_EQ(meter->getMarkerValue(), 5);

    meter->setMarker(5);
    meter->setValue(20);
    EXPECT_FALSE(meter->isMarkerVisible());
    EXPECT_EQ(meter->getMarkerValue(), -1);
    EXPECT_EQ(meter->getFullScale(), 40);
    EXPECT_EQ(drawMeter().bar->vertices[1], Vector2f(115, 200));
}

TEST_F(PowerMeterTest, BeforeAReferenceValueTheBarHasNoHeight) {
    live = 3;
    Lines lines = drawMeter();
    EXPECT_EQ(lines.bar->vertices[0], lines.bar->vertices[1]);
    EXPECT_EQ(lines.bar->colour, Vector4f(1, 0, 0, 1));
}

} // namespace
} // namespace QuorTest
