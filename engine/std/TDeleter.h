// Disposes of an object in whatever way suits its kind; managers use one to let go of a
// loaded source that was turned into a different resource.
#pragma once

namespace Quor::Std {

template <typename S>
class TDeleter {
public:
    virtual ~TDeleter() = default;
    virtual void destroy(S* object) = 0;
};

} // namespace Quor::Std
