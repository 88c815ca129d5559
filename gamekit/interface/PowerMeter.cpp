/*
 * Draws a bar for a number polled at each frame, or for the marker's number while a marker is
 * visible. setValue sets the reference and, through reset, the full scale that both the bar's
 * height and the colours of levelsOf are measured against; reset also drops the marker.
 * renderContent rewrites a small vertex buffer and draws two lines from it, first the reference
 * line, then the bar.
 */
#include "gamekit/interface/PowerMeter.h"

#include "engine/graphics/BufferAccess.h"
#include "engine/graphics/BufferUsage.h"
#include "engine/graphics/DrawMode.h"
#include "engine/graphics/LineState.h"
#include "engine/graphics/PointState.h"
#include "engine/graphics/RenderContext.h"
#include "engine/graphics/VertexBuffer.h"
#include "engine/graphics/VertexFormat.h"
#include "gamekit/interface/ValueWatcher.h"

#include <algorithm>
#include <cmath>

namespace QuorGK::Interface {

using namespace Quor;

namespace {

// Two lines of two points each, two floats a point: 32 bytes.
constexpr uint32_t BAR_BYTES = 4 * 2 * sizeof(float);

// 0 up to start, rising to 1 at end, 1 beyond; an empty interval never divides.
float rising(float x, float start, float end) {
    if (x <= start)
        return 0.0f;
    if (x <= end)
        return (x - start) / (end - start);
    return 1.0f;
}

} // namespace

PowerMeter::PowerMeter(Quor::Interface::Desktop* desktop, ValueWatcher* watcher,
                       const Vector2i& position)
    : Component(desktop), Control(desktop), watcher_(watcher) {
    if (Graphics::RenderContext* context = getRenderContext())
        barLines_ = context->createVertexBuffer(BAR_BYTES, Graphics::BufferUsage::DYNAMIC_DRAW,
                                                Graphics::VertexFormat::V2F.getOrdinal());
    reset();
    setBounds(TBoundingBox<2, int>(position, position + Vector2i(WIDTH, HEIGHT)));
    setBackgroundVisible(true);
    setBackgroundColour(Quor::Interface::Colour(0.2f, 0.2f, 0.2f, 0.5f));
    setFrameVisible(true);
}

PowerMeter::~PowerMeter() = default;

void PowerMeter::setValue(float value) {
    // An equal value must not reach reset, which would drop a marker.
    if (value == value_)
        return;
    value_ = value;
    reset();
}

void PowerMeter::setMarker(float value) {
    markerVisible_ = true;
    markerValue_ = value;
}

void PowerMeter::reset() {
    markerVisible_ = false;
    markerValue_ = -1.0f;
    fullScale_ = 2.0f * value_;
}

// With a reference of 10 the scale ends at 20. At 7.5 blue is 0.25 and green 0.5; at 10 green
// alone is 1; at 12.5 red is 0.25 and green 0.5 again.
PowerMeter::Levels PowerMeter::levelsOf(float x) const {
    const float m = fullScale_;
    Levels levels;
    levels.red = rising(x, m / 2.0f, m);
    if (x <= 0.0f)
        levels.blue = 1.0f;
    else if (x <= m / 2.0f)
        levels.blue = (m / 2.0f - x) / (m / 2.0f);
    else
        levels.blue = 0.0f;
    // Green climbs from a quarter of the scale to the reference and falls to 0 at three quarters;
    // on the way down both differences are negative, so the quotient is positive. With a scale of
    // 0 the conditions leave no division by 0 to be reached.
    if (x <= m / 4.0f)
        levels.green = 0.0f;
    else if (x <= value_)
        levels.green = (x - m / 4.0f) / (value_ - m / 4.0f);
    else if (x <= 3.0f * m / 4.0f)
        levels.green = (x - 3.0f * m / 4.0f) / (value_ - 3.0f * m / 4.0f);
    else
        levels.green = 0.0f;
    return levels;
}

void PowerMeter::renderContent() {
    Graphics::RenderContext* context = getRenderContext();
    // The watcher is asked every frame, whatever the marker says.
    const float live = watcher_ ? watcher_->getValue() : 0.0f;
    const float x = markerVisible_ ? markerValue_ : live;
    if (!context || !barLines_)
        return;

    const TBoundingBox<2, int>& bounds = getBounds();
    const int x0 = bounds.min[0], x1 = bounds.max[0], y1 = bounds.max[1];
    const int width = bounds.valid ? x1 - x0 : 0;
    const int height = bounds.valid ? y1 - bounds.min[1] : 0;
    const int cx = x1 - width / 2;
    const int base = y1 - 10;
    const int span = height - 10;
    const int reference = y1 - 20 - span / 2;
    // The default height leaves a span of 240, so a value at half the scale fills 120. A scale of
    // 0, as before the first setValue, gives no bar.
    const int fill = fullScale_ == 0.0f
                         ? 0
                         : static_cast<int>(std::trunc(static_cast<float>(span) * x / fullScale_));

    const float vertices[8] = {static_cast<float>(x0),         static_cast<float>(reference),
                               static_cast<float>(x0 + width), static_cast<float>(reference),
                               static_cast<float>(cx),         static_cast<float>(base),
                               static_cast<float>(cx),         static_cast<float>(base - fill)};
    writeVertices(barLines_, vertices, 4);

    context->setVertexBuffer(barLines_.get());
    context->setIndexBuffer(nullptr);
    context->setColor(0.0f, 1.0f, 0.0f, 1.0f);
    context->draw(Graphics::DrawMode::LINES, 0, 2);

    const Levels levels = levelsOf(x);
    context->setColor(levels.red, levels.green, levels.blue, 1.0f);
    Graphics::PointState* points = context->getPointState();
    Graphics::LineState* lines = context->getLineState();
    // The sizes belong to the context, so they are noted here and put back after the bar for
    // whatever is drawn next.
    const float pointSize = points ? points->getSize() : 1.0f;
    const float lineWidth = lines ? lines->getWidth() : 1.0f;
    if (points && fill > 0)
        points->setSize(static_cast<float>(std::min(fill, 20)));
    // A one-pixel bar is hard to read: the bar is drawn as a wide line.
    if (lines)
        lines->setWidth(BAR_WIDTH);
    // Vertices 2 and 3 are the bar, from its base up to its top.
    context->draw(Graphics::DrawMode::LINES, 2, 2);
    if (lines)
        lines->setWidth(lineWidth);
    if (points && fill > 0)
        points->setSize(pointSize);
}

} // namespace QuorGK::Interface
