// The silent audio subsystem: the engine's when no sound device can be opened. Every file
// that exists gives the one silent sound.
#pragma once
#include "engine/audio/AudioSubsystemImpl.h"

namespace Quor::Audio {

class NullAudioSubsystem : public AudioSubsystemImpl {
public:
    NullAudioSubsystem() = default;

    Quor::Std::Ref<Sound> createSound(const Quor::Filesystem::FileInfo& file) override;
};

} // namespace Quor::Audio
