// A source of one number that a control asks for every frame it is drawn.
#pragma once

namespace QuorGK::Interface {

class ValueWatcher {
public:
    virtual ~ValueWatcher() = default;
    virtual float getValue() = 0;
};

} // namespace QuorGK::Interface
