// A toggling state button drawn as a white square frame (grey while disabled) with a tick
// inside while it is checked.
#pragma once
#include "engine/interface/StateButton.h"

#include <memory>

namespace Quor::Interface {

class Checkbox : public StateButton {
public:
    static constexpr int TICK_VERTICES = 12;

    Checkbox(Desktop* desktop, const Vector2i& position);
    ~Checkbox() override;

    // Then the tick follows the bounds.
    void onBoundsChanged() override;
    // The tick, in the check colour, while checked.
    void renderContent() override;

    // Four triangles; none until the bounds are set on a desktop with a render context.
    Graphics::VertexBuffer* getTick() const { return tick_.get(); }

private:
    void buildTick();

    std::unique_ptr<Graphics::VertexBuffer> tick_;
};

} // namespace Quor::Interface
