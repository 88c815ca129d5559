// Anything that takes part in the engine's three per-frame steps.
#pragma once

namespace Quor::Base {

class Updatable {
public:
    virtual ~Updatable() = default;
    virtual void update() {}
    virtual void render() {}
    virtual void postRender() {}
};

} // namespace Quor::Base
