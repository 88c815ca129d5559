// A deleter for reference-counted objects: gives up one reference, which ends an object
// that nobody else holds.
#pragma once
#include "engine/std/TDeleter.h"

namespace Quor::Std {

template <typename S>
class TReferencedObjectDeleter : public TDeleter<S> {
public:
    void destroy(S* object) override {
        if (object)
            object->release();
    }
};

} // namespace Quor::Std
