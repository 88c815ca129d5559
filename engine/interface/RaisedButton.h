// A button whose face is its background quad (grey by default) with a bevel round its
// bounds: light above and left, dark below and right, and the other way round while it is
// held with the cursor over it.
#pragma once
#include "engine/interface/Button.h"

#include <memory>

namespace Quor::Interface {

class RaisedButton : public Button {
public:
    static constexpr int BEVEL_VERTICES = 8;

    explicit RaisedButton(Desktop* desktop);
    ~RaisedButton() override;

    // Then the bevel follows the bounds.
    void onBoundsChanged() override;
    void renderContent() override;

    // The top and left edges, then the bottom and right ones; none until the bounds are
    // set on a desktop with a render context.
    Graphics::VertexBuffer* getBevel() const { return bevel_.get(); }
    // Whether it is drawn sunken now.
    bool looksPressed() const { return isPressed() && isMouseOver(); }

private:
    std::unique_ptr<Graphics::VertexBuffer> bevel_;
};

} // namespace Quor::Interface
