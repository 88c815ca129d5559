#include "engine/audio/CreateAudioSubsystem.h"

#include "engine/audio/NullAudioSubsystem.h"
#include "engine/audio/directx/AudioSubsystem_DS8.h"
#include "engine/io/Logger.h"

namespace Quor::Audio {

AudioSubsystem* createAudioSubsystem(Quor::Graphics::SystemWindow* window) {
    try {
        return new DirectX::AudioSubsystem_DS8(window);
    } catch (const char* text) {
        theLogger.print(3, "No sound: ").print(3, text ? text : "").println(3);
    } catch (...) {
        theLogger.print(3, "No sound: the sound device can't be opened").println(3);
    }
    return new NullAudioSubsystem;
}

} // namespace Quor::Audio
