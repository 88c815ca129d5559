/*
 * Keeps a sound listed with its subsystem while it lives, unless the subsystem goes first and
 * clears the link.
 */
#include "engine/audio/Sound.h"

#include "engine/audio/AudioSubsystemImpl.h"

namespace Quor::Audio {

Sound::Sound(AudioSubsystemImpl* subsystem) : subsystem_(subsystem) {
    if (subsystem_)
        subsystem_->addSound(this);
}

Sound::~Sound() {
    if (subsystem_)
        subsystem_->removeSound(this);
    subsystem_ = nullptr;
}

} // namespace Quor::Audio
