// The vertical throw-power bar: 30 x 250 pixels on a half-transparent dark background with
// a frame, a green reference line across it and a bar rising from its base with the watched
// value, blue at nothing, green at the reference value and red at twice it (full scale).
// A marker freezes the bar at a given value until the meter is made live again.
#pragma once
#include "engine/interface/Control.h"

#include <memory>

namespace Quor::Graphics {
class VertexBuffer;
}

namespace QuorGK::Interface {

class ValueWatcher;

class PowerMeter : public Quor::Interface::Control {
public:
    static constexpr int WIDTH = 30;
    static constexpr int HEIGHT = 250;
    // The bar's thickness in pixels.
    static constexpr float BAR_WIDTH = 10.0f;

    struct Levels {
        float red, green, blue;
    };

    // Takes the watcher over.
    PowerMeter(Quor::Interface::Desktop* desktop, ValueWatcher* watcher,
               const Quor::Vector2i& position);
    ~PowerMeter() override;

    // A new reference value makes the meter live again; an equal one changes nothing.
    void setValue(float value);
    float getValue() const { return value_; }
    // Freezes the bar at the value.
    void setMarker(float value);
    void setMarkerVisible(bool visible) { markerVisible_ = visible; }
    bool isMarkerVisible() const { return markerVisible_; }
    float getMarkerValue() const { return markerValue_; }
    float getFullScale() const { return fullScale_; }
    ValueWatcher* getWatcher() const { return watcher_.get(); }

    // The bar's colour for a value against the current full scale.
    Levels levelsOf(float x) const;

    void renderContent() override;

private:
    void reset();

    std::unique_ptr<ValueWatcher> watcher_;
    bool markerVisible_ = false;
    float markerValue_ = -1.0f;
    float value_ = 0.0f;
    float fullScale_ = 0.0f;
    std::unique_ptr<Quor::Graphics::VertexBuffer> barLines_;
};

} // namespace QuorGK::Interface
