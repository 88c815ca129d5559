// The audio subsystem on the host's sound device: each sound is one buffer holding the
// whole of its samples, mixed with whatever else plays.
#pragma once
#include "engine/audio/AudioSubsystemImpl.h"

namespace Quor::Graphics {
class SystemWindow;
}

namespace Quor::Audio::DirectX {

class AudioSubsystem_DS8 : public AudioSubsystemImpl {
public:
    // Opens the sound device for the window; throws "Invalid parameter" unless it is the
    // engine's system window, and "Couldn't create DirectSound8 object" when there is no
    // device.
    explicit AudioSubsystem_DS8(Quor::Graphics::SystemWindow* window);
    // Closes the device: sounds still held elsewhere fall silent.
    ~AudioSubsystem_DS8() override;

    // A Sound_DS8 of the file; its errors pass on.
    Quor::Std::Ref<Sound> createSound(const Quor::Filesystem::FileInfo& file) override;

private:
    bool deviceOpen_ = false;
};

} // namespace Quor::Audio::DirectX
