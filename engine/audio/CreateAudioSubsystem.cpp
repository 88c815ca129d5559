#include "engine/audio/CreateAudioSubsystem.h"

#include "engine/audio/NullAudioSubsystem.h"
#include "engine/audio/directx/AudioSubsystem_DS8.h"
#include "engine/io/Logger.h"
#include "engine/platform/host/Audio.h"

namespace Quor::Audio {

namespace {

// One line at the default level: a player without sound should find out why in "debug.txt".
void logSilence(const char* text) {
    theLogger.print(2, "No sound, the game plays silently: ").print(2, text);
    const std::string why = Platform::Host::theAudio().openFailure();
    if (!why.empty())
        theLogger.print(2, " (").print(2, why).print(2, ")");
    theLogger.println(2);
}

} // namespace

AudioSubsystem* createAudioSubsystem(Quor::Graphics::SystemWindow* window) {
    try {
        return new DirectX::AudioSubsystem_DS8(window);
    } catch (const char* text) {
        logSilence(text ? text : "");
    } catch (...) {
        logSilence("the sound device can't be opened");
    }
    return new NullAudioSubsystem;
}

} // namespace Quor::Audio
