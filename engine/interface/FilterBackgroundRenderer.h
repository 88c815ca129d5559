// Renders through an inner background renderer, owning it or not.
#pragma once
#include "engine/interface/BackgroundRenderer.h"

namespace Quor::Interface {

class FilterBackgroundRenderer : public BackgroundRenderer {
public:
    FilterBackgroundRenderer(BackgroundRenderer* inner, bool ownsInner)
        : inner_(inner), ownsInner_(ownsInner) {}
    ~FilterBackgroundRenderer() override {
        if (ownsInner_)
            delete inner_;
    }
    FilterBackgroundRenderer(const FilterBackgroundRenderer&) = delete;
    FilterBackgroundRenderer& operator=(const FilterBackgroundRenderer&) = delete;

    void render(ClientWindow* window) override {
        if (inner_)
            inner_->render(window);
    }
    BackgroundRenderer* getInner() const { return inner_; }

private:
    BackgroundRenderer* inner_;
    bool ownsInner_;
};

} // namespace Quor::Interface
