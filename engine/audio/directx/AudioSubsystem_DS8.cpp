/*
 * Opens the host's sound device for the subsystem's lifetime and makes sounds on it.
 */
#include "engine/audio/directx/AudioSubsystem_DS8.h"

#include "engine/audio/directx/Sound_DS8.h"
#include "engine/platform/host/Audio.h"
#include "engine/platform/win32/SystemWindow_Win32.h"

namespace Quor::Audio::DirectX {

AudioSubsystem_DS8::AudioSubsystem_DS8(Quor::Graphics::SystemWindow* window) {
    // A null window fails the cast too.
    if (!dynamic_cast<Quor::Platform::Win32::Graphics::SystemWindow_Win32*>(window))
        throw "Invalid parameter";
    if (!Quor::Platform::Host::theAudio().open())
        throw "Couldn't create DirectSound8 object";
    deviceOpen_ = true;
}

// Runs before the base destructor, so the device is already closed when surviving sounds are cut
// loose.
AudioSubsystem_DS8::~AudioSubsystem_DS8() {
    if (deviceOpen_)
        Quor::Platform::Host::theAudio().close();
}

Quor::Std::Ref<Sound> AudioSubsystem_DS8::createSound(const Quor::Filesystem::FileInfo& file) {
    return Quor::Std::Ref<Sound>(new Sound_DS8(this, file));
}

} // namespace Quor::Audio::DirectX
