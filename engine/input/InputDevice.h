// The base of every input device: a member of the input subsystem's update list, so it
// polls in the update pass and ends its frame in the post-render pass.
#pragma once
#include "engine/base/Updatable.h"

namespace Quor::Input {

class InputDevice : public virtual Quor::Base::Updatable {
public:
    ~InputDevice() override = default;
};

} // namespace Quor::Input
