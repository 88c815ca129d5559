// A manager whose loaded objects are the resources themselves.
#pragma once
#include "engine/std/TManager.h"

namespace Quor::Std {

template <typename T, typename P, typename L, typename D>
class TDefaultManager : public TManager<T, T, P, L, D> {
public:
    using TManager<T, T, P, L, D>::TManager;

    // The source is the resource: its reference passes to the result.
    Ref<T> makeResource(T* source, const P&) override { return Ref<T>(source); }
};

} // namespace Quor::Std
